#include "reports/cutting/CuttingRecipe.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextCursor>
#include <QTextTable>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <limits>

#include "costing/BarSizing.h"
#include "costing/TakeoffEngine.h"
#include "data/ItemFamily.h"
#include "data/OrderObject.h"
#include "platform/CLocale.h"
#include "reports/CostedReportHost.h"
#include "reports/QEL2022Doc.h"
#include "reports/RtfReader.h"
#include "reports/quotation/QuotationRecipe.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

constexpr int kCutsPerLine = 7;
const QString kCutSeparator = QStringLiteral(",   ");
constexpr double kReportFontHeight = 14;  // pixels at 96 per inch

QString offcutText(double rest) { return cFormat("\tOFFCUT = %.0f", rest); }

// A material's picture by its path, read once per build.
class Pictures {
public:
    QImage get(const QString& path) {
        if (path.isEmpty()) return {};
        const auto found = m_read.constFind(path);
        if (found != m_read.cend()) return *found;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        m_read.insert(path, image);
        return image;
    }

private:
    QHash<QString, QImage> m_read;
};

}  // namespace

void CuttingSink::addLength(const ItemContext& item, const LengthCall& call) {
    if (!(call.length >= 1.0) || call.orderQuantity < 1) return;
    const ColouredMaterial m = m_services.GetColouredMaterial(call.code, item.colourOrWhite());
    if (!m.resolved()) {
        messages().add(m_services.materialNote(call.code));
        return;
    }
    CCuttingObject* list = order().lengths.get(m.resolvedCode);
    if (!list) {
        auto fresh = std::make_unique<CCuttingObject>();
        static_cast<ColouredMaterialFields&>(*fresh) = m;
        list = &order().lengths.insert(m.resolvedCode, std::move(fresh));
    }
    const QString mark = item.itemMark();
    if (call.noCut) {
        // The list exists from here on, and knows where this item's cuts begin.
        if (list->currentOrderMark != item.orderNo || list->currentItemMark != mark) {
            list->firstCutOfItem = list->cutCount();
            list->currentOrderMark = item.orderNo;
            list->currentItemMark = mark;
        }
        return;
    }
    // To the nearest millimetre.
    list->addCuts(call.length + 0.5, call.orderQuantity, item.orderNo, mark);
}

void CuttingSink::endItem(const ItemContext& item) {
    // The family builders add to the lists directly: each list's new cuts
    // are counted here, once.
    std::int64_t added = 0;
    order().lengths.forEachRecord([&](const QString&, const CCuttingObject& m) {
        std::size_t& counted = m_counted[&m];
        const std::int64_t bar = m.barLength;
        for (std::size_t i = counted; i < m.cuts.size(); ++i)
            added += bar >= 1 && m.cuts[i] > bar ? (m.cuts[i] + bar - 1) / bar : 1;
        counted = m.cuts.size();
    });
    const WalkedItem walked{item.family, item.key, item.reference};
    m_budget.add(added, &walked);
}

QString cutLinesText(std::span<const std::int32_t> cuts, std::int32_t bar) {
    if (cuts.empty() || bar < 1) return {};
    QString out = QStringLiteral("\t");
    double rest = bar;
    int onLine = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        std::int64_t c = cuts[i];
        QString entry;
        if (c > bar) {
            // Whole bars first, then what remains starts a bar of its own.
            while (c > bar) {
                out += QString::number(bar) + kCutSeparator;
                c -= bar;
            }
            entry = QString::number(c);
            rest = double(bar - c);
        } else {
            entry = QString::number(c);
            rest -= double(c);
        }
        if (i + 1 == cuts.size()) {
            out += entry + offcutText(rest) + QStringLiteral("\n\n");
            break;
        }
        out += entry + kCutSeparator;
        if (rest < double(cuts[i + 1])) {
            out += offcutText(rest) + QStringLiteral("\n\t");
            rest = bar;
            onLine = 0;
        } else if (++onLine == kCutsPerLine) {
            out += QStringLiteral("\n\t");
            onLine = 0;
        }
    }
    return out;
}

