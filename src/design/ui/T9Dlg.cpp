/*
 * Hosts the interactive editor for a single frozen window design: a scaled drawing canvas, a
 * property list of sizes, positions and question answers, and a grid of command buttons. The
 * editor reads the design's system, freezes the item if needed, and then derives the display
 * values from it. Clicks on the canvas, list edits and button presses each change the item, and
 * every change ends in refresh(), which rebuilds the list rows and redraws the picture. Commands
 * that live elsewhere are reached through the shared DesignEditorCommands registry, and closing
 * the dialog runs a single finishing pass that stores notes, writes pictures and asks for any
 * failing vent answers.
 */
#include "design/ui/T9Dlg.h"
#include "design/ui/Registration.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "design/AnswerLists.h"
#include "design/DesignOperations.h"
#include "design/DesignPictures.h"
#include "design/Doors.h"
#include "design/Georgian.h"
#include "design/PaneGlass.h"
#include "design/ui/BasicParamDlg.h"
#include "design/ui/NumberPrompt.h"
#include "design/ui/PaneDialogs.h"
#include "design/ui/T9QADlg.h"
#include "orders/ui/OrderItemEditors.h"
#include "platform/LineBreaks.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// Passed to the platform timer whenever the bound door command is scheduled to run just after the
// editor opens or changes system.
constexpr int kDoorTimer = 90;
// An answer with exactly this text counts as unanswered, both for the question filters and when an
// empty answer is stored.
const QString kNotRequired = QStringLiteral("Not Required");
const QString kRemoveBrickwork = QStringLiteral("Please remove the Brickwork before proceeding");

// Returns the first window system whose name matches exactly, comparing case-sensitively. It
// returns null when there is no system document or when no record matches, and callers treat that
// as a missing system.
const CSystemObject* findSystem(const CSystemDoc* systems, const QString& name) {
    const CSystemObject* found = nullptr;
    if (!systems) return nullptr;
    systems->windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& s) {
        if (!found && s.name == name) found = &s;
    });
    return found;
}

QString number0(double v) {
    char buffer[64];
    // A precision of zero prints no decimal point, so a width of 1234.6 is shown as "1235".
    std::snprintf(buffer, sizeof buffer, "%.f", v);
    return QString::fromLatin1(buffer);
}

// ---- "Cashment Check": one option for the pane under the cursor.

enum class CashmentChoice { DummyGrid, RcSingle, DcSingle, Door, RemoveDoor, RcMultiple, DcMultiple, EditDoor,
                            BrickWork, Transom100, FrameTrickle, VentTrickle };

// Modal picker for the right-click pane menu. Each option becomes a radio button whose group id is
// its CashmentChoice value, so the checked id maps straight back to the enum.
class CCashmentCheckDlg : public QDialog {
public:
    // One menu entry: the enum value it returns, its visible caption, its object name, and whether
    // it can be picked for the clicked pane.
    struct Option {
        CashmentChoice choice;
        QString caption;
        const char* name;
        bool enabled;
    };
    CCashmentCheckDlg(const std::vector<Option>& options, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("cashmentCheck"));
        setWindowTitle(QStringLiteral("Cashment Check"));
        m_group = new QButtonGroup(this);
        auto* grid = new QGridLayout;
        int i = 0;
        for (const Option& o : options) {
            auto* b = new QRadioButton(o.caption, this);
            b->setObjectName(QString::fromLatin1(o.name));
            b->setEnabled(o.enabled);
            m_group->addButton(b, static_cast<int>(o.choice));
            // Fills six rows per column: twelve options make two columns, with index 6 starting
            // the second column at row 0.
            grid->addWidget(b, i % 6, i / 6);
            ++i;
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        layout->addWidget(buttons);
    }
    // No button starts checked, so OK with nothing picked yields nullopt, and the caller then does
    // nothing.
    std::optional<CashmentChoice> choice() const {
        const int id = m_group->checkedId();
        return id < 0 ? std::nullopt : std::optional<CashmentChoice>(static_cast<CashmentChoice>(id));
    }

private:
    QButtonGroup* m_group;
};

}  // namespace

// The single, process-wide registry of commands bound from elsewhere. Every editor reads the same
// instance, so bindings must be made before they are needed.
DesignEditorCommands& designEditorCommands() {
    static DesignEditorCommands commands;
    return commands;
}

