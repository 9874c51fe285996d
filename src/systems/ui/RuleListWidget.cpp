/*
 * Lays out the shared rule editor: a material picker on the left, the rule key, the editor's own
 * fields and the attached lists on the right, and the stored rules with their buttons below. All
 * state lives in the RuleListEngine. Each handler first copies widget values into the engine with
 * readFields, runs one engine operation, then redraws every widget from the engine with refresh.
 * Attached lists are boxed by transfer group, each box with optional adjustment and quantity
 * fields. rulesChanged is emitted only when the engine reports a stored change.
 */
#include "systems/ui/RuleListWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

#include "data/MaterialIcons.h"
#include "design/MaterialPicker.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "systems/ui/RulePicker.h"

namespace qel::systems {

namespace {

// Timer id for the picker's delayed fill; the destructor cancels the same id.
constexpr int kFillTimer = 50;

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// One row selectable at a time, with the last column stretched to the view's width.
void listLook(QTreeView* v) {
    rowList(v, QAbstractItemView::SingleSelection);
    v->header()->setStretchLastSection(true);
}

QSpinBox* numberField(const QString& name, int value, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(-100000, 100000);
    s->setValue(value);
    s->setMinimumWidth(70);
    return s;
}

// Lowest selected row, or -1 when nothing is selected.
int firstSelected(QTreeView* v) {
    const QModelIndexList rows = v->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& i : rows)
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

// An attached list with each material's icon beside its name, from the
// shared icon cache the picker reads.
class AttachedLineModel : public RowListModel<AttachedLine> {
public:
    using RowListModel<AttachedLine>::RowListModel;
    // Only column 0's decoration is overridden; other roles go to the base model. A throwaway
    // material carrying just the picture name is enough for the icon lookup, and a null image
    // gives no icon.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DecorationRole) return RowListModel<AttachedLine>::data(index, role);
        // Out-of-range rows and other columns get no icon.
        if (!index.isValid() || index.column() != 0 || index.row() >= rowCount()) return {};
        CMaterialObject m;
        m.pictureName = rows()[static_cast<std::size_t>(index.row())].picture;
        const QImage icon = pickerIcon(sharedMaterialIconCache(), m);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
};

}  // namespace

CRuleListWidget::CRuleListWidget(RuleListEngine& engine, shell::Workspace* ws, Options options, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_options(std::move(options)) {
    setObjectName(QStringLiteral("ruleListWidget"));
    const RuleListConfig& config = engine.config();

    // Left: the picker, filled 1 ms after opening.
    m_picker = makeRulePicker(ws, this);
    // makeRulePicker may return no picker, or a picker without a widget. In either case a
    // placeholder box takes its place. Without a picker, taking the rule material or transferring
    // hands the engine nothing.
    QWidget* pickerWidget = m_picker ? m_picker->widget() : nullptr;
    if (!pickerWidget) {
        auto* box = new QGroupBox(QStringLiteral("Complete Material List"), this);
        box->setObjectName(QStringLiteral("pickerPlaceholder"));
        auto* l = new QVBoxLayout(box);
        l->addWidget(new QLabel(QStringLiteral("The material list is not available."), box));
        l->addStretch(1);
        pickerWidget = box;
    }
    pickerWidget->setMinimumWidth(320);
    // Filled on a one-shot 1 ms timer keyed to this widget, so the fill runs from the event loop
    // after construction rather than inside it.
    if (m_picker) platform::timers().start(this, kFillTimer, 1, [this] { m_picker->fill(); });

    // Right: rule key and the editor's fields.
    auto* right = new QVBoxLayout;
    // Only material and glass keyed rules get the take button and the read-only key field. For
    // other kinds m_ruleMaterial stays null, which refresh checks.
    if (config.keyKind == RuleKeyKind::Material || config.keyKind == RuleKeyKind::Glass) {
        auto* row = new QHBoxLayout;
        auto* take = button(QStringLiteral("Rule for Material >>"), QStringLiteral("ruleMatBtn"), this);
        m_ruleMaterial = new QLineEdit(this);
        m_ruleMaterial->setObjectName(QStringLiteral("ruleMatEdit"));
        m_ruleMaterial->setReadOnly(true);
        connect(take, &QPushButton::clicked, this, &CRuleListWidget::onRuleMaterial);
        row->addWidget(take);
        row->addWidget(m_ruleMaterial, 1);
        right->addLayout(row);
    }
    if (m_options.extras) right->addWidget(m_options.extras);

    // The attached lists, by transfer group.
    int groups = 1;
    // The box count is the highest list group plus one. For example, lists in groups 0, 0 and 1
    // give two boxes, and with no lists one empty box still appears.
    for (const AttachedListShape& s : config.lists) groups = std::max(groups, s.group + 1);
    for (int g = 0; g < groups; ++g) {
        // Groups beyond the given titles use the default title.
        const QString title = g < m_options.groupTitles.size() ? m_options.groupTitles[g]
                                                              : QStringLiteral("Materials attached to above Material");
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QStringLiteral("group%1").arg(g));
        auto* boxLayout = new QVBoxLayout(box);
        auto* numbers = new QHBoxLayout;
        bool hasPieces = false;
        for (const AttachedListShape& s : config.lists)
            if (s.group == g && s.kind == ListKind::InPieces) hasPieces = true;
        // Each group gets an adjustment field when the configuration asks for one. A quantity
        // field, starting at 1, appears only where the group has an in-pieces list. readFields and
        // refresh skip the empty slots.
        if (config.adjustmentField) {
            m_adj[static_cast<std::size_t>(g)] = numberField(QStringLiteral("adjEdit%1").arg(g), 0, box);
            auto* label = new QLabel(QStringLiteral("Adj :"), box);
            label->setBuddy(m_adj[static_cast<std::size_t>(g)]);
            numbers->addWidget(label);
            numbers->addWidget(m_adj[static_cast<std::size_t>(g)]);
        }
        if (hasPieces) {
            m_qty[static_cast<std::size_t>(g)] = numberField(QStringLiteral("qtyEdit%1").arg(g), 1, box);
            auto* label = new QLabel(m_options.qtyLabel, box);
            label->setBuddy(m_qty[static_cast<std::size_t>(g)]);
            numbers->addWidget(label);
            numbers->addWidget(m_qty[static_cast<std::size_t>(g)]);
        }
        numbers->addStretch(1);
        boxLayout->addLayout(numbers);
        auto* lists = new QHBoxLayout;
        // Each list keeps its index in config.lists as its button and object id, so the handlers
        // and m_lists address the engine's list by the same number.
        for (std::size_t i = 0; i < config.lists.size(); ++i) {
            const AttachedListShape& s = config.lists[i];
            if (s.group != g) continue;
            const int index = static_cast<int>(i);
            const bool inLength = s.kind == ListKind::InLength;
            auto* column = new QVBoxLayout;
            auto* buttons = new QHBoxLayout;
            auto* transfer = button(inLength ? QStringLiteral("in Length >>") : QStringLiteral("in Pieces >>"),
                                    QStringLiteral("transferBtn%1").arg(index), box);
            auto* remove = button(QStringLiteral("<< Remove"), QStringLiteral("removeLineBtn%1").arg(index), box);
            buttons->addWidget(transfer);
            buttons->addWidget(remove);
            buttons->addStretch(1);
            auto* view = new QTreeView(box);
            view->setObjectName(QStringLiteral("attachedList%1").arg(index));
            listLook(view);
            QStringList headers{QStringLiteral("Material Name"),
                                inLength ? QStringLiteral("Thickness") : QStringLiteral("Qty"),
                                QStringLiteral("Desc"), QStringLiteral("BMP"), QStringLiteral("Category")};
            // In-length lists get a sixth column, labelled Adj or LenAdj, and column 1 shows the
            // number as a thickness instead of a quantity.
            if (inLength) headers << (s.adjustmentShown ? QStringLiteral("Adj") : QStringLiteral("LenAdj"));
            auto* model = new AttachedLineModel(
                headers,
                [inLength](const AttachedLine& l) {
                    QStringList t{l.code, QString::number(l.number), l.description, l.picture, l.category};
                    if (inLength) t << QString::number(l.adjustment);
                    return t;
                },
                view);
            view->setModel(model);
            view->setIconSize(QSize(kMaterialIconSize, kMaterialIconSize));
            view->setUniformRowHeights(false);  // rows with an icon are taller
            // Column 3 holds the picture name used for the icon and is not shown as text.
            view->setColumnHidden(3, true);
            // The LenAdj column exists in the model but is hidden when the shape does not show the
            // adjustment.
            if (inLength && !s.adjustmentShown) view->setColumnHidden(5, true);
            view->setColumnWidth(0, 110);
            view->setColumnWidth(1, 75);
            view->setColumnWidth(2, 150);
            view->setMinimumHeight(110);
            connect(transfer, &QPushButton::clicked, this, [this, index] { onTransfer(index); });
            connect(remove, &QPushButton::clicked, this, [this, index] { onRemoveLine(index); });
            column->addLayout(buttons);
            column->addWidget(view, 1);
            lists->addLayout(column, 1);
            // m_lists grows to reach each index, so slots for lists of later groups stay empty
            // until their group's pass. refresh still checks each slot for a model.
            m_lists.resize(std::max(m_lists.size(), i + 1));
            m_lists[i] = {view, model};
        }
        boxLayout->addLayout(lists, 1);
        right->addWidget(box, 1);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(pickerWidget, 2);
    top->addLayout(right, 3);

    // Bottom: the rule list and its buttons.
    m_ruleView = new QTreeView(this);
    m_ruleView->setObjectName(QStringLiteral("ruleList"));
    listLook(m_ruleView);
    m_rules = new RowListModel<RuleListEngine::Row>(config.ruleColumns,
                                                    [](const RuleListEngine::Row& r) { return r.texts; }, this);
    m_ruleView->setModel(m_rules);
    // Widths are 70 for the first column, 130 for the second and 175 for every later one.
    for (int c = 0; c < config.ruleColumns.size(); ++c) m_ruleView->setColumnWidth(c, c == 0 ? 70 : c == 1 ? 130 : 175);
    m_ruleView->setMinimumHeight(140);
    auto* add = button(QStringLiteral("&Add"), QStringLiteral("addBtn"), this);
    auto* update = button(QStringLiteral("&Update"), QStringLiteral("updateBtn"), this);
    auto* remove = button(QStringLiteral("&Remove"), QStringLiteral("removeRuleBtn"), this);
    auto* select = button(QStringLiteral("&Select"), QStringLiteral("selectBtn"), this);
    connect(add, &QPushButton::clicked, this, &CRuleListWidget::onAdd);
    connect(update, &QPushButton::clicked, this, &CRuleListWidget::onUpdate);
    connect(remove, &QPushButton::clicked, this, &CRuleListWidget::onRemove);
    connect(select, &QPushButton::clicked, this, &CRuleListWidget::onSelect);
    // Double-clicking a rule does the same as Select.
    connect(m_ruleView, &QTreeView::doubleClicked, this, &CRuleListWidget::onSelect);
    auto* ruleButtons = new QVBoxLayout;
    for (QPushButton* b : {add, update, remove, select}) ruleButtons->addWidget(b);
    ruleButtons->addStretch(1);
    // Kept so addRuleButton can insert above the trailing stretch.
    m_ruleButtons = ruleButtons;
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_ruleView, 1);
    bottom->addLayout(ruleButtons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 3);
    layout->addLayout(bottom, 2);
    // The first refresh shows the engine's current fields and rules.
    refresh();
}

// Cancels a fill still pending, so the timer never calls into this widget's picker after
// destruction.
CRuleListWidget::~CRuleListWidget() { platform::timers().cancel(this, kFillTimer); }

// Copies the two quantity and adjustment slots, skipping groups without that field, then lets the
// editor's callback write its own fields into the engine's RuleFields. Handlers call this before
// an engine operation so that the refresh that follows does not discard edits on screen.
void CRuleListWidget::readFields() {
    for (std::size_t g = 0; g < 2; ++g) {
        if (m_qty[g]) m_engine.quantity[g] = m_qty[g]->value();
        if (m_adj[g]) m_engine.adjustment[g] = m_adj[g]->value();
    }
    if (m_options.readExtras) m_options.readExtras(m_engine.fields());
}

// The reverse of readFields. Attached list i shows f.lists[i], so the engine's lists must cover
// every index in m_lists.
void CRuleListWidget::refresh() {
    const RuleFields& f = m_engine.fields();
    if (m_ruleMaterial) m_ruleMaterial->setText(f.key);
    for (std::size_t g = 0; g < 2; ++g) {
        if (m_qty[g]) m_qty[g]->setValue(m_engine.quantity[g]);
        if (m_adj[g]) m_adj[g]->setValue(m_engine.adjustment[g]);
    }
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].model) m_lists[i].model->setRows(f.lists[i]);
    if (m_options.showExtras) m_options.showExtras(f);
    // The selected key is read before the rows are replaced and re-applied by key afterwards. A
    // moved rule keeps its highlight, and a removed one leaves nothing selected.
    const std::optional<QString> keep = selectedRuleKey();
    m_rules->setRows(m_engine.rows());
    if (keep) selectRule(*keep);
}

