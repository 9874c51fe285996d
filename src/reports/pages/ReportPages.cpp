#include "reports/pages/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileDevice>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QCoreApplication>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Services.h"
#include "reports/pages/PageTablePaint.h"
#include "reports/pages/PageWindows.h"
#include "reports/QEL2022Doc.h"

namespace qel {
namespace {

constexpr int kLayoutResolution = 1200;

constexpr double kDecorPoints = 8;

// The header and footer font in the device's pixels: a painter on another
// device (the preview's, scaled down to the screen) keeps its size, where
// a size in points would be taken again at the screen's resolution.
QFont decorFont(const QPaintDevice& device, double points = kDecorPoints) {
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(std::max(1, qRound(points * std::max(1, device.logicalDpiY()) / 72.0)));
    return f;
}

QPageLayout defaultPage() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void preparePdf(QPdfWriter& w, const QPageLayout& page = defaultPage()) {
    w.setResolution(kLayoutResolution);
    w.setPageSize(page.pageSize());
    w.setPageOrientation(page.orientation());
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setCreator(QStringLiteral("QEL2022"));
}

}  // namespace

MeasureDevice measureDevice() { return measureDevice(defaultPage()); }

MeasureDevice measureDevice(const QPageLayout& page) {
    auto sink = std::make_unique<QBuffer>();
    sink->open(QIODevice::WriteOnly);
    auto device = std::make_unique<QPdfWriter>(sink.get());
    preparePdf(*device, page);
    return {std::move(sink), std::move(device)};
}

LaidOutReport::LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device)
    : LaidOutReport(text, format, decor, device, false, false) {}

LaidOutReport::LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device, Count)
    : LaidOutReport(text, format, decor, device, false, true) {}

pages::PageGeometry LaidOutReport::geometryOn(QPaintDevice& device) const {
    pages::PageGeometry g;
    g.measure = &device;
    g.textWidth = m_text.width();
    g.pageHeight = m_pageHeight;
    g.dpiX = std::max(1, device.logicalDpiX());
    g.dpiY = std::max(1, device.logicalDpiY());
    return g;
}

LaidOutReport::LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device, bool whole, bool lazy)
    : m_decor(decor), m_device(&device), m_key(keyFor(text, format, decor, device)) {
    placeBands(format, device);
    m_windows = std::make_unique<pages::PageWindows>(text, geometryOn(device), whole);
    if (!lazy) m_windows->layOutAll();
}

LaidOutReport::~LaidOutReport() = default;

// The header picture fills a band a tenth of the page high inside the top
// margin, and the footer line sits in the bottom margin, each with a rule;
// the text stays between the rules.
void LaidOutReport::placeBands(const ReportFormat& format, const QPagedPaintDevice& device) {
    const int dpiY = std::max(1, device.logicalDpiY());
    const int dpiX = std::max(1, device.logicalDpiX());
    const QRect paper = device.pageLayout().fullRectPixels(dpiY);
    const double w = paper.width(), h = paper.height();
    const QMarginsF& m = format.marginsTwips;
    const double left = m.left() / 1440.0 * dpiX;
    const double right = w - m.right() / 1440.0 * dpiX;
    const double top = m.top() / 1440.0 * dpiY;
    const double bottom = h - m.bottom() / 1440.0 * dpiY;
    const double line = QFontMetricsF(decorFont(device), &device).height();
    double textTop = top;
    if (!m_decor.header.isNull()) {
        const double bandTop = 0.25 * dpiY;
        double bandHeight = std::min(h / 10.0, top - bandTop - line);
        if (bandHeight < 0.4 * dpiY) bandHeight = h / 10.0;
        m_headerBand = QRectF(left, bandTop, right - left, bandHeight);
        m_headerRuleY = bandTop + bandHeight + line / 4;
        textTop = std::max(top, m_headerRuleY + 0.75 * line);
    } else if (!m_decor.headerText.isEmpty()) {
        m_headerLine = QRectF(left, top, right - left, line);
        m_headerRuleY = top + line + line / 4;
        textTop = m_headerRuleY + line;
    }
    double textBottom = bottom;
    if (m_decor.footer) {
        const double boxTop = h - 0.2 * dpiY - line;
        m_footerBox = QRectF(left, boxTop, right - left, line);
        m_footerRuleY = boxTop - line / 4;
        textBottom = std::min(bottom, m_footerRuleY - line / 4);
    }
    m_text = QRectF(left, textTop, std::max(line, right - left), std::max(2 * line, textBottom - textTop));
    m_pageHeight = std::max(2 * line, std::min(format.pageHeightInches * dpiY, m_text.height()));
}