// ---------------------------------------------------------------- canvas

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("designCanvas"));
    // Allows shrinking to half the drawing's logical size and no smaller.
    setMinimumSize(DesignDrawing::kWidth / 2, DesignDrawing::kHeight / 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DesignCanvas::setDrawing(DesignDrawing drawing) {
    m_drawing = std::move(drawing);
    update();
}

// Uses the smaller of the two ratios so the whole drawing fits inside the widget with its aspect
// kept. It returns 0 or less only when the widget has no area.
double DesignCanvas::scale() const {
    return std::min(width() / static_cast<double>(DesignDrawing::kWidth),
                    height() / static_cast<double>(DesignDrawing::kHeight));
}

// Centres the scaled drawing by splitting the spare space equally on both sides.
QPointF DesignCanvas::offset() const {
    const double s = scale();
    return {(width() - DesignDrawing::kWidth * s) / 2, (height() - DesignDrawing::kHeight * s) / 2};
}

// Converts a widget pixel into drawing units. For example, with scale 0.5 and x offset 100, widget
// x 300 becomes floor(200 / 0.5) = 400 plus kLeft.
QPoint DesignCanvas::toDrawing(const QPoint& w) const {
    const double s = scale();
    const QPointF o = offset();
    // A zero-size widget would divide by zero, so it maps every point to the origin instead.
    if (s <= 0) return {};
    return {static_cast<int>(std::floor((w.x() - o.x()) / s)) + DesignDrawing::kLeft,
            static_cast<int>(std::floor((w.y() - o.y()) / s)) + DesignDrawing::kTop};
}

// Inverse of toDrawing. Adding 0.5 aims at the centre of the drawing unit, so converting the
// result back with toDrawing lands on the same unit.
QPoint DesignCanvas::toWidget(const QPoint& d) const {
    const double s = scale();
    const QPointF o = offset();
    return {static_cast<int>(std::lround((d.x() - DesignDrawing::kLeft + 0.5) * s + o.x())),
            static_cast<int>(std::lround((d.y() - DesignDrawing::kTop + 0.5) * s + o.y()))};
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF o = offset();
    // The transforms are applied in the same order as toWidget (centre offset, then scale, then
    // shift by kLeft/kTop), so painted shapes sit where the click mapping expects them.
    p.translate(o);
    p.scale(scale(), scale());
    p.translate(-DesignDrawing::kLeft, -DesignDrawing::kTop);
    paintDrawing(p, m_drawing);
}

// Both click callbacks are optional and receive drawing coordinates; an unset callback ignores the
// button.
void DesignCanvas::mousePressEvent(QMouseEvent* e) {
    const QPoint d = toDrawing(e->position().toPoint());
    if (e->button() == Qt::LeftButton && onLeftClick) onLeftClick(d);
    if (e->button() == Qt::RightButton && onRightClick) onRightClick(d);
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick(toDrawing(e->position().toPoint()));
}

// ---------------------------------------------------------------- the editor

CT9Dlg::CT9Dlg(CT9Object& item, const DesignEditorContext& context, QWidget* parent)
    : QDialog(parent), m_item(item), m_context(context) {
    // The window title shows empty customer and reference fields when the context carries no
    // order.
    setObjectName(QStringLiteral("designEditor"));
    const COrderObject* o = context.order;
    setWindowTitle(QStringLiteral("Design - Order No : %1 - Customer : %2 - Order Reference : %3")
                       .arg(context.orderNumber, o ? o->customerName : QString(), o ? o->orderReference : QString()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    build();
}

// Creates every widget and wires the callbacks. Commands wrapped by later() are copied from the
// registry at this point, so they must already be bound before the editor is built, or their
// buttons stay disabled.
void CT9Dlg::build() {
    m_canvas = new DesignCanvas(this);
    // A left click on a pane of a frozen design turns that vent's opening and redraws. Clicks
    // outside any pane are ignored.
    m_canvas->onLeftClick = [this](QPoint p) {
        if (!m_item.frozen) return;
        if (const auto pane = paneAt(m_item, p.x(), p.y())) {
            clickVent(m_item, *pane);
            refresh();
        }
    };
    m_canvas->onRightClick = [this](QPoint p) { rightClickAt(p); };
    // Unlike the button commands, the member double-click binding is read from the registry at
    // click time.
    m_canvas->onDoubleClick = [this](QPoint p) {
        const auto& bind = designEditorCommands().memberDoubleClick;
        if (!bind) return;
        if (const auto member = memberNear(m_item, p.x(), p.y())) bind(*this, *member);
    };

    m_list = new PropertyList(this);
    // The list reports inline edits through editRow, whose result says whether the edit was taken.
    // Answer requests go through answerRow, and a filter change rebuilds the rows only.
    m_list->onEdited = [this](int row, const QString& text) { return editRow(row, text); };
    m_list->onAnswer = [this](int row) { answerRow(row); };
    m_list->onFilterChanged = [this](QuestionFilter) { buildRows(); };

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("orderNotes"));
    m_notes->setMaximumHeight(70);
    // Stored notes are converted by linesForEditing on load and by linesForStoring in finish().
    if (m_context.order) m_notes->setPlainText(linesForEditing(m_context.order->customerNote));

    // The index order must match DisplayOption, because the checkbox index is cast straight to
    // that enum.
    static const char* const optionText[4] = {"Display All", "Remove Frame", "Remove Visible", "Remove All"};
    static const char* const optionName[4] = {"displayAll", "removeFrame", "removeVisible", "removeAll"};
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_options[i] = new QCheckBox(QString::fromLatin1(optionText[i]), this);
        m_options[i]->setObjectName(QString::fromLatin1(optionName[i]));
        options->addWidget(m_options[i]);
        connect(m_options[i], &QCheckBox::clicked, this, [this, i](bool on) {
            // One at a time; clearing "Display All" shows "Remove Frame",
            // clearing any other shows "Display All".
            if (on)
                setDisplayOption(static_cast<DisplayOption>(i));
            else
                setDisplayOption(i == 0 ? DisplayOption::RemoveFrame : DisplayOption::DisplayAll);
        });
    }
    options->addStretch();
    // Only the checkbox is ticked here; the drawing for an option is produced later by refresh()
    // or setDisplayOption().
    m_options[0]->setChecked(true);

    // Buttons: what this part does, and the commands later parts bind.
    const DesignEditorCommands& bound = designEditorCommands();
    auto* buttons = new QGridLayout;
    int at = 0;
    // Adds a button to the grid and returns it. A null command leaves the button disabled and
    // unconnected.
    const auto button = [&](const char* text, const char* name, std::function<void()> run) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Turning off auto-default stops Enter in the property list from firing one of these
        // buttons.
        b->setAutoDefault(false);
        b->setEnabled(static_cast<bool>(run));
        if (run) connect(b, &QPushButton::clicked, this, std::move(run));
        // Four buttons per row, filled left to right in creation order, so the fifteen buttons
        // take four rows.
        buttons->addWidget(b, at / 4, at % 4);
        ++at;
        return b;
    };
    // After a mullion or transom operation it shows any non-empty message, then resets the
    // Georgian bars and redraws, even if the operation reported a problem.
    const auto message = [this](const QString& m) {
        if (!m.isEmpty()) platform::messageBox(m);
        resetGeorgian();
        refresh();
    };
    button("= Mullion's", "equalMullions", [this, message] { message(equalMullions(m_item, m_values)); });
    button("= Transome", "equalTransoms", [this, message] { message(equalTransoms(m_item, m_values)); });
    button("1/3 Transome", "oneThirdTransom", [this, message] { message(oneThirdTransom(m_item, m_values)); });
    // Kept so updateChangeButton() can enable or disable it for door systems.
    m_change = button("Change", "changeButton", [this] { change(); });
    button("CheckWindow", "checkWindow", [this] { platform::messageBox(checkWindow(m_item).text); });
    button("System Notes", "systemNotes", [this] {
        const QString notes = m_system ? m_system->notes : QString();
        platform::messageBox(notes.trimmed().isEmpty() ? QStringLiteral("No System Note present.!!!") : notes);
    });
    // Wraps a registry command so it runs on this editor and then refreshes. An empty command
    // stays empty, so the button helper disables it.
    const auto later = [this](const std::function<void(CT9Dlg&)>& f) -> std::function<void()> {
        if (!f) return {};
        return [this, f] {
            f(*this);
            refresh();
        };
    };
    button("T/M Input", "tmInput", later(bound.tmInput));
    button("Additional Mat", "additionalMat", later(bound.additionalMaterials));
    button("Frame Mat", "frameMat", later(bound.frameMaterials));
    // Kept so updateChangeButton() can re-check it after every refresh.
    m_lowThreshold = button("Low Threshold", "lowThreshold", later(bound.lowThreshold));
    button("Update Glass", "updateGlass", later(bound.updateGlass));
    button("U Value", "uValue", later(bound.uValue));
    button("Georgian", "georgian", later(bound.georgian));
    button("OA", "orderAdditional", later(bound.orderAdditional));
    button("OE", "orderExternal", later(bound.orderExternal));

    // The only way out of the dialog; closing it routes through done(), which runs finish().
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    box->setObjectName(QStringLiteral("okButtons"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // What the drawing answers to: nothing else on screen tells that a door goes in by a right-click.
    auto* hint = new QLabel(QStringLiteral("Right-click a pane to put a door into it (or a rebate changer, dummy "
                                           "cashment, brick work or trickle vent); click a vent to turn its "
                                           "opening; double-click a member to change its material."),
                            this);
    hint->setObjectName(QStringLiteral("drawingHint"));
    hint->setWordWrap(true);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_canvas, 1);
    leftLayout->addWidget(hint);
    leftLayout->addLayout(options);
    leftLayout->addLayout(buttons);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_list, 1);
    rightLayout->addWidget(new QLabel(QStringLiteral("Order Notes : "), this));
    rightLayout->addWidget(m_notes);
    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    // Gives the drawing side three parts of the width for every two parts given to the property
    // list.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(box);
    resize(1100, 720);
}

