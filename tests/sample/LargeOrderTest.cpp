// The sample's first order at quantities far beyond its own: every
// material is still priced, and no amount of any report breaks over two
// lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/MaterialObject.h"
#include "data/OrderDoc.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "reports/ReportText.h"
#include "reports/sales/SalesRecipe.h"
#include "support/SampleData.h"
#include "support/Seams.h"
#include "support/PdfTools.h"

namespace qel {
namespace {

class LargeOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
        ASSERT_TRUE(ws.openReadOnly(&error)) << error.toStdString();
        ws.setCurrentOrderKey(sample::kOrderNumber);
        ws.orders()->InitMergeOrdersList();
        ws.orders()->mergeList << sample::kOrderNumber;
    }
    QString root() const { return tmp.filePath(QStringLiteral("QEL2022")); }

    COrderObject& order() { return *ws.orders()->orders.map.get(sample::kOrderNumber); }

    // Every item of the order, of every family, at that quantity.
    void setQuantities(std::int32_t quantity) {
        COrderObject& o = order();
        o.designItems.map.forEachRecord([&](const QString&, CT9Object& i) { i.quantity = quantity; });
        const auto family = [&](auto& items) {
            items.map.forEachRecord([&](const QString&, auto& i) { i.quantity = quantity; });
        };
        family(o.foldingDoorItems);
        family(o.sliderItems);
        family(o.patioItems);
        family(o.verticalSliderItems);
    }

    HeadlessReport build(const char* kind) {
        const ReportKind* entry = reportKindNamed(QLatin1String(kind));
        EXPECT_NE(entry, nullptr) << kind;
        return entry ? buildHeadlessReport(host, *entry, sample::kOrderNumber) : HeadlessReport{};
    }

    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    app::CDataWorkspace ws{root()};
    app::WorkspaceReportHost host{ws};
};

// 13,300 windows (every item at 700), and one item at 2,200 of the rest
// at 1: more cuts of one material than a workshop list of old held, and
// every priced report prices every material, with nothing to say.
TEST_F(LargeOrder, EveryMaterialIsPricedInEveryPricedReport) {
    struct Case {
        std::int32_t everyItem;
        std::int32_t firstItem;
    };
    for (const Case c : {Case{700, 700}, Case{1, 2200}}) {
        setQuantities(c.everyItem);
        order().designItems.map.get(QStringLiteral("1"))->quantity = c.firstItem;
        for (const char* kind : {"quotation", "sales", "detail", "merged"}) {
            SCOPED_TRACE(std::to_string(c.firstItem) + " " + kind);
            const HeadlessReport report = build(kind);
            EXPECT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
            for (const QString& m : report.messages) ADD_FAILURE() << m.toStdString();
            const QString text = report.doc ? report.doc->plainText() : QString();
            EXPECT_FALSE(text.contains(QLatin1String("left out")));
            // The bead the old list left out is on the report with a price.
            bool priced = false;
            for (const PlacedRow& row : report.rows)
                if (row.cells.join(QLatin1Char(' ')).contains(QLatin1String("BD12")))
                    for (const QString& cell : row.cells) priced = priced || cell.trimmed().toDouble() > 0;
            if (std::string(kind) == "quotation" || std::string(kind) == "merged") {
                EXPECT_TRUE(priced);
            }
        }
    }
}

// A million pieces on an item's material line at a quantity of 10,000:
// the order as a whole counts the same 10,000,000,000 pieces as its lines,
// so the sales report's wastage line is what the bars make of it, never a
// recovery of trillions.
TEST_F(LargeOrder, SalesWastageCountsEveryPieceOfAMillionPieceLine) {
    setQuantities(1);
    CT9Object* withLine = nullptr;
    order().designItems.map.forEachRecord([&](const QString&, CT9Object& item) {
        item.inPieceMaterials.map.forEachRecord([&](const QString&, COrderMaterialObject& line) {
            if (line.code != QLatin1String("KPMX1")) return;
            line.quantity = 1000000;
            withLine = &item;
        });
    });
    ASSERT_NE(withLine, nullptr);
    withLine->quantity = 10000;
    for (const char* kind : {"sales", "detail"}) {
        SCOPED_TRACE(kind);
        const HeadlessReport report = build(kind);
        ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
        const auto* sales = dynamic_cast<const SalesRecipe*>(report.recipe.get());
        ASSERT_NE(sales, nullptr);
        const SalesTotals& t = sales->lastTotals();
        EXPECT_GT(t.lines, 1e10);  // the pieces alone
        // Whole bars against quarter cuts of each line, nothing more.
        EXPECT_LT(std::abs(t.wastage), t.lines * 0.01) << t.wastage;
    }
}

