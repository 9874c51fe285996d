/*
 * Walks an order and turns each item into calls on a TakeoffSink: lengths to cut, pieces, labour
 * and glass panes. Each call carries a per-unit quantity, an order quantity and its section. run
 * takes the design items first, then each family list, then the order's own additional lines as
 * one last item, each bracketed by the sink's beginItem and endItem. A design item runs the passes
 * named in the settings in that order, each pass checking its section against the system's report
 * rows. Question passes also write item text from the rules and answers they apply.
 */
#include "costing/TakeoffEngine.h"

#include "costing/HardwareRules.h"
#include "costing/MemberGeometry.h"
#include "costing/PassSupport.h"
#include "data/OrderAdditional.h"
#include "data/OrderFamilies.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"
#include "platform/Services.h"

namespace qel {

using namespace passes;

std::vector<WindowPass> allWindowPasses() {
    // The passes in take-off order. DoorGlass, which runPass handles, is not among them.
    return {WindowPass::Outer,
            WindowPass::Mullion,
            WindowPass::Transome,
            WindowPass::Vent,
            WindowPass::DummyMullion,
            WindowPass::DummyTransome,
            WindowPass::DummyVent,
            WindowPass::RebateChanger,
            WindowPass::Cill,
            WindowPass::AddOn,
            WindowPass::VentQuestion,
            WindowPass::OuterQuestion,
            WindowPass::MatInLenQuestion,
            WindowPass::MatInPieceQuestion,
            WindowPass::FixedGlass,
            WindowPass::VentGlass,
            WindowPass::DummyVentGlass,
            WindowPass::DummyBarGlass,
            WindowPass::Bead,
            WindowPass::Door,
            WindowPass::WindowAdditional,
            WindowPass::MatRules,
            WindowPass::LengthRules};
}

EngineSettings cuttingListSettings(bool colourOverride, const QString& overrideColour) {
    EngineSettings s;
    s.colourOverride = colourOverride;
    s.overrideColour = overrideColour;
    s.filter = SectionFilter::CuttingOrder;
    // Leaves out the vent, outer and piece questions, the glass passes and LengthRules, and
    // filters by the Cutting Order column. cuttingList also renames the additional section and
    // makes matRules skip its filter.
    s.passes = {WindowPass::Outer,         WindowPass::Mullion,       WindowPass::Transome,
                WindowPass::Vent,          WindowPass::DummyMullion,  WindowPass::DummyTransome,
                WindowPass::DummyVent,     WindowPass::RebateChanger, WindowPass::Cill,
                WindowPass::AddOn,         WindowPass::MatInLenQuestion, WindowPass::Bead,
                WindowPass::Door,          WindowPass::WindowAdditional, WindowPass::MatRules};
    s.cuttingList = true;
    return s;
}

TakeoffEngine::TakeoffEngine(const TakeoffServices& services, TakeoffSink& sink, EngineSettings settings)
    : m_services(services), m_sink(sink), m_settings(std::move(settings)) {}

void TakeoffEngine::run(const COrderObject& order, const QString& orderNo) {
    // Numbering restarts at 1 for the design items and for each family list, so a number is the
    // item's place in its own list in key order.
    std::int32_t number = 0;
    for (const auto& [key, item] : order.designItems.map.inKeyOrder()) {
        const WalkingItem walking(ItemFamily::Design, key, item->reference);
        takeOffDesignItem(*item, orderNo, key, ++number);
        platform::workStep();  // a long order keeps its window painted
    }
    forEachFamilyList(order, [&](auto tag, const auto& items) {
        constexpr ItemFamily family = decltype(tag)::value;
        number = 0;
        for (const auto& [key, item] : items.map.inKeyOrder()) {
            const WalkingItem walking(family, key, item->reference);
            // The constexpr chain picks each family's take-off at compile time; a list with none
            // fails the build.
            if constexpr (family == ItemFamily::FoldingDoor)
                takeOffFoldingDoor(*item, orderNo, key, ++number);
            else if constexpr (family == ItemFamily::HorizontalSlider)
                takeOffSlider(*item, orderNo, key, ++number);
            else if constexpr (family == ItemFamily::VerticalSlider)
                takeOffVerticalSlider(*item, orderNo, key, ++number);
            else if constexpr (family == ItemFamily::Patio)
                takeOffPatio(*item, orderNo, key, ++number);
            else
                static_assert(family == ItemFamily::Patio, "a family list without its take-off");
            platform::workStep();
        }
    });
    // The order's own lines come after every item.
    orderAdditional(order, orderNo);
}

bool TakeoffEngine::numbersUsable(const CT9Object& item, const QString& key) {
    bool close = false;
    // A problem severe enough to end the report also asks the sink to close. A false result skips
    // the item.
    const bool usable = m_numbers.designItem(item, key, m_sink.messages(), close);
    if (close) m_sink.requestClose();
    return usable;
}

bool TakeoffEngine::numbersUsable(const CFamilyOrderItem& item, const CObject* system, const char* familyName,
                                  const QString& key) {
    bool close = false;
    const bool usable = m_numbers.familyItem(item, system, familyName, key, m_sink.messages(), close);
    if (close) m_sink.requestClose();
    return usable;
}

void TakeoffEngine::systemNotFound() {
    // The caller returns straight away, so the item gets no beginItem or endItem.
    m_sink.messages().add(QStringLiteral("System Not Found..!!! Ignore the Report..!!!"));
    m_sink.requestClose();
}

void TakeoffEngine::takeOffDesignItem(const CT9Object& item, const QString& orderNo, const QString& key,
                                      std::int32_t number) {
    const std::optional<ItemContext> context = itemContext(item, ItemFamily::Design, orderNo, key, number);
    // The context, system and number checks all run before beginItem, so a rejected item leaves no
    // empty item on the sink.
    if (!context) return;
    const ItemContext& ctx = *context;
    const CSystemObject* system = m_services.GetSystemObject(item.systemName);
    if (!system) return systemNotFound();
    if (!numbersUsable(item, key)) return;
    // qty is the item's stored quantity. Labour and glass use it as the order quantity, while
    // lengths and pieces use the context's quantity.
    const Item it{item, *system, ctx, item.quantity};
    m_sink.beginItem(ctx);
    for (WindowPass p : m_settings.passes) runPass(p, it);
    m_sink.endItem(ctx);
}

void TakeoffEngine::runPass(WindowPass pass, const Item& it) {
    // VentGlass and DummyVentGlass share ventGlass; Door and DoorGlass share doors, the latter
    // with its flag set.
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
        case WindowPass::Mullion:
            return mullion(it);
        case WindowPass::DummyMullion:
            return dummyMullion(it);
        case WindowPass::DummyTransome:
            return dummyTransome(it);
        case WindowPass::DummyVent:
            return dummyVent(it);
        case WindowPass::AddOn:
            return addOn(it);
        case WindowPass::DummyBarGlass:
            return dummyBarGlass(it);
        case WindowPass::Door:
            return doors(it);
        case WindowPass::DoorGlass:
            return doors(it, true);
        case WindowPass::LengthRules:
            return lengthRules(it);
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
    // For example, 2 per unit on 3 items gives 6.
    c.orderQuantity = perUnit * ctx.quantity;
    c.onDoor = ctx.door != 0;
    c.keyText = ctx.key;
    c.section = section;
    m_sink.addLength(ctx, c);
}

void TakeoffEngine::piece(const ItemContext& ctx, const QString& code, double perUnit, const QString& section) {
    PieceCall c;
    c.code = code;
    c.unitQuantity = perUnit;
    c.orderQuantity = perUnit * double(ctx.quantity);
    c.onDoor = ctx.door != 0;
    c.keyText = ctx.key;
    c.section = section;
    m_sink.addPieces(ctx, c);
}

void TakeoffEngine::lengths(const Item& it, const MaterialList& list, double mm, std::int64_t perUnit,
                            const QString& section) {
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        // Each material is cut at the length plus its own adjustment; for example, 1200 with −10
        // gives 1190.
        length(it.ctx, m.code, mm + m.adjustment, perUnit, section);
    });
}