DrawingContext CT9Dlg::drawingContext() const {
    DrawingContext c;
    c.itemNumber = m_context.itemNumber;
    // Uses the text before the first " - " in the cill material, e.g. "C100 - Cill" gives "C100".
    // Without the separator it uses the whole string.
    c.cillCode = m_item.cillMaterial.section(QStringLiteral(" - "), 0, 0);
    c.verticalSlider = m_values.verticalSlider;
    return c;
}

DesignDrawing CT9Dlg::drawing(DisplayOption option) const {
    return drawDesign(m_item, m_values, option, drawingContext());
}

// Ticks only the checkbox whose index equals the option, so the checkboxes behave like radio
// buttons. It redraws the canvas without rebuilding the property rows.
void CT9Dlg::setDisplayOption(DisplayOption option) {
    m_option = option;
    for (int i = 0; i < 4; ++i) m_options[i]->setChecked(i == static_cast<int>(option));
    m_canvas->setDrawing(drawing(option));
}

// Must run before the dialog is shown. It returns false, and the editor is then never shown, when
// no usable system can be found or chosen.
bool CT9Dlg::prepare() {
    m_system = findSystem(m_context.systems, m_item.systemName);
    if (!m_system) {
        // The design's system is gone: it needs another before anything.
        platform::messageBox(QStringLiteral("The system \"%1\" of this design is not in the system file.\n"
                                            "Please choose a system.")
                                 .arg(m_item.systemName));
        // Without system and material documents no other system can be chosen, so the editor gives
        // up.
        if (!m_context.systems || !m_context.materials) return false;
        const auto chosen = runBasicParameters(m_item, *m_context.systems, *m_context.materials, m_context.door, this);
        if (!chosen) return false;
        m_system = findSystem(m_context.systems, *chosen);
        if (!m_system) return false;
        // A newly chosen system needs a full re-freeze, while an unfrozen item under its existing
        // system is frozen with again false.
        refreeze(true);
    } else if (!m_item.frozen) {
        refreeze(false);
    }
    // Display values are read only after freezing, because they come from the frozen item.
    m_values = DesignValues::read(m_item, *m_system);
    refresh();
    // For a door item, the bound door command is scheduled on the first pane once the dialog is
    // under way, but only if the frozen design has a pane.
    if (m_context.door && designEditorCommands().door)
        platform::timers().start(this, kDoorTimer, 1, [this] {
            if (frozenPaneCount(m_item) > 0) designEditorCommands().door(*this, 0);
            refresh();
        });
    return true;
}

