/*
 * Holds the four style tables and the lookups over them. A style code is matched exactly to its
 * row, and each member type text in a row becomes a number from its position in the folding door
 * or slider type list. The reverse lookup turns a number back into its name. Rows are fixed arrays
 * of string views, so a row's members end at its first empty cell. Door pane style indexes map to
 * door style text. The leaf counts are read from the first two characters of a style code, and a
 * problem is noted instead when the first character is not a digit from 1 to 9.
 */
#include "takeoff/StyleTables.h"

#include <algorithm>

#include "platform/Problems.h"

namespace qel {

namespace {

using R = StyleRow;

// Each row holds the code, then one member type per joint from left to right; "202", for example,
// has the three members E, F and H. No code repeats here, so the row that findRow returns first is
// the only one.
constexpr StyleRow kFDStyles[] = {
    R{{"101", "L", "H"}},
    R{{"110", "H", "L"}},
    R{{"202", "E", "F", "H"}},
    R{{"220", "H", "F", "E"}},
    R{{"211M", "H", "DL", "DS", "H"}},
    R{{"211S", "H", "DS", "DL", "H"}},
    R{{"303", "L", "R", "F", "H"}},
    R{{"312", "H", "SL", "SS", "F", "H"}},
    R{{"321", "H", "F", "SS", "SL", "H"}},
    R{{"330", "H", "F", "R", "L"}},
    R{{"404", "E", "F", "R", "F", "H"}},
    R{{"413MS", "H", "DL", "DS", "R", "F", "H"}},
    R{{"413SM", "H", "DS", "DL", "R", "F", "H"}},
    R{{"431MS", "H", "F", "R", "DL", "DS", "H"}},
    R{{"431SM", "H", "F", "R", "DS", "DL", "H"}},
    R{{"422", "H", "F", "MS", "ML", "F", "H"}},
    R{{"422FM", "H", "F", "DL", "DS", "F", "H"}},
    R{{"422FS", "H", "F", "DS", "DL", "F", "H"}},
    R{{"440", "H", "F", "R", "F", "E"}},
    R{{"505", "L", "R", "F", "R", "F", "H"}},
    R{{"514", "H", "SL", "SS", "F", "R", "F", "H"}},
    R{{"523", "H", "F", "SS", "SL", "R", "F", "H"}},
    R{{"532", "H", "F", "R", "SL", "SS", "F", "H"}},
    R{{"541", "H", "F", "R", "F", "SS", "SL", "H"}},
    R{{"550", "H", "F", "R", "F", "R", "L"}},
    R{{"606", "E", "F", "R", "F", "R", "F", "H"}},
    R{{"615MS", "H", "DL", "DS", "R", "F", "R", "F", "H"}},
    R{{"615SM", "H", "DS", "DL", "R", "F", "R", "F", "H"}},
    R{{"633MS", "H", "F", "R", "DL", "DS", "R", "F", "H"}},
    R{{"633SM", "H", "F", "R", "DS", "DL", "R", "F", "H"}},
    R{{"651MS", "H", "F", "R", "F", "R", "DL", "DS", "H"}},
    R{{"651SM", "H", "F", "R", "F", "R", "DS", "DL", "H"}},
    R{{"660", "H", "F", "R", "F", "R", "F", "E"}},
    R{{"707", "L", "R", "F", "R", "F", "R", "F", "H"}},
    R{{"716", "H", "SL", "SS", "F", "R", "F", "R", "F", "H"}},
    R{{"734", "H", "F", "R", "SL", "SS", "F", "R", "F", "H"}},
    R{{"770", "H", "F", "R", "F", "R", "F", "R", "L"}},
    R{{"761", "H", "F", "R", "F", "R", "F", "SS", "SL", "H"}},
    R{{"743", "H", "F", "R", "F", "SS", "SL", "R", "F", "H"}},
};
// The count must match the header's stated row count, so adding or removing a row without updating
// both fails to compile.
static_assert(std::size(kFDStyles) == 39);

constexpr StyleRow kSGStyles[] = {
    R{{"20SS", "L", "I", "R"}},
    R{{"30SFS", "L", "I", "I", "R"}},
    R{{"30FSS", "L", "I2", "I", "R"}},
    R{{"30SSF", "L", "I", "I2", "R"}},
    R{{"42SSSS-S", "L", "I", "MS", "ML", "I", "R"}},
    R{{"42SSSS-L", "L", "I", "ML", "MS", "I", "R"}},
    R{{"50SSFSS", "L", "I", "I2", "I2", "I", "R"}},
};
static_assert(std::size(kSGStyles) == 7);

constexpr StyleRow kVSStyles[] = {
    R{{"VS", "T1", "T2", "B1", "B2"}},
};

constexpr StyleRow kPStyles[] = {
    R{{"2-SF", "L", "I", "R"}},
    R{{"2-FS", "R", "I", "L"}},
    R{{"2-SS", "L", "I", "R"}},
    R{{"2-SD", "L", "I", "R"}},
    R{{"2-DS", "R", "I", "L"}},
    R{{"3-SFS", "L", "I", "I2", "R"}},
    R{{"3-SDS", "L", "I", "I2", "R"}},
    R{{"3-FSF-L", "L", "I", "I2", "R"}},
    R{{"3-FSF-R", "L", "I", "I2", "R"}},
    R{{"3-SFF", "L", "I", "I2", "R"}},
    R{{"3-FFS", "L", "I", "I2", "R"}},
    R{{"31DSS", "L", "MS", "ML", "I2", "R"}},
    R{{"32SSD", "L", "I2", "MS", "ML", "R"}},
    R{{"3-DSS-L", "L", "I", "I2", "R"}},
    R{{"3-SSD-R", "L", "I", "I2", "R"}},
    R{{"3-DWS-L", "L", "I", "I2", "R"}},
    R{{"3-SWD-R", "L", "I", "I2", "R"}},
    R{{"32DSD-R", "L", "I2", "MS", "ML", "R"}},
    R{{"31DSD-L", "L", "MS", "ML", "I2", "R"}},
    R{{"3-SSS-L", "L", "I", "I2", "R"}},
    R{{"3-SSS-R", "L", "I", "I2", "R"}},
    R{{"3-SWS-L", "L", "I", "I2", "R"}},
    R{{"3-SWS-R", "L", "I", "I2", "R"}},
    R{{"4-SSSS", "L", "I", "MS", "I2", "R"}},
    R{{"4-DSSD", "L", "I", "MS", "I2", "R"}},
    R{{"4-FSSF", "L", "I", "MS", "I2", "R"}},
    R{{"6-DSSSSD", "L", "I", "I2", "MS", "I2", "I", "R"}},
    R{{"6-DWSSWD", "L", "I", "I2", "MS", "I2", "I", "R"}},
    R{{"6-SWSSWS", "L", "I", "I2", "MS", "I2", "I", "R"}},
    R{},  // the table's last row is empty
};
// The count includes the empty last row, which findRow skips.
static_assert(std::size(kPStyles) == 30);

// A type's number is its index plus one, so "E" is 1 and "MS" is 11; reordering this list changes
// every number GetFDLenType returns.
constexpr std::string_view kFDTypes[] = {"E", "F", "H", "L", "R", "SL", "SS", "DL", "DS", "ML", "MS"};
// The patio lookups share this list with the horizontal slider, so both families number their
// types the same way.
constexpr std::string_view kSGTypes[] = {"L", "I", "I2", "ML", "MS", "R"};

template <std::size_t N>
int typeNumber(const std::string_view (&types)[N], const QString& text) {
    // The search is linear and compares the exact, case-sensitive text; "I2" in the slider list
    // sits at index 2 and gives 3, and "i2" gives 0.
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(types[i].data(), qsizetype(types[i].size()))) return int(i) + 1;
    return 0;
}

template <std::size_t N>
QString typeName(const std::string_view (&types)[N], int number) {
    // Numbers run from 1, so 0 (the value for unknown text) and anything past the list give empty
    // text; typeName(kSGTypes, 3) gives "I2".
    if (number < 1 || number > int(N)) return {};
    return QString::fromLatin1(types[number - 1].data(), qsizetype(types[number - 1].size()));
}

// An empty row never matches: its code is no style.
std::optional<StyleRow> findRow(std::span<const StyleRow> table, const QString& style) {
    // Both this check and the empty-row test below keep an empty style from matching the empty
    // patio row, whose code is also empty text.
    if (style.isEmpty()) return std::nullopt;
    for (const StyleRow& row : table)
        if (!row.empty() && row.code() == style) return row;
    return std::nullopt;
}

}  // namespace

