#include "reports/ui/ReportView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QStandardPaths>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QThread>
#include <QVBoxLayout>

#include "platform/AtomicFile.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "reports/pages/PageImages.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportText.h"
#include "reports/ui/AddNotesDlg.h"
#include "reports/ui/ReportPagesView.h"
#include "reports/ui/ReportPreviewDlg.h"

namespace qel {
namespace {

constexpr int kCloseTimer = 50;
constexpr int kCloseDelayMs = 500;
const QString kLoadOrderFirst = QStringLiteral("Load the Order First.!!!");
const QString kSelectOrdersToMerge = QStringLiteral("Select the Orders to Merge.!!!");

struct MenuEntry {
    ReportCommand command;
    const char* text;
    const char* name;
    bool reportMenu;  // else the File menu
    bool separatorBefore;
};

// The report menu, in menu order.
constexpr MenuEntry kEntries[] = {
    {ReportCommand::Print, "&Print", "actionPrint", false, false},
    {ReportCommand::PrintPreview, "Print Pre&view", "actionPrintPreview", false, false},
    {ReportCommand::PrintSetup, "P&rint Setup", "actionPrintSetup", false, false},
    {ReportCommand::PdfSave, "PDF Save", "actionPdfSave", false, true},
    {ReportCommand::Close, "&Close", "actionClose", false, true},
    {ReportCommand::UpdateMaterials, "&Update Materials", "actionUpdateMaterials", true, false},
    {ReportCommand::AddMaterials, "&Add Materials", "actionAddMaterials", true, false},
    {ReportCommand::AddExtMaterials, "Add &Ext Materials", "actionAddExtMaterials", true, false},
    {ReportCommand::InsertNote, "Insert &Note", "actionInsertNote", true, true},
};

bool alwaysEnabled(ReportCommand c) {
    return c == ReportCommand::Print || c == ReportCommand::PrintPreview || c == ReportCommand::PrintSetup ||
           c == ReportCommand::Close;
}

// What the worker needs to make the window's pages: the page, how the
// pages in sight are painted, and the thread that paints the rest.
struct PagesWanted {
    QPageLayout page;
    double scale = 1, pixelRatio = 1;
    int firstPages = 1;
    QThread* painter = nullptr;
};

PagesWanted pagesWanted(const CReportPagesView& view, const QPageLayout& page, const PageImages& images) {
    return {page, view.scale(), view.pixelRatio(), view.pagesInHeight(view.viewport()->height()),
            images.painterThread()};
}

// On the worker: the text's pages for the window, their copy handed to the
// painter's thread. A Cancel up to the hand-over leaves nothing.
ShownPages shownPages(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor, const PagesWanted& w) {
    ShownPages shown = showPages(text, format, decor, w.page, w.scale, w.pixelRatio, w.firstPages);
    platform::workStep();
    shown.text->moveToThread(w.painter);
    return shown;
}

}  // namespace

CReportView::CReportView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_recipe(std::move(recipe)),
      m_doc(std::make_unique<CQEL2022Doc>()),
      m_shownPage(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) {
    setObjectName(QStringLiteral("reportView"));
    setWindowTitle(m_recipe->title());
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("reportMenuBar"));
    m_menuBar->setNativeMenuBar(false);
    m_pages = new CReportPagesView(this);
    m_pages->setCopier([this](int from, int to) { return copyOf(from, to); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_pages);
    setFocusProxy(m_pages);
    buildMenu();
}

CReportView::~CReportView() {
    platform::timers().cancel(this, kCloseTimer);
    announceClosed();
}

void CReportView::buildMenu() {
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&File"));
    QMenu* report = m_menuBar->addMenu(QStringLiteral("&Report"));
    for (const MenuEntry& e : kEntries) {
        QMenu* menu = e.reportMenu ? report : file;
        if (e.separatorBefore) menu->addSeparator();
        auto* a = menu->addAction(QString::fromLatin1(e.text));
        a->setObjectName(QString::fromLatin1(e.name));
        a->setData(int(e.command));
        a->setEnabled(alwaysEnabled(e.command));
        addAction(a);
        m_actions[e.command] = a;
        const ReportCommand c = e.command;
        connect(a, &QAction::triggered, this, [this, c] {
            switch (c) {
            case ReportCommand::Print: print(); break;
            case ReportCommand::PrintPreview: printPreview(); break;
            case ReportCommand::PrintSetup: printSetup(); break;
            case ReportCommand::Close: closeReport(); break;
            default:
                if (runCommand(c)) refreshReport();
            }
        });
    }
    m_actions[ReportCommand::Print]->setShortcut(QKeySequence::Print);
}

QAction* CReportView::action(ReportCommand command) const {
    auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

QPrinter& CReportView::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(m_recipe->title());
    }
    return *m_printer;
}

