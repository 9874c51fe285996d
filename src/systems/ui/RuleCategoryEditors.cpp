/*
 * Builds the rule library's category editor dialogs on one base class. The base constructor makes
 * the name field. Each subclass then creates its own rule fields and calls build, which creates
 * the engine and the shared rule-list widget and lays out the name row, the list and the buttons.
 * Each subclass hands build two callbacks, one copying its fields into the engine's RuleFields and
 * one showing them back, so the shared widget never needs to know those fields. Done checks the
 * name when required, calls the subclass's storeCategory and then accepts. Cancel rejects without
 * calling storeCategory.
 */
#include "systems/ui/RuleCategoryEditors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "data/ui/NotesDlg.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "systems/ui/RuleListWidget.h"

namespace qel::systems {

namespace {

// Whole-number field; the spin box clamps typed values to [min, max].
QSpinBox* intField(const char* name, int min, int max, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setMinimumWidth(80);
    return s;
}

// Fixed, non-editable list, so only the given entries can be chosen.
QComboBox* listField(const char* name, const QStringList& entries, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setMinimumWidth(200);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(entries);
    return c;
}

// A stored text that is not among the entries shows as no selection.
void showText(QComboBox* c, const QString& text) { c->setCurrentIndex(c->findText(text)); }

// Puts label and field pairs into one form. Each field is reparented to the new widget, and its
// label is its buddy, so a label shortcut, if any, focuses the field.
QWidget* formOf(QWidget* parent, std::initializer_list<std::pair<QString, QWidget*>> rows) {
    auto* w = new QWidget(parent);
    auto* form = new QFormLayout(w);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const auto& [label, field] : rows) {
        field->setParent(w);
        auto* l = new QLabel(label, w);
        l->setBuddy(field);
        form->addRow(l, field);
    }
    return w;
}

}  // namespace

// Only the name field exists after construction. The subclass must call build before the dialog is
// used, because engine() and rules() depend on what build creates.
CRuleCategoryEditor::CRuleCategoryEditor(const Setup& setup, QWidget* parent) : QDialog(parent), m_setup(setup) {
    setObjectName(QString::fromLatin1(setup.objectName));
    setWindowTitle(QString::fromLatin1(setup.title));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("categoryNameEdit"));
    m_name->setReadOnly(setup.nameReadOnly);
}

CRuleCategoryEditor::~CRuleCategoryEditor() = default;

// The engine is created before the widget because the widget keeps a reference to it. The editor's
// extra fields and callbacks travel in Options and are used on every readFields and refresh.
void CRuleCategoryEditor::build(RuleListConfig config, std::unique_ptr<RuleStore> store, shell::Workspace* ws,
                                QWidget* extras, std::function<void(RuleFields&)> readExtras,
                                std::function<void(const RuleFields&)> showExtras, const QString& qtyLabel,
                                const QStringList& groupTitles, QWidget* categoryControls) {
    m_engine = std::make_unique<RuleListEngine>(std::move(config), std::move(store));
    CRuleListWidget::Options options;
    options.extras = extras;
    options.readExtras = std::move(readExtras);
    options.showExtras = std::move(showExtras);
    options.qtyLabel = qtyLabel;
    options.groupTitles = groupTitles;
    m_rules = new CRuleListWidget(*m_engine, ws, std::move(options), this);

    auto* nameRow = new QHBoxLayout;
    auto* label = new QLabel(QString::fromLatin1(m_setup.nameLabel), this);
    label->setBuddy(m_name);
    nameRow->addWidget(label);
    nameRow->addWidget(m_name, 1);
    // Subclass controls, such as the vent/outer radios, sit on the name's row after the field.
    if (categoryControls) nameRow->addWidget(categoryControls);

    auto* box = new QDialogButtonBox(this);
    box->setObjectName(QStringLiteral("buttonBox"));
    // The done button has the accept role, but the box's accepted signal is not connected.
    // Acceptance therefore happens only through onDone and its name check.
    auto* done = box->addButton(QString::fromLatin1(m_setup.doneText), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("doneBtn"));
    box->addButton(QDialogButtonBox::Cancel);
    connect(done, &QPushButton::clicked, this, &CRuleCategoryEditor::onDone);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(m_rules, 1);
    layout->addWidget(box);
    resize(1100, 720);
}