CuttingTotals cuttingTotals(std::span<const std::int32_t> cuts, std::int32_t bar, bool wholeBarOnly) {
    CuttingTotals t;
    t.pieces = std::int64_t(cuts.size());
    for (std::int32_t c : cuts) t.totalLength += c;
    if (cuts.empty() || bar < 1) return t;
    const BarWalk w = walkBars(cuts, bar);
    t.chargedBars = DetermineCuttingBarSize(double(w.rest), double(w.fullBars), double(bar), wholeBarOnly);
    return t;
}

double offcutColumn() {
    // Measured at 96 per inch, the unit of tab positions whatever the device.
    QImage at96(1, 1, QImage::Format_RGB32);
    at96.setDotsPerMeterX(qRound(96 / 0.0254));
    at96.setDotsPerMeterY(qRound(96 / 0.0254));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(kReportFontHeight * 72.0 / 96.0);
    return 110.0 * QFontMetricsF(font, &at96).horizontalAdvance(QLatin1Char(' '));
}

bool listedOnCuttingList(const CCuttingObject& m) {
    return !m.cuts.empty() && m.pieceFlag == 0 && m.materialInPieces == 0;
}

std::int64_t writeCuttingLists(QTextDocument& text, const CuttingMap& lengths) {
    std::int64_t listed = 0;
    QTextCursor at(&text);
    at.movePosition(QTextCursor::End);
    const QTextBlockFormat plain = at.blockFormat();
    // The cut lines: an indent, then the offcut column; a line that runs past
    // the column takes its offcut to the next default stop.
    QTextBlockFormat cutLines = plain;
    cutLines.setTabPositions({QTextOption::Tab(text.defaultTextOption().tabStopDistance(), QTextOption::LeftTab),
                              QTextOption::Tab(offcutColumn(), QTextOption::LeftTab)});
    // The totals line: the same indent, then stops every eighth of an inch,
    // so that its three parts stay on one line with little room lost.
    QTextBlockFormat totals = plain;
    const double indent = text.defaultTextOption().tabStopDistance();
    QList<QTextOption::Tab> stops{QTextOption::Tab(indent, QTextOption::LeftTab)};
    for (double x = indent + 12; x < 1200; x += 12) stops.append(QTextOption::Tab(x, QTextOption::LeftTab));
    totals.setTabPositions(stops);
    Pictures pictures;
    // The material lines start their codes in one column, at a stop after
    // the widest picture, whether or not they have one (tab stops are in
    // units of 1/96 inch on every device; block margins are not).
    int pictureColumn = 0;
    lengths.forEachRecord([&](const QString&, const CCuttingObject& m) {
        if (listedOnCuttingList(m)) pictureColumn = std::max(pictureColumn, pictures.get(m.picturePath).width());
    });
    QTextBlockFormat heading = plain;
    if (pictureColumn > 0) heading.setTabPositions({QTextOption::Tab(pictureColumn + 2, QTextOption::LeftTab)});
    const QString toColumn = pictureColumn > 0 ? QStringLiteral("\t") : QString();
    // Each material is a table of one column: its heading row stands again
    // at the top of every page its bars run onto, its last bar keeps with
    // its totals, and the page cutter never leaves the heading alone.
    QTextTableFormat run;
    run.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    run.setBorder(0);
    run.setCellPadding(0);
    run.setCellSpacing(0);
    run.setMargin(0);
    run.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    run.setHeaderRowCount(1);
    QTextBlockFormat keptCutLine = cutLines;
    keptCutLine.setProperty(rtf::kKeepWithNext, true);
    // One edit for all: the text rescans its tables at the end of each.
    at.beginEditBlock();
    at.insertText(QStringLiteral("\n"));
    lengths.forEachRecord([&](const QString& key, const CCuttingObject& m) {
        if (!listedOnCuttingList(m)) return;
        ++listed;
        // The bars, then one blank line, as cutLinesText writes them.
        QStringList bars = cutLinesText(m.cuts, m.barLength).split(QLatin1Char('\n'));
        while (bars.size() > 1 && bars.last().isEmpty() && bars[bars.size() - 2].isEmpty()) bars.removeLast();
        // Heading, bars, totals and an empty row before the next material.
        QTextTable* table = at.insertTable(int(bars.size()) + 3, 1, run);
        QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
        cell.setBlockFormat(heading);
        const QImage picture = pictures.get(m.picturePath);
        if (!picture.isNull()) {
            const QUrl url(QStringLiteral("cutpic:%1").arg(picture.cacheKey()));
            if (!text.resource(QTextDocument::ImageResource, url).isValid())
                text.addResource(QTextDocument::ImageResource, url, QVariant(picture));
            QTextImageFormat f;
            f.setName(url.toString());
            f.setWidth(picture.width());
            f.setHeight(picture.height());
            cell.insertImage(f);
        }
        cell.insertText(toColumn + QStringLiteral(" %1   :   %2").arg(key, m.description));
        for (int i = 0; i < bars.size(); ++i) {
            cell = table->cellAt(i + 1, 0).firstCursorPosition();
            // The last bar and the blank line under it go with the totals.
            cell.setBlockFormat(i + 2 >= bars.size() ? keptCutLine : cutLines);
            cell.insertText(bars[i]);
        }
        cell = table->cellAt(table->rows() - 2, 0).firstCursorPosition();
        cell.setBlockFormat(totals);
        const CuttingTotals t = cuttingTotals(m.cuts, m.barLength, m.overrideQuarterCuts != 0);
        cell.insertText(QStringLiteral("\tTotal Cutting for %1 = %2 \t No of Pieces = %3 \t No. of Bars = %4 (%5)")
                            .arg(key, cFormat("%.0f", double(t.totalLength)), QString::number(t.pieces),
                                 cFormat("%0.2f", t.chargedBars), QString::number(m.barLength)));
        at.movePosition(QTextCursor::End);
        at.setBlockFormat(plain);
    });
    at.endEditBlock();
    return listed;
}

