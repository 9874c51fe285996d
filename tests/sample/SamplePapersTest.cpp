// The sample's reports as a workshop reads them on paper: the PDF's text,
// page by page.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "reports/ReportTestUtil.h"
#include "support/SampleData.h"
#include "support/Seams.h"

namespace qel {
namespace {

class SamplePapers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
        ws = std::make_unique<app::CDataWorkspace>(root());
        ASSERT_TRUE(ws->openReadOnly(&error)) << error.toStdString();
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
    }
    QString root() const { return tmp.filePath(QStringLiteral("QEL2022")); }

    HeadlessReport build(const char* kind, const QString& order) {
        ws->setCurrentOrderKey(order);
        return buildHeadlessReport(*host, *reportKindNamed(QString::fromLatin1(kind)), order);
    }
    // The printed text of each page, its lines trimmed, empty ones and the
    // page's running header and footer left out.
    std::vector<QStringList> pages(const HeadlessReport& report) {
        const QString pdf = tmp.filePath(QStringLiteral("report.pdf"));
        QString error;
        EXPECT_TRUE(writeReportOutputs(report, *host, {.pdf = pdf}, &error)) << error.toStdString();
        std::vector<QStringList> out;
        for (const QString& page : test::pdfText(pdf).split(u'\f')) {
            QStringList lines;
            for (const QString& line : page.split(u'\n')) {
                const QString t = line.trimmed();
                if (t.isEmpty() || t.startsWith(QLatin1String("Customer :")) || t.startsWith(QLatin1String("Company Name :")) ||
                    t.contains(QLatin1String("Pg: ")) || t.contains(QLatin1String("Page : ")))
                    continue;
                lines << t;
            }
            if (!lines.isEmpty()) out.push_back(lines);
        }
        return out;
    }

    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    std::unique_ptr<app::CDataWorkspace> ws;
    std::unique_ptr<app::WorkspaceReportHost> host;
};

const QStringList kOrders = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};

// A line of bare cut lengths, as both the work order and the cutting list
// print them ("751,   1200,", "751\tOFFCUT = 492").
bool cutLine(const QString& line) {
    static const QRegularExpression cuts(QStringLiteral("^(\\d+(,\\s+\\d+)*,?)?(\\s*OFFCUT = -?\\d+)?$"));
    return cuts.match(line).hasMatch();
}

// A material's row stays with its first cut lengths: a page that opens
// with cut lengths continues those that closed the page before.
TEST_F(SamplePapers, WorkOrderMaterialRowsKeepTheirFirstCuts) {
    if (!test::havePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* kind : {"workorder", "wosummary"})
        for (const QString& order : kOrders) {
            SCOPED_TRACE(std::string(kind) + " order " + order.toStdString());
            const HeadlessReport report = build(kind, order);
            ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
            const std::vector<QStringList> paper = pages(report);
            int cutLines = 0;
            for (std::size_t p = 0; p < paper.size(); ++p) {
                for (const QString& l : paper[p]) cutLines += cutLine(l);
                if (p > 0 && cutLine(paper[p].first())) {
                    EXPECT_TRUE(cutLine(paper[p - 1].last()))
                        << "page " << p << " ends with " << paper[p - 1].last().toStdString();
                }
            }
            // The summary and the families list their cuts: the check has lines to look at.
            if (QLatin1String(kind) == QLatin1String("wosummary") && order == QLatin1String("1")) {
                EXPECT_GT(cutLines, 0);
            }
        }
}

