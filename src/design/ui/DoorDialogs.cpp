/*
 * Builds the design editor's door dialogs: a picker of door types, a parameter page that edits a
 * working copy of one door order, a sheet dialog that wraps the page with OK and Cancel, and the
 * editor commands that tie them into a design. registerDoorDialogs installs the commands; the door
 * command opens CDoorSelectDlg, whose chosen callback runs runSheet on a new door, and runSheet
 * returns the page's door only after the sheet is accepted. On the page, m_door is the single
 * working copy: show() pushes it into the widgets, apply() pulls the widgets back into a copy,
 * checks it, derives the sizes and stores it. m_refs runs parallel to the property list's rows, so
 * an edit or answer on row i finds the door field it belongs to.
 */
#include "design/ui/DoorDialogs.h"
#include "design/ui/Registration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DefaultColours.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "design/AnswerLists.h"
#include "design/DesignGrid.h"
#include "design/PaneGlass.h"
#include "design/ui/NumberPrompt.h"
#include "design/ui/PropertyList.h"
#include "design/ui/T9Dlg.h"
#include "design/ui/T9QADlg.h"
#include "orders/OrderItems.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"

namespace qel {

namespace {

// Stored whenever the answer dialog returns blank text; buildRows compares against it to tell
// answered rows from unanswered ones under the list's filter.
const QString kNotRequired = QStringLiteral("Not Required");

// QSpinBox clamps values to this range, so anything pushed in by show() outside low..high shows as
// the nearer limit.
QSpinBox* numberBox(const char* name, int low, int high, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(low, high);
    return s;
}

QComboBox* combo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Selects the item with this text, appending it first when it is missing, so a stored value that
// is not among the choices still shows; e.g. "Bronze" absent from three items becomes item 3 and
// is selected. An empty text that is not found leaves index -1, an empty selection.
void setText(QComboBox* c, const QString& text) {
    int i = c->findText(text);
    if (i < 0 && !text.isEmpty()) {
        c->addItem(text);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

}  // namespace

// ---------------------------------------------------------------- door choice

CDoorSelectDlg::CDoorSelectDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("doorSelectDlg"));
    setWindowTitle(QStringLiteral("Select Door Dialog."));
    auto* grid = new QGridLayout;
    // Four buttons per row: type 1 goes to row 0 column 0, type 4 to row 0 column 3, type 5 to row
    // 1 column 0.
    for (int type = 1; type <= CDoorOrderObject::kDoorTypes; ++type) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("doorType%1").arg(type));
        b->setIcon(QPixmap::fromImage(doorTypePicture(type)));
        b->setIconSize(QSize(96, 128));
        // A picture alone says nothing to a screen reader: the type in words.
        b->setToolTip(doorTypeName(type));
        b->setAccessibleName(doorTypeName(type));
        b->setAutoRaise(false);
        // The type is captured by value, so each button reports its own type.
        connect(b, &QToolButton::clicked, this, [this, type] { choose(type); });
        grid->addWidget(b, (type - 1) / 4, (type - 1) % 4);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(box);
}

// With no chosen callback the picker closes at once; otherwise it closes only when the callback
// returns true, so a sheet cancelled inside the callback leaves the picker open for another type.
void CDoorSelectDlg::choose(int type) {
    m_type = type;
    if (!chosen || chosen(type)) accept();
}

// ---------------------------------------------------------------- parameter page

