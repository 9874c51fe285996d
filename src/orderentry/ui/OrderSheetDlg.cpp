/*
 * Runs the order parameter sheet. COrderSheet edits a clone of the item, so nothing reaches the
 * caller's item until runOrderSheet copies a result back. The constructor builds the page from the
 * family's OrderSheetFamily row. loadFields then fills the widgets, offers the systems and builds
 * the property list. Choosing a system writes its defaults into the clone and refreshes the
 * dependent fields; the width and the position rows move mullions. apply validates, stores and
 * snapshots the fields. Family-specific steps go through withFamilyRecord to the loadFamilyFields,
 * showSystemFields and storeFamilyFields overloads.
 */
#include "orderentry/ui/OrderSheetDlg.h"

#include "data/OrderFamilies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

#include "data/DefaultColours.h"
#include "data/FamilyOrderItems.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "design/AnswerLists.h"
#include "design/ui/PropertyList.h"
#include "design/ui/T9QADlg.h"
#include "platform/LineBreaks.h"
#include "platform/Problems.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"
#include "takeoff/LeafGeometry.h"
#include "takeoff/StylePictures.h"
#include "takeoff/TakeoffServices.h"

namespace qel::orderentry {

using orders::ItemFamily;

namespace {

QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(120);
    return e;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& entries = {}) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(entries);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// findText gives -1 for missing text, which clears the selection instead of keeping the previous
// one.
void selectText(QComboBox* c, const QString& text) { c->setCurrentIndex(c->findText(text)); }

// Handle and hinge colours take "Default" as their first entry; the main colour does not.
QStringList colours(bool withDefault) {
    QStringList out;
    if (withDefault) out << QStringLiteral("Default");
    out << defaultColourNames();
    return out;
}

// Rounded to no decimals, e.g. 1200.6 gives "1201".
QString number(double v) { return QString::number(v, 'f', 0); }

// The sheet's copy written back over the item, as the family's record.
void assignItem(ItemFamily family, CFamilyOrderItem& to, const CFamilyOrderItem& from) {
    withFamilyRecord(family, to, [&](auto& record) {
        // The copy happens only when from is the same record type as to's family record; otherwise
        // the cast yields null and to is left unchanged.
        if (auto* f = dynamic_cast<const std::remove_reference_t<decltype(record)>*>(&from)) record = *f;
    });
}

}  // namespace

// m_family dereferences orderSheetFamily without a check, so the sheet may only be built for
// families that have a row. m_style reads m_family, which relies on m_family being declared before
// m_style. The style is the item's stored style with any old prefix removed, unless the family has
// a fixed style.
COrderSheet::COrderSheet(ItemFamily family, shell::Workspace& ws, const CFamilyOrderItem& item, QWidget* parent)
    : QDialog(parent),
      m_family(*orderSheetFamily(family)),
      m_ws(ws),
      m_item(static_cast<CFamilyOrderItem*>(item.clone().release())),
      m_systems(familySystems(family, ws.services().sources().systems)),
      m_style(m_family.fixedStyle.isEmpty() ? bareStyle(item.styleCode) : m_family.fixedStyle) {
    setWindowTitle(m_family.caption);
    setObjectName(QStringLiteral("orderSheet"));
    // buildPage must come first: loadFields writes into the widgets it creates.
    buildPage();
    loadFields();
}

COrderSheet::~COrderSheet() = default;

