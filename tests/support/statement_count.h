#pragma once
// What the statement preload counted of a station's run (QUIRA_STOP_COUNT names the file
// it counts into, a byte a statement).

#include "tests/support/host_program.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace quira::test {

// The statements counted in `file` of `run`, a run that was to end well; the file is
// removed, for the next count to start from none.
inline int takeStatementCount(const QString &file, const HostRun &run)
{
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const int counted = int(QFileInfo(file).size());
    QFile::remove(file);
    return counted;
}

} // namespace quira::test
