#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "orders/OrderItems.h"
#include "platform/RecordMap.h"

namespace qel {
class CSystemDoc;
class Problems;
class CFamilyOrderItem;
class CFoldingDoorOrderObject;
class CSlidingOrderItem;
class CVerSldrOrderObject;
class CMatInPieceQObject;
class CMatInLenQObject;
class CMaterialObject;
struct RailBlock;
}  // namespace qel

namespace qel::orderentry {

// What makes each family's order sheet different: one row per family.
struct OrderSheetFamily {
    orders::ItemFamily family{};
    QString caption{};         // "Folding Door Order Parameter Dialog"
    QString styleLabel{};      // "Folding Door Style : "
    QString glassLabel{};      // "Door Glass : " or "VS Glass : "
    QStringList railLabels{};  // top, bottom and (folding door) mid rail captions
    QString cillWidthLabel{};  // empty: no cill on this sheet
    QString referenceRow{};    // "Door Reference"
    QString fixedStyle{};      // "VS": the family has no styles; empty: the item's style
    bool filters = false;         // the folding door's three system filters
    bool midRail = false;         // "Outer Cutting", "Mid Rail", "Mid Rail from Bottom"
    bool verticalSlider = false;  // "Equal Glass", "Drop", glass weight and "Overide Default"
};
// nullptr for design items and the order's own lines.
const OrderSheetFamily* orderSheetFamily(orders::ItemFamily family);

// The style of an item without the "FD:", "SG:" or "P:" that older items
// kept before it.
QString bareStyle(const QString& stored);

// The folding door's three system filters.
struct FoldingDoorFilters {
    QString opening = QStringLiteral("Open Out");
    QString threshold = QStringLiteral("Normal");
    QString roller = QStringLiteral("Standard");
    bool operator==(const FoldingDoorFilters&) const = default;
};

// One system of a family as the sheet sees it.
struct SheetSystem {
    QString name;
    std::uint16_t defaultFlag = 0;
    const TextMap* availability = nullptr;  // none: every style
    const TextMap* ventQuestions = nullptr;
    const TextMap* outerQuestions = nullptr;
    const Collection<CMatInPieceQObject>* pieceQuestions = nullptr;
    const Collection<CMatInLenQObject>* lengthQuestions = nullptr;
    const RailBlock* rails = nullptr;
    QString glass;         // the default glass
    QString outerCutting;  // the default outer cutting
    QString pictureName;   // in the System folder
    FoldingDoorFilters filters;
    bool equalOuterDimensions = false;  // folding door: width and height thickness of the frame alike
};

// The family's systems in stored order; empty without a system file.
std::vector<SheetSystem> familySystems(orders::ItemFamily family, const CSystemDoc* systems);
// The named system; nullptr when there is none of that name.
const SheetSystem* findSystem(const std::vector<SheetSystem>& systems, const QString& name);

// The names the system drop-down offers after its empty entry: default
// systems that do not refuse the style; a folding door's also match the filters.
QStringList offeredSystems(orders::ItemFamily family, const std::vector<SheetSystem>& systems,
                           const QString& style, const FoldingDoorFilters* filters);

// A folding door's outer cutting choices: "Mitre" first only when the
// frame's dimensions are alike.
QStringList outerCuttingChoices(const SheetSystem& system);

// The answer maps an item keeps beside its material questions: the sliding
// families' and the vertical slider's; none for a folding door, whose sheet
// does not show its answers.
struct ItemAnswers {
    TextMap* general = nullptr;
    TextMap* vent = nullptr;
    TextMap* outer = nullptr;
};
ItemAnswers itemAnswers(orders::ItemFamily family, CFamilyOrderItem& item);

// The item's question maps emptied and refilled from the system, by the
// rules new design items follow: first answers, and "Not Required" for
// material questions that are not required, count nothing or (in length)
// have no side and no size. The general answers are emptied.
void fillQuestionsFromSystem(orders::ItemFamily family, CFamilyOrderItem& item, const SheetSystem& system);

// Choosing a system: the questions, rails and glass from it; a folding
// door's outer cutting and filters; a slider's or patio's mullion defaults.
void applySystem(orders::ItemFamily family, CFamilyOrderItem& item, const SheetSystem& system,
                 const CSystemDoc* systems, Problems& problems);

// ---- mullion positions of sliders and patio doors -----------------------------------

// The item with mullions ("M%d from Left"): a horizontal slider or patio
// door; nullptr for the other families.
CSlidingOrderItem* mullionsOf(orders::ItemFamily family, CFamilyOrderItem& item);
// Slot n - 1 holds mullion n (position n of the default layout); section
// slot k the glass width of leaf k + 1. Cleared, then the defaults for the
// item's style, width and system (nothing more without the system).
void resetMullions(orders::ItemFamily family, CSlidingOrderItem& item, const CSystemDoc* systems, Problems& problems);
// The number of mullions the item holds.
int mullionCount(const CSlidingOrderItem& item);
// Moves mullion n (1-based) to a whole-number position strictly between its
// neighbours (0 and the width at the ends); the section on its left widens
// by the move and the one on its right narrows. False with the message,
// and nothing changed, otherwise.
bool moveMullion(CSlidingOrderItem& item, int n, const QString& text, QString* message);

// ---- field rules --------------------------------------------------------------------

// A whole number typed into a field; false for any other text.
bool parseWholeNumber(const QString& text, std::int32_t* value);
// What OK checks before it writes anything.
struct SheetValues {
    QString width, height, quantity, system, glass, outerCutting;
};
bool sheetValuesValid(orders::ItemFamily family, const SheetValues& v);
inline const QString kInvalidValues = QStringLiteral("Input valid values to continue. !!!");
// The cill thickness in a cill entry ("%s - %s - %.0f"): the number after its last "-".
std::int32_t cillThicknessOf(const QString& entry);
// The cill drop-down's entries after its empty one: every cill material as
// code, description and thickness, in key order.
QStringList cillChoices(const RecordMap<CMaterialObject>& materials);
// "Additional Labour": below 1 is 0.
double additionalLabourOf(const QString& text);

}  // namespace qel::orderentry
