#pragma once
// The page engine: a report's text cut into printed pages.
//
// Units. A page is cut only between units, the pieces of laid-out text
// that are never split (PageUnits.h): each line of a paragraph, and each
// table row (its cells' lines together; a row taller than a page is cut
// between the lines of its cells). Lines that overlap by more than half
// are one unit. A unit is blank when it prints nothing, forced when a page
// break stands before it, and kept when it must print on the page of the
// unit after it (a heading, `\keepn`, a material's row with its cuts).
//
// Cuts (PageCuts.h). A page takes units while they fit in its room: the
// page height less the column headings it repeats. Rows that share a border
// line are cut in its middle; a unit taller than a page runs on over pages
// of its own, cut at the page height. When a unit does not fit:
// - the units kept with it go over with it (a chain that fills a whole page
//   gives up all but the unit just above);
// - the page that continues a run of text (up to its next forced break)
//   shows at least five of its lines or rows, as many moving over as the
//   page above can spare while it keeps five of its own;
// - a table's column heading rows are drawn again above its rows on the
//   next page, whose room is that much less.
// A blank unit never opens a page, and blank units past a page's foot stay
// unseen with it; a forced break opens no page while the page prints
// nothing yet, and one on an empty paragraph that lies in a table's border
// is the break of what follows it (at the end of the text, none): no page
// is blank.
//
// Windows (PageWindows.h). The text is laid out a window of a few pages at
// a time, each copied into a document of its own, laid out and cut as
// above. A window ends at a forced break, or else gives back its pages up
// to the last page start that the text after it cannot move (five rows of
// its run follow it, or the run ends in the window) and that a window can
// begin with (a top-level paragraph or a table row). The next window
// begins there, a continued table's heading rows copied above its first
// row. The page starts are those of the whole text cut at once.
//
// Layout and painting. Windows of paragraphs and plain tables are laid out
// by PageFlowLayout.h and painted by PageTablePaint.h, the rest by Qt;
// TableGrid.h walks a table's cells for both. PageMeasure.h estimates the
// height of text not yet laid out, which is where a window is planned to
// end.
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "reports/pages/PageText.h"
#include "reports/ReportFrame.h"

class QObject;
class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QThread;
class QTextDocument;

