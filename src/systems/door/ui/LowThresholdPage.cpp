/*
 * Builds the "Low Threshold List" page: a material picker on the left and, on the right, the list
 * of types with their edit fields and the Add, Update and Delete buttons. The widgets only gather
 * input, namely the typed fields and the picker's selected materials. They hand it to
 * `LowThresholdRows`, and `apply` writes the result into the door record and marks the copy
 * changed. The table model reads the page's `m_rows` by reference, so it is reset after every load
 * and every button. Loading is deferred to a platform timer.
 */
#include "systems/door/ui/LowThresholdPage.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "data/DoorSystemObject.h"
#include "data/MaterialObject.h"
#include "data/MaterialTableModel.h"
#include "design/MaterialPicker.h"
#include "design/ui/CompleteMaterialList.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"

namespace qel::systems {

namespace {

// Identifier passed to the platform timer that triggers the first fill.
constexpr int kFillTimer = 50;

Collection<CMatLowThresholdQObject>& typesOf(WorkingCopy& copy) {
    // Assumes the page's record is a door system object, since the cast is unchecked.
    return static_cast<CDoorSystemObject&>(copy.record()).lowThresholds;
}

QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    e->setText(lowThresholdNumber(0.0));
    return e;
}

// Text that does not parse as a decimal counts as 0.
double number(const QLineEdit* e) { return decimalNumber(e->text()).value_or(0.0); }

}  // namespace

