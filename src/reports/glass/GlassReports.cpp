/*
 * Fills the four glass report templates from the glass take-off. The report's kind picks the
 * template, the page format and one of four fill routines. Each routine builds a GlassSink and
 * runs the TakeoffEngine: over the whole order for the glass table, or over each usable item in
 * turn, clearing the sink's records before each item. It then writes the sink's per-type pane
 * records into the document at text markers, which are removed afterwards. The sink's messages go
 * on to the report's messages, and a fill returns false when the sink asked for the build to
 * close.
 */
#include "reports/glass/GlassReports.h"

#include <QFile>
#include <QPainter>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <climits>

#include "costing/TakeoffEngine.h"
#include "data/FamilyOrderItems.h"
#include "data/OrderDoc.h"
#include "data/OrderFamilies.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "platform/CLocale.h"
#include "platform/TextUtils.h"
#include "reports/ItemCard.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportText.h"
#include "reports/glass/GlassSink.h"
#include "takeoff/StylePictures.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// Template markers: rows go in at GlassEnd and WindowEnd, each LABEL is one label cell, and WOPIC
// is where a Georgian block's picture goes.
const QString kGlassEnd = QStringLiteral("GlassEnd");
const QString kWindowEnd = QStringLiteral("WindowEnd");
const QString kLabel = QStringLiteral("LABEL");
const QString kWoPic = QStringLiteral("WOPIC");

// Works on its own copy, so the order's text is left as it is; ReplaceNewLine rewrites that copy's
// line breaks in place.
QString lineBreaksReplaced(QString text) {
    ReplaceNewLine(text);
    return text;
}

// Fills the customer markers; the note and address can span lines, so their line breaks are
// rewritten first.
void customerWords(CQEL2022Doc& doc, const COrderObject& order) {
    doc.ReplaceString(QStringLiteral("CNAME"), order.customerName);
    doc.ReplaceString(QStringLiteral("CREF"), order.orderReference);
    doc.ReplaceString(QStringLiteral("CNOTE"), lineBreaksReplaced(order.customerNote));
    doc.ReplaceString(QStringLiteral("CADDRESS"), lineBreaksReplaced(order.customerAddress));
}

// Passes every text the sink gathered during the walk on to the report's messages, in their order.
void takeMessages(GlassSink& sink, ReportMessages& messages) {
    for (const QString& t : sink.messages().texts()) messages.add(t);
}

// The area a pane entry prints: its own, or the type's minimum when its
// own is not above it.
double chargedArea(const GlassPane& p, double minimum) {
    // Width times height over 1,000,000: 1200 by 800 gives 0.96, and with a minimum of 0.3 a 400
    // by 500 pane (0.2) is charged 0.3.
    const double area = static_cast<double>(p.width) * p.height / 1000000.0;
    return area > minimum ? area : minimum;
}

// A family item's row label on the individual glass report: its style; a
// vertical slider's two sashes are written "Top" then "Bottom", and the row
// shows the last.
QString glassStyleLabel(ItemFamily family, const QString& style) {
    switch (family) {
        case ItemFamily::FoldingDoor: return QStringLiteral("FD Style ") + style;
        case ItemFamily::HorizontalSlider: return QStringLiteral("SG Style ") + style;
        case ItemFamily::VerticalSlider: return QStringLiteral("Vertical Slider Bottom");
        case ItemFamily::Patio: return QStringLiteral("P Style ") + style;
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    // Design items and order lines keep the bare style.
    return style;
}

}  // namespace

QStringList glassLabelLines(const QString& customer, const QString& orderNumber, const QString& reference,
                            int itemWidth, int itemHeight, double itemQuantity, int itemNumber, const QString& label,
                            int paneQuantity, const QString& glassType, int width, int height) {
    // The first line is left empty, the item quantity prints without decimals and the glass type
    // is cut to 50 characters; item 7, label FG1 and 2 panes give "GlassRef : 7-FG1 GlassQty : 2".
    return {QString(),
            QStringLiteral("Cust : ") + customer,
            QStringLiteral("Ord No : ") + orderNumber + QStringLiteral(" Ord Ref : ") + reference,
            cFormat("%dW * %dH - Qty : %.0f", itemWidth, itemHeight, itemQuantity),
            QStringLiteral("GlassRef : %1-%2").arg(itemNumber).arg(label) + QStringLiteral(" GlassQty : %1").arg(paneQuantity),
            QStringLiteral("Mat : ") + glassType.left(50),
            QStringLiteral("Size : %1 X %2").arg(width).arg(height)};
}