std::optional<QString> CRuleListWidget::selectedRuleKey() const {
    const int row = firstSelected(m_ruleView);
    if (row < 0) return std::nullopt;
    // The view's row number indexes the model's rows directly.
    return m_rules->rows()[static_cast<std::size_t>(row)].key;
}

void CRuleListWidget::selectRule(const QString& key) {
    const auto& rows = m_rules->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key != key) continue;
        const QModelIndex index = m_rules->index(static_cast<int>(i), 0);
        // Selects the whole row and moves the current index without changing the selection again.
        // An unknown key leaves the selection as it was.
        m_ruleView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_ruleView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
}

// Inserted before the trailing stretch, below the four standard buttons; the parent change gives
// this widget ownership.
void CRuleListWidget::addRuleButton(QPushButton* button) {
    button->setParent(this);
    m_ruleButtons->insertWidget(m_ruleButtons->count() - 1, button);
}

void CRuleListWidget::onRuleMaterial() {
    readFields();
    // With no picker, or nothing picked, the engine receives nullopt.
    m_engine.takeRuleMaterial(m_picker ? m_picker->selected() : std::nullopt);
    refresh();
}

void CRuleListWidget::onTransfer(int list) {
    readFields();
    // The picker hands over its selection for the list's kind, length or pieces.
    const ListKind kind = m_engine.config().lists[static_cast<std::size_t>(list)].kind;
    m_engine.transfer(list, m_picker ? m_picker->take(kind) : std::vector<PickedMaterial>{});
    refresh();
}

