/*
 * Holds the rows of the question, report and U-value pages apart from their widgets. Each row set
 * loads a vector from the record's collection or map, is edited only through its own calls, and
 * writes the vector back when its write is called. The list edits return a RowsResult of a message
 * and whether the rows changed; the U-value update returns a picture name instead. In-length and
 * in-piece questions are gated by the chosen radio, text questions keep their fixed questions
 * through Delete, report rows are fixed sections followed by questions, and U values write back
 * only the rows that were edited.
 */
#include "systems/PageRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/PictureFile.h"
#include "data/RecordRows.h"
#include "data/WinSystemObject.h"

namespace qel::systems {

namespace {

// Formats one number with a printf format into a 64-character buffer; snprintf cuts longer output.
// With "%.2f", 2.5 gives "2.50".
QString fixed(const char* format, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return QString::fromLatin1(buffer);
}

// True only for a present index inside [0, size): no selection or a negative index is false, and
// row 3 of 3 rows is false too.
bool validRow(std::optional<int> row, std::size_t size) {
    return row && *row >= 0 && static_cast<std::size_t>(*row) < size;
}

}  // namespace

// "Y" and "N" are the texts the lists show and the report rows store; flagsOf reads anything but
// "Y" as false.
QString yesNo(bool v) { return v ? QStringLiteral("Y") : QStringLiteral("N"); }

// ------------------------------------------------------- material questions

QStringList lengthQuestionTexts(const CMatInLenQObject& q) {
    // Column order of an in-length row: question, answers, the required/top/bottom/left/right
    // flags as Y or N, size, quantity, and the adjustment with two decimals (1.5 shows "1.50").
    return {q.question,           q.answers,          yesNo(q.required != 0),       yesNo(q.top != 0),
            yesNo(q.bottom != 0), yesNo(q.left != 0), yesNo(q.right != 0),          QString::number(q.size),
            QString::number(q.quantity), fixed("%.2f", q.adjustment)};
}

QStringList pieceQuestionTexts(const CMatInPieceQObject& q) {
    return {q.question, q.answers, yesNo(q.required != 0), QString::number(q.quantity)};
}

// Any selected code that starts with the KPMX prefix refuses the whole selection (no answers);
// otherwise the codes are joined, so {"A1", "B2"} gives "A1, B2" and no codes gives an empty text.
std::optional<QString> collectAnswers(const QStringList& selectedCodes) {
    for (const QString& c : selectedCodes)
        if (c.startsWith(QLatin1String("KPMX"))) return std::nullopt;
    return selectedCodes.join(QStringLiteral(", "));
}

namespace {

// A question as "&Add" stores it: flags and numbers only when required.
void setLength(CMatInLenQObject& q, const LengthQuestionInput& in) {
    q.question = in.question;
    q.required = in.required ? 1 : 0;
    q.top = in.required && in.top;
    q.bottom = in.required && in.bottom;
    q.left = in.required && in.left;
    q.right = in.required && in.right;
    // A question that is not required clears every flag and number, so no hidden field value is
    // stored with it.
    q.size = in.required ? in.size : 0;
    q.quantity = in.required ? in.quantity : 0;
    // The list shows two decimals and the record is read back from it.
    q.adjustment = in.required ? fixed("%.2f", in.adjustment).toDouble() : 0.0;
}

void setPiece(CMatInPieceQObject& q, const PieceQuestionInput& in) {
    q.question = in.question;
    q.required = in.required ? 1 : 0;
    q.quantity = in.required ? in.quantity : 0;
}

// Length edits are refused while the In Piece radio is chosen, piece edits while it is not.
const QString kSelectLength = QStringLiteral("Select In Length Materials first.!!!");
const QString kSelectPiece = QStringLiteral("Select In Piece Materials first.!!!");

}  // namespace

// A missing collection (a page without those questions) gives empty rows; write then skips it and
// leaves the record as it is.
void MaterialQuestionRows::load(const Collection<CMatInLenQObject>* l, const Collection<CMatInPieceQObject>* p) {
    length = l ? rowsOf(*l) : std::vector<CMatInLenQObject>{};
    piece = p ? rowsOf(*p) : std::vector<CMatInPieceQObject>{};
}

void MaterialQuestionRows::write(Collection<CMatInLenQObject>* l, Collection<CMatInPieceQObject>* p) const {
    if (l) storeRows(*l, length);
    if (p) storeRows(*p, piece);
}

RowsResult MaterialQuestionRows::addLength(const LengthQuestionInput& in, bool inPieceChosen,
                                           const QStringList& codes) {
    // The radio check comes first, so even an empty question gets the refusal; an empty question
    // otherwise does nothing and says nothing.
    if (inPieceChosen) return {kSelectLength, false, false};
    if (in.question.isEmpty()) return {};
    const auto answers = collectAnswers(codes);
    if (!answers) return {kCompositeAnswer, false, false};
    CMatInLenQObject q;
    setLength(q, in);
    q.answers = *answers;
    length.push_back(q);
    return {QString(), true};
}

RowsResult MaterialQuestionRows::updateLength(std::optional<int> row, const LengthQuestionInput& in,
                                              bool inPieceChosen, const QStringList& codes) {
    if (inPieceChosen) return {kSelectLength, false, false};
    const bool selected = validRow(row, length.size());
    // With no row selected and no question typed the user is told; a selected row with an empty
    // question, or a typed question with no row, changes nothing silently.
    if (!selected && in.question.isEmpty()) return {kNothingToUpdate, false, false};
    if (!selected || in.question.isEmpty()) return {};
    const auto more = collectAnswers(codes);
    if (!more) return {kCompositeAnswer, false, false};
    CMatInLenQObject& q = length[static_cast<std::size_t>(*row)];
    setLength(q, in);
    // The selected codes are added after the row's stored answers rather than replacing them;
    // collectAnswers above only checks them. "A1" with {"B2"} becomes "A1, B2".
    q.answers = appendAnswers(q.answers, codes);
    return {QString(), true};
}

RowsResult MaterialQuestionRows::deleteLength(std::optional<int> row) {
    if (!validRow(row, length.size())) return {kNothingToUpdate, false, false};
    // Later rows move up by one, so a kept index now names the following row.
    length.erase(length.begin() + *row);
    return {QString(), true};
}

RowsResult MaterialQuestionRows::addPiece(const PieceQuestionInput& in, bool inPieceChosen,
                                          const QStringList& codes) {
    if (!inPieceChosen) return {kSelectPiece, false, false};
    if (in.question.isEmpty()) return {};
    const auto answers = collectAnswers(codes);
    if (!answers) return {kCompositeAnswer, false, false};
    CMatInPieceQObject q;
    setPiece(q, in);
    q.answers = *answers;
    piece.push_back(q);
    return {QString(), true};
}

RowsResult MaterialQuestionRows::updatePiece(std::optional<int> row, const PieceQuestionInput& in,
                                             bool inPieceChosen, const QStringList& codes) {
    // Mirrors updateLength with the radio condition reversed.
    if (!inPieceChosen) return {kSelectPiece, false, false};
    const bool selected = validRow(row, piece.size());
    if (!selected && in.question.isEmpty()) return {kNothingToUpdate, false, false};
    if (!selected || in.question.isEmpty()) return {};
    if (!collectAnswers(codes)) return {kCompositeAnswer, false, false};
    CMatInPieceQObject& q = piece[static_cast<std::size_t>(*row)];
    setPiece(q, in);
    q.answers = appendAnswers(q.answers, codes);
    return {QString(), true};
}

RowsResult MaterialQuestionRows::deletePiece(std::optional<int> row) {
    if (!validRow(row, piece.size())) return {kNothingToUpdate, false, false};
    piece.erase(piece.begin() + *row);
    return {QString(), true};
}

// The reverse of setLength: a question that is not required leaves its flags and numbers at the
// input's defaults.
LengthQuestionInput MaterialQuestionRows::fieldsOf(const CMatInLenQObject& q) {
    LengthQuestionInput in;
    in.question = q.question;
    in.required = q.required != 0;
    if (in.required) {
        in.top = q.top != 0;
        in.bottom = q.bottom != 0;
        in.left = q.left != 0;
        in.right = q.right != 0;
        in.size = q.size;
        in.quantity = q.quantity;
        in.adjustment = q.adjustment;
    }
    return in;
}

PieceQuestionInput MaterialQuestionRows::fieldsOf(const CMatInPieceQObject& q) {
    return {q.question, q.required != 0, q.required != 0 ? q.quantity : 0};
}

// ------------------------------------------------------- text-map questions

QString appendAnswers(const QString& answers, const QStringList& more) {
    // Empty answers give just the new ones with no leading separator: "" with {"B2"} is "B2", "A1"
    // with {"B2", "C3"} is "A1, B2, C3".
    QStringList parts;
    if (!answers.isEmpty()) parts << answers;
    parts << more;
    return parts.join(QStringLiteral(", "));
}

// An empty map with fixed questions gets them, with empty answers, written into the map itself;
// the true return tells the caller the record was filled. Rows then follow the map's forEach
// order.
bool TextQuestionRows::load(TextMap& map) {
    bool filled = false;
    if (map.isEmpty() && !m_fixed.isEmpty()) {
        for (const QString& q : m_fixed) map.set(q, QString());
        filled = true;
    }
    rows.clear();
    map.forEach([&](const QString& q, const QString& a) { rows.push_back({q, a}); });
    return filled;
}

void TextQuestionRows::write(TextMap& map) const {
    // Cleared first, so deleted rows and renamed questions leave no old entries behind.
    map.clear();
    for (const TextQuestion& r : rows) map.set(r.question, r.answers);
}

RowsResult TextQuestionRows::add(const QString& question, const QString& answers) {
    if (question.isEmpty()) return {};
    // Question texts are compared exactly, case included.
    for (const TextQuestion& r : rows)
        if (r.question == question) return {kQuestionPresent, false, false};
    rows.push_back({question, answers});
    return {QString(), true};
}

RowsResult TextQuestionRows::update(std::optional<int> row, const QString& question, const QString& answers,
                                    bool append) {
    const bool selected = validRow(row, rows.size());
    if (!selected && question.isEmpty()) return {kNothingToUpdate, false, false};
    if (!selected) return {};
    // The rules list keeps the row's question when none is typed; typed
    // answers replace the row's texts as they are.
    if (append && question.isEmpty()) return {};
    // The row being edited is skipped, so keeping its own question is not a duplicate.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(i) != *row && rows[i].question == question) return {kQuestionPresent, false, false};
    TextQuestion& r = rows[static_cast<std::size_t>(*row)];
    const TextQuestion before = r;
    r.question = question;
    // Append mode adds typed answers to the row's, keeping them when none are typed ("A" with "B"
    // becomes "A, B"); otherwise the typed answers replace the row's, even when empty.
    r.answers = append ? (answers.isEmpty() ? r.answers : appendAnswers(r.answers, {answers})) : answers;
    // Reports a change only when the question or answers actually differ.
    return {QString(), !(before == r)};
}

RowsResult TextQuestionRows::remove(std::optional<int> row, const QString& nothingSelected) {
    if (!validRow(row, rows.size())) return {nothingSelected, false, false};
    TextQuestion& r = rows[static_cast<std::size_t>(*row)];
    // A fixed question stays with its answers emptied; any other row is removed. The
    // nothing-selected message comes from the caller so each list can give its own.
    if (isFixed(r.question)) {
        r.answers.clear();
    } else {
        rows.erase(rows.begin() + *row);
    }
    return {QString(), true};
}

// ------------------------------------------------------------------ reports

bool ReportRows::load(Collection<CReportObject>& stored) {
    // An empty collection is first filled with one row per section carrying the page's starting
    // flags, then read back like any stored one.
    bool filled = false;
    if (stored.map.isEmpty()) {
        storeRows(stored, m_sections, [&](const QString& section, CReportObject& r) {
            r.section = section;
            r.workOrder = yesNo(m_sectionFlags.workOrder);
            r.cuttingOrder = yesNo(m_sectionFlags.cuttingOrder);
            r.quotationFiltering = yesNo(m_sectionFlags.quotation);
        });
        filled = true;
    }
    rows = rowsOf(stored);
    return filled;
}

void ReportRows::write(Collection<CReportObject>& stored) const { storeRows(stored, rows); }

ReportFlags ReportRows::flagsOf(const CReportObject& r) {
    return {r.workOrder == QLatin1String("Y"), r.cuttingOrder == QLatin1String("Y"),
            r.quotationFiltering == QLatin1String("Y")};
}

RowsResult ReportRows::updateAnswers(const std::vector<int>& selected, const ReportFlags& flags) {
    bool any = false;
    for (int i : selected) {
        // Indexes outside the rows are skipped; when none was valid the user is told nothing was
        // updated.
        if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) continue;
        CReportObject& r = rows[static_cast<std::size_t>(i)];
        r.workOrder = yesNo(flags.workOrder);
        r.cuttingOrder = yesNo(flags.cuttingOrder);
        r.quotationFiltering = yesNo(flags.quotation);
        any = true;
    }
    if (!any) return {kNothingToUpdate, false, false};
    return {QString(), true};
}