namespace qel {

class CQEL2022Doc;
namespace pages {
class DirectPaint;
class PageWindows;
struct PageGeometry;
}

// A device the pages are laid out with when nothing is printed: a PDF
// writer into memory at the layout resolution (1200 dpi), on the page
// given (A4 portrait by default), the whole paper printable.
struct MeasureDevice {
    std::unique_ptr<QObject> sink;
    std::unique_ptr<QPagedPaintDevice> device;
};
MeasureDevice measureDevice();
MeasureDevice measureDevice(const QPageLayout& page);

// What every printed page carries besides the text.
struct PageDecor {
    QImage header;                        // stretched over the top band; none: no band
    QString headerText;                   // without a picture: one line of text at the top, ruled under
    std::function<QString(int page)> footer;  // the footer line of page n (from 1)
};

// The report laid out for one paint device (a printer or a PDF file): the
// text at the printable width on the device's own resolution, cut into
// pages of at most the report's page height, and never more than the text
// area left between header and footer, so every character is printed once.
// The text is laid out a window of a few pages at a time, each copied into
// a document of its own (PageWindows.h); only the page starts, where
// each page lies in its window and the layout of the window painted last
// are kept. A window ends at a forced page break, or restarts at its last
// page start that the text after it cannot move. The text must outlive the
// layout.
class LaidOutReport {
public:
    // Every page laid out and counted at once.
    LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                  QPagedPaintDevice& device);
    // Windows laid out only as their pages are asked for (painted or
    // counted); asking for the count or the page starts counts them all.
    enum class Count { AsAsked };
    LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                  QPagedPaintDevice& device, Count);
    // The reference the windows are checked against: the whole text laid
    // out in one document (a tall one may exceed the layout's range).
    static std::vector<int> wholeLayoutPageStarts(const QTextDocument& text, const ReportFormat& format,
                                                  const PageDecor& decor, QPagedPaintDevice& device);
    // The pages counted by another layout, over a copy of its text (a
    // clone), measured on a device of the same geometry that it keeps:
    // nothing is laid out to count them. Null when the device differs.
    static std::unique_ptr<LaidOutReport> sameOver(const QTextDocument& copy, const LaidOutReport& counted,
                                                   MeasureDevice device);
    ~LaidOutReport();
    LaidOutReport(const LaidOutReport&) = delete;
    LaidOutReport& operator=(const LaidOutReport&) = delete;

    // Empty, or why the report cannot be printed (it is too large); there
    // are then no pages. Until counted, the error met so far.
    const QString& error() const;
    int pageCount() const;
    // Entry 0 is 0, entry n the first character of page n+1, the entry
    // after the last page start the end of the text.
    const std::vector<int>& pageStarts() const;
    // Without counting the rest: the pages known so far, whether that is
    // all of them, and one window more counted (false when none is left).
    int pagesKnown() const;
    bool counted() const;
    bool countMore() const;
    // Whether page n (from 1) exists, laying out windows up to it.
    bool hasPage(int page) const;
    double pageHeight() const { return m_pageHeight; }  // device units
    const QPagedPaintDevice& device() const { return *m_device; }  // the one it paints for
    QRectF textRect() const { return m_text; }

    // Paints page n (from 1) with its header picture and footer.
    void paintPage(QPainter& painter, int page) const;
    // The lines of text page n shows, where paintPage puts them; its
    // window is laid out as for painting it.
    PageText pageText(int page) const;
    // How many times a window was laid out, to count or to paint it.
    int windowLayouts() const;
    // The text of a page is painted straight from its layout; Qt's own
    // drawing of the layout (the same pixels, far dearer on tables) is the
    // reference it is checked against.
    enum class TextPaint { Direct, Qt };
    // Qt's drawing needs Qt's layout of the windows.
    void setTextPaint(TextPaint how);
    // Frees the window kept from the last count or paint. A worker that
    // painted calls it before it ends: a window's layout (its timer, its
    // font engines) belongs to that thread.
    void letGo() const;
    // Counts every page, keeping no window's layout: for a worker.
    void countAll() const;

    // Whether this layout serves the text on the device as a fresh one
    // would: the same text, page format, decor bands and device geometry.
    bool fits(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
              const QPagedPaintDevice& device) const;
    // Paints on another device that it fits, with that print's decor.
    void paintOn(QPagedPaintDevice& device, const PageDecor& decor);
    // Takes over the device it was laid out on (and what the device writes
    // to): the layout measures with it for as long as it is painted.
    void keepDevice(std::unique_ptr<QObject> sink, std::unique_ptr<QPagedPaintDevice> device);

private:
    LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                  QPagedPaintDevice& device, bool whole, bool lazy);
    LaidOutReport(const QTextDocument& copy, const LaidOutReport& counted, QPagedPaintDevice& device);
    void placeBands(const ReportFormat& format, const QPagedPaintDevice& device);
    // The text's room on the device, once the bands are placed.
    pages::PageGeometry geometryOn(QPaintDevice& device) const;
    void paintHeader(QPainter& p) const;
    bool layOutToPaint(int page) const;
    void paintText(QPainter& p, int page, bool direct) const;
    void paintFooter(QPainter& p, int page) const;

    std::unique_ptr<QObject> m_ownSink;
    std::unique_ptr<QPagedPaintDevice> m_ownDevice;
    PageDecor m_decor;
    QPagedPaintDevice* m_device;
    // What the layout was made for (see fits).
    struct Key {
        double pageHeightInches = 0;
        QMarginsF margins;
        bool header = false, headerText = false, footer = false;
        int dpiX = 0, dpiY = 0;
        QRect paper, paint;
        int characters = 0;
        QFont font;
        bool operator==(const Key&) const = default;
    };
    static Key keyFor(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                      const QPagedPaintDevice& device);
    Key m_key;
    QRectF m_text;
    QRectF m_headerBand;
    double m_headerRuleY = 0;
    QRectF m_headerLine;
    QRectF m_footerBox;
    double m_footerRuleY = 0;
    double m_pageHeight = 0;  // device units
    std::unique_ptr<pages::PageWindows> m_windows;
    TextPaint m_textPaint = TextPaint::Direct;
    // The window's geometry for painting it, gathered at its first page.
    mutable std::shared_ptr<pages::DirectPaint> m_direct;
};

