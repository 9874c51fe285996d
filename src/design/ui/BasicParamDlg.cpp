/*
 * A modal dialog that edits a design item's basic parameters through the BasicParams copy
 * m_params. The constructor loads m_params from the item, build creates and wires the widgets,
 * loadFromParams fills them, and refilter(0) starts the system cascade. Five filter combos narrow
 * the system choices level by level, and choosing a system runs enableForSystem, which enables the
 * cut styles and pane options that system allows. accept reads the widgets back, checks them,
 * writes the item and clears its doors; no other path writes m_item.
 */
#include "design/ui/BasicParamDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DefaultColours.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// Each row holds a cut style code and its label. The row index is also the button id in
// m_cutStyles and its grid cell (row i/3, column i%3), while BasicParams keeps only the code.
const char* const kCutStyles[6][2] = {
    {"MLM", "Mitre - Long Mullion"},      {"FHLM", "Full Height - Long Mullion"},
    {"FWLM", "Full Width - Long Mullion"}, {"MLT", "Mitre - Long Transom"},
    {"FHLT", "Full Height - Long Transom"}, {"FWLT", "Full Width - Long Transom"},
};

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QSpinBox* numberBox(QWidget* parent, const char* name, int lower, int upper) {
    auto* s = named(new QSpinBox(parent), name);
    s->setRange(lower, upper);
    return s;
}

// The blank first entry means "no filter". The previous text stays selected if it is still listed;
// otherwise the blank entry is selected.
void setItems(QComboBox* c, const QStringList& items, const QString& keep = QString()) {
    c->clear();
    c->addItem(QString());
    c->addItems(items);
    const int at = c->findText(keep);
    c->setCurrentIndex(at >= 0 ? at : 0);
}

}  // namespace

CBasicParamDlg::CBasicParamDlg(CT9Object& item, const CSystemDoc& systems, RecordMap<CMaterialObject>& materials,
                               bool door, bool verticalSlider, QWidget* parent)
    : QDialog(parent),
      m_item(item),
      m_systems(systems),
      m_materials(materials),
      m_door(door),
      m_verticalSlider(verticalSlider) {
    setObjectName(QStringLiteral("basicParamDlg"));
    setWindowTitle(QStringLiteral("Baisc Parameters Dialog"));
    // The item's own system, shown as its code and name.
    systems.windowSystems.map.forEachRecord([&](const QString& key, const CSystemObject& s) {
        // Only the first system whose name equals the item's system name sets the text, as "key -
        // name". If none matches, m_ownSystemText stays empty and no choice will ever equal it.
        if (m_ownSystemText.isEmpty() && s.name == item.systemName)
            m_ownSystemText = key + QStringLiteral(" - ") + s.name;
    });
    m_params = BasicParams::fromItem(item, m_ownSystemText);
    // The lip allowance in the item's sizes is its own system's.
    if (item.addLip)
        systems.windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& s) {
            // Lips already loaded from the item, or set by an earlier match, are left as they are.
            // A later system with the same name is used only when the earlier ones had both lips
            // zero.
            if (s.name != item.systemName || m_params.lipWidth != 0.0 || m_params.lipHeight != 0.0) return;
            m_params.lipWidth = s.lipWidth;
            m_params.lipHeight = s.lipHeight;
        });
    // The widgets must exist before loadFromParams fills them. refilter runs last so the system
    // combo can find m_params.systemText.
    build();
    loadFromParams();
    refilter(0);
}

const CSystemObject* CBasicParamDlg::chosenSystem() const {
    for (const SystemChoice& c : m_choices)
        if (c.text() == m_params.systemText) return c.system;
    return nullptr;
}