CDoorOrderParameterPage::CDoorOrderParameterPage(const CDoorOrderObject& door, const CSystemDoc& systems,
                                                 RecordMap<CMaterialObject>& materials, const QString& category,
                                                 const DoorPlace& place, QWidget* parent)
    : QWidget(parent), m_door(door), m_systems(systems), m_materials(materials), m_category(category), m_place(place) {
    setObjectName(QStringLiteral("doorParameterPage"));
    // The effective type drives the picture, the systems offered and which checkboxes can be used.
    const int type = m_door.effectiveDoorType();
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("doorPicture"));
    m_picture->setPixmap(QPixmap::fromImage(doorTypePicture(type)));
    auto* typeText = new QLabel(doorTypeCode(type) + QStringLiteral("  -  ") + doorOpeningName(type), this);
    typeText->setObjectName(QStringLiteral("doorTypeText"));

    m_system = combo("doorSystemCombo", this);
    m_system->addItems(doorSystemsFor(systems, category, type));
    // A new door with one door system to choose from takes it, as the basic
    // parameters take a single window system.
    if (m_door.systemName.isEmpty() && m_system->count() == 1)
        if (const CDoorSystemObject* only = doorSystemNamed(systems, m_system->itemText(0)))
            applyDoorSystem(m_door, *only, m_place);
    // The glass choices are drawn from the material database.
    m_glass = combo("doorGlassCombo", this);
    m_glass->addItems(glassChoices(materials));
    // "Default" always heads both colour lists, ahead of the named colours.
    QStringList colours{QStringLiteral("Default")};
    colours << defaultColourNames();
    m_handle = combo("handleColourCombo", this);
    m_handle->addItems(colours);
    m_hinge = combo("hingeColourCombo", this);
    m_hinge->addItems(colours);
    m_lowThreshold = combo("lowThresholdCombo", this);
    m_overrideDefault = new QCheckBox(QStringLiteral("Overide Default"), this);
    m_overrideDefault->setObjectName(QStringLiteral("overrideDefault"));
    m_unequal = new QCheckBox(QStringLiteral("Unequal Door"), this);
    m_unequal->setObjectName(QStringLiteral("unequalDoor"));
    // Only double door types can have unequal leaves.
    m_unequal->setEnabled(isDoubleDoor(type));
    m_overrideMidRail = new QCheckBox(QStringLiteral("Overide for Midrail"), this);
    m_overrideMidRail->setObjectName(QStringLiteral("overrideMidRail"));
    // The mid-rail override applies only to types that have a mid rail.
    m_overrideMidRail->setEnabled(hasMidRail(type));

    m_topRail = numberBox("topRail", 0, 9999, this);
    m_midRail = numberBox("midRail", 0, 9999, this);
    m_bottomRail = numberBox("bottomRail", 0, 9999, this);
    m_midRailFromBottom = numberBox("midRailFromBottom", 0, 99999, this);
    // Overlaps may go negative down to -999; rails and sections may not.
    m_topOverlap = numberBox("topOverlap", -999, 9999, this);
    m_bottomOverlap = numberBox("bottomOverlap", -999, 9999, this);
    m_leftOverlap = numberBox("leftOverlap", -999, 9999, this);
    m_rightOverlap = numberBox("rightOverlap", -999, 9999, this);
    m_leafOverlap = numberBox("leafOverlap", -999, 9999, this);
    m_vLeft = numberBox("verticalLeft", 0, 99, this);
    m_vRight = numberBox("verticalRight", 0, 99, this);
    m_hTop = numberBox("horizontalTop", 0, 99, this);
    m_hBottom = numberBox("horizontalBottom", 0, 99, this);
    m_quantity = numberBox("doorQuantity", 1, 100, this);
    m_size = new QLineEdit(this);
    m_size->setObjectName(QStringLiteral("doorSize"));
    // Read only because apply() derives the size from the place's glass size and the overlaps.
    m_size->setReadOnly(true);
    m_notes = new QLineEdit(this);
    m_notes->setObjectName(QStringLiteral("doorNotes"));
    m_list = new PropertyList(this);
    m_list->setObjectName(QStringLiteral("doorProperties"));

    auto* general = new QGroupBox(QStringLiteral("Door"), this);
    auto* gf = new QFormLayout(general);
    gf->addRow(m_picture);
    gf->addRow(typeText);
    gf->addRow(QStringLiteral("Door System : "), m_system);
    gf->addRow(QStringLiteral("Door Glass : "), m_glass);
    gf->addRow(QStringLiteral("Handle Colour : "), m_handle);
    gf->addRow(QStringLiteral("Hinge Colour : "), m_hinge);
    gf->addRow(QStringLiteral("Low Threshold : "), m_lowThreshold);
    gf->addRow(QStringLiteral("Size (W x H) : "), m_size);
    gf->addRow(QStringLiteral("Quantity : "), m_quantity);
    gf->addRow(QStringLiteral("Notes : "), m_notes);

    auto* rails = new QGroupBox(QStringLiteral("Rails, Overlaps and Sections"), this);
    auto* rf = new QFormLayout(rails);
    rf->addRow(m_overrideDefault);
    rf->addRow(QStringLiteral("Top Rail : "), m_topRail);
    rf->addRow(QStringLiteral("Mid Rail : "), m_midRail);
    rf->addRow(QStringLiteral("Bottom Rail : "), m_bottomRail);
    rf->addRow(m_overrideMidRail);
    rf->addRow(QStringLiteral("Mid Rail from Bottom : "), m_midRailFromBottom);
    rf->addRow(QStringLiteral("Top Overlap : "), m_topOverlap);
    rf->addRow(QStringLiteral("Bottom Overlap : "), m_bottomOverlap);
    rf->addRow(QStringLiteral("Left Overlap : "), m_leftOverlap);
    rf->addRow(QStringLiteral("Right Overlap : "), m_rightOverlap);
    rf->addRow(QStringLiteral("LS SS Overlap : "), m_leafOverlap);
    rf->addRow(m_unequal);
    rf->addRow(QStringLiteral("Vertical Sections Left : "), m_vLeft);
    rf->addRow(QStringLiteral("Vertical Sections Right : "), m_vRight);
    rf->addRow(QStringLiteral("Horizontal Sections Top : "), m_hTop);
    rf->addRow(QStringLiteral("Horizontal Sections Bottom : "), m_hBottom);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(rails);
    layout->addWidget(m_list, 1);

    // activated fires only on a user's choice, not on the setCurrentIndex in show(), so refreshing
    // the page never re-enters chooseSystem.
    connect(m_system, &QComboBox::activated, this, [this](int i) { chooseSystem(m_system->itemText(i)); });
    // clicked fires only on a user's click, which is why show() calls setOverride itself after
    // setChecked.
    connect(m_overrideDefault, &QCheckBox::clicked, this, [this](bool on) { setOverride(on); });
    // Unticking zeroes the mid-rail distance and greys its box; ticking only enables the box.
    connect(m_overrideMidRail, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) m_midRailFromBottom->setValue(0);
        m_midRailFromBottom->setEnabled(on);
    });
    // Unticking splits the door into equal halves, e.g. width 1800 gives widthFromLeft 900.
    // Ticking asks for the left width; Cancel puts the tick back to match the stored flag.
    connect(m_unequal, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) {
            m_door.unequalDoor = 0;
            m_door.widthFromLeft = m_door.width / 2;
            return;
        }
        // A width that leaves room for both leaves.
        const auto typed = askNumber(this, QStringLiteral("Un-Equal Door"), QStringLiteral("Width from Left of Frame : "),
                                     1, std::max(1, m_door.width - 1), 1);
        if (!typed) {
            m_unequal->setChecked(m_door.unequalDoor != 0);
            return;
        }
        setUnequalWidth(m_door, *typed, m_place.leftMember);
    });
    // The threshold changes the door's bottom overlap and mid-rail distance, so both boxes are
    // refreshed from m_door; otherwise a later apply() would read the old box values back over
    // them.
    connect(m_lowThreshold, &QComboBox::activated, this, [this](int i) {
        applyLowThreshold(m_door, system(), m_lowThreshold->itemText(i));
        m_bottomOverlap->setValue(m_door.bottomOverlap);
        m_midRailFromBottom->setValue(m_door.midRailFromBottom);
    });
    // Only the "Door Reference" row (code REF) edits in place; returning false refuses edits on
    // any other row. Rows are rebuilt so the row shows the new text.
    m_list->onEdited = [this](int row, const QString& text) {
        if (row < 0 || row >= static_cast<int>(m_refs.size()) || m_refs[static_cast<std::size_t>(row)].code != "REF")
            return false;
        m_door.reservedText = text;
        buildRows();
        return true;
    };
    m_list->onAnswer = [this](int row) { answer(row); };
    // Which rows appear depends on the filter, so the rows are rebuilt on each change.
    m_list->onFilterChanged = [this](QuestionFilter) { buildRows(); };
    // Called last, once every widget and connection exists.
    show();
}

