#pragma once
// RowListEditor: the "list plus edit fields plus &Add, &Update, &Delete"
// dialogs. The list keeps each row's exact values (a Row) beside the texts
// it shows, so nothing is read back from a shown text.
//
// Usage, in a dialog's constructor:
//
//   RowListEditor<MyRow>::Rule rule;
//   rule.texts  = [](const MyRow& r) { return QStringList{r.name, cFormat("%.2f", r.size)}; };
//   rule.typed  = [this] { return MyRow{m_name->text(), ...}; };   // the fields as a row
//   rule.show   = [this](const MyRow& r) { m_name->setText(r.name); ... };
//   rule.reset  = [this] { m_name->clear(); ... };                  // fields as when opened
//   rule.refuseAdd = [](const MyRow& typed, const std::vector<MyRow>&) { return myRowProblem(typed); };
//   rule.updateWithoutRow = [](const MyRow& typed) {                // Update with nothing selected
//       return myRowProblem(typed).isEmpty() ? kNothingToUpdate : QString(); };
//   m_rows = new RowListEditor<MyRow>(listView, {"Name", "Size"}, std::move(rule), this);
//   const RowButtons buttons = makeRowButtons(this);               // or buttons of your own
//   m_rows->connectButtons(buttons.add, buttons.update, buttons.remove);
//   m_rows->setRows(rowsFromTheRecords);
//   ... on OK: rebuild the records from m_rows->rows().
//
// A refusal (a non-empty text from a refuse function) is shown in a message
// box and the typed values stay in the fields. Accepted changes reset the
// fields. Optional hooks: refuseUpdate (default: as refuseAdd), updated (what
// the selected row becomes; default: the typed row) and refuseDelete.
#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/ui/DialogControls.h"

namespace qel {

// The rows as a table model: the texts of a cell are made when shown.
template <class Row>
class RowListModel : public QAbstractTableModel {
public:
    using Texts = std::function<QStringList(const Row&)>;

    RowListModel(QStringList headers, Texts texts, QObject* parent)
        : QAbstractTableModel(parent), m_headers(std::move(headers)), m_texts(std::move(texts)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole) return alignment(index.column());
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        const QStringList texts = m_texts(m_rows[static_cast<std::size_t>(index.row())]);
        return index.column() < texts.size() ? texts[index.column()] : QString();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size()) return m_headers[section];
        if (o == Qt::Horizontal && role == Qt::TextAlignmentRole) return alignment(section);
        return {};
    }

    // Columns of numbers, shown right-aligned under a right-aligned heading.
    void setNumberColumns(QList<int> columns) { m_numberColumns = std::move(columns); }

    const std::vector<Row>& rows() const { return m_rows; }
    void setRows(std::vector<Row> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void append(Row row) {
        const int n = rowCount();
        beginInsertRows({}, n, n);
        m_rows.push_back(std::move(row));
        endInsertRows();
    }
    void replace(int i, Row row) {
        m_rows[static_cast<std::size_t>(i)] = std::move(row);
        emit dataChanged(index(i, 0), index(i, columnCount() - 1));
    }
    void removeAt(int i) {
        beginRemoveRows({}, i, i);
        m_rows.erase(m_rows.begin() + i);
        endRemoveRows();
    }

private:
    QVariant alignment(int column) const {
        return QVariant::fromValue(Qt::Alignment(m_numberColumns.contains(column) ? Qt::AlignRight | Qt::AlignVCenter
                                                                                : Qt::AlignLeft | Qt::AlignVCenter));
    }

    QStringList m_headers;
    Texts m_texts;
    std::vector<Row> m_rows;
    QList<int> m_numberColumns;
};

// The usual &Add, &Update and &Delete ("addButton", "updateButton",
// "deleteButton"); none of them is the dialog's default button.
struct RowButtons {
    QPushButton* add;
    QPushButton* update;
    QPushButton* remove;
};
inline RowButtons makeRowButtons(QWidget* parent) {
    auto button = [parent](const QString& text, const char* name) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    return {button(QStringLiteral("&Add"), "addButton"), button(QStringLiteral("&Update"), "updateButton"),
            button(QStringLiteral("&Delete"), "deleteButton")};
}

// The arrangement of the row dialogs that have only OK: the list, the edit
// fields, the row buttons on the left, then OK. Tab order runs from the
// list through the fields (in the order given) to the row buttons.
inline void layOutOkRowDialog(QDialog& dialog, QWidget* list, QLayout* fields, const RowButtons& buttons,
                              std::initializer_list<QWidget*> fieldOrder) {
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(buttons.add);
    rowButtons->addWidget(buttons.update);
    rowButtons->addWidget(buttons.remove);
    rowButtons->addStretch();

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    box->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list, 1);
    layout->addLayout(fields);
    layout->addLayout(rowButtons);
    layout->addWidget(box);

    std::vector<QWidget*> order{list};
    order.insert(order.end(), fieldOrder);
    order.insert(order.end(), {buttons.add, buttons.update, buttons.remove});
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