ReportFormat CuttingRecipe::format() const {
    ReportFormat f;
    f.pageHeightInches = 9.4;
    f.marginsTwips = QMarginsF(1080, 720, 720, 720);
    f.fontFamily = QStringLiteral("Verdana");
    f.fontHeight = kReportFontHeight;
    f.footer = FooterStyle::Cutting;
    f.header = PageHeader::CompanyLine;
    f.reportNote = false;
    return f;
}

bool CuttingRecipe::fill(CQEL2022Doc& doc, const ReportOrder& reportOrder, ReportMessages& messages) {
    CostedReportHost* costing = m_host.costing();
    const COrderObject* order = findReportOrder(costing, reportOrder.number, messages);
    if (!order) return false;
    doc.clear();
    QTextDocument& text = doc.text();
    QTextCursor(&text).insertText(QStringLiteral("\n\n\t\t*  CUTTING ORDER REPORT  *\n\n"));

    const ReportParameters parameters = m_parameters.value_or(parametersOf(*order));
    const bool override = parameters.colourOverride != 0;
    const TakeoffServices& services = costing->takeoffServices();
    CuttingSink sink(services);
    TakeoffEngine engine(services, sink, cuttingListSettings(override, parameters.overallColour));
    engine.run(*order, reportOrder.number);

    CuttingMap& lengths = sink.order().lengths;
    // A profile without a bar length cannot be listed: said, not dropped in silence.
    lengths.forEachRecord([&](const QString&, const CCuttingObject& m) {
        if (!m.cuts.empty() && m.barLength < 1 && m.materialInPieces == 0)
            sink.messages().add(barLengthZeroNote(m.resolvedCode));
    });
    PackingSettings packing;
    packing.replacementAnswer = parameters.replacementMaterial;
    packing.colourOverride = override;
    packing.overrideColour = parameters.overallColour;
    packing.skipNoBar = true;
    SortCuttingMaterial(services, lengths, packing, sink.messages());

    m_lastMaterials = 0;
    m_lastCuts = 0;
    if (!sink.tooLargeNote().isEmpty()) {
        sink.messages().add(sink.tooLargeNote());
    } else {
        m_lastMaterials = writeCuttingLists(text, lengths);
        lengths.forEachRecord([&](const QString&, const CCuttingObject& m) {
            if (listedOnCuttingList(m)) m_lastCuts += m.cutCount();
        });
    }
    for (const QString& t : sink.messages().texts()) messages.add(t);
    return !sink.closeRequested();
}

}  // namespace qel
