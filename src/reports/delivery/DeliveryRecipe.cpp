/*
 * Builds the delivery report: one record per usable order item, with design items first, then one
 * quantity card per record written at the template's WindowEnd marker. deliveryGlassTexts scans an
 * item's frozen panes for its three glass texts, and deliveryLines gathers the records through
 * ItemNumberCheck. DeliveryRecipe::fill looks up the order, fills the customer fields, writes the
 * cards and then clears the marker. The records of the last run stay in m_lines for lastLines().
 */
#include "reports/delivery/DeliveryRecipe.h"

#include "costing/ItemNumbers.h"

#include "data/OrderDoc.h"
#include "data/OrderFamilies.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "design/DesignGrid.h"
#include "platform/CLocale.h"
#include "platform/TextUtils.h"
#include "reports/ItemCard.h"
#include "reports/QEL2022Doc.h"
#include "reports/sales/SalesRecipe.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

// The template marker that the header row and every card are written at; fill clears it last so it
// never prints.
const QString kWindowEnd = QStringLiteral("WindowEnd");
constexpr std::int32_t kDoorFill = 6;

// Takes its argument by value, so ReplaceNewLine changes only this copy and the order's field is
// left as it was.
QString withLineBreaks(QString text) {
    ReplaceNewLine(text);
    return text;
}

// The glass a door pane holds: its entry's first leaf, else the door's own.
QString doorPaneGlass(const CT9Object& item, std::size_t index, const PaneRecord& pane) {
    // Glass entries are keyed by the pane's index as decimal text, e.g. the pane at index 2 looks
    // up "2".
    const CGlassUpdateObject* entry = item.glass.get(QString::number(index));
    QString glass = entry ? entry->leafGlass[CGlassUpdateObject::LT] : QString();
    // A missing entry or an empty LT leaf falls back to the door object found by the pane's
    // number; with neither, the glass is empty.
    if (glass.isEmpty())
        if (const CDoorOrderObject* door = TakeoffServices::GetDoorObject(QString::number(pane.number), item))
            glass = door->doorGlass;
    return glass;
}

}  // namespace

DeliveryGlassTexts deliveryGlassTexts(const CT9Object& item) {
    DeliveryGlassTexts t;
    // Only the first frozenPaneCount panes are read, in order.
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        const bool vent = p.kind == 1;
        // Each text is set once, from the first pane that qualifies, and later panes never change
        // it. A non-vent pane whose fill is none of 4, kDoorFill or 7 sets the fixed glass text.
        // For example, panes with fills 6 then 2 set doorGlass from the first pane and fixedGlass
        // from the second.
        if (!vent && p.fill != 4 && p.fill != kDoorFill && p.fill != 7 && t.fixedGlass.isEmpty())
            t.fixedGlass = descriptionPart(item.defaultFixedGlass);
        // A vent (kind 1) sets the vent glass text unless its fill is 1 or 3.
        if (vent && p.fill != 1 && p.fill != 3 && t.ventGlass.isEmpty())
            t.ventGlass = descriptionPart(item.defaultVentGlass);
        // A door fill sets doorGlass whether or not the pane is a vent.
        if (p.fill == kDoorFill && t.doorGlass.isEmpty()) {
            const auto [code, description] = GetGlassCodeDesc(doorPaneGlass(item, i, p));
            // A glass without a description shows its code.
            t.doorGlass = description.isEmpty() ? code : description;
        }
    }
    return t;
}

std::vector<PricedLine> deliveryLines(const TakeoffServices& services, const COrderObject& order,
                                      ReportMessages& messages, bool& close) {
    std::vector<PricedLine> lines;
    // The items the quotation would price, left out with the same notes.
    ItemNumberCheck numbers(services);
    numbers.forEachUsable(order.designItems, messages, close, [&](const QString& key, const CT9Object& item,
                                                                  std::int32_t) {
        // A missing system only marks the report for closing; the item's record is still built
        // below.
        if (!services.GetSystemObject(item.systemName)) {
            messages.add(QStringLiteral("System Not Found..!!! Ignore the Report..!!!"));
            close = true;
        }
        PricedLine line = itemLineFields(services, order, ItemFamily::Design, key);
        const DeliveryGlassTexts glass = deliveryGlassTexts(item);
        line.glass1 = glass.fixedGlass;
        line.glass2 = glass.ventGlass;
        line.glass3 = glass.doorGlass;
        line.cill = descriptionPart(item.cillMaterial);
        lines.push_back(std::move(line));
    });
    // The generic lambda runs once per family list. decltype(tag)::value passes that family to
    // itemLineFields, which also hands back the cill through its out parameter.
    forEachFamilyList(order, [&](auto tag, const auto& items) {
        numbers.forEachUsable(items, messages, close, [&](const QString& key, const auto& item, std::int32_t) {
            QString cill;
            PricedLine line = itemLineFields(services, order, decltype(tag)::value, key, &cill);
            line.cill = cill;
            line.colour = item.colour;
            lines.push_back(std::move(line));
        });
    });
    return lines;
}

ReportFormat DeliveryRecipe::format() const {
    return ReportFormat::cardPage(12, FooterStyle::CustomerWithRoot);
}

bool DeliveryRecipe::fill(CQEL2022Doc& doc, const ReportOrder& reportOrder, ReportMessages& messages) {
    // Cleared first, so a failed order lookup leaves no records from an earlier order in
    // lastLines().
    m_lines.clear();
    const TakeoffServices* services = m_host.services();
    const COrderObject* order = findReportOrder(services, reportOrder.number, messages);
    // With no order, fill returns false without writing anything to the document.
    if (!order) return false;
    doc.ReplaceString(QStringLiteral("CNAME"), order->customerName);
    doc.ReplaceString(QStringLiteral("CREF"), order->orderReference);
    doc.ReplaceString(QStringLiteral("CNOTE"), withLineBreaks(order->customerNote));
    doc.ReplaceString(QStringLiteral("CADDRESS"), withLineBreaks(order->customerAddress));
    doc.ReplaceString(QStringLiteral("CSNOTE"), withLineBreaks(order->supplierNote));
    // Writes a row of two empty cells at the marker before any card is added.
    doc.AddLineAndReplace(kWindowEnd, QStringList(2));

    bool close = false;
    m_lines = deliveryLines(*services, *order, messages, close);
    ItemPictures pictures(m_host.orderFolder());
    for (const PricedLine& l : m_lines) {
        const QStringList lines = SalesWriter::cardLines(l, SalesWriter::CardReference::StyleOnly);
        // The first cell is left empty and the second holds the quantity with no decimals, e.g.
        // 3.0 prints as "3".
        doc.CopyLineAndReplace(kWindowEnd, SalesWriter::itemCard(l, lines, pictures, CardStyle::salesStyle()),
                               {QString(), cFormat("%.0f", l.quantity)});
    }
    doc.ReplaceString(kWindowEnd, QString());
    // Returns false once close was set, either by a missing system or by the item check.
    return !close;
}

}  // namespace qel
