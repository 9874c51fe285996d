#pragma once
#include <QString>

#include <optional>
#include <vector>

#include "data/T9Object.h"
#include "design/DesignGrid.h"

namespace qel {

class CSystemDoc;
class CSystemObject;
class TakeoffServices;

// The editor's operations on a frozen design item. Each changes the item
// only when it succeeds and returns the message the editor shows (empty
// when none). The dialogs only ask their questions and call these.

// The frozen pane under a drawing point.
std::optional<std::size_t> paneAt(const CT9Object& item, int x, int y);
// The transom cut-length record (its number) whose drawn line lies within
// 10 pixels of the point; none elsewhere.
std::optional<std::int32_t> transomNear(const CT9Object& item, int x, int y);
// The member (its cut-length number) along the side of the pane under the
// point that lies within 10 pixels of it; a transom first; none elsewhere.
std::optional<std::int32_t> memberNear(const CT9Object& item, int x, int y);

// A click on a vent turns its opening type; other panes stay.
void clickVent(CT9Object& item, std::size_t pane);

// The fill changes of the right-click menu.
enum class CashmentOption { RebateChangerSingle, DummyCasementSingle, RebateChangerMultiple, DummyCasementMultiple };
// Whether the rebate-changer options are offered on that pane.
bool rebateChangerAllowed(const CT9Object& item, const CSystemObject& system, std::size_t pane);
QString applyCashmentOption(CT9Object& item, const DesignValues& v, std::size_t pane, CashmentOption option,
                            const TakeoffServices* services = nullptr);

// "100mm Transome": the caption is the description of the system's first
// 100 mm transom material thicker than 10; empty when the system has none.
QString transom100Caption(const CSystemObject& system);
QString makeTransom100(CT9Object& item, const CSystemObject& system, const DesignValues& v, std::int32_t record,
                       const TakeoffServices* services = nullptr);

// Trickle vents. The frame's: with a count set it is taken off the
// "Trickle Vent" question and cleared (count is not asked); otherwise the
// count asked is added. A vent's: its flag toggles, one vent on the
// question.
bool frameTrickleVentsSet(const CT9Object& item);
void toggleFrameTrickleVents(CT9Object& item, const CSystemObject& system, std::int32_t count);
void toggleVentTrickleVent(CT9Object& item, const CSystemObject& system, std::size_t pane);

// Brick work on a pane. needsBrickWorkWidth says whether the editor must
// ask the required width first (a plain fixed pane).
bool needsBrickWorkWidth(const CT9Object& item, std::size_t pane);
QString brickWork(CT9Object& item, const CSystemObject& system, const DesignValues& v, std::size_t pane,
                  std::int32_t requiredWidth);
bool hasBrickworkPane(const CT9Object& item);

// A position row of the property list edited to text: "M%d from Left",
// "T%d Drop", "V%d - DM%d", "V%d - DT%d", "DV%d - DM%d", "DV%d - DT%d".
// The value must be a whole number strictly between the neighbouring
// parallel members (or the frame's edges).
bool isPositionRow(const QString& row);
QString editPosition(CT9Object& item, const DesignValues& v, const QString& row, const QString& text);

// "CheckWindow": whether the vents' opening types agree, with the member
// listing and the pane counts.
struct WindowCheck {
    bool correct = true;
    QString text;
};
WindowCheck checkWindow(const CT9Object& item);

// The vent rule check after OK: one failure per vent that no rule allows.
struct VentRuleFailure {
    QString message;
    QString question;
    std::int32_t vent = 0;
};
std::vector<VentRuleFailure> CalculateVentQuestion(const CT9Object& item, const CSystemObject& system,
                                                   const CSystemDoc& systems, const DesignValues& v,
                                                   const TakeoffServices& services);

// The "Not Required" rules of the answer lists.
bool lengthQuestionNotRequired(const CMatInLenQObject& q);
bool pieceQuestionNotRequired(const CMatInPieceQObject& q);

}  // namespace qel
