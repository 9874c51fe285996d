#include "costing/TakeoffEngine.h"

#include "costing/HardwareRules.h"
#include "costing/MemberGeometry.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"

namespace qel {

namespace {

const QString kNotRequired = QStringLiteral("Not Required");

// Pane fills that matter to the passes.
constexpr std::int32_t kDummyBarVent = 1, kDummyBarVentRc = 3, kDummyVent = 4, kRcFill = 5, kDoorFill = 6,
                       kNoOuterBottom = 7, kDummyVentBars = 8, kZRcFill = 9;

QString codeOf(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral(" - "));
    return at < 0 ? text : text.left(at);
}

// The item's cut-length members by running number 1, 2, ..., up to the
// first number that has none.
std::vector<const CLengthObject*> membersByNumber(const CT9Object& item) {
    std::vector<const CLengthObject*> byNumber;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& m) {
        if (m.number < 1) return;
        if (byNumber.size() < std::size_t(m.number)) byNumber.resize(std::size_t(m.number), nullptr);
        if (!byNumber[std::size_t(m.number - 1)]) byNumber[std::size_t(m.number - 1)] = &m;
    });
    const auto gap = std::find(byNumber.begin(), byNumber.end(), nullptr);
    byNumber.erase(gap, byNumber.end());
    return byNumber;
}

std::size_t panesInUse(const CT9Object& item) {
    if (item.paneCount <= 0) return 0;
    return std::min(std::size_t(item.paneCount), item.frozenPanes.size());
}

}  // namespace

struct TakeoffEngine::Item {
    const CT9Object& item;
    const CSystemObject& system;
    ItemContext ctx;
    std::int64_t qty = 1;
};

std::vector<WindowPass> allWindowPasses() {
    return {WindowPass::Outer,
            WindowPass::Transome,
            WindowPass::Vent,
            WindowPass::RebateChanger,
            WindowPass::Cill,
            WindowPass::VentQuestion,
            WindowPass::OuterQuestion,
            WindowPass::MatInLenQuestion,
            WindowPass::MatInPieceQuestion,
            WindowPass::FixedGlass,
            WindowPass::VentGlass,
            WindowPass::DummyVentGlass,
            WindowPass::Bead,
            WindowPass::WindowAdditional,
            WindowPass::MatRules};
}

TakeoffEngine::TakeoffEngine(const TakeoffServices& services, TakeoffSink& sink, EngineSettings settings)
    : m_services(services), m_sink(sink), m_settings(std::move(settings)) {}

void TakeoffEngine::run(const COrderObject& order, const QString& orderNo) {
    std::int32_t number = 0;
    for (const auto& [key, item] : order.designItems.map.inKeyOrder()) takeOffDesignItem(*item, orderNo, key, ++number);
    number = 0;
    for (const auto& [key, item] : order.foldingDoorItems.map.inKeyOrder())
        takeOffFoldingDoor(*item, orderNo, key, ++number);
    number = 0;
    for (const auto& [key, item] : order.sliderItems.map.inKeyOrder()) takeOffSlider(*item, orderNo, key, ++number);
    number = 0;
    for (const auto& [key, item] : order.verticalSliderItems.map.inKeyOrder())
        takeOffVerticalSlider(*item, orderNo, key, ++number);
    number = 0;
    for (const auto& [key, item] : order.patioItems.map.inKeyOrder()) takeOffPatio(*item, orderNo, key, ++number);
    orderAdditional(order, orderNo);
}

void TakeoffEngine::systemNotFound() {
    m_sink.messages().add(QStringLiteral("System Not Found..!!! Ignore the Report..!!!"));
    m_sink.requestClose();
}