// Freezes the item under the current system. A non-empty message from freezeDesign means the
// design needs new basic parameters, after which it is frozen again.
void CT9Dlg::refreeze(bool again) {
    if (!m_system) return;
    const QString message = freezeDesign(m_item, *m_system, again, m_context.services);
    // Re-read after each freeze so that the vertical-slider flag passed to the parameters dialog
    // below reflects the item as it now stands.
    m_values = DesignValues::read(m_item, *m_system);
    if (!message.isEmpty()) {
        platform::messageBox(message);
        // Z transoms need long mullions: the basic parameters again.
        if (m_context.systems && m_context.materials &&
            runBasicParameters(m_item, *m_context.systems, *m_context.materials, m_context.door, this,
                               m_values.verticalSlider)) {
            m_system = findSystem(m_context.systems, m_item.systemName);
            if (m_system) {
                freezeDesign(m_item, *m_system, true, m_context.services);
                m_values = DesignValues::read(m_item, *m_system);
            }
        }
    }
}

// Order matters: rows first, then the drawing in the current display option, then the button
// states that depend on the new item.
void CT9Dlg::refresh() {
    buildRows();
    m_canvas->setDrawing(drawing(m_option));
    updateChangeButton();
}

// Both buttons are re-evaluated on every refresh from the item's first frozen pane and the
// system's category.
void CT9Dlg::updateChangeButton() {
    // "Low Threshold" needs a one-pane "MLM" door.
    m_lowThreshold->setEnabled(designEditorCommands().lowThreshold && lowThresholdAllowed(m_item) &&
                               m_item.frozenPanes[0].fill == 6);
    // A door system's design keeps one plain pane.
    const bool doorSystem = m_system && m_system->category1.contains(QLatin1String("Door"));
    // For a system whose category contains "Door", Change stays enabled only while the design is
    // one pane whose fill is 0.
    m_change->setEnabled(!doorSystem ||
                         (frozenPaneCount(m_item) == 1 && m_item.frozenPanes[0].fill == 0));
}

