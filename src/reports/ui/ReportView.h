#pragma once
#include <QList>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "reports/QEL2022Doc.h"
#include "reports/ReportFrame.h"

class QAction;
class QMdiArea;
class QMimeData;
class QMenuBar;
class QPrinter;

namespace qel {

class CReportPagesView;

// The entries of the report menu, by their command ids.
enum class ReportCommand : int {
    UpdateMaterials = 32832,
    AddMaterials = 32831,
    AddExtMaterials = 32833,
    InsertNote = 32809,
    PdfSave = 32855,
    Print = 57607,
    PrintSetup = 57606,
    PrintPreview = 57609,
    Close = 57602,
};

// Where the last PDF or print to a file of this run went: the next one is
// proposed there (empty: the user's documents folder).
QString& lastPdfFolder();

// A window that builds what it shows only once it is up in its frame (a
// report's first update): the main frame opens it after showing it.
class OpenedWhenShown {
public:
    virtual ~OpenedWhenShown() = default;
    virtual void open() = 0;
};

// One report window: the report's pages as they print (a copy of its text
// laid out and painted off the window's thread), with the report menu,
// printing, print preview, print setup and Insert Note. It knows the
// program only through its ReportHost, so any main window can host it (in
// a CChildFrame). Closing never asks to save: a report is never stored.
class CReportView : public QWidget, public OpenedWhenShown {
    Q_OBJECT
public:
    CReportView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);
    ~CReportView() override;

    // The first update: takes the current order number; without an order,
    // "Load the Order First.!!!" and the window closes itself after 500 ms.
    // A report that stands on the merge list needs orders chosen to merge
    // instead ("Select the Orders to Merge.!!!" and the same close).
    void open() override;
    // Rebuilds the whole report from its template.
    void refreshReport();

    QAction* action(ReportCommand command) const;
    QMenuBar* menuBar() const { return m_menuBar; }
    CReportPagesView* pagesView() const { return m_pages; }
    const CQEL2022Doc& document() const { return *m_doc; }
    const QString& orderNumber() const { return m_orderNumber; }
    const std::vector<int>& pageStarts() const { return m_pageStarts; }
    ReportRecipe& recipe() { return *m_recipe; }
    // The printer that Print Setup edits and printing uses.
    QPrinter& printer();

    // Writes the report to a PDF file without any dialog.
    bool writePdf(const QString& path, QString* error = nullptr);

signals:
    // Once, when the window closes: the host brings back its toolbars.
    void reportClosed();

protected:
    // The menu entries this report handles besides printing and closing.
    virtual QList<ReportCommand> ownCommands() const { return {ReportCommand::InsertNote}; }
    // Report steps before the first build (the report parameters).
    virtual void prepareReport() {}
    // Runs one of ownCommands(); returns true when the report must be rebuilt.
    virtual bool runCommand(ReportCommand command);

    ReportHost& host() { return m_host; }
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void insertNote();
    void print();
    void printPreview();
    void printSetup();
    void pdfSave();
    // Where a PDF of this report and order is proposed, by Print to a file
    // and by PDF Save alike: in the folder a PDF last went to, else the
    // reports folder.
    QString proposedPdfPath(const ReportOrder& order) const;
    void closeReport();
    void startCloseTimer();
    // The screen shows the pages on A4, or on the printer's paper once
    // Print Setup chose one: the pages are laid out again for it.
    void showOnPrinterPage();
    // The text of positions [from, to) of the report for the clipboard.
    QMimeData* copyOf(int from, int to);
    void announceClosed();
    // The order for printing; shows "Load the Order First.!!!" when none is loaded.
    std::optional<ReportOrder> orderForPrinting();
    // What the pages print for: the loaded order, or the merged orders of the last build.
    std::optional<ReportOrder> printedOrder() const;
    bool onMergeList() const;
    int printTo(QPrinter& printer, int from, int to);
    // The pages laid out for the printer as long work; null (after saying
    // why) when they cannot be printed or the user cancelled.
    const LaidOutReport* laidOutFor(QPrinter& printer);
    // The printer set up for this report's pages; null (after saying why)
    // when no order is there to print.
    QPrinter* printerForPrinting();
    // The print dialog over parent for the pages laid out; false when cancelled.
    bool choosePrint(QPrinter& printer, const LaidOutReport& laid, QWidget* parent);
    // Prints the pages the print dialog chose.
    void printChosen(QPrinter& printer);

    ReportHost& m_host;
    std::unique_ptr<ReportRecipe> m_recipe;
    std::unique_ptr<CQEL2022Doc> m_doc;
    std::unique_ptr<QPrinter> m_printer;
    CReportPagesView* m_pages;
    QPageLayout m_shownPage;
    QMenuBar* m_menuBar;
    std::map<ReportCommand, QAction*> m_actions;
    QString m_orderNumber;
    std::optional<ReportOrder> m_built;  // what the last build stood on
    std::vector<int> m_pageStarts;
    bool m_closedAnnounced = false;
};

// The child window of every report: maximised, deleted when closed.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(CReportView* view, QWidget* parent = nullptr);
    CReportView* view() const { return m_view; }

    // Adds the view to the area maximised and opens its report.
    static CChildFrame* open(QMdiArea& area, CReportView* view);

private:
    CReportView* m_view;
};

}  // namespace qel