RowsResult ReportRows::updateQuestions(const QStringList& questions) {
    // The first rows, up to the number of sections, are the sections and are never removed; every
    // later row is removed unless a question still names it, and new questions are added with N
    // flags. Matching searches all rows, so a question equal to a section text keeps that section
    // and adds nothing. With 2 sections, rows [S1, S2, Q1, Q2] and questions {Q2, Q3} become [S1,
    // S2, Q2, Q3].
    const std::size_t fixedCount = std::min<std::size_t>(static_cast<std::size_t>(m_sections.size()), rows.size());
    std::vector<bool> gone(rows.size(), false);
    for (std::size_t i = fixedCount; i < rows.size(); ++i) gone[i] = true;
    const std::vector<CReportObject> before = rows;
    for (const QString& q : questions) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const CReportObject& r) { return r.section == q; });
        if (it != rows.end()) {
            gone[static_cast<std::size_t>(it - rows.begin())] = false;
            continue;
        }
        CReportObject r;
        r.section = q;
        r.workOrder = QStringLiteral("N");
        r.cuttingOrder = QStringLiteral("N");
        r.quotationFiltering = QStringLiteral("N");
        rows.push_back(r);
        gone.push_back(false);
    }
    // Erasing from the back keeps the indexes still to be visited valid.
    for (std::size_t i = rows.size(); i-- > fixedCount;)
        if (gone[i]) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    // Only the sequence of row texts is compared, so a change means rows were added, removed or
    // reordered.
    bool same = before.size() == rows.size();
    for (std::size_t i = 0; same && i < rows.size(); ++i) same = before[i].section == rows[i].section;
    return {QString(), !same};
}