void TakeoffEngine::pieces(const Item& it, const MaterialList& list, std::int64_t perUnit, const QString& section) {
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        // Each material's quantity × perUnit; for example, 4 per box with perUnit 2 gives 8.
        piece(it.ctx, m.code, double(m.quantity) * double(perUnit), section);
    });
}

void TakeoffEngine::labour(const Item& it, const QString& name, double price, const QString& unit) {
    // One labour unit at the price, with the item quantity as the order quantity.
    m_sink.addLabour(it.ctx, LabourCall{name, price, it.qty, 1, unit});
}

void TakeoffEngine::glass(const Item& it, const PaneRecord& pane, std::size_t index, PaneKind kind, double width,
                          double height, const QString& name, QChar subPane) {
    // Pane glass is keyed by the pane's index. An empty or missing text falls back to the default
    // fixed glass for fixed panes and to the default vent glass for any other kind.
    const CGlassUpdateObject* g = it.item.glass.get(QString::number(index));
    GlassPaneCall c;
    c.glassText = g ? g->glass : QString();
    if (c.glassText.isEmpty())
        c.glassText = kind == PaneKind::Fixed ? it.item.defaultFixedGlass : it.item.defaultVentGlass;
    // The code is the text before " - ".
    c.glassCode = codeOf(c.glassText);
    c.width = width;
    c.height = height;
    c.unitQuantity = 1;
    c.orderQuantity = it.qty;
    c.itemNumber = it.ctx.number;
    c.kind = kind;
    c.paneNumber = pane.number;
    c.paneIndex = std::int32_t(index);
    c.subPane = subPane;
    c.printedName = name;
    c.minimumArea = it.item.minimumGlassArea;
    takeGlassPane(it.ctx, c, it.item.systemName);
}

