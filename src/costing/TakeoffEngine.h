#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "costing/ItemNumbers.h"
#include "costing/SectionFilter.h"
#include "costing/TakeoffSink.h"
#include "data/WinSystemObject.h"

namespace qel {

class COrderObject;
class CDoorOrderObject;
class CDoorSystemObject;
class CFoldingDoorOrderObject;
class CFoldingDoorSystemObject;
class CSecGlzOrderObject;
class CPatioOrderObject;
class CSlidingOrderItem;
class CRuleCategoryObject;
class CFamilyOrderItem;
class CSystemObject;
class CT9Object;
class CVerSldrOrderObject;
class CVerSldrSystemObject;
class CMatRuleObject;
struct PaneRecord;

// The passes over a window, shopfront or door item that this engine runs,
// in the order it runs them.
enum class WindowPass {
    Outer,
    Mullion,
    Transome,
    Vent,
    DummyMullion,
    DummyTransome,
    DummyVent,
    RebateChanger,
    Cill,
    AddOn,
    VentQuestion,
    OuterQuestion,
    MatInLenQuestion,
    MatInPieceQuestion,
    FixedGlass,
    VentGlass,
    DummyVentGlass,
    DummyBarGlass,
    Bead,
    Door,
    WindowAdditional,
    MatRules,
    LengthRules,
    // The doors' glass alone (the glass reports): the doors are found and
    // named as the door pass does, their members, questions and rules not.
    DoorGlass,
};
std::vector<WindowPass> allWindowPasses();

struct EngineSettings {
    bool colourOverride = false;  // every item in overrideColour
    QString overrideColour;
    SectionFilter filter = SectionFilter::Off;
    std::vector<WindowPass> passes = allWindowPasses();
    // Attachment rules also give one unit's share of the attached cuts to
    // the item's own lists (reports that price each item).
    bool attachedItemCuts = false;
    // The workshop's cutting list: lengths only (see cuttingListSettings).
    bool cuttingList = false;
    // The style and attachment rules of the sliding and folding families,
    // and the patio's length adjustments (the production sheets leave the
    // rules out).
    bool familyRules = true;
    bool patioLengthRules = true;
    // Folding doors, sliders and patios take off their glass alone (the
    // glass reports): no members, questions, balances or rules, and so none
    // of their notes.
    bool familyGlassOnly = false;
};

// The cutting list's take-off, one option rather than passes of its own:
// the window passes that cut lengths on the "Cutting Order" rows; the
// item's additional lengths under "Additional Material"; attachment rules
// and door members unfiltered, the door bead and the door's length
// questions on the door system's rows; the patio's "Outer", "Cill",
// "Patio Panel", "Bead" and "Dummy Panel" on its own rows with its length
// questions and length adjustment; the folding door, slider and vertical
// slider unfiltered. No questions that only add pieces, no hardware or
// style rules, no balances: glass passes only size the beads and apply the
// sliding families' glass rules.
EngineSettings cuttingListSettings(bool colourOverride, const QString& overrideColour);

// Takes an order off into a sink: the order's design items by their keys
// "1", "2", ..., each in its colour (or the override) on its window
// system, through the passes in their order; then its folding doors,
// horizontal sliders, vertical sliders and patios, and last the order's
// additional lines. It reads the order and never
// changes it. Problems go to the sink's messages; a missing window system
// also asks the report to close.
class TakeoffEngine {
public:
    TakeoffEngine(const TakeoffServices& services, TakeoffSink& sink, EngineSettings settings = {});

    void run(const COrderObject& order, const QString& orderNo);
    // One design item under its key and running number.
    void takeOffDesignItem(const CT9Object& item, const QString& orderNo, const QString& key, std::int32_t number);
    // One folding door: outer, cill, glass, panels (through the family
    // builders, into the whole-order collections) and beads.
    // The take-off of a family item by its record: a new family's record
    // has none until it is written.
    void takeOff(const CFoldingDoorOrderObject& item, const QString& orderNo, const QString& key, std::int32_t number) {
        takeOffFoldingDoor(item, orderNo, key, number);
    }
    void takeOff(const CSecGlzOrderObject& item, const QString& orderNo, const QString& key, std::int32_t number) {
        takeOffSlider(item, orderNo, key, number);
    }
    void takeOff(const CVerSldrOrderObject& item, const QString& orderNo, const QString& key, std::int32_t number) {
        takeOffVerticalSlider(item, orderNo, key, number);
    }
    void takeOff(const CPatioOrderObject& item, const QString& orderNo, const QString& key, std::int32_t number) {
        takeOffPatio(item, orderNo, key, number);
    }
    void takeOffFoldingDoor(const CFoldingDoorOrderObject& item, const QString& orderNo, const QString& key,
                            std::int32_t number);