// The header picture of the Reports folder and the report's footer line
// for the order, dated today in English.
PageDecor reportPageDecor(const ReportHost& host, const ReportOrder& order, const ReportFormat& format);

// A rough bound of the text's height in inches when laid out at the given
// width: every line 1.5 times its largest font, wrapped text as if every
// character were 0.75 em wide. It decides the layout resolution, with room
// to spare for text that is taller than this.
double estimatedTextHeight(const QTextDocument& text, double widthInches);

// The page start table on the default page: A4, laid out at 1200 dots per
// inch (a report too large to print: {0, end of text}).
std::vector<int> defaultPageStarts(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor);

// The same for a report's text: the layout made for the page starts is kept
// with the text, and printing or writing a PDF on a device of the same
// geometry reuses it while the text is unchanged.
std::vector<int> defaultPageStarts(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor);
// Called when a print is cancelled, while its painter is still active: a
// printer aborts its job there, so that the painted pages are not sent.
using PrintCancelled = std::function<void()>;
int printReport(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor, QPagedPaintDevice& device,
                int fromPage = 1, int toPage = 0, QString* error = nullptr, const PrintCancelled& cancelled = {});
bool writeReportPdf(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor, const QString& path,
                    QString* error = nullptr);
// What a PDF learns as it is written. Without a layout kept with the text,
// it is written in one pass: each window laid out as its first page is
// painted and let go once past, so the pages are counted as they are
// painted and no page decoration may need the page total.
struct PdfPass {
    std::vector<int> pageStarts;    // once written: as defaultPageStarts gives them
    std::function<double()> clock;  // ms; when set, layoutMs adds up the windows' layout
    double layoutMs = 0;            // of the pass, the count's share; the rest is painting and writing
};
// The writer of that PDF, for a file written together with others
// (writeFilesAtomically); text (and pass) must outlive it.
FileWriter reportPdfWriter(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor,
                           PdfPass* pass = nullptr);
// The layout kept with the text when it fits the device (then set to
// paint on it), else null.
LaidOutReport* keptLayoutFor(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device);

// The layout kept with the text for the device, laid out and kept when
// none fits: a print's page count, its preview and the print itself share
// it. The device must outlive it (the report window's printer does).
LaidOutReport* layoutFor(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor,
                         QPagedPaintDevice& device);
// The same for a preview: when none fits, a new layout that lays out only
// the pages asked for and counts the rest on demand, kept with the text.
LaidOutReport* previewLayoutFor(CQEL2022Doc& text, const ReportFormat& format, const PageDecor& decor,
                                QPagedPaintDevice& device);

// Prints pages from..to (from 1; to 0: the last) on a device that is ready
// for painting. Returns the number of pages printed, or -1 with *error.
int printReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                QPagedPaintDevice& device, int fromPage = 1, int toPage = 0, QString* error = nullptr,
                const PrintCancelled& cancelled = {});

// Writes the report to a PDF file (A4) without any dialog. The file is
// written whole or not at all.
bool writeReportPdf(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                    const QString& path, QString* error = nullptr);

}  // namespace qel