namespace {


// The pane as the item's drawing and reports name it.
QString paneWords(const ItemContext& ctx, const GlassPaneCall& c) {
    // Uses the most specific name the call carries: the door sub-pane, then a design item's
    // printed name, a pane number, the door row, and otherwise the leaves.
    if (c.kind == PaneKind::DoorSubPane)
        return QStringLiteral("door pane %1(%2)").arg(c.paneNumber).arg(c.subPane);
    if (ctx.family == ItemFamily::Design && !c.printedName.isEmpty()) return QStringLiteral("pane ") + c.printedName;
    if (c.paneNumber > 0) return QStringLiteral("pane %1").arg(c.paneNumber);
    if (c.doorRow == 1) return QStringLiteral("the pane above the mid rail");
    if (c.doorRow == 2) return QStringLiteral("the pane below the mid rail");
    return QStringLiteral("the leaves");
}

}  // namespace

void TakeoffEngine::takeGlassPane(const ItemContext& ctx, const GlassPaneCall& call, const QString& system) {
    // A blank code is not sent to the sink. It is reported instead, with a second text built from
    // the order number, item mark and pane words.
    if (!call.glassCode.trimmed().isEmpty()) {
        m_sink.addGlass(ctx, call);
        return;
    }
    const QString pane = paneWords(ctx, call);
    // One pass of arg(), so that no text of the data is read as a placeholder.
    m_sink.messages().add(
        QStringLiteral("%1 item %2 (Ref: %3): no glass for %4: system \"%5\" names none, so the glass is left "
                       "out. Set the glass in the system (or on the item) and take the report again.")
            .arg(QString::fromLatin1(familyWord(ctx.family)), ctx.key, ctx.reference, pane, system),
        QStringLiteral("no glass\n") + ctx.orderNo + u'\n' + ctx.itemMark() + u'\n' + pane);
}

// ---- passes ----