QString StyleRow::cell(int i) const {
    if (i < 0 || i >= kStyleCells) return {};
    return QString::fromLatin1(cells[i].data(), qsizetype(cells[i].size()));
}

int StyleRow::memberCount() const {
    int n = 0;
    while (n + 1 < kStyleCells && !cells[n + 1].empty()) ++n;
    return n;
}

std::span<const StyleRow> GetFDStylesArray() { return kFDStyles; }
std::span<const StyleRow> GetSGStylesArray() { return kSGStyles; }
std::span<const StyleRow> GetVSStylesArray() { return kVSStyles; }
std::span<const StyleRow> GetPStylesArray() { return kPStyles; }

std::optional<StyleRow> GetFDCutArray(const QString& style) { return findRow(kFDStyles, style); }
std::optional<StyleRow> GetSGCutArray(const QString& style) { return findRow(kSGStyles, style); }
std::optional<StyleRow> GetPCutArray(const QString& style) { return findRow(kPStyles, style); }
std::optional<StyleRow> GetVSCutArray(const QString& style) { return findRow(kVSStyles, style); }

int GetFDLenType(const QString& memberType) { return typeNumber(kFDTypes, memberType); }
int GetSGLenType(const QString& memberType) { return typeNumber(kSGTypes, memberType); }
int GetPLenType(const QString& memberType) { return typeNumber(kSGTypes, memberType); }
QString FDLenTypeName(int number) { return typeName(kFDTypes, number); }
QString SGLenTypeName(int number) { return typeName(kSGTypes, number); }