// ------------------------------------------------------------------ U values

QString uValueText(double v) { return fixed("%.5f", v); }

// Reloading forgets which rows were edited; rows come in key order.
void UValueRows::load(const Collection<CUValueObject>& values) {
    rows.clear();
    m_changedKeys.clear();
    for (const auto& [key, v] : values.map.inKeyOrder()) rows.push_back({key, *v});
}

// Only rows edited through update are written, and only when their key is still in the collection.
void UValueRows::write(Collection<CUValueObject>& values) const {
    for (const UValueRow& r : rows) {
        if (std::find(m_changedKeys.begin(), m_changedKeys.end(), r.key) == m_changedKeys.end()) continue;
        if (CUValueObject* v = values.map.get(r.key)) *v = r.value;
    }
}

// An index outside the rows does nothing. Both values are rounded through their five-decimal text,
// so 1.234567 is stored as 1.23457, and each edited key is recorded once.
std::optional<QString> UValueRows::update(int row, double frame, double linear, bool picturePasted,
                                          const QString& systemKey) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return std::nullopt;
    UValueRow& r = rows[static_cast<std::size_t>(row)];
    r.value.frameUValue = uValueText(frame).toDouble();
    r.value.linearUValue = uValueText(linear).toDouble();
    if (std::find(m_changedKeys.begin(), m_changedKeys.end(), r.key) == m_changedKeys.end())
        m_changedKeys.push_back(r.key);
    if (!picturePasted) return std::nullopt;
    // After a paste, a stored picture name that is not a bare file name is replaced by one formed
    // from the system key and the row key; the name is returned so the caller can keep the picture
    // under it.
    if (!isBareFileName(r.value.pictureName))
        r.value.pictureName = CSystemObject::uValuePictureNameFor(systemKey, r.key);
    return r.value.pictureName;
}

}  // namespace qel::systems
