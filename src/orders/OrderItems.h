#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "data/ItemFamily.h"
#include "data/OrderObject.h"

namespace qel {
class CLibraryObject;
class CSystemObject;
class TakeoffServices;
}

namespace qel::orders {

// The families of the item list, by their type text.
using qel::ItemFamily;
QString familyType(ItemFamily family);  // "SF-Win", "FD", "SG", "VS", "P"
bool familyOfType(const QString& type, ItemFamily* family);
// Whether a new item of a family list starts from a style picked in the
// family's library (the vertical slider has none).
constexpr bool startsFromStyle(ItemFamily family) {
    switch (family) {
        case ItemFamily::FoldingDoor:
        case ItemFamily::HorizontalSlider:
        case ItemFamily::Patio: return true;
        case ItemFamily::VerticalSlider:
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    return false;
}

struct ItemRow {
    ItemFamily family = ItemFamily::Design;
    QString type, key, width, height, quantity, system, doorSystem, cill, colour, reference, doorType;
};

// One row per item, family by family (design items, folding doors,
// horizontal sliders, vertical sliders, patio doors), each in key order.
// A step per item (platform::workStep).
std::vector<ItemRow> itemRows(const COrderObject& order);
// The quantities of every item.
int totalItems(const COrderObject& order);
// "View Order Dialog - Order No : %s - Customer : %s, Total Items : %d".
QString itemListTitle(const QString& orderNumber, const COrderObject& order);
// The first design item listed; empty when the order has none.
QString firstDesignKey(const COrderObject& order);

// ---- new design items --------------------------------------------------------------

// A design item drawn from a library design: its grid and frame, not frozen,
// pictures named "BMP<order>-<n>" and "BMPRA<order>-<n>" for the next design
// key. With a first item, its system and options are taken over as well
// (the door template keeps its own vent, Z transom and hardware colours).
std::unique_ptr<CT9Object> newLibraryItem(const CLibraryObject& entry, const QString& orderNumber,
                                          const COrderObject& order);
// The door template: one door pane of 1200 x 2100.
std::unique_ptr<CT9Object> newDoorItem(const QString& orderNumber, const COrderObject& order);
void takeOverFirstItem(CT9Object& item, const CT9Object& first, bool door);

// The window system named by the text the basic parameters chose: the whole
// text first, then the part after its first " - ".
const CSystemObject* chosenSystem(const TakeoffServices& services, const QString& chosenText);
// The chosen system's answers, questions, U-values and glasses go into the
// item; when the first design item uses that same system its answers are
// reused instead. Door items take neither U-values nor reuse.
void applyChosenSystem(CT9Object& item, const CSystemObject& system, const COrderObject& order, bool door);
// Stores a new design item under the next key.
QString storeDesignItem(COrderObject& order, std::unique_ptr<CT9Object> item);
// Whether any window system with the default flag has a category holding "Door".
bool doorSystemAvailable(const TakeoffServices& services);
// What "Add Door" says without one: the refusal and what to set up.
inline const QString kNoDoorSystem = QStringLiteral(
    "System not available.\n\nA door item needs a window system whose category holds \"Door\" and that is "
    "the default:\n1. In the System Database, page \"Window / Shopfront System\", select the system and press "
    "\"View\" (or press \"Add\"); on its \"System\" page type Door into \"Category1 : \" (the list takes a "
    "typed entry) and press OK.\n2. With that system selected, press \"Set Default\".");
// Why "Add Door" cannot go on, before any item is made: no window system
// for a door (kNoDoorSystem), or no default door system serving the
// category of one (where that door system is made); with the window system
// the basic parameters chose, that one's category. Empty: a door can go in.
QString noDoorText(const TakeoffServices& services, const CSystemObject* chosen = nullptr);

// ---- new items of the sliding and folding families ----------------------------------

// Whether order entry can offer a system of a sliding or folding family: a
// system of the family with the default flag ("Y" in its "Def" column).
bool familySystemAvailable(ItemFamily family, const TakeoffServices& services);
// What adding an item of such a family says without one: the refusal, the
// page of the System Database where its system is made, and the default.
// Empty for the design items and the order's own lines.
QString noFamilySystemText(ItemFamily family);

// Style, reference ("FD:", "SG:", "P:" and the style; "VS" for vertical
// sliders) and width (the style's first digit x 1000).
std::unique_ptr<CFamilyOrderItem> newFamilyItem(ItemFamily family, const QString& style);
QString storeFamilyItem(COrderObject& order, ItemFamily family, std::unique_ptr<CFamilyOrderItem> item);
CObject* findItem(const COrderObject& order, ItemFamily family, const QString& key);

// ---- copy and delete -------------------------------------------------------------------

// The item copied under its family's next key (a design item with its
// pictures in the Order folder); the new key, empty when there is no such item.
QString copyItem(COrderObject& order, const QString& orderNumber, ItemFamily family, const QString& key,
                 const QString& orderFolder);
// Removes the items (a design item's two pictures first); counters stay.
void deleteItems(COrderObject& order, const std::vector<std::pair<ItemFamily, QString>>& items,
                 const QString& orderFolder);

}  // namespace qel::orders