void TakeoffEngine::outer(const Item& it) {
    const QString section = QStringLiteral("Outer");
    if (!passes(it, section)) return;
    // Outer labour is taken once per item; additional labour only when positive.
    labour(it, QStringLiteral("Outer"), it.system.outer.labour, QStringLiteral("Box"));
    if (it.item.additionalLabour > 0)
        labour(it, QStringLiteral("Additional Labour"), it.item.additionalLabour, QStringLiteral("Qty"));
    // membersByNumber stops at the first gap, so members numbered past a gap are not cut here.
    for (const CLengthObject* m : membersByNumber(it.item)) {
        if (!m->memberName.startsWith(QLatin1String("Outer"))) continue;
        // A member is cut only when outerCutLength yields a length.
        if (const auto cut = outerCutLength(*m, it.item, it.system)) memberLengths(it, *m, *cut, section);
    }
    pieces(it, it.system.outer.materials.perBox, 1, section);
}

void TakeoffEngine::transome(const Item& it) {
    const QString section = QStringLiteral("Transome");
    if (!passes(it, section)) return;
    for (const CLengthObject* m : membersByNumber(it.item)) {
        if (m->kind != CLengthObject::Transom) continue;
        // Labour and the transom pieces are counted for each transom member, not once per item.
        labour(it, QStringLiteral("Transome"), it.system.transom.labour, QStringLiteral("Length"));
        const double cut = transomCutLength(*m, it.item, it.system);
        lengths(it, m->materials, cut, 1, section);
        pieces(it, it.system.transom.materials.inPiece, 1, section);
        // A plain transom between two fixed glasses of a Z-transom design
        // carries the Z bead's extra profile along it.
        if (it.item.zTransom != 0 && m->cut.nonStandardMember == 0 &&
            TakeoffServices::CheckTransomeNeighboursForFG(m->number, it.item))
            lengths(it, it.system.zTransomBead.normalTransomWidth, cut, 1, section);
    }
}

void TakeoffEngine::vent(const Item& it) {
    const QString section = QStringLiteral("Vent");
    if (!passes(it, section)) return;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        // Only panes of kind 1. Each takes two widths and two heights at its sash size.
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
    // A cill value of 1 or less takes nothing off.
    if (!passes(it, section) || it.item.cill <= 1) return;
    // The cill length is the item width plus the addition; for example, 1200 + 50 gives 1250.
    const double mm = it.item.width + it.item.cillWidthAddition;
    const QString code = codeOf(it.item.cillMaterial);
    // The cill material is cut only when its text yields a code. Labour and the system's cill
    // lists are taken either way.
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
        // Blank and Not Required answers are passed over without ending the walk.
        if (answer.isEmpty() || answer == kNotRequired) return;
        const CRuleCategoryObject* category = nullptr;
        // Categories match by exact name, first in map order. Without the systems document, no
        // category is found and the first remaining answer ends the walk.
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
    // The rule input is sash area in m² × this weight; for example, 600 × 1000 mm at 10 gives 6.
    const double glassWeight = m_services.GetMaterialWeight(codeOf(it.item.defaultVentGlass));
    QString text;
    forEachRuleAnswer(
        it.system.reportRows, it.item.ventAnswers, [&](const QString& question, const CRuleCategoryObject& category) {
            QStringList chosen;
            const std::size_t n = panesInUse(it.item);
            for (std::size_t i = 0; i < n; ++i) {
                const PaneRecord& p = it.item.frozenPanes[i];
                if (p.kind != 1) continue;
                const SashSize sash = ventSashSize(p, it.system);
                const VentRuleInput in{sash.width, sash.height, sash.width * sash.height / 1000000.0 * glassWeight,
                                       ventHingeName(p.ventType)};
                const VentRuleOutcome out = matchVentRules(category, in);
                // Each applied rule adds its pieces and a "V<n> ..." entry. A vent that matched no
                // rule adds a note to the messages instead.
                for (const CRuleObject* rule : out.applied) pieces(it, rule->materials, 1, question);
                if (!out.applied.empty()) chosen << appliedRulesText(QStringLiteral("V%1 ").arg(p.number), out.applied);
                if (out.applied.empty())
                    m_sink.messages().add(
                        ventRuleNote({it.ctx.number, it.ctx.reference, question, it.ctx.quantity, p.number}, in, out));
            }
            // The question's text is added even when nothing was chosen.
            text += questionText(question, chosen);
        });
    itemText(it, text);
}