// Rebuilds the property rows together with m_rowInfo, a parallel vector in which entry n says what
// row n edits. Every row goes through add, so the two vectors always have the same length.
void CT9Dlg::buildRows() {
    std::vector<PropertyRow> rows;
    m_rowInfo.clear();
    const QuestionFilter filter = m_list->filter();
    const auto add = [&](PropertyRow r, RowInfo info = {}) {
        rows.push_back(std::move(r));
        m_rowInfo.push_back(std::move(info));
    };
    // Under the Not Required filter, only unanswered questions are listed, so the fixed size and
    // colour rows are left out.
    if (filter != QuestionFilter::NotRequired) {
        add({QStringLiteral("Width"), number0(m_values.width)});
        add({QStringLiteral("Height"), number0(m_values.frameHeight())});
        add({QStringLiteral("Cill"), QString::number(m_item.cill)});
        add({QStringLiteral("Window Reference"), m_item.reference, true}, {RowInfo::Reference, {}});
        add({QStringLiteral("Quantity"), QString::number(m_item.quantity), true}, {RowInfo::Quantity, {}});
        add({QStringLiteral("OrderColour"), m_item.colour, false, false, QStringLiteral("COL")}, {RowInfo::Colour, {}});
        add({QStringLiteral("HandleColour"), m_item.handleColour, false, false, QStringLiteral("COL")},
            {RowInfo::HandleColour, {}});
        add({QStringLiteral("HingeColour"), m_item.hingeColour, false, false, QStringLiteral("COL")},
            {RowInfo::HingeColour, {}});
        // A blank row with empty text used as a spacer. Its default RowInfo is rejected by both
        // editRow and answerRow.
        add({{}, {}, false, true});
        add({QStringLiteral("Additional Labour"), number0(m_item.additionalLabour), true}, {RowInfo::Labour, {}});
        add({{}, {}, false, true});
    }
    // The stored section counts are synced to the section tables on every rebuild.
    m_item.mullionSectionCount = static_cast<std::int32_t>(sectionCount(m_item.mullionSections));
    m_item.transomSectionCount = static_cast<std::int32_t>(sectionCount(m_item.transomSections));
    for (std::size_t i = 0; i < sectionCount(m_item.mullionSections); ++i) {
        const SectionRecord& s = m_item.mullionSections[i];
        add({QStringLiteral("M%1 from Left").arg(s.number), QString::number(s.position), true},
            {RowInfo::Position, {}});
    }
    for (std::size_t i = 0; i < sectionCount(m_item.transomSections); ++i) {
        const SectionRecord& s = m_item.transomSections[i];
        add({QStringLiteral("T%1 Drop").arg(s.number), QString::number(s.position), true}, {RowInfo::Position, {}});
    }
    for (std::size_t i = 0; i < frozenPaneCount(m_item); ++i) {
        const PaneRecord& p = m_item.frozenPanes[i];
        // Only panes that match these kind and fill values carry dummy bars. Panes of kind 1 get a
        // "V" prefix, other kinds "DV".
        const bool vent = p.kind == 1 && (p.fill == 1 || p.fill == 3);
        const bool casement = p.kind != 1 && p.fill == 8;
        if (!vent && !casement) continue;
        const QString owner = (vent ? QStringLiteral("V%1") : QStringLiteral("DV%1")).arg(p.number);
        // At most kMaxDummyBars rows are listed per direction. For example, pane 3 with two dummy
        // mullions gives "V3 - DM1" and "V3 - DM2".
        for (int k = 0; k < std::min(p.dummyMullionCount, PaneRecord::kMaxDummyBars); ++k)
            add({QStringLiteral("%1 - DM%2").arg(owner).arg(k + 1), QString::number(p.dummyMullionFromFrame[k]), true},
                {RowInfo::Position, {}});
        for (int k = 0; k < std::min(p.dummyTransomCount, PaneRecord::kMaxDummyBars); ++k)
            add({QStringLiteral("%1 - DT%2").arg(owner).arg(k + 1), QString::number(p.dummyTransomFromFrame[k]), true},
                {RowInfo::Position, {}});
    }
    // The property text of each position and door bar row is what editPosition and editDoorBar
    // later use to find what to change.
    for (const DoorBarRow& r : doorBarRows(m_item))
        add({r.property, QString::number(r.value), true}, {RowInfo::DoorBar, {}});
    // All filters apart from Answered and Not Required show every answer.
    const auto shown = [&](const QString& answer) {
        switch (filter) {
        case QuestionFilter::Answered: return answer != kNotRequired;
        case QuestionFilter::NotRequired: return answer == kNotRequired;
        default: return true;
        }
    };
    if (filter != QuestionFilter::NotRequired) {
        add({QStringLiteral("Fixed Glass"), m_item.defaultFixedGlass, false, false, QStringLiteral("FG")},
            {RowInfo::FixedGlass, {}});
        add({QStringLiteral("Vent Glass"), m_item.defaultVentGlass, false, false, QStringLiteral("FG")},
            {RowInfo::VentGlass, {}});
    }
    // Each answer map is paired with its row kind and the question code passed to the answer
    // dialog. The question text is kept as the row key.
    const std::pair<const TextMap*, std::pair<RowInfo::Kind, const char*>> maps[] = {
        {&m_item.generalAnswers, {RowInfo::General, "GQ"}},
        {&m_item.ventAnswers, {RowInfo::Vent, "VQ"}},
        {&m_item.outerAnswers, {RowInfo::Outer, "OQ"}}};
    for (const auto& [map, kind] : maps)
        map->forEach([&, kind = kind](const QString& q, const QString& a) {
            if (shown(a)) add({q, a, false, false, QString::fromLatin1(kind.second)}, {kind.first, q});
        });
    // Material questions are keyed by their record key rather than by the question text, so
    // answerRow can look the record up again.
    m_item.inLengthQuestions.forEachRecord([&](const QString& key, const CMatInLenQObject& q) {
        if (shown(q.answers)) add({q.question, q.answers, false, false, QStringLiteral("MATINLEN")}, {RowInfo::InLength, key});
    });
    m_item.inPieceQuestions.forEachRecord([&](const QString& key, const CMatInPieceQObject& q) {
        if (shown(q.answers))
            add({q.question, q.answers, false, false, QStringLiteral("MATINPIECE")}, {RowInfo::InPiece, key});
    });
    // Rows whose third field is true are the kinds editRow handles, and rows that carry a code are
    // the ones answerRow handles.
    m_list->setRows(rows);
}

// Applies an inline edit to the item and reports whether it was accepted. It refuses when the
// design is not frozen, when the row is out of range, and for any row kind other than the five
// handled below.
bool CT9Dlg::editRow(int row, const QString& text) {
    if (row < 0 || row >= static_cast<int>(m_rowInfo.size())) return false;
    const RowInfo info = m_rowInfo[static_cast<std::size_t>(row)];
    const QString property = m_list->rows()[static_cast<std::size_t>(row)].property;
    if (!m_item.frozen) return false;
    // While a pane has brickwork, only the reference and the quantity can change.
    if (info.kind != RowInfo::Reference && info.kind != RowInfo::Quantity && hasBrickworkPane(m_item)) {
        platform::messageBox(kRemoveBrickwork);
        return false;
    }
    bool ok = false;
    switch (info.kind) {
    case RowInfo::Reference: m_item.reference = text; break;
    case RowInfo::Quantity: {
        const int q = text.trimmed().toInt(&ok);
        if (!ok) {
            platform::messageBox(QStringLiteral("Please enter a whole number."));
            return false;
        }
        // Kept within 1 to 100, so "0" is stored as 1 and "250" as 100.
        m_item.quantity = std::clamp(q, 1, 100);
        break;
    }
    case RowInfo::Labour: {
        const double l = text.trimmed().toDouble(&ok);
        if (!ok) {
            platform::messageBox(QStringLiteral("Please enter a number."));
            return false;
        }
        // Values below 1 are stored as zero, e.g. 0.5 becomes 0.0.
        m_item.additionalLabour = l < 1 ? 0.0 : l;
        break;
    }
    case RowInfo::Position: {
        // A non-empty message means the position was refused; it is shown and the edit is
        // rejected.
        const QString message = editPosition(m_item, m_values, property, text);
        if (!message.isEmpty()) {
            platform::messageBox(message);
            return false;
        }
        break;
    }
    case RowInfo::DoorBar: {
        const int value = text.trimmed().toInt(&ok);
        if (!ok) {
            platform::messageBox(QStringLiteral("Please enter a whole number."));
            return false;
        }
        const QString message = editDoorBar(m_item, property, value);
        if (!message.isEmpty()) {
            platform::messageBox(message);
            return false;
        }
        break;
    }
    default: return false;
    }
    // Only position edits move bars, so only they need the Georgian bars reset.
    if (info.kind == RowInfo::Position) resetGeorgian();
    // The next position row is edited after a tick (timer 50).
    refresh();
    return true;
}

