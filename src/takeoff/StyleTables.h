#pragma once
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace qel {

class CFoldingDoorSystemObject;
class CSecGlzSystemObject;
class CPatioSystemObject;
class Problems;

// One row of a style table: cell 0 the style code, cells 1 to 10 the member
// types from left to right, the rest empty.
inline constexpr int kStyleCells = 11;
struct StyleRow {
    std::array<std::string_view, kStyleCells> cells{};

    // Cell i as text; empty for an empty cell or an index outside 0..10.
    QString cell(int i) const;
    QString code() const { return cell(0); }
    // Members in cells 1 to 10 up to the first empty cell.
    int memberCount() const;
    bool empty() const { return cells[0].empty(); }
};

// The four style tables, in their stored order. The patio table has 30
// rows, the last one empty (it matches no style).
std::span<const StyleRow> GetFDStylesArray();  // folding door, 39 rows
std::span<const StyleRow> GetSGStylesArray();  // horizontal slider, 7 rows
std::span<const StyleRow> GetVSStylesArray();  // vertical slider, 1 row
std::span<const StyleRow> GetPStylesArray();   // patio, 30 rows

// The row whose style code equals style exactly; none for a style in no
// table (the caller keeps what it had).
std::optional<StyleRow> GetFDCutArray(const QString& style);
std::optional<StyleRow> GetSGCutArray(const QString& style);
std::optional<StyleRow> GetPCutArray(const QString& style);
std::optional<StyleRow> GetVSCutArray(const QString& style);

// Member type numbers; 0 for any other text.
// Folding door: E 1, F 2, H 3, L 4, R 5, SL 6, SS 7, DL 8, DS 9, ML 10, MS 11.
int GetFDLenType(const QString& memberType);
// Horizontal slider and patio: L 1, I 2, I2 3, ML 4, MS 5, R 6.
int GetSGLenType(const QString& memberType);
int GetPLenType(const QString& memberType);
// The member type text of a number (empty outside the table).
QString FDLenTypeName(int number);
QString SGLenTypeName(int number);
inline QString PLenTypeName(int number) { return SGLenTypeName(number); }

// Door style of a door pane's style index: 0 and 1 "SD OIRH" ... 16
// "DDM OOLH"; any other index the empty text.
QString GetDoorStyle(int index);

// The leaf counts a style code starts with: the first character is the
// number of leaves, the second the number of leaves in the first opening
// group (0 when it is not a digit: one group).
struct StyleLeaves {
    int leaves = 0;
    int firstGroup = 0;
};
// None (with the reason noted in problems) for an empty code or one whose
// first character is not a digit from 1 to 9, so that no caller divides by
// zero.
std::optional<StyleLeaves> styleLeaves(const QString& style, Problems& problems);

}  // namespace qel