namespace {
// Template and title of each kind, in the order of GlassReportKind.
constexpr ReportKindTexts kKindTexts[] = {{"GlassView.rtf", ReportId::Glass},
                                          {"GgianView.rtf", ReportId::Georgian},
                                          {"GlassLabelView.rtf", ReportId::GlassLabels},
                                          {"IndGlassView.rtf", ReportId::IndGlass}};
}  // namespace

QString GlassReportRecipe::templateName() const { return kKindTexts[static_cast<int>(m_kind)].templateName(); }

ReportId GlassReportRecipe::reportId() const { return kKindTexts[static_cast<int>(m_kind)].kind; }

ReportFormat GlassReportRecipe::format() const {
    // The individual report uses the card page. Every other kind starts from a 9.4 inch page, font
    // height 13 and the customer footer, and the labels then replace these with a taller page,
    // their own margins and no header or footer.
    if (m_kind == GlassReportKind::Individual) return ReportFormat::cardPage(13, FooterStyle::CustomerWithRoot);
    ReportFormat f;
    f.pageHeightInches = 9.4;
    f.fontHeight = 13;
    f.footer = FooterStyle::Customer;
    if (m_kind == GlassReportKind::Labels) {
        f.pageHeightInches = 10.2;
        f.marginsTwips = QMarginsF(225, 1350, 225, 0);
        f.fontHeight = 0;  // the labels keep their own fonts
        f.footer = FooterStyle::None;
        f.header = PageHeader::None;
    }
    return f;
}

bool GlassReportRecipe::fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) {
    // Looks the order up by number through the host's services; when it is not found nothing is
    // written and false is returned.
    const COrderObject* record = findReportOrder(m_host.services(), order.number, messages);
    if (!record) return false;
    switch (m_kind) {
        case GlassReportKind::Glass: return fillGlass(doc, *record, order, messages);
        case GlassReportKind::Georgian: return fillGeorgian(doc, *record, order, messages);
        case GlassReportKind::Labels: return fillLabels(doc, *record, order, messages);
        case GlassReportKind::Individual: return fillIndividual(doc, *record, order, messages);
    }
    // Reached only for a kind value outside the four listed.
    return false;
}

bool GlassReportRecipe::fillGlass(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts,
                                  ReportMessages& messages) {
    // Takes off the whole order in one walk, so each glass type's record gathers the panes of all
    // items. Each type then prints a blank row, its Material row, one row per pane and a total
    // row.
    customerWords(doc, order);
    GlassSink sink(*m_host.services(), order, GlassLabelStyle::Table);
    TakeoffEngine(*m_host.services(), sink, glassWalkSettings()).run(order, texts.number);
    takeMessages(sink, messages);
    sink.glass().forEachRecord([&](const QString& type, const CGlassStorageObject& g) {
        // Blank spacer row that separates this type from the one before.
        doc.AddLineAndReplace(kGlassEnd, {});
        doc.AddLineAndReplace(kGlassEnd, {QString(), QStringLiteral("Material: ") + type});
        double charged = 0.0;
        for (const GlassPane& p : g.panes) {
            // The charged area is rounded to two places and read back, so the charged sum matches
            // the printed figures: a pane of quantity 3 printed as 0.25 adds 0.75, whatever its
            // unrounded area. The record's largestValue serves as the minimum.
            const QString area = cFormat("%.2f", chargedArea(p, g.largestValue));
            charged += p.quantity * readNumber(area);
            // Columns: pane number, reference (texts[1]), label (texts[0]), size, charged area and
            // quantity.
            doc.AddLineAndReplace(kGlassEnd, {QString::number(p.number), p.texts[1], p.texts[0],
                                              QStringLiteral("%1 X %2").arg(p.width).arg(p.height), area,
                                              QString::number(p.quantity)});
        }
        // The record's own totalArea prints beside the sum charged above.
        doc.AddLineAndReplace(kGlassEnd, {QString(), QString(), QStringLiteral("Total SqM"),
                                          cFormat("%.2f", g.totalArea), cFormat("%.2f", charged)});
    });
    // Removes the marker left after the last row, so no marker text prints.
    doc.ReplaceString(kGlassEnd, QString());
    doc.headingRows(QStringLiteral("Material: "));
    // The pieces count covers every pane of the walk, summed in GlassSink::addGlass.
    doc.appendText(cFormat("\nTotal number of Glass pieces : %.0f", sink.pieces()));
    return !sink.closeRequested();
}