void CBasicParamDlg::build() {
    // System.
    m_category = named(new QComboBox(this), "categoryFilter");
    m_outer = named(new QComboBox(this), "outerFilter");
    m_vent = named(new QComboBox(this), "ventFilter");
    m_transom = named(new QComboBox(this), "transomFilter");
    m_mullion = named(new QComboBox(this), "mullionFilter");
    m_system = named(new QComboBox(this), "systemCombo");
    m_code = named(new QLineEdit(this), "systemCode");
    m_code->setReadOnly(true);
    m_notes = named(new QLabel(this), "systemNotes");
    m_notes->setWordWrap(true);
    m_notes->setMinimumHeight(40);
    m_notes->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* systemBox = new QGroupBox(QStringLiteral("System"), this);
    auto* sf = new QFormLayout(systemBox);
    sf->addRow(QStringLiteral("Category : "), m_category);
    sf->addRow(QStringLiteral("Outer : "), m_outer);
    sf->addRow(QStringLiteral("Vent : "), m_vent);
    sf->addRow(QStringLiteral("Transom : "), m_transom);
    sf->addRow(QStringLiteral("Mullion : "), m_mullion);
    sf->addRow(QStringLiteral("System :"), m_system);
    sf->addRow(QStringLiteral("Code : "), m_code);
    sf->addRow(m_notes);

    // Sizes, cill and add-on.
    m_width = numberBox(this, "widthEdit", 0, 100000);
    m_height = numberBox(this, "heightEdit", 0, 100000);
    m_addLip = named(new QCheckBox(QStringLiteral("Add Lip"), this), "addLipCheck");
    m_cillMaterial = named(new QComboBox(this), "cillMaterialCombo");
    m_cill = numberBox(this, "cillThicknessEdit", 0, 100000);
    m_cillWidth = named(new QDoubleSpinBox(this), "cillWidthEdit");
    m_cillWidth->setRange(0, 10000);
    m_cillWidth->setDecimals(0);
    m_addOnMaterial = named(new QComboBox(this), "addOnMaterialCombo");
    m_addOnLeft = named(new QCheckBox(QStringLiteral("Left"), this), "addOnLeftCheck");
    m_addOnTop = named(new QCheckBox(QStringLiteral("Top"), this), "addOnTopCheck");
    m_addOnRight = named(new QCheckBox(QStringLiteral("Right"), this), "addOnRightCheck");
    auto* sizeBox = new QGroupBox(QStringLiteral("Size"), this);
    auto* zf = new QFormLayout(sizeBox);
    zf->addRow(QStringLiteral("Width : "), m_width);
    zf->addRow(QStringLiteral("Height : "), m_height);
    zf->addRow(QString(), m_addLip);
    zf->addRow(QStringLiteral("Cill Material :"), m_cillMaterial);
    zf->addRow(QStringLiteral("Cill Thickness : "), m_cill);
    zf->addRow(QStringLiteral("Cill Width = (Outer Width + ) : "), m_cillWidth);
    zf->addRow(QStringLiteral("Add On Material :"), m_addOnMaterial);
    auto* sides = new QHBoxLayout;
    for (QCheckBox* c : {m_addOnLeft, m_addOnTop, m_addOnRight}) sides->addWidget(c);
    sides->addStretch();
    zf->addRow(QString(), sides);

    // Item options.
    m_reference = named(new QLineEdit(this), "referenceEdit");
    // The range 1 to 100 matches the clamp in loadFromParams.
    m_quantity = numberBox(this, "qtyEdit", 1, 100);
    m_colour = named(new QComboBox(this), "colourCombo");
    m_colour->addItems(defaultColourNames());
    m_handleColour = named(new QComboBox(this), "handleColourCombo");
    m_hingeColour = named(new QComboBox(this), "hingeColourCombo");
    for (QComboBox* c : {m_handleColour, m_hingeColour}) {
        c->addItem(QStringLiteral("Default"));
        c->addItems(defaultColourNames());
    }
    m_minimumGlass = named(new QDoubleSpinBox(this), "minimumGlassEdit");
    m_minimumGlass->setRange(0, 100);
    m_minimumGlass->setDecimals(2);
    m_dummyVent = named(new QCheckBox(QStringLiteral("Dummy Vent"), this), "dummyVentCheck");
    m_ventRC = named(new QCheckBox(QStringLiteral("Vent RC"), this), "ventRCCheck");
    m_zTransom = named(new QCheckBox(QStringLiteral("Z Transom"), this), "zTransomCheck");
    m_rcFixed = named(new QCheckBox(QStringLiteral("RC Fixed"), this), "rcFixedCheck");
    m_breakHeight = named(new QCheckBox(QStringLiteral("Break Height"), this), "breakHeightCheck");
    static const char* const breakNames[] = {"break1Edit", "break2Edit", "break3Edit", "break4Edit", "break5Edit"};
    auto* breaks = new QHBoxLayout;
    for (int i = 0; i < BasicParams::kBreaks; ++i) {
        m_breaks[i] = numberBox(this, breakNames[i], 0, 100000);
        breaks->addWidget(m_breaks[i]);
    }
    m_gap = numberBox(this, "extensionGapEdit", 0, 10000);
    auto* optionBox = new QGroupBox(QStringLiteral("Options"), this);
    auto* of = new QFormLayout(optionBox);
    of->addRow(QStringLiteral("Reference : "), m_reference);
    of->addRow(QStringLiteral("Qty : "), m_quantity);
    of->addRow(QStringLiteral("Colour : "), m_colour);
    of->addRow(QStringLiteral("Handle Colour :"), m_handleColour);
    of->addRow(QStringLiteral("Hinge Colour : "), m_hingeColour);
    of->addRow(QStringLiteral("Minimum Glass in SqM : "), m_minimumGlass);
    auto* panes = new QGridLayout;
    panes->addWidget(m_dummyVent, 0, 0);
    panes->addWidget(m_ventRC, 0, 1);
    panes->addWidget(m_zTransom, 1, 0);
    panes->addWidget(m_rcFixed, 1, 1);
    of->addRow(panes);
    of->addRow(m_breakHeight, breaks);
    of->addRow(QStringLiteral("Extension Gap : "), m_gap);

    // Cut styles.
    auto* cutBox = new QGroupBox(QStringLiteral("Cut Style"), this);
    auto* cg = new QGridLayout(cutBox);
    m_cutStyles = new QButtonGroup(this);
    m_cutStyles->setExclusive(true);
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(cutBox);
        b->setObjectName(QStringLiteral("cut%1").arg(QLatin1String(kCutStyles[i][0])));
        b->setText(QStringLiteral("%1\n%2").arg(QLatin1String(kCutStyles[i][0]), QLatin1String(kCutStyles[i][1])));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(48);
        // The button id equals the row index in kCutStyles, which checkedId and button(i) rely on.
        m_cutStyles->addButton(b, i);
        cg->addWidget(b, i / 3, i % 3);
    }

    cg->setRowStretch(2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // OK goes through the accept override, which may refuse and keep the dialog open; Cancel
    // rejects directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &CBasicParamDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(systemBox, 0, 0);
    grid->addWidget(sizeBox, 0, 1);
    grid->addWidget(optionBox, 1, 0);
    grid->addWidget(cutBox, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(buttons);

    // The cascade.
    const std::pair<QComboBox*, int> levels[] = {{m_category, 1}, {m_outer, 2}, {m_vent, 3}, {m_transom, 4},
                                                 {m_mullion, 5}};
    for (const auto& [combo, level] : levels)
        connect(combo, &QComboBox::activated, this, [this, level = level] { refilter(level); });
    connect(m_system, &QComboBox::activated, this, [this] { systemChosen(true); });
    // The four pane options act as a radio set that can be fully off: checking one unchecks the
    // others, and unchecking does nothing. m_filling keeps loadFromParams from triggering this.
    for (QCheckBox* c : {m_dummyVent, m_ventRC, m_zTransom, m_rcFixed})
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            if (on && !m_filling) setPaneOption(c);
        });
    // setAddLip changes the sizes, so it must not run when code sets the box (loading, or
    // reverting a lip).
    connect(m_addLip, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling) setAddLip(on);
    });
    // This handler has no m_filling guard, so loadFromParams also shows or hides the break boxes
    // through it. Unchecking zeroes the gap.
    connect(m_breakHeight, &QCheckBox::toggled, this, [this](bool on) {
        for (QSpinBox* b : m_breaks) b->setVisible(on);
        m_gap->setEnabled(on);
        if (!on) m_gap->setValue(0);
    });
    // Picking a cill material sets the thickness from thicknessOfEntry and the width addition to
    // 100. Picking the blank entry keeps the thickness and sets the addition to 0. The guard
    // matters because clearing and refilling the combo in loadFromParams emits this signal.
    connect(m_cillMaterial, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_filling) return;
        m_cill->setValue(text.isEmpty() ? m_cill->value() : thicknessOfEntry(text));
        m_cillWidth->setValue(text.isEmpty() ? 0 : 100);
    });
    setTabOrder(m_category, m_outer);
    setTabOrder(m_outer, m_vent);
    setTabOrder(m_vent, m_transom);
    setTabOrder(m_transom, m_mullion);
    setTabOrder(m_mullion, m_system);
    setTabOrder(m_system, m_width);
}

