#pragma once
#include <array>
#include <type_traits>
#include <utility>

#include "data/ItemFamily.h"
#include "data/OrderObject.h"

namespace qel {

// The order side of the families kept in lists of their own (every family
// but the design items and the order's own lines): the one place that
// names the order's family lists. Code over the families reaches them
// through familyItems() and forEachFamilyList(), never by the member.
template <ItemFamily F>
struct OrderFamily;  // Item: the family's record class; items: the order's list of them

template <class T, Collection<T> COrderObject::*List>
struct OrderFamilyList {
    using Item = T;
    static constexpr Collection<T> COrderObject::*items = List;
};
template <>
struct OrderFamily<ItemFamily::FoldingDoor>
    : OrderFamilyList<CFoldingDoorOrderObject, &COrderObject::foldingDoorItems> {};
template <>
struct OrderFamily<ItemFamily::HorizontalSlider> : OrderFamilyList<CSecGlzOrderObject, &COrderObject::sliderItems> {};
template <>
struct OrderFamily<ItemFamily::VerticalSlider>
    : OrderFamilyList<CVerSldrOrderObject, &COrderObject::verticalSliderItems> {};
template <>
struct OrderFamily<ItemFamily::Patio> : OrderFamilyList<CPatioOrderObject, &COrderObject::patioItems> {};

// The family lists in the order every walk over an order takes them (the
// take-off, the item list, the reports).
inline constexpr std::array kFamilyLists = {ItemFamily::FoldingDoor, ItemFamily::HorizontalSlider,
                                            ItemFamily::VerticalSlider, ItemFamily::Patio};

template <ItemFamily F>
using FamilyItem = typename OrderFamily<F>::Item;
template <ItemFamily F>
using FamilyTag = std::integral_constant<ItemFamily, F>;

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

// fn(familyItems<family>(order)) for a family kept in a list of its own;
// for the design items and the order's lines fn is not called and the
// result is a value-initialised one.
template <class Order, class Fn>
auto withFamilyItems(Order& order, ItemFamily family, Fn&& fn) {
    using Result = decltype(fn(familyItems<ItemFamily::FoldingDoor>(order)));
    switch (family) {
        case ItemFamily::FoldingDoor: return fn(familyItems<ItemFamily::FoldingDoor>(order));
        case ItemFamily::HorizontalSlider: return fn(familyItems<ItemFamily::HorizontalSlider>(order));
        case ItemFamily::VerticalSlider: return fn(familyItems<ItemFamily::VerticalSlider>(order));
        case ItemFamily::Patio: return fn(familyItems<ItemFamily::Patio>(order));
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    return Result();
}

}  // namespace qel