bool GlassReportRecipe::fillGeorgian(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts,
                                     ReportMessages& messages) {
    // The template is one item's block, pasted once per design item.
    const rtf::ReadResult block = readItemBlock(m_host.reportsFolder());
    // The document is cleared, and each usable design item then appends a fresh copy of the block.
    // Every marker write must reach the newest copy, which is why each call here uses
    // Occurrence::Last.
    doc.clear();
    // A block that cannot be read leaves the document empty and passes the read error on; the
    // return is still true, so no close is signalled.
    if (!block.ok()) {
        messages.add(block.error);
        return true;
    }
    GlassSink sink(*m_host.services(), order, GlassLabelStyle::Georgian);
    TakeoffEngine engine(*m_host.services(), sink, glassWalkSettings());
    ItemPictures pictures(m_host.orderFolder());
    engine.forEachUsable(order.designItems, [&](const QString& key, const CT9Object& design, std::int32_t number) {
        const CT9Object* item = &design;
        doc.appendBlock(block.content);
        // Empties the accumulators so this block lists only this item's panes.
        sink.glass().clear();
        const QImage picture = pictures.file(item->pictureName);
        // An item without a readable picture keeps its WOPIC marker until the marker is removed
        // below.
        if (!picture.isNull()) doc.insertPictureAt(kWoPic, picture, Occurrence::Last);
        engine.takeOffDesignItem(*item, texts.number, key, number);
        sink.glass().forEachRecord([&](const QString& type, const CGlassStorageObject& g) {
            // Each type prints a Material row, then one row per pane: its number and label,
            // quantity, size, and the vertical then horizontal bar positions that GlassSink stored
            // in texts[2] and texts[3].
            doc.AddLineAndReplace(kGlassEnd, {QStringLiteral("Material: ") + type}, Occurrence::Last);
            for (const GlassPane& p : g.panes)
                doc.AddLineAndReplace(kGlassEnd, {QStringLiteral("%1-%2").arg(p.number).arg(p.texts[0]),
                                                  QString::number(p.quantity),
                                                  QStringLiteral("%1 X %2").arg(p.width).arg(p.height), p.texts[2],
                                                  p.texts[3], QString()},
                                      Occurrence::Last);
        });
        // The markers left are this block's: found from the end.
        doc.ReplaceString(kGlassEnd, QString(), Occurrence::Last);
        doc.ReplaceString(kWoPic, QString(), Occurrence::Last);
    });
    doc.headingRows(QStringLiteral("Material: "));
    // Family items are not walked here; an order without design items gets the notice.
    if (order.designItems.map.size() == 0) messages.add(kNoDesignItems);
    takeMessages(sink, messages);
    return !sink.closeRequested();
}