void TakeoffEngine::outerQuestion(const Item& it) {
    // The item's width and height size the outer, length and piece questions alike.
    itemText(it, outerRuleQuestions({it.ctx, it.system.reportRows, double(it.item.width), double(it.item.height)},
                       it.item.outerAnswers));
}

void TakeoffEngine::matInLenQuestion(const Item& it) {
    itemText(it, lengthQuestions({it.ctx, it.system.reportRows, double(it.item.width), double(it.item.height)},
                    it.item.inLengthQuestions));
}

void TakeoffEngine::matInPieceQuestion(const Item& it) {
    itemText(it, pieceQuestions({it.ctx, it.system.reportRows, double(it.item.width), double(it.item.height)},
                   it.item.inPieceQuestions));
}

// ---- questions of every family ----

QString TakeoffEngine::outerRuleQuestions(const QuestionScope& q, const TextMap& answers) {
    QString text;
    forEachRuleAnswer(q.rows, answers, [&](const QString& question, const CRuleCategoryObject& category) {
        // Outer rules match on the item size. Each applied rule's materials become pieces at their
        // stored quantity.
        const std::vector<const CRuleObject*> applied = applyOuterRules(category, q.width, q.height);
        for (const CRuleObject* rule : applied)
            rule->materials.map.forEachRecord(
                [&](const QString&, const COrderMaterialObject& m) { piece(q.ctx, m.code, m.quantity, question); });
        QStringList chosen;
        if (!applied.empty()) chosen << appliedRulesText(QStringLiteral("Outer "), applied);
        text += questionText(question, chosen);
    });
    return text;
}

QString TakeoffEngine::lengthQuestions(const QuestionScope& scope, const RecordMap<CMatInLenQObject>& questions) {
    QString text;
    questions.forEachRecord([&](const QString&, const CMatInLenQObject& q) {
        // A question is skipped when its section is filtered out or it is not required.
        if (!sectionPasses(scope.rows, q.question, m_settings.filter) || q.required == 0) return;
        const QString code = codeOf(q.answers.trimmed());
        if (code.isEmpty() || code == kNotRequired) return;
        QStringList chosen;
        // Top and bottom use width plus adjustment, left and right use height plus adjustment, one
        // cut per non-zero side. For example, 1000 × 800 with 20 and all sides gives 1020, 1020,
        // 820 and 820.
        const double across = scope.width + q.adjustment, down = scope.height + q.adjustment;
        for (const auto& [side, mm] :
             {std::pair{q.top, across}, std::pair{q.bottom, across}, std::pair{q.left, down}, std::pair{q.right, down}})
            if (side != 0) {
                length(scope.ctx, code, mm, 1, q.question);
                chosen << QStringLiteral("%1 * %2").arg(QString::asprintf("%.0f", mm), code);
            }
        // A positive size with a positive quantity also adds that many cuts per unit.
        if (q.size > 0 && q.quantity > 0) {
            length(scope.ctx, code, q.size, q.quantity, q.question);
            chosen << QStringLiteral("%1 * %2 * %3").arg(QString::number(q.quantity), QString::number(q.size), code);
        }
        text += questionText(q.question, chosen);
    });
    return text;
}

QString TakeoffEngine::pieceQuestions(const QuestionScope& scope, const RecordMap<CMatInPieceQObject>& questions) {
    QString text;
    questions.forEachRecord([&](const QString&, const CMatInPieceQObject& q) {
        if (!sectionPasses(scope.rows, q.question, m_settings.filter) || q.required == 0) return;
        const QString code = codeOf(q.answers.trimmed());
        if (code.isEmpty() || code == kNotRequired) return;
        // One piece call with the question's quantity, and its entry in the text.
        piece(scope.ctx, code, q.quantity, q.question);
        text += questionText(q.question, {QStringLiteral("%1 * %2").arg(QString::number(q.quantity), code)});
    });
    return text;
}

