#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "shell/DataFolders.h"
#include "support/Seams.h"
#include "support/SmallQuotationRoot.h"
#include "tools/QelReportRun.h"
#include "support/PdfTools.h"

namespace qel {
namespace {

struct ToolRun {
    int exitCode;
    QString out, err;
};

ToolRun runReport(const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

using test::pdfText;

struct QelReport : ::testing::Test {
    QTemporaryDir dir;
    QString root, out;
    void SetUp() override {
        root = dir.filePath(QStringLiteral("root"));
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        test::SmallQuotationRoot::write(root);
    }
    QString output(const char* name) const { return out + QLatin1Char('/') + QLatin1String(name); }
};

// The totals worked out by hand beside the data root.
TEST_F(QelReport, QuotationTotalsInThePdf) {
    ASSERT_PDF_TOOLS();
    const auto before = test::SmallQuotationRoot::snapshot(root);
    const ToolRun r = runReport({root, "17", "quotation", "--pdf", output("q.pdf"), "--rtf", output("q.rtf"), "--rows",
                             output("q.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), before);
    const QString text = pdfText(output("q.pdf"));
    for (const char* expected : {"Jones Building", "4 Mill Lane, Oldtown", "JB-204", "Kitchen extension",
                                 "Order : 17 : 02-Mar-22", "1.25", "25.00", "20.00", "1.26", "37.80",
                                 "82.80 +VAT", "8.28", "74.52 +VAT", "31.00", "105.52"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    QFile rows(output("q.json"));
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    const QJsonArray list = QJsonDocument::fromJson(rows.readAll()).array();
    QStringList placed;
    for (const QJsonValue& v : list) {
        QStringList cells;
        for (const QJsonValue& c : v.toObject().value("cells").toArray()) cells << c.toString();
        placed << v.toObject().value("marker").toString() + ":" + cells.join('|');
    }
    EXPECT_TRUE(placed.contains("MaterialEnd:PR|Outer frame|1.25|Bar|20.00|25.00")) << placed.join('\n').toStdString();
    EXPECT_TRUE(placed.contains("LabourEnd:Outer|-|2.00|Box|10.00|20.00"));
    EXPECT_TRUE(placed.contains("GlassEnd:G4|Float glass 4mm|1.26|SqM|30.00|37.80"));
    EXPECT_TRUE(placed.contains("ExtMatEnd:|EXT + FINAL TOTAL (Excluding VAT)||||105.52"));
    EXPECT_TRUE(QFile::exists(output("q.rtf")));
}

// Both production sheets of the sample order, without a window: the
// header line, the item's sizes and materials, each form's footer.
TEST_F(QelReport, WorkOrderSheetsInThePdf) {
    ASSERT_PDF_TOOLS();
    const auto before = test::SmallQuotationRoot::snapshot(root);
    const struct {
        const char* kind;
        const char* footer;
    } cases[] = {{"workorder", "ONo: 17"}, {"wosummary", "Order No : 17"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString pdf = output(c.kind) + QStringLiteral(".pdf");
        const ToolRun r = runReport({root, "17", QLatin1String(c.kind), "--pdf", pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = pdfText(pdf).simplified();
        for (const char* expected : {"Customer : Jones Building, Ref : JB-204", "OT1 : 1000", "OL1 : 800",
                                     "FG1 = 900 * 700", "PR Outer frame", c.footer})
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("WindowEnd")));
    }
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), before);
}

// The sales report and its detail form: one unit at 43.90, two units,
// the order at 82.80 (the quotation's grand total).
TEST_F(QelReport, SalesAndDetailKinds) {
    ASSERT_PDF_TOOLS();
    const auto before = test::SmallQuotationRoot::snapshot(root);
    struct Case {
        const char* kind;
        std::vector<const char*> words;
    };
    const Case cases[] = {
        {"sales", {"Wastage Recovery", "-5.00", "43.90", "87.80", "74.52 +VAT", "105.52 +VAT", "Quarter Cuts"}},
        {"detail", {"Wastage Recovery", "-5.00", "30.00", "20.00", "37.80", "87.80", "74.52 +VAT",
                    "SKIP - Skip hire : Qty : Each * 2"}},
    };
    for (const Case& c : cases) {
        const QString pdf = out + QStringLiteral("/%1.pdf").arg(c.kind);
        const QString json = out + QStringLiteral("/%1.json").arg(c.kind);
        const ToolRun r = runReport({root, "17", c.kind, "--pdf", pdf, "--rows", json});
        ASSERT_EQ(r.exitCode, 0) << c.kind << r.err.toStdString();
        const QString text = pdfText(pdf);
        std::vector<const char*> words = c.words;
        // pdftotext joins spaces and may break a card line where it wraps.
        for (const char* card : {"1000W * 800H", "Qty : 2", "System : Alu", "Ref : Kitchen", "Colour : White",
                                 "FGlass : 4mm", "Jones Building", "Pg: 1"})
            words.push_back(card);
        for (const char* w : words)
            EXPECT_TRUE(text.contains(QString::fromLatin1(w))) << c.kind << ": " << w << "\n" << text.toStdString();
        QFile rows(json);
        ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
        const QByteArray listed = rows.readAll();
        EXPECT_TRUE(listed.contains("System : Alu")) << c.kind;
    }
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), before);
}

TEST_F(QelReport, ExitStatuses) {
    const auto before = test::SmallQuotationRoot::snapshot(root);
    // Cannot build: usage, unknown kind, missing root, missing order, unreadable file.
    const QStringList bad[] = {
        {root, "17"},
        {root, "17", "quotation", "--pdf"},
        {root, "17", "quotation", "--fax", "x"},
        {root, "17", "nonsense"},
        {dir.filePath("nowhere"), "17", "quotation"},
        {root, "99", "quotation", "--pdf", output("none.pdf")},
    };
    for (const QStringList& args : bad) {
        const ToolRun r = runReport(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("qelreport: ")) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(output("none.pdf")));

    // An output that cannot be written: no other output changes.
    {
        QFile old(output("old.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const ToolRun unwritable = runReport({root, "17", "quotation", "--pdf", output("a.pdf"), "--rtf", output("old.pdf"),
                                          "--rows", dir.filePath("no/such/dir/r.json")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_FALSE(QFile::exists(output("a.pdf")));
    QFile old(output("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"old.pdf"});
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), before);

    // A folder standing as the second output: the first, though written
    // well, does not replace its old file either.
    ASSERT_TRUE(QDir(out).mkdir(QStringLiteral("adir")));
    const ToolRun folder = runReport({root, "17", "quotation", "--pdf", output("old.pdf"), "--rtf", output("adir")});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(folder.err.contains(output("adir") + ": Is a directory")) << folder.err.toStdString();
    EXPECT_EQ(test::readAll(output("old.pdf")), QByteArray("old"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
    EXPECT_TRUE(QDir(output("adir")).isEmpty());
    ASSERT_TRUE(QDir(out).rmdir(QStringLiteral("adir")));

    // A discount the dialog would refuse (an older file): the window would close.
    {
        COrderDoc orders;
        orders.setPath(shell::DataFolders::under(root).order + "QELOrd.dat");
        ASSERT_TRUE(orders.open());
        orders.orders.map.get("17")->additionalDiscount = "150";
        ASSERT_TRUE(orders.save());
    }
    const auto changed = test::SmallQuotationRoot::snapshot(root);
    const ToolRun closes = runReport({root, "17", "quotation", "--pdf", output("c.pdf")});
    EXPECT_EQ(closes.exitCode, 2) << closes.err.toStdString();
    EXPECT_TRUE(closes.err.contains("Discount")) << closes.err.toStdString();
    EXPECT_FALSE(QFile::exists(output("c.pdf")));
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), changed);

    // A damaged order file cannot be read: it stays where it is.
    const QString orderFile = shell::DataFolders::under(root).order + "QELOrd.dat";
    // Its version is this program's own: the first four bytes of a text
    // would read as a far newer version.
    test::writeAll(orderFile, QByteArray("\x21\0\0\0 not an order file", 22));
    const auto damaged = test::SmallQuotationRoot::snapshot(root);
    EXPECT_EQ(runReport({root, "17", "quotation"}).exitCode, 1);
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), damaged);

    // An order file of a newer program: refused with its message, left as it is.
    test::writeAll(orderFile, QByteArray("\x63\0\0\0\0\0\0\0", 8));
    const auto newer = test::SmallQuotationRoot::snapshot(root);
    const ToolRun refused = runReport({root, "17", "quotation", "--pdf", output("n.pdf")});
    EXPECT_EQ(refused.exitCode, 3) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("Order Version 99 Incompatible!!!")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(output("n.pdf")));
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), newer);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The glass and U-value kinds on the same order: one fixed pane of 900 x
// 700 on an item of quantity 2; the item has no outer sides or glass
// entries marked, so its U-value has no area to stand on.
TEST_F(QelReport, GlassAndUValueKinds) {
    ASSERT_PDF_TOOLS();
    const auto before = test::SmallQuotationRoot::snapshot(root);
    const struct {
        const char* kind;
        QStringList expected;
    } kinds[] = {
        {"glass", {"Material: 4mm", "Kitchen", "FG1", "900 X 700", "0.63", "Total SqM", "1.26",
                   "Total number of Glass pieces : 2"}},
        {"georgian", {"Material: 4mm", "1-FG1", "900 X 700"}},
        {"labels", {"GlassRef : 1-FG1 GlassQty : 2", "Mat : 4mm", "Size : 900 X 700"}},
        {"indglass", {"INDIVIDUAL GLASS REPORT", "Jones Building"}},
        {"uvalue", {"UWindow", "TOTAL"}},
        {"uvalue-indv", {"Mean U-Value of the order : -"}},
        {"uvalue-pic", {"UWindow - W/(m"}},
    };
    for (const auto& k : kinds) {
        const QString pdf = output(k.kind) + QStringLiteral(".pdf");
        const ToolRun r = runReport({root, "17", QString::fromLatin1(k.kind), "--pdf", pdf});
        ASSERT_EQ(r.exitCode, 0) << k.kind << " " << r.err.toStdString();
        const QString text = pdfText(pdf);
        for (const QString& e : k.expected) EXPECT_TRUE(text.contains(e)) << k.kind << ": " << e.toStdString() << "\n" << text.toStdString();
    }
    // Two labels, one per piece.
    EXPECT_EQ(pdfText(output("labels") + QStringLiteral(".pdf")).count(QStringLiteral("GlassRef :")), 2);
    EXPECT_EQ(test::SmallQuotationRoot::snapshot(root), before);
}

}  // namespace
}  // namespace qel
