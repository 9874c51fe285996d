/*
 * Builds the rows and title of an order's item list, makes new design, door and sliding or folding
 * family items, writes the numbered help texts shown when a door or family system is missing, and
 * copies or deletes items. Rows come from the design items first and then from each family
 * collection, each walked in key order with one platform::workStep per item. A new design item is
 * made by newLibraryItem or newDoorItem, given a system through chosenSystem and
 * applyChosenSystem, and stored with storeDesignItem. Its picture names are taken from the design
 * counter when the item is made, before it is stored. The help texts are built with Steps, which
 * numbers each line it is given.
 */
#include "orders/OrderItems.h"

#include <optional>

#include <algorithm>

#include <QFile>

#include "data/DoorCategories.h"
#include "data/LibraryDoc.h"
#include "data/OrderFamilies.h"
#include "data/PictureFile.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "orders/OrderManagement.h"
#include "platform/LongWork.h"
#include "takeoff/StyleTables.h"
#include "takeoff/TakeoffServices.h"

namespace qel::orders {
namespace {

// The pane fill value that itemRows compares with to decide whether a single-pane design item
// shows a door type.
constexpr std::int32_t kDoorFill = 6;

// Plain decimal text with no padding or grouping, so 1200 becomes "1200".
QString whole(std::int32_t v) { return QString::number(v); }

// A thickness above 1 shows the material. A thickness of 0, 1 or below gives "N". For example, 2
// with material "Oak" gives "Oak", and 1 with "Oak" gives "N".
QString cillText(std::int32_t cill, const QString& material) { return cill > 1 ? material : QStringLiteral("N"); }

// Appends one row per item of a family collection. It has the same columns as a design row but no
// door system or door type, and the cill comes from cillThickness rather than cill.
template <class T>
void familyRows(std::vector<ItemRow>& rows, const Collection<T>& items, ItemFamily family) {
    for (const auto& [key, item] : items.map.inKeyOrder()) {
        platform::workStep();
        ItemRow r;
        r.family = family;
        r.type = familyType(family);
        r.key = key;
        r.width = whole(item->width);
        r.height = whole(item->height);
        r.quantity = whole(item->quantity);
        r.system = item->systemName;
        r.cill = cillText(item->cillThickness, item->cillMaterial);
        r.colour = item->colour;
        r.reference = item->reference;
        rows.push_back(std::move(r));
    }
}

// Takes ownership only when the object really is a T. On a mismatch it returns an empty key, and
// the object is destroyed with the by-value parameter.
template <class T>
QString storeIn(Collection<T>& items, std::unique_ptr<CFamilyOrderItem> item) {
    auto* typed = dynamic_cast<T*>(item.get());
    if (!typed) return {};
    // The object is released only after the cast has succeeded, so exactly one unique_ptr owns it
    // at any moment.
    item.release();
    return items.add(std::unique_ptr<T>(typed));
}

// Copy-constructs the stored item and adds the copy under a new key. The result is empty when the
// key is not in the collection.
template <class T>
QString copyIn(Collection<T>& items, const QString& key) {
    const T* item = items.map.get(key);
    if (!item) return {};
    return items.add(std::make_unique<T>(*item));
}

}  // namespace

QString familyType(ItemFamily family) { return QLatin1String(familyName(family, "SF-Win", "")); }

// The out parameter is written only on a match, so it keeps its old value when false is returned.
// Design is tried first, then each entry of kFamilyLists, and any_of stops at the first match.
// family must not be null.
bool familyOfType(const QString& type, ItemFamily* family) {
    const auto is = [&](ItemFamily f) {
        if (familyType(f) != type) return false;
        *family = f;
        return true;
    };
    return is(ItemFamily::Design) || std::any_of(kFamilyLists.begin(), kFamilyLists.end(), is);
}

std::vector<ItemRow> itemRows(const COrderObject& order) {
    std::vector<ItemRow> rows;
    for (const auto& [key, item] : order.designItems.map.inKeyOrder()) {
        platform::workStep();
        ItemRow r;
        r.family = ItemFamily::Design;
        r.type = familyType(ItemFamily::Design);
        r.key = key;
        r.width = whole(item->width);
        r.height = whole(item->height);
        r.quantity = whole(item->quantity);
        r.system = item->systemName;
        // Only design rows get a door system, read from the item's first door.
        r.doorSystem = TakeoffServices::GetFirstDoorSystemName(*item);
        r.cill = cillText(item->cill, item->cillMaterial);
        r.colour = item->colour;
        r.reference = item->reference;
        // A door type is shown only for a one-pane item whose first frozen pane has the door fill.
        // The emptiness check comes first so that frozenPanes[0] is never read on an empty vector.
        if (item->paneCount == 1 && !item->frozenPanes.empty() && item->frozenPanes[0].fill == kDoorFill)
            r.doorType = GetDoorStyle(item->frozenPanes[0].doorType);
        rows.push_back(std::move(r));
    }
    // The tag's ::value is the family, so each family collection is appended after all the design
    // rows with its own family and type text.
    forEachFamilyList(order, [&rows](auto tag, const auto& items) { familyRows(rows, items, decltype(tag)::value); });
    return rows;
}

int totalItems(const COrderObject& order) { return orderItemCount(order); }

// The order number and customer fill %1 and %2 in one arg call, and the count fills %3 afterwards.
// For example, order "A1", customer "X" and 3 items give "... Order No : A1 - Customer : X, Total
// Items : 3".
QString itemListTitle(const QString& orderNumber, const COrderObject& order) {
    return QStringLiteral("View Order Dialog - Order No : %1 - Customer : %2, Total Items : %3")
        .arg(orderNumber, order.customerName)
        .arg(totalItems(order));
}

// This is the first key in the map's key order, which is not necessarily the item added first.
QString firstDesignKey(const COrderObject& order) {
    const auto items = order.designItems.map.inKeyOrder();
    return items.empty() ? QString() : items.front().first;
}

// ---- new design items --------------------------------------------------------------

namespace {

// The counter is widened to long long before adding 1, so a counter at the int32 maximum does not
// overflow. For example, order "500" with a counter of 3 gives "BMP500-4" and "BMPRA500-4".
void namePictures(CT9Object& item, const QString& orderNumber, const COrderObject& order) {
    const QString n = QString::number(static_cast<long long>(order.designItems.counter) + 1);
    item.pictureName = QStringLiteral("BMP%1-%2").arg(orderNumber, n);
    item.secondPictureName = QStringLiteral("BMPRA%1-%2").arg(orderNumber, n);
}

// Does nothing when the order has no design item yet, so the very first item keeps its own
// defaults.
void takeOverFirst(CT9Object& item, const COrderObject& order, bool door) {
    const QString first = firstDesignKey(order);
    if (const CT9Object* f = first.isEmpty() ? nullptr : order.designItems.map.get(first))
        takeOverFirstItem(item, *f, door);
}

}  // namespace

// Copies the system, cill, add-ons, colour, reserved fields and glass defaults from the first
// design item. With door set, the dummy vent, Z transom and handle and hinge colours are left as
// they are. The quantity is always reset to 1, whatever the first item's quantity is.
void takeOverFirstItem(CT9Object& item, const CT9Object& first, bool door) {
    item.cill = first.cill;
    item.addOnRight = first.addOnRight;
    item.addOnTop = first.addOnTop;
    item.addOnLeft = first.addOnLeft;
    item.ventRC = first.ventRC;
    item.systemName = first.systemName;
    item.addOnMaterial = first.addOnMaterial;
    item.cillMaterial = first.cillMaterial;
    item.addOnWidth = first.addOnWidth;
    item.colour = first.colour;
    item.reservedText1 = first.reservedText1;
    item.reservedText2 = first.reservedText2;
    item.reservedText3 = first.reservedText3;
    item.reservedDouble1 = first.reservedDouble1;
    item.reservedDouble2 = first.reservedDouble2;
    item.cillWidthAddition = first.cillWidthAddition;
    item.minimumGlassArea = first.minimumGlassArea;
    item.defaultFixedGlass = first.defaultFixedGlass;
    item.defaultVentGlass = first.defaultVentGlass;
    if (!door) {
        item.dummyVent = first.dummyVent;
        item.zTransom = first.zTransom;
        item.handleColour = first.handleColour;
        item.hingeColour = first.hingeColour;
    }
    item.quantity = 1;
}

// Only the geometry comes from the library design. The system and options come from the order's
// first design item, not from the library entry.
std::unique_ptr<CT9Object> newLibraryItem(const CLibraryObject& entry, const QString& orderNumber,
                                          const COrderObject& order) {
    const CT9Object& d = entry.design;
    auto item = std::make_unique<CT9Object>();
    item->width = d.width;
    item->height = d.height;
    item->mullionCount = d.mullionCount;
    item->transomCount = d.transomCount;
    item->paneCount = d.paneCount;
    item->mullionSegments = d.mullionSegments;
    item->transomSegments = d.transomSegments;
    item->panes = d.panes;
    item->frameRect = d.frameRect;
    item->cillRect = d.cillRect;
    item->drawnFrameWidth = d.drawnFrameWidth;
    item->drawnOverallHeight = d.drawnOverallHeight;
    item->drawnFrameHeight = d.drawnFrameHeight;
    item->frozen = 0;
    namePictures(*item, orderNumber, order);
    takeOverFirst(*item, order, false);
    return item;
}

// A fixed template of one mullion, one transom and one pane. The pane spans columns 0 to 2 and
// rows 0 to 2, and its corners equal frameRect. The mullion runs at x 304 and the transom at y
// 264, so any change to one coordinate must be matched in the others.
std::unique_ptr<CT9Object> newDoorItem(const QString& orderNumber, const COrderObject& order) {
    auto item = std::make_unique<CT9Object>();
    item->width = 1200;
    item->height = 2100;
    item->mullionCount = 1;
    item->transomCount = 1;
    item->paneCount = 1;
    CT9Object::slot(item->mullionSegments, 0) = {0, 304, 65, 304, 264};
    CT9Object::slot(item->mullionSegments, 1) = {0, 304, 264, 304, 463};
    CT9Object::slot(item->transomSegments, 0) = {0, 191, 264, 304, 264};
    CT9Object::slot(item->transomSegments, 1) = {0, 304, 264, 417, 264};
    PaneRecord& pane = CT9Object::slot(item->panes, 0);
    pane.kind = 0;
    pane.c1 = 0;
    pane.c2 = 2;
    pane.r1 = 0;
    pane.r2 = 2;
    pane.x1 = 191;
    pane.y1 = 65;
    pane.x2 = 418;
    pane.y2 = 464;
    item->frameRect = {191, 65, 418, 464};
    // The cill rectangle lies on the frame's bottom edge (y 464) and reaches 6 beyond the frame on
    // each side (185 to 424 against 191 to 418).
    item->cillRect = {185, 464, 424, 464};
    item->frozen = 0;
    namePictures(*item, orderNumber, order);
    takeOverFirst(*item, order, true);
    return item;
}

// The whole text is tried first, then the part after the first " - ", where +3 skips the
// separator. For example, "Std - Casement" falls back to "Casement". Text without the separator
// that matches no system gives null.
const CSystemObject* chosenSystem(const TakeoffServices& services, const QString& chosenText) {
    if (const CSystemObject* s = services.GetSystemObject(chosenText)) return s;
    const int at = chosenText.indexOf(QStringLiteral(" - "));
    if (at < 0) return nullptr;
    return services.GetSystemObject(chosenText.mid(at + 3));
}

// The system name is set before the copy, on both the door and the window path.
void applyChosenSystem(CT9Object& item, const CSystemObject& system, const COrderObject& order, bool door) {
    item.systemName = system.name;
    if (door) {
        // A door item takes the answers and glasses, not the U-values.
        const auto uValues = item.uValues;
        TakeoffServices::CopySysObValToT9Ob(system, item);
        item.uValues = uValues;
        return;
    }
    // A window item first takes everything from the system. The first item's answers then
    // overwrite the freshly copied ones only when both items name the same system.
    TakeoffServices::CopySysObValToT9Ob(system, item);
    const QString firstKey = firstDesignKey(order);
    const CT9Object* first = firstKey.isEmpty() ? nullptr : order.designItems.map.get(firstKey);
    if (first && first->systemName == system.name) {
        // Same system as the first item: its answers again.
        item.generalAnswers = first->generalAnswers;
        item.ventAnswers = first->ventAnswers;
        item.outerAnswers = first->outerAnswers;
        item.inPieceQuestions = first->inPieceQuestions;
        item.inLengthQuestions = first->inLengthQuestions;
    }
}

QString storeDesignItem(COrderObject& order, std::unique_ptr<CT9Object> item) {
    return order.designItems.add(std::move(item));
}

// True when GetCategorySystemCount reports at least one system for category "Door".
bool doorSystemAvailable(const TakeoffServices& services) {
    return services.GetCategorySystemCount(QStringLiteral("Door")) > 0;
}

namespace {

// Numbered steps, one a line.
class Steps {
public:
    // The number is taken from the size before the line is appended, so the first step reads "1.
    // ...", the second "2. ...", and so on.
    Steps& operator<<(const QString& step) {
        m_lines << QStringLiteral("%1. %2").arg(m_lines.size() + 1).arg(step);
        return *this;
    }
    // Lines are joined with newlines, with no trailing newline.
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
};

// Wraps the text in double quotes without escaping any quotes already inside it.
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Step texts shared by several refusals. kOpenDatabase ends in ": " so that a lower-case step can
// follow it.
const QString kCloseList =
    QStringLiteral("Close this list with \"Save & Close\": the menus wait until it is closed.");
const QString kCloseEditor = QStringLiteral(
    "Close the design editor (\"OK\") and the item list (\"Save & Close\"): the menus wait until they are closed.");
const QString kOpenDatabase = QStringLiteral("Menu Database, \"System Database\": ");
// The item list's "Add Door" button reads "Door" under its picture.
const QString kBackToDoorButton = QStringLiteral(
    "Close the System Database; menu Orders Management, \"View Work Order\", and press \"Door\" (Add Door) again.");

// Returns the first window system, in key order, whose default flag matches isDefault and whose
// category1 contains "Door" as a substring. The !found test keeps that first match while the loop
// runs on. Null when there is none.
const CSystemObject* doorWindowSystem(const CSystemDoc& systems, bool isDefault) {
    const CSystemObject* found = nullptr;
    for (const auto& [key, s] : systems.windowSystems.map.inKeyOrder())
        if (!found && (s->defaultFlag != 0) == isDefault && s->category1.contains(QLatin1String("Door"))) found = s;
    return found;
}

}  // namespace

namespace {

// The text starts in lower case because callers put kOpenDatabase in front of it. A caller without
// that prefix capitalises it, as noDoorWindowSystemText does.
QString addDoorSystemStep(const QString& category, bool othersThere) {
    QString step = QStringLiteral("on page \"Door System\" press \"Add\", fill in the door system, press "
                                  "\"Category\", choose %1 and press OK")
                       .arg(quoted(category));
    // A door system serves a list of categories: one more leaves the others as they are.
    if (othersThere)
        step += QStringLiteral(" (or select a door system there, press \"View\", add %1 with its \"Category\" "
                               "button and press OK)")
                    .arg(quoted(category));
    return step + QStringLiteral(". If its \"Def\" column shows \"N\", select it and press \"Set Default\".");
}

}  // namespace

// An existing non-default door system serving the category is preferred, and the step only makes
// it the default. Otherwise the step says to add one, and it mentions extending an existing door
// system when any door system exists.
QString doorSystemStep(const CSystemDoc& systems, const QString& category) {
    for (const auto& [key, s] : systems.doorSystems.map.inKeyOrder())
        if (!s->defaultFlag && doorSystemServes(*s, category))
            return QStringLiteral("on page \"Door System\" select %1 (it serves %2 but is not the default) and "
                                  "press \"Set Default\".")
                .arg(quoted(s->name), quoted(category));
    return addDoorSystemStep(category, systems.doorSystems.map.size() > 0);
}

// The first step is always to close the list and the last is always to go back to the button. In
// between come either making an idle "Door" window system the default or creating one, and then a
// door-system step only when no default door system serves "Door". With null systems, the create
// path is used and the add step has no alternative.
QString noDoorWindowSystemText(const CSystemDoc* systems) {
    Steps steps;
    steps << kCloseList;
    if (const CSystemObject* idle = systems ? doorWindowSystem(*systems, false) : nullptr) {
        steps << kOpenDatabase +
                     QStringLiteral("on page \"Window / Shopfront System\" select %1 (its category is %2, but it "
                                    "is not the default) and press \"Set Default\".")
                         .arg(quoted(idle->name), quoted(idle->category1));
    } else {
        steps << kOpenDatabase +
                     QStringLiteral("on page \"Window / Shopfront System\" press \"Add\" for a new window system "
                                    "(or select one, press \"Copy\", then select the copy and press \"View\"); on "
                                    "its \"System\" page type Door into \"Category1 : \" (the list takes a typed "
                                    "entry) and press OK. If its \"Def\" column shows \"N\", select it and press "
                                    "\"Set Default\".");
    }
    const QString category = QStringLiteral("Door");
    if (!systems || !defaultDoorSystemFor(*systems, category)) {
        QString step = systems ? doorSystemStep(*systems, category) : addDoorSystemStep(category, false);
        // Every step text here is non-empty, so step[0] always exists.
        step[0] = step[0].toUpper();
        steps << step;
    }
    steps << kBackToDoorButton;
    // Recomputed only to choose between the "not the default yet" and the "Make one" wording.
    const bool idle = systems && doorWindowSystem(*systems, false);
    return QStringLiteral("System not available.\n\nA door item is drawn in a window system of its own, whose "
                          "category is \"Door\", marked as the default; the window systems you have keep theirs. %1:\n")
               .arg(idle ? QStringLiteral("Yours is not the default yet") : QStringLiteral("Make one")) +
           steps.text();
}

// An empty result means a door can go in. A missing window system is reported first, through
// noDoorWindowSystemText. Otherwise the check is whether a default door system serves the chosen
// system's category or, with no chosen system, the category of any default window system whose
// category contains "Door".
QString noDoorText(const TakeoffServices& services, const CSystemObject* chosen) {
    const CSystemDoc* systems = services.sources().systems;
    if (!systems || !doorSystemAvailable(services)) return noDoorWindowSystemText(systems);
    // The design editor puts a door into a pane only through a door system
    // serving its window system's category: without one the item would be empty.
    QStringList categories;
    bool served = false;
    const auto consider = [&](const CSystemObject& s) {
        served = served || defaultDoorSystemFor(*systems, s.category1) != nullptr;
        // Categories are gathered without duplicates, in the order they are met.
        if (!categories.contains(s.category1)) categories << s.category1;
    };
    if (chosen)
        consider(*chosen);
    else
        systems->windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& s) {
            if (s.defaultFlag && s.category1.contains(QLatin1String("Door"))) consider(s);
        });
    if (served) return {};
    // For example, categories A and B give "\"A\", \"B\"" in the message.
    const QString named = QStringLiteral("\"%1\"").arg(categories.join(QStringLiteral("\", \"")));
    Steps steps;
    // The steps and the idle check use only the first category gathered.
    steps << kCloseList << kOpenDatabase + doorSystemStep(*systems, categories.first()) << kBackToDoorButton;
    bool idle = false;
    for (const auto& [key, s] : systems->doorSystems.map.inKeyOrder())
        idle = idle || (!s->defaultFlag && doorSystemServes(*s, categories.first()));
    return QStringLiteral("Door system not available.\n\nA door goes into a pane through a door system that "
                          "serves the window category %1, marked as the default; %2:\n")
               .arg(named, idle ? QStringLiteral("yours is not the default yet")
                                : QStringLiteral("there is none yet. Make one first")) +
           steps.text();
}

