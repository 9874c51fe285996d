#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "data/ItemFamily.h"
#include "data/OrderObject.h"

namespace qel {
class CLibraryObject;
class CSystemDoc;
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
// Where the steps to a door's systems start. The item list and the design
// editor over it are modal: the menus the steps name wait until they close.
enum class DoorStepsFrom { ItemList, DesignEditor };
// What "Add Door" says without a default window system of a "Door"
// category: the refusal and the steps to a new one (the window systems
// there keep their categories), with its door system when none serves
// "Door" yet, and back to the button.
QString noDoorWindowSystemText(const CSystemDoc* systems);
// The step that gives a window category a default door system: the one
// serving it made the default, or one added (or one there given the
// category too).
QString doorSystemStep(const CSystemDoc& systems, const QString& category);
// Why "Add Door" cannot go on, before any item is made: no window system
// for a door (noDoorWindowSystemText), or no default door system serving
// the category of one (the steps to it); with the window system the basic
// parameters chose, that one's category. Empty: a door can go in.
QString noDoorText(const TakeoffServices& services, const CSystemObject* chosen = nullptr);
// The design editor's refusal of a door in a pane of a window category no
// default door system serves, with the steps out of it.
QString noDoorInDesignText(const CSystemDoc& systems, const QString& category);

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