void TakeoffEngine::takeOffDesignItem(const CT9Object& item, const QString& orderNo, const QString& key,
                                      std::int32_t number) {
    ItemContext ctx;
    ctx.orderNo = orderNo;
    ctx.family = ItemFamily::Design;
    ctx.key = key;
    ctx.number = number;
    ctx.reference = item.reference;
    ctx.colour = m_settings.colourOverride ? m_settings.overrideColour : item.colour;
    ctx.hardware = {item.handleColour, item.hingeColour};
    ctx.quantity = item.quantity;
    if (item.quantity < 1) {
        // An item that cannot be made is not priced as if it could.
        m_sink.messages().add(QStringLiteral("Window item %1 (Ref: %2) has a quantity of %3: it is left out.")
                                  .arg(key, item.reference)
                                  .arg(item.quantity));
        return;
    }
    const CSystemObject* system = m_services.GetSystemObject(item.systemName);
    if (!system) return systemNotFound();
    const Item it{item, *system, ctx, item.quantity};
    m_sink.beginItem(ctx);
    for (WindowPass p : m_settings.passes) runPass(p, it);
    m_sink.endItem(ctx);
}

void TakeoffEngine::runPass(WindowPass pass, const Item& it) {
    switch (pass) {
        case WindowPass::Outer:
            return outer(it);
        case WindowPass::Transome:
            return transome(it);
        case WindowPass::Vent:
            return vent(it);
        case WindowPass::Cill:
            return cill(it);
        case WindowPass::VentQuestion:
            return ventQuestion(it);
        case WindowPass::OuterQuestion:
            return outerQuestion(it);
        case WindowPass::MatInLenQuestion:
            return matInLenQuestion(it);
        case WindowPass::MatInPieceQuestion:
            return matInPieceQuestion(it);
        case WindowPass::FixedGlass:
            return fixedGlass(it);
        case WindowPass::VentGlass:
            return ventGlass(it, false);
        case WindowPass::DummyVentGlass:
            return ventGlass(it, true);
        case WindowPass::RebateChanger:
            return rebateChanger(it);
        case WindowPass::Bead:
            return bead(it);
        case WindowPass::WindowAdditional:
            return windowAdditional(it);
        case WindowPass::MatRules:
            return matRules(it);
    }
}

bool TakeoffEngine::passes(const Item& it, const QString& section) const {
    return sectionPasses(it.system.reportRows, section, m_settings.filter);
}

// ---- the calls, with the order and per-unit quantities ----

void TakeoffEngine::length(const ItemContext& ctx, const QString& code, double mm, std::int64_t perUnit,
                           const QString& section) {
    LengthCall c;
    c.code = code;
    c.length = mm;
    c.unitQuantity = perUnit;
    c.orderQuantity = perUnit * ctx.quantity;
    c.keyText = ctx.key;
    c.section = section;
    m_sink.addLength(ctx, c);
}

void TakeoffEngine::piece(const ItemContext& ctx, const QString& code, double perUnit, const QString& section) {
    PieceCall c;
    c.code = code;
    c.unitQuantity = perUnit;
    c.orderQuantity = perUnit * double(ctx.quantity);
    c.keyText = ctx.key;
    c.section = section;
    m_sink.addPieces(ctx, c);
}

void TakeoffEngine::lengths(const Item& it, const MaterialList& list, double mm, std::int64_t perUnit,
                            const QString& section) {
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        length(it.ctx, m.code, mm + m.adjustment, perUnit, section);
    });
}

void TakeoffEngine::pieces(const Item& it, const MaterialList& list, std::int64_t perUnit, const QString& section) {
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        piece(it.ctx, m.code, double(m.quantity) * double(perUnit), section);
    });
}

void TakeoffEngine::labour(const Item& it, const QString& name, double price, const QString& unit) {
    m_sink.addLabour(it.ctx, LabourCall{name, price, it.qty, 1, unit});
}

void TakeoffEngine::glass(const Item& it, const PaneRecord& pane, std::size_t index, PaneKind kind, double width,
                          double height, const QString& name) {
    const CGlassUpdateObject* g = it.item.glass.get(QString::number(index));
    GlassPaneCall c;
    c.glassText = g ? g->glass : QString();
    if (c.glassText.isEmpty())
        c.glassText = kind == PaneKind::Fixed ? it.item.defaultFixedGlass : it.item.defaultVentGlass;
    c.glassCode = codeOf(c.glassText);
    c.width = width;
    c.height = height;
    c.unitQuantity = 1;
    c.orderQuantity = it.qty;
    c.itemNumber = it.ctx.number;
    c.kind = kind;
    c.paneNumber = pane.number;
    c.paneIndex = std::int32_t(index);
    c.printedName = name;
    c.minimumArea = it.item.minimumGlassArea;
    m_sink.addGlass(it.ctx, c);
}

