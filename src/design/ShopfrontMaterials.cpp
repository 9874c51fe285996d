/*
 * Helpers behind the shopfront material dialog, working on the cut-length members of a frozen
 * design. They list the members in running-number order, turn a member into its table row texts,
 * and read and store its material lines. Afterwards they refresh marks and sides, and after an
 * update they strip the dummy grids from vent panes.
 */
#include "design/ShopfrontMaterials.h"

#include <algorithm>

#include "design/DesignGrid.h"

namespace qel {

std::vector<CLengthObject*> membersInNumberOrder(CT9Object& item) {
    std::vector<CLengthObject*> out;
    item.cutLengths.forEachRecord([&](const QString&, CLengthObject& r) { out.push_back(&r); });
    // stable_sort keeps the map's iteration order among members with equal numbers. The pointers
    // refer into item.cutLengths, so they hold only while no records are added or removed.
    std::stable_sort(out.begin(), out.end(),
                     [](const CLengthObject* a, const CLengthObject* b) { return a->number < b->number; });
    return out;
}

QStringList memberRowTexts(const CLengthObject& member, int refNo) {
    // endType 0 to 3 picks a text from this table; any other value gives an empty type column.
    static const char* const types[] = {"", "FTF", "FTT", "TTT"};
    const QString type = member.endType >= 0 && member.endType <= 3 ? QString::fromLatin1(types[member.endType])
                                                                    : QString();
    QStringList codes;
    for (const AdditionalRow& r : memberMaterialRows(member)) codes << r.code;
    return {QString::number(refNo), member.memberName, type, QString::number(member.thickness),
            codes.join(QStringLiteral(", ")), QString::number(member.length)};
}

std::vector<AdditionalRow> memberMaterialRows(const CLengthObject& member) {
    return additionalRows(member.materials, true);
}

bool updateMemberMaterials(CLengthObject& member, const std::vector<AdditionalRow>& rows, std::int32_t total) {
    storeAdditionalRows(member.materials, rows, true, false);
    member.thickness = total;
    // The result depends only on cut.transom100 being nonzero, not on the rows just stored.
    return member.cut.transom100 != 0;
}

void removeDummyGrid(PaneRecord& pane) {
    switch (pane.fill) {
    case 1: pane.fill = 0; break;
    case 3: pane.fill = 2; break;
    case 8: pane.fill = 4; break;
    default: break;
    }
    pane.dummyMullionCount = 0;
    pane.dummyTransomCount = 0;
    pane.dummyMullionFromFrame.fill(0);
    pane.dummyTransomFromFrame.fill(0);
}

void afterMemberMaterials(CT9Object& item, const DesignValues& v, bool updated) {
    refreshMemberMarks(item, v);
    AssociateSideOnFrozenBoundWindowArray(item, v);
    // Marks and sides are refreshed even when nothing was updated. Only vent panes (kind 1) lose
    // their dummy grids.
    if (!updated) return;
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        PaneRecord& p = item.frozenPanes[i];
        if (p.kind == 1) removeDummyGrid(p);
    }
}

}  // namespace qel
