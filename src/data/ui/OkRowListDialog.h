#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

#include "data/DialogRules.h"
#include "platform/ui/RowListEditor.h"

namespace qel {

// A row dialog with only OK whose fields edit one row: the subclass reads
// and shows its fields, and refuses a row the same way for Add and Update.
// Only OK stores (the caller reads rows()); Esc leaves the rows unused.
template <class Row>
class OkRowListDialog : public QDialog {
public:
    const std::vector<Row>& rows() const { return m_rows->rows(); }

protected:
    using QDialog::QDialog;

    // The fields as a row.
    virtual Row typed() const = 0;
    // The row in the fields, their marks cleared; Row{} as the dialog opens.
    virtual void showRow(const Row& row) = 0;
    // The refusal of a row; the fields it lacks are marked.
    virtual QString markProblem(const Row& row) = 0;

    struct ListColumns {
        QStringList headings;
        std::function<QStringList(const Row&)> texts;
        QList<int> numberColumns;
        // The refusal without marks: Update with no row selected says
        // "Nothing to Update" only of a row Add would take.
        QString (*problem)(const Row&);
    };
    // The list holding the rows, edited through the fields; the row buttons
    // are made and joined to it, for the subclass to lay out.
    RowButtons makeRowList(QTreeView* list, ListColumns columns, std::vector<Row> rows) {
        typename RowListEditor<Row>::Rule rule;
        rule.texts = std::move(columns.texts);
        rule.typed = [this] { return typed(); };
        rule.show = [this](const Row& r) { showRow(r); };
        rule.reset = [this] { showRow(Row{}); };
        rule.refuseAdd = [this](const Row& r, const std::vector<Row>&) { return markProblem(r); };
        rule.updateWithoutRow = [problem = columns.problem](const Row& r) {
            return problem(r).isEmpty() ? kNothingToUpdate : QString();
        };
        rule.numberColumns = std::move(columns.numberColumns);
        m_rows = new RowListEditor<Row>(list, std::move(columns.headings), std::move(rule), this);
        m_rows->setRows(std::move(rows));
        const RowButtons buttons = makeRowButtons(this);
        m_rows->connectButtons(buttons.add, buttons.update, buttons.remove);
        return buttons;
    }

private:
    RowListEditor<Row>* m_rows = nullptr;
};

}  // namespace qel