// ---- passes ----

void TakeoffEngine::outer(const Item& it) {
    const QString section = QStringLiteral("Outer");
    if (!passes(it, section)) return;
    labour(it, QStringLiteral("Outer"), it.system.outer.labour, QStringLiteral("Box"));
    if (it.item.additionalLabour > 0)
        labour(it, QStringLiteral("Additional Labour"), it.item.additionalLabour, QStringLiteral("Qty"));
    for (const CLengthObject* m : membersByNumber(it.item)) {
        if (!m->memberName.startsWith(QLatin1String("Outer"))) continue;
        if (const auto cut = outerCutLength(*m, it.item, it.system)) lengths(it, m->materials, *cut, 1, section);
    }
    pieces(it, it.system.outer.materials.perBox, 1, section);
}

void TakeoffEngine::transome(const Item& it) {
    const QString section = QStringLiteral("Transome");
    if (!passes(it, section)) return;
    for (const CLengthObject* m : membersByNumber(it.item)) {
        if (m->kind != CLengthObject::Transom) continue;
        labour(it, QStringLiteral("Transome"), it.system.transom.labour, QStringLiteral("Length"));
        lengths(it, m->materials, transomCutLength(*m, it.item, it.system), 1, section);
        pieces(it, it.system.transom.materials.inPiece, 1, section);
    }
}

void TakeoffEngine::vent(const Item& it) {
    const QString section = QStringLiteral("Vent");
    if (!passes(it, section)) return;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        if (p.kind != 1) continue;
        labour(it, QStringLiteral("Vent"), it.system.vent.labour, QStringLiteral("Box"));
        const SashSize sash = ventSashSize(p, it.system);
        lengths(it, it.system.vent.materials.width, sash.width, 2, section);
        lengths(it, it.system.vent.materials.height, sash.height, 2, section);
        pieces(it, it.system.vent.materials.perBox, 1, section);
    }
}

void TakeoffEngine::cill(const Item& it) {
    const QString section = QStringLiteral("Cill");
    if (!passes(it, section) || it.item.cill <= 1) return;
    const double mm = it.item.width + it.item.cillWidthAddition;
    const QString code = codeOf(it.item.cillMaterial);
    if (!code.isEmpty()) length(it.ctx, code, mm, 1, section);
    labour(it, QStringLiteral("Cill"), it.system.cill.labour, QStringLiteral("Length"));
    lengths(it, it.system.cill.materials.inLength, mm, 1, section);
}

// Every answered question of answers that passes the filter on its own
// name, with the rule category its answer names; an answer naming no
// category ends the walk for the item.
void TakeoffEngine::forEachRuleAnswer(const Collection<CReportObject>& rows, const TextMap& answers,
                                      const std::function<void(const QString&, const CRuleCategoryObject&)>& fn) {
    const CSystemDoc* doc = m_services.sources().systems;
    bool ended = false;
    answers.forEach([&](const QString& question, const QString& stored) {
        if (ended || !sectionPasses(rows, question, m_settings.filter)) return;
        const QString answer = stored.trimmed();
        if (answer.isEmpty() || answer == kNotRequired) return;
        const CRuleCategoryObject* category = nullptr;
        if (doc)
            doc->ventOuterLengthRules.map.forEachRecord([&](const QString&, const CRuleCategoryObject& c) {
                if (!category && c.name == answer) category = &c;
            });
        if (!category) {
            ended = true;
            return;
        }
        fn(question, *category);
    });
}

