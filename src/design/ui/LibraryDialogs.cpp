/*
 * Builds the library dialogs: general grid parameters, saving a design under a section, number and
 * type code, a paged picker, a drawing canvas for new designs, and a tree browser that shows nine
 * pictures at a time. Control runs from the browser's Create New into CCreateDesignDlg, whose
 * General, Load and Save buttons open CGenParamDlg, CAddFromLibraryDlg2 and CSaveLibraryDlg in
 * turn; after a save, the creator calls the requestSave callback and closes. Entries travel
 * between dialogs as display text, and every lookup into library.designs uses its first six
 * characters as the key. pickFromLibrary runs the browser as a picker, and the two register
 * functions hook the dialogs into order item editing and the View Library command.
 */
#include "design/ui/LibraryDialogs.h"
#include "design/ui/Registration.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "design/ui/T9Dlg.h"
#include "orders/ui/OrderItemEditors.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetServices.h"
#include "shell/CommandBinders.h"
#include "shell/CommandHost.h"
#include "shell/Commands.h"
#include "shell/Workspace.h"

namespace qel {

namespace {

// Passed with the dialog to platform::timers().start whenever the tree's current row moves, so
// showPictures runs through the timer service rather than inside the selection signal.
constexpr int kPicturesTimer = 70;
// Browser button count, laid out 3 by 3; it also caps how many entries showPictures collects and
// is the step next() advances by.
constexpr int kBrowserPictures = 9;

// A picture button: the design's picture fitted, proportions kept, its text below.
QToolButton* pictureButton(const QString& name, QWidget* parent) {
    // showOnButton scales each picture into this icon size, so it sets the box pictures fit in;
    // the expanding policy lets grid cells share any extra space.
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(190, 165));
    b->setMinimumSize(170, 160);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

// A null entry hides the button, so a short page or an unknown key leaves a gap rather than a
// stale picture. The text becomes both label and tooltip, and CAddFromLibraryDlg2 reads it back as
// the choice.
void showOnButton(QToolButton* b, const CLibraryObject* entry, const QString& text, const QString& folder) {
    if (!entry) {
        b->hide();
        return;
    }
    const QImage image = libraryPicture(*entry, folder);
    // KeepAspectRatio fits the larger side: a 400x200 picture in the 190x165 box becomes 190x95.
    b->setIcon(QPixmap::fromImage(image.scaled(b->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    b->setText(text);
    b->setToolTip(text);
    b->show();
}

}  // namespace

// ---------------------------------------------------------------- general parameters

CGenParamDlg::CGenParamDlg(const CreatorParams& p, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("genParamDlg"));
    setWindowTitle(QStringLiteral("General Parameters"));
    // Limits are 0..99999 for width and height, 0..999 for the section counts and 0..9999 for the
    // cill.
    m_width = numberBox("widthEdit", 0, 99999, p.width, this);
    m_height = numberBox("heightEdit", 0, 99999, p.height, this);
    m_mullions = numberBox("mullionCount", 0, 999, p.mullions, this);
    m_transoms = numberBox("transomCount", 0, 999, p.transoms, this);
    m_cill = numberBox("cillEdit", 0, 9999, p.cill, this);
    m_colour = new QComboBox(this);
    m_colour->setObjectName(QStringLiteral("colourCombo"));
    m_colour->addItems({QStringLiteral("WHITE"), QStringLiteral("RED"), QStringLiteral("BLUE"), QStringLiteral("GREEN")});
    // On this non-editable combo, a colour not in the four-item list matches nothing and leaves
    // WHITE, the first item, current.
    m_colour->setCurrentText(p.colour);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Width :"), m_width);
    form->addRow(QStringLiteral("Height :"), m_height);
    form->addRow(QStringLiteral("M Sections :"), m_mullions);
    form->addRow(QStringLiteral("T Sections :"), m_transoms);
    form->addRow(QStringLiteral("Cill :"), m_cill);
    form->addRow(QStringLiteral("Colour :"), m_colour);
    auto* box = okCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(box);
}

// Reads only these six fields back from the widgets into a fresh CreatorParams.
CreatorParams CGenParamDlg::params() const {
    CreatorParams p;
    p.width = m_width->value();
    p.height = m_height->value();
    p.mullions = m_mullions->value();
    p.transoms = m_transoms->value();
    p.cill = m_cill->value();
    p.colour = m_colour->currentText();
    return p;
}

// A non-empty problem text is shown as a warning and the dialog stays open with the user's values
// intact; only an empty one closes it.
void CGenParamDlg::accept() {
    const QString problem = creatorParamsProblem(params());
    if (!problem.isEmpty()) {
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- save to library

CSaveLibraryDlg::CSaveLibraryDlg(const CLibraryDoc& library, const QString& folder, const QString& section,
                                 const QString& number, QWidget* parent)
    : QDialog(parent), m_library(library), m_folder(folder) {
    setObjectName(QStringLiteral("saveLibraryDlg"));
    setWindowTitle(QStringLiteral("Save To Library"));
    // A non-zero digits pads the index with zeros (section 3 becomes "03", number 7 becomes
    // "007"); zero digits gives letters from 'A', so 26 items run A to Z.
    const auto combo = [this](const char* name, int count, int digits) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        for (int i = 0; i < count; ++i)
            c->addItem(digits ? QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0')) : QString(QLatin1Char('A' + i)));
        return c;
    };
    m_section = combo("sectionCombo", 9, 2);
    m_number = combo("numberCombo", 1000, 3);
    m_type = combo("typeCombo", 26, 0);
    // A proposal beyond the offered sections starts unselected.
    m_section->setCurrentIndex(m_section->findText(section));
    // As with the section, a number not in 000..999 leaves the combo unselected and code() loses
    // that part.
    m_number->setCurrentIndex(m_number->findText(number));
    // The type is not taken from the caller but from firstFreeType for the proposed section and
    // number.
    m_type->setCurrentIndex(m_type->findText(firstFreeType(library, section, number)));
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("descriptionEdit"));
    m_selected = new QLabel(this);
    m_selected->setObjectName(QStringLiteral("selectedCode"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("codePicture"));
    m_picture->setFixedSize(200, 172);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);

    m_codes = new QStringListModel(this);
    QStringList rows;
    library.designs.forEachRecord([&](const QString& key, const CLibraryObject& e) {
        // Splits a key such as "01005A" into "01 005 A   -   " plus the description, so the sorted
        // list reads by section, then number, then type.
        rows << key.left(2) + QLatin1Char(' ') + key.mid(2, 3) + QLatin1Char(' ') + key.mid(5) +
                    QStringLiteral("   -   ") + e.description;
    });
    // Sorting comes before m_keys is built, so row i of the list and m_keys[i] always name the
    // same entry.
    rows.sort();
    // Reassembles the key from the fixed columns of the row text: characters 0-1, 3-5 and 7.
    for (const QString& r : rows) m_keys << QString(r.left(2) + r.mid(3, 3) + r.mid(7, 1));
    m_codes->setStringList(rows);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("codeList"));
    m_list->setModel(m_codes);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only an entry the user selects (a click, the arrow keys) replaces the
    // fields: the current row that focus alone sets (Tab into the list)
    // selects nothing.
    const auto copyEntry = [this](const QModelIndex& index) {
        // Sets the three combos from the key's parts; the description and picture change only when
        // the key still exists in the library, and the label is refreshed either way.
        if (!index.isValid()) return;
        const QString key = m_keys.value(index.row());
        m_section->setCurrentText(key.left(2));
        m_number->setCurrentText(key.mid(2, 3));
        m_type->setCurrentText(key.mid(5));
        if (const CLibraryObject* e = m_library.designs.get(key)) {
            m_description->setText(e->description);
            m_picture->setPixmap(QPixmap::fromImage(
                libraryPicture(*e, m_folder).scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
        showCode();
    };
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, copyEntry] {
        // Copies only the first selected row; clearing the selection leaves the fields alone.
        const QModelIndexList selected = m_list->selectionModel()->selectedRows();
        if (!selected.isEmpty()) copyEntry(selected.first());
    });
    // A click on the entry already selected copies it again.
    connect(m_list, &QAbstractItemView::clicked, this, copyEntry);
    // Any change to section, number or type refreshes the "Selected Code" label so it always
    // matches code().
    for (QComboBox* c : {m_section, m_number, m_type})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { showCode(); });

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("Section"), this));
    codeRow->addWidget(m_section);
    codeRow->addWidget(new QLabel(QStringLiteral("Number"), this));
    codeRow->addWidget(m_number);
    codeRow->addWidget(new QLabel(QStringLiteral("Type"), this));
    codeRow->addWidget(m_type);
    codeRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(codeRow);
    left->addWidget(m_selected);
    auto* descRow = new QHBoxLayout;
    descRow->addWidget(new QLabel(QStringLiteral("Description :"), this));
    descRow->addWidget(m_description, 1);
    left->addLayout(descRow);
    left->addWidget(new QLabel(QStringLiteral("Present Library Code List"), this));
    left->addWidget(m_list, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(m_picture, 0, Qt::AlignTop);
    auto* box = okCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(box);
    resize(640, 440);
    // Fills the label once for the proposed code, before any combo signal fires.
    showCode();
}

// An unselected combo adds nothing, so a code can come out short (for example "005A" when no
// section is chosen); librarySaveProblem judges it in accept().
QString CSaveLibraryDlg::code() const {
    return m_section->currentText() + m_number->currentText() + m_type->currentText();
}
QString CSaveLibraryDlg::description() const { return m_description->text().trimmed(); }

void CSaveLibraryDlg::showCode() { m_selected->setText(QStringLiteral("Selected Code : ") + code()); }

// Validation comes first; only a valid code that already exists asks to overwrite, and any answer
// but Yes keeps the dialog open.
void CSaveLibraryDlg::accept() {
    const QString problem = librarySaveProblem(code(), description());
    if (!problem.isEmpty()) {
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    if (m_library.designs.get(code()) &&
        platform::messageBox(QStringLiteral("Code is already present.\nDo you want to overwrite ??"),
                             platform::MsgButtons::YesNo, platform::MsgIcon::Question) != platform::MsgResult::Yes)
        return;
    QDialog::accept();
}

// ---------------------------------------------------------------- add from library

CAddFromLibraryDlg2::CAddFromLibraryDlg2(const CLibraryDoc& library, const QString& folder, QWidget* parent)
    : QDialog(parent), m_library(library), m_folder(folder), m_texts(libraryTexts(library)) {
    // The texts are taken once from libraryTexts at construction, so pages reflect the library as
    // it stood when the dialog opened.
    setObjectName(QStringLiteral("addFromLibraryDlg"));
    setWindowTitle(QStringLiteral("Add from Library"));
    m_pages = new QComboBox(this);
    m_pages->setObjectName(QStringLiteral("pageCombo"));
    // With zero pages the combo stays empty and showPage still shows page 1 with every button
    // hidden.
    for (int p = 1; p <= pageCount(); ++p) m_pages->addItem(QString::number(p));
    m_previous = plainButton(QStringLiteral("<< &Previous Page"), "previousPage", this);
    m_next = plainButton(QStringLiteral("&Next Page >>"), "nextPage", this);
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    // activated gives a 0-based index, so item i is page i + 1.
    connect(m_pages, &QComboBox::activated, this, [this](int i) { showPage(i + 1); });
    auto* grid = new QGridLayout;
    // Twelve buttons in three rows of four: button 5 (index 5) sits at row 1, column 1.
    for (int i = 0; i < 12; ++i) {
        QToolButton* b = pictureButton(QStringLiteral("picture%1").arg(i + 1), this);
        connect(b, &QToolButton::clicked, this, [this, b] {
            // The text is read at click time, so it is whatever the current page last put on the
            // button; load() keys on its first six characters.
            m_chosen = b->text();
            accept();
        });
        m_buttons.push_back(b);
        grid->addWidget(b, i / 4, i % 4);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(m_previous);
    top->addWidget(new QLabel(QStringLiteral("Page :"), this));
    top->addWidget(m_pages);
    top->addWidget(m_next);
    top->addStretch();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid, 1);
    layout->addWidget(box);
    showPage(1);
}

int CAddFromLibraryDlg2::pageCount() const { return libraryPageCount(static_cast<int>(m_texts.size())); }

void CAddFromLibraryDlg2::showPage(int page) {
    // std::max keeps the upper bound at least 1 so the clamp stays valid on an empty library; page
    // 0 becomes 1, and page 5 of 3 becomes 3.
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
    m_pages->setCurrentIndex(m_page - 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pageCount());
    // Buttons past the end of a short last page get an empty text from value() and are hidden.
    const QStringList texts = libraryPage(m_texts, m_page);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const QString text = texts.value(static_cast<int>(i));
        showOnButton(m_buttons[i], text.isEmpty() ? nullptr : m_library.designs.get(text.left(6)), text, m_folder);
    }
}

// ---------------------------------------------------------------- creator

CCreateDesignDlg::CCreateDesignDlg(CLibraryDoc& library, const QString& folder, std::function<void()> requestSave,
                                   QWidget* parent)
    : QDialog(parent), m_library(library), m_folder(folder), m_requestSave(std::move(requestSave)) {
    setObjectName(QStringLiteral("createDesignDlg"));
    setWindowTitle(QStringLiteral("Create Design"));
    // Left clicks on the canvas go to clickAt; the radio buttons below choose what a click does.
    m_canvas = new DesignCanvas(this);
    m_canvas->setObjectName(QStringLiteral("creatorCanvas"));
    m_canvas->onLeftClick = [this](QPoint p) { clickAt(p); };
    m_mullion = new QRadioButton(QStringLiteral("Mullion"), this);
    m_mullion->setObjectName(QStringLiteral("modeMullion"));
    m_transom = new QRadioButton(QStringLiteral("Transome"), this);
    m_transom->setObjectName(QStringLiteral("modeTransom"));
    m_casement = new QRadioButton(QStringLiteral("Cashment"), this);
    m_casement->setObjectName(QStringLiteral("modeCasement"));
    m_mullion->setChecked(true);
    auto* general = plainButton(QStringLiteral("&General"), "generalButton", this);
    auto* loadButton = plainButton(QStringLiteral("&Load"), "loadButton", this);
    auto* saveButton = plainButton(QStringLiteral("&Save"), "saveButton", this);
    connect(general, &QPushButton::clicked, this, [this] { this->general(); });
    connect(loadButton, &QPushButton::clicked, this, [this] { load(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_mullion);
    row->addWidget(m_transom);
    row->addWidget(m_casement);
    row->addStretch();
    row->addWidget(general);
    row->addWidget(loadButton);
    row->addWidget(saveButton);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(box);
    // How a design is drawn, where the drawing happens.
    auto* hint = new QLabel(QStringLiteral("To draw the design choose Mullion, Transome or Cashment below, then click "
                                           "a pane of the grid: Mullion and Transome add (or take away) the dotted "
                                           "line nearest the click, Cashment makes the pane a vent (a second click "
                                           "makes it fixed again). \"General\" sets the sizes and the number of "
                                           "lines; \"Save\" stores the design in the library."),
                            this);
    hint->setObjectName(QStringLiteral("drawingHint"));
    hint->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(hint);
    layout->addLayout(row);
    resize(760, 640);
    // The first grid is built from m_params as it stands at construction, before the user opens
    // General.
    newCreatorGrid(m_design, m_params);
    redraw();
}

// Each change to m_design or m_params in this dialog ends with this call, which rebuilds the whole
// drawing in the chosen colour.
void CCreateDesignDlg::redraw() { m_canvas->setDrawing(drawLibraryDesign(m_design, creatorColour(m_params.colour), true)); }

void CCreateDesignDlg::clickAt(QPoint p) {
    // Casement is the fallback whenever neither Mullion nor Transom is checked.
    const CreatorMode mode = m_mullion->isChecked()   ? CreatorMode::Mullion
                             : m_transom->isChecked() ? CreatorMode::Transom
                                                      : CreatorMode::Casement;
    // creatorClick changes m_design in place and returns a message to show; the redraw happens
    // even when a message was shown.
    const QString said = creatorClick(m_design, mode, p);
    if (!said.isEmpty()) platform::messageBox(said);
    redraw();
}

void CCreateDesignDlg::general() {
    CGenParamDlg dlg(m_params, this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    m_params = dlg.params();
    // An accepted General replaces the design with a new grid, dropping every line and vent drawn
    // so far; Cancel changes nothing.
    m_design = CT9Object();
    newCreatorGrid(m_design, m_params);
    redraw();
}

void CCreateDesignDlg::load() {
    CAddFromLibraryDlg2 dlg(m_library, m_folder, this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    // A stale choice whose key is no longer in the library returns quietly, leaving the current
    // design.
    const CLibraryObject* e = m_library.designs.get(dlg.chosen().left(6));
    if (!e) return;
    m_design = e->design;
    // The loaded sizes and counts are copied into m_params so a later General starts from them;
    // the colour is not taken from the design.
    m_params.width = m_design.width;
    m_params.height = m_design.height;
    m_params.cill = m_design.cill;
    m_params.mullions = m_design.mullionCount;
    m_params.transoms = m_design.transomCount;
    redraw();
}

void CCreateDesignDlg::save() {
    bool vents = false;
    // A pane of kind 1 counts as a vent; only a design with none goes through
    // CalculateBoundWindows before saving.
    for (int i = 0; i < m_design.paneCount; ++i) vents = vents || CT9Object::at(m_design.panes, std::size_t(i)).kind == 1;
    if (!vents) CalculateBoundWindows(m_design);
    // Proposes a section from the mullion sections and a number from the pane count; the save
    // dialog chooses a free type for them.
    CSaveLibraryDlg dlg(m_library, m_folder, proposedSection(gridMullionSections(m_design)),
                        proposedNumber(m_design.paneCount), this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    // Kept for code(), which createNew reads to find and select the saved entry.
    m_code = dlg.code();
    // A failed picture write is only reported: the save request and accept below still run.
    if (!saveToLibrary(m_library, m_design, m_code, dlg.description(), m_folder, creatorColour(m_params.colour)))
        platform::messageBox(QStringLiteral("The picture of the design could not be written to the Library folder."));
    if (m_requestSave) m_requestSave();
    accept();
}

// ---------------------------------------------------------------- browser

CViewLibraryDlg::CViewLibraryDlg(CLibraryDoc& library, const QString& folder, bool picker,
                                 std::function<void()> requestSave, QWidget* parent)
    : QDialog(parent), m_library(library), m_folder(folder), m_picker(picker), m_requestSave(std::move(requestSave)) {
    setObjectName(QStringLiteral("viewLibraryDlg"));
    setWindowTitle(QStringLiteral("View Library"));
    m_model = new QStandardItemModel(this);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("libraryTree"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setMinimumWidth(220);
    auto* grid = new QGridLayout;
    for (int i = 0; i < kBrowserPictures; ++i) {
        QToolButton* b = pictureButton(QStringLiteral("picture%1").arg(i + 1), this);
        // A button reports its index, and pick() looks that index up in m_shown rather than
        // reading the button's text.
        connect(b, &QToolButton::clicked, this, [this, i] { pick(i); });
        m_buttons.push_back(b);
        grid->addWidget(b, i / 3, i % 3);
    }
    auto* nextButton = plainButton(QStringLiteral("Next >>"), "nextButton", this);
    auto* createButton = plainButton(QStringLiteral("Create New"), "createNewButton", this);
    m_create = createButton;
    m_next = nextButton;
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("emptyHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    // The hint spans the whole 3x3 grid, so it takes the place of the pictures whenever they are
    // hidden.
    grid->addWidget(m_hint, 0, 0, 3, 3);
    connect(nextButton, &QPushButton::clicked, this, [this] { next(); });
    connect(createButton, &QPushButton::clicked, this, [this] { createNew(); });
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(nextButton);
    buttons->addWidget(createButton);
    buttons->addStretch();
    buttons->addWidget(box);
    auto* right = new QVBoxLayout;
    right->addLayout(grid, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(right, 1);
    resize(900, 640);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { platform::timers().start(this, kPicturesTimer, 1, [this] { showPictures(); }); });
    build();
}

void CViewLibraryDlg::build() {
    m_model->clear();
    // Rebuilds the tree from scratch as "Section N" nodes, each holding its entries' display
    // texts.
    for (const auto& [section, texts] : librarySections(m_library)) {
        auto* node = new QStandardItem(QStringLiteral("Section %1").arg(section));
        for (const QString& t : texts) node->appendRow(new QStandardItem(t));
        m_model->appendRow(node);
    }
    // Hides old pictures so none survive the rebuild; showPictures shows them again for the new
    // current row.
    for (QToolButton* b : m_buttons) b->hide();
    // Empty, the library is its hint alone: no sections to choose, nothing to page.
    const bool empty = m_library.designs.isEmpty();
    m_tree->setVisible(!empty);
    m_next->setVisible(!empty);
    if (empty) {
        showHint(QStringLiteral("The library is empty.\n\nPress \"Create New\" to draw the first design."));
        m_create->setFocus();
        return;
    }
    showHint(QStringLiteral("Choose a section on the left to see its designs."));
    // Open on designs, not on an empty "Section 0": the first section that has any.
    for (int s = 0; s < m_model->rowCount(); ++s) {
        const QModelIndex section = m_model->index(s, 0);
        if (m_model->rowCount(section) == 0) continue;
        m_tree->expand(section);
        // Making the entry current fires currentChanged, which schedules showPictures; that
        // replaces the hint with pictures.
        m_tree->setCurrentIndex(m_model->index(0, 0, section));
        return;
    }
}

void CViewLibraryDlg::showHint(const QString& text) {
    m_hint->setText(text);
    // An empty text hides the label, so showHint({}) is the way to clear it.
    m_hint->setVisible(!text.isEmpty());
}

void CViewLibraryDlg::select(const QString& text) {
    for (int s = 0; s < m_model->rowCount(); ++s) {
        QStandardItem* node = m_model->item(s);
        // Matches a section node by exact text, or an entry by its full text or by its first six
        // characters, so a bare code finds its "code - description" row; the first match in tree
        // order wins, and no match leaves the current row unchanged.
        if (node->text() == text) {
            m_tree->setCurrentIndex(node->index());
            return;
        }
        for (int r = 0; r < node->rowCount(); ++r)
            if (node->child(r)->text() == text || node->child(r)->text().left(6) == text) {
                m_tree->expand(node->index());
                m_tree->setCurrentIndex(node->child(r)->index());
                return;
            }
    }
}

void CViewLibraryDlg::showPictures() {
    QModelIndex at = m_tree->currentIndex();
    if (!at.isValid()) return;
    // A section row shows its own entries from the first one; an empty section instead shows a
    // hint that depends on whether the whole library is empty.
    if (!at.parent().isValid()) {
        if (m_model->rowCount(at) == 0) {
            m_shown.clear();
            for (QToolButton* b : m_buttons) b->hide();
            showHint(m_library.designs.isEmpty()
                         ? QStringLiteral("The library is empty.\n\nPress \"Create New\" to draw the first design.")
                         : QStringLiteral("%1 holds no designs.\n\nPress \"Create New\" to draw one.").arg(at.data().toString()));
            return;
        }
        at = m_model->index(0, 0, at);
    }
    showHint({});
    const QModelIndex parent = at.parent();
    m_shown.clear();
    // Collects at most nine texts from the current row downward, never past its section: starting
    // at row 4 of 11 gives rows 4 to 10, and buttons 7 and 8 are hidden.
    for (int r = at.row(); r < m_model->rowCount(parent) && m_shown.size() < kBrowserPictures; ++r)
        m_shown << m_model->index(r, 0, parent).data().toString();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const QString text = m_shown.value(static_cast<int>(i));
        showOnButton(m_buttons[i], text.isEmpty() ? nullptr : m_library.designs.get(text.left(6)), text, m_folder);
    }
    // When a section row was current and more than one picture is shown, the current row moves to
    // the section's first entry; that fires currentChanged again, and the next run finds the
    // current row already at `at`.
    if (m_shown.size() > 1 && m_tree->currentIndex() != at) {
        m_tree->expand(parent);
        m_tree->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    }
}

void CViewLibraryDlg::next() {
    QModelIndex at = m_tree->currentIndex();
    if (!at.isValid()) return;
    if (!at.parent().isValid()) {
        if (m_model->rowCount(at) == 0) return;
        at = m_model->index(0, 0, at);
    }
    const QModelIndex parent = at.parent();
    // Moves by a full page within a section: from row 0 of 20 entries to row 9, then 18; from 18,
    // row 27 is past the end, so the next non-empty section is tried.
    const int target = at.row() + kBrowserPictures;
    if (target < m_model->rowCount(parent)) {
        m_tree->setCurrentIndex(m_model->index(target, 0, parent));
        return;
    }
    // The first entry of the next section that has any; the last stays.
    for (int s = parent.row() + 1; s < m_model->rowCount(); ++s) {
        const QModelIndex section = m_model->index(s, 0);
        if (m_model->rowCount(section) > 0) {
            m_tree->expand(section);
            m_tree->setCurrentIndex(m_model->index(0, 0, section));
            return;
        }
    }
}

void CViewLibraryDlg::pick(int button) {
    // Looks the index up in m_shown; an index with no entry gives an empty text and is ignored.
    const QString text = m_shown.value(button);
    if (text.isEmpty()) return;
    m_chosen = text;
    accept();
}

// The creator works on the same library and save callback. After it is accepted, the tree is
// rebuilt so the new entry appears.
void CViewLibraryDlg::createNew() {
    CCreateDesignDlg dlg(m_library, m_folder, m_requestSave, this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    build();
    if (m_picker) {
        const CLibraryObject* e = m_library.designs.get(dlg.code());
        // In picker mode the choice is written in the tree's own entry format when the entry is
        // found, with the bare code as fallback.
        m_chosen = e ? libraryEntryText(dlg.code(), *e) : dlg.code();
        accept();
        return;
    }
    // In browse mode the new entry is selected by its code, which select() matches through the
    // first six characters.
    select(dlg.code());
}

std::optional<QString> pickFromLibrary(CLibraryDoc& library, const QString& folder, std::function<void()> requestSave,
                                       QWidget* parent) {
    CViewLibraryDlg dlg(library, folder, true, std::move(requestSave), parent);
    // Cancel, or an accepted dialog with no choice, both give nullopt.
    if (platform::runModal(dlg) != QDialog::Accepted || dlg.chosen().isEmpty()) return std::nullopt;
    return dlg.chosen();
}

void registerLibraryEditors() {
    orders::OrderItemEditors& e = orders::orderItemEditors();
    // A workspace with no library document gives nullopt without opening anything; saving marks
    // the library file through the workspace.
    e.pickLibraryEntry = [](shell::Workspace& ws, QWidget* parent) -> std::optional<QString> {
        auto* library = ws.document<CLibraryDoc>(DataFileKind::Library);
        if (!library) return std::nullopt;
        return pickFromLibrary(*library, ws.folders().library, [&ws] { ws.requestSave(DataFileKind::Library); }, parent);
    };
}

namespace {

void bindLibraryCommands(shell::CommandHost& frame) {
    // Opens the browser in viewing mode and ignores its result; with no library document loaded,
    // the command does nothing.
    frame.bindCommand(shell::ID_LIBRARY_VIEWLIBRARY, [&frame] {
        shell::Workspace& ws = frame.workspace();
        auto* library = ws.document<CLibraryDoc>(DataFileKind::Library);
        if (!library) return;
        CViewLibraryDlg dlg(*library, ws.folders().library, false, [&ws] { ws.requestSave(DataFileKind::Library); },
                            platform::dialogParent());
        platform::runModal(dlg);
    });
}

}  // namespace

// Hands bindLibraryCommands to the shell, which calls it with each CommandHost it binds.
void registerLibraryCommands() { shell::registerCommandBinder(&bindLibraryCommands); }

}  // namespace qel
