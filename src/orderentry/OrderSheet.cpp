/*
 * Supplies what the order parameter sheets of the folding door, horizontal slider, patio and
 * vertical slider families need: fixed captions and labels per family, one SheetSystem view over
 * each family's system records, filtering of systems by style and folding-door filters, and the
 * filling of an item from a chosen system. applySystem sets the system name, resets every answer
 * map from the system's questions, sets the glass, then dispatches on the family record through
 * withFamilyRecord to take rails, outer cutting or mullions. resetMullions and moveMullion keep
 * the mullion positions and the section widths in step. The remaining helpers parse and check the
 * sheet's text entries.
 */
#include "orderentry/OrderSheet.h"

#include <cmath>

#include "data/FamilyOrderItems.h"
#include "data/MaterialObject.h"
#include "data/OrderFamilies.h"
#include "data/SystemDoc.h"
#include "orderentry/StyleLibrary.h"
#include "platform/Problems.h"
#include "takeoff/LeafGeometry.h"
#include "takeoff/TakeoffServices.h"

namespace qel::orderentry {

using orders::ItemFamily;

namespace {

// What every family's system shows the sheet.
template <class S>
SheetSystem commonView(const S& s) {
    // The view holds pointers into s, so the system record must outlive it; availability, rails,
    // filters and the vent and outer questions are left for the caller to set.
    SheetSystem v;
    v.name = s.name;
    v.defaultFlag = s.defaultFlag;
    v.pieceQuestions = &s.pieceQuestions;
    v.lengthQuestions = &s.lengthQuestions;
    v.glass = s.panelGlass;
    v.outerCutting = s.outerCutting;
    v.pictureName = s.pictureName;
    return v;
}

// The sliding families answer vent and outer questions too.
template <class S>
SheetSystem slidingView(const S& s) {
    SheetSystem v = commonView(s);
    v.ventQuestions = &s.ventQuestions;
    v.outerQuestions = &s.outerQuestions;
    return v;
}

// Clears first so keys missing from the system do not survive; with no questions the map stays
// empty.
void copyFirstAnswers(const TextMap* questions, TextMap& answers) {
    answers.clear();
    if (questions)
        questions->forEach(
            [&](const QString& q, const QString& list) { answers.set(q, firstAnswerOrNotRequired(list)); });
}

const QString kNotRequired = QStringLiteral("Not Required");

// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int32_t whole(double v) { return std::int32_t(std::lround(v)); }

// The answer maps of each family's record.
ItemAnswers answersOf(CFoldingDoorOrderObject&) { return {}; }
// The folding door has no answer maps, so all three pointers are null and fillQuestionsFromSystem
// skips them.
ItemAnswers answersOf(CSlidingOrderItem& i) { return {&i.generalAnswers, &i.ventAnswers, &i.outerAnswers}; }
ItemAnswers answersOf(CVerSldrOrderObject& i) { return {&i.generalAnswers, &i.ventAnswers, &i.outerAnswers}; }

// Only the plain sliding record has mullions; mullionsOf returns null for the other families.
CSlidingOrderItem* slidingPart(CFoldingDoorOrderObject&) { return nullptr; }
CSlidingOrderItem* slidingPart(CSlidingOrderItem& i) { return &i; }
CSlidingOrderItem* slidingPart(CVerSldrOrderObject&) { return nullptr; }

// What a chosen system sets beyond the questions and the glass, family by family.
void takeFromSystem(CFoldingDoorOrderObject& fd, const SheetSystem& system, ItemFamily, const CSystemDoc*, Problems&) {
    // A system without rails leaves the item's rail thicknesses as they were.
    if (system.rails) {
        fd.topRail = whole(system.rails->topRailThickness);
        fd.bottomRail = whole(system.rails->bottomRailThickness);
        fd.midRail = whole(system.rails->midRailThickness);
    }
    // The system's cutting is kept only if it is offered: "Mitre" on a system whose outer
    // dimensions differ becomes empty, which then makes sheetValuesValid fail on this mid-rail
    // sheet.
    fd.outerCutting = outerCuttingChoices(system).contains(system.outerCutting) ? system.outerCutting : QString();
}
void takeFromSystem(CSlidingOrderItem& item, const SheetSystem& system, ItemFamily family, const CSystemDoc* systems,
                    Problems& problems) {
    // resetMullions finds the system by item.systemName, which applySystem sets before this call.
    if (system.rails) {
        item.topRail = whole(system.rails->topRailThickness);
        item.bottomRail = whole(system.rails->bottomRailThickness);
    }
    resetMullions(family, item, systems, problems);
}
// The vertical slider keeps no rails and no mullions.
void takeFromSystem(CVerSldrOrderObject&, const SheetSystem&, ItemFamily, const CSystemDoc*, Problems&) {}

}  // namespace

// Each sheet is a function-local static, so the returned pointer stays valid; fields not named
// keep their defaults, so only the folding door has filters and a mid rail.
const OrderSheetFamily* orderSheetFamily(ItemFamily family) {
    switch (family) {
        case ItemFamily::FoldingDoor: {
            static const OrderSheetFamily f{
                .family = family,
                .caption = QStringLiteral("Folding Door Order Parameter Dialog"),
                .styleLabel = QStringLiteral("Folding Door Style : "),
                .glassLabel = QStringLiteral("Door Glass : "),
                .railLabels = {QStringLiteral("Top Rail Thickness : "), QStringLiteral("Bottom Rail Thickness : "),
                               QStringLiteral("Mid Rail Thickness : ")},
                .cillWidthLabel = QStringLiteral("Cill Width = (Outer Width + ) : "),
                .referenceRow = QStringLiteral("Door Reference"),
                .filters = true,
                .midRail = true};
            return &f;
        }
        case ItemFamily::HorizontalSlider: {
            static const OrderSheetFamily f{
                .family = family,
                .caption = QStringLiteral("Horizontal Slider Order Parameter Dialog"),
                .styleLabel = QStringLiteral("Horizontal Slider Style : "),
                .glassLabel = QStringLiteral("Door Glass : "),
                .railLabels = {QStringLiteral("Top Rail Thickness : "), QStringLiteral("Bottom Rail Thickness : ")},
                .cillWidthLabel = QStringLiteral("Cill Width = (Outer Width + ) : "),
                .referenceRow = QStringLiteral("Door Reference")};
            return &f;
        }
        case ItemFamily::Patio: {
            static const OrderSheetFamily f{
                .family = family,
                .caption = QStringLiteral("Patio Order Parameter Dialog"),
                .styleLabel = QStringLiteral("Patio Style : "),
                .glassLabel = QStringLiteral("Door Glass : "),
                .railLabels = {QStringLiteral("Top Rail : "), QStringLiteral("Bottom Rail : ")},
                .cillWidthLabel = QStringLiteral("Cill Width = (Outer + ) :"),
                .referenceRow = QStringLiteral("Patio Reference")};
            return &f;
        }
        case ItemFamily::VerticalSlider: {
            static const OrderSheetFamily f{
                .family = family,
                .caption = QStringLiteral("Vertical Slider Order Parameter Dialog"),
                .styleLabel = QStringLiteral("Vertical Slider Style : "),
                .glassLabel = QStringLiteral("VS Glass : "),
                .referenceRow = QStringLiteral("VS Reference"),
                .fixedStyle = QStringLiteral("VS"),
                .verticalSlider = true};
            return &f;
        }
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;  // no sheet of their own
    }
    return nullptr;
}

// Strips at most one prefix, the first that matches: "FD:ABC" gives "ABC", and "XY:ABC" is
// returned unchanged.
QString bareStyle(const QString& stored) {
    for (const char* prefix : {"FD:", "SG:", "P:"})
        if (stored.startsWith(QLatin1String(prefix))) return stored.mid(int(qstrlen(prefix)));
    return stored;
}

// The views point into the systems document and follow its forEachRecord order; a null document
// gives an empty list.
std::vector<SheetSystem> familySystems(ItemFamily family, const CSystemDoc* systems) {
    std::vector<SheetSystem> out;
    if (!systems) return out;
    // The horizontal sliders and patio doors: sliding systems with styles and rails.
    auto styledSlider = [&](const QString&, const auto& s) {
        SheetSystem v = slidingView(s);
        v.availability = &s.styleAvailability;
        v.rails = &s.rails;
        out.push_back(v);
    };
    switch (family) {
        case ItemFamily::FoldingDoor:
            systems->foldingDoorSystems.map.forEachRecord([&](const QString&, const CFoldingDoorSystemObject& s) {
                SheetSystem v = commonView(s);
                v.availability = &s.styleAvailability;
                v.rails = &s.rails;
                v.filters = {s.opening, s.threshold, s.roller};
                // Only equal outer thicknesses offer "Mitre" among the outer cutting choices.
                v.equalOuterDimensions = s.outer.topWidthThickness == s.outer.heightThickness;
                out.push_back(v);
            });
            break;
        case ItemFamily::HorizontalSlider:
            systems->secGlzSystems.map.forEachRecord(styledSlider);
            break;
        case ItemFamily::Patio:
            systems->patioSystems.map.forEachRecord(styledSlider);
            break;
        case ItemFamily::VerticalSlider:
            systems->verSldrSystems.map.forEachRecord(
                [&](const QString&, const CVerSldrSystemObject& s) { out.push_back(slidingView(s)); });
            break;
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;  // no sheet of their own
    }
    return out;
}

// Returns the first match, as a pointer into the vector that is invalid once the vector changes.
const SheetSystem* findSystem(const std::vector<SheetSystem>& systems, const QString& name) {
    for (const SheetSystem& s : systems)
        if (s.name == name) return &s;
    return nullptr;
}

QStringList offeredSystems(ItemFamily family, const std::vector<SheetSystem>& systems, const QString& style,
                           const FoldingDoorFilters* filters) {
    // Systems with no availability map, such as the vertical sliders, are checked against this
    // empty map instead.
    static const TextMap kEveryStyle;
    const OrderSheetFamily* sheet = orderSheetFamily(family);
    // The filters apply only when they are given and the family's sheet asks for them, which here
    // is the folding door alone.
    const bool filtered = filters && sheet && sheet->filters;
    QStringList out;
    for (const SheetSystem& s : systems) {
        if (!systemOffersStyle(s.defaultFlag, s.availability ? *s.availability : kEveryStyle, style)) continue;
        if (filtered && !(s.filters == *filters)) continue;
        out << s.name;
    }
    return out;
}

// Equal outer dimensions give three choices starting with "Mitre"; otherwise only the other two.
QStringList outerCuttingChoices(const SheetSystem& system) {
    QStringList out;
    if (system.equalOuterDimensions) out << QStringLiteral("Mitre");
    out << QStringLiteral("Square") << QStringLiteral("Mitre Top, Square Bottom");
    return out;
}

ItemAnswers itemAnswers(ItemFamily family, CFamilyOrderItem& item) {
    ItemAnswers out;
    withFamilyRecord(family, item, [&](auto& record) { out = answersOf(record); });
    return out;
}

// General answers are cleared, not filled. A piece question is "Not Required" when not required or
// its quantity is below 1; a length question is when not required, or when no side is ticked and
// its size is below 1: required 1, no sides and size 0 gives "Not Required", but ticking top gives
// the first answer. Counters are copied with the maps.
void fillQuestionsFromSystem(ItemFamily family, CFamilyOrderItem& item, const SheetSystem& system) {
    const ItemAnswers answers = itemAnswers(family, item);
    if (answers.vent) copyFirstAnswers(system.ventQuestions, *answers.vent);
    if (answers.outer) copyFirstAnswers(system.outerQuestions, *answers.outer);
    if (answers.general) answers.general->clear();
    item.inPieceQuestions.map.clear();
    item.inPieceQuestions.counter = 0;
    if (system.pieceQuestions) {
        item.inPieceQuestions.counter = system.pieceQuestions->counter;
        system.pieceQuestions->map.forEachRecord([&](const QString& key, const CMatInPieceQObject& q) {
            auto copy = std::make_unique<CMatInPieceQObject>(q);
            copy->answers =
                (q.required == 0 || q.quantity < 1) ? kNotRequired : firstAnswerOrNotRequired(q.answers);
            item.inPieceQuestions.map.insert(key, std::move(copy));
        });
    }
    item.inLengthQuestions.map.clear();
    item.inLengthQuestions.counter = 0;
    if (system.lengthQuestions) {
        item.inLengthQuestions.counter = system.lengthQuestions->counter;
        system.lengthQuestions->map.forEachRecord([&](const QString& key, const CMatInLenQObject& q) {
            auto copy = std::make_unique<CMatInLenQObject>(q);
            const bool noSide = q.top == 0 && q.bottom == 0 && q.left == 0 && q.right == 0;
            copy->answers =
                (q.required == 0 || (noSide && q.size < 1)) ? kNotRequired : firstAnswerOrNotRequired(q.answers);
            item.inLengthQuestions.map.insert(key, std::move(copy));
        });
    }
}

// The name must be set first, because resetMullions looks the system up by the item's name.
void applySystem(ItemFamily family, CFamilyOrderItem& item, const SheetSystem& system, const CSystemDoc* systems,
                 Problems& problems) {
    item.systemName = system.name;
    fillQuestionsFromSystem(family, item, system);
    item.doorGlass = system.glass;
    withFamilyRecord(family, item, [&](auto& record) { takeFromSystem(record, system, family, systems, problems); });
}

CSlidingOrderItem* mullionsOf(ItemFamily family, CFamilyOrderItem& item) {
    CSlidingOrderItem* out = nullptr;
    withFamilyRecord(family, item, [&](auto& record) { out = slidingPart(record); });
    return out;
}

// Zeroing first means a missing system or a family without mullions leaves every entry at 0, which
// mullionCount reads as none. The layout's positions shift down by one: positions [0, 600, 1200]
// store [600, 1200, 0, ...], and entries beyond the item's arrays are dropped.
void resetMullions(ItemFamily family, CSlidingOrderItem& item, const CSystemDoc* systems, Problems& problems) {
    item.mullionPositions.fill(0.0);
    item.sectionWidths.fill(0.0);
    const QString style = bareStyle(item.styleCode);
    MullionLayout layout;
    switch (family) {
        case ItemFamily::HorizontalSlider:
            if (const auto* s = familySystemNamed<ItemFamily::HorizontalSlider>(systems, item.systemName))
                layout = GetSGDefMullionWFL(style, item.width, *s, problems);
            break;
        case ItemFamily::Patio:
            if (const auto* s = familySystemNamed<ItemFamily::Patio>(systems, item.systemName))
                layout = GetPDefMullionWFL(style, item.width, *s, problems);
            break;
        case ItemFamily::FoldingDoor:
        case ItemFamily::VerticalSlider:
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;  // no mullions
    }
    // The layout's position 0 is the frame edge and is not stored.
    for (std::size_t n = 1; n < layout.positions.size() && n - 1 < item.mullionPositions.size(); ++n)
        item.mullionPositions[n - 1] = layout.positions[n];
    // The glass widths are copied index for index into the section widths.
    for (std::size_t k = 0; k < layout.glassWidths.size() && k < item.sectionWidths.size(); ++k)
        item.sectionWidths[k] = layout.glassWidths[k];
}

// Counts up to the first entry that is not positive: [600, 1200, 0, 900] gives 2.
int mullionCount(const CSlidingOrderItem& item) {
    int n = 0;
    while (n < int(item.mullionPositions.size()) && item.mullionPositions[std::size_t(n)] > 0) ++n;
    return n;
}

// n counts from 1, and the new position must lie strictly between its neighbours, with 0 and the
// item's width at the ends. With width 2000 and mullions [600, 1200], moving M1 to 700 passes, d
// is 100, section 0 grows by 100 and section 1 shrinks by 100; moving it to 1200 fails with
// "between 0 and 1200".
bool moveMullion(CSlidingOrderItem& item, int n, const QString& text, QString* message) {
    const int count = mullionCount(item);
    if (n < 1 || n > count) return false;
    std::int32_t to = 0;
    const double left = n == 1 ? 0.0 : item.mullionPositions[std::size_t(n - 2)];
    const double right = n == count ? double(item.width) : item.mullionPositions[std::size_t(n)];
    if (!parseWholeNumber(text, &to) || to <= left || to >= right) {
        if (message)
            *message = QStringLiteral("M%1 from Left must be a whole number between %2 and %3.")
                           .arg(n)
                           .arg(left, 0, 'f', 0)
                           .arg(right, 0, 'f', 0);
        return false;
    }
    const double d = to - item.mullionPositions[std::size_t(n - 1)];
    item.mullionPositions[std::size_t(n - 1)] = to;
    item.sectionWidths[std::size_t(n - 1)] += d;
    // The section right of the last mullion is changed only if the array has room for it.
    if (std::size_t(n) < item.sectionWidths.size()) item.sectionWidths[std::size_t(n)] -= d;
    return true;
}

// Base-10 whole numbers only: " 12 " parses, "12.5" fails, and on failure *value is left as it
// was.
bool parseWholeNumber(const QString& text, std::int32_t* value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value) *value = v;
    return ok;
}