void CRuleListWidget::onRemoveLine(int list) {
    readFields();
    const int row = firstSelected(m_lists[static_cast<std::size_t>(list)].view);
    // With no line selected nothing changes, not even a refresh.
    if (row < 0) return;
    m_engine.removeLine(list, row);
    refresh();
}

void CRuleListWidget::onAdd() {
    readFields();
    // refresh runs even when nothing was stored, so the engine's state is shown either way. Only a
    // stored change emits.
    const bool stored = m_engine.add();
    refresh();
    if (stored) emit rulesChanged();
}

void CRuleListWidget::onUpdate() {
    readFields();
    const bool stored = m_engine.update();
    refresh();
    if (stored) emit rulesChanged();
}

void CRuleListWidget::onRemove() {
    const std::optional<QString> key = selectedRuleKey();
    if (!key) return;
    readFields();
    // The selection is cleared before removal so that refresh does not try to reselect the removed
    // key.
    m_ruleView->selectionModel()->clearSelection();
    if (m_engine.remove(*key)) emit rulesChanged();
    refresh();
}

void CRuleListWidget::onSelect() {
    const std::optional<QString> key = selectedRuleKey();
    if (!key) return;
    // No readFields first, so loading the selected rule replaces any field edits on screen.
    m_engine.select(*key);
    refresh();
}

}  // namespace qel::systems