void COrderSheet::buildPage() {
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("orderParamPage"));
    tabs->addTab(page, QStringLiteral("Order Parameters"));

    // Left: the style and the system.
    m_stylePicture = new QLabel(page);
    m_stylePicture->setObjectName(QStringLiteral("stylePicture"));
    m_stylePicture->setAlignment(Qt::AlignCenter);
    m_stylePicture->setMinimumSize(240, 150);
    m_styleLabel = new QLabel(page);
    m_styleLabel->setObjectName(QStringLiteral("styleLabel"));
    m_styleLabel->setAlignment(Qt::AlignCenter);

    auto* systemBox = new QGroupBox(QStringLiteral("System"), page);
    auto* systemForm = new QFormLayout(systemBox);
    // Only sheets with filters create these three combos. fillSystems checks m_family.filters
    // before reading them, while the folding door's showSystemFields uses them directly.
    if (m_family.filters) {
        m_opening = combo(page, "openingCombo", {QStringLiteral("Open In"), QStringLiteral("Open Out")});
        m_threshold = combo(page, "thresholdCombo",
                            {QStringLiteral("Low Threshold Type 1"), QStringLiteral("Low Threshold Type 2"),
                             QStringLiteral("Normal")});
        m_roller = combo(page, "rollerCombo", {QStringLiteral("Top / Bottom Roller"), QStringLiteral("Standard")});
        systemForm->addRow(QStringLiteral("Open In / Out : "), m_opening);
        systemForm->addRow(QStringLiteral("Threshold : "), m_threshold);
        systemForm->addRow(QStringLiteral("Roller : "), m_roller);
        // activated fires only on a user's choice, not on setCurrentIndex. So the selections made
        // in code, by chooseOnlySystem and showSystemFields, do not set off filtersChanged.
        for (QComboBox* c : {m_opening, m_threshold, m_roller})
            connect(c, &QComboBox::activated, this, &COrderSheet::filtersChanged);
    }
    m_system = combo(page, "systemCombo");
    m_system->setMinimumWidth(200);
    // Also fires only on a user's choice; chooseOnlySystem calls systemChosen itself after
    // selecting.
    connect(m_system, &QComboBox::activated, this, &COrderSheet::systemChosen);
    systemForm->addRow(QStringLiteral("Select System : "), m_system);
    m_systemPicture = new QLabel(page);
    m_systemPicture->setObjectName(QStringLiteral("systemPicture"));
    m_systemPicture->setAlignment(Qt::AlignCenter);
    m_systemPicture->setMinimumHeight(80);
    systemForm->addRow(m_systemPicture);

    auto* left = new QVBoxLayout;
    left->addWidget(m_stylePicture);
    left->addWidget(m_styleLabel);
    left->addWidget(systemBox);
    left->addStretch();

    // Middle: colours, sizes, glass, rails, cill.
    auto* sizes = new QGroupBox(QStringLiteral("Item"), page);
    auto* form = new QFormLayout(sizes);
    m_colour = combo(page, "colourCombo", colours(false));
    m_handleColour = combo(page, "handleColourCombo", colours(true));
    m_hingeColour = combo(page, "hingeColourCombo", colours(true));
    form->addRow(QStringLiteral("Colour : "), m_colour);
    form->addRow(QStringLiteral("Handle Colour : "), m_handleColour);
    form->addRow(QStringLiteral("Hinge Colour : "), m_hingeColour);
    m_width = numberEdit(page, "widthEdit");
    m_height = numberEdit(page, "heightEdit");
    m_quantity = numberEdit(page, "quantityEdit");
    connect(m_width, &QLineEdit::editingFinished, this, &COrderSheet::widthFinished);
    connect(m_height, &QLineEdit::editingFinished, this, &COrderSheet::heightFinished);
    form->addRow(QStringLiteral("Width : "), m_width);
    form->addRow(QStringLiteral("Height : "), m_height);
    form->addRow(QStringLiteral("Quantity : "), m_quantity);
    m_labour = numberEdit(page, "labourEdit");
    // Hidden: loadFields fills it from the item's labour, but apply does not read it. Additional
    // labour is edited through the property list's row.
    m_labour->hide();
    // Only vertical slider sheets create these, so m_drop is null for the other families; apply
    // tests m_drop before parsing it.
    if (m_family.verticalSlider) {
        m_equalGlass = new QCheckBox(QStringLiteral("Equal Glass"), page);
        m_equalGlass->setObjectName(QStringLiteral("equalGlassCheck"));
        connect(m_equalGlass, &QCheckBox::toggled, this, &COrderSheet::equalGlassToggled);
        m_drop = numberEdit(page, "dropEdit");
        form->addRow(QString(), m_equalGlass);
        form->addRow(QStringLiteral("Drop : "), m_drop);
    }
    m_glass = combo(page, "glassCombo");
    m_glass->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_glass->setMinimumContentsLength(24);
    connect(m_glass, &QComboBox::activated, this, &COrderSheet::glassChosen);
    form->addRow(m_family.glassLabel, m_glass);
    if (m_family.verticalSlider) {
        m_glassWeight = numberEdit(page, "glassWeightEdit");
        m_glassWeight->setReadOnly(true);
        form->addRow(QStringLiteral("Glass Weight : "), m_glassWeight);
    }
    m_override = new QCheckBox(QStringLiteral("Overide Default"), page);
    m_override->setObjectName(QStringLiteral("overrideCheck"));
    form->addRow(QString(), m_override);
    // Only the vertical slider lets the user override (its glass weight).
    m_override->setVisible(m_family.verticalSlider);
    if (m_family.verticalSlider)
        connect(m_override, &QCheckBox::toggled, this, [this](bool on) { m_glassWeight->setReadOnly(!on); });

    // Holds three names, so a family row may list at most three rail labels. The folding door
    // overload of showSystemFields writes m_rails[0..2] and the sliding overload writes
    // m_rails[0..1].
    static const char* const kRailNames[] = {"topRailEdit", "bottomRailEdit", "midRailEdit"};
    for (int i = 0; i < m_family.railLabels.size(); ++i) {
        QLineEdit* e = numberEdit(page, kRailNames[i]);
        e->setReadOnly(true);
        form->addRow(m_family.railLabels[i], e);
        m_rails.push_back(e);
    }
    // An empty cill label means no cill widgets at all. m_cill stays null, and loadFields and
    // apply test it before touching cill fields.
    if (!m_family.cillWidthLabel.isEmpty()) {
        m_cill = combo(page, "cillCombo");
        m_cill->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_cill->setMinimumContentsLength(24);
        connect(m_cill, &QComboBox::activated, this, &COrderSheet::cillChosen);
        m_cillThickness = numberEdit(page, "cillThicknessEdit");
        m_cillWidth = numberEdit(page, "cillWidthEdit");
        form->addRow(QStringLiteral("Cill Material : "), m_cill);
        form->addRow(QStringLiteral("Cill Thickness : "), m_cillThickness);
        form->addRow(m_family.cillWidthLabel, m_cillWidth);
    } else {
        m_cill = nullptr;
    }
    if (m_family.midRail) {
        // Left empty here; showSystemFields fills it from the item's system.
        m_outerCutting = combo(page, "outerCuttingCombo");
        m_midRail = combo(page, "midRailCombo", {QStringLiteral("No"), QStringLiteral("Yes")});
        connect(m_midRail, &QComboBox::activated, this, &COrderSheet::midRailChanged);
        m_midRailFromBottom = numberEdit(page, "midRailFromBottomEdit");
        form->addRow(QStringLiteral("Outer Cutting : "), m_outerCutting);
        form->addRow(QStringLiteral("Mid Rail : "), m_midRail);
        form->addRow(QStringLiteral("Mid Rail from Bottom : "), m_midRailFromBottom);
    }
    m_notes = new QPlainTextEdit(page);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    m_notes->setMaximumHeight(70);
    form->addRow(QStringLiteral("Additional Notes : "), m_notes);

    // Right: the property list.
    m_list = new PropertyList(page);
    m_list->setObjectName(QStringLiteral("propertyList"));
    m_list->setMinimumWidth(320);
    // The callback returns whether the edit was taken.
    m_list->onEdited = [this](int row, const QString& text) { return rowEdited(row, text); };
    m_list->onAnswer = [this](int row) { rowAnswer(row); };
    // buildRows reads the list's current filter, so a filter change only needs the rows rebuilt.
    m_list->onFilterChanged = [this](QuestionFilter) { buildRows(); };

    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left);
    columns->addWidget(sizes);
    columns->addWidget(m_list, 1);

    auto* box =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    box->button(QDialogButtonBox::Apply)->setObjectName(QStringLiteral("applyButton"));
    // Apply stores the fields without closing the sheet; OK goes through accept, which applies as
    // well.
    connect(box->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { apply(); });
    connect(box, &QDialogButtonBox::accepted, this, &COrderSheet::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* main = new QVBoxLayout(this);
    main->addWidget(tabs);
    main->addWidget(box);
}

