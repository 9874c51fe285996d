// Reports over a data root made of the committed fixture files alone
// (written from the format tables, not by the program).
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "shell/DataFolders.h"
#include "tools/QelReportRun.h"

namespace qel {
namespace {

using test::qelreport;
using test::ToolResult;

QString fixtureFile(const char* relative) {
    return QString::fromLocal8Bit(qgetenv("QEL_TEST_SOURCE_DIR")) + QStringLiteral("/fixtures/") +
           QLatin1String(relative);
}

// The company, material, system and order fixtures as a data root.
QString fixtureRoot(const QTemporaryDir& dir) {
    const QString root = dir.filePath(QStringLiteral("root"));
    const shell::DataFolders folders = shell::DataFolders::under(root);
    const struct {
        const char* fixture;
        QString folder;
        const char* name;
    } files[] = {{"company/v2/QELComp.dat", folders.company, "QELComp.dat"},
                 {"material/v10/QELMat.dat", folders.material, "QELMat.dat"},
                 {"custmat/v10/QELMatCu.dat", folders.custMat, "QELMatCu.dat"},
                 {"system/v88/QELSys.dat", folders.system, "QELSys.dat"},
                 {"order/v33/QELOrd.dat", folders.order, "QELOrd.dat"}};
    for (const auto& f : files) {
        EXPECT_TRUE(QDir().mkpath(f.folder));
        EXPECT_TRUE(QFile::copy(fixtureFile(f.fixture), QDir(f.folder).filePath(QLatin1String(f.name))))
            << f.fixture;
    }
    return root;
}

// The rows a report placed: "marker|cell|cell|...".
QStringList rowsOf(const QString& json) {
    QFile f(json);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << json.toStdString();
    QStringList out;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
        QStringList cells{v[QLatin1String("marker")].toString()};
        for (const QJsonValue& c : v[QLatin1String("cells")].toArray()) cells << c.toString().trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Order 3 of the order fixture holds only its own lines: OF70 of length
// 2400 (quantity) and thickness 70, and USR1 of 1500 and 24, an extra
// material. Every report that takes these lines off cuts 2400 and 1500:
// OF70 is half a bar of 6500 (a cut of 70 would be a quarter).
TEST(QelReportFixture, OrderLinesAreCutToTheirLengthNotTheirThickness) {
    QTemporaryDir dir;
    const QString root = fixtureRoot(dir);
    const auto run = [&](const char* order, const char* kind) {
        const QString rows = dir.filePath(QLatin1String(kind) + QStringLiteral(".json"));
        const ToolResult r = qelreport({root, QLatin1String(order), QLatin1String(kind), "--rows", rows});
        EXPECT_EQ(r.exitCode, 0) << kind << " " << r.err().toStdString();
        return rowsOf(rows);
    };
    const QString halfBar = QStringLiteral("MaterialEnd|OF70-White|Colour White|0.50|Bar*|");
    const QString extraSummary = QStringLiteral("ExtraMaterialEnd|USR1|User bead|1500");
    for (const char* kind : {"quotation", "merged"}) {
        SCOPED_TRACE(kind);
        const QStringList rows = run("3", kind);
        EXPECT_EQ(rows.filter(halfBar).size(), 1) << rows.join('\n').toStdString();
        EXPECT_TRUE(rows.contains(extraSummary)) << rows.join('\n').toStdString();
    }
    for (const char* kind : {"sales", "detail"}) {
        SCOPED_TRACE(kind);
        const QStringList rows = run("3", kind);
        // Half a bar of 113.33; the extra materials with 1500 of the bead.
        const QStringList outer = rows.filter(QStringLiteral("WindowEnd|OF70-White Colour White|"));
        ASSERT_EQ(outer.size(), 1) << rows.join('\n').toStdString();
        EXPECT_TRUE(outer[0].endsWith(QStringLiteral("|56.66"))) << outer[0].toStdString();
        const QStringList extra = rows.filter(QStringLiteral("WindowEnd|Order Extra Material|"));
        ASSERT_EQ(extra.size(), 1) << rows.join('\n').toStdString();
        EXPECT_TRUE(extra[0].endsWith(QStringLiteral("|29435.60"))) << extra[0].toStdString();
    }

    const QString rtf = dir.filePath(QStringLiteral("cutting.rtf"));
    const ToolResult cutting = qelreport({root, "3", "cutting", "--rtf", rtf});
    ASSERT_EQ(cutting.exitCode, 0) << cutting.err().toStdString();
    QFile written(rtf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("Total Cutting for OF70-White = 2400")) << text.toStdString();
    EXPECT_TRUE(text.contains("OFFCUT = 4100")) << text.toStdString();
}

}  // namespace
}  // namespace qel