void TakeoffEngine::fixedGlass(const Item& it) {
    if (!passes(it, QStringLiteral("Fixed Glass"))) return;
    QStringList listed;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        // Fixed panes only, without the dummy-vent, door, no-outer-bottom and dummy-vent-bar
        // fills.
        if (p.kind != 0 || p.fill == kDummyVent || p.fill == kDoorFill || p.fill == kNoOuterBottom ||
            p.fill == kDummyVentBars)
            continue;
        const SashSize size = fixedGlassSize(p, it.item, it.system);
        glass(it, p, i, PaneKind::Fixed, size.width, size.height, QStringLiteral("FG%1").arg(p.number));
        listed << paneSizeText(QStringLiteral("FG%1").arg(p.number), size.width, size.height);
    }
    // The sizes go into the item text only when at least one pane was taken.
    if (!listed.isEmpty()) itemText(it, QStringLiteral("\n\nFixed Glass : \n\t") + listed.join(QStringLiteral(", ")));
}

void TakeoffEngine::ventGlass(const Item& it, bool dummy) {
    if (!passes(it, QStringLiteral("Vent Glass"))) return;
    const std::size_t n = panesInUse(it.item);
    const CSystemObject::GlassInsert& insert = it.system.ventGlassInsert;
    QStringList listed;
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        // The dummy pass takes fixed panes filled as dummy vents. The normal pass takes vent panes
        // without the dummy bar fills.
        const bool take = dummy ? (p.kind == 0 && p.fill == kDummyVent)
                                : (p.kind == 1 && p.fill != kDummyBarVent && p.fill != kDummyBarVentRc);
        if (!take) continue;
        // Glass plus the insert on both sides; for example, 500 + 2 × 5 = 510.
        const double width = p.glassWidth + 2.0 * insert.width, height = p.glassHeight + 2.0 * insert.height;
        glass(it, p, i, dummy ? PaneKind::DummyVent : PaneKind::Vent, width, height,
              QStringLiteral("VG%1").arg(p.number));
        listed << paneSizeText((dummy ? QStringLiteral("DVG%1") : QStringLiteral("VG%1")).arg(p.number), width, height);
    }
    if (!listed.isEmpty())
        itemText(it, (dummy ? QStringLiteral("\n\nDummy Vent Glass : \n\t") : QStringLiteral("\n\nVent Glass : \n\t")) +
                         listed.join(QStringLiteral(", ")));
}

