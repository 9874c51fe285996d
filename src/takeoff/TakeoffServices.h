#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "data/WorkingRecords.h"
#include "platform/Problems.h"
#include "takeoff/MaterialIndex.h"

namespace qel {

class CCompanyDoc;
class CMaterialDoc;
class CMaterialCustDoc;
class CSystemDoc;
class COrderDoc;
class CLibraryDoc;

class CSystemObject;
class CDoorSystemObject;
class CFoldingDoorSystemObject;
class CSecGlzSystemObject;
class CPatioSystemObject;
class CVerSldrSystemObject;
class CUValueObject;
class CGlassRuleCategoryObject;
class CGlassRuleObject;
class CT9Object;
class CDoorOrderObject;
class CLengthObject;
class CFamilyOrderItem;
class CFoldingDoorOrderObject;
class CSecGlzOrderObject;
class CPatioOrderObject;
class CVerSldrOrderObject;

// What the services read: the documents the main frame owns (never owned
// here; any may be missing, and a look-up in a missing document finds
// nothing) and the data folders.
struct TakeoffSources {
    CCompanyDoc* company = nullptr;
    CMaterialDoc* materials = nullptr;
    CMaterialCustDoc* customerMaterials = nullptr;
    CSystemDoc* systems = nullptr;
    COrderDoc* orders = nullptr;
    CLibraryDoc* library = nullptr;

    QString materialFolder;  // material icons: picture name + ".bmp"
    QString custMatFolder;   // icons of the copies of user materials
    QString picturesFolder;
    QString systemFolder;
};

// A material code and colour resolved against the material database.
// The base material is null when the code is not in the database, and then
// nothing else is set. The resolved code is empty when the colour is not
// among the variants or there are none; price and description are set only
// together with it. The rest comes from the base material whatever the
// colour gave.
struct ColouredMaterial : ColouredMaterialFields {
    CMaterialObject* material = nullptr;
    QString materialCategory;

    bool resolved() const { return !resolvedCode.isEmpty(); }
};

// The handle and hinge colours of the order item a piece material is for;
// "Default" keeps the colour the caller asked for.
struct HardwareColours {
    QString handle;
    QString hinge;
};

HardwareColours hardwareColoursOf(const CFamilyOrderItem& item);

// What an item's cuts and pieces carry: the order number and item key that
// mark the first cut of an item in a cut list, and the key text the pieces
// are counted under.
struct ItemMarks {
    QString orderNo;
    QString itemKey;
    QString reference;
};

// Where one item's take-off goes, in which colour, under which marks. A
// missing map skips that kind of material (lengths, pieces) or that copy
// (the second maps: the item's own, once per item). Pieces of a handle or
// hinge material take the hardware colours when there are any. Every
// problem met goes to problems, each once.
struct ItemOutputs {
    ItemOutputs(Problems& problems, CuttingMap* lengths, PieceMap* pieces = nullptr,
                CuttingMap* secondLengths = nullptr, PieceMap* secondPieces = nullptr, QString colour = {},
                ItemMarks marks = {}, std::optional<HardwareColours> hardware = {})
        : problems(problems),
          lengths(lengths),
          pieces(pieces),
          secondLengths(secondLengths),
          secondPieces(secondPieces),
          colour(std::move(colour)),
          marks(std::move(marks)),
          hardware(std::move(hardware)) {}

    Problems& problems;
    CuttingMap* lengths = nullptr;
    PieceMap* pieces = nullptr;
    CuttingMap* secondLengths = nullptr;
    PieceMap* secondPieces = nullptr;
    QString colour;
    ItemMarks marks;
    std::optional<HardwareColours> hardware;
};

// Moving one bar's cuts to a replacement material.
struct ReplacementMove {
    std::int32_t first = 0;  // where the next bar starts
    std::int32_t moved = 0;  // cuts moved; 0 means nothing changed
    QString problem;         // why nothing was moved, when that is the case
};

// How packing a cut list with a replacement material went.
struct ReplacementOutcome {
    enum class Status { Done, ReplacementUnusable, InvalidCalculation, BadBarLength };
    Status status = Status::Done;
    std::int32_t moved = 0;
    QString problem;  // for the report's messages
};

// The take-off and geometry services of the main frame. The frame holds
// one and forwards to it; reports, dialogs and tests use one of their own.
// The services keep nothing but a look-up index: they read the documents
// of the sources and write only into the collections passed in.
class TakeoffServices {
public:
    TakeoffServices() = default;
    explicit TakeoffServices(TakeoffSources sources) : m_src(std::move(sources)) {}
    TakeoffServices(const TakeoffServices&) = delete;
    TakeoffServices& operator=(const TakeoffServices&) = delete;