// Order matters. The family fields come before fillSystems, because the folding door overload sets
// the filter combos that fillSystems reads. chooseOnlySystem comes last, because it may call
// systemChosen, which needs the system list filled and rebuilds the rows.
void COrderSheet::loadFields() {
    CFamilyOrderItem& it = *m_item;
    selectText(m_colour, it.colour);
    selectText(m_handleColour, it.handleColour);
    selectText(m_hingeColour, it.hingeColour);
    m_width->setText(QString::number(it.width));
    m_height->setText(QString::number(it.height));
    m_quantity->setText(QString::number(it.quantity));
    m_labour->setText(QString::number(it.labour));
    m_notes->setPlainText(linesForEditing(it.additionalNotes));

    const TakeoffSources& src = m_ws.services().sources();
    if (src.materials) m_glass->addItems(glassChoices(src.materials->materials));
    // An item without glass takes the first entry, or no selection when there are no entries.
    if (it.doorGlass.isEmpty()) {
        m_glass->setCurrentIndex(m_glass->count() > 0 ? 0 : -1);
    } else {
        int i = m_glass->findText(it.doorGlass);
        // A stored glass that is not an entry is looked for as the start of one: stored "ABC"
        // selects the first entry that starts with "ABC - ". It shows no selection when neither
        // matches.
        if (i < 0) i = m_glass->findText(it.doorGlass + QStringLiteral(" - "), Qt::MatchStartsWith);
        m_glass->setCurrentIndex(i);
    }
    if (m_cill) {
        // The empty first entry is what an empty stored material selects; a stored material that
        // is not listed selects nothing.
        m_cill->addItem(QString());
        if (src.materials) m_cill->addItems(cillChoices(src.materials->materials));
        m_cill->setCurrentIndex(m_cill->findText(it.cillMaterial));
        m_cillThickness->setText(QString::number(it.cillThickness));
        m_cillWidth->setText(QString::number(it.cillWidthAddition));
    }

    // withFamilyRecord calls the overload that matches the family's record type.
    withFamilyRecord(m_family.family, it, [this](auto& record) { loadFamilyFields(record); });
    fillSystems();
    showStylePicture();
    showSystemPicture();
    buildRows();
    chooseOnlySystem();
}

