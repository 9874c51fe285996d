#pragma once
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/NumberKind.h"

namespace qel {

class CObject;
class CMaterialObject;

// The numbers the take-off and the reports read from the data files are
// checked here before they enter a calculation: files come from years of
// use, older versions, hand edits and broken disks, and one NaN or
// 2147483647 would otherwise be printed, looped over or allocated for.

// What a stored number stands for, and the bounds of each kind, are in
// platform/NumberKind.h: every record declares its numbers' kinds where its
// serialize() lists them.

// A number as a message prints it: never "nan" or "inf", nor the ends of an
// int or a double: "not a number", "too large", "too small".
QString numberText(double value);
// A number refused by its range as a note says it: "1000000000 out of
// range", but a word alone ("too large").
QString rangeText(double value);

// Where a user edits a stored number: the caption of its field and the
// dialog and page that show it.
struct FieldPlace {
    QString caption;  // "RC Labour"
    QString where;    // "System Dialog, page \"Labour\""
};
// A subsystem that edits records tells the notes how its dialogs name their
// numbers: the place of the number at that address of the record, if its
// dialogs edit it. Joined from the subsystem's own file, by its
// registration function (app/ProgramParts lists them).
using FieldNamer = std::optional<FieldPlace> (*)(const CObject& record, const void* field);
void registerFieldNamer(FieldNamer namer);
std::optional<FieldPlace> fieldPlace(const CObject& record, const void* field);
// For a namer: the caption of the field at that address among a dialog's
// fields (address, caption), all shown in `where`.
struct CaptionedField {
    const void* at;
    const char* caption;
};
std::optional<FieldPlace> placeAmong(const void* field, std::initializer_list<CaptionedField> fields,
                                     const QString& where);
// The fields no dialog edits (kept by the program, or drawn rather than
// typed), by record class and stored name, as the user knows them: one
// table (FieldCaptions.cpp).
// holderClass: the class of the record that holds it (null: none known).
std::optional<FieldPlace> storedFieldPlace(const char* className, const char* stored,
                                           const char* holderClass = nullptr);
// A number of a record by its dialog's namer (the field at where, when
// known) or else by that table; holder: the record it sits in, if any.
std::optional<FieldPlace> fieldPlace(const CObject& record, const char* stored, const void* where,
                                     const CObject* holder = nullptr);
// "CT9Object drawnOverallHeight": every number of the record (nested
// records and lists included) that a check can refuse and that neither a
// dialog nor the table names. Empty when the notes name every one.
std::vector<std::string> fieldsWithoutCaption(const CObject& record);

// A stored number outside its range: the field as stored, the value, and
// where it sits (the record holding it and its address, when known).
struct NumberProblem {
    NumberProblem(QString f, double v, const CObject* r = nullptr, const void* w = nullptr)
        : field(std::move(f)), value(v), record(r), where(w) {}
    QString field;
    double value = 0.0;
    const CObject* record = nullptr;
    const void* where = nullptr;
    // The record checked whole, when record sits inside it (an order's item
    // holding its own U-value lines): the same line is named where it is.
    const CObject* holder = nullptr;
    QString stored;  // the field's own stored name, without its record's path or index
    // Named by its checker as the user knows it, when no dialog's namer does.
    std::optional<FieldPlace> named;
    // The row of a list the field sits in, as the dialog shows it
    // (material "GL4", pane FG3); empty for a field of its own.
    QString row;
    // As the user knows the field: "RC Labour too large (System Dialog,
    // page "Labour")", "Price 5000000 out of range (material "GL4",
    // Additional Material dialog)"; a problem of no record by the field
    // given: "glassHeight 1000000000 out of range".
    QString text() const;
};

// Checks one value as the named field; the problem, if any.
std::optional<NumberProblem> checkNumber(const QString& field, NumberKind kind, double value);

// The first number of a record (its fields, nested records and lists,
// in store order, each by the kind its serialize() declares) outside its
// range. The record is left as it is.
// A material line taken out of its list is judged as that list declares
// its lines' quantity (platform/Archive.h, lineQuantity()).
std::optional<NumberProblem> recordNumberProblem(const CObject& record,
                                                 NumberKind lineQuantity = NumberKind::Pieces);

// The first number of a material (its own and its colour variants') that
// a take-off or a price reads, outside its range. Cheap: run on every
// look-up.
std::optional<NumberProblem> materialNumberProblem(const CMaterialObject& material);

}  // namespace qel