bool CReportView::onMergeList() const { return m_recipe->subject() == ReportSubject::MergeList; }

void CReportView::open() {
    if (onMergeList()) {
        // It needs no loaded order, only orders chosen to merge.
        if (m_host.mergeList().isEmpty()) {
            platform::messageBox(kSelectOrdersToMerge);
            startCloseTimer();
            return;
        }
    } else {
        m_orderNumber = m_host.currentOrderNumber();
        if (m_orderNumber.isEmpty() || !m_host.findOrder(m_orderNumber)) {
            platform::messageBox(kLoadOrderFirst);
            startCloseTimer();
            return;
        }
    }
    for (ReportCommand c : ownCommands())
        if (QAction* a = action(c)) a->setEnabled(true);
    prepareReport();
    refreshReport();
}

void CReportView::refreshReport() {
    // Built on a worker, which also copies the text, lays the copy out in
    // pages and paints those in sight: the window only takes them over, so
    // a Cancel at any time before leaves no trace (a rebuild keeps the
    // report shown). The copy is painted on a thread of its own, and print
    // and PDF read the report on a worker while the window paints.
    auto images = std::make_unique<PageImages>();
    const PagesWanted wanted = pagesWanted(*m_pages, m_shownPage, *images);
    std::unique_ptr<CQEL2022Doc> doc;
    ShownPages shown;
    ReportBuild b;
    try {
        b = platform::longWork(QStringLiteral("Building the report..."), [&, window = thread()] {
            auto built = std::make_unique<CQEL2022Doc>();
            ReportBuild r = buildReportText(*built, *m_recipe, m_host, m_orderNumber);
            const ReportFormat format = m_recipe->format();
            const PageDecor decor = r.order ? reportPageDecor(m_host, *r.order, format) : PageDecor{};
            shown = shownPages(*built, format, decor, wanted);
            built->moveToThread(window);
            doc = std::move(built);
            return r;
        });
    } catch (const platform::WorkCancelled&) {
        // Cancelled before there was a report: no window stays; a rebuild
        // keeps the report shown.
        if (!m_built) closeReport();
        return;
    }
    showReportMessages(b);
    doc->text().setModified(false);
    images->start(std::move(shown));
    m_pages->setImages(std::move(images));
    m_doc = std::move(doc);
    m_pageStarts = b.pageStarts;
    m_built = b.order;
    if (b.closeRequested) startCloseTimer();
}

void CReportView::showOnPrinterPage() {
    const QPageLayout& chosen = printer().pageLayout();
    const QPageLayout page(chosen.pageSize(), chosen.orientation(), QMarginsF());
    if (page.pageSize().isEquivalentTo(m_shownPage.pageSize()) && page.orientation() == m_shownPage.orientation())
        return;
    if (!m_pages->images()) {
        m_shownPage = page;  // the first build lays it out so
        return;
    }
    const std::optional<ReportOrder> order = printedOrder();
    const ReportFormat format = m_recipe->format();
    const PageDecor decor = order ? reportPageDecor(m_host, *order, format) : PageDecor{};
    auto images = std::make_unique<PageImages>();
    const PagesWanted wanted = pagesWanted(*m_pages, page, *images);
    ShownPages shown;
    try {
        platform::longWork(QStringLiteral("Laying out the pages..."),
                           [&] { shown = shownPages(*m_doc, format, decor, wanted); });
    } catch (const platform::WorkCancelled&) {
        return;  // the pages stay as they were
    }
    m_shownPage = page;
    images->start(std::move(shown));
    m_pages->setImages(std::move(images));
}

QMimeData* CReportView::copyOf(int from, int to) {
    // A long selection is copied as long work, which reads the report as
    // print does.
    QString plain, html;
    try {
        platform::longWork(QStringLiteral("Copying..."), [&] {
            QTextDocument& text = m_doc->text();
            const int end = std::max(0, text.characterCount() - 1);
            QTextCursor c(&text);
            c.setPosition(std::clamp(from, 0, end));
            c.setPosition(std::clamp(to, 0, end), QTextCursor::KeepAnchor);
            const QTextDocumentFragment fragment(c);
            plain = fragment.toPlainText();
            html = fragment.toHtml();
        });
    } catch (const platform::WorkCancelled&) {
        return nullptr;
    }
    auto* data = new QMimeData;
    data->setText(plain);
    data->setHtml(html);
    return data;
}