void COrderSheet::fillSystems() {
    FoldingDoorFilters filters;
    // Filters are read from the combos only on sheets that have them; the other families pass no
    // filters.
    if (m_family.filters)
        filters = {m_opening->currentText(), m_threshold->currentText(), m_roller->currentText()};
    m_system->clear();
    m_system->addItem(QString());
    m_system->addItems(offeredSystems(m_family.family, m_systems, m_style, m_family.filters ? &filters : nullptr));
    // A stored system that is not offered shows no selection.
    m_system->setCurrentIndex(m_item->systemName.isEmpty() ? 0 : m_system->findText(m_item->systemName));
}

// An item without a system, with one system to choose from for its style,
// takes it (the folding door's filters along), as the basic parameters take
// a single window system.
void COrderSheet::chooseOnlySystem() {
    // An item that already has a system is left as it is.
    if (!m_item->systemName.isEmpty()) return;
    // The count ignores the filter combos, so the one system may not match the filters now shown.
    // Its own filters are therefore selected and the list refilled before it is chosen.
    const QStringList offered = offeredSystems(m_family.family, m_systems, m_style, nullptr);
    const SheetSystem* only = offered.size() == 1 ? findSystem(m_systems, offered.front()) : nullptr;
    if (!only) return;
    if (m_family.filters) {
        selectText(m_opening, only->filters.opening);
        selectText(m_threshold, only->filters.threshold);
        selectText(m_roller, only->filters.roller);
        fillSystems();
    }
    selectText(m_system, only->name);
    // systemChosen reads the combo's text, so the system must be selected first.
    systemChosen();
}

void COrderSheet::filtersChanged() {
    fillSystems();
}

void COrderSheet::systemChosen() {
    const SheetSystem* s = findSystem(m_systems, m_system->currentText());
    // The empty entry or an unknown name clears the item's system and leaves its other fields
    // alone.
    if (!s) {
        m_item->systemName.clear();
        showSystemPicture();
        return;
    }
    // Width typed but not yet left still counts for the mullion defaults.
    std::int32_t w = 0;
    // Text that is not a whole number leaves the stored width as it was.
    if (parseWholeNumber(m_width->text(), &w)) m_item->width = w;
    // Problems from applySystem are collected and shown together afterwards.
    Problems problems;
    applySystem(m_family.family, *m_item, *s, m_ws.services().sources().systems, problems);
    showProblems(problems);
    refreshSystemFields();
    showSystemPicture();
    buildRows();
}

void COrderSheet::loadFamilyFields(CFoldingDoorOrderObject& fd) {
    showSystemFields(fd);
    // Any stored choice other than "Yes" shows "No". Mid Rail from Bottom can be edited only when
    // the choice is "Yes".
    selectText(m_midRail, fd.midRailChoice == QLatin1String("Yes") ? QStringLiteral("Yes") : QStringLiteral("No"));
    m_midRailFromBottom->setText(number(fd.midRailFromBottom));
    m_midRailFromBottom->setReadOnly(m_midRail->currentText() != QLatin1String("Yes"));
}