// Width and height must parse and be non-zero, quantity 1 to 100, and system and glass must be
// chosen.
bool sheetValuesValid(ItemFamily family, const SheetValues& v) {
    std::int32_t width = 0, height = 0, quantity = 0;
    if (!parseWholeNumber(v.width, &width) || !parseWholeNumber(v.height, &height) ||
        !parseWholeNumber(v.quantity, &quantity))
        return false;
    if (width == 0 || height == 0 || quantity < 1 || quantity > 100) return false;
    if (v.system.isEmpty() || v.glass.isEmpty()) return false;
    // The outer cutting is asked on the sheets with the mid rail.
    const OrderSheetFamily* sheet = orderSheetFamily(family);
    // Only a mid-rail sheet, the folding door here, also needs an outer cutting.
    return !(sheet && sheet->midRail) || !v.outerCutting.isEmpty();
}

// Reads the part after the last dash, so a dash inside the description is harmless: "C1 - Cill -
// 45" gives 45, no dash gives 0, and text that is not a number gives 0.
std::int32_t cillThicknessOf(const QString& entry) {
    const int dash = entry.lastIndexOf(QLatin1Char('-'));
    if (dash < 0) return 0;
    return whole(entry.mid(dash + 1).trimmed().toDouble());
}

// Entries use the same "code - description - thickness" shape that cillThicknessOf reads back,
// with the thickness printed to whole units.
QStringList cillChoices(const RecordMap<CMaterialObject>& materials) {
    QStringList out;
    for (const auto& [key, m] : materials.inKeyOrder())
        if (m->materialCategory == QLatin1String("Cill"))
            out << QString::asprintf("%s - %s - %.0f", qUtf8Printable(m->code), qUtf8Printable(m->description),
                                     m->thickness);
    return out;
}

// Anything below 1, text that is not a number included, counts as none: "0.5" gives 0 and "2.5"
// gives 2.5.
double additionalLabourOf(const QString& text) {
    const double v = text.trimmed().toDouble();
    return v < 1 ? 0.0 : v;
}

}  // namespace qel::orderentry