template <class Row>
class RowListEditor : public QObject {
public:
    struct Rule {
        std::function<QStringList(const Row&)> texts;
        std::function<Row()> typed;
        std::function<void(const Row&)> show;
        std::function<void()> reset;
        // Why the typed row may not be appended; empty: it may.
        std::function<QString(const Row& typed, const std::vector<Row>& rows)> refuseAdd;
        // Why the selected row (index) may not take the typed values; unset: refuseAdd.
        std::function<QString(const Row& typed, const std::vector<Row>& rows, int selected)> refuseUpdate;
        // What Update says with no row selected; empty: nothing happens.
        std::function<QString(const Row& typed)> updateWithoutRow;
        // What the selected row becomes; unset: the typed row.
        std::function<Row(const Row& selected, const Row& typed)> updated;
        // Why the selected rows (ascending, maybe none) may not be deleted; unset: they may.
        std::function<QString(const std::vector<int>& selected, const std::vector<Row>& rows)> refuseDelete;
        // The columns that show numbers (right-aligned).
        QList<int> numberColumns;
    };

    RowListEditor(QTreeView* view, QStringList headers, Rule rule, QObject* parent)
        : QObject(parent), m_view(view), m_rule(std::move(rule)) {
        m_model = new RowListModel<Row>(std::move(headers), m_rule.texts, this);
        m_model->setNumberColumns(m_rule.numberColumns);
        view->setModel(m_model);
        rowList(view, QAbstractItemView::ExtendedSelection);
        view->header()->setStretchLastSection(true);
        // A click, or moving with the keys, copies the row into the fields.
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { showRow(i.row()); });
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) {
                    if (i.isValid() && m_view->selectionModel()->isRowSelected(i.row(), {})) showRow(i.row());
                });
    }

    void connectButtons(QAbstractButton* add, QAbstractButton* update, QAbstractButton* remove) {
        if (add) connect(add, &QAbstractButton::clicked, this, [this] { this->add(); });
        if (update) connect(update, &QAbstractButton::clicked, this, [this] { this->update(); });
        if (remove) connect(remove, &QAbstractButton::clicked, this, [this] { this->removeSelected(); });
    }

    QTreeView* view() const { return m_view; }
    const std::vector<Row>& rows() const { return m_model->rows(); }
    int rowCount() const { return m_model->rowCount(); }
    void setRows(std::vector<Row> rows) { m_model->setRows(std::move(rows)); }

    // The selected rows in list order.
    std::vector<int> selectedRows() const {
        std::vector<int> out;
        for (const QModelIndex& i : m_view->selectionModel()->selectedRows()) out.push_back(i.row());
        std::sort(out.begin(), out.end());
        return out;
    }
    void selectRow(int row) {
        m_view->selectionModel()->select(m_model->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
        showRow(row);
    }

    void add() {
        Row typed = m_rule.typed();
        if (refused(m_rule.refuseAdd ? m_rule.refuseAdd(typed, rows()) : QString())) return;
        m_model->append(std::move(typed));
        m_rule.reset();
    }

    void update() {
        Row typed = m_rule.typed();
        const std::vector<int> selected = selectedRows();
        if (selected.empty()) {
            if (m_rule.updateWithoutRow) refused(m_rule.updateWithoutRow(typed));
            return;
        }
        const int row = selected.front();
        const QString problem = m_rule.refuseUpdate ? m_rule.refuseUpdate(typed, rows(), row)
                                : m_rule.refuseAdd  ? m_rule.refuseAdd(typed, rows())
                                                    : QString();
        if (refused(problem)) return;
        const Row& current = rows()[static_cast<std::size_t>(row)];
        m_model->replace(row, m_rule.updated ? m_rule.updated(current, typed) : std::move(typed));
        m_rule.reset();
    }

    void removeSelected() {
        const std::vector<int> selected = selectedRows();
        if (m_rule.refuseDelete && refused(m_rule.refuseDelete(selected, rows()))) return;
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) m_model->removeAt(*it);
        m_rule.reset();
    }

private:
    void showRow(int row) {
        if (row >= 0 && row < rowCount() && m_rule.show) m_rule.show(rows()[static_cast<std::size_t>(row)]);
    }
    static bool refused(const QString& problem) {
        if (problem.isEmpty()) return false;
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return true;
    }

    QTreeView* m_view;
    Rule m_rule;
    RowListModel<Row>* m_model;
};

}  // namespace qel
