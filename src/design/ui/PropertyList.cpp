/*
 * Fills a two-column table model from PropertyRow values and turns user edits into calls to the
 * host. setRows rebuilds the model with m_filling set, so edited() ignores changes made by the
 * code itself. A real edit of a value cell is queued to applyEdit, which asks onEdited and then
 * either puts back the row's stored value or moves on to the next editable row. Arrow-key releases
 * and accepted edits both open the editor a timer tick later through editRow. The tristate check
 * box maps its three states to QuestionFilter and reports each change through onFilterChanged.
 */
#include "design/ui/PropertyList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/Services.h"

namespace qel {

namespace {
// Model column indices: selecting and editing always target the value column, 0.
constexpr int kValue = 0, kProperty = 1;
// Passed to the timer service by both delayed-edit paths, the arrow keys and editNextAfter.
constexpr int kEditNextTimer = 50;
}  // namespace

// An enum value outside the switch gives an empty caption.
QString questionFilterCaption(QuestionFilter f) {
    switch (f) {
    case QuestionFilter::Answered: return QStringLiteral("Hidden Not Required");
    case QuestionFilter::All: return QStringLiteral("Display All");
    case QuestionFilter::NotRequired: return QStringLiteral("Display Not Required");
    }
    return {};
}

PropertyList::PropertyList(QWidget* parent) : QWidget(parent) {
    m_model.setHorizontalHeaderLabels({QStringLiteral("Value"), QStringLiteral("Property")});
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("propertyList"));
    m_view->setModel(&m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing on a selected row starts editing at once; double-click is not an edit trigger, which
    // leaves it free for onAnswer.
    m_view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels, e.g. a 14-pixel font gives 20-pixel rows.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_filter = new QCheckBox(this);
    m_filter->setObjectName(QStringLiteral("displayAllFilter"));
    m_filter->setTristate(true);
    // Runs before the stateChanged connection below, so constructing the list never calls
    // onFilterChanged.
    setFilter(QuestionFilter::All);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_filter);

    m_view->installEventFilter(this);
    connect(&m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) { edited(item); });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // Only rows with a non-empty code reach onAnswer, and only when a handler is set; the
        // bounds check guards a model row with no matching entry.
        const auto row = static_cast<std::size_t>(i.row());
        if (row < m_rows.size() && !m_rows[row].code.isEmpty() && onAnswer) onAnswer(i.row());
    });
    // The caption follows every state change, including user clicks, before the host is told.
    connect(m_filter, &QCheckBox::stateChanged, this, [this] {
        m_filter->setText(questionFilterCaption(filter()));
        if (onFilterChanged) onFilterChanged(filter());
    });
}

bool PropertyList::eventFilter(QObject* watched, QEvent* event) {
    // The event is never consumed: after scheduling the edit it still reaches the view, which
    // moves the selection.
    if (watched == m_view && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // After an arrow key the newly selected row is edited a tick later.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            platform::timers().start(this, kEditNextTimer, 1, [this] { editRow(currentRow()); });
    }
    return QWidget::eventFilter(watched, event);
}

QuestionFilter PropertyList::filter() const {
    switch (m_filter->checkState()) {
    case Qt::Unchecked: return QuestionFilter::Answered;
    case Qt::Checked: return QuestionFilter::All;
    // PartiallyChecked, the third tristate state, means NotRequired.
    default: return QuestionFilter::NotRequired;
    }
}

void PropertyList::setFilter(QuestionFilter f) {
    const Qt::CheckState s = f == QuestionFilter::Answered ? Qt::Unchecked
                             : f == QuestionFilter::All    ? Qt::Checked
                                                           : Qt::PartiallyChecked;
    m_filter->setCheckState(s);
    m_filter->setText(questionFilterCaption(f));
}

void PropertyList::setRows(const std::vector<PropertyRow>& rows) {
    // The current row is restored when the new list is long enough, e.g. row 7 survives a rebuild
    // to 8 or more rows; otherwise nothing is selected.
    const int keep = currentRow();
    // While this is set, edited() ignores any itemChanged raised by the rebuild.
    m_filling = true;
    m_rows = rows;
    m_model.removeRows(0, m_model.rowCount());
    for (const PropertyRow& r : m_rows) {
        auto* value = new QStandardItem(r.separator ? QString() : r.value);
        auto* property = new QStandardItem(r.separator ? QStringLiteral("*") : r.property);
        // Separator rows show an empty value and "*" and are never editable, whatever their
        // editable flag says.
        value->setEditable(r.editable && !r.separator);
        property->setEditable(false);
        m_model.appendRow({value, property});
    }
    m_filling = false;
    if (keep >= 0 && keep < m_model.rowCount()) selectRow(keep);
}

int PropertyList::currentRow() const {
    const QModelIndex i = m_view->currentIndex();
    // Returns -1 when the view has no current index.
    return i.isValid() ? i.row() : -1;
}

void PropertyList::selectRow(int row) {
    if (row < 0 || row >= m_model.rowCount()) return;
    m_view->setCurrentIndex(m_model.index(row, kValue));
    m_view->selectRow(row);
}

void PropertyList::editRow(int row) {
    // Model rows and m_rows match one for one because setRows builds both together, so the m_rows
    // check also bounds the model index.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[static_cast<std::size_t>(row)].editable) return;
    selectRow(row);
    m_view->edit(m_model.index(row, kValue));
}

void PropertyList::edited(QStandardItem* item) {
    // Skips changes made under m_filling (rebuild or restore) and any change to the Property
    // column.
    if (m_filling || item->column() != kValue) return;
    const int row = item->row();
    // Row and text are captured as values because the host may rebuild the rows before the queued
    // call runs, deleting this item.
    const QString text = item->text();
    // The host may rebuild the rows: not while the model is still telling
    // its views about this change.
    QMetaObject::invokeMethod(this, [this, row, text] { applyEdit(row, text); }, Qt::QueuedConnection);
}

void PropertyList::applyEdit(int row, const QString& text) {
    // The host may have shrunk the rows between queueing and running this.
    if (row >= static_cast<int>(m_rows.size())) return;
    // With no onEdited set, the edit counts as refused and the cell reverts.
    const bool accepted = onEdited && onEdited(row, text);
    if (!accepted) {
        // The value shown goes back to what the row holds (the host may
        // have rebuilt the rows: the item is found again).
        if (QStandardItem* again = m_model.item(row, kValue); again && row < static_cast<int>(m_rows.size())) {
            m_filling = true;
            // Setting m_filling around the restore keeps it from queueing another applyEdit.
            again->setText(m_rows[static_cast<std::size_t>(row)].value);
            m_filling = false;
        }
        return;
    }
    editNextAfter(row);
}

void PropertyList::editNextAfter(int row) {
    const int next = row + 1;
    // Stops at the last row or at a non-editable next row without skipping ahead, e.g. after
    // editing row 3 with row 4 a separator, nothing more is edited.
    if (next >= static_cast<int>(m_rows.size()) || !m_rows[static_cast<std::size_t>(next)].editable) return;
    selectRow(next);
    // Selection moves now; the editor opens once the timer fires, by which time the host's rebuild
    // has finished.
    platform::timers().start(this, kEditNextTimer, 1, [this, next] { editRow(next); });
}

}  // namespace qel
