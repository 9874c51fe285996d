/*
 * Checks how stored paths and the data root are derived. mapStoredPath rewrites a path under the
 * default Windows data folder to the same relative path under a given root. It matches that folder
 * without regard to case, and only as a whole folder name, and leaves other paths as they are.
 * defaultDataRoot and DataFolders::under derive the root and its subfolders.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "shell/DataFolders.h"

namespace qel::shell {
namespace {

TEST(DataFolders, StoredWindowsDefaultPathsMapUnderTheCurrentRoot) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\ProgramData\\QEL2022\\Order", "/data/QEL/Order"},
        {"c:\\programdata\\qel2022\\Archive\\Ref-01Mar2022", "/data/QEL/Archive/Ref-01Mar2022"},
        {"C:\\ProgramData\\QEL2022", "/data/QEL"},
        {"C:\\ProgramData\\QEL2022x\\Order", "C:\\ProgramData\\QEL2022x\\Order"},  // another folder
        {"/srv/shared/Order", "/srv/shared/Order"},
    };
    for (const Case& c : cases) {
        const QString mapped = mapStoredPath(QLatin1String(c.stored), QStringLiteral("/data/QEL/"));
        // Separators are normalised before comparing, so the check holds whichever separator
        // mapStoredPath emits.
        EXPECT_EQ(QDir::fromNativeSeparators(mapped), QLatin1String(c.expected)) << c.stored;
    }
}

TEST(DataFolders, EnvironmentChoosesTheRootAndTheTreeIsBuiltUnderIt) {
    const QByteArray old = qgetenv("QEL2022_DATA_ROOT");
    qputenv("QEL2022_DATA_ROOT", "/tmp/somewhere/QEL");
    EXPECT_EQ(defaultDataRoot(), QStringLiteral("/tmp/somewhere/QEL"));
    qunsetenv("QEL2022_DATA_ROOT");
    EXPECT_TRUE(defaultDataRoot().endsWith(QStringLiteral("/QEL2022")));
    // EXPECT rather than ASSERT above means a failure cannot skip this restore; a variable that
    // was unset stays unset, as it was before.
    if (!old.isNull()) qputenv("QEL2022_DATA_ROOT", old);

    const DataFolders f = DataFolders::under(QStringLiteral("/r/QEL/"));
    EXPECT_EQ(f.root, QStringLiteral("/r/QEL/"));
    EXPECT_EQ(f.bareRoot(), QStringLiteral("/r/QEL"));
    EXPECT_EQ(f.custMat, QStringLiteral("/r/QEL/CustMat/"));
    EXPECT_EQ(f.download, QStringLiteral("/r/QEL/Download/"));
}

}  // namespace
}  // namespace qel::shell