std::vector<int> LaidOutReport::wholeLayoutPageStarts(const QTextDocument& text, const ReportFormat& format,
                                                      const PageDecor& decor, QPagedPaintDevice& device) {
    return LaidOutReport(text, format, decor, device, true, false).pageStarts();
}

void LaidOutReport::setTextPaint(TextPaint how) {
    m_textPaint = how;
    m_windows->setOwnLayout(how == TextPaint::Direct);
}

const QString& LaidOutReport::error() const { return m_windows->error(); }

int LaidOutReport::pageCount() const {
    m_windows->reach(std::numeric_limits<int>::max());
    return m_windows->pagesKnown();
}

const std::vector<int>& LaidOutReport::pageStarts() const {
    m_windows->reach(std::numeric_limits<int>::max());
    return m_windows->starts();
}

int LaidOutReport::pagesKnown() const { return m_windows->pagesKnown(); }
bool LaidOutReport::counted() const { return m_windows->counted(); }
bool LaidOutReport::countMore() const { return m_windows->layOutNext() && !m_windows->counted(); }
void LaidOutReport::letGo() const {
    m_direct.reset();
    m_windows->letGo();
}
bool LaidOutReport::hasPage(int page) const { return page >= 1 && m_windows->reach(page); }

LaidOutReport::Key LaidOutReport::keyFor(const QTextDocument& text, const ReportFormat& format,
                                         const PageDecor& decor, const QPagedPaintDevice& device) {
    Key k;
    k.pageHeightInches = format.pageHeightInches;
    k.margins = format.marginsTwips;
    k.header = !decor.header.isNull();
    k.headerText = !decor.headerText.isEmpty();
    k.footer = bool(decor.footer);
    k.dpiX = device.logicalDpiX();
    k.dpiY = device.logicalDpiY();
    const int dpi = std::max(1, k.dpiY);
    k.paper = device.pageLayout().fullRectPixels(dpi);
    k.paint = device.pageLayout().paintRectPixels(dpi);
    k.characters = text.characterCount();
    k.font = text.defaultFont();
    return k;
}

bool LaidOutReport::fits(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                         const QPagedPaintDevice& device) const {
    return keyFor(text, format, decor, device) == m_key;
}

void LaidOutReport::paintOn(QPagedPaintDevice& device, const PageDecor& decor) {
    m_device = &device;
    m_decor = decor;
}

void LaidOutReport::keepDevice(std::unique_ptr<QObject> sink, std::unique_ptr<QPagedPaintDevice> device) {
    m_ownSink = std::move(sink);
    m_ownDevice = std::move(device);
}

void LaidOutReport::paintPage(QPainter& p, int page) const {
    // The page's window is laid out first, so that a Cancel in its layout
    // leaves the painter as it was.
    const bool direct = layOutToPaint(page);
    const QPointF origin = m_device->pageLayout().paintRectPixels(std::max(1, m_device->logicalDpiY())).topLeft();
    p.save();
    p.translate(-origin);
    paintHeader(p);
    paintText(p, page, direct);
    paintFooter(p, page);
    p.restore();
}

// The direct painting draws a paragraph that runs over a page top from its
// first line on the page; Qt's drawing draws the line above too, so for it
// such paragraphs are split at the page tops, and the window laid out again.
bool LaidOutReport::layOutToPaint(int page) const {
    const pages::PageWindows::Band band = m_windows->page(page, false);
    if (band.doc && m_textPaint == TextPaint::Direct) {
        if (!(m_direct && m_direct->gatheredFrom(*band.doc)))
            m_direct = band.direct && band.direct->gatheredFrom(*band.doc)
                           ? band.direct
                           : std::make_shared<pages::DirectPaint>(*band.doc);
        if (m_direct->handles()) return true;
    }
    m_windows->page(page, true);
    return false;
}

void LaidOutReport::paintHeader(QPainter& p) const {
    const QPen rule(Qt::black, std::max(1, m_device->logicalDpiY()) / 96.0);
    if (!m_decor.header.isNull()) {
        p.drawImage(m_headerBand, m_decor.header);
    } else if (!m_decor.headerText.isEmpty()) {
        p.setFont(decorFont(*m_device));
        p.setPen(Qt::black);
        p.drawText(m_headerLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_decor.headerText);
    } else {
        return;
    }
    p.setPen(rule);
    p.drawLine(QLineF(m_text.left(), m_headerRuleY, m_text.right(), m_headerRuleY));
}