void CBasicParamDlg::loadFromParams() {
    // m_filling is on for the whole load, so the guarded handlers see none of these programmatic
    // changes.
    m_filling = true;
    const BasicParams& p = m_params;
    m_width->setValue(p.width);
    m_height->setValue(p.height);
    m_addLip->setChecked(p.addLip);
    m_breakHeight->setChecked(p.breakHeight);
    for (int i = 0; i < BasicParams::kBreaks; ++i) {
        m_breaks[i]->setValue(p.breaks[static_cast<std::size_t>(i)]);
        m_breaks[i]->setVisible(p.breakHeight);
    }
    m_gap->setValue(p.extensionGap);
    m_gap->setEnabled(p.breakHeight);
    m_reference->setText(p.reference);
    // An empty colour shows White. The handle and hinge combos keep their selection when the text
    // is not listed.
    m_quantity->setValue(std::clamp(p.quantity, 1, 100));
    m_colour->setCurrentText(p.colour.isEmpty() ? QStringLiteral("White") : p.colour);
    m_handleColour->setCurrentText(p.handleColour);
    m_hingeColour->setCurrentText(p.hingeColour);
    m_dummyVent->setChecked(p.dummyVent);
    m_ventRC->setChecked(p.ventRC);
    m_zTransom->setChecked(p.zTransom);
    m_rcFixed->setChecked(p.rcFixed);
    m_cillMaterial->clear();
    m_cillMaterial->addItems(materialEntries(m_materials, QStringLiteral("Cill")));
    // An unknown cill or add-on text falls back to the first entry.
    m_cillMaterial->setCurrentIndex(std::max(0, m_cillMaterial->findText(p.cillText)));
    m_addOnMaterial->clear();
    m_addOnMaterial->addItems(materialEntries(m_materials, QStringLiteral("Add On")));
    m_addOnMaterial->setCurrentIndex(std::max(0, m_addOnMaterial->findText(p.addOnText)));
    // The thickness comes from p.cill, not from the material entry, because the material handler
    // is suppressed while filling.
    m_cill->setValue(p.cill);
    m_cillWidth->setValue(p.cillWidthAddition);
    m_addOnLeft->setChecked(p.addOnLeft);
    m_addOnTop->setChecked(p.addOnTop);
    m_addOnRight->setChecked(p.addOnRight);
    m_minimumGlass->setValue(p.minimumGlassArea);
    for (int i = 0; i < 6; ++i)
        if (p.cutStyle == QLatin1String(kCutStyles[i][0])) m_cutStyles->button(i)->setChecked(true);
    m_filling = false;
}

