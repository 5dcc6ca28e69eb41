#pragma once
// Databases built from the same scripts by the same code are alike. Where the setting
// QUIRA_SCHEMA_IMAGES names a folder, the first database built from a set of scripts is
// kept there as an image, and later builds copy the image instead of running the scripts
// again: the test programs build the demo database afresh for every test, and each ALTER
// TABLE of the scripts makes the engine read the whole schema again. Without the setting
// nothing is kept and every build runs its scripts.

#include "platform/oracle/schema_loader.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace ora::images {

// The image of a database built from `scripts` and carrying `version` (0: the scripts'
// own), named by a digest of them, of the server's day, of the engine's version and of
// this code's binary; empty when no folder is set or it cannot be made.
QString ImageOf(const std::vector<SchemaScript> &scripts, int version);

// Copies `image` to `target`; false when there is no image (or it cannot be read).
bool CopyImage(const QString &image, const QString &target);

// Keeps a copy of the database file `built` as `image`, whole or not at all: a program
// building the same image beside this one either finds it there or renames its own over it.
void KeepImage(const QString &built, const QString &image);

// Puts the database of `image` into the "main" database of the open connection `handle`;
// false when there is no image, the engine refuses it or it holds no database (the
// connection then wants opening again).
bool LoadImage(sqlite3 *handle, const QString &image);

} // namespace ora::images