// The page's band of its window's layout, under the column headings a
// continued table repeats.
void LaidOutReport::paintText(QPainter& p, int page, bool direct) const {
    const pages::PageWindows::Band band = m_windows->page(page, !direct);
    if (!band.doc) return;
    const int dpiY = std::max(1, m_device->logicalDpiY());
    p.save();
    p.translate(m_text.left(), m_text.top());
    const double slack = dpiY / 8.0;  // borders drawn on the right edge
    // The layout draws every line that touches its clip; lines of the pages
    // before and after only touch it, and must not be drawn (a PDF keeps
    // clipped text as text). Lines set closer than their font (the fixed
    // line height of item cards) overlap their neighbours by a little: the
    // page is cut in the middle of that, and neither belongs to both pages.
    const double inset = pages::bandInset(dpiY);
    const auto drawBand = [&](double from, double to) {
        p.save();
        p.translate(0, -from);
        const QRectF clip(-slack, from, m_text.width() + 2 * slack, to - from);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip.adjusted(0, inset, 0, -inset);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        if (direct)
            m_direct->paint(p, ctx.clip, from, to);
        else
            band.doc->documentLayout()->draw(&p, ctx);
        p.restore();
    };
    const auto [headTop, headBottom] = band.head;
    if (headBottom > headTop) {
        drawBand(headTop, headBottom);
        p.translate(0, headBottom - headTop);
    }
    drawBand(band.top, band.bottom);
    p.restore();
}

void LaidOutReport::paintFooter(QPainter& p, int page) const {
    if (!m_decor.footer) return;
    p.setPen(QPen(Qt::black, std::max(1, m_device->logicalDpiY()) / 96.0));
    p.drawLine(QLineF(m_text.left(), m_footerRuleY, m_text.right(), m_footerRuleY));
    // A footer wider than the page (a long data root) is set smaller rather
    // than cut off.
    const QString footer = m_decor.footer(page);
    QFont font = decorFont(*m_device);
    const double width = QFontMetricsF(font, m_device).horizontalAdvance(footer);
    if (width > m_footerBox.width())
        font = decorFont(*m_device, std::max(4.0, kDecorPoints * m_footerBox.width() / width * 0.98));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(m_footerBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, footer);
}

std::vector<int> defaultPageStarts(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    preparePdf(device);
    return LaidOutReport(text, format, decor, device).pageStarts();
}

namespace {

// Drops the window a layout keeps for painting on every way out of a scope,
// so that the thread which laid it out frees it.
struct KeptWindowGoes {
    const LaidOutReport& laid;
    ~KeptWindowGoes() { laid.letGo(); }
};

// Paints pages from..to (to 0: the last), each window laid out as its
// first page is reached. Cancelled, it tells the caller while the painter
// is still active (a printer's job is aborted then, not sent).
int printLaidOut(const LaidOutReport& laid, QPagedPaintDevice& device, int fromPage, int toPage, QString* error,
                 const PrintCancelled& cancelled, PdfPass* pass = nullptr) {
    const auto failed = [&](const QString& why) {
        if (error) *error = why;
        return -1;
    };
    // A page not yet counted lays out its window: that is the count's share
    // of the pass, timed apart from the painting.
    const auto hasPage = [&](int page) {
        if (!pass || !pass->clock) return laid.hasPage(page);
        const double start = pass->clock();
        const bool has = laid.hasPage(page);
        pass->layoutMs += pass->clock() - start;
        return has;
    };
    const int first = std::max(1, fromPage);
    const bool any = hasPage(first);
    if (!laid.error().isEmpty()) return failed(laid.error());
    QPainter p;
    if (!p.begin(&device)) return failed(QStringLiteral("Printing could not start."));
    // The window kept for painting goes on every way out: a worker frees
    // its own layout before it ends.
    const KeptWindowGoes letGo{laid};
    int page = first;
    try {
        for (; any && (toPage <= 0 || page <= toPage) && hasPage(page); ++page) {
            if (page > first) device.newPage();
            laid.paintPage(p, page);
            platform::workStep();
        }
    } catch (const platform::WorkCancelled&) {
        if (cancelled) cancelled();
        throw;
    }
    if (!p.end()) return failed(QStringLiteral("Printing did not finish."));
    if (!laid.error().isEmpty()) return failed(laid.error());
    if (pass) pass->pageStarts = laid.pageStarts();
    return page - first;
}

// Prints the text with a layout of its own, each window laid out once, as
// its pages are painted.
int printFresh(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor, QPagedPaintDevice& device,
               int fromPage, int toPage, QString* error, const PrintCancelled& cancelled, PdfPass* pass = nullptr) {
    const LaidOutReport laid(text, format, decor, device, LaidOutReport::Count::AsAsked);
    return printLaidOut(laid, device, fromPage, toPage, error, cancelled, pass);
}

// Prints the report from the layout kept with its text where that fits the
// device, else with a fresh one.
int printDoc(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, QPagedPaintDevice& device,
             int fromPage, int toPage, QString* error, const PrintCancelled& cancelled, PdfPass* pass = nullptr) {
    if (LaidOutReport* kept = keptLayoutFor(doc, format, decor, device))
        return printLaidOut(*kept, device, fromPage, toPage, error, cancelled, pass);
    return printFresh(std::as_const(doc).text(), format, decor, device, fromPage, toPage, error, cancelled, pass);
}

// The writer of a PDF file; print lays the pages out on the prepared
// writer and paints them.
FileWriter pdfWriter(std::function<int(QPdfWriter&, QString*)> print) {
    return [print = std::move(print)](QFileDevice& file, QString* reason) {
        QPdfWriter device(&file);
        preparePdf(device);
        device.setTitle(QStringLiteral("QEL2022 report"));
        return print(device, reason) >= 0;
    };
}

// Writes a PDF file whole or not at all.
bool writePdf(const QString& path, QString* error, std::function<int(QPdfWriter&, QString*)> print) {
    QString why;
    const bool written = writeFileAtomically(path, pdfWriter(std::move(print)), &why);
    if (!written && error) *error = QStringLiteral("Cannot write %1: %2").arg(path, why);
    return written;
}

}  // namespace

int printReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                QPagedPaintDevice& device, int fromPage, int toPage, QString* error, const PrintCancelled& cancelled) {
    return printFresh(text, format, decor, device, fromPage, toPage, error, cancelled);
}

bool writeReportPdf(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                    const QString& path, QString* error) {
    return writePdf(path, error, [&](QPdfWriter& device, QString* why) {
        return printReport(text, format, decor, device, 1, 0, why);
    });
}

LaidOutReport* keptLayoutFor(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device) {
    LaidOutReport* kept = doc.keptLayout();
    if (!kept || !kept->fits(std::as_const(doc).text(), format, decor, device)) return nullptr;
    kept->paintOn(device, decor);
    return kept;
}

void LaidOutReport::countAll() const {
    // The windows kept from counting belong to this thread (a worker's) and
    // go before it ends, cancelled or not.
    const KeptWindowGoes letGo{*this};
    pageCount();
}

LaidOutReport* layoutFor(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor,
                         QPagedPaintDevice& device) {
    LaidOutReport* laid = previewLayoutFor(doc, format, decor, device);
    laid->countAll();  // only the count is wanted here
    return laid;
}

LaidOutReport* previewLayoutFor(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor,
                                QPagedPaintDevice& device) {
    if (LaidOutReport* kept = keptLayoutFor(doc, format, decor, device)) return kept;
    doc.keepLayout(std::make_unique<LaidOutReport>(std::as_const(doc).text(), format, decor, device,
                                                   LaidOutReport::Count::AsAsked));
    return doc.keptLayout();
}

std::vector<int> defaultPageStarts(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor) {
    MeasureDevice m = measureDevice();
    if (const LaidOutReport* kept = keptLayoutFor(doc, format, decor, *m.device)) return kept->pageStarts();
    // Kept with the text, with the device it measured with, for the PDF.
    auto laid = std::make_unique<LaidOutReport>(std::as_const(doc).text(), format, decor, *m.device);
    const std::vector<int> starts = laid->pageStarts();
    laid->keepDevice(std::move(m.sink), std::move(m.device));
    doc.keepLayout(std::move(laid));
    return starts;
}

int printReport(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, QPagedPaintDevice& device,
                int fromPage, int toPage, QString* error, const PrintCancelled& cancelled) {
    return printDoc(doc, format, decor, device, fromPage, toPage, error, cancelled);
}

bool writeReportPdf(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, const QString& path,
                    QString* error) {
    return writePdf(path, error, [&](QPdfWriter& device, QString* why) {
        return printReport(doc, format, decor, device, 1, 0, why);
    });
}

FileWriter reportPdfWriter(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, PdfPass* pass) {
    return pdfWriter([&doc, format, decor, pass](QPdfWriter& device, QString* why) {
        return printDoc(doc, format, decor, device, 1, 0, why, {}, pass);
    });
}

}  // namespace qel