// Opens the question and answer dialog for a coded row and writes the answer back into the item.
// ventNumber is passed through to that dialog so finish() can point it at a failing vent.
void CT9Dlg::answerRow(int row, const QString& ventNumber) {
    if (row < 0 || row >= static_cast<int>(m_rowInfo.size()) || !m_context.materials) return;
    const RowInfo info = m_rowInfo[static_cast<std::size_t>(row)];
    const PropertyRow& r = m_list->rows()[static_cast<std::size_t>(row)];
    AnswerSources sources;
    sources.window = m_system;
    CT9QADlg dlg(*m_context.materials, sources, r.code, r.property, r.value, ventNumber, this);
    // Material question records are looked up by the key stored with the row, and their current
    // flags are preloaded into the dialog.
    CMatInLenQObject* length = info.kind == RowInfo::InLength ? m_item.inLengthQuestions.get(info.key) : nullptr;
    CMatInPieceQObject* piece = info.kind == RowInfo::InPiece ? m_item.inPieceQuestions.get(info.key) : nullptr;
    if (length)
        dlg.setMaterialQuestion({length->required != 0, length->quantity, length->size, length->top != 0,
                                 length->bottom != 0, length->left != 0, length->right != 0});
    if (piece) dlg.setMaterialQuestion({piece->required != 0, piece->quantity, 0, false, false, false, false});
    // Cancelling leaves the item unchanged and skips the glass update and refresh.
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    QString answer = dlg.answer().trimmed();
    const CT9QADlg::MaterialQuestion mq = dlg.materialQuestion();
    switch (info.kind) {
    // An empty answer is stored as "Not Required" for the colour and for the question maps, but as
    // "Default" for the handle and hinge colours.
    case RowInfo::Colour: m_item.colour = answer.isEmpty() ? kNotRequired : answer; break;
    case RowInfo::HandleColour: m_item.handleColour = answer.isEmpty() ? QStringLiteral("Default") : answer; break;
    case RowInfo::HingeColour: m_item.hingeColour = answer.isEmpty() ? QStringLiteral("Default") : answer; break;
    // Setting the fixed glass also overwrites the vent glass, while setting the vent glass leaves
    // the fixed glass alone.
    case RowInfo::FixedGlass: m_item.defaultFixedGlass = m_item.defaultVentGlass = answer; break;
    case RowInfo::VentGlass: m_item.defaultVentGlass = answer; break;
    case RowInfo::General: m_item.generalAnswers.set(info.key, answer.isEmpty() ? kNotRequired : answer); break;
    case RowInfo::Vent: m_item.ventAnswers.set(info.key, answer.isEmpty() ? kNotRequired : answer); break;
    case RowInfo::Outer: m_item.outerAnswers.set(info.key, answer.isEmpty() ? kNotRequired : answer); break;
    case RowInfo::InLength:
        if (!length) return;
        length->required = mq.required ? 1 : 0;
        length->top = mq.top ? 1 : 0;
        length->bottom = mq.bottom ? 1 : 0;
        length->left = mq.left ? 1 : 0;
        length->right = mq.right ? 1 : 0;
        length->size = mq.size;
        length->quantity = mq.quantity;
        // The answer is stored as "Not Required" when empty, or when the just-saved flags make the
        // question not required.
        length->answers = answer.isEmpty() || lengthQuestionNotRequired(*length) ? kNotRequired : answer;
        break;
    case RowInfo::InPiece:
        if (!piece) return;
        piece->required = mq.required ? 1 : 0;
        piece->quantity = mq.quantity;
        piece->answers = answer.isEmpty() || pieceQuestionNotRequired(*piece) ? kNotRequired : answer;
        break;
    default: return;
    }
    // Applies answers that may change glass to the item before the rows and drawing are rebuilt.
    UpdateGlassUpdateObject(m_item, m_context.services);
    refresh();
    // Reselects the same row index in the rebuilt list.
    m_list->selectRow(row);
}