    // One horizontal slider: outer, cill, glass with its glass rule, panels
    // through the family builders (order and item lists), beads.
    void takeOffSlider(const CSecGlzOrderObject& item, const QString& orderNo, const QString& key, std::int32_t number);

    // One patio: as the slider, with fixed leaves at their own glass height
    // and without rails, and door leaves' panel pieces.
    void takeOffPatio(const CPatioOrderObject& item, const QString& orderNo, const QString& key, std::int32_t number);

    // A report's own walk over one family of an order's items: only those
    // the number check lets through (the others noted in the sink's
    // messages, once, as the take-off notes them), in key order with their
    // running numbers. The engine's own take-off of such an item does not
    // note it again.
    template <class Items, class Fn>
    void forEachUsable(const Items& items, Fn&& fn) {
        bool close = false;
        m_numbers.forEachUsable(items, m_sink.messages(), close, std::forward<Fn>(fn));
        if (close) m_sink.requestClose();
    }

private:
    template <class Family>
    void takeOffSliding(const CSlidingOrderItem& item, const QString& orderNo, const QString& key, std::int32_t number);
    struct Item;
    // The outer frame lists of a sliding or folding family.
    struct FamilyOuter {
        const MaterialList* top;
        const MaterialList* bottom;
        const MaterialList* sides;
        const MaterialList* perBox;
        double sideLength;
        QString prefix;  // "FD", "SG", ...
        double labour;
    };
    void familyOuter(const ItemContext& ctx, const CFamilyOrderItem& item, const FamilyOuter& outer);
    void familyCill(const ItemContext& ctx, const CFamilyOrderItem& item, const QString& prefix, double labour);
    struct FoldingDoor;
    // The context of an item of any family; none (and noted) for a quantity
    // below 1: an item that cannot be made is not priced as if it could.
    template <class Record>
    std::optional<ItemContext> itemContext(const Record& item, ItemFamily family, const QString& orderNo,
                                           const QString& key, std::int32_t number);
    void systemNotFound();
    void fdOuter(const FoldingDoor& fd);
    void fdCill(const FoldingDoor& fd);
    void fdGlass(const FoldingDoor& fd);
    void fdPanels(const FoldingDoor& fd);
    void fdBeads(const FoldingDoor& fd);
    void familyLabour(const ItemContext& ctx, const QString& name, double price, const QString& unit);
    void familyLengths(const ItemContext& ctx, const MaterialList& list, double length, std::int64_t perUnit);
    void familyPieces(const ItemContext& ctx, const MaterialList& list, std::int64_t perUnit);

    void runPass(WindowPass pass, const Item& it);
    bool passes(const Item& it, const QString& section) const;

    void outer(const Item& it);
    void transome(const Item& it);
    void vent(const Item& it);
    void cill(const Item& it);
    // Where an item's questions are asked: its context, the report rows
    // that filter them, and the item's width and height.
    struct QuestionScope {
        const ItemContext& ctx;
        const Collection<CReportObject>& rows;
        double width;
        double height;
    };
    void forEachRuleAnswer(const Collection<CReportObject>& rows, const TextMap& answers,
                           const std::function<void(const QString&, const CRuleCategoryObject&)>& fn);
    // Each returns the item text of what it chose.
    QString outerRuleQuestions(const QuestionScope& scope, const TextMap& answers);
    QString lengthQuestions(const QuestionScope& scope, const RecordMap<CMatInLenQObject>& questions);
    QString pieceQuestions(const QuestionScope& scope, const RecordMap<CMatInPieceQObject>& questions);
    void ventQuestion(const Item& it);
    void outerQuestion(const Item& it);
    void matInLenQuestion(const Item& it);
    void matInPieceQuestion(const Item& it);
    void fixedGlass(const Item& it);
    void ventGlass(const Item& it, bool dummy);
    void rebateChanger(const Item& it);
    void bead(const Item& it);
    void windowAdditional(const Item& it);
    void orderAdditional(const COrderObject& order, const QString& orderNo);
    void matRules(const Item& it);

    // ---- the member, dummy-bar, add-on and length-rule passes (WindowPasses.cpp) ----
    void mullion(const Item& it);
    void dummyMullion(const Item& it);
    void dummyTransome(const Item& it);
    void dummyVent(const Item& it);
    void addOn(const Item& it);
    void dummyBarGlass(const Item& it);
    void lengthRules(const Item& it);
    // A member's materials at a length, cut into bar pieces when the member is.
    void memberLengths(const Item& it, const CLengthObject& member, double length, const QString& section);
    void beadSet(const Item& it, const CSystemObject::BeadMemberBlock& set, double glassWidth, double glassHeight,
                 std::int64_t widths, const QString& section);
    void itemText(const Item& it, const QString& text);