void CBasicParamDlg::readIntoParams() {
    BasicParams& p = m_params;
    p.width = m_width->value();
    p.height = m_height->value();
    p.addLip = m_addLip->isChecked();
    p.breakHeight = m_breakHeight->isChecked();
    for (int i = 0; i < BasicParams::kBreaks; ++i) p.breaks[static_cast<std::size_t>(i)] = m_breaks[i]->value();
    p.extensionGap = m_gap->value();
    p.reference = m_reference->text();
    p.quantity = m_quantity->value();
    p.colour = m_colour->currentText();
    p.handleColour = m_handleColour->currentText();
    p.hingeColour = m_hingeColour->currentText();
    p.dummyVent = m_dummyVent->isChecked();
    p.ventRC = m_ventRC->isChecked();
    p.zTransom = m_zTransom->isChecked();
    p.rcFixed = m_rcFixed->isChecked();
    p.cillText = m_cillMaterial->currentText();
    p.addOnText = m_addOnMaterial->currentText();
    p.cill = m_cill->value();
    p.cillWidthAddition = m_cillWidth->value();
    p.addOnLeft = m_addOnLeft->isChecked();
    p.addOnTop = m_addOnTop->isChecked();
    p.addOnRight = m_addOnRight->isChecked();
    p.minimumGlassArea = m_minimumGlass->value();
    const int cut = m_cutStyles->checkedId();
    // With no button checked (id -1), the previous cut style is kept.
    if (cut >= 0) p.cutStyle = QLatin1String(kCutStyles[cut][0]);
    // The system text is read from the combo and can be empty when nothing is selected;
    // chosenSystem then returns nullptr.
    p.systemText = m_system->currentText();
}

