/*
 * Builds the U-value reports of an order. orderUValues runs a UValueCalculation on each usable
 * design item, passes its warnings on as messages and keeps the merged table for that item. The
 * two block kinds paste the template's item block once per item, fill the newest block's markers
 * and set the page breaks at the end. The Individual kind fills the order's template with customer
 * fields, one card line per item and a U-value averaged by quantity.
 */
#include "reports/uvalue/UValueReports.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "costing/ItemNumbers.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/PictureFile.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"
#include "platform/CLocale.h"
#include "platform/TextUtils.h"
#include "reports/ItemCard.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportText.h"
#include "takeoff/StylePictures.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// Template markers: kWoPic is where an item's picture goes, kUvEnd where table lines are added,
// and kWindowEnd where item lines go in the Individual report.
const QString kWoPic = QStringLiteral("WOPIC");
const QString kWindowEnd = QStringLiteral("WindowEnd");
const QString kUvEnd = QStringLiteral("UVEnd");

QString five(double v) { return cFormat("%.5f", v); }
// An item without area prints a dash for its U-value.
QString uText(const UValueTable& t) { return t.uValue ? five(*t.uValue) : QStringLiteral("-"); }

QString lineBreaksReplaced(QString text) {
    ReplaceNewLine(text);
    return text;
}

// Every item block after the first starts a page. The breaks are set once
// all blocks are written: a block is only ever filled while it is the last,
// so the earlier blocks' starts stay where they were.
void breakPagesAt(CQEL2022Doc& doc, const std::vector<int>& starts) {
    QTextCursor c(&doc.text());
    // One edit: the document rescans every frame at the end of each, so an
    // edit per item would grow with the square of the items.
    c.beginEditBlock();
    // Starts at index 1, so the first block keeps its place without a break.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        c.setPosition(starts[i]);
        QTextBlockFormat f = c.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
    }
    c.endEditBlock();
}

// A condition's row as the picture report draws it: the condition's
// picture at half size beside its six values.
ItemCard conditionCard(const QString& systemFolder, const UValueTableRow& row) {
    QImage picture;
    const QString path = fileInFolder(systemFolder, row.pictureName);
    // Falls back to the placeholder picture when the condition has no file in the system folder or
    // the file fails to load.
    if (path.isEmpty() || !picture.load(path)) picture = StylePlaceholderBMP();
    return makeItemCard(picture,
                        {QStringLiteral("Type         : ") + row.type, QStringLiteral("Area         : ") + five(row.area),
                         QStringLiteral("UFrame     : ") + five(row.u), QStringLiteral("Length      : ") + five(row.length),
                         QStringLiteral("ULength    : ") + five(row.uLineage),
                         QStringLiteral("Heat Loss : ") + five(row.heatLoss)},
                        CardStyle::uValueCondition());
}

}  // namespace

std::vector<ItemUValues> orderUValues(const COrderObject& order, const TakeoffServices& services,
                                      ReportMessages& messages) {
    std::vector<ItemUValues> out;
    ItemNumberCheck numbers(services);
    bool close = false;
    // Items the number check rejects never reach the lambda. An item whose system is missing is
    // skipped with a message and gives no entry.
    numbers.forEachUsable(order.designItems, messages, close, [&](const QString& key, const CT9Object& item, std::int32_t) {
        const CSystemObject* system = services.GetSystemObject(item.systemName);
        if (!system) {
            messages.add(QStringLiteral("System Not Found..!!! Ignore the Report..!!!"));
            return;
        }
        const UValueCalculation calc(item, UValueInputs::from(DesignValues::read(item, *system)));
        for (const QString& w : calc.warnings()) messages.add(QStringLiteral("Item %1 : %2").arg(key, w));
        // The entry keeps a pointer to the item, not a copy, together with the item's merged
        // table.
        out.push_back({key, &item, mergeByCondition(calc, item)});
    });
    return out;
}

namespace {
// Template and title of each kind, in the order of UValueReportKind.
constexpr ReportKindTexts kKindTexts[] = {{"UValueView.rtf", ReportId::UValue},
                                          {"IndUValueView.rtf", ReportId::UValueIndv},
                                          {"UValuePicView.rtf", ReportId::UValuePic}};
}  // namespace

// Both lookups index kKindTexts by the kind's value, so the array must follow the enum's order.
QString UValueReportRecipe::templateName() const { return kKindTexts[static_cast<int>(m_kind)].templateName(); }

ReportId UValueReportRecipe::reportId() const { return kKindTexts[static_cast<int>(m_kind)].kind; }

ReportFormat UValueReportRecipe::format() const {
    ReportFormat f;
    // The item blocks start pages and go on to the next only when a page is full.
    f.pageHeightInches = m_kind == UValueReportKind::Individual ? 9.4 : ReportFormat::kWholePage;
    f.marginsTwips = QMarginsF(1080, 720, 720, 720);
    f.fontHeight = 0;  // the template's fonts
    f.footer = FooterStyle::Customer;
    f.header = PageHeader::CompanyLine;
    return f;
}

bool UValueReportRecipe::fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) {
    const TakeoffServices* services = m_host.services();
    const COrderObject* record = findReportOrder(services, order.number, messages);
    // Returns false only when the order is not found; an order without design items still gives a
    // report.
    if (!record) return false;
    const std::vector<ItemUValues> items = orderUValues(*record, *services, messages);
    // The missing-items message is given for the block kinds only.
    if (m_kind != UValueReportKind::Individual && record->designItems.map.size() == 0)
        messages.add(kNoDesignItems);
    if (m_kind == UValueReportKind::Individual)
        fillIndividual(doc, *record, items);
    else
        fillBlocks(doc, items, messages);
    return true;
}

