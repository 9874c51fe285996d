#pragma once
// What the pass files of the engine share; not for use outside src/costing.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "costing/TakeoffEngine.h"
#include "data/Rules.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"

namespace qel {

struct TakeoffEngine::Item {
    const CT9Object& item;
    const CSystemObject& system;
    ItemContext ctx;
    std::int64_t qty = 1;
};

namespace passes {

inline const QString kNotRequired = QStringLiteral("Not Required");

// Pane fills that matter to the passes.
constexpr std::int32_t kFrameSide = 1;
constexpr std::int32_t kDummyBarVent = 1, kDummyBarVentRc = 3, kDummyVent = 4, kRcFill = 5, kDoorFill = 6,
                       kNoOuterBottom = 7, kDummyVentBars = 8, kZRcFill = 9;

// "FG1 = 511 * 407": a pane's size as the item texts list it.
inline QString paneSizeText(const QString& name, double width, double height) {
    return QStringLiteral("%1 = %2 * %3").arg(name).arg(std::int64_t(width)).arg(std::int64_t(height));
}

// "\n\nQuestion : " and what the question chose.
inline QString questionText(const QString& question, const QStringList& chosen) {
    return QStringLiteral("\n\n") + question + QStringLiteral(" : ") + chosen.join(QStringLiteral(", "));
}

// "V1 Height = 2 * HS, 1 * HK" for each rule applied: its side, then its
// materials with their quantities.
inline QString appliedRulesText(const QString& prefix, const std::vector<const CRuleObject*>& rules) {
    QStringList parts;
    for (const CRuleObject* rule : rules) {
        QStringList materials;
        rule->materials.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
            materials << QStringLiteral("%1 * %2").arg(QString::number(m.quantity), m.code);
        });
        parts << prefix + (rule->widthOrHeight == 1 ? QStringLiteral("Height = ") : QStringLiteral("Width = ")) +
                     materials.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(", "));
}

inline QString codeOf(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral(" - "));
    return at < 0 ? text : text.left(at);
}

// The item's cut-length members by running number 1, 2, ..., up to the
// first number that has none.
inline std::vector<const CLengthObject*> membersByNumber(const CT9Object& item) {
    // A run from 1 without gaps is never longer than the list: a number
    // beyond it cannot be part of the run, and a stored number never sizes
    // anything here.
    const std::size_t members = std::size_t(item.cutLengths.size());
    std::vector<const CLengthObject*> byNumber;
    byNumber.reserve(members);
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& m) {
        if (m.number < 1 || std::size_t(m.number) > members) return;
        if (byNumber.size() < std::size_t(m.number)) byNumber.resize(std::size_t(m.number), nullptr);
        if (!byNumber[std::size_t(m.number - 1)]) byNumber[std::size_t(m.number - 1)] = &m;
    });
    const auto gap = std::find(byNumber.begin(), byNumber.end(), nullptr);
    byNumber.erase(gap, byNumber.end());
    return byNumber;
}

inline std::size_t panesInUse(const CT9Object& item) {
    if (item.paneCount <= 0) return 0;
    return std::min(std::size_t(item.paneCount), item.frozenPanes.size());
}

}  // namespace passes
}  // namespace qel
