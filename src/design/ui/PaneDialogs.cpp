/*
 * Editor dialogs for panes and sections, and registerPaneDialogs, which binds them to design
 * editor commands. CheckList is a checkable text list whose row numbers index vectors that the
 * dialogs hold in parallel. The glass dialog changes the item each time its button is pressed, so
 * its OK only closes it. The Georgian and dummy-grid dialogs return their inputs, and the command
 * applies them when the dialog is accepted. The transom/mullion dialog edits copies of the item's
 * sections, which the command applies however the dialog closes.
 */
#include "design/ui/PaneDialogs.h"
#include "design/ui/Registration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "design/AnswerLists.h"
#include "design/DesignGrid.h"
#include "design/DesignOperations.h"
#include "design/ShopfrontMaterials.h"
#include "design/ui/T9Dlg.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetServices.h"

namespace qel {

// ---------------------------------------------------------------- check list

CheckList::CheckList(QWidget* parent) : QTreeView(parent), m_model(new QStandardItemModel(this)) {
    // Read-only rows with no header and no tree decoration. Users can only tick the check boxes.
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CheckList::setTexts(const QStringList& texts) {
    // Clearing drops all check states. Row i is texts[i], and callers rely on this to index their
    // parallel vectors.
    m_model->clear();
    for (const QString& t : texts) {
        auto* item = new QStandardItem(t);
        item->setCheckable(true);
        item->setEditable(false);
        m_model->appendRow(item);
    }
}

// Rows out of range read as empty text and unchecked, and writes to them are ignored.
QString CheckList::text(int row) const { return m_model->item(row) ? m_model->item(row)->text() : QString(); }
void CheckList::setText(int row, const QString& text) {
    if (QStandardItem* i = m_model->item(row)) i->setText(text);
}
bool CheckList::isChecked(int row) const {
    return m_model->item(row) && m_model->item(row)->checkState() == Qt::Checked;
}
void CheckList::setChecked(int row, bool on) {
    if (QStandardItem* i = m_model->item(row)) i->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
// Rows are collected from 0 upwards, so the result is in ascending order.
std::vector<int> CheckList::checkedRows() const {
    std::vector<int> out;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (isChecked(r)) out.push_back(r);
    return out;
}
int CheckList::count() const { return m_model->rowCount(); }

// ---------------------------------------------------------------- default glass

CDefGlassUpdateDlg::CDefGlassUpdateDlg(CT9Object& item, const RecordMap<CMaterialObject>& materials,
                                       const TakeoffServices* services, QWidget* parent)
    : QDialog(parent), m_item(item), m_services(services) {
    setObjectName(QStringLiteral("defaultGlassDlg"));
    setWindowTitle(QStringLiteral("Update Default Glass"));
    m_panes = new CheckList(this);
    m_panes->setObjectName(QStringLiteral("paneGlassTree"));
    m_doors = new CheckList(this);
    m_doors->setObjectName(QStringLiteral("doorGlassTree"));
    // Pane and door rows are kept separately. Each list's row numbers index its own vector.
    m_paneRows = glassRows(item, false);
    m_doorRows = glassRows(item, true);
    QStringList texts;
    for (const GlassRow& r : m_paneRows) texts << r.text;
    m_panes->setTexts(texts);
    texts.clear();
    for (const GlassRow& r : m_doorRows) texts << r.text;
    m_doors->setTexts(texts);

    m_glass = new QComboBox(this);
    m_glass->setObjectName(QStringLiteral("glassCombo"));
    m_glass->addItems(glassChoices(materials));
    // No glass is selected at first, so Update Glass does nothing until a choice is made.
    m_glass->setCurrentIndex(-1);
    m_doorGlass = new QCheckBox(QStringLiteral("Update Door Glass"), this);
    m_doorGlass->setObjectName(QStringLiteral("updateDoorGlass"));
    auto* update = plainButton(QStringLiteral("Update Glass"), "updateGlassButton", this);
    connect(update, &QPushButton::clicked, this, [this] { updateGlass(); });

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* glassRow = new QHBoxLayout;
    glassRow->addWidget(new QLabel(QStringLiteral("Glass : "), this));
    glassRow->addWidget(m_glass, 1);
    glassRow->addWidget(update);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Panes"), this));
    layout->addWidget(m_panes, 3);
    layout->addWidget(m_doorGlass);
    layout->addWidget(m_doors, 2);
    layout->addLayout(glassRow);
    layout->addWidget(box);
    resize(560, 560);
}

// Applies the chosen glass to the item at once for the checked rows of one list. The Update Door
// Glass box picks the door list; otherwise the pane list is used. Each row's text is then taken
// from the row as setRowGlass left it, and the row is unchecked so that a second press does not
// reapply the glass.
void CDefGlassUpdateDlg::updateGlass() {
    const QString glass = m_glass->currentText();
    if (glass.isEmpty()) return;
    const bool door = m_doorGlass->isChecked();
    CheckList* list = door ? m_doors : m_panes;
    std::vector<GlassRow>& rows = door ? m_doorRows : m_paneRows;
    for (int r : list->checkedRows()) {
        GlassRow& row = rows[static_cast<std::size_t>(r)];
        setRowGlass(m_item, row, glass, m_services);
        list->setText(r, row.text);
        list->setChecked(r, false);
    }
}

// ---------------------------------------------------------------- Georgian

CGeorgianGuideDlg::CGeorgianGuideDlg(const CT9Object& item, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("georgianDlg"));
    setWindowTitle(QStringLiteral("Georgian Guideline Dialog"));
    const GeorgianSettings s = georgianSettingsOf(item);
    // Box counts run from 1 to 16 and thickness from 0 to 999, each starting from the item's
    // current settings.
    m_width = numberBox("widthBoxes", 1, 16, s.widthBoxes, this);
    m_height = numberBox("heightBoxes", 1, 16, s.heightBoxes, this);
    m_thickness = numberBox("georgianThickness", 0, 999, s.thickness, this);
    m_reference = new QComboBox(this);
    m_reference->setObjectName(QStringLiteral("referenceCombo"));
    m_reference->addItems(georgianReferenceChoices(item));
    const int at = m_reference->findText(s.reference);
    // The saved reference is selected when the list has it. Otherwise the first entry is selected,
    // or nothing when the list is empty.
    m_reference->setCurrentIndex(at >= 0 ? at : (m_reference->count() ? 0 : -1));
    m_frameOnly = new QCheckBox(QStringLiteral("Frame Only"), this);
    m_frameOnly->setObjectName(QStringLiteral("frameOnly"));
    m_frameOnly->setChecked(s.frameOnly);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("No Width Boxes : "), m_width);
    form->addRow(QStringLiteral("No Height Boxes : "), m_height);
    form->addRow(QStringLiteral("Georgian Thickness : "), m_thickness);
    form->addRow(QStringLiteral("According to -> : "), m_reference);
    form->addRow(m_frameOnly);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Shown only when the design has more panes than CT9Object::kStoredGeorgianPanes.
    if (frozenPaneCount(item) > static_cast<std::size_t>(CT9Object::kStoredGeorgianPanes)) {
        auto* note = new QLabel(QStringLiteral("This design has %1 panes: the positions inside the panes are kept "
                                               "in the order file for the first %2 only.")
                                    .arg(frozenPaneCount(item))
                                    .arg(CT9Object::kStoredGeorgianPanes),
                                this);
        note->setObjectName(QStringLiteral("panesNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    QDialogButtonBox* box = okCancel(this);
    QPushButton* remove = box->addButton(QStringLiteral("Remove"), QDialogButtonBox::ActionRole);
    remove->setObjectName(QStringLiteral("removeButton"));
    // Remove calls the base QDialog::accept directly, so it closes as accepted without the
    // settings check in this class's accept. Callers read removed() to tell it apart from OK.
    connect(remove, &QPushButton::clicked, this, [this] {
        m_removed = true;
        QDialog::accept();
    });
    layout->addWidget(box);
}

GeorgianSettings CGeorgianGuideDlg::settings() const {
    return {m_width->value(), m_height->value(), m_thickness->value(), m_frameOnly->isChecked(),
            m_reference->currentText()};
}

// A non-empty problem text from georgianSettingsProblem keeps the dialog open after a warning.
void CGeorgianGuideDlg::accept() {
    const QString problem = georgianSettingsProblem(settings());
    if (!problem.isEmpty()) {
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- T/M input

CTMInputDlg::CTMInputDlg(const CT9Object& item, QWidget* parent)
    : QDialog(parent), m_item(item), m_mullions(item.mullionSections), m_transoms(item.transomSections) {
    // The lists display copies of the item's sections taken at construction. Each update changes
    // only these copies, which mullions() and transoms() hand back.
    setObjectName(QStringLiteral("tmInputDlg"));
    setWindowTitle(QStringLiteral("Transome / Mullion Input Dialog"));
    m_mullionList = new CheckList(this);
    m_mullionList->setObjectName(QStringLiteral("mullionTree"));
    m_mullionList->setTexts(sectionRowTexts(m_mullions, true));
    m_transomList = new CheckList(this);
    m_transomList->setObjectName(QStringLiteral("transomTree"));
    m_transomList->setTexts(sectionRowTexts(m_transoms, false));
    m_value = numberBox("valueEdit", 0, 999999, 0, this);
    auto* updateM = plainButton(QStringLiteral("Update Mullion"), "updateMullion", this);
    auto* updateT = plainButton(QStringLiteral("Update Transome"), "updateTransom", this);
    auto* mirror = plainButton(QStringLiteral("Mirror Mullion"), "mirrorMullion", this);
    connect(updateM, &QPushButton::clicked, this, [this] { updateSections(true); });
    connect(updateT, &QPushButton::clicked, this, [this] { updateSections(false); });
    connect(mirror, &QPushButton::clicked, this, [this] { this->mirror(); });

    const auto group = [this](const QString& title, CheckList* list) {
        auto* g = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(g);
        l->addWidget(list);
        return g;
    };
    auto* lists = new QHBoxLayout;
    lists->addWidget(group(QStringLiteral("Set Mullion"), m_mullionList));
    lists->addWidget(group(QStringLiteral("Set Transome"), m_transomList));
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("Value (mm) : "), this));
    valueRow->addWidget(m_value);
    valueRow->addWidget(updateM);
    valueRow->addWidget(mirror);
    valueRow->addWidget(updateT);
    valueRow->addStretch();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(valueRow);
    layout->addWidget(box);
    resize(560, 420);
}

// Checks the value against the item for the chosen kind, then gives every checked row that
// position. For example, with rows 0 and 2 checked and a value of 800, both copies get 800.
// Afterwards every row's text is refreshed and the value box is reset to 0.
void CTMInputDlg::updateSections(bool mullions) {
    const int value = m_value->value();
    const QString problem = sectionValueProblem(m_item, value, mullions);
    if (!problem.isEmpty()) {
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    CheckList* list = mullions ? m_mullionList : m_transomList;
    std::vector<SectionRecord>& copy = mullions ? m_mullions : m_transoms;
    for (int r : list->checkedRows()) {
        copy[static_cast<std::size_t>(r)].position = value;
        list->setChecked(r, false);
    }
    const QStringList texts = sectionRowTexts(copy, mullions);
    // Bounded by both counts, in case the text list and the check list differ in length.
    for (int r = 0; r < list->count() && r < texts.size(); ++r) list->setText(r, texts[r]);
    m_value->setValue(0);
}

// Mirrors only the lowest checked mullion, because checkedRows is in ascending order. Any other
// checked rows stay checked. The value is checked as a mullion value.
void CTMInputDlg::mirror() {
    const int value = m_value->value();
    const QString problem = sectionValueProblem(m_item, value, true);
    if (!problem.isEmpty()) {
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    const std::vector<int> checked = m_mullionList->checkedRows();
    if (checked.empty()) return;
    mirrorMullion(m_item, m_mullions, static_cast<std::size_t>(checked.front()), value);
    m_mullionList->setChecked(checked.front(), false);
    const QStringList texts = sectionRowTexts(m_mullions, true);
    // All mullion texts are refreshed, since mirrorMullion receives the whole copy vector.
    for (int r = 0; r < m_mullionList->count() && r < texts.size(); ++r) m_mullionList->setText(r, texts[r]);
    m_value->setValue(0);
}

// ---------------------------------------------------------------- dummy grid

CCashmentGrid::CCashmentGrid(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dummyGridDlg"));
    setWindowTitle(QStringLiteral("Dummy Grid Dialog"));
    // Both counts run from 0 to PaneRecord::kMaxDummyBars and start at 0.
    m_mullions = numberBox("mullionCount", 0, PaneRecord::kMaxDummyBars, 0, this);
    m_transoms = numberBox("transomCount", 0, PaneRecord::kMaxDummyBars, 0, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Enter Mullion : "), m_mullions);
    form->addRow(QStringLiteral("Enter Transome : "), m_transoms);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

int CCashmentGrid::mullions() const { return m_mullions->value(); }
int CCashmentGrid::transoms() const { return m_transoms->value(); }

// ---------------------------------------------------------------- editor commands

void showGeorgianOutcome(const GeorgianOutcome& out) {
    // An error is shown alone, and the other messages are then skipped. Otherwise each message
    // gets its own box, in order.
    if (!out.error.isEmpty()) {
        platform::messageBox(out.error, platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return;
    }
    for (const QString& m : out.messages) platform::messageBox(m);
}

void registerPaneDialogs() {
    DesignEditorCommands& c = designEditorCommands();
    // The glass dialog's result is not used, because its changes are already applied to the item.
    c.updateGlass = [](CT9Dlg& dlg) {
        if (!dlg.context().materials) return;
        CDefGlassUpdateDlg d(dlg.item(), *dlg.context().materials, dlg.context().services, &dlg);
        platform::runModal(d);
    };
    c.georgian = [](CT9Dlg& dlg) {
        if (!dlg.system()) return;
        CGeorgianGuideDlg d(dlg.item(), &dlg);
        if (platform::runModal(d) != QDialog::Accepted) return;
        // Remove resets the Georgian bars instead of applying the settings.
        if (d.removed())
            ResetGeorgian(dlg.item(), dlg.values(), *dlg.system(), true);
        else
            showGeorgianOutcome(applyGeorgian(dlg.item(), dlg.values(), *dlg.system(), d.settings()));
    };
    c.tmInput = [](CT9Dlg& dlg) {
        // Brickwork blocks the dialog before it opens.
        if (hasBrickworkPane(dlg.item())) {
            platform::messageBox(QStringLiteral("Please remove the Brickwork before proceeding"));
            return;
        }
        CTMInputDlg d(dlg.item(), &dlg);
        platform::runModal(d);
        // The typed positions apply however the dialog closed.
        const QString said = applySectionCopies(dlg.item(), dlg.values(), d.mullions(), d.transoms());
        if (!said.isEmpty()) platform::messageBox(said);
        // The Georgian layout is reset after the section positions are applied.
        dlg.resetGeorgian();
    };
    // Acts as a toggle: a pane that already has a dummy grid has it removed without a dialog.
    // Otherwise the pane must pass dummyGridAllowed, and the counts are applied only when the
    // dialog is accepted.
    c.dummyGrid = [](CT9Dlg& dlg, std::size_t pane) {
        PaneRecord& p = dlg.item().frozenPanes[pane];
        if (hasDummyGrid(p)) {
            removeDummyGrid(p);
            return;
        }
        if (!dummyGridAllowed(p)) return;
        CCashmentGrid d(&dlg);
        if (platform::runModal(d) == QDialog::Accepted)
            applyDummyGrid(dlg.item(), dlg.values(), pane, d.mullions(), d.transoms());
    };
}

}  // namespace qel