void TakeoffEngine::ventQuestion(const Item& it) {
    const double glassWeight = m_services.GetMaterialWeight(codeOf(it.item.defaultVentGlass));
    forEachRuleAnswer(
        it.system.reportRows, it.item.ventAnswers, [&](const QString& question, const CRuleCategoryObject& category) {
            const std::size_t n = panesInUse(it.item);
            for (std::size_t i = 0; i < n; ++i) {
                const PaneRecord& p = it.item.frozenPanes[i];
                if (p.kind != 1) continue;
                const SashSize sash = ventSashSize(p, it.system);
                const VentRuleInput in{sash.width, sash.height, sash.width * sash.height / 1000000.0 * glassWeight,
                                       ventHingeName(p.ventType)};
                const VentRuleOutcome out = matchVentRules(category, in);
                for (const CRuleObject* rule : out.applied) pieces(it, rule->materials, 1, question);
                if (out.applied.empty())
                    m_sink.messages().add(
                        ventRuleNote({it.ctx.number, it.ctx.reference, question, it.ctx.quantity, p.number}, in, out));
            }
        });
}

void TakeoffEngine::outerQuestion(const Item& it) {
    outerRuleQuestions({it.ctx, it.system.reportRows, double(it.item.width), double(it.item.height)},
                       it.item.outerAnswers);
}

void TakeoffEngine::matInLenQuestion(const Item& it) {
    lengthQuestions({it.ctx, it.system.reportRows, double(it.item.width), double(it.item.height)},
                    it.item.inLengthQuestions);
}

void TakeoffEngine::matInPieceQuestion(const Item& it) {
    pieceQuestions({it.ctx, it.system.reportRows, double(it.item.width), double(it.item.height)},
                   it.item.inPieceQuestions);
}

// ---- questions of every family ----

void TakeoffEngine::outerRuleQuestions(const QuestionScope& q, const TextMap& answers) {
    forEachRuleAnswer(q.rows, answers, [&](const QString& question, const CRuleCategoryObject& category) {
        for (const CRuleObject* rule : applyOuterRules(category, q.width, q.height))
            rule->materials.map.forEachRecord(
                [&](const QString&, const COrderMaterialObject& m) { piece(q.ctx, m.code, m.quantity, question); });
    });
}

void TakeoffEngine::lengthQuestions(const QuestionScope& scope, const RecordMap<CMatInLenQObject>& questions) {
    questions.forEachRecord([&](const QString&, const CMatInLenQObject& q) {
        if (!sectionPasses(scope.rows, q.question, m_settings.filter) || q.required == 0) return;
        const QString code = codeOf(q.answers.trimmed());
        if (code.isEmpty() || code == kNotRequired) return;
        const double across = scope.width + q.adjustment, down = scope.height + q.adjustment;
        for (const auto& [side, mm] :
             {std::pair{q.top, across}, std::pair{q.bottom, across}, std::pair{q.left, down}, std::pair{q.right, down}})
            if (side != 0) length(scope.ctx, code, mm, 1, q.question);
        if (q.size > 0 && q.quantity > 0) length(scope.ctx, code, q.size, q.quantity, q.question);
    });
}

void TakeoffEngine::pieceQuestions(const QuestionScope& scope, const RecordMap<CMatInPieceQObject>& questions) {
    questions.forEachRecord([&](const QString&, const CMatInPieceQObject& q) {
        if (!sectionPasses(scope.rows, q.question, m_settings.filter) || q.required == 0) return;
        const QString code = codeOf(q.answers.trimmed());
        if (code.isEmpty() || code == kNotRequired) return;
        piece(scope.ctx, code, q.quantity, q.question);
    });
}

void TakeoffEngine::fixedGlass(const Item& it) {
    if (!passes(it, QStringLiteral("Fixed Glass"))) return;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        if (p.kind != 0 || p.fill == kDummyVent || p.fill == kDoorFill || p.fill == kNoOuterBottom ||
            p.fill == kDummyVentBars)
            continue;
        const CSystemObject::GlassInsert& insert = p.fill == kRcFill    ? it.system.rcGlassInsert
                                                   : p.fill == kZRcFill ? it.system.zTransomGlassInsert
                                                                        : it.system.fixedGlassInsert;
        glass(it, p, i, PaneKind::Fixed, p.glassWidth + 2.0 * insert.width, p.glassHeight + 2.0 * insert.height,
              QStringLiteral("FG%1").arg(p.number));
    }
}