// changeHelps is true when another default window-family system, whose category contains neither
// "Door" nor "VS" and differs from this category, has a default door system. Only then is "Change"
// offered as a way out.
QString noDoorInDesignText(const CSystemDoc& systems, const QString& category) {
    // "Change" lists the default window systems of the window family only:
    // it is a way out only where one of those has a door system.
    bool changeHelps = false;
    systems.windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& s) {
        const bool windowFamily = !s.category1.contains(QLatin1String("Door")) && !s.category1.contains(QLatin1String("VS"));
        if (s.defaultFlag && windowFamily && s.category1 != category && defaultDoorSystemFor(systems, s.category1))
            changeHelps = true;
    });
    Steps steps;
    steps << kCloseEditor << kOpenDatabase + doorSystemStep(systems, category)
          << QStringLiteral("Close the System Database; menu Orders Management, \"View Work Order\", select this "
                            "item and press \"View\".");
    const QString way = changeHelps
                            ? QStringLiteral("Press \"Change\" and choose a window system whose category a door "
                                             "system serves (a door item of its own: \"Door\" in the item list), or "
                                             "make one for %1:\n")
                            : QStringLiteral("Make one for %1 (a door item of its own is \"Door\" in the item "
                                             "list):\n");
    return QStringLiteral("Select different system to input the Door.!!\n\nNo door system serves the window "
                          "category %1. ")
               .arg(quoted(category)) +
           way.arg(quoted(category)) + steps.text();
}