// Lets the user pick another system for the design, then re-freezes, resets the Georgian bars and
// redraws.
void CT9Dlg::change() {
    if (!m_context.systems || !m_context.materials) return;
    // A vertical-slider window is changed within its own family.
    const auto chosen = runBasicParameters(m_item, *m_context.systems, *m_context.materials, m_context.door, this,
                                           m_values.verticalSlider);
    // If the parameters dialog is cancelled, the item and the current system stay as they were.
    if (!chosen) return;
    m_system = findSystem(m_context.systems, *chosen);
    // If the chosen name is not found, m_system is null and both refreeze and resetGeorgian return
    // without doing anything.
    refreeze(true);
    resetGeorgian();
    refresh();
    // A door system's single plain pane asks for its door at once.
    const bool doorSystem = m_system && m_system->category1.contains(QLatin1String("Door"));
    // Uses the same single-pane, fill-0 test as updateChangeButton.
    if (doorSystem && frozenPaneCount(m_item) == 1 && m_item.frozenPanes[0].fill == 0 && designEditorCommands().door)
        platform::timers().start(this, kDoorTimer, 1, [this] {
            designEditorCommands().door(*this, 0);
            refresh();
        });
}

// Shows the outcome of resetting the Georgian bars. It does nothing while the design has no
// system.
void CT9Dlg::resetGeorgian() {
    if (!m_system) return;
    showGeorgianOutcome(ResetGeorgian(m_item, m_values, *m_system, false));
}