void COrderSheet::loadFamilyFields(CSlidingOrderItem& item) {
    showSystemFields(item);
    // A sliding item that has a system but whose first mullion position is below 1 gets default
    // mullions when the sheet opens. The change is in the clone, so it reaches the item only if
    // the sheet's result is kept.
    if (item.mullionPositions[0] < 1 && !item.systemName.isEmpty()) {
        Problems problems;
        resetMullions(m_family.family, item, m_ws.services().sources().systems, problems);
        showProblems(problems);
    }
}

void COrderSheet::loadFamilyFields(CVerSldrOrderObject& vs) {
    m_drop->setText(QString::number(vs.drop));
    // Shown with up to ten significant digits, so a stored weight is not cut to the default six.
    m_glassWeight->setText(QString::number(vs.glassWeight, 'g', 10));
    m_override->setChecked(vs.overrideDefault != 0);
    m_glassWeight->setReadOnly(vs.overrideDefault == 0);
    m_equalGlass->setChecked(vs.equalGlass != 0);
    m_drop->setReadOnly(vs.equalGlass != 0);
}

void COrderSheet::refreshSystemFields() {
    CFamilyOrderItem& it = *m_item;
    // The selection changes only when the system's glass is found, directly or as the start of an
    // entry; otherwise the current glass stays selected.
    int i = m_glass->findText(it.doorGlass);
    if (i < 0 && !it.doorGlass.isEmpty()) i = m_glass->findText(it.doorGlass + QStringLiteral(" - "), Qt::MatchStartsWith);
    if (i >= 0) m_glass->setCurrentIndex(i);
    withFamilyRecord(m_family.family, it, [this](auto& record) { showSystemFields(record); });
}

// The rails, the outer cutting choices and the filters of the item's system.
void COrderSheet::showSystemFields(CFoldingDoorOrderObject& fd) {
    m_rails[0]->setText(QString::number(fd.topRail));
    m_rails[1]->setText(QString::number(fd.bottomRail));
    m_rails[2]->setText(QString::number(fd.midRail));
    // Without a found system the outer cutting list stays empty and the filter combos show the
    // FoldingDoorFilters defaults.
    const SheetSystem* s = findSystem(m_systems, fd.systemName);
    m_outerCutting->clear();
    if (s) m_outerCutting->addItems(outerCuttingChoices(*s));
    selectText(m_outerCutting, fd.outerCutting);
    const FoldingDoorFilters filters = s ? s->filters : FoldingDoorFilters{};
    selectText(m_opening, filters.opening);
    selectText(m_threshold, filters.threshold);
    selectText(m_roller, filters.roller);
}

void COrderSheet::showSystemFields(CSlidingOrderItem& item) {
    m_rails[0]->setText(QString::number(item.topRail));
    m_rails[1]->setText(QString::number(item.bottomRail));
}

// The glass weight and the drop follow the system's glass.
void COrderSheet::showSystemFields(CVerSldrOrderObject&) {
    // glassChosen sets the weight from the glass and unticks the override. So a system change
    // through refreshSystemFields replaces a typed weight, while loadFields, which does not come
    // here for this family, keeps the stored one.
    glassChosen();
    updateDrop();
}

void COrderSheet::midRailChanged() {
    const bool yes = m_midRail->currentText() == QLatin1String("Yes");
    // "Yes" starts the height at 900 and "No" sets it to 0. The style picture is redrawn because
    // it shows mid rails only for "Yes".
    m_midRailFromBottom->setText(yes ? QStringLiteral("900") : QStringLiteral("0"));
    m_midRailFromBottom->setReadOnly(!yes);
    showStylePicture();
}

void COrderSheet::widthFinished() {
    CSlidingOrderItem* sl = mullionsOf(m_family.family, *m_item);
    std::int32_t w = 0;
    // Only the mullion families react. A width that is not a whole number or is unchanged does
    // nothing. systemChosen may already have stored the width and reset the mullions with it, in
    // which case this returns early.
    if (!sl || !parseWholeNumber(m_width->text(), &w) || w == sl->width) return;
    sl->width = w;
    Problems problems;
    resetMullions(m_family.family, *sl, m_ws.services().sources().systems, problems);
    showProblems(problems);
    buildRows();
}

void COrderSheet::heightFinished() {
    // m_discarded stops a second message and reject once the sheet has already been discarded.
    if (!m_family.verticalSlider || m_discarded) return;
    if (!findSystem(m_systems, m_system->currentText())) {
        platform::messageBox(QStringLiteral("System not selected.!!\nData incorrect"));
        // A discarded sheet makes runOrderSheet return Discarded and drop any snapshot taken by
        // Apply.
        m_discarded = true;
        reject();
        return;
    }
    updateDrop();
}