const CDoorSystemObject* CDoorOrderParameterPage::system() const {
    return doorSystemNamed(m_systems, m_door.systemName);
}

bool CDoorOrderParameterPage::hasSystem() const { return system() != nullptr; }

// Empty once a system is chosen. A non-empty combo means the user still has to pick; an empty one
// means no system serves this category, Single or Double, and opening direction, and the text says
// how to set one up.
QString CDoorOrderParameterPage::whyNoSystem() const {
    if (hasSystem()) return {};
    if (m_system->count() > 0) return QStringLiteral("Choose the door system in \"Door System : \" first.");
    const int type = m_door.effectiveDoorType();
    return QStringLiteral("No default door system serving \"%1\" makes this door: one whose \"Door Type : \" is "
                          "\"%2\" or \"Both\" and whose \"Opening : \" is \"%3\". Press Cancel and choose "
                          "another door, or set one up in the System Database, page \"Door System\".")
        .arg(m_category, isDoubleDoor(type) ? QStringLiteral("Double") : QStringLiteral("Single"),
             doorDirection(type));
}

// m_showing stays true while the widgets are filled, so the setOverride(false) below leaves the
// door's stored rails alone instead of resetting them to the system's defaults. systemChosen is
// told only after the page is filled.
void CDoorOrderParameterPage::show() {
    m_showing = true;
    // findText gives -1 for an unknown or empty name, which leaves the combo with no selection.
    const int at = m_system->findText(m_door.systemName);
    m_system->setCurrentIndex(at);
    setText(m_glass, m_door.doorGlass);
    setText(m_handle, m_door.handleColour);
    setText(m_hinge, m_door.hingeColour);
    fillLowThresholds();
    m_topRail->setValue(m_door.topRail);
    m_midRail->setValue(m_door.midRail);
    m_bottomRail->setValue(m_door.bottomRail);
    m_midRailFromBottom->setValue(m_door.midRailFromBottom);
    m_topOverlap->setValue(m_door.topOverlap);
    m_bottomOverlap->setValue(m_door.bottomOverlap);
    m_leftOverlap->setValue(m_door.leftOverlap);
    m_rightOverlap->setValue(m_door.rightOverlap);
    m_leafOverlap->setValue(m_door.leafOverlap);
    m_vLeft->setValue(m_door.verticalSectionsLeft);
    m_vRight->setValue(m_door.verticalSectionsRight);
    m_hTop->setValue(m_door.horizontalSectionsTop);
    m_hBottom->setValue(m_door.horizontalSectionsBottom);
    // A stored quantity of 0 or less shows as 1.
    m_quantity->setValue(std::max(1, m_door.quantity));
    m_size->setText(QStringLiteral("%1 x %2").arg(m_door.width).arg(m_door.height));
    m_notes->setText(m_door.additionalNotes);
    m_overrideDefault->setChecked(m_door.overrideDefault != 0);
    m_overrideMidRail->setChecked(m_door.overrideMidRail != 0);
    m_unequal->setChecked(m_door.unequalDoor != 0);
    setOverride(m_door.overrideDefault != 0);
    m_vRight->setEnabled(m_door.overrideDefault != 0 && isDoubleDoor(m_door.effectiveDoorType()));
    buildRows();
    m_showing = false;
    if (systemChosen) systemChosen(hasSystem());
}