// Each filter field is set only up to the given level, and only the combos below it are refilled
// (level 0 also refills the categories). A combo is enabled only once the level above it is
// chosen, so after refilter(0) only the category combo is active.
void CBasicParamDlg::refilter(int level) {
    SystemFilter f;
    if (level >= 1) f.category = m_category->currentText();
    if (level >= 2) f.outer = m_outer->currentText();
    if (level >= 3) f.vent = m_vent->currentText();
    if (level >= 4) f.transom = m_transom->currentText();
    if (level >= 5) f.mullion = m_mullion->currentText();
    const SystemChoices c = systemChoices(m_systems, m_door, m_verticalSlider, f);
    m_choices = c.systems;
    if (level == 0) setItems(m_category, c.categories);
    if (level <= 1) setItems(m_outer, c.outers);
    if (level <= 2) setItems(m_vent, c.vents);
    if (level <= 3) setItems(m_transom, c.transoms);
    if (level <= 4) setItems(m_mullion, c.mullions);
    m_outer->setEnabled(level >= 1);
    m_vent->setEnabled(level >= 2);
    m_transom->setEnabled(level >= 3);
    m_mullion->setEnabled(level >= 4);
    // On the first fill the combo is empty, so the item's own system text is looked for instead.
    const QString keep = m_system->currentText().isEmpty() ? m_params.systemText : m_system->currentText();
    m_system->clear();
    for (const SystemChoice& s : m_choices) m_system->addItem(s.text());
    const int at = m_system->findText(keep);
    // A single remaining choice is selected automatically. It counts as a user choice only when it
    // differs from the item's own system.
    if (m_choices.size() == 1) {
        m_system->setCurrentIndex(0);
        systemChosen(m_system->currentText() != m_ownSystemText);
    } else {
        // When keep is not found, at is -1 and the combo shows no selection; otherwise the current
        // cut style is kept where the system allows it.
        m_system->setCurrentIndex(at);
        if (at >= 0) enableForSystem(m_choices[static_cast<std::size_t>(at)].system, false);
    }
}

void CBasicParamDlg::systemChosen(bool byUser) {
    const int at = m_system->currentIndex();
    // Guards against an empty combo or an index beyond m_choices.
    if (at < 0 || at >= static_cast<int>(m_choices.size())) return;
    const CSystemObject* s = m_choices[static_cast<std::size_t>(at)].system;
    // Only a real change of system counts. Once set, m_userChose stays true even if the user
    // returns to the item's own system.
    if (byUser && m_system->currentText() != m_params.systemText) {
        m_userChose = m_system->currentText() != m_ownSystemText || m_userChose;
        // A lip allowance added for another system goes again.
        if (m_addLip->isChecked()) {
            m_filling = true;
            m_addLip->setChecked(false);
            m_filling = false;
            setAddLip(false);
        }
    }
    m_params.systemText = m_system->currentText();
    enableForSystem(s, byUser);
}

