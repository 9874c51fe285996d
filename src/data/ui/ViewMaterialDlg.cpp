/*
 * Shows the material document's records in a table through MaterialTableModel, with a category
 * filter, a code filter, a zero-price check and buttons that view, add, delete, reprice, import
 * and export. The constructor only builds widgets. A one-shot timer then runs fill(), which loads
 * the choice lists and the shown rows. Each command changes m_ctx.doc directly, then afterChange()
 * reloads the choices and has the model follow the document. Icon sizes are checked as rows are
 * painted and reported in batches on a second timer. done() cancels both timers once and runs the
 * context's closing work.
 */
#include "data/ui/ViewMaterialDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>

#include "data/MaterialTableModel.h"
#include "data/MaterialTransfer.h"
#include "data/ui/MaterialDBDlg.h"
#include "data/ui/UpdateCPDlg.h"
#include "platform/Csv.h"
#include "platform/LongWork.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"

namespace qel {
namespace {

// Timer ids under platform::timers() for this dialog. Both are cancelled in the destructor and in
// done(), because their callbacks capture this.
constexpr int kFillTimer = 50;
constexpr int kIconSizeTimer = 51;

// Long work keeps the window drawn with a busy cursor.
struct BusyCursor {
    // The override cursor is set here and restored on every exit from the scope, exceptions
    // included. Copying is deleted so each set is matched by exactly one restore.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default, a focused button does not take Enter, so Enter reaches the default
    // View button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Each digit is tried as a five-digit string because digit widths differ in proportional fonts.
// Example: a 32 px icon, a widest "88888" of 35 px and a margin of 2 give 32 + 35 + 12 + 4 = 83.
int iconNumberColumnWidth(const QTableView& table) {
    // The style's margins around the icon, between it and the text and
    // around the text, plus the widest five-digit number in this font.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const QFontMetrics metrics(table.font());
    int widest = 0;
    for (QChar digit = QLatin1Char('0'); digit <= QLatin1Char('9'); digit = QChar(digit.unicode() + 1))
        widest = std::max(widest, metrics.horizontalAdvance(QString(5, digit)));
    return table.iconSize().width() + widest + 6 * margin + 4;
}

CViewMaterialDlg::CViewMaterialDlg(MaterialListContext context, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(context)) {
    // A context without its own cache uses the shared one. relist() runs for both.
    m_icons = m_ctx.icons ? m_ctx.icons : &sharedMaterialIconCache();
    m_icons->setFolder(m_ctx.materialFolder);
    m_icons->relist();  // pictures may have come or gone since the last opening
    setObjectName(QStringLiteral("CViewMaterialDlg"));
    setWindowTitle(QStringLiteral("View Material Dialog"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The model reads m_ctx.doc->materials directly, so every command's change reaches it through
    // follow().
    m_model = new MaterialTableModel(m_ctx.doc->materials, materialListColumns(), m_icons, this);
    // An icon's size is checked when its row is first painted: the first
    // screen costs what it shows, however large the database.
    m_model->setIconSource([this](const CMaterialObject& m) -> QVariant {
        // The icon is fetched before its size is checked. The check only records a problem and
        // schedules a report; it never blocks the paint.
        const QImage icon = m_icons->icon(m);
        checkIconSize(m);
        return icon;
    });
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("materialTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setIconSize(QSize(kMaterialIconSize, kMaterialIconSize));
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of icon size plus 4 give every row the same height, so the icon always fits.
    m_table->verticalHeader()->setDefaultSectionSize(kMaterialIconSize + 4);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    const auto& cols = m_model->columns();
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        const MaterialColumn& col = cols[static_cast<std::size_t>(i)];
        // An icon column gets at least iconNumberColumnWidth. A width of 0 hides only non-icon
        // columns, since max() makes an icon column's width nonzero.
        const int w = col.icon ? std::max(col.width, iconNumberColumnWidth(*m_table)) : col.width;
        if (w == 0)
            m_table->setColumnHidden(i, true);
        else
            m_table->setColumnWidth(i, w);
    }
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &CViewMaterialDlg::headerClicked);
    // A double click views the topmost selected row, as View does.
    connect(m_table, &QTableView::doubleClicked, this, [this] { viewSelected(); });

    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("categoryCombo"));
    m_category->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_category->setMinimumContentsLength(14);
    m_code = new QComboBox(this);
    m_code->setObjectName(QStringLiteral("codeCombo"));
    m_code->setEditable(true);
    // Typed text is used as a filter value and is never added to the list.
    m_code->setInsertPolicy(QComboBox::NoInsert);
    // Sized by a typical code, never by measuring every entry of a large database.
    m_code->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_code->setMinimumContentsLength(16);
    // A QStringListModel lets fillChoices replace all codes in one setStringList call. The cast in
    // fillChoices relies on this model.
    m_code->setModel(new QStringListModel(this));
    m_code->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_code->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The two filters exclude each other: choosing or typing in one sets the other back to its
    // first entry. sortListing tests the category before the code.
    connect(m_category, &QComboBox::activated, this, [this] { m_code->setCurrentIndex(0); });
    connect(m_code, &QComboBox::activated, this, [this] { m_category->setCurrentIndex(0); });
    connect(m_code->lineEdit(), &QLineEdit::textEdited, this, [this] { m_category->setCurrentIndex(0); });

    auto* sort = button(this, QStringLiteral("&Sort"), "sortButton");
    m_zeroPrice = new QCheckBox(QStringLiteral("Zero Px Check"), this);
    m_zeroPrice->setObjectName(QStringLiteral("zeroPxCheck"));
    auto* view = button(this, QStringLiteral("&View"), "viewButton");
    // View is the default button, so Enter with a row selected opens it.
    view->setDefault(true);
    auto* add = button(this, QStringLiteral("&Add"), "addButton");
    auto* addMaker = button(this, QStringLiteral("Add &Maker"), "addMakerButton");
    addMaker->setToolTip(QStringLiteral("Adds a maker material (numbers 1 to 4999)"));
    auto* remove = button(this, QStringLiteral("&Delete"), "deleteButton");
    auto* update = button(this, QStringLiteral("U&pdate CP"), "updateCPButton");
    auto* exportButton = button(this, QStringLiteral("Expor&t"), "exportButton");
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->setObjectName(QStringLiteral("buttonBox"));
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Close"));
    close->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(sort, &QPushButton::clicked, this, &CViewMaterialDlg::sortListing);
    connect(m_zeroPrice, &QCheckBox::toggled, this, &CViewMaterialDlg::zeroPriceChanged);
    connect(view, &QPushButton::clicked, this, &CViewMaterialDlg::viewSelected);
    connect(add, &QPushButton::clicked, this, [this] { addMaterial(MaterialRange::User); });
    connect(addMaker, &QPushButton::clicked, this, [this] { addMaterial(MaterialRange::Maker); });
    connect(remove, &QPushButton::clicked, this, &CViewMaterialDlg::deleteSelected);
    connect(update, &QPushButton::clicked, this, &CViewMaterialDlg::updatePrices);
    connect(exportButton, &QPushButton::clicked, this, &CViewMaterialDlg::exportList);

    auto* filters = new QHBoxLayout;
    auto* categoryLabel = new QLabel(QStringLiteral("Cate&gory"), this);
    categoryLabel->setBuddy(m_category);
    auto* codeLabel = new QLabel(QStringLiteral("C&ode"), this);
    codeLabel->setBuddy(m_code);
    filters->addWidget(categoryLabel);
    filters->addWidget(m_category);
    filters->addSpacing(8);
    filters->addWidget(codeLabel);
    filters->addWidget(m_code);
    filters->addWidget(sort);
    filters->addSpacing(12);
    filters->addWidget(m_zeroPrice);
    filters->addStretch();

    auto* commands = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{view, add, addMaker, remove, update, exportButton})
        commands->addWidget(w);
    commands->addStretch();
    commands->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);
    layout->addLayout(commands);
    resize(1100, 640);

