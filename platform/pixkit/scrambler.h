#pragma once
// Reversible scrambling of secrets held in memory (client id, client secret, key
// password), so that they are not lying about in the clear in a memory dump or a
// debugger view. It is not encryption; the key lives next to the value.

#include <QByteArray>
#include <QString>

namespace pixkit {

QByteArray scramble(const QString &value, const QString &key);
QString unscramble(const QByteArray &scrambled, const QString &key);
// A fresh key taken from the clock ("hhmmsszzz").
QString newScrambleKey();

} // namespace pixkit