// ---- sliding and folding families ------------------------------------------------------

namespace {

// forEachRecord visits every record, with no early exit. found only ever goes from false to true.
template <class S>
bool anyDefault(const Collection<S>& systems) {
    bool found = false;
    systems.map.forEachRecord([&](const QString&, const S& s) { found = found || s.defaultFlag != 0; });
    return found;
}

// How a family item is named and the System Database page its systems are made on.
struct FamilySystems {
    const char* item;  // "A folding door item"
    const char* page;    // the System Database page, as its tab reads
    const char* button;  // the item list's button, as its caption reads
};

// Captions as the tabs and buttons read. The horizontal slider's button reads "Secondary Glaze".
// Design and OrderLines have no such page and give nullopt.
std::optional<FamilySystems> familySystems(ItemFamily family) {
    switch (family) {
        case ItemFamily::FoldingDoor: return FamilySystems{"A folding door item", "Folding Door System", "Folding Door"};
        case ItemFamily::HorizontalSlider: return FamilySystems{"A horizontal slider item", "Horizontal Slider System", "Secondary Glaze"};
        case ItemFamily::VerticalSlider: return FamilySystems{"A vertical slider item", "Vertical Slider System", "Vertical Slider"};
        case ItemFamily::Patio: return FamilySystems{"A patio item", "Patio System", "Patio"};
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    return std::nullopt;
}

}  // namespace

// withFamily turns the family into a tag, and OrderFamily<...>::systems is a member pointer into
// CSystemDoc naming that family's collection. Missing system sources give false.
bool familySystemAvailable(ItemFamily family, const TakeoffServices& services) {
    const CSystemDoc* systems = services.sources().systems;
    return systems && withFamily(family, [&](auto tag) {
               return anyDefault(systems->*OrderFamily<decltype(tag)::value>::systems);
           });
}

QString noFamilySystemText(ItemFamily family) {
    const std::optional<FamilySystems> f = familySystems(family);
    // Design items and the order's own lines have no family page, so the text is empty for them.
    if (!f) return {};
    Steps steps;
    steps << kCloseList
          << kOpenDatabase + QStringLiteral("page \"%1\", press \"Add\", fill in the system and press OK.")
                                 .arg(QLatin1String(f->page))
          << QStringLiteral("If its \"Def\" column shows \"N\", select it and press \"Set Default\".")
          << QStringLiteral("Close the System Database; menu Orders Management, \"View Work Order\", and press "
                            "\"%1\" again.")
                 .arg(QLatin1String(f->button));
    return QStringLiteral("System not available.\n\n%1 needs a %2 marked as the default. Make one first:\n")
               .arg(QLatin1String(f->item), QLatin1String(f->page)) +
           steps.text();
}

// A vertical slider returns early with a fixed "VS" style and reference and ignores the style
// argument. Design and OrderLines give null.
std::unique_ptr<CFamilyOrderItem> newFamilyItem(ItemFamily family, const QString& style) {
    std::unique_ptr<CFamilyOrderItem> item;
    QString prefix;
    switch (family) {
        case ItemFamily::FoldingDoor:
            item = std::make_unique<CFoldingDoorOrderObject>();
            prefix = QStringLiteral("FD:");
            break;
        case ItemFamily::HorizontalSlider:
            item = std::make_unique<CSecGlzOrderObject>();
            prefix = QStringLiteral("SG:");
            break;
        case ItemFamily::Patio:
            item = std::make_unique<CPatioOrderObject>();
            prefix = QStringLiteral("P:");
            break;
        case ItemFamily::VerticalSlider: {
            auto vs = std::make_unique<CVerSldrOrderObject>();
            vs->styleCode = QStringLiteral("VS");
            vs->reference = QStringLiteral("VS");
            return vs;
        }
        case ItemFamily::Design:
        case ItemFamily::OrderLines:
            return nullptr;
    }
    item->styleCode = style;
    item->reference = prefix + style;
    // The first character of a style is its number of leaves.
    if (!style.isEmpty() && style.at(0).isDigit()) item->width = style.at(0).digitValue() * 1000;
    return item;
}

QString storeFamilyItem(COrderObject& order, ItemFamily family, std::unique_ptr<CFamilyOrderItem> item) {
    // The key is empty when the item's type does not fit the family's collection, because storeIn
    // refuses it.
    return withFamilyItems(order, family, [&item](auto& items) { return storeIn(items, std::move(item)); });
}

CObject* findItem(const COrderObject& order, ItemFamily family, const QString& key) {
    // Design items are looked up directly. Every other family is dispatched through
    // withFamilyItems.
    if (family == ItemFamily::Design) return order.designItems.map.get(key);
    return withFamilyItems(order, family, [&key](const auto& items) -> CObject* { return items.map.get(key); });
}

// ---- copy and delete -------------------------------------------------------------------

QString copyItem(COrderObject& order, const QString&, ItemFamily family, const QString& key,
                 const QString& orderFolder) {
    switch (family) {
        case ItemFamily::Design: {
            const CT9Object* item = order.designItems.map.get(key);
            if (!item) return {};
            // The search starts at counter + 1 and skips keys already present. For example, a
            // counter of 4 with keys "5" and "6" taken gives 7.
            long long n = static_cast<long long>(order.designItems.counter) + 1;
            while (order.designItems.map.contains(QString::number(n))) ++n;
            // Same order, next item number: its pictures are renamed and copied beside.
            auto copy = copyDesignItem(*item, QString::number(n), orderFolder, true);
            // The counter is set to n - 1 before add, which is the same counter + 1 relation that
            // namePictures uses for a new item's picture names.
            order.designItems.counter = static_cast<std::int32_t>(n - 1);
            return order.designItems.add(std::move(copy));
        }
        case ItemFamily::FoldingDoor:
        case ItemFamily::HorizontalSlider:
        case ItemFamily::VerticalSlider:
        case ItemFamily::Patio:
            // Family items have no pictures, so they are copy-constructed as they are.
            return withFamilyItems(order, family, [&key](auto& items) { return copyIn(items, key); });
        case ItemFamily::OrderLines:
            break;
    }
    return {};
}

void deleteItems(COrderObject& order, const std::vector<std::pair<ItemFamily, QString>>& items,
                 const QString& orderFolder) {
    for (const auto& [family, key] : items) {
        switch (family) {
            case ItemFamily::Design:
                // The pictures are deleted while the item can still be read for their names, and
                // so before it leaves the map. A key that is not found skips the picture deletion,
                // and remove is still called.
                if (const CT9Object* item = order.designItems.map.get(key)) deleteItemPictures(*item, orderFolder);
                order.designItems.map.remove(key);
                break;
            case ItemFamily::FoldingDoor:
            case ItemFamily::HorizontalSlider:
            case ItemFamily::VerticalSlider:
            case ItemFamily::Patio:
                withFamilyItems(order, family, [&key](auto& items) { items.map.remove(key); });
                break;
            case ItemFamily::OrderLines:
                break;
        }
    }
}

}  // namespace qel::orders