    setTabOrder(m_category, m_code);
    setTabOrder(m_code, sort);
    setTabOrder(sort, m_zeroPrice);
    setTabOrder(m_zeroPrice, m_table);
    setTabOrder(m_table, view);

    // fill() runs 1 ms after construction, so the dialog can appear before the busy fill.
    platform::timers().start(this, kFillTimer, 1, [this] { fill(); });
}

CViewMaterialDlg::~CViewMaterialDlg() {
    platform::timers().cancel(this, kFillTimer);
    platform::timers().cancel(this, kIconSizeTimer);
}

// Rebuilds both choice lists from the rows in key order while keeping the current texts. A text no
// longer listed falls back to the first entry, because findText returns -1 and max() makes it 0.
void CViewMaterialDlg::fillChoices() {
    const MaterialRows& rows = m_model->inKeyOrder();
    const QString category = m_category->currentText();
    const QString code = m_code->currentText();
    m_category->clear();
    m_category->addItems(surchargeCategoryChoices(rows));
    m_category->setCurrentIndex(std::max(0, m_category->findText(category)));
    static_cast<QStringListModel*>(m_code->model())->setStringList(materialCodeChoices(rows));
    const int c = m_code->findText(code);
    m_code->setCurrentIndex(std::max(0, c));
    // For an editable combo, index 0 would show the first code. A code that has gone leaves the
    // edit empty instead.
    if (c < 0) m_code->setEditText(QString());
}

// Which rows are shown follows the zero-price check, as in zeroPriceChanged.
void CViewMaterialDlg::fill() {
    BusyCursor busy;
    fillChoices();
    if (m_zeroPrice->isChecked())
        m_model->showZeroPrice();
    else
        m_model->showAll();
}

void CViewMaterialDlg::checkIconSize(const CMaterialObject& material) {
    // Each material once per opening, however often its row is painted.
    if (m_sizeChecked.contains(&material)) return;
    // The set is keyed by address, so deleteSelected removes a record's address before deleting
    // it, and an import clears the whole set.
    m_sizeChecked.insert(&material);
    const QSize size = m_icons->pictureSize(material);
    // An invalid size or exactly kMaterialIconSize square is not reported.
    if (!size.isValid() || size == QSize(kMaterialIconSize, kMaterialIconSize)) return;
    m_wrongSizes << QStringLiteral("Error with the size of icon for material : %1 : %2 * %3")
                        .arg(material.code)
                        .arg(size.width())
                        .arg(size.height());
    // Shown after the paint, the icons of one screen in one message.
    if (!platform::timers().isPending(this, kIconSizeTimer))
        platform::timers().start(this, kIconSizeTimer, 0, [this] { reportIconSizes(); });
}

void CViewMaterialDlg::reportIconSizes() {
    // Nothing is shown after done() has set m_closed, or when the batch is empty.
    if (m_wrongSizes.isEmpty() || m_closed) return;
    const QString text = m_wrongSizes.join(QLatin1Char('\n'));
    // Cleared before the box, so any size found from then on starts a new batch.
    m_wrongSizes.clear();
    platform::messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

// The choices are rebuilt first, then the model follows the changed document.
void CViewMaterialDlg::afterChange() {
    fillChoices();
    m_model->follow();
}

void CViewMaterialDlg::headerClicked(int column) {
    // The direction alternates on every click, whichever column is clicked. Because m_ascending
    // starts false, the first click sorts ascending and a click on another column then sorts
    // descending.
    m_ascending = !m_ascending;
    m_model->sortByColumn(column, m_ascending);
}

void CViewMaterialDlg::sortListing() {
    // Signals are blocked so unchecking does not run zeroPriceChanged and its showAll before the
    // ordering below.
    m_zeroPrice->blockSignals(true);
    m_zeroPrice->setChecked(false);
    m_zeroPrice->blockSignals(false);
    const QString category = m_category->currentText();
    const QString code = m_code->currentText();
    // A category wins over a code. With neither, all rows are shown in the model's plain order.
    if (!category.isEmpty())
        m_model->showFirst(MaterialSortField::SurchargeCategory, category);
    else if (!code.isEmpty())
        m_model->showFirst(MaterialSortField::Code, code);
    else
        m_model->showAll();
}

void CViewMaterialDlg::zeroPriceChanged() {
    if (m_zeroPrice->isChecked())
        m_model->showZeroPrice();
    else
        m_model->showAll();
}

std::vector<QString> CViewMaterialDlg::selectedKeys() const {
    std::vector<int> rows;
    for (const QModelIndex& i : m_table->selectionModel()->selectedRows()) rows.push_back(i.row());
    // Sorting by row puts the keys in display order, so front() is the topmost selected row.
    std::sort(rows.begin(), rows.end());
    std::vector<QString> keys;
    for (int r : rows) keys.push_back(m_model->keyAt(r));
    return keys;
}

void CViewMaterialDlg::viewSelected() {
    const auto keys = selectedKeys();
    if (keys.empty()) return;
    // Only the first selected record is opened. A key with no record does nothing.
    CMaterialObject* m = m_ctx.doc->materials.get(keys.front());
    if (!m) return;
    CMaterialDBDlg dlg(*m, keys.front(), true, m_ctx.materialFolder, this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;  // the record as it was
    // The editor wrote a new icon, so the cached picture is dropped and loaded again on the next
    // paint.
    if (!dlg.writtenIconFile().isEmpty()) m_icons->forget(m->pictureName);
    m_ctx.doc->materials.touch();  // the record changed in place
    afterChange();
}

void CViewMaterialDlg::addMaterial(MaterialRange range) {
    QString refusal;
    // The document picks the next free number in the range. On failure it fills refusal, which is
    // shown here.
    const auto number = m_ctx.doc->numberForNew(range, &refusal);
    if (!number) {
        platform::messageBox(refusal, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    auto record = std::make_unique<CMaterialObject>();
    // The defaults for a new record. Its picture name follows the number, for example 5001 gives
    // "MAT5001".
    record->pictureName = QStringLiteral("MAT%1").arg(*number);
    record->materialCategory = QStringLiteral("General");
    record->unit = QStringLiteral("Bar");
    record->quantity = 1;
    const QString key = QString::number(*number);
    CMaterialDBDlg dlg(*record, key, false, m_ctx.materialFolder, this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;  // no number used
    // The picture name is copied before record is moved into the document.
    const QString picture = record->pictureName;
    if (!m_ctx.doc->addMaterial(range, std::move(record), &refusal)) {
        platform::messageBox(refusal, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    // Drops any cached image under that name, so an icon written by the editor is loaded fresh.
    m_icons->forget(picture);
    afterChange();
    // rowOfKey gives -1 when the new record is not among the shown rows. Nothing is then selected.
    const int row = m_model->rowOfKey(key);
    if (row >= 0) {
        m_table->selectRow(row);
        m_table->scrollTo(m_model->index(row, 0));
    }
}

void CViewMaterialDlg::deleteSelected() {
    const auto keys = selectedKeys();
    if (keys.empty()) return;
    if (!platform::askYesNo(QStringLiteral("Are you sure ?"))) return;
    for (const QString& k : keys) {
        // The address is taken and dropped from the checked set before the record is removed. A
        // later record at the same address then gets its icon size checked again.
        m_sizeChecked.remove(m_ctx.doc->materials.get(k));
        m_ctx.doc->materials.remove(k);
    }
    platform::messageBox(QStringLiteral("Deleted.!!"), platform::MsgButtons::Ok, platform::MsgIcon::Information);
    afterChange();
}

void CViewMaterialDlg::updatePrices() {
    CUpdateCPDlg dlg(this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    const QString file = dlg.fileName();
    // A picked file takes priority: the import runs and the row fields are not used.
    if (!file.isEmpty()) {
        importFile(file, dlg.importChoice());
        return;
    }
    const auto keys = selectedKeys();
    // With no file, the rows must be selected before the dialog's values are used. The dialog
    // itself does not check the selection.
    if (keys.empty()) {
        platform::messageBox(QStringLiteral("No Rows Selected.!!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        return;
    }
    const PriceUpdateOutcome outcome = updateMaterialPrices(m_ctx.doc->materials, keys, dlg.mode(), dlg.amount());
    afterChange();
    platform::messageBox(priceUpdateMessage(outcome), platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

void CViewMaterialDlg::importFile(const QString& file, const QString& choice) {
    if (!platform::askYesNo(QStringLiteral("Are you sure you want to Update from File"))) return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        platform::messageBox(QStringLiteral("Read File failed.!!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Error);
        return;
    }
    // Read, checked and the new records made on a worker, which changes
    // nothing: Cancel leaves the database as it was. The new materials'
    // icons are written last, and the records change here, whole, by a
    // swap of their values.
    struct Import {
        MaterialImportPlan plan;
        PreparedImport prepared;
    };
    Import import;
    try {
        import = platform::longWork(QStringLiteral("Reading the materials to import..."), [&] {
            Import i;
            i.plan = planMaterialImport(*m_ctx.doc, decodeCsvBytes(in.readAll()), importModeFromChoice(choice));
            platform::workStep();
            // A failed plan is returned without preparing anything. Its problems are shown after
            // the worker ends.
            if (!i.plan.ok()) return i;
            i.prepared = prepareMaterialImport(*m_ctx.doc, i.plan);
            platform::workStep();
            writeNewMaterialIcons(i.plan, m_ctx.materialFolder);
            return i;
        });
    } catch (const platform::WorkCancelled&) {
        // A cancelled long work returns here before commitMaterialImport, so no record is changed.
        return;
    }
    const MaterialImportPlan& plan = import.plan;
    if (!plan.ok()) {
        platform::messageBox(importProblemsText(plan), platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return;
    }
    // The prepared records are committed on this thread, after the worker has finished.
    commitMaterialImport(*m_ctx.doc, import.prepared);
    m_icons->clear();
    // The icon cache is cleared because imported records may bring new pictures.
    m_sizeChecked.clear();  // the records may be new ones
    afterChange();
    // The warnings are joined before import is moved to the worker below.
    const QString warnings = plan.warnings.join(QLatin1Char('\n'));
    // The plan and the old values, a record each per line, are freed on a
    // worker: on a large import that took longer than the swap itself.
    QThreadPool::globalInstance()->start([left = std::make_shared<Import>(std::move(import))]() mutable { left.reset(); });
    if (!warnings.isEmpty())
        platform::messageBox(warnings, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

void CViewMaterialDlg::exportList() {
    QString path = platform::pickers().saveFile(QStringLiteral("Export"), QStringLiteral("MatExport.csv"),
                                                QStringLiteral("*.csv"));
    if (path.isEmpty()) return;
    // A name without a suffix gets ".csv", for example "prices" becomes "prices.csv". "prices.txt"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    // Written on a worker beside the file and renamed when whole: Cancel
    // leaves the old file, and the records change only after a whole one.
    bool written = false;
    try {
        written = platform::longWork(QStringLiteral("Exporting the materials..."),
                                     [&] { return exportMaterials(std::as_const(m_ctx.doc->materials), path); });
    } catch (const platform::WorkCancelled&) {
        return;
    }
    if (!written) {
        platform::messageBox(QStringLiteral("File could not be opened.!!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Error);
        return;
    }
    // Runs only after a whole file was written. The model then follows the changed texts.
    starEmptyTexts(m_ctx.doc->materials);
    m_model->follow();
    platform::messageBox(QStringLiteral("Export Complete.!!!"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
}

void CViewMaterialDlg::done(int result) {
    // m_closed makes the timers cancel and the closing work run once, however often done() is
    // called.
    if (!m_closed) {
        m_closed = true;
        platform::timers().cancel(this, kFillTimer);
        platform::timers().cancel(this, kIconSizeTimer);
        if (m_ctx.closing) {
            // The list is off the screen while its closing work runs.
            hide();
            m_ctx.closing();
        }
    }
    // The base class closes the dialog with the given result after the closing work has finished.
    QDialog::done(result);
}

}  // namespace qel