bool CReportView::runCommand(ReportCommand command) {
    if (command == ReportCommand::InsertNote) {
        insertNote();
        return false;
    }
    if (command == ReportCommand::PdfSave) {
        pdfSave();
        return false;
    }
    return false;
}

void CReportView::insertNote() {
    const std::optional<ReportOrder> order = m_host.findOrder(m_orderNumber);
    if (!order) return;
    CAddNotesDlg dlg(order->reportNote, m_host.commonNotes(), this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    m_host.setReportNote(m_orderNumber, dlg.note());
    m_host.setCommonNotes(dlg.commonNotes());
    refreshReport();
}

std::optional<ReportOrder> CReportView::printedOrder() const {
    // A merged report prints the orders it was built on; the footer names them.
    if (onMergeList()) return m_built;
    if (m_orderNumber.isEmpty()) return std::nullopt;
    return m_host.findOrder(m_orderNumber);  // gone since: nothing is printed
}

std::optional<ReportOrder> CReportView::orderForPrinting() {
    if (m_orderNumber.isEmpty() && !onMergeList()) {
        platform::messageBox(kLoadOrderFirst);
        return std::nullopt;
    }
    return printedOrder();
}

int CReportView::printTo(QPrinter& p, int from, int to) {
    const std::optional<ReportOrder> order = printedOrder();
    if (!order) return 0;
    p.setFullPage(true);
    const ReportFormat format = m_recipe->format();
    const PageDecor decor = reportPageDecor(m_host, *order, format);
    QString error;
    int printed = -1;
    try {
        printed = platform::longWork(QStringLiteral("Printing..."), [&] {
            const QString file = p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : QString();
            // A printer cancelled mid-way drops the job: no painted page is sent.
            if (file.isEmpty()) return printReport(*m_doc, format, decor, p, from, to, &error, [&p] { p.abort(); });
            // A file is written beside its place and takes its name only
            // whole: a cancelled or failed print leaves the old file.
            AtomicFile out(file);
            if (!out.isOpen()) {
                error = QStringLiteral("Cannot write %1: %2").arg(file, out.errorString());
                return -1;
            }
            p.setOutputFileName(out.temporaryPath());
            const struct PutBack {
                QPrinter& p;
                QString file;
                ~PutBack() { p.setOutputFileName(file); }
            } putBack{p, file};
            const int pages = printReport(*m_doc, format, decor, p, from, to, &error);
            if (pages >= 0 && !out.commit()) {
                error = QStringLiteral("Cannot write %1: %2").arg(file, out.errorString());
                return -1;
            }
            return pages;
        });
    } catch (const platform::WorkCancelled&) {
        return 0;
    }
    if (printed < 0) platform::messageBox(error, platform::MsgButtons::Ok, platform::MsgIcon::Error);
    return printed;
}

QString& lastPdfFolder() {
    static QString folder;
    return folder;
}

const LaidOutReport* CReportView::laidOutFor(QPrinter& p) {
    const std::optional<ReportOrder> order = printedOrder();
    if (!order) return nullptr;
    const ReportFormat format = m_recipe->format();
    const PageDecor decor = reportPageDecor(m_host, *order, format);
    const LaidOutReport* laid = nullptr;
    try {
        laid = platform::longWork(QStringLiteral("Laying out the pages..."),
                                  [&] { return layoutFor(*m_doc, format, decor, p); });
    } catch (const platform::WorkCancelled&) {
        return nullptr;
    }
    if (!laid->error().isEmpty()) {
        platform::messageBox(laid->error(), platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return nullptr;
    }
    return laid;
}

QPrinter* CReportView::printerForPrinting() {
    const std::optional<ReportOrder> order = orderForPrinting();
    if (!order) return nullptr;
    QPrinter& p = printer();
    p.setFullPage(true);
    // Printing to a file (no printer installed, or a file chosen before)
    // proposes the file PDF Save would; a printer stays the printer.
    const QString proposed = proposedPdfPath(*order);
    p.setDocName(QFileInfo(proposed).completeBaseName());
    if (p.outputFormat() == QPrinter::PdfFormat) p.setOutputFileName(proposed);
    return &p;
}

bool CReportView::choosePrint(QPrinter& p, const LaidOutReport& laid, QWidget* parent) {
    QPrintDialog dlg(&p, parent);
    dlg.setObjectName(QStringLiteral("printDialog"));
    dlg.setMinMax(1, laid.pageCount());
    if (platform::runModal(dlg) != QDialog::Accepted) return false;
    if (!p.outputFileName().isEmpty()) lastPdfFolder() = QFileInfo(p.outputFileName()).absolutePath();
    return true;
}

void CReportView::printChosen(QPrinter& p) {
    int from = 1, to = 0;
    if (p.printRange() == QPrinter::PageRange && p.fromPage() > 0) {
        from = p.fromPage();
        to = p.toPage();
    }
    printTo(p, from, to);
}

void CReportView::print() {
    QPrinter* p = printerForPrinting();
    if (!p) return;
    // The page count the dialog offers needs the pages laid out; the print
    // uses the same layout.
    const LaidOutReport* laid = laidOutFor(*p);
    if (laid && choosePrint(*p, *laid, this)) printChosen(*p);
}

void CReportView::printPreview() {
    QPrinter* p = printerForPrinting();
    if (!p) return;
    // The layout kept from the build where it fits the printer; else one
    // laid out as the preview shows its pages and counts the rest.
    const std::optional<ReportOrder> order = printedOrder();
    if (!order) return;
    const ReportFormat format = m_recipe->format();
    const LaidOutReport* laid = previewLayoutFor(*m_doc, format, reportPageDecor(m_host, *order, format), *p);
    if (!laid->error().isEmpty()) {
        platform::messageBox(laid->error(), platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return;
    }
    // The print dialog opens over the preview, so a cancelled one returns
    // to it as it was. A chosen print closes the preview before it prints:
    // the dialog may have changed the page setup its layout was made for.
    bool printNext = false;
    CReportPreviewDlg dlg(*laid, {}, this);
    dlg.setPrint([&] {
        if (!choosePrint(*p, *laid, &dlg)) return;
        printNext = true;
        dlg.accept();
    });
    platform::runModal(dlg);
    if (printNext) printChosen(*p);
}

void CReportView::printSetup() {
    QPageSetupDialog dlg(&printer(), this);
    dlg.setObjectName(QStringLiteral("pageSetupDialog"));
    if (platform::runModal(dlg) == QDialog::Accepted) showOnPrinterPage();
}

QString CReportView::proposedPdfPath(const ReportOrder& order) const {
    // Never the templates' folder: the user's documents, where they look
    // for files (home where there is no such folder, so a print to a file lands).
    QString folder = lastPdfFolder();
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(proposedPdfName(m_recipe->title(), order));
}

void CReportView::pdfSave() {
    const std::optional<ReportOrder> order = orderForPrinting();
    if (!order) return;
    QString path = platform::pickers().saveFile(QStringLiteral("PDF Save"), proposedPdfPath(*order),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    lastPdfFolder() = QFileInfo(path).absolutePath();
    QString error;
    bool written = false;
    try {
        written = platform::longWork(QStringLiteral("Writing the PDF file..."), [&] { return writePdf(path, &error); });
    } catch (const platform::WorkCancelled&) {
        return;  // the file is as it was
    }
    if (!written) platform::messageBox(error, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

bool CReportView::writePdf(const QString& path, QString* error) {
    const std::optional<ReportOrder> order = printedOrder();
    if (!order) {
        if (error) *error = kLoadOrderFirst;
        return false;
    }
    const ReportFormat format = m_recipe->format();
    return writeReportPdf(*m_doc, format, reportPageDecor(m_host, *order, format), path, error);
}

void CReportView::startCloseTimer() {
    platform::timers().start(this, kCloseTimer, kCloseDelayMs, [this] { closeReport(); });
}

void CReportView::closeReport() {
    platform::timers().cancel(this, kCloseTimer);
    if (m_doc) m_doc->text().setModified(false);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void CReportView::closeEvent(QCloseEvent* event) {
    // A report is never stored: nothing to ask.
    event->accept();
    announceClosed();
}

void CReportView::announceClosed() {
    if (m_closedAnnounced) return;
    m_closedAnnounced = true;
    emit reportClosed();
}

CChildFrame::CChildFrame(CReportView* view, QWidget* parent) : QMdiSubWindow(parent), m_view(view) {
    setObjectName(QStringLiteral("reportFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowTitle(view->windowTitle());
}

CChildFrame* CChildFrame::open(QMdiArea& area, CReportView* view) {
    auto* frame = new CChildFrame(view);
    area.addSubWindow(frame);
    frame->showMaximized();
    view->open();
    return frame;
}

}  // namespace qel