void CRuleCategoryEditor::onDone() {
    const QString name = m_name->text();
    // An empty name blocks closing only when the setup requires a name. The style length and glass
    // editors set nameRequired false, so an empty name passes on to storeCategory.
    if (m_setup.nameRequired && name.isEmpty()) {
        platform::messageBox(QStringLiteral("Category name not valid.!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        m_name->setFocus();
        return;
    }
    // The subclass writes its category fields before accept, so the caller sees them once the
    // modal run returns Accepted.
    storeCategory(name);
    accept();
}

// ---- CRuleCategoryDlg ----

CRuleCategoryDlg::CRuleCategoryDlg(CRuleCategoryObject& category, shell::Workspace* ws, QWidget* parent)
    : CRuleCategoryEditor({"CRuleCategoryDlg", "Rule Category Dialog", "Rule Category Name : ", "&Done"}, parent),
      m_category(category) {
    // Shown from the category; the name is written back only by storeCategory on Done.
    m_name->setText(category.name);

    auto* controls = new QWidget(this);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    m_vent = new QRadioButton(QStringLiteral("Vent / Door Rules"), controls);
    m_vent->setObjectName(QStringLiteral("ventRadio"));
    m_outer = new QRadioButton(QStringLiteral("Outer Rules"), controls);
    m_outer->setObjectName(QStringLiteral("outerRadio"));
    // The button group makes vent and outer exclusive. Which one starts checked is set after
    // build.
    auto* kinds = new QButtonGroup(controls);
    kinds->addButton(m_vent);
    kinds->addButton(m_outer);
    m_single = new QCheckBox(QStringLiteral("Single Rule Select"), controls);
    m_single->setObjectName(QStringLiteral("singleSelectCheck"));
    // The stored flags are ints, and any non-zero value counts as set.
    m_single->setChecked(category.singleRuleSelect != 0);
    auto* notes = new QPushButton(QStringLiteral("&Notes"), controls);
    notes->setObjectName(QStringLiteral("notesBtn"));
    notes->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_vent, m_outer, m_single, notes}) row->addWidget(w);
    // Notes go into the category as soon as their dialog is accepted, not on Done, so they stay
    // even if this editor is then cancelled.
    connect(notes, &QPushButton::clicked, this, [this] {
        CNotesDlg dlg(m_category.notes, this);
        if (platform::runModal(dlg) == QDialog::Accepted) m_category.notes = dlg.notes();
    });
    // clicked fires only for user clicks, not for setChecked, so the setChecked calls inside
    // setOuterRules do not re-enter these handlers.
    connect(m_vent, &QRadioButton::clicked, this, [this] { setOuterRules(false); });
    connect(m_outer, &QRadioButton::clicked, this, [this] { setOuterRules(true); });

    m_type = listField("typeCombo", {"LEFT HUNG", "RIGHT HUNG", "TOP HUNG", "BOTTOM HUNG"}, this);
    m_width = new QRadioButton(QStringLiteral("Width"), this);
    m_width->setObjectName(QStringLiteral("widthRadio"));
    m_height = new QRadioButton(QStringLiteral("HEIGHT"), this);
    m_height->setObjectName(QStringLiteral("heightRadio"));
    auto* sides = new QButtonGroup(this);
    sides->addButton(m_width);
    sides->addButton(m_height);
    // Width is the default side until a rule's fields are shown.
    m_width->setChecked(true);
    auto* sideRow = new QWidget(this);
    auto* sideLayout = new QHBoxLayout(sideRow);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_width);
    sideLayout->addWidget(m_height);
    sideLayout->addStretch(1);
    m_min = intField("rangeMinEdit", -1000000, 1000000, this);
    m_max = intField("rangeMaxEdit", -1000000, 1000000, this);
    m_maxWeight = new QDoubleSpinBox(this);
    m_maxWeight->setObjectName(QStringLiteral("maxWeightEdit"));
    // Weight allows two decimals; the other numeric fields are whole numbers.
    m_maxWeight->setRange(0, 1000000);
    m_maxWeight->setDecimals(2);
    m_maxHeight = intField("maxHeightEdit", 0, 1000000, this);
    auto* fields = new QWidget(this);
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Type : "), m_type);
    form->addRow(QString(), sideRow);
    form->addRow(QStringLiteral("Range Min : "), m_min);
    form->addRow(QStringLiteral("Range Max : "), m_max);
    form->addRow(QStringLiteral("Max Weight : "), m_maxWeight);
    m_maxHeightLabel = new QLabel(QStringLiteral("Max Height : "), fields);
    m_maxHeightLabel->setObjectName(QStringLiteral("maxHeightLabel"));
    form->addRow(m_maxHeightLabel, m_maxHeight);
    // The second maximum is the other side's.
    connect(m_width, &QRadioButton::toggled, this, [this](bool width) {
        // toggled fires on both check and uncheck. width false means height is checked, so the
        // second maximum is then labelled as the width.
        m_maxHeightLabel->setText(width ? QStringLiteral("Max Height : ") : QStringLiteral("Max Width : "));
    });

    // The configuration gets a callback rather than a value, so it reads the radios' current kind
    // each time it needs it.
    build(
        ruleCategoryConfig([this] { return outerRules(); }), ruleStore(category.rules), ws, fields,
        [this](RuleFields& f) {
            f.type = m_type->currentText();
            // Stored as 0 for width and 1 for height.
            f.widthOrHeight = m_height->isChecked() ? 1 : 0;
            f.rangeMin = m_min->value();
            f.rangeMax = m_max->value();
            f.maxWeight = m_maxWeight->value();
            f.maxHeight = m_maxHeight->value();
        },
        [this](const RuleFields& f) {
            // An unlisted type clears the combo's selection, and any non-zero widthOrHeight shows
            // height.
            showText(m_type, f.type);
            (f.widthOrHeight == 0 ? m_width : m_height)->setChecked(true);
            m_min->setValue(f.rangeMin);
            m_max->setValue(f.rangeMax);
            m_maxWeight->setValue(f.maxWeight);
            m_maxHeight->setValue(f.maxHeight);
        },
        QStringLiteral("Qty / Box:"), {}, controls);
    (category.outerRules != 0 ? m_outer : m_vent)->setChecked(true);
    // The radio is set after build with setChecked, which emits no clicked, so the stored kind is
    // shown without the rules-present check. showKind then disables the fields that outer rules do
    // not use.
    showKind();
}