// "None" always comes first, then each threshold type of the current system in key order, with
// repeated types skipped; an empty stored type selects "None".
void CDoorOrderParameterPage::fillLowThresholds() {
    m_lowThreshold->clear();
    m_lowThreshold->addItem(QStringLiteral("None"));
    if (const CDoorSystemObject* s = system())
        for (const auto& [key, e] : s->lowThresholds.map.inKeyOrder())
            if (m_lowThreshold->findText(e->type) < 0) m_lowThreshold->addItem(e->type);
    setText(m_lowThreshold, m_door.lowThresholdType.isEmpty() ? QStringLiteral("None") : m_door.lowThresholdType);
}

// An unknown name only warns. Re-choosing the current system does nothing, which keeps the user's
// edits; any other system first has apply() copy the widgets into m_door when they pass its check,
// then brings that system's defaults and redraws the page.
void CDoorOrderParameterPage::chooseSystem(const QString& name) {
    const CDoorSystemObject* s = doorSystemNamed(m_systems, name);
    if (!s) {
        platform::messageBox(QStringLiteral("Select the system correctly.!!!"));
        return;
    }
    // Only a change of system brings that system's defaults.
    if (name == m_door.systemName) return;
    apply();
    applyDoorSystem(m_door, *s, m_place);
    show();
}

