#pragma once
#include <array>
#include <type_traits>
#include <utility>

#include "data/ItemFamily.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"

namespace qel {

// The families kept in lists of their own (every family but the design
// items and the order's own lines), one row each: the item's record class
// and the order's list of them, the system's record class and the system
// file's list of them. The one place that names those lists: code over the
// families reaches them through familyItems(), familySystem() and the
// walks below, never by the member.
template <ItemFamily F>
struct OrderFamily;

template <class T, Collection<T> COrderObject::*List, class S, Collection<S> CSystemDoc::*Systems>
struct OrderFamilyList {
    using Item = T;
    static constexpr Collection<T> COrderObject::*items = List;
    using System = S;
    static constexpr Collection<S> CSystemDoc::*systems = Systems;
};
template <>
struct OrderFamily<ItemFamily::FoldingDoor>
    : OrderFamilyList<CFoldingDoorOrderObject, &COrderObject::foldingDoorItems, CFoldingDoorSystemObject,
                      &CSystemDoc::foldingDoorSystems> {};
template <>
struct OrderFamily<ItemFamily::HorizontalSlider>
    : OrderFamilyList<CSecGlzOrderObject, &COrderObject::sliderItems, CSecGlzSystemObject, &CSystemDoc::secGlzSystems> {
};
template <>
struct OrderFamily<ItemFamily::VerticalSlider>
    : OrderFamilyList<CVerSldrOrderObject, &COrderObject::verticalSliderItems, CVerSldrSystemObject,
                      &CSystemDoc::verSldrSystems> {};
template <>
struct OrderFamily<ItemFamily::Patio>
    : OrderFamilyList<CPatioOrderObject, &COrderObject::patioItems, CPatioSystemObject, &CSystemDoc::patioSystems> {};

// The family lists in the order every walk over an order takes them (the
// take-off, the item list, the reports).
inline constexpr std::array kFamilyLists = {ItemFamily::FoldingDoor, ItemFamily::HorizontalSlider,
                                            ItemFamily::VerticalSlider, ItemFamily::Patio};

template <ItemFamily F>
using FamilyItem = typename OrderFamily<F>::Item;
template <ItemFamily F>
using FamilySystem = typename OrderFamily<F>::System;
template <ItemFamily F>
using FamilyTag = std::integral_constant<ItemFamily, F>;

// The family of a family list's record class; OrderLines for any other class.
template <class Record>
constexpr ItemFamily familyOf() {
    ItemFamily found = ItemFamily::OrderLines;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::is_same_v<Record, FamilyItem<kFamilyLists[I]>> ? (found = kFamilyLists[I], 0) : 0), ...);
    }(std::make_index_sequence<kFamilyLists.size()>{});
    return found;
}
template <class Record>
concept FamilyRecord = familyOf<Record>() != ItemFamily::OrderLines;

// The system of a family by its name: the first of that name in the system
// file's list of the family; null when there is none.
template <ItemFamily F>
FamilySystem<F>* familySystemNamed(const CSystemDoc* systems, const QString& name) {
    if (!systems) return nullptr;
    FamilySystem<F>* found = nullptr;
    (systems->*OrderFamily<F>::systems).map.forEachRecord([&](const QString&, FamilySystem<F>& s) {
        if (!found && s.name == name) found = &s;
    });
    return found;
}
// The system a family item names.
template <FamilyRecord Record>
FamilySystem<familyOf<Record>()>* familySystem(const CSystemDoc* systems, const Record& item) {
    return familySystemNamed<familyOf<Record>()>(systems, item.systemName);
}

// The order's items of one family.
template <ItemFamily F>
Collection<FamilyItem<F>>& familyItems(COrderObject& order) {
    return order.*OrderFamily<F>::items;
}
template <ItemFamily F>
const Collection<FamilyItem<F>>& familyItems(const COrderObject& order) {
    return order.*OrderFamily<F>::items;
}

// fn(FamilyTag<F>{}, familyItems<F>(order)) for each family list in order.
template <class Order, class Fn>
void forEachFamilyList(Order& order, Fn&& fn) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (fn(FamilyTag<kFamilyLists[I]>{}, familyItems<kFamilyLists[I]>(order)), ...);
    }(std::make_index_sequence<kFamilyLists.size()>{});
}

// fn(FamilyTag<family>{}) for a family kept in a list of its own, chosen at
// run time; for the design items and the order's lines fn is not called and
// the result is a value-initialised one.
template <class Fn>
auto withFamily(ItemFamily family, Fn&& fn) {
    using Result = decltype(fn(FamilyTag<ItemFamily::FoldingDoor>{}));
    switch (family) {
        case ItemFamily::FoldingDoor: return fn(FamilyTag<ItemFamily::FoldingDoor>{});
        case ItemFamily::HorizontalSlider: return fn(FamilyTag<ItemFamily::HorizontalSlider>{});
        case ItemFamily::VerticalSlider: return fn(FamilyTag<ItemFamily::VerticalSlider>{});
        case ItemFamily::Patio: return fn(FamilyTag<ItemFamily::Patio>{});
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    return Result();
}

// fn(familyItems<family>(order)) for a family kept in a list of its own, as withFamily.
template <class Order, class Fn>
auto withFamilyItems(Order& order, ItemFamily family, Fn&& fn) {
    return withFamily(family, [&](auto tag) { return fn(familyItems<decltype(tag)::value>(order)); });
}

// fn(item as its family's record) for an item of a family kept in a list of
// its own; fn is not called when the item is not that family's record.
template <class Base, class Fn>
void withFamilyRecord(ItemFamily family, Base& item, Fn&& fn) {
    withFamily(family, [&](auto tag) {
        using Record = FamilyItem<decltype(tag)::value>;
        using Target = std::conditional_t<std::is_const_v<Base>, const Record, Record>;
        if (auto* record = dynamic_cast<Target*>(&item)) fn(*record);
    });
}

// Whether a folding door's mid rail is chosen; no other family has one.
template <class Record>
bool hasMidRail(const Record& item) {
    if constexpr (requires { item.midRailChoice; })
        return item.midRailChoice == QLatin1String("Yes");
    else
        return false;
}

}  // namespace qel