// Read from the radio, not from the category's flag.
bool CRuleCategoryDlg::outerRules() const { return m_outer->isChecked(); }

void CRuleCategoryDlg::setOuterRules(bool outer) {
    const bool wasOuter = m_category.outerRules != 0;
    // Switching is refused while the category holds any rule. For example, with outerRules 0 and
    // two rules, clicking Outer shows the vent warning and re-checks Vent.
    if (outer != wasOuter && !m_category.rules.map.isEmpty()) {
        platform::messageBox(wasOuter ? QStringLiteral("Delete the Outer Rules first.!!!")
                                      : QStringLiteral("Delete the Vent Rules first.!!!"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        (wasOuter ? m_outer : m_vent)->setChecked(true);
        return;
    }
    // The working category follows the radios: the rules stored next are of that kind.
    m_category.outerRules = outer ? 1 : 0;
    (outer ? m_outer : m_vent)->setChecked(true);
    showKind();
}

// Outer rules use neither the type nor the two maxima. Those fields are disabled and both maxima
// are set to 0, so a rule stored next carries 0 for them. The type keeps its selection and is
// still read into the rule. Switching back to vent does not restore the zeroed values.
void CRuleCategoryDlg::showKind() {
    const bool outer = outerRules();
    m_type->setEnabled(!outer);
    m_maxWeight->setEnabled(!outer);
    m_maxHeight->setEnabled(!outer);
    if (outer) {
        m_maxWeight->setValue(0);
        m_maxHeight->setValue(0);
    }
}

// The kind is taken from the radio again, even though setOuterRules already wrote it. Both flags
// are stored as 0 or 1.
void CRuleCategoryDlg::storeCategory(const QString& name) {
    m_category.name = name;
    m_category.outerRules = outerRules() ? 1 : 0;
    m_category.singleRuleSelect = m_single->isChecked() ? 1 : 0;
}

// ---- CLengthRuleCategoryDlg ----

CLengthRuleCategoryDlg::CLengthRuleCategoryDlg(CRuleCategoryObject& category, shell::Workspace* ws,
                                               QWidget* parent)
    : CRuleCategoryEditor(
          {"CLengthRuleCategoryDlg", "Length Rule Category Dialog", "Length Rule Category Name : ", "Done"}, parent),
      m_category(category) {
    // The fields are locals captured by value in the callbacks. They stay alive because the dialog
    // parents them.
    m_name->setText(category.name);
    auto* type = listField("typeCombo", {"OUTER", "TRANSOME", "MULLION", "VENT", "REBATE CHANGER", "CILL"}, this);
    auto* min = intField("rangeMinEdit", -1000000, 1000000, this);
    auto* max = intField("rangeMaxEdit", -1000000, 1000000, this);
    QWidget* fields = formOf(this, {{QStringLiteral("Type : "), type},
                                    {QStringLiteral("Range Min : "), min},
                                    {QStringLiteral("Range Max : "), max}});
    // No category controls and no group titles, so every group uses the default title.
    build(
        lengthRuleCategoryConfig(), ruleStore(category.rules), ws, fields,
        [=](RuleFields& f) {
            f.type = type->currentText();
            f.rangeMin = min->value();
            f.rangeMax = max->value();
        },
        [=](const RuleFields& f) {
            showText(type, f.type);
            min->setValue(f.rangeMin);
            max->setValue(f.rangeMax);
        },
        QStringLiteral("Qty / Box:"));
}

// Only the name is kept at category level; type and range belong to each rule.
void CLengthRuleCategoryDlg::storeCategory(const QString& name) { m_category.name = name; }

// ---- CLengthAdjOnLenRuleCategoryDlg ----

CLengthAdjOnLenRuleCategoryDlg::CLengthAdjOnLenRuleCategoryDlg(CLenAdjRuleCatgObject& category,
                                                               shell::Workspace* ws, QWidget* parent)
    : CRuleCategoryEditor({"CLengthAdjOnLenRuleCategoryDlg", "Length Adj on Length Rule Category Dialog",
                           "Length Adj Rule Category Name : ", "Done"},
                          parent),
      m_category(category) {
    m_name->setText(category.name);
    auto* type = listField("typeCombo", {"OUTER WIDTH", "OUTER HEIGHT"}, this);
    // Multiplier with four decimals; negative values are allowed.
    auto* factor = new QDoubleSpinBox(this);
    factor->setObjectName(QStringLiteral("multiplyEdit"));
    factor->setRange(-1000000, 1000000);
    factor->setDecimals(4);
    QWidget* fields =
        formOf(this, {{QStringLiteral("Length Type : "), type}, {QStringLiteral("Multiply by : "), factor}});
    build(
        lengthAdjRuleCategoryConfig(), ruleStore(category.rules), ws, fields,
        [=](RuleFields& f) {
            f.type = type->currentText();
            f.multiplyBy = factor->value();
        },
        [=](const RuleFields& f) {
            showText(type, f.type);
            factor->setValue(f.multiplyBy);
        },
        QStringLiteral("Qty :"));
}

// Only the name is stored; length type and multiplier are per rule.
void CLengthAdjOnLenRuleCategoryDlg::storeCategory(const QString& name) { m_category.name = name; }

// ---- CStyleLengthRuleCategoryDlg ----

CStyleLengthRuleCategoryDlg::CStyleLengthRuleCategoryDlg(CMatRuleCategoryObject& category, shell::Workspace* ws,
                                                         QWidget* parent)
    : CRuleCategoryEditor({"CStyleLengthRuleCategoryDlg", "Style Length Attachment Rules", "Category : ", "Done",
                           true, false},
                          parent),
      m_category(category) {
    // Setup marks the name read-only and not required, and storeCategory ignores it, so the
    // category name never changes here.
    m_name->setText(category.name);
    // The chosen style becomes the rule's key rather than a separate field.
    auto* style = listField("styleCombo", styleLengthStyles(), this);
    auto* minWidth = intField("minWidthEdit", 0, 10000, this);
    auto* minHeight = intField("minHeightEdit", 0, 10000, this);
    QWidget* fields = formOf(this, {{QStringLiteral("Rule for Style : "), style},
                                    {QStringLiteral("Min Width : "), minWidth},
                                    {QStringLiteral("Min Height : "), minHeight}});
    build(
        styleLengthRuleCategoryConfig(), ruleStore(category.rules), ws, fields,
        [=](RuleFields& f) {
            f.key = style->currentText();
            f.minWidth = minWidth->value();
            f.minHeight = minHeight->value();
        },
        [=](const RuleFields& f) {
            // The first style unless the edited one names another.
            const int i = style->findText(f.key);
            // An unlisted key gives -1 from findText, which maps to the first style rather than to
            // no selection as showText would.
            style->setCurrentIndex(i >= 0 ? i : 0);
            minWidth->setValue(f.minWidth);
            minHeight->setValue(f.minHeight);
        },
        QStringLiteral("Qty :"));
}

// Nothing to store: the name is read-only and this category has no fields of its own.
void CStyleLengthRuleCategoryDlg::storeCategory(const QString&) {}

// ---- CGlassAttachmentRuleDlg ----

CGlassAttachmentRuleDlg::CGlassAttachmentRuleDlg(CGlassRuleCategoryObject& category, shell::Workspace* ws,
                                                 QWidget* parent)
    : CRuleCategoryEditor({"CGlassAttachmentRuleDlg", "Glass Attachment Rules", "Glass Attachment Rule Name : ",
                           "Save", false, false},
                          parent),
      m_category(category) {
    // Editable but optional: Setup has nameRequired false.
    m_name->setText(category.name);
    // No extra fields. The configuration reads the current name text through a callback, and the
    // two titles label the width and height groups.
    build(glassRuleConfig([this] { return m_name->text(); }), ruleStore(category.rules), ws, nullptr, {}, {},
          QStringLiteral("Qty :"),
          {QStringLiteral("Materials attached to above Materials WIDTH"),
           QStringLiteral("Materials attached to above Materials HEIGHT")});
}

// Only the name is category level here.
void CGlassAttachmentRuleDlg::storeCategory(const QString& name) { m_category.name = name; }

}  // namespace qel::systems