// Switching the override off by a user's click resets rails and overlaps from the system and
// writes them into the boxes; with no system it warns and returns before any box changes state.
// The mid-rail distance box follows its own checkbox whatever the override is.
void CDoorOrderParameterPage::setOverride(bool on) {
    if (!on && !m_showing) {
        const CDoorSystemObject* s = system();
        if (!s) {
            platform::messageBox(QStringLiteral("ERROR..System not found..!!!"));
            return;
        }
        resetDoorRails(m_door, *s);
        m_topRail->setValue(m_door.topRail);
        m_midRail->setValue(m_door.midRail);
        m_bottomRail->setValue(m_door.bottomRail);
        m_topOverlap->setValue(m_door.topOverlap);
        m_bottomOverlap->setValue(m_door.bottomOverlap);
        m_leftOverlap->setValue(m_door.leftOverlap);
        m_rightOverlap->setValue(m_door.rightOverlap);
        m_leafOverlap->setValue(m_door.leafOverlap);
    }
    for (QSpinBox* b : {m_topRail, m_midRail, m_bottomRail, m_topOverlap, m_bottomOverlap, m_leftOverlap,
                        m_rightOverlap, m_leafOverlap, m_vLeft, m_hTop})
        b->setEnabled(on);
    // Bottom sections only exist for types with a mid rail, right sections only for double doors.
    m_hBottom->setEnabled(on && hasMidRail(m_door.effectiveDoorType()));
    m_vRight->setEnabled(on && isDoubleDoor(m_door.effectiveDoorType()));
    m_midRailFromBottom->setEnabled(m_overrideMidRail->isChecked());
}

// Rebuilds the rows and m_refs in step: m_refs[i] holds the code and key that row i edits. Row 0
// is always the door reference whatever the filter, followed by general answers (GQ), door answers
// (VQ), in-length material questions (MATINLEN) and in-piece material questions (MATINPIECE).
void CDoorOrderParameterPage::buildRows() {
    std::vector<PropertyRow> rows;
    m_refs.clear();
    const QuestionFilter filter = m_list->filter();
    // All shows every row; Answered shows rows whose answer differs from "Not Required"; any other
    // filter shows only "Not Required" rows. E.g. under Answered, "Not Required" gives (true) ==
    // (false), so the row is hidden.
    const auto shown = [&](const QString& a) {
        return filter == QuestionFilter::All || (filter == QuestionFilter::Answered) == (a != kNotRequired);
    };
    rows.push_back({QStringLiteral("Door Reference"), m_door.reservedText, true});
    m_refs.push_back({QStringLiteral("REF"), {}});
    const std::pair<const TextMap*, const char*> maps[] = {{&m_door.generalAnswers, "GQ"},
                                                           {&m_door.doorAnswers, "VQ"}};
    for (const auto& [map, code] : maps)
        map->forEach([&, code = code](const QString& q, const QString& a) {
            if (!shown(a)) return;
            rows.push_back({q, a, false, false, QString::fromLatin1(code)});
            m_refs.push_back({QString::fromLatin1(code), q});
        });
    m_door.inLengthQuestions.map.forEachRecord([&](const QString& key, const CMatInLenQObject& q) {
        if (!shown(q.answers)) return;
        rows.push_back({q.question, q.answers, false, false, QStringLiteral("MATINLEN")});
        m_refs.push_back({QStringLiteral("MATINLEN"), key});
    });
    m_door.inPieceQuestions.map.forEachRecord([&](const QString& key, const CMatInPieceQObject& q) {
        if (!shown(q.answers)) return;
        rows.push_back({q.question, q.answers, false, false, QStringLiteral("MATINPIECE")});
        m_refs.push_back({QStringLiteral("MATINPIECE"), key});
    });
    m_list->setRows(rows);
}