void COrderSheet::updateDrop() {
    // The drop is computed only while Equal Glass is ticked. An unknown system or a height that is
    // not a whole number leaves the drop text as it is.
    if (!m_family.verticalSlider || !m_equalGlass->isChecked()) return;
    const CVerSldrSystemObject* s = m_ws.services().GetVSSystemObject(m_system->currentText());
    std::int32_t h = 0;
    if (!s || !parseWholeNumber(m_height->text(), &h)) return;
    // lround rounds halves away from zero, e.g. 612.5 gives 613.
    m_drop->setText(QString::number(std::lround(GetVSEqualGlassDropHeight(h, *s))));
}

void COrderSheet::equalGlassToggled() {
    m_drop->setReadOnly(m_equalGlass->isChecked());
    updateDrop();
}

void COrderSheet::glassChosen() {
    if (!m_family.verticalSlider || m_glass->currentIndex() < 0) return;
    // The glass code is the text before the first " - ", or the whole entry when it has none.
    const QString code = m_glass->currentText().section(QStringLiteral(" - "), 0, 0);
    m_glassWeight->setText(QString::number(m_ws.services().GetMaterialWeight(code), 'g', 10));
    // A newly chosen glass always brings back the default weight, locked.
    m_override->setChecked(false);
    m_glassWeight->setReadOnly(true);
}

void COrderSheet::cillChosen() {
    // The thickness is the number after the entry's last "-", e.g. "code - description - 150"
    // gives 150.
    m_cillThickness->setText(QString::number(cillThicknessOf(m_cill->currentText())));
}