void TakeoffEngine::rebateChanger(const Item& it) {
    const QString section = QStringLiteral("Rebate Changer");
    if (!passes(it, section)) return;
    const CSystemObject& s = it.system;
    const bool pivot = s.casementType == 2;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        // Only these four fills carry rebate changers.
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
            // Round the sash: glass + 2 sash thicknesses − 2 overlaps + 2 changer thicknesses. For
            // example, 500 + 120 − 16 + 20 = 624.
            width = p.glassWidth + 2.0 * s.vent.widthThickness - 2.0 * s.vent.overlap + 2.0 * rcWidth;
            height = p.glassHeight + 2.0 * s.vent.heightThickness - 2.0 * s.vent.overlap + 2.0 * rcHeight;
        } else if (z) {
            // A Z changer widens by its insert only and keeps the glass height.
            width = p.glassWidth + 2.0 * s.rcZTransom.insert;
            height = p.glassHeight;
        } else {
            // A fixed pane adds the changer thickness on each side.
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
            // A Z rebate changer stands on each side of the pane that is on the frame.
            if (p.topSide == kFrameSide) lengths(it, s.rcZTransom.topWidth, width, widths / 2, section);
            if (p.bottomSide == kFrameSide) lengths(it, s.rcZTransom.bottomWidth, width, widths / 2, section);
            // Z heights are taken on both sides, and the pane then skips the ordinary lists.
            lengths(it, s.rcZTransom.height, height, heights, section);
            pieces(it, s.rcZTransom.perBox, 1, section);
            continue;
        }
        // A vent uses the vent changer's lists; any other pane uses the plain changer's lists.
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
        // A vent split by dummy bars is beaded per sub-pane instead of as one pane.
        if (p.kind == 1 && splitByDummyBars(p)) {
            // Every sub-pane between the dummy bars has its own beads.
            const PaneSplit split = dummyBarSplit(p, s);
            for (double row : split.rows)
                for (double column : split.columns) beadSet(it, s.ventBead, column, row, 2, section);
            continue;
        }
        // Vents and dummy vents take the vent bead; other panes take the Z-transom or fixed-glass
        // bead; door and no-outer-bottom fills take none.
        if (p.kind == 1) {
            set = &s.ventBead;
        } else if (p.fill == kDummyVent || p.fill == kDummyVentBars) {
            set = &s.ventBead;
        } else if (p.fill != kDoorFill && p.fill != kNoOuterBottom) {
            zSet = it.item.zTransom != 0;
            set = zSet ? &s.zTransomBead : &s.fixedGlassBead;
        }
        if (!set) continue;
        if (p.kind == 0 && p.fill == kDummyVentBars) {
            labour(it, QStringLiteral("Bead"), set->labour, QStringLiteral("Box"));
            const double width = p.glassWidth + 2.0 * set->insertWidth;
            const double height = p.glassHeight + 2.0 * set->insertHeight;
            lengths(it, set->materials.width, width, 2, section);
            lengths(it, set->materials.height, height, 2, section);
            // One more bead each way for every dummy bar crossing the pane.
            const std::int64_t bars = std::int64_t(p.dummyMullionCount) + p.dummyTransomCount;
            lengths(it, set->materials.width, width, 2 * bars, section);
            lengths(it, set->materials.height, width, 2 * bars, section);
            pieces(it, set->materials.perBox, 1, section);
            continue;
        }
        // A Z-transom bead takes one width instead of two.
        beadSet(it, *set, p.glassWidth, p.glassHeight, zSet ? 1 : 2, section);
    }
}

void TakeoffEngine::beadSet(const Item& it, const CSystemObject::BeadMemberBlock& set, double glassWidth,
                            double glassHeight, std::int64_t widths, const QString& section) {
    // Labour and per-box pieces once per set; heights are always two.
    labour(it, QStringLiteral("Bead"), set.labour, QStringLiteral("Box"));
    lengths(it, set.materials.width, glassWidth + 2.0 * set.insertWidth, widths, section);
    lengths(it, set.materials.height, glassHeight + 2.0 * set.insertHeight, 2, section);
    pieces(it, set.materials.perBox, 1, section);
}

// The item's additional length lines keep their length where a system list
// keeps the cut thickness.
void TakeoffEngine::windowAdditional(const Item& it) {
    // The cutting list files these under Additional Material and other reports under Dummy, so
    // each report's own row decides.
    const QString section = m_settings.cuttingList ? QStringLiteral("Additional Material") : QStringLiteral("Dummy");
    if (!passes(it, section)) return;
    it.item.inLengthMaterials.map.forEachRecord(
        [&](const QString&, const COrderMaterialObject& m) { length(it.ctx, m.code, m.thickness, 1, section); });
    pieces(it, it.item.inPieceMaterials, 1, section);
}