// Does nothing for the reference row or a row outside m_refs. The ref is copied because buildRows
// at the end clears m_refs. Material questions preload their required flag, quantity, size and
// sides into the dialog; a blank answer is stored as "Not Required"; afterwards the same row index
// is selected again.
void CDoorOrderParameterPage::answer(int row) {
    if (row < 0 || row >= static_cast<int>(m_refs.size())) return;
    const RowRef ref = m_refs[static_cast<std::size_t>(row)];
    if (ref.code == QLatin1String("REF")) return;
    AnswerSources sources;
    sources.door = system();
    sources.doorFlag = true;
    const PropertyRow& r = m_list->rows()[static_cast<std::size_t>(row)];
    CT9QADlg dlg(m_materials, sources, ref.code, r.property, r.value, QString(), this);
    // Null unless the row is a material question whose key is still in its map.
    CMatInLenQObject* length = ref.code == QLatin1String("MATINLEN") ? m_door.inLengthQuestions.map.get(ref.key) : nullptr;
    CMatInPieceQObject* piece = ref.code == QLatin1String("MATINPIECE") ? m_door.inPieceQuestions.map.get(ref.key) : nullptr;
    if (length)
        dlg.setMaterialQuestion({length->required != 0, length->quantity, length->size, length->top != 0,
                                 length->bottom != 0, length->left != 0, length->right != 0});
    // Piece questions carry no size and no sides, so those are sent as zero and false.
    if (piece) dlg.setMaterialQuestion({piece->required != 0, piece->quantity, 0, false, false, false, false});
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    const QString a = dlg.answer().trimmed().isEmpty() ? kNotRequired : dlg.answer().trimmed();
    const CT9QADlg::MaterialQuestion mq = dlg.materialQuestion();
    if (ref.code == QLatin1String("GQ")) m_door.generalAnswers.set(ref.key, a);
    if (ref.code == QLatin1String("VQ")) m_door.doorAnswers.set(ref.key, a);
    if (length) {
        length->required = mq.required ? 1 : 0;
        length->quantity = mq.quantity;
        length->size = mq.size;
        length->top = mq.top ? 1 : 0;
        length->bottom = mq.bottom ? 1 : 0;
        length->left = mq.left ? 1 : 0;
        length->right = mq.right ? 1 : 0;
        length->answers = a;
    }
    if (piece) {
        piece->required = mq.required ? 1 : 0;
        piece->quantity = mq.quantity;
        piece->answers = a;
    }
    buildRows();
    m_list->selectRow(row);
}

// Works on a copy: when doorSectionsProblem reports text it is returned and m_door is left
// untouched. Sections that the type lacks are forced to 0 before the check.
QString CDoorOrderParameterPage::apply() {
    CDoorOrderObject d = m_door;
    d.doorGlass = m_glass->currentText();
    d.handleColour = m_handle->currentText();
    d.hingeColour = m_hinge->currentText();
    d.lowThresholdType = m_lowThreshold->currentText();
    d.topRail = m_topRail->value();
    d.midRail = m_midRail->value();
    d.bottomRail = m_bottomRail->value();
    d.midRailFromBottom = m_midRailFromBottom->value();
    d.topOverlap = m_topOverlap->value();
    d.bottomOverlap = m_bottomOverlap->value();
    d.leftOverlap = m_leftOverlap->value();
    d.rightOverlap = m_rightOverlap->value();
    d.leafOverlap = m_leafOverlap->value();
    d.verticalSectionsLeft = m_vLeft->value();
    d.verticalSectionsRight = isDoubleDoor(d.effectiveDoorType()) ? m_vRight->value() : 0;
    d.horizontalSectionsTop = m_hTop->value();
    d.horizontalSectionsBottom = hasMidRail(d.effectiveDoorType()) ? m_hBottom->value() : 0;
    d.quantity = m_quantity->value();
    d.additionalNotes = m_notes->text();
    d.overrideDefault = m_overrideDefault->isChecked() ? 1 : 0;
    d.overrideMidRail = m_overrideMidRail->isChecked() ? 1 : 0;
    const QString problem = doorSectionsProblem(d);
    if (!problem.isEmpty()) return problem;
    // E.g. glass width 1700 with left and right overlaps of 50 gives width 1800, and an equal
    // double door then gets widthFromLeft 900.
    d.width = m_place.glassWidth + d.leftOverlap + d.rightOverlap;
    d.height = m_place.glassHeight + d.topOverlap + d.bottomOverlap;
    if (!d.unequalDoor && isDoubleDoor(d.effectiveDoorType())) d.widthFromLeft = d.width / 2;
    if (hasMidRail(d.effectiveDoorType()))
        d.midRailInDoor = d.height + m_place.bottomMember - d.bottomOverlap - d.midRailFromBottom;
    setDoorBarCounts(d);
    m_door = std::move(d);
    return {};
}