void UValueReportRecipe::fillBlocks(CQEL2022Doc& doc, const std::vector<ItemUValues>& items,
                                    ReportMessages& messages) {
    // The template is one item's block, pasted once per item.
    const rtf::ReadResult block = readItemBlock(m_host.reportsFolder());
    // Cleared before the block's result is checked, so a failed read leaves the document empty.
    doc.clear();
    if (!block.ok()) {
        messages.add(block.error);
        return;
    }
    const QString orderFolder = m_host.orderFolder();
    const QString systemFolder = m_host.services()->sources().systemFolder;
    std::vector<int> starts;
    ItemPictures pictures(orderFolder);
    for (const ItemUValues& it : items) {
        // Each block's start position is kept for breakPagesAt.
        starts.push_back(doc.appendBlock(block.content));
        const QImage picture = pictures.file(it.item->pictureName);
        // An item without a picture keeps its marker until the marker is removed below.
        if (!picture.isNull()) doc.insertPictureAt(kWoPic, picture, Occurrence::Last);
        const UValueTable& t = it.table;
        if (m_kind == UValueReportKind::Table) {
            // Type names are cut to 10 characters. After the rows come the total line, two blank
            // lines and the window's U-value.
            for (const UValueTableRow& r : t.rows)
                doc.AddLineAndReplace(kUvEnd, {r.type.left(10), five(r.area), five(r.u), five(r.length),
                                               five(r.uLineage), five(r.heatLoss)}, Occurrence::Last);
            doc.AddLineAndReplace(kUvEnd, {QStringLiteral("TOTAL"), five(t.areaSum), QString(), QString(), QString(),
                                           five(t.heatLossSum)}, Occurrence::Last);
            doc.AddLineAndReplace(kUvEnd, {}, Occurrence::Last);
            doc.AddLineAndReplace(kUvEnd, {}, Occurrence::Last);
            doc.AddLineAndReplace(kUvEnd, {QString(), QString(), QString(), QStringLiteral("UWindow"),
                                           QStringLiteral("W/(m²-K)"), uText(t)}, Occurrence::Last);
        } else {
            // Each condition becomes a picture card, followed by the totals and the window's
            // U-value.
            for (const UValueTableRow& r : t.rows) doc.CopyLineAndReplace(kUvEnd, conditionCard(systemFolder, r), {}, Occurrence::Last);
            doc.AddLineAndReplace(kUvEnd, {QStringLiteral("TOTAL"), QString(), five(t.heatLossSum), five(t.areaSum)}, Occurrence::Last);
            doc.AddLineAndReplace(kUvEnd, {}, Occurrence::Last);
            doc.AddLineAndReplace(kUvEnd, {QStringLiteral("UWindow - W/(m²-K)"), QString(), QString(), uText(t)}, Occurrence::Last);
        }
        // The markers left are this block's: found from the end.
        doc.ReplaceString(kWoPic, QString(), Occurrence::Last);
        doc.ReplaceString(kWindowEnd, QString(), Occurrence::Last);
        doc.ReplaceString(kUvEnd, QString(), Occurrence::Last);
    }
    breakPagesAt(doc, starts);
}

void UValueReportRecipe::fillIndividual(CQEL2022Doc& doc, const COrderObject& order,
                                        const std::vector<ItemUValues>& items) {
    // The Individual kind fills the template as given, without clearing it; line breaks in notes
    // and addresses are replaced.
    doc.ReplaceString(QStringLiteral("CNAME"), order.customerName);
    doc.ReplaceString(QStringLiteral("CREF"), order.orderReference);
    doc.ReplaceString(QStringLiteral("CNOTE"), lineBreaksReplaced(order.customerNote));
    doc.ReplaceString(QStringLiteral("CADDRESS"), lineBreaksReplaced(order.customerAddress));
    doc.ReplaceString(QStringLiteral("CSNOTE"), lineBreaksReplaced(order.supplierNote));
    doc.AddLineAndReplace(kWindowEnd, {});
    ItemPictures pictures(m_host.orderFolder());
    double sum = 0.0, count = 0.0;
    for (const ItemUValues& it : items) {
        const CT9Object& item = *it.item;
        const UValueTable& t = it.table;
        const ItemGlassTexts glass = itemGlassTexts(item);
        const ItemCard card = makeItemCard(
            pictures.file(item.secondPictureName),
            {cFormat("%dW * %dH  -  Qty : %.0f", item.width, item.height, static_cast<double>(item.quantity)),
             QStringLiteral("System : ") + item.systemName,
             QStringLiteral("Ref : %1 - Colour : %2").arg(item.reference, item.colour),
             QStringLiteral("Cill : ") + glass.cill, QStringLiteral("FGlass : ") + glass.fixedGlass,
             QStringLiteral("VGlass : ") + glass.ventGlass, QStringLiteral("DGlass : ") + glass.doorGlass},
            CardStyle::uValueItem());
        // Each item's card goes in at the marker, with its heat loss, area and U-value.
        doc.CopyLineAndReplace(kWindowEnd, card, {QString(), five(t.heatLossSum), five(t.areaSum), uText(t)});
        // An item without area has no U-value to weigh in.
        if (t.uValue) {
            // Weighted by quantity: 2 items at 1.2 and 1 at 1.5 give (2.4 + 1.5) / 3 = 1.3.
            sum += item.quantity * *t.uValue;
            count += item.quantity;
        }
    }
    // When no item has a U-value, the total prints a dash.
    doc.ReplaceString(QStringLiteral("TOTUWIN"), count != 0.0 ? five(sum / count) : QStringLiteral("-"));
    // The marker is removed once all items are in.
    doc.ReplaceString(kWindowEnd, QString());
}

}  // namespace qel