// A word of the PDF's text and its box, as pdftotext -bbox gives them.
struct PdfWord {
    double x0, y0, x1, y1;
    QString text;
};

std::vector<std::vector<PdfWord>> pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(600000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<PdfWord>> out;
    for (auto pm = page.globalMatch(html); pm.hasNext();) {
        auto& words = out.emplace_back();
        const QString body = pm.next().captured(1);
        for (auto wm = word.globalMatch(body); wm.hasNext();) {
            const auto m = wm.next();
            words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5)});
        }
    }
    return out;
}

// A number broken over two lines: a word ending in a digit or point, the
// last of its line in its cell, and on the line just below it, first of
// that line and aligned with it (left, right or centre), a word that
// completes it to an amount ("1442075.7" over "9", "8013864.9" over "0",
// "1651190." over "00", "80138" over "64.90").
std::vector<QString> brokenNumbers(const QString& pdf) {
    static const QRegularExpression amount(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    static const QRegularExpression head(QStringLiteral("\\d\\.?$|\\d\\.\\d$"));
    static const QRegularExpression tail(QStringLiteral("^[\\d.]"));
    std::vector<QString> out;
    for (const auto& words : pdfPages(pdf)) {
        const auto sameLine = [](const PdfWord& x, const PdfWord& y) { return std::abs(x.y0 - y.y0) < 0.3 * (x.y1 - x.y0); };
        // Another word of the line within a space's width on that side.
        const auto neighbour = [&](const PdfWord& w, bool right) {
            const double gap = 0.6 * (w.y1 - w.y0);
            for (const PdfWord& o : words) {
                if (&o == &w || !sameLine(o, w)) continue;
                if (right ? (o.x0 >= w.x1 && o.x0 - w.x1 < gap) : (o.x1 <= w.x0 && w.x0 - o.x1 < gap)) return true;
            }
            return false;
        };
        for (const PdfWord& a : words) {
            if (!head.match(a.text).hasMatch() || amount.match(a.text).hasMatch()) continue;
            const double height = a.y1 - a.y0;
            for (const PdfWord& b : words) {
                const double below = b.y0 - a.y0;
                if (below < height * 0.5 || below > height * 1.6) continue;
                const bool aligned = std::abs(a.x0 - b.x0) < 1 || std::abs(a.x1 - b.x1) < 1 ||
                                     std::abs(a.x0 + a.x1 - b.x0 - b.x1) < 2;
                if (!aligned || !tail.match(b.text).hasMatch() || !amount.match(a.text + b.text).hasMatch()) continue;
                if (neighbour(a, true) || neighbour(b, false)) continue;
                out.push_back(a.text + QStringLiteral(" / ") + b.text);
            }
        }
    }
    return out;
}

// A word that is an amount: "-80648.06", "380810.00".
bool isAmount(const QString& word) {
    static const QRegularExpression amount(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    return amount.match(word).hasMatch();
}

// "+VAT" not on the line of the amount it follows, in the same cell: the
// amount's word ends within a space's width to its left.
std::vector<QString> vatApart(const std::vector<std::vector<PdfWord>>& pages) {
    std::vector<QString> out;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PdfWord& vat : pages[p]) {
            if (vat.text != QLatin1String("+VAT")) continue;
            const double height = vat.y1 - vat.y0;
            const bool beside = std::any_of(pages[p].begin(), pages[p].end(), [&](const PdfWord& a) {
                return isAmount(a.text) && std::abs(a.y1 - vat.y1) < 0.2 * height && a.x1 <= vat.x0 + 0.5 &&
                       vat.x0 - a.x1 < height;
            });
            if (!beside) out.push_back(QStringLiteral("page %1: \"+VAT\" at %2, %3 apart from its amount").arg(p + 1).arg(vat.x0).arg(vat.y0));
        }
    return out;
}

// An amount set smaller than the amounts beside it in its row whose
// baseline is not theirs. A word's box runs from its font's ascent to its descent
// over the baseline, the same shares of its height for one face: two words
// on one baseline have tops apart by the ascent's share of their heights'
// difference (0.8 for DejaVu Sans), two words aligned at the top by none.
std::vector<QString> shrunkOffBaseline(const std::vector<std::vector<PdfWord>>& pages) {
    std::vector<QString> out;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PdfWord& s : pages[p]) {
            const double hs = s.y1 - s.y0;
            if (!isAmount(s.text)) continue;
            for (const PdfWord& n : pages[p]) {
                const double hn = n.y1 - n.y0;
                // An amount of the row at least a tenth taller, its box around this one's middle
                // (an item's card beside them sets its lines apart, on baselines of its own).
                if (!isAmount(n.text) || hn < hs * 1.1 || n.y0 > (s.y0 + s.y1) / 2 || n.y1 < (s.y0 + s.y1) / 2) continue;
                const double off = (s.y0 - n.y0) - 0.8 * (hn - hs);  // points off the row's baseline
                if (std::abs(off) > 0.3)
                    out.push_back(QStringLiteral("page %1: \"%2\" (%3 high) %4 points off the baseline of \"%5\" (%6 high)")
                                      .arg(p + 1)
                                      .arg(s.text)
                                      .arg(hs)
                                      .arg(off)
                                      .arg(n.text)
                                      .arg(hn));
                break;
            }
        }
    return out;
}