// ---------------------------------------------------------------- sheet

CDoorOrderSheet::CDoorOrderSheet(const QString& caption, const CDoorOrderObject& door, const CSystemDoc& systems,
                                 RecordMap<CMaterialObject>& materials, const QString& category,
                                 const DoorPlace& place, QWidget* parent)
    : QDialog(parent) {
    // The page's own show() ran before this callback was set, so systemChosen is called by hand
    // once to set the OK state.
    setObjectName(QStringLiteral("doorOrderSheet"));
    setWindowTitle(caption);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    m_ok = box->button(QDialogButtonBox::Ok);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_okReason = new QLabel(this);
    m_okReason->setObjectName(QStringLiteral("okReason"));
    m_okReason->setWordWrap(true);
    m_page = new CDoorOrderParameterPage(door, systems, materials, category, place, this);
    m_page->systemChosen = [this](bool have) { systemChosen(have); };
    systemChosen(m_page->hasSystem());
    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_page, QStringLiteral("Order Parameters"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_okReason, 1);
    buttons->addWidget(box);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(1060, 600);
}

// A greyed OK says why beside it.
void CDoorOrderSheet::systemChosen(bool have) {
    m_ok->setEnabled(have);
    m_okReason->setText(m_page->whyNoSystem());
    m_okReason->setVisible(!have);
}

