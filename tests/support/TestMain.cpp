#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdio>

#include <gtest/gtest.h>

#include "app/ui/ProgramParts.h"
#include "support/Seams.h"
#include "support/StateReset.h"

namespace qel::test {

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QString fixturePath(const QString& name) {
    return QString::fromLocal8Bit(qgetenv("QEL_TEST_SOURCE_DIR")) + QStringLiteral("/fixtures/") + name;
}

}  // namespace qel::test

namespace {

// "--hold-lock=FILE": the test program started again as another running
// program that holds a lock file until its input closes.
int holdLock(int argc, char** argv, const QString& file) {
    QCoreApplication app(argc, argv);
    QLockFile lock(file);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 2;
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]).startsWith("--hold-lock="))
        return holdLock(argc, argv, QString::fromLocal8Bit(QByteArray(argv[1]).mid(12)));
    // Before the tests are listed: suites are made from the registries.
    qel::app::ui::registerProgramParts();
    testing::InitGoogleTest(&argc, argv);
    // Listing tests needs no display and must not start Qt.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests")) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fonts of the test run (ctest sets them; so does a run by hand).
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && !qEnvironmentVariableIsEmpty("QEL_TEST_SOURCE_DIR"))
        qputenv("FONTCONFIG_FILE", qgetenv("QEL_TEST_SOURCE_DIR") + "/fonts.conf");
    // Settings and data folders of the test run never touch the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QEL2022-tests"));
    qel::test::installStateReset();
    return RUN_ALL_TESTS();
}