void CBasicParamDlg::enableForSystem(const CSystemObject* s, bool choose) {
    if (!s) return;
    // The code is the part before " - ", i.e. the record key that the constructor and choice texts
    // put first.
    m_code->setText(m_system->currentText().section(QStringLiteral(" - "), 0, 0));
    m_notes->setText(s->notes);
    const QStringList allowed = allowedCutStyles(*s);
    const int checked = m_cutStyles->checkedId();
    const QString current = checked >= 0 ? QLatin1String(kCutStyles[checked][0]) : QString();
    // A fresh choice takes the system's first allowed style; otherwise cutStyleFor decides from
    // the style that is checked now.
    const QString style = choose ? allowed.first() : cutStyleFor(*s, current);
    for (int i = 0; i < 6; ++i) {
        QAbstractButton* b = m_cutStyles->button(i);
        b->setEnabled(allowed.contains(QLatin1String(kCutStyles[i][0])));
        if (style == QLatin1String(kCutStyles[i][0])) b->setChecked(true);
    }
    // Z transom needs allowZTransom and a total thickness over 1, RC Fixed needs rebate changer
    // selection 2, and Vent RC needs a nonzero vent overlap. A disabled option is also unchecked.
    m_zTransom->setEnabled(s->allowZTransom && s->zTransom.totalThickness > 1.0);
    if (!m_zTransom->isEnabled()) m_zTransom->setChecked(false);
    const int rcType = s->rebateChanger.defaultSelection;
    m_rcFixed->setEnabled(rcType == 2);
    if (!m_rcFixed->isEnabled()) m_rcFixed->setChecked(false);
    const bool rcVent = s->rcVent.overlap != 0.0;
    m_ventRC->setEnabled(rcVent);
    if (!rcVent) m_ventRC->setChecked(false);
    // On a fresh choice the rebate changer default selects an option: 3 gives Z transom, 2 with an
    // overlap gives RC Fixed, 1 gives Vent RC. The toggled handler then unchecks the other
    // options.
    if (choose) {
        if (rcType == 3 && m_zTransom->isEnabled()) m_zTransom->setChecked(true);
        if (rcType == 2 && s->rebateChanger.overlap != 0.0) m_rcFixed->setChecked(true);
        if (rcType == 1 && rcVent) m_ventRC->setChecked(true);
    }
}

void CBasicParamDlg::setPaneOption(QCheckBox* set) {
    m_filling = true;
    // At most one of the four options stays checked after this.
    for (QCheckBox* c : {m_dummyVent, m_ventRC, m_zTransom, m_rcFixed})
        if (c != set) c->setChecked(false);
    m_filling = false;
}

void CBasicParamDlg::setAddLip(bool on) {
    // Checking without a chosen system is silently undone.
    const CSystemObject* s = chosenSystem();
    if (on && !s) {
        m_filling = true;
        m_addLip->setChecked(false);
        m_filling = false;
        return;
    }
    if (on) {
        // Example: with a 40 × 20 lip, 1000 × 800 becomes 1040 × 820. Unchecking subtracts the
        // stored lip and zeroes it, which restores 1000 × 800 even if the system has changed
        // since. Fractional lips are truncated by the casts.
        m_params.lipWidth = s->lipWidth;
        m_params.lipHeight = s->lipHeight;
        m_width->setValue(m_width->value() + static_cast<int>(m_params.lipWidth));
        m_height->setValue(m_height->value() + static_cast<int>(m_params.lipHeight));
    } else {
        m_width->setValue(m_width->value() - static_cast<int>(m_params.lipWidth));
        m_height->setValue(m_height->value() - static_cast<int>(m_params.lipHeight));
        m_params.lipWidth = m_params.lipHeight = 0.0;
    }
}

void CBasicParamDlg::accept() {
    readIntoParams();
    // Either a refusal text or a missing system keeps the dialog open with one message box.
    const QString refusal = m_params.refusal();
    const CSystemObject* system = chosenSystem();
    if (!refusal.isEmpty() || !system) {
        platform::messageBox(refusal.isEmpty() ? QStringLiteral("Select the System Name to Proceed.!!") : refusal);
        return;
    }
    // Each message returned by applyTo is shown in turn. The system's values are copied only after
    // the user actually chose a system.
    for (const QString& m : m_params.applyTo(m_item, *system)) platform::messageBox(m);
    if (m_userChose) TakeoffServices::CopySysObValToT9Ob(*system, m_item);
    // The design is frozen again from its grid: its doors go.
    m_item.doors.map.clear();
    QDialog::accept();
}

std::optional<QString> runBasicParameters(CT9Object& item, const CSystemDoc& systems,
                                          RecordMap<CMaterialObject>& materials, bool door, QWidget* parent,
                                          bool verticalSlider) {
    // This check runs before any dialog is built.
    if (systems.windowSystems.map.size() == 0) {
        platform::messageBox(QStringLiteral("Please Create System First.!!!"));
        return std::nullopt;
    }
    CBasicParamDlg dlg(item, systems, materials, door, verticalSlider, parent);
    if (platform::runModal(dlg) != QDialog::Accepted) return std::nullopt;
    const CSystemObject* s = dlg.chosenSystem();
    // The system is looked up again from m_choices and the accepted system text.
    return s ? std::optional<QString>(s->name) : std::nullopt;
}

}  // namespace qel
