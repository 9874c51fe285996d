#pragma once
// What the question, report and U-value pages do, as functions on their
// rows: the widgets only show the rows and hand over what was typed and
// selected. Each operation returns the message to show (empty: none) and
// whether the rows changed; a refused operation changes nothing.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "data/SystemSmallRecords.h"
#include "platform/RecordMap.h"

namespace qel::systems {

struct RowsResult {
    QString message;       // shown when not empty
    bool changed = false;  // the rows changed (and are written into the copy)
    bool clearFields = true;
};

// ------------------------------------------------------- material questions

// "Y" / "N".
QString yesNo(bool v);

// The texts of a material question row, as the lists show them.
QStringList lengthQuestionTexts(const CMatInLenQObject& q);
QStringList pieceQuestionTexts(const CMatInPieceQObject& q);

// The answers of a selection of the material list: codes joined by ", ";
// none (with the message) when a composite is among them.
std::optional<QString> collectAnswers(const QStringList& selectedCodes);
inline const QString kCompositeAnswer = QStringLiteral("Cannot add KPMX material.!!!");

// What the fields of a question hold; flags and numbers count only when
// "Required" is checked.
struct LengthQuestionInput {
    QString question;
    bool required = false;
    bool top = false, bottom = false, left = false, right = false;
    std::int32_t size = 0, quantity = 0;
    double adjustment = 0.0;
};
struct PieceQuestionInput {
    QString question;
    bool required = false;
    std::int32_t quantity = 0;
};

// The two lists of a material question page. Rows are whole records, so
// a rewrite keeps what the page does not show.
class MaterialQuestionRows {
public:
    std::vector<CMatInLenQObject> length;
    std::vector<CMatInPieceQObject> piece;

    void load(const Collection<CMatInLenQObject>* lengthQuestions, const Collection<CMatInPieceQObject>* pieceQuestions);
    void write(Collection<CMatInLenQObject>* lengthQuestions, Collection<CMatInPieceQObject>* pieceQuestions) const;

    // inPieceChosen: the material list shows materials in pieces.
    RowsResult addLength(const LengthQuestionInput& in, bool inPieceChosen, const QStringList& selectedCodes);
    RowsResult updateLength(std::optional<int> row, const LengthQuestionInput& in, bool inPieceChosen,
                            const QStringList& selectedCodes);
    RowsResult deleteLength(std::optional<int> row);
    RowsResult addPiece(const PieceQuestionInput& in, bool inPieceChosen, const QStringList& selectedCodes);
    RowsResult updatePiece(std::optional<int> row, const PieceQuestionInput& in, bool inPieceChosen,
                           const QStringList& selectedCodes);
    RowsResult deletePiece(std::optional<int> row);

    // What a clicked row puts into the fields.
    static LengthQuestionInput fieldsOf(const CMatInLenQObject& q);
    static PieceQuestionInput fieldsOf(const CMatInPieceQObject& q);
};

// ------------------------------------------------------- text-map questions

struct TextQuestion {
    QString question;
    QString answers;
    bool operator==(const TextQuestion&) const = default;
};

// A question -> answers map as rows. The map keeps one entry per text, so
// a text another row holds is refused by Add and Update alike.
class TextQuestionRows {
public:
    explicit TextQuestionRows(QStringList fixedQuestions = {}) : m_fixed(std::move(fixedQuestions)) {}

    std::vector<TextQuestion> rows;

    // The map's entries in its order; an empty map takes the fixed
    // questions first (returns true when it did, the map then changed).
    bool load(TextMap& map);
    void write(TextMap& map) const;

    // answers: what the row takes (typed, or the selected rule categories).
    // appendAnswers: Update appends them to the row's answers (the rules
    // list) instead of replacing them (typed answers).
    RowsResult add(const QString& question, const QString& answers);
    RowsResult update(std::optional<int> row, const QString& question, const QString& answers, bool appendAnswers);
    RowsResult remove(std::optional<int> row, const QString& nothingSelected);

    bool isFixed(const QString& question) const { return m_fixed.contains(question); }

private:
    QStringList m_fixed;
};

inline const QString kQuestionPresent = QStringLiteral("Question already present, Use Update Button.!!");
inline const QString kNothingToUpdate = QStringLiteral("Nothing to Update.!!!");
inline const QString kNothingToDelete = QStringLiteral("Nothing to Delete.!!!");

// Names joined by ", " after what is there ("" + "a" is "a").
QString appendAnswers(const QString& answers, const QStringList& more);

// ------------------------------------------------------------------ reports

struct ReportFlags {
    bool workOrder = false, cuttingOrder = false, quotation = false;
};

class ReportRows {
public:
    explicit ReportRows(QStringList sections, ReportFlags sectionFlags = {true, true, false})
        : m_sections(std::move(sections)), m_sectionFlags(sectionFlags) {}

    std::vector<CReportObject> rows;

    // The stored rows under "1", "2", ...; a system without rows takes the
    // fixed sections (returns true when it did, the rows then changed).
    bool load(Collection<CReportObject>& stored);
    void write(Collection<CReportObject>& stored) const;

    RowsResult updateAnswers(const std::vector<int>& selected, const ReportFlags& flags);
    // Rows for every question (in the order given), none for texts a row
    // already has; question rows whose question is gone are removed; the
    // fixed sections stay.
    RowsResult updateQuestions(const QStringList& questions);
    static ReportFlags flagsOf(const CReportObject& row);

private:
    QStringList m_sections;
    ReportFlags m_sectionFlags;
};

// ------------------------------------------------------------------ U values

// "%.5f".
QString uValueText(double v);

struct UValueRow {
    QString key;
    CUValueObject value;
};

class UValueRows {
public:
    std::vector<UValueRow> rows;
    void load(const Collection<CUValueObject>& values);
    // The rows' values into the stored entries by key; only a changed row
    // is written.
    void write(Collection<CUValueObject>& values) const;

    // "<< &Update": the row takes the values as its cells show them (five
    // decimals). A picture name that is no bare file name becomes the
    // entry's own when a picture is to be written. Returns the picture
    // file to write, if any.
    std::optional<QString> update(int row, double frame, double linear, bool picturePasted,
                                  const QString& systemKey);
    bool changed() const { return !m_changedKeys.empty(); }

private:
    std::vector<QString> m_changedKeys;
};

}  // namespace qel::systems
