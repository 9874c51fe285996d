#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include "reports/ReportKinds.h"

using namespace qel;

namespace {

// The titles stand in their rows alone: a recipe, a window or a comment that
// wrote one again would drift from the menu the day the row changes.
TEST(ReportTitles, StandOnlyInTheTableOfKinds) {
    const QString tests = qEnvironmentVariable("QEL_TEST_SOURCE_DIR");
    const QDir src(tests + QStringLiteral("/../src"));
    if (tests.isEmpty() || !src.exists(QStringLiteral("reports/ReportKinds.cpp")))
        GTEST_SKIP() << "QEL_TEST_SOURCE_DIR does not lead to src/";
    int files = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        if (rel == QLatin1String("reports/ReportKinds.cpp")) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
        const QByteArray text = f.readAll();
        ++files;
        for (const ReportKind& kind : reportKinds())
            EXPECT_FALSE(text.contains('"' + QByteArray(kind.title) + '"'))
                << kind.title << " written again in " << rel.toStdString();
    }
    EXPECT_GT(files, 100);
}

}  // namespace