// Handles a right click on a pane. Nothing happens for unfrozen designs, designs without a system,
// vertical sliders, or clicks outside any pane.
void CT9Dlg::rightClickAt(QPoint p) {
    if (!m_item.frozen || !m_system || m_values.verticalSlider) return;
    const auto pane = paneAt(m_item, p.x(), p.y());
    if (!pane) return;
    // Resets the Georgian bars before any pane option is offered or applied.
    resetGeorgian();
    const PaneRecord& clicked = m_item.frozenPanes[*pane];
    const bool vent = clicked.kind == 1;
    const DesignEditorCommands& bound = designEditorCommands();
    const bool pivot = m_item.casementType == 2;
    // casementType 2 disables the single rebate changer and the single dummy casement. The rebate
    // changer options are also enabled for any non-vent pane when the type is not 2.
    const bool rc = rebateChangerAllowed(m_item, *m_system, *pane) || (!vent && !pivot);
    const QString caption100 = transom100Caption(*m_system);
    const auto transom = transomNear(m_item, p.x(), p.y());
    using C = CashmentChoice;
    // Options backed by unbound commands are shown disabled. The 100mm transom option additionally
    // needs a system caption and a transom near the click.
    const std::vector<CCashmentCheckDlg::Option> options = {
        {C::DummyGrid, QStringLiteral("Dummy Transome/Mullion"), "optionDummyGrid", static_cast<bool>(bound.dummyGrid)},
        {C::RcSingle, QStringLiteral("Rebate Changer (Single)"), "optionRcSingle", rc && !pivot},
        {C::DcSingle, QStringLiteral("Dummy Cashment (Single)"), "optionDcSingle", !vent && !pivot},
        {C::Door, QStringLiteral("Door"), "optionDoor", !vent && static_cast<bool>(bound.door)},
        {C::RemoveDoor, QStringLiteral("Remove Door"), "optionRemoveDoor", static_cast<bool>(bound.removeDoor)},
        {C::RcMultiple, QStringLiteral("Rebate Changer (Multiple)"), "optionRcMultiple", rc && !pivot},
        {C::DcMultiple, QStringLiteral("Dummy Cashment (Multiple)"), "optionDcMultiple", true},
        {C::EditDoor, QStringLiteral("Edit Door"), "optionEditDoor", static_cast<bool>(bound.editDoor)},
        {C::BrickWork, QStringLiteral("Brick Work"), "optionBrickWork", true},
        {C::Transom100, caption100.isEmpty() ? QStringLiteral("100mm Transome") : caption100, "optionTransom100",
         !caption100.isEmpty() && transom.has_value()},
        {C::FrameTrickle, QStringLiteral("Frame Trickle Vent"), "optionFrameTrickle", true},
        {C::VentTrickle, QStringLiteral("Vent Trickle Vent"), "optionVentTrickle", vent},
    };
    CCashmentCheckDlg dlg(options, this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    const auto choice = dlg.choice();
    // OK pressed with no option chosen does nothing and skips the refresh.
    if (!choice) return;
    QString message;
    switch (*choice) {
    case C::DummyGrid:
        // The system flag is checked here, at run time, even though the option was enabled
        // whenever a command was bound.
        if (!m_system->allowDummyTransomMullion)
            message = QStringLiteral("Not allowed with this System !!!");
        else if (bound.dummyGrid)
            bound.dummyGrid(*this, *pane);
        break;
    case C::RcSingle:
        message = applyCashmentOption(m_item, m_values, *pane, CashmentOption::RebateChangerSingle, m_context.services);
        break;
    case C::DcSingle:
        message = applyCashmentOption(m_item, m_values, *pane, CashmentOption::DummyCasementSingle, m_context.services);
        break;
    case C::RcMultiple:
        message = applyCashmentOption(m_item, m_values, *pane, CashmentOption::RebateChangerMultiple, m_context.services);
        break;
    case C::DcMultiple:
        message = applyCashmentOption(m_item, m_values, *pane, CashmentOption::DummyCasementMultiple, m_context.services);
        break;
    case C::Door:
        if (bound.door) bound.door(*this, *pane);
        break;
    case C::RemoveDoor:
        if (bound.removeDoor) bound.removeDoor(*this, *pane);
        break;
    case C::EditDoor:
        if (bound.editDoor) bound.editDoor(*this, *pane);
        break;
    case C::BrickWork: {
        std::int32_t required = 0;
        // The width is asked for only when the pane needs one; a cancelled prompt passes 0.
        if (needsBrickWorkWidth(m_item, *pane))
            required = askNumber(this, QStringLiteral("Brick Work Width Dialog"), QStringLiteral("Enter Brick Work Width : "),
                                 0, 100000)
                           .value_or(0);
        message = brickWork(m_item, *m_system, m_values, *pane, required);
        break;
    }
    case C::Transom100:
        if (transom) message = makeTransom100(m_item, *m_system, m_values, *transom, m_context.services);
        break;
    case C::FrameTrickle:
        // Frame trickle vents work as a toggle: if any are set they are cleared by passing 0,
        // otherwise the user is asked for a count, and cancelling that prompt changes nothing.
        if (frameTrickleVentsSet(m_item)) {
            toggleFrameTrickleVents(m_item, *m_system, 0);
        } else if (const auto n = askNumber(this, QStringLiteral("Number of Vents"), QStringLiteral("Number of Vents : "),
                                            0, 100)) {
            toggleFrameTrickleVents(m_item, *m_system, *n);
        }
        break;
    case C::VentTrickle: toggleVentTrickleVent(m_item, *m_system, *pane); break;
    }
    // Every chosen option ends in a refresh, whether or not it produced a message.
    if (!message.isEmpty()) platform::messageBox(message);
    refresh();
}

// Every close path, including Escape and the window's close button, ends here. m_finishing makes
// finish() run once, and the dialog always reports Accepted whatever result was requested.
void CT9Dlg::done(int) {
    if (!m_finishing) {
        m_finishing = true;
        finish();
    }
    QDialog::done(QDialog::Accepted);
}

// The finishing pass: store the notes, write the design pictures, then walk through every vent
// rule failure in turn.
void CT9Dlg::finish() {
    // The canvas shows the Remove Visible drawing while the pictures are written, and Remove All
    // afterwards.
    setDisplayOption(DisplayOption::RemoveVisible);
    if (m_context.order) m_context.order->customerNote = linesForStoring(m_notes->toPlainText());
    if (!m_system) return;
    // Without a system, only the notes are stored. Any non-empty text returned by the picture
    // writer is shown to the user.
    const QString written = writeDesignPictures(m_item, m_values, drawingContext(), m_context.orderFolder);
    if (!written.isEmpty()) platform::messageBox(written);
    setDisplayOption(DisplayOption::RemoveAll);
    if (!m_context.services || !m_context.systems) return;
    // For each failing vent rule, the message is shown, then the first vent question row with that
    // question key is selected and its answer dialog is opened for that vent number.
    for (const VentRuleFailure& f :
         CalculateVentQuestion(m_item, *m_system, *m_context.systems, m_values, *m_context.services)) {
        platform::messageBox(f.message);
        for (std::size_t r = 0; r < m_rowInfo.size(); ++r)
            if (m_rowInfo[r].kind == RowInfo::Vent && m_rowInfo[r].key == f.question) {
                m_list->selectRow(static_cast<int>(r));
                answerRow(static_cast<int>(r), QString::number(f.vent));
                break;
            }
    }
}

// Shows the editor modally only after prepare() has found or chosen a system.
void runDesignEditor(CT9Object& item, const DesignEditorContext& context, QWidget* parent) {
    CT9Dlg dlg(item, context, parent);
    if (!dlg.prepare()) return;
    platform::runModal(dlg);
}

namespace {

// The item list opens the editor and the basic parameters through its
// registry.
DesignEditorContext contextOf(shell::Workspace& ws, const QString& key, bool door) {
    // Each document pointer stays null when that document is not loaded, and the editor guards its
    // uses of systems, materials, order and services.
    DesignEditorContext c;
    c.services = &ws.services();
    CSystemDoc* systems = ws.document<CSystemDoc>(DataFileKind::System);
    c.systems = systems;
    if (systems) c.commonExternalMaterials = &systems->externalMaterials;
    if (auto* m = ws.document<CMaterialDoc>(DataFileKind::Material)) c.materials = &m->materials;
    if (COrderDoc* orders = ws.orders()) c.order = orders->currentOrder();
    c.orderNumber = ws.currentOrderKey();
    c.itemNumber = key;
    c.orderFolder = ws.folders().order;
    c.door = door;
    return c;
}

}  // namespace

// Installs the design editor and basic parameters entry points into the shared order item editor
// registry.
void registerDesignItemEditors() {
    orders::OrderItemEditors& e = orders::orderItemEditors();
    e.designEditor = [](shell::Workspace& ws, CT9Object& item, const QString& key, bool door, QWidget* parent) {
        runDesignEditor(item, contextOf(ws, key, door), parent);
    };
    e.basicParameters = [](shell::Workspace& ws, CT9Object& item, bool door,
                           QWidget* parent) -> std::optional<QString> {
        const auto* systems = ws.document<CSystemDoc>(DataFileKind::System);
        auto* materials = ws.document<CMaterialDoc>(DataFileKind::Material);
        // Without both the system and material documents no parameters can be chosen, so nothing
        // is returned.
        if (!systems || !materials) return std::nullopt;
        return runBasicParameters(item, *systems, materials->materials, door, parent);
    };
}

}  // namespace qel