void TakeoffEngine::ventGlass(const Item& it, bool dummy) {
    if (!passes(it, QStringLiteral("Vent Glass"))) return;
    const std::size_t n = panesInUse(it.item);
    const CSystemObject::GlassInsert& insert = it.system.ventGlassInsert;
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        const bool take = dummy ? (p.kind == 0 && p.fill == kDummyVent)
                                : (p.kind == 1 && p.fill != kDummyBarVent && p.fill != kDummyBarVentRc);
        if (!take) continue;
        glass(it, p, i, dummy ? PaneKind::DummyVent : PaneKind::Vent, p.glassWidth + 2.0 * insert.width,
              p.glassHeight + 2.0 * insert.height, QStringLiteral("VG%1").arg(p.number));
    }
}

void TakeoffEngine::rebateChanger(const Item& it) {
    const QString section = QStringLiteral("Rebate Changer");
    if (!passes(it, section)) return;
    const CSystemObject& s = it.system;
    const bool pivot = s.casementType == 2;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        if (p.fill != 2 && p.fill != 3 && p.fill != kRcFill && p.fill != kZRcFill) continue;
        const bool z = p.fill == kZRcFill;
        const bool vent = p.kind == 1;
        if (z)
            labour(it, QStringLiteral("Z RebateChanger"), s.rcZTransom.labour, QStringLiteral("Box"));
        else
            labour(it, QStringLiteral("RebateChanger"), s.rebateChanger.labour, QStringLiteral("Box"));
        // A pivot system's transfer takes the place of both rebate changers' totals.
        const double rcWidth = pivot  ? s.pivotTransfer.widthThickness
                               : vent ? s.rcVent.widthThickness
                                      : s.rebateChanger.widthThickness;
        const double rcHeight = pivot  ? s.pivotTransfer.heightThickness
                                : vent ? s.rcVent.heightThickness
                                       : s.rebateChanger.heightThickness;
        double width = 0.0, height = 0.0;
        if (vent) {
            width = p.glassWidth + 2.0 * s.vent.widthThickness - 2.0 * s.vent.overlap + 2.0 * rcWidth;
            height = p.glassHeight + 2.0 * s.vent.heightThickness - 2.0 * s.vent.overlap + 2.0 * rcHeight;
        } else if (z) {
            width = p.glassWidth + 2.0 * s.rcZTransom.insert;
            height = p.glassHeight;
        } else {
            width = p.glassWidth + 2.0 * rcWidth;
            height = p.glassHeight + 2.0 * rcHeight;
        }
        std::int64_t widths = 2, heights = 2;
        if (pivot) {
            // The opening decides which way the pane is split at the hinge.
            if (p.ventType == 6) {
                height = (height - s.pivotTransfer.hingeThickness) / 2.0;
                heights = 4;
            } else {
                width = (width - s.pivotTransfer.hingeThickness) / 2.0;
                widths = 4;
            }
        }
        if (z) {
            // The top- and bottom-width lists depend on which sides carry a
            // Z rebate changer, which this pass does not read yet.
            lengths(it, s.rcZTransom.height, height, heights, section);
            pieces(it, s.rcZTransom.perBox, 1, section);
            continue;
        }
        const FrameLists& lists = vent ? s.rcVent.materials : s.rebateChanger.materials;
        lengths(it, lists.width, width, widths, section);
        lengths(it, lists.height, height, heights, section);
        pieces(it, lists.perBox, 1, section);
    }
}