    const TakeoffSources& sources() const { return m_src; }
    // New documents or folders (File "Browse" reopens everything).
    void setSources(TakeoffSources sources);

    // ---- material look-ups (exact, case-sensitive code; first match in
    // the map's internal order) ----
    // Null also for a material with a number no real material has
    // (takeoff/NumberChecks.h).
    CMaterialObject* GetMaterialObject(const QString& code) const;
    // Why a code was not found: the material's number out of range, or
    // materialNotFoundNote.
    QString materialNote(const QString& code) const;
    double GetMaterialWeight(const QString& code) const;
    // The description, or the code itself when it is not in the database;
    // the flag says which.
    std::pair<bool, QString> GetItemDesc(const QString& code) const;
    QString GetMaterialDisplayCategory(const QString& code) const;
    // Glass texts: code, " - ", description.
    QString GetGlassCategory(const QString& glass) const;
    double GetGlassUG(const QString& glass) const;
    ColouredMaterial GetColouredMaterial(const QString& code, const QString& colour) const;
    QString GetColouredMaterialCode(const QString& code, const QString& colour) const;
    QString GetColouredMaterialDesc(const QString& text, const QString& colour, bool cutAtDash) const;

    // ---- the users' own materials ----
    // Copies the user materials into the customer-material document (when
    // the material list closes, before both are saved).
    void SaveCustomerMatData() const;
    // At start-up: gives a replaced material file its user materials back.
    // Returns whether the material database changed.
    bool ReloadCustomerMatData() const;

    // ---- cut lists ----
    // Quantity cuts of the length (whole millimetres) under the resolved
    // code in map, and secondQuantity in second when given. One behaviour
    // for every family. A material not found, or a material in pieces that
    // starts a length list, adds nothing and is noted.
    void AddMaterialLength(const QString& code, double length, std::int32_t quantity, const QString& colour,
                           CuttingMap& map, std::int32_t secondQuantity, CuttingMap* second, Problems& problems,
                           const QString& orderNo = {}, const QString& itemKey = {}) const {
        addLength(code, length, quantity, colour, map, secondQuantity, second, problems, orderNo, itemKey, true);
    }
    // One map, no piece-material check.
    void AddIndvMaterialLength(const QString& code, double length, std::int32_t quantity, const QString& colour,
                               CuttingMap& map, Problems& problems, const QString& orderNo = {},
                               const QString& itemKey = {}) const {
        addLength(code, length, quantity, colour, map, 0, nullptr, problems, orderNo, itemKey, false);
    }
    // One map, no piece check; the not-found note is returned instead of
    // being collected (empty when the cuts were added or nothing was asked).
    QString AddMaterial(const QString& code, double length, std::int32_t quantity, CuttingMap& map,
                        const QString& colour = QStringLiteral("White"), const QString& orderNo = {},
                        const QString& itemKey = {}) const;

    // The resolved code's cut list in map, created without cuts when
    // missing; null when the code or colour is not in the database.
    CCuttingObject* CutListFor(const QString& code, const QString& colour, CuttingMap& map) const;

    // ---- piece records ----
    // The quantity (truncated) under the reference in the resolved code's
    // piece record, and secondQuantity in second when given. A handle or
    // hinge material takes the item's handle or hinge colour unless that is
    // "Default"; without hardware colours that step is skipped. A material
    // not found, or a material in length that starts a piece record, adds
    // nothing and is noted.
    void AddMaterialPieces(const QString& code, double quantity, const QString& colour, PieceMap& map,
                           double secondQuantity, PieceMap* second, Problems& problems, const QString& reference,
                           const HardwareColours* hardware) const;