void TakeoffEngine::orderAdditional(const COrderObject& order, const QString& orderNo) {
    ItemContext ctx;
    ctx.orderNo = orderNo;
    ctx.family = ItemFamily::OrderLines;
    // The colour is the override colour when set, otherwise White.
    ctx.colour = m_settings.colourOverride ? m_settings.overrideColour : QStringLiteral("White");
    m_sink.beginItem(ctx);
    // The order's own lines are the order's numbers: one out of range
    // closes the report.
    const auto usable = [&](const char* list, const QString& key, const COrderMaterialObject& m,
                            NumberKind quantity = NumberKind::Pieces) {
        // A line with a number problem is left out and closes the report.
        const auto problem = recordNumberProblem(m, quantity);
        if (!problem) return true;
        m_sink.messages().add(QStringLiteral("Order %1 line %2 (%3): %4. Ignore the Report..!!!")
                                  .arg(QLatin1String(list), key, m.code, problem->text()));
        m_sink.requestClose();
        return false;
    };
    order.additionalInLength.map.forEachRecord([&](const QString& key, const COrderMaterialObject& m) {
        // Additional lengths are checked as lengths and the other lines as piece counts. A line
        // that passes goes on with no section name.
        if (usable("additional length", key, m, NumberKind::Length))
            length(ctx, m.code, orderLineLength(m), 1, QString());
    });
    order.additionalInPiece.map.forEachRecord([&](const QString& key, const COrderMaterialObject& m) {
        if (usable("additional piece", key, m)) piece(ctx, m.code, m.quantity, QString());
    });
    // The external lines are priced by the reports from the order alone.
    order.externalMaterials.map.forEachRecord(
        [&](const QString& key, const COrderMaterialObject& m) { usable("external", key, m); });
    m_sink.endItem(ctx);
}

void TakeoffEngine::matRules(const Item& it) {
    const QString section = QStringLiteral("Dummy");
    // The cutting list takes attachment rules whatever the filter; other reports need the Dummy
    // section to pass.
    if (!m_settings.cuttingList && !passes(it, section)) return;
    attachmentRules(it.ctx, it.qty, it.system.attachmentRules, section);
}

void TakeoffEngine::attachmentRules(const ItemContext& ctx, std::int64_t qty, const Collection<CMatRuleObject>& rules,
                                    const QString& section) {
    const QString colour = ctx.colourOrWhite();
    rules.map.forEachRecord([&](const QString&, const CMatRuleObject& rule) {
        const QString code = m_services.GetColouredMaterialCode(rule.name, colour);
        if (const CCuttingObject* orderList = m_sink.order().lengths.get(code)) {
            // Copies of the item's cuts, which already hold its quantity.
            const std::span<const std::int32_t> ofItem = cutsOfItem(*orderList, ctx);
            const std::vector<std::int32_t> cuts(ofItem.begin(), ofItem.end());
            const CCuttingObject* own = m_sink.item().lengths.get(code);
            const std::int64_t perUnitCuts = own ? own->cutCount() : 0;
            rule.inLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                LengthCall c;
                c.code = m.code;
                // With no cuts, a single noCut call of length 1 is recorded instead.
                c.noCut = cuts.empty();
                c.length = cuts.empty() ? 1.0 : 0.0;
                c.orderQuantity = 1;
                c.onDoor = ctx.door != 0;
                c.keyText = ctx.key;
                c.section = section;
                if (c.noCut) {
                    m_sink.addLength(ctx, c);
                    return;
                }
                // The item's cuts hold its quantity; one unit's share goes to its own list.
                const std::size_t perUnit = m_settings.attachedItemCuts ? cuts.size() / std::size_t(std::max<std::int64_t>(qty, 1)) : 0;
                for (std::size_t i = 0; i < cuts.size(); ++i) {
                    c.length = cuts[i];
                    c.unitQuantity = i < perUnit ? 1 : 0;
                    m_sink.addLength(ctx, c);
                }
            });
            rule.inPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                PieceCall c;
                c.code = m.code;
                // For example, 2 per cut with 4 cuts per unit gives 8, and 24 for 3 items.
                c.unitQuantity = double(m.quantity) * double(perUnitCuts);
                c.orderQuantity = c.unitQuantity * double(qty);
                c.onDoor = ctx.door != 0;
                c.keyText = rule.name;
                c.section = section;
                m_sink.addPieces(ctx, c);
            });
            return;
        }
        if (const CAddMatPcObject* own = m_sink.item().pieces.get(code)) {
            // Piece rules scale with the item's own total of the material.
            const double perUnit = double(own->totalQuantity);
            rule.inPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                piece(ctx, m.code, double(m.quantity) * perUnit, section);
            });
        }
    });
}

}  // namespace qel
