#pragma once
#include <QCheckBox>
#include <QStandardItemModel>
#include <QWidget>

#include <functional>

class QTableView;

namespace qel {

// One row of a property list: "Value" and "Property".
struct PropertyRow {
    QString property{};
    QString value{};
    bool editable = false;   // edited in place
    bool separator = false;  // a "*" row
    QString code{};          // what a double-click answers ("GQ", "COL", ...); empty for none
};

// The three states of "Display All": answered questions only, all, or
// only those answered "Not Required".
enum class QuestionFilter { Answered, All, NotRequired };
QString questionFilterCaption(QuestionFilter f);

// The property list of the design editor, the door page and the order
// sheets: a "Value" / "Property" table with separator rows, in-place
// editing of the rows that allow it, double-clicks for answers, the
// three-state filter, and after an accepted edit the next editable row
// (timer 50).
class PropertyList : public QWidget {
public:
    explicit PropertyList(QWidget* parent = nullptr);

    void setRows(const std::vector<PropertyRow>& rows);
    const std::vector<PropertyRow>& rows() const { return m_rows; }
    int currentRow() const;
    void selectRow(int row);
    // Starts editing the row's value when it allows it.
    void editRow(int row);

    QuestionFilter filter() const;
    void setFilter(QuestionFilter f);

    // The host's answers: an edit (delivered once the model's change has
    // been told) returns whether it was accepted (the host rebuilds the
    // rows); a double-click opens the row's answer.
    std::function<bool(int row, const QString& text)> onEdited;
    std::function<void(int row)> onAnswer;
    std::function<void(QuestionFilter)> onFilterChanged;

    QTableView* view() const { return m_view; }
    QCheckBox* filterBox() const { return m_filter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited(QStandardItem* item);
    void applyEdit(int row, const QString& text);
    void editNextAfter(int row);

    std::vector<PropertyRow> m_rows;
    QStandardItemModel m_model;
    QTableView* m_view;
    QCheckBox* m_filter;
    bool m_filling = false;
};

}  // namespace qel
