#pragma once
#include <QString>

#include <optional>
#include <string_view>

namespace qel {

class CObject;
class CMaterialObject;

// The numbers the take-off and the reports read from the data files are
// checked here before they enter a calculation: files come from years of
// use, older versions, hand edits and broken disks, and one NaN or
// 2147483647 would otherwise be printed, looped over or allocated for.

// What a stored number stands for.
enum class NumberKind {
    Count,   // quantities, pieces, bars, members, panes
    Size,    // mm: widths, heights, lengths, thicknesses
    Offset,  // mm either way: inserts, overlaps, adjustments, positions; anything unnamed
    Limit,   // the limits of a rule, only ever compared
    Price,   // money: prices, labour, charges
    Rate,    // percentages
    UValue,  // W/m²K, W/mK
    Area,    // m²
    Weight,  // kg per m or per m²
    Unused,  // counters, versions, flags, reserved fields: never calculated with
};

struct NumberBound {
    NumberKind kind;
    double low;
    double high;
};

// The one table of what a real window, door or price can be. A size of
// 100 m is a long shopfront; a count above 10,000 or a price above ten
// million is a broken file, never an order.
inline constexpr NumberBound kNumberBounds[] = {
    {NumberKind::Count, 0.0, 10000.0},
    {NumberKind::Size, 0.0, 100000.0},
    {NumberKind::Offset, -100000.0, 100000.0},
    {NumberKind::Limit, -1e9, 1e9},
    {NumberKind::Price, -1e7, 1e7},
    {NumberKind::Rate, -1000.0, 1000.0},
    {NumberKind::UValue, -100.0, 100.0},  // a linear value may be below 0
    {NumberKind::Area, 0.0, 10000.0},
    {NumberKind::Weight, 0.0, 100000.0},
};

// A field's kind by its stored name (the names the records' serialize()
// gives): the first of these words the name holds, in this order;
// anything else is an Offset. Prefix words only count at the start.
struct FieldWord {
    const char* word;
    NumberKind kind;
    bool prefix = false;
};
inline constexpr FieldWord kFieldWords[] = {
    {"last", NumberKind::Unused, true},
    {"next", NumberKind::Unused, true},
    {"version", NumberKind::Unused},
    {"reserved", NumberKind::Unused},
    {"counter", NumberKind::Unused},
    {"flag", NumberKind::Unused},
    {"uvalue", NumberKind::UValue},
    {"uglass", NumberKind::UValue},
    {"thermal", NumberKind::UValue},
    {"markup", NumberKind::Rate},
    {"fraction", NumberKind::Rate},
    {"percent", NumberKind::Rate},
    {"labour", NumberKind::Price},
    {"price", NumberKind::Price},
    {"charge", NumberKind::Price},
    {"numbervalue", NumberKind::Price},
    {"weight", NumberKind::Weight},
    {"area", NumberKind::Area},
    {"min", NumberKind::Limit},
    {"max", NumberKind::Limit},
    {"range", NumberKind::Limit},
    {"adjust", NumberKind::Offset},
    {"insert", NumberKind::Offset},
    {"overlap", NumberKind::Offset},
    {"position", NumberKind::Offset},
    {"offset", NumberKind::Offset},
    {"from", NumberKind::Offset},
    {"addition", NumberKind::Offset},
    {"gap", NumberKind::Offset},
    {"quantity", NumberKind::Count},
    {"count", NumberKind::Count},
    {"multiply", NumberKind::Count},
    {"number", NumberKind::Count},
    {"width", NumberKind::Size},
    {"height", NumberKind::Size},
    {"length", NumberKind::Size},
    {"thickness", NumberKind::Size},
    {"size", NumberKind::Size},
    {"drop", NumberKind::Size},
    {"cill", NumberKind::Size},
    {"rail", NumberKind::Size},
    {"stile", NumberKind::Size},
};

NumberKind fieldKind(std::string_view name);
bool withinBounds(NumberKind kind, double value);

// A number as a message prints it: never "nan" or "inf".
QString numberText(double value);

// A stored number outside its range: the field as named and the value.
struct NumberProblem {
    QString field;
    double value = 0.0;
    // "glassHeight 1000000000 out of range"
    QString text() const;
};

// Checks one value as the named field; the problem, if any.
std::optional<NumberProblem> checkNumber(const QString& field, NumberKind kind, double value);
inline std::optional<NumberProblem> checkField(const char* field, double value) {
    return checkNumber(QString::fromLatin1(field), fieldKind(field), value);
}

// The first number of a record (its fields, nested records and lists,
// in store order, by their stored names) outside its range.
std::optional<NumberProblem> recordNumberProblem(const CObject& record);

// The first number of a material (its own and its colour variants') that
// a take-off or a price reads, outside its range. Cheap: run on every
// look-up.
std::optional<NumberProblem> materialNumberProblem(const CMaterialObject& material);

}  // namespace qel