    // ---- doors (DoorPasses.cpp) ----
    struct Door;
    void doors(const Item& it, bool glassOnly = false);
    void doorMembers(const Door& d);
    void doorGlass(const Door& d);
    void doorQuestions(const Door& d);
    void doorRules(const Door& d);
    void attachmentRules(const ItemContext& ctx, std::int64_t qty, const Collection<CMatRuleObject>& rules,
                         const QString& section);

    void lengths(const Item& it, const MaterialList& list, double length, std::int64_t perUnit, const QString& section);
    void pieces(const Item& it, const MaterialList& list, std::int64_t perUnit, const QString& section);
    void length(const ItemContext& ctx, const QString& code, double length, std::int64_t perUnit,
                const QString& section);
    void piece(const ItemContext& ctx, const QString& code, double perUnit, const QString& section);
    void labour(const Item& it, const QString& name, double price, const QString& unit);
    void glass(const Item& it, const PaneRecord& pane, std::size_t index, PaneKind kind, double width, double height,
               const QString& name, QChar subPane = QChar());
    // Every glass pane of every family goes through here: a pane without a
    // glass code is noted once (the item, the pane, the system that names
    // no glass for it) and left out, never priced as a nameless 0.00.
    void takeGlassPane(const ItemContext& ctx, const GlassPaneCall& call, const QString& system);

    // Whether an item's numbers may enter the take-off; noted when not.
    bool numbersUsable(const CT9Object& item, const QString& key);
    bool numbersUsable(const CFamilyOrderItem& item, const CObject* system, const char* familyName, const QString& key);

    const TakeoffServices& m_services;
    TakeoffSink& m_sink;
    EngineSettings m_settings;
    ItemNumberCheck m_numbers{m_services};

public:
    // One vertical slider: outer, cill, glass with its glass rule, both
    // sashes through the family builders, balances, beads, questions and
    // style attachments, each section on the vertical-slider system's own
    // report rows.
    void takeOffVerticalSlider(const CVerSldrOrderObject& item, const QString& orderNo, const QString& key,
                               std::int32_t number);

private:
    struct VerticalSlider;
    // A sliding sash or vent offered to the vent rules, always top hung.
    struct FamilyVent {
        std::int32_t number = 0;
        double width = 0.0;
        double height = 0.0;
    };
    void familyVentQuestions(const QuestionScope& scope, const TextMap& answers, const std::vector<FamilyVent>& vents,
                             double glassWeight);
    // Material attachment rules of a family system, on the item's own cuts.
    // Style rules named by one of names (the style, a cut style): lengths
    // at length, pieces for one of the item. With sizeLimits, only rules
    // whose minimum width or height the item exceeds.
    void familyStyleRules(const ItemContext& ctx, const Collection<CMatRuleObject>& rules, const QStringList& names,
                          double length, bool sizeLimits, double width, double height, const QString& section);
    void patioLengthAdjustment(const ItemContext& ctx, const CPatioSystemObject& system, double width,
                               double clearHeight);
    void fdStyleAttachments(const FoldingDoor& fd);
    void familySectionLengths(const ItemContext& ctx, const MaterialList& list, double length, std::int64_t perUnit,
                              const QString& section);
    void familySectionPieces(const ItemContext& ctx, const MaterialList& list, std::int64_t perUnit,
                             const QString& section);
    void vsBalance(const VerticalSlider& vs);
};

template <class Record>
std::optional<ItemContext> TakeoffEngine::itemContext(const Record& item, ItemFamily family, const QString& orderNo,
                                                      const QString& key, std::int32_t number) {
    ItemContext ctx;
    ctx.orderNo = orderNo;
    ctx.family = family;
    ctx.key = key;
    ctx.number = number;
    ctx.reference = item.reference;
    ctx.colour = m_settings.colourOverride ? m_settings.overrideColour : item.colour;
    ctx.hardware = {item.handleColour, item.hingeColour};
    ctx.quantity = item.quantity;
    if (item.quantity >= 1) return ctx;
    // One pass of arg(), so that no text of the data is read as a placeholder.
    m_sink.messages().add(
        QStringLiteral("%1 item %2 (Ref: %3) has a quantity of %4: it is left out.")
            .arg(QString::fromLatin1(familyWord(family)), key, item.reference, QString::number(item.quantity)));
    return std::nullopt;
}

}  // namespace qel
