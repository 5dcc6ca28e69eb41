#pragma once
// A fresh demo database with the built library loaded as the host loads it, for the
// tests that reach the module's screens through its exports; and the reads they compare
// the stored data by.

#include "host/host_session.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace quira::test {

class ServerDatabase;

class DemoLibrary : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { session.stop(); }
    // The first column of the first row.
    QString valor(const QString &sql);
    // The first row, column by column ("COLUNA=valor", NULL for none).
    QStringList linha(const QString &sql);

    QTemporaryDir m_dir;
    // Before the session, so that its connection closes before the database goes.
    std::unique_ptr<ServerDatabase> m_server;
    host::HostSession session;
};

} // namespace quira::test