    // ---- systems, doors, cut lengths, U-values, questions (exact,
    // case-sensitive names; first match in the map's internal order) ----
    CSystemObject* GetSystemObject(const QString& name) const;  // window and shopfront
    CDoorSystemObject* GetDoorSystemObject(const QString& name) const;
    CFoldingDoorSystemObject* GetFDSystemObject(const QString& name) const;
    CSecGlzSystemObject* GetSGSystemObject(const QString& name) const;
    CVerSldrSystemObject* GetVSSystemObject(const QString& name) const;
    CPatioSystemObject* GetPSystemObject(const QString& name) const;
    // The window/shopfront system's first category; empty when there is no
    // such system.
    QString GetSystemCategory(const QString& name) const;
    // Window/shopfront systems with the default flag whose first category
    // contains the text.
    std::int32_t GetCategorySystemCount(const QString& category) const;

    // The item's door filling the pane with that number text.
    static CDoorOrderObject* GetDoorObject(const QString& doorKey, const CT9Object& item);
    // The door system of the item's first door pane; empty without one.
    static QString GetFirstDoorSystemName(const CT9Object& item);
    static CLengthObject* GetLengthObject(std::int32_t number, const CT9Object& item);
    // U-value entries by joint code. A name that is not there gives none.
    static CUValueObject* GetUVObject(const QString& jointCode, const CSystemObject& system);
    static CUValueObject* GetUVObject(const QString& jointCode, const CT9Object& item, QString* key = nullptr);
    static QString GetDefaultMatInPieceAnswer(const QString& question, const CSystemObject& system);

    // ---- rule libraries ----
    CGlassRuleCategoryObject* GetGlassRuleCategoryObject(const QString& name) const;
    static CGlassRuleObject* GetGlassRuleObject(const QString& glass, const CGlassRuleCategoryObject& category);
    // Whether a folding-door style length rule category has that name.
    bool StyleLengthCategoryExist(const QString& name) const;
    // The material to cut in place of code: the first entry other than code
    // itself of the first available replacement rule for code (rules by
    // their numbers) that has one. None for the answer "NO", for no such
    // rule, or when the database lacks that entry's material.
    CMaterialObject* GetReplacementMaterialObject(const QString& code, const QString& answer) const;

    // Starts a design item on a window system, replacing what it held: the
    // first answer of each general, vent and outer question, the material
    // questions with their first answer ("Not Required" when the question
    // is not required or asks for nothing), the U-value entries and the
    // default fixed and vent glasses. The result is always 1.
    static std::int32_t CopySysObValToT9Ob(const CSystemObject& system, CT9Object& item);
    // Whether the panes below and above the transom (the number of its
    // cut-length record) are both fixed glass.
    static bool CheckTransomeNeighboursForFG(std::int32_t transom, const CT9Object& item);

    // ---- glass rules: the materials one pane brings along its width and
    // height, from the rule for the glass in the named category. Missing
    // maps are skipped; an empty or unknown category or no rule adds
    // nothing. The patio's glass rule takes no hardware colours.
    void CalculateGlassRule(const QString& glass, const QString& category, double width, double height,
                            std::int32_t quantity, const ItemOutputs& out) const;
    void CalculatePGlassRule(const QString& glass, const QString& category, double width, double height,
                             std::int32_t quantity, const ItemOutputs& out) const;