// The sample order with its items at quantities of 50 to 500, then of 500
// to 5,000 (totals of seven and of eight digits): in every priced report
// each amount keeps its "+VAT" on its line, and an amount set smaller to fit
// its cell stands on the baseline of its row.
TEST_F(LargeOrder, PricedAmountsKeepTheirVatAndTheirRowsBaseline) {
    ASSERT_PDF_TOOLS();
    COrderObject& o = order();
    for (const std::int32_t step : {50, 500}) {
        std::int32_t next = 0;
        const auto cycle = [&](auto& items) {
            items.map.forEachRecord([&](const QString&, auto& i) { i.quantity = step * (1 + next++ % 10); });
        };
        cycle(o.designItems);
        cycle(o.foldingDoorItems);
        cycle(o.sliderItems);
        cycle(o.patioItems);
        cycle(o.verticalSliderItems);
        for (const char* name : {"quotation", "merged", "sales", "detail"}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 to %3").arg(QLatin1String(name)).arg(step).arg(step * 10).toStdString());
            HeadlessReport report = build(name);
            ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
            const QString pdf = tmp.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(name)).arg(step));
            ReportOutputs outputs;
            outputs.pdf = pdf;
            QString error;
            ASSERT_TRUE(writeReportOutputs(report, host, outputs, &error)) << error.toStdString();
            const auto pages = pdfPages(pdf);
            for (const QString& fault : vatApart(pages)) ADD_FAILURE() << fault.toStdString();
            for (const QString& fault : shrunkOffBaseline(pages)) ADD_FAILURE() << fault.toStdString();
            if (qEnvironmentVariableIsSet("QEL_KEEP_PDF"))
                QFile::copy(pdf, qEnvironmentVariable("QEL_KEEP_PDF") + QLatin1Char('-') + QFileInfo(pdf).fileName());
        }
    }
}

// Every item at 1,000 and a material at 99,999.99: totals of eight digits
// and more, each on one line in every priced report; the reports that list
// every cut or pane take the order at 100 (the same columns, a tenth of the
// rows).
TEST_F(LargeOrder, NoAmountBreaksOverTwoLinesInAnyReport) {
    ASSERT_PDF_TOOLS();
    // A hinge and the external materials at 99,999.99: lines of nine
    // digits and more, totals beyond them.
    CMaterialObject* hinge = ws.services().GetMaterialObject(QStringLiteral("HNG1"));
    ASSERT_NE(hinge, nullptr);
    hinge->sellingPrice = 99999.99;
    hinge->colours.map.forEachRecord([](const QString&, CMaterialColourObject& c) { c.sellingPrice = 99999.99; });
    order().externalMaterials.map.forEachRecord([](const QString&, COrderMaterialObject& e) { e.numberValue = 99999.99; });
    const std::set<std::string> priced = {"quotation", "merged", "sales", "detail"};
    for (const ReportKind& kind : reportKinds()) {
        SCOPED_TRACE(kind.name);
        setQuantities(priced.count(kind.name) ? 1000 : 100);
        HeadlessReport report = buildHeadlessReport(host, kind, sample::kOrderNumber);
        ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
        const QString pdf = tmp.filePath(QLatin1String(kind.name) + QStringLiteral(".pdf"));
        ReportOutputs outputs;
        outputs.pdf = pdf;
        QString error;
        ASSERT_TRUE(writeReportOutputs(report, host, outputs, &error)) << error.toStdString();
        for (const QString& broken : brokenNumbers(pdf)) ADD_FAILURE() << broken.toStdString();
    }
}

}  // namespace
}  // namespace qel