bool GlassReportRecipe::fillLabels(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts,
                                   ReportMessages& messages) {
    // Works in two passes. It first walks every usable design item and gathers one Label per pane
    // with a positive quantity, then sizes the table once and replaces LABEL markers with cards,
    // one per piece.
    GlassSink sink(*m_host.services(), order, GlassLabelStyle::Card);
    TakeoffEngine engine(*m_host.services(), sink, glassWalkSettings());
    // Each pane's label lines with its item's picture name and its pieces;
    // the labels' rows are added at once before the cards go in, and the
    // pictures are decoded then.
    struct Label {
        QString picture;
        QStringList lines;
        int pieces = 0;
        WalkedItem item;
    };
    std::vector<Label> labels;
    // Counted before any goes in.
    ReportBudget budget(m_labels, QStringLiteral("labels"),
                        QStringLiteral("the glass labels"), QStringLiteral("no label is written"));
    engine.forEachUsable(order.designItems, [&](const QString& key, const CT9Object& design, std::int32_t number) {
        const CT9Object* item = &design;
        sink.glass().clear();
        engine.takeOffDesignItem(*item, texts.number, key, number);
        sink.glass().forEachRecord([&](const QString& type, const CGlassStorageObject& g) {
            for (const GlassPane& p : g.panes)
                if (p.quantity > 0 && budget.add(p.quantity, walkedItem()))
                    labels.push_back({item->secondPictureName,
                                      glassLabelLines(order.customerName, texts.number, order.orderReference,
                                                      item->width, item->height, item->quantity, p.number, p.texts[0],
                                                      p.quantity, type, p.width, p.height),
                                      p.quantity, *walkedItem()});
        });
    });
    // Once the budget is passed no label is written at all: the gathered ones are dropped and only
    // the budget's note is reported.
    if (budget.exceeded()) {
        messages.add(budget.note());
        labels.clear();
    }
    // One label per piece: each is stuck on its own glass.
    std::int64_t count = 0;
    for (const Label& l : labels) count += l.pieces;
    // Each label's picture and lines take two cells of the labels' own
    // table, its picture column as wide as the widest picture.
    const CardStyle style = CardStyle::glassLabel();
    // The picture size is looked up only when the name differs from the label before, so a run of
    // labels with the same picture costs one lookup; widest starts at 1 by 1 so the column is
    // never zero wide.
    QSize widest(1, 1);
    QStringList allLines;
    QString pictureName;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i == 0 || labels[i].picture != pictureName) {
            pictureName = labels[i].picture;
            widest = widest.expandedTo(itemPictureSize(m_host.orderFolder(), pictureName));
        }
        allLines += labels[i].lines;
    }
    // The column layout needs each distinct line only once.
    allLines.removeDuplicates();
    QStringList row = doc.cardColumns(kLabel, cardGeometry(widest, style), allLines, style);
    // When cardColumns gives no row, a row of two labels is assumed.
    if (row.isEmpty()) row = QStringList{kLabel, kLabel};
    // Labels per row is the number of markers the row holds, never below 1, so the divisions below
    // never divide by zero.
    const int perRow = std::max<int>(1, int(row.count(kLabel)));
    // The template's row holds the first; the last row is left with empty
    // cells or none, as below.
    doc.appendTableRows(kLabel, int(std::min<std::int64_t>(count / perRow, INT_MAX)), row);
    // Now counts the cards actually placed; a failed ReplaceWithCard stops that label's pieces
    // without counting the failed one.
    count = 0;
    // Each picture decoded once however many labels and items show it
    // (items of an order often share their pictures).
    ItemPictures pictures(m_host.orderFolder());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const WalkingItem walking(labels[i].item.family, labels[i].item.key, labels[i].item.reference);
        // One card per label, reused for each of its pieces.
        const ItemCard card = makeItemCard(pictures.design(labels[i].picture), labels[i].lines, style);
        for (int piece = 0; piece < labels[i].pieces; ++piece, ++count)
            if (!doc.ReplaceWithCard(kLabel, card)) break;
    }
    if (order.designItems.map.size() == 0) messages.add(kNoDesignItems);
    takeMessages(sink, messages);
    doc.ReplaceString(kWindowEnd, QString());
    // With 4 placed at 2 per row the unused row is deleted from its first marker to the end; with
    // 5 placed, the one empty cell left is blanked.
    if (count % perRow == 0)
        doc.deleteFromWordToEnd(kLabel);
    else
        for (std::int64_t empty = perRow - count % perRow; empty > 0; --empty) doc.ReplaceString(kLabel, QString());
    return !sink.closeRequested();
}

// The first cell is left empty for the card. Each other cell holds one column's values, one pane
// per line, so the columns line up line by line.
QStringList individualGlassCells(const std::vector<GlassPaneRow>& panes) {
    QStringList refs, quantities, types, sizes;
    for (const GlassPaneRow& g : panes) {
        refs << g.ref;
        quantities << QString::number(g.quantity);
        types << g.type.left(21);
        sizes << g.size;
    }
    const QString line(QLatin1Char('\n'));
    return {QString(), refs.join(line), quantities.join(line), types.join(line), sizes.join(line)};
}