void TakeoffEngine::bead(const Item& it) {
    const QString section = QStringLiteral("Bead");
    if (!passes(it, section)) return;
    const CSystemObject& s = it.system;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        const CSystemObject::BeadMemberBlock* set = nullptr;
        bool zSet = false;
        if (p.kind == 1) {
            if (p.fill != kDummyBarVent && p.fill != kDummyBarVentRc) set = &s.ventBead;
        } else if (p.fill == kDummyVent || p.fill == kDummyVentBars) {
            set = &s.ventBead;
        } else if (p.fill != kDoorFill && p.fill != kNoOuterBottom) {
            zSet = it.item.zTransom != 0;
            set = zSet ? &s.zTransomBead : &s.fixedGlassBead;
        }
        if (!set) continue;
        labour(it, QStringLiteral("Bead"), set->labour, QStringLiteral("Box"));
        const double width = p.glassWidth + 2.0 * set->insertWidth;
        const double height = p.glassHeight + 2.0 * set->insertHeight;
        lengths(it, set->materials.width, width, zSet ? 1 : 2, section);
        lengths(it, set->materials.height, height, 2, section);
        if (p.kind == 0 && p.fill == kDummyVentBars) {
            // One more bead each way for every dummy bar crossing the pane.
            const std::int64_t bars = std::int64_t(p.dummyMullionCount) + p.dummyTransomCount;
            lengths(it, set->materials.width, width, 2 * bars, section);
            lengths(it, set->materials.height, width, 2 * bars, section);
        }
        pieces(it, set->materials.perBox, 1, section);
    }
}

// Additional material lines keep a length line's length where a system
// list keeps the cut thickness.
void TakeoffEngine::windowAdditional(const Item& it) {
    const QString section = QStringLiteral("Dummy");
    if (!passes(it, section)) return;
    it.item.inLengthMaterials.map.forEachRecord(
        [&](const QString&, const COrderMaterialObject& m) { length(it.ctx, m.code, m.thickness, 1, section); });
    pieces(it, it.item.inPieceMaterials, 1, section);
}

void TakeoffEngine::orderAdditional(const COrderObject& order, const QString& orderNo) {
    ItemContext ctx;
    ctx.orderNo = orderNo;
    ctx.family = ItemFamily::OrderLines;
    ctx.colour = m_settings.colourOverride ? m_settings.overrideColour : QStringLiteral("White");
    m_sink.beginItem(ctx);
    order.additionalInLength.map.forEachRecord(
        [&](const QString&, const COrderMaterialObject& m) { length(ctx, m.code, m.thickness, 1, QString()); });
    order.additionalInPiece.map.forEachRecord(
        [&](const QString&, const COrderMaterialObject& m) { piece(ctx, m.code, m.quantity, QString()); });
    m_sink.endItem(ctx);
}

void TakeoffEngine::matRules(const Item& it) {
    const QString section = QStringLiteral("Dummy");
    if (!passes(it, section)) return;
    const QString colour = it.ctx.colourOrWhite();
    it.system.attachmentRules.map.forEachRecord([&](const QString&, const CMatRuleObject& rule) {
        const QString code = m_services.GetColouredMaterialCode(rule.name, colour);
        if (const CCuttingObject* orderList = m_sink.order().lengths.get(code)) {
            // Copies of the item's cuts, which already hold its quantity.
            const std::vector<std::int32_t> cuts(cutsOfItem(*orderList, it.ctx).begin(),
                                                 cutsOfItem(*orderList, it.ctx).end());
            const CCuttingObject* own = m_sink.item().lengths.get(code);
            const std::int64_t perUnitCuts = own ? own->cutCount() : 0;
            rule.inLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                LengthCall c;
                c.code = m.code;
                c.noCut = cuts.empty();
                c.length = cuts.empty() ? 1.0 : 0.0;
                c.orderQuantity = 1;
                c.keyText = it.ctx.key;
                c.section = section;
                if (c.noCut) {
                    m_sink.addLength(it.ctx, c);
                    return;
                }
                for (std::int32_t cut : cuts) {
                    c.length = cut;
                    m_sink.addLength(it.ctx, c);
                }
            });
            rule.inPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                PieceCall c;
                c.code = m.code;
                c.unitQuantity = double(m.quantity) * double(perUnitCuts);
                c.orderQuantity = c.unitQuantity * double(it.qty);
                c.keyText = rule.name;
                c.section = section;
                m_sink.addPieces(it.ctx, c);
            });
            return;
        }
        if (const CAddMatPcObject* own = m_sink.item().pieces.get(code)) {
            const double perUnit = double(own->totalQuantity);
            rule.inPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                piece(it.ctx, m.code, double(m.quantity) * perUnit, section);
            });
        }
    });
}

}  // namespace qel