// Every page of a cutting list names the material whose bars it shows; a
// heading never ends a page, and a total stands under its last bar.
TEST_F(SamplePapers, CuttingListPagesNameTheirMaterial) {
    if (!test::havePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
    static const QRegularExpression heading(QStringLiteral("^(\\S+)\\s+:\\s+\\S"));
    static const QRegularExpression total(QStringLiteral("^Total Cutting for (\\S+) = "));
    for (const QString& order : kOrders) {
        SCOPED_TRACE("order " + order.toStdString());
        const HeadlessReport report = build("cutting", order);
        ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
        const std::vector<QStringList> paper = pages(report);
        for (std::size_t p = 0; p < paper.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            QString material;  // the material whose bars the page shows
            enum { None, Heading, Cuts, Total } last = None;
            for (const QString& line : paper[p]) {
                if (const auto h = heading.match(line); h.hasMatch()) {
                    material = h.captured(1);
                    last = Heading;
                } else if (cutLine(line)) {
                    EXPECT_FALSE(material.isEmpty()) << "bare lengths: " << line.toStdString();
                    last = Cuts;
                } else if (const auto t = total.match(line); t.hasMatch()) {
                    EXPECT_EQ(t.captured(1), material) << line.toStdString();
                    EXPECT_EQ(last, Cuts) << line.toStdString();
                    material.clear();
                    last = Total;
                }
            }
            EXPECT_NE(last, Heading) << "a heading alone at the foot";
        }
        if (order == QLatin1String("1")) {
            EXPECT_GT(paper.size(), 2u);
        }
    }
}

// What a report leaves out is said at its foot, on the paper, in the words
// the screen showed.
TEST_F(SamplePapers, WhatAReportLeavesOutIsOnThePaper) {
    if (!test::havePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
    int said = 0;
    for (const QString& order : kOrders)
        for (const ReportKind& entry : reportKinds()) {
            if (entry.recipe(*host)->subject() == ReportSubject::MergeList) continue;
            SCOPED_TRACE(std::string(entry.name) + " order " + order.toStdString());
            const HeadlessReport report = build(entry.name, order);
            if (report.messages.isEmpty() || !report.doc) continue;
            QString printed;
            for (const QStringList& page : pages(report)) printed += page.join(u' ') + u' ';
            printed = printed.simplified();
            for (const QString& m : report.messages) {
                EXPECT_TRUE(printed.contains(m.simplified())) << m.toStdString();
                ++said;
            }
        }
    // The second order's profile without a bar length is among them.
    EXPECT_GT(said, 0);
}

// The sample's windows have the U-values real windows have, glass rows
// included, and so has the order's mean.
TEST_F(SamplePapers, UValueReportsPrintRealUValues) {
    const auto real = [](const QString& text) {
        bool ok = false;
        const double u = text.toDouble(&ok);
        return ok && u >= 0.8 && u <= 6.0;
    };
    static const QStringList conditions = {"OF",  "OV",   "FMF",   "FMV",   "VMV",     "ORC",
                                           "OVRC", "FMVRC", "VMFRC", "FRCMFRC", "VRCMVRC", "FMRC"};
    static const QRegularExpression mean(QStringLiteral("Mean U-Value of the order : ([-0-9.]+)"));
    int windows = 0, glassRows = 0;
    for (const QString& order : kOrders) {
        SCOPED_TRACE("order " + order.toStdString());
        for (const char* kind : {"uvalue", "uvalue-pic", "uvalue-indv"}) {
            SCOPED_TRACE(kind);
            const HeadlessReport report = build(kind, order);
            if (report.status != HeadlessReport::Built) continue;  // an order without design items
            for (const PlacedRow& r : report.rows) {
                const QStringList& c = r.cells;
                if (c.size() == 6 && c[3] == QLatin1String("UWindow")) {
                    EXPECT_TRUE(real(c[5])) << c[5].toStdString();
                    ++windows;
                } else if (c.size() == 4 && c[0].startsWith(QLatin1String("UWindow"))) {
                    EXPECT_TRUE(real(c[3])) << c[3].toStdString();
                    ++windows;
                } else if (QLatin1String(kind) == QLatin1String("uvalue-indv") && c.size() == 4 &&
                           c[0].contains(QLatin1String("Qty : "))) {
                    EXPECT_TRUE(real(c[3])) << c[3].toStdString();
                    ++windows;
                } else if (QLatin1String(kind) == QLatin1String("uvalue") && c.size() == 6 && !c[0].isEmpty() &&
                           c[0] != QLatin1String("TOTAL") && !conditions.contains(c[0])) {
                    // A glass row: its U and its heat loss.
                    EXPECT_TRUE(real(c[2])) << c[0].toStdString() << " " << c[2].toStdString();
                    EXPECT_GT(c[5].toDouble(), 0.0) << c[0].toStdString();
                    ++glassRows;
                }
            }
            if (QLatin1String(kind) == QLatin1String("uvalue-indv")) {
                const auto m = mean.match(report.doc->plainText());
                ASSERT_TRUE(m.hasMatch());
                EXPECT_TRUE(real(m.captured(1))) << m.captured(1).toStdString();
            }
        }
    }
    EXPECT_GT(windows, 0);
    EXPECT_GT(glassRows, 0);
}

}  // namespace
}  // namespace qel