void COrderSheet::showStylePicture() {
    // Only the folding door's sheet has the mid rail choice.
    const bool midRails = m_midRail && m_midRail->currentText() == QLatin1String("Yes");
    const QImage picture = familyStylePicture(m_family.family, m_style, true, midRails);
    // Scaled to fit 240 by 150 while keeping its proportions.
    m_stylePicture->setPixmap(QPixmap::fromImage(picture.scaled(240, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_styleLabel->setText(m_family.styleLabel + m_style);
}

void COrderSheet::showSystemPicture() {
    const SheetSystem* s = findSystem(m_systems, m_system->currentText());
    QImage picture;
    // A picture name from the file is a bare name inside the System folder.
    if (s && !s->pictureName.isEmpty())
        picture.load(m_ws.services().sources().systemFolder + QLatin1Char('/') + QFileInfo(s->pictureName).fileName());
    m_systemPicture->setPixmap(picture.isNull() ? QPixmap()
                                                : QPixmap::fromImage(picture.scaled(200, 100, Qt::KeepAspectRatio)));
}

// rows and m_rowKinds are pushed in step, so a list row's index finds its kind in m_rowKinds;
// every push to one needs a push to the other. The order is: reference, labour, mullions, vent
// answers, outer answers, length questions, piece questions.
void COrderSheet::buildRows() {
    std::vector<PropertyRow> rows;
    m_rowKinds.clear();
    CFamilyOrderItem& it = *m_item;
    rows.push_back({m_family.referenceRow, it.reference, true});
    m_rowKinds.push_back({Row::Reference});
    rows.push_back({QStringLiteral("Additional Labour"), QString::number(it.additionalLabour), true});
    m_rowKinds.push_back({Row::Labour});
    if (const CSlidingOrderItem* sl = mullionsOf(m_family.family, it)) {
        // Mullion n is shown as "Mn from Left" with the value of slot n - 1, e.g. "M1 from Left"
        // shows mullionPositions[0].
        for (int n = 1; n <= mullionCount(*sl); ++n) {
            rows.push_back({QStringLiteral("M%1 from Left").arg(n), number(sl->mullionPositions[std::size_t(n - 1)]), true});
            m_rowKinds.push_back({Row::Position, n});
        }
    }
    const QuestionFilter filter = m_list->filter();
    const auto shown = [&](const QString& answer) {
        const bool notRequired = answer == QLatin1String("Not Required");
        // All shows every answer. The NotRequired filter shows only "Not Required" answers, and
        // any other filter shows only the rest.
        return filter == QuestionFilter::All || (filter == QuestionFilter::NotRequired) == notRequired;
    };
    const auto separator = [&] {
        rows.push_back({QStringLiteral("*"), QStringLiteral("*"), false, true});
        m_rowKinds.push_back({Row::Separator});
    };
    const char* prefix = answerCodePrefix(m_family.family);
    // A family whose answers are not chosen from lists shows them only.
    const auto answerCode = [&](const QString& code) { return prefix ? QLatin1String(prefix) + code : QString(); };
    const auto answerRows = [&](const TextMap* map, const QString& code) {
        // A missing or empty map adds no separator.
        if (!map || map->isEmpty()) return;
        separator();
        map->forEach([&](const QString& q, const QString& a) {
            if (!shown(a)) return;
            rows.push_back({q, a, false, false, answerCode(code)});
            m_rowKinds.push_back({Row::Question, 0, code, q});
        });
    };
    const ItemAnswers answers = itemAnswers(m_family.family, it);
    answerRows(answers.vent, QStringLiteral("VQ"));
    answerRows(answers.outer, QStringLiteral("OQ"));
    const auto materialRows = [&](const auto& collection, const QString& code) {
        if (collection.map.isEmpty()) return;
        separator();
        for (const auto& [key, q] : collection.map.inKeyOrder()) {
            if (!shown(q->answers)) continue;
            rows.push_back({q->question, q->answers, false, false, answerCode(code)});
            // The map key is kept for the lookup in rowAnswer; the row shows the question text.
            m_rowKinds.push_back({Row::Question, 0, code, key});
        }
    };
    materialRows(it.inLengthQuestions, QStringLiteral("MATINLEN"));
    materialRows(it.inPieceQuestions, QStringLiteral("MATINPIECE"));
    m_list->setRows(rows);
}

// Separator and question rows are refused. The rows are rebuilt in every case, so a refused edit
// shows the old value again.
bool COrderSheet::rowEdited(int row, const QString& text) {
    if (row < 0 || row >= int(m_rowKinds.size())) return false;
    const Row& r = m_rowKinds[std::size_t(row)];
    bool accepted = true;
    if (r.kind == Row::Reference) {
        m_item->reference = text;
    } else if (r.kind == Row::Labour) {
        m_item->additionalLabour = additionalLabourOf(text);
    } else if (r.kind == Row::Position) {
        QString message;
        CSlidingOrderItem* sl = mullionsOf(m_family.family, *m_item);
        // A null sliding item refuses the edit; moveMullion leaves the item unchanged when it
        // returns false.
        accepted = sl && moveMullion(*sl, r.number, text, &message);
        if (!accepted && !message.isEmpty()) platform::messageBox(message);
    } else {
        accepted = false;
    }
    buildRows();
    return accepted;
}

void COrderSheet::rowAnswer(int row) {
    const char* prefix = answerCodePrefix(m_family.family);
    if (!prefix || row < 0 || row >= int(m_rowKinds.size())) return;
    const Row r = m_rowKinds[std::size_t(row)];
    if (r.kind != Row::Question) return;
    const TakeoffSources& src = m_ws.services().sources();
    if (!src.materials) return;
    AnswerSources sources;
    const QString name = m_item->systemName;
    // All three lookups use the item's system name. The dialog receives all three, whichever of
    // them are found.
    sources.horizontalSlider = m_ws.services().GetSGSystemObject(name);
    sources.patio = m_ws.services().GetPSystemObject(name);
    sources.verticalSlider = m_ws.services().GetVSSystemObject(name);
    const QString code = QLatin1String(prefix) + r.code;
    CFamilyOrderItem& it = *m_item;
    QString question = r.key, answer;
    CMatInLenQObject* len = r.code == QLatin1String("MATINLEN") ? it.inLengthQuestions.map.get(r.key) : nullptr;
    CMatInPieceQObject* piece = r.code == QLatin1String("MATINPIECE") ? it.inPieceQuestions.map.get(r.key) : nullptr;
    const ItemAnswers answers = itemAnswers(m_family.family, it);
    TextMap* map = r.code == QLatin1String("VQ")   ? answers.vent
                   : r.code == QLatin1String("OQ") ? answers.outer
                                                   : nullptr;
    // For a vent or outer question the key itself is the question text. A row whose entry can no
    // longer be found opens no dialog.
    if (len) question = len->question, answer = len->answers;
    else if (piece) question = piece->question, answer = piece->answers;
    else if (map && map->find(r.key)) answer = *map->find(r.key);
    else return;
    CT9QADlg dlg(src.materials->materials, sources, code, question, answer, QString(), this);
    if (len)
        dlg.setMaterialQuestion({len->required != 0, 0, len->size, len->top != 0, len->bottom != 0, len->left != 0,
                                 len->right != 0});
    if (piece) dlg.setMaterialQuestion({piece->required != 0, piece->quantity, 0});
    // Nothing changes when the dialog is not accepted.
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    if (len) {
        const auto q = dlg.materialQuestion();
        len->answers = dlg.answer();
        len->required = q.required;
        len->size = q.size;
        len->top = q.top, len->bottom = q.bottom, len->left = q.left, len->right = q.right;
    } else if (piece) {
        const auto q = dlg.materialQuestion();
        piece->answers = dlg.answer();
        piece->required = q.required;
        piece->quantity = q.quantity;
    } else {
        // map is not null here: the else branch above returned when no entry was found.
        map->set(r.key, dlg.answer());
    }
    buildRows();
}

void COrderSheet::accept() {
    // The dialog closes only when apply succeeds; a failed check keeps it open with its message.
    if (apply()) QDialog::accept();
}

bool COrderSheet::apply() {
    SheetValues v{m_width->text(), m_height->text(), m_quantity->text(), m_system->currentText(),
                  m_glass->currentText(), m_outerCutting ? m_outerCutting->currentText() : QString()};
    std::int32_t drop = 0;
    // Every check runs before anything is written, so a failure leaves the clone unchanged. The
    // drop is checked only on vertical slider sheets, where m_drop exists.
    if (!sheetValuesValid(m_family.family, v) || (m_drop && !parseWholeNumber(m_drop->text(), &drop))) {
        platform::messageBox(kInvalidValues);
        return false;
    }
    CFamilyOrderItem& it = *m_item;
    // These results are not checked here; sheetValuesValid has already looked at the same texts.
    parseWholeNumber(v.width, &it.width);
    parseWholeNumber(v.height, &it.height);
    parseWholeNumber(v.quantity, &it.quantity);
    it.systemName = v.system;
    it.doorGlass = v.glass;
    // linesForStoring is the counterpart of linesForEditing in loadFields.
    it.additionalNotes = linesForStoring(m_notes->toPlainText());
    it.colour = m_colour->currentText();
    it.handleColour = m_handleColour->currentText();
    it.hingeColour = m_hingeColour->currentText();
    if (m_cill) {
        it.cillMaterial = m_cill->currentText();
        parseWholeNumber(m_cillThickness->text(), &it.cillThickness);
        it.cillWidthAddition = m_cillWidth->text().toDouble();
    }
    withFamilyRecord(m_family.family, it, [&](auto& record) { storeFamilyFields(record, v, drop); });
    // What Apply wrote stays even if the sheet is cancelled later; edits
    // made after it do not.
    m_applied.reset(static_cast<CFamilyOrderItem*>(m_item->clone().release()));
    return true;
}

// The drop is not used by the folding door.
void COrderSheet::storeFamilyFields(CFoldingDoorOrderObject& fd, const SheetValues& v, std::int32_t) {
    fd.outerCutting = v.outerCutting;
    fd.midRailChoice = m_midRail->currentText();
    fd.midRailFromBottom = m_midRailFromBottom->text().toDouble();
}

// The rails and mullions are the system's and the rows'; nothing more to store.
void COrderSheet::storeFamilyFields(CSlidingOrderItem&, const SheetValues&, std::int32_t) {}

// The drop comes from the check in apply, so it is already a whole number.
void COrderSheet::storeFamilyFields(CVerSldrOrderObject& vs, const SheetValues&, std::int32_t drop) {
    vs.drop = drop;
    vs.equalGlass = m_equalGlass->isChecked() ? 1 : 0;
    vs.glassWeight = m_glassWeight->text().toDouble();
    vs.overrideDefault = m_override->isChecked() ? 1 : 0;
}

// An accepted sheet copies its final clone into the item. A cancelled sheet that was applied
// copies the Apply snapshot, unless it was discarded. Otherwise the item is untouched, and the
// result is Discarded or Cancel.
orders::SheetResult runOrderSheet(ItemFamily family, shell::Workspace& ws, CFamilyOrderItem& item,
                                  QWidget* parent) {
    COrderSheet sheet(family, ws, item, parent);
    if (platform::runModal(sheet) == QDialog::Accepted) {
        assignItem(family, item, sheet.item());
        return orders::SheetResult::Ok;
    }
    // A discard wins over an earlier Apply: the snapshot is then ignored.
    if (sheet.appliedItem() && !sheet.discarded()) {
        assignItem(family, item, *sheet.appliedItem());
        return orders::SheetResult::Ok;
    }
    return sheet.discarded() ? orders::SheetResult::Discarded : orders::SheetResult::Cancel;
}

}  // namespace qel::orderentry