bool GlassReportRecipe::fillIndividual(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts,
                                       ReportMessages& messages) {
    // Writes one copied row per usable item: design items first, with their own pictures, then
    // each family's items with their built-in style pictures.
    customerWords(doc, order);
    doc.ReplaceString(QStringLiteral("CSNOTE"), lineBreaksReplaced(order.supplierNote));
    const TakeoffServices& services = *m_host.services();
    GlassSink sink(services, order, GlassLabelStyle::Card);
    TakeoffEngine engine(services, sink, glassWalkSettings());
    // Reads the sink at the moment it is called, so place must come after the item's take-off and
    // before the next clear.
    const auto paneRows = [&] {
        std::vector<GlassPaneRow> rows;
        sink.glass().forEachRecord([&](const QString& type, const CGlassStorageObject& g) {
            for (const GlassPane& p : g.panes)
                rows.push_back({QStringLiteral("%1-%2").arg(p.number).arg(p.texts[0]), p.quantity, type,
                                QStringLiteral("%1 X %2").arg(p.width).arg(p.height)});
        });
        return rows;
    };
    // The card's lines are text beside the picture; the panes go in the
    // cells beside the card.
    const auto place = [&](const QImage& picture, double divisor, const QStringList& lines) {
        // The divisor is the only style setting that differs: 6 for design pictures, 2 for the
        // family style pictures.
        CardStyle style = CardStyle::individualGlass();
        style.divisor = divisor;
        // Each item copies the WindowEnd row, so rows keep item order; the marker itself is
        // removed at the end.
        doc.CopyLineAndReplace(kWindowEnd, makeItemCard(picture, lines, style), individualGlassCells(paneRows()));
    };
    // Items of an order often share their pictures: each decoded once.
    ItemPictures pictures(m_host.orderFolder());
    engine.forEachUsable(order.designItems, [&](const QString& key, const CT9Object& design, std::int32_t number) {
        const CT9Object* item = &design;
        sink.glass().clear();
        engine.takeOffDesignItem(*item, texts.number, key, number);
        const QImage picture = pictures.file(item->secondPictureName);
        const ItemGlassTexts glass = itemGlassTexts(*item);
        // A system whose category contains VS prints its fixed and vent glass as SL-2 and SL-1.
        const bool sliding = services.GetSystemCategory(item->systemName).contains(QLatin1String("VS"));
        place(picture, 6,
            {cFormat("%dW * %dH  -  Qty : %.0f", item->width, item->height, static_cast<double>(item->quantity)),
             QStringLiteral("Sys : ") + item->systemName.left(45),
             QStringLiteral("Ref : %1 - Colour : %2").arg(item->reference, item->colour),
             QStringLiteral("Cill : ") + glass.cill,
             (sliding ? QStringLiteral("SL-2 Glass : ") : QStringLiteral("FGlass : ")) + glass.fixedGlass,
             (sliding ? QStringLiteral("SL-1 Glass : ") : QStringLiteral("VGlass : ")) + glass.ventGlass,
             QStringLiteral("DGlass : ") + glass.doorGlass});
    });
    // The sliding and folding families: their built-in style pictures.
    const auto family = [&](const CFamilyOrderItem& item, const QString& styleRef, const QImage& style) {
        place(style, 2,
            {cFormat("%dW * %dH  -  Qty : %.0f", item.width, item.height, static_cast<double>(item.quantity)),
             QStringLiteral("Sys : ") + item.systemName.left(45), QStringLiteral("Ref : ") + styleRef,
             QStringLiteral("Cill : ") + descriptionPart(item.cillMaterial), QStringLiteral("Glass Panel's : "),
             item.doorGlass, QString()});
    };
    // Drops everything up to the first colon, so "A:3" gives "3"; a code without a colon is kept
    // whole.
    const auto bareStyle = [](const QString& code) {
        const int colon = code.indexOf(QLatin1Char(':'));
        return colon < 0 ? code : code.mid(colon + 1);
    };
    // Runs once per family list, with the tag's type carrying the family as a compile-time value
    // for the label and picture calls.
    forEachFamilyList(order, [&](auto tag, const auto& items) {
        engine.forEachUsable(items, [&](const QString& key, const auto& item, std::int32_t number) {
            sink.glass().clear();
            engine.takeOff(item, texts.number, key, number);
            const QString style = bareStyle(item.styleCode);
            family(item, glassStyleLabel(decltype(tag)::value, style),
                   familyStylePicture(decltype(tag)::value, style, true, hasMidRail(item)));
        });
    });
    takeMessages(sink, messages);
    doc.ReplaceString(kWindowEnd, QString());
    // Removes the ExtMatEnd marker, which no row here fills.
    doc.ReplaceString(QStringLiteral("ExtMatEnd"), QString());
    return !sink.closeRequested();
}

}  // namespace qel