// No system keeps the sheet open without a message; a check problem warns and keeps it open. Only
// a successful apply() closes it, so runSheet reads the applied door.
void CDoorOrderSheet::accept() {
    if (!m_page->hasSystem()) return;
    const QString problem = m_page->apply();
    if (!problem.isEmpty()) {
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- editor commands

namespace {

// Empty when the editor has no system.
QString categoryOf(const CT9Dlg& dlg) { return dlg.system() ? dlg.system()->category1 : QString(); }

// The sheet on a copy of the door; the door after OK.
std::optional<CDoorOrderObject> runSheet(CT9Dlg& dlg, const QString& caption, const CDoorOrderObject& door,
                                         const PaneRecord& pane) {
    // With no system or material database the sheet is never shown and nothing is returned.
    const DesignEditorContext& ctx = dlg.context();
    if (!ctx.systems || !ctx.materials) return std::nullopt;
    CDoorOrderSheet sheet(caption, door, *ctx.systems, *ctx.materials, categoryOf(dlg), doorPlaceOf(dlg.item(), pane),
                          &dlg);
    if (platform::runModal(sheet) != QDialog::Accepted) return std::nullopt;
    return sheet.page()->door();
}

// index must be a valid pane of the item; it is used without a check. The door number is put back
// after the copy, so the edited door keeps its number whatever the sheet left in it; bars and
// glass are then refreshed from the door.
void editDoor(CT9Dlg& dlg, std::size_t index) {
    CT9Object& item = dlg.item();
    const PaneRecord& pane = item.frozenPanes[index];
    CDoorOrderObject* door = doorOfPane(item, pane);
    if (!door) return;
    const auto edited = runSheet(dlg, QStringLiteral("Order Parameter Dialog"), *door, pane);
    if (!edited) return;
    const QString number = door->doorNumber;
    *door = *edited;
    door->doorNumber = number;
    UpdateHVBarForDoor(item, *door, pane);
    UpdateGlassUpdateObject(item, dlg.context().services);
    platform::messageBox(QStringLiteral("Door details have been reset, Please verify.!!!"));
}

}  // namespace

// Installs four commands into the editor: add, remove and edit a door, and convert to a low
// threshold door.
void registerDoorDialogs() {
    DesignEditorCommands& c = designEditorCommands();
    c.door = [](CT9Dlg& dlg, std::size_t index) {
        CT9Object& item = dlg.item();
        const DesignEditorContext& ctx = dlg.context();
        const PaneRecord& pane = item.frozenPanes[index];
        // Skips without systems, or when the pane's kind is 1 or its fill is 6; fill 6 is the
        // value that the remove and edit commands require.
        if (!ctx.systems || pane.kind == 1 || pane.fill == 6) return;
        if (!defaultDoorSystemFor(*ctx.systems, categoryOf(dlg))) {
            platform::messageBox(orders::noDoorInDesignText(*ctx.systems, categoryOf(dlg)));
            return;
        }
        CDoorSelectDlg select(&dlg);
        // Captures by reference, which holds because the callback runs inside runModal(select)
        // below. Returning false on a cancelled sheet keeps the picker open.
        select.chosen = [&](int type) {
            const auto door = runSheet(dlg, QStringLiteral("Door Order Parameter Dialog"), newDoor(type, item), pane);
            if (!door) return false;
            CDoorOrderObject& stored = addDoor(item, index, *door);
            // Reads the pane afresh from the item, as addDoor has just changed the item.
            UpdateHVBarForDoor(item, stored, item.frozenPanes[index]);
            UpdateGlassUpdateObject(item, ctx.services);
            // Only cut style FHLM with an editor system asks the three questions, in the order
            // above, below, side, before the materials around the door are updated and member
            // marks refreshed.
            if (item.cutStyle == QLatin1String("FHLM") && dlg.system()) {
                const auto ask = [](const char* text) {
                    return platform::messageBox(QString::fromLatin1(text), platform::MsgButtons::YesNo,
                                                platform::MsgIcon::Question) == platform::MsgResult::Yes;
                };
                DoorSurround answers;
                answers.above = ask("Do you want to update materials above the door ?");
                answers.below = ask("Do you want to update materials below the door ?");
                answers.side = ask("Do you want to update materials on the side of the door ?");
                UpdateMaterialAroundDoor(item, *dlg.system(), item.frozenPanes[index], answers);
                refreshMemberMarks(item, dlg.values());
            }
            return true;
        };
        platform::runModal(select);
    };
    // Acts only on a pane whose fill is 6; FHLM designs then get a reminder to update materials by
    // hand.
    c.removeDoor = [](CT9Dlg& dlg, std::size_t index) {
        CT9Object& item = dlg.item();
        if (item.frozenPanes[index].fill != 6) return;
        removeDoor(item, index, dlg.context().services);
        if (item.cutStyle == QLatin1String("FHLM"))
            platform::messageBox(QStringLiteral("Please manually update the materials that might have changed for door.!!!"));
    };
    c.editDoor = [](CT9Dlg& dlg, std::size_t index) {
        if (dlg.item().frozenPanes[index].fill == 6) editDoor(dlg, index);
    };
    // Works on the first frozen pane's door and needs its system; conversion returns non-empty
    // text on failure, otherwise the door sheet opens on pane 0 for review.
    c.lowThreshold = [](CT9Dlg& dlg) {
        CT9Object& item = dlg.item();
        const DesignEditorContext& ctx = dlg.context();
        if (!ctx.systems || frozenPaneCount(item) == 0) return;
        CDoorOrderObject* door = doorOfPane(item, item.frozenPanes[0]);
        const CDoorSystemObject* system = door ? doorSystemNamed(*ctx.systems, door->systemName) : nullptr;
        if (!door || !system) {
            platform::messageBox(QStringLiteral("Please put a door into the design first."));
            return;
        }
        if (!lowThresholdAllowed(item)) {
            platform::messageBox(QStringLiteral("Low Threshold needs a one pane design of cut style MLM."));
            return;
        }
        platform::messageBox(QStringLiteral("Converting to Low Threshold Door.!!!"));
        const QString said = convertToLowThreshold(item, *door, *system);
        if (!said.isEmpty()) {
            platform::messageBox(said);
            return;
        }
        editDoor(dlg, 0);
    };
}

}  // namespace qel
