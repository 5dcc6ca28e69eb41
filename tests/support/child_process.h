#pragma once
// A forked child of the test that sees the system otherwise than the test does (a
// filesystem mounted for it alone, no privilege over the test's files), runs a body there
// and hands back the text the body returns.

#include <QString>

#include <functional>
#include <optional>

namespace quira::test {

// The body's text, run in a forked child once `prepare` made the child ready; nothing
// where `prepare` could not (this system lets no test do what it does).
std::optional<QString> inChild(const std::function<bool()> &prepare, const std::function<QString()> &body);

// The body's text, run in a child that owns the test's files as before but holds no
// privilege over them (user 1000 of a user namespace of its own, where root does not
// override a file's mode), so that the programs it spawns meet a file's mode as a clerk
// does; nothing where this system makes no user namespace for a test.
std::optional<QString> withoutPrivileges(const std::function<QString()> &body);

} // namespace quira::test
