#include "costing/MemberGeometry.h"

#include "data/T9Object.h"
#include "data/WinSystemObject.h"

namespace qel {

namespace {

constexpr std::int32_t kNoOuterBottomFill = 7;
constexpr std::int32_t kMemberSide = 2;  // a pane side on a mullion or transom

std::size_t panesInUse(const CT9Object& item) {
    if (item.paneCount <= 0) return 0;
    return std::min(std::size_t(item.paneCount), item.frozenPanes.size());
}

}  // namespace

double memberThickness(const CT9Object& item, const QString& name) {
    const CLengthObject* m = item.cutLengths.get(name);
    return m ? double(m->thickness) : 0.0;
}

const PaneRecord* paneBoundedBy(const CLengthObject& member, const CT9Object& item) {
    const std::size_t n = panesInUse(item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        switch (member.kind) {
            case CLengthObject::OuterTop:
                if (p.topMember == member.number) return &p;
                break;
            case CLengthObject::OuterBottom:
                if (p.bottomMember == member.number) return &p;
                break;
            case CLengthObject::OuterLeft:
                if (p.leftMember == member.number) return &p;
                break;
            case CLengthObject::OuterRight:
                if (p.rightMember == member.number) return &p;
                break;
            case CLengthObject::Transom:
                // The pane below the transom, else the one above it.
                if ((p.topSide == kMemberSide && p.topMember == member.number) ||
                    (p.bottomSide == kMemberSide && p.bottomMember == member.number))
                    return &p;
                break;
            default:
                break;
        }
    }
    return nullptr;
}

double transomCutLength(const CLengthObject& transom, const CT9Object& item, const CSystemObject& system) {
    const QString& style = item.cutStyle;
    const bool fwlt = style == QLatin1String("FWLT");
    const PaneRecord* pane = paneBoundedBy(transom, item);
    double length = transom.length;
    switch (transom.endType) {
        case 1:
            if (!fwlt)
                length -= memberThickness(item, QStringLiteral("Outer Left 1")) +
                          memberThickness(item, QStringLiteral("Outer Right 1"));
            break;
        case 2:
            if (pane) {
                length = pane->glassWidth;
                // The outer end is the side of the pane that is not a member.
                if (fwlt)
                    length += memberThickness(item, pane->leftSide != kMemberSide ? QStringLiteral("Outer Left 1")
                                                                                  : QStringLiteral("Outer Right 1"));
            }
            break;
        case 3:
            if (pane) length = pane->glassWidth;
            break;
        default:
            break;
    }
    if (style.endsWith(QLatin1String("LM"))) length += 2.0 * system.transom.mitreInsert;
    return length;
}

std::optional<double> outerCutLength(const CLengthObject& member, const CT9Object& item, const CSystemObject& system) {
    const bool across = member.kind == CLengthObject::OuterTop || member.kind == CLengthObject::OuterBottom;
    const QString& style = item.cutStyle;
    const double length = member.length;
    if (style == QLatin1String("FHLT") && across)
        return length - memberThickness(item, QStringLiteral("Outer Left 1")) -
               memberThickness(item, QStringLiteral("Outer Right 1"));
    if (style == QLatin1String("FWLM") && !across)
        return length - memberThickness(item, QStringLiteral("Outer Top 1")) -
               memberThickness(item, QStringLiteral("Outer Bottom 1"));
    if (style == QLatin1String("FHLM") && across) {
        const PaneRecord* pane = paneBoundedBy(member, item);
        if (!pane) return length;
        if (member.kind == CLengthObject::OuterBottom && pane->fill == kNoOuterBottomFill) return std::nullopt;
        return pane->glassWidth + 2.0 * system.transom.mitreInsert;
    }
    if (style == QLatin1String("FWLT") && !across) {
        const PaneRecord* pane = paneBoundedBy(member, item);
        return pane ? double(pane->glassHeight) : length;
    }
    return length;
}

SashSize ventSashSize(const PaneRecord& pane, const CSystemObject& system) {
    return {pane.glassWidth + 2.0 * system.vent.widthThickness, pane.glassHeight + 2.0 * system.vent.heightThickness};
}

}  // namespace qel