    // ---- member blocks and leaves of the folding and sliding families ----
    // Every material of the block of member type number `type` (folding
    // door E 1, F 2, H 3, L 4, R 5, SL 6, SS 7, DL 8, DS 9, ML 10, MS 11;
    // slider and patio L 1, I 2, I2 3, ML 4, MS 5, R 6): in-length ones cut
    // to their adjustment + length, quantity times (second quantity 1); with
    // a piece map, in-piece ones their quantity x quantity (second: their
    // own quantity). Another number adds nothing and says the calculation
    // is wrong.
    void AddFDMatOfLenType(std::int32_t type, std::int32_t quantity, double length,
                           const CFoldingDoorSystemObject& system, const ItemOutputs& out) const;
    void AddSGMatOfLenType(std::int32_t type, std::int32_t quantity, double length, const CSecGlzSystemObject& system,
                           const ItemOutputs& out) const;
    void AddPMatOfLenType(std::int32_t type, std::int32_t quantity, double length, const CPatioSystemObject& system,
                          const ItemOutputs& out) const;
    // The folding door's mid-rail list at the mid-rail width.
    void AddFDMidRailMaterial(double width, std::int32_t quantity, const CFoldingDoorSystemObject& system,
                              const ItemOutputs& out) const;
    // One leaf between its left and right member (member type letters):
    // the top and bottom rails at the panel width, then the members' blocks
    // at the panel height. A member standing between two leaves is counted
    // with the leaf on its left only: a folding-door F or R, a slider I or
    // I2 on the left of a leaf is left out.
    void AddFDPanelMaterial(const QString& leftMember, const QString& rightMember, double panelWidth,
                            double panelHeight, std::int32_t quantity, const CFoldingDoorSystemObject& system,
                            const ItemOutputs& out) const;
    void AddSGPanelMaterial(const QString& leftMember, const QString& rightMember, double panelWidth,
                            double panelHeight, std::int32_t quantity, const CSecGlzSystemObject& system,
                            const ItemOutputs& out) const;
    // A patio leaf of kind leafKind ("F" fixed): rails only on a leaf that
    // is not fixed; the left member unless I, I2 or MS; the right member at
    // the panel height, or, on a fixed leaf ending at an I or I2, at top
    // overlap + panel height + bottom overlap.
    void AddPPanelMaterial(const QString& leafKind, const QString& leftMember, const QString& rightMember,
                           double panelWidth, double panelHeight, std::int32_t quantity,
                           const CPatioSystemObject& system, const ItemOutputs& out) const;
    // One sash ("Top", anything else the bottom sash): its top-width list
    // twice at the panel width (both rails), its height list twice at the
    // panel height (both stiles), its pieces their quantity x quantity.
    void AddVSPanelMaterial(const QString& sash, double panelWidth, double panelHeight, std::int32_t quantity,
                            const CVerSldrSystemObject& system, const ItemOutputs& out) const;

    // ---- bar packing on cut lists ----
    // One bar from first (first fit, pulling forward) moved to the
    // replacement material's cut list in map, in the colour: taken off
    // this list and its total, the rest moved down. A replacement that
    // cannot be resolved, or that is this list's own material, moves
    // nothing and says why.
    ReplacementMove RemoveReplMatforSingleBarsize(std::int32_t first, std::int32_t bar, CCuttingObject& cuts,
                                                  const QString& replacementCode, const QString& colour,
                                                  CuttingMap& map) const;
    // The whole list packed bar by bar, each bar of its own length or the
    // replacement's, whichever leaves the smaller offcut; cuts the
    // replacement gets are moved as above. Problems with the replacement
    // leave every cut on this list, packed in its own bars.
    ReplacementOutcome PackWithReplacementMaterial(CCuttingObject& cuts, std::int32_t bar,
                                                   const QString& replacementCode, const QString& colour,
                                                   CuttingMap& map) const;

private:
    void addLength(const QString& code, double length, std::int32_t quantity, const QString& colour, CuttingMap& map,
                   std::int32_t secondQuantity, CuttingMap* second, Problems& problems, const QString& orderNo,
                   const QString& itemKey, bool pieceCheck) const;

    TakeoffSources m_src;
    mutable MaterialCodeIndex m_index;
};

// ---- texts the builders and look-ups share ----
QString materialNotFoundNote(const QString& code);
// Glass texts: the code before the first " - " and the description after
// it, cut to 32 characters. A text without " - " is all code.
std::pair<QString, QString> GetGlassCodeDesc(const QString& glass);
// The answer a design item starts with: the text before the first "," of a
// question's answer list (all of it without a comma), "Not Required" when
// that is empty.
QString firstAnswerOrNotRequired(const QString& answers);

}  // namespace qel