// Read-only view of the page's rows with six columns that follow `LowThresholdRows::texts`. It
// holds no copy of the data, so it must be reset whenever the rows change.
class CDoorMatLowTresholdPage::Model : public QAbstractTableModel {
public:
    Model(const LowThresholdRows& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : static_cast<int>(m_rows.rows.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& i, int role) const override {
        // Guards against indexes left over from before a reset.
        if (!i.isValid() || i.row() >= rowCount()) return {};
        if (role == Qt::TextAlignmentRole && i.column() >= 2)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        // Uses `value`, so a column outside the six texts gives an empty string instead of
        // failing.
        return LowThresholdRows::texts(m_rows.rows[static_cast<std::size_t>(i.row())]).value(i.column());
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        static const char* headers[] = {"Type", "LowThreshold", "Thkness", "FrmAdj", "Ovlap", "MRailAdjFStile"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 6) return QLatin1String(headers[s]);
        return {};
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const LowThresholdRows& m_rows;
};

CDoorMatLowTresholdPage::CDoorMatLowTresholdPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent)
    : CSystemPage(desc, copy, parent) {
    if (copy.sources().materials) {
        m_picker = new CCompleteMaterialList(*copy.sources().materials, PickerColumnsConfig{}, this);
        m_picker->setTitle(QStringLiteral("Material List"));
        m_picker->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // "&Sort" keeps to materials in length.
        if (auto* sort = m_picker->findChild<QPushButton*>(QStringLiteral("sortButton")))
            connect(sort, &QPushButton::clicked, this, [this] { keepMaterialKind(m_picker->model(), false); });
    }

    auto* typeBox = new QGroupBox(QStringLiteral("Low Threshold Type's"), this);
    m_list = new QTreeView(typeBox);
    m_list->setObjectName(QStringLiteral("typeList"));
    rowList(m_list, QAbstractItemView::SingleSelection);
    m_model = new Model(m_rows, this);
    m_list->setModel(m_model);
    const int widths[] = {100, 168, 50, 50, 50, 50};
    // Widths are scaled by 5/4, for example 168 becomes 210.
    for (int c = 0; c < 6; ++c) m_list->setColumnWidth(c, widths[c] * 5 / 4);

    m_type = new QLineEdit(typeBox);
    m_type->setObjectName(QStringLiteral("typeEdit"));
    m_thickness = numberEdit(typeBox, "totalThicknessEdit");
    m_frame = numberEdit(typeBox, "frameAdjustmentEdit");
    m_overlap = numberEdit(typeBox, "ltOverlapEdit");
    m_midRail = numberEdit(typeBox, "midRailAdjustmentEdit");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Enter Type to be asked :"), m_type);
    form->addRow(QStringLiteral("Total Thickness : "), m_thickness);
    form->addRow(QStringLiteral("Frame Adjustment : "), m_frame);
    form->addRow(QStringLiteral("LT Overlap : "), m_overlap);
    form->addRow(QStringLiteral("Midrail Adjustment for Stile : "), m_midRail);
    auto makeButton = [typeBox](const char* text, const char* name) {
        auto* b = new QPushButton(QLatin1String(text), typeBox);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = makeButton("&Add", "addButton");
    QPushButton* update = makeButton("&Update", "updateButton");
    QPushButton* remove = makeButton("&Delete", "deleteButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, update, remove}) buttons->addWidget(b);
    buttons->addStretch();
    auto* tl = new QVBoxLayout(typeBox);
    tl->addWidget(m_list, 1);
    tl->addLayout(form);
    tl->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    if (m_picker) layout->addWidget(m_picker, 2);
    layout->addWidget(typeBox, 3);
    setTabOrder(m_type, m_thickness);
    setTabOrder(m_thickness, m_frame);
    setTabOrder(m_frame, m_overlap);
    setTabOrder(m_overlap, m_midRail);
    setTabOrder(m_midRail, add);
    setTabOrder(add, update);
    setTabOrder(update, remove);

    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        // Copies the clicked type into the fields; the label has no field and is not shown there.
        const LowThresholdInput in = LowThresholdRows::fieldsOf(m_rows.rows[static_cast<std::size_t>(i.row())]);
        m_type->setText(in.type);
        m_thickness->setText(lowThresholdNumber(in.thickness));
        m_frame->setText(lowThresholdNumber(in.frameAdjustment));
        m_overlap->setText(lowThresholdNumber(in.overlap));
        m_midRail->setText(lowThresholdNumber(in.midRailAdjustment));
    });
    connect(add, &QPushButton::clicked, this,
            [this] { apply(m_rows.add(input(), selectedMaterials(), m_copy.sources().services)); });
    connect(update, &QPushButton::clicked, this, [this] {
        std::optional<int> row;
        const QModelIndexList sel = m_list->selectionModel()->selectedRows();
        // The list allows a single selection, so only the first selected row is used; with none,
        // `row` stays empty and the rows decide the answer.
        if (!sel.isEmpty()) row = sel.first().row();
        apply(m_rows.update(row, input(), selectedMaterials(), m_copy.sources().services));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        std::optional<int> row;
        const QModelIndexList sel = m_list->selectionModel()->selectedRows();
        if (!sel.isEmpty()) row = sel.first().row();
        apply(m_rows.remove(row));
    });
    // `fill` runs from the timer callback, after construction.
    platform::timers().start(this, kFillTimer, 1, [this] { fill(); });
}

void CDoorMatLowTresholdPage::fill() {
    m_rows.load(typesOf(m_copy));
    m_model->reset();
    if (m_picker) {
        m_picker->fillAll();
        // The same filter is reapplied when "&Sort" is clicked, so the picker keeps only materials
        // in length.
        keepMaterialKind(m_picker->model(), false);
    }
}

void CDoorMatLowTresholdPage::apply(const RowsResult& r) {
    // Fields are cleared according to the result, whether or not the change was accepted.
    if (r.clearFields) clearFields();
    if (report(r)) {
        // The record is rewritten and marked changed only when `report` accepts the result; the
        // model is reset in every case.
        m_rows.write(typesOf(m_copy));
        m_copy.markChanged();
    }
    m_model->reset();
}

LowThresholdInput CDoorMatLowTresholdPage::input() const {
    return {m_type->text(), number(m_thickness), number(m_frame), number(m_overlap), number(m_midRail)};
}

std::vector<SelectedMaterial> CDoorMatLowTresholdPage::selectedMaterials() const {
    std::vector<SelectedMaterial> out;
    if (!m_picker) return out;
    std::vector<int> rows;
    for (const QModelIndex& i : m_picker->view()->selectionModel()->selectedRows()) rows.push_back(i.row());
    // Sorting puts the selection in list order rather than click order, and that order sets the
    // codes in the label and the numbering of the material lines.
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (const CMaterialObject* m = m_picker->model().materialAt(r)) out.push_back({m->code, m->thickness});
    return out;
}

void CDoorMatLowTresholdPage::clearFields() {
    m_type->clear();
    // Number fields return to "0.00", the same text they start with.
    for (QLineEdit* e : {m_thickness, m_frame, m_overlap, m_midRail}) e->setText(lowThresholdNumber(0.0));
}

}  // namespace qel::systems