QString GetDoorStyle(int index) {
    static const char* const kStyles[] = {
        "SD OIRH", "SD OIRH", "SD OILH", "SD OORH", "SD OOLH",  "SDM OIRH", "SDM OILH", "SDM OORH", "SDM OOLH",
        "DD OIRH", "DD OILH", "DD OORH", "DD OOLH", "DDM OIRH", "DDM OILH", "DDM OORH", "DDM OOLH",
    };
    // Index 0 and index 1 both give "SD OIRH", so every later index is one ahead of its place in
    // the list of distinct styles; index 5 gives "SDM OIRH".
    if (index < 0 || index >= int(std::size(kStyles))) return {};
    return QString::fromLatin1(kStyles[index]);
}

std::optional<StyleLeaves> styleLeaves(const QString& style, Problems& problems) {
    // The lambda gives the value of character i when it is an ASCII digit, and -1 when it is not a
    // digit or the code is too short.
    const auto digit = [&](int i) {
        if (style.size() <= i) return -1;
        const QChar c = style.at(i);
        return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
    };
    const int leaves = digit(0);
    // A value below 1 covers a leading '0', a non-digit and an empty code, so leaves is always 1
    // to 9 past this point.
    if (leaves < 1) {
        problems.add(QStringLiteral("The style \"%1\" does not start with its number of leaves.\n"
                                    "Please ignore the calculations.!!!")
                         .arg(style));
        return std::nullopt;
    }
    // A missing or non-digit second character becomes 0: "413MS" gives {4, 1}, "20SS" gives {2, 0}
    // and "2-SF" gives {2, 0}, while "VS" fails above.
    return StyleLeaves{leaves, std::max(digit(1), 0)};
}

}  // namespace qel
