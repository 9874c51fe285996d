// Pages painted straight from their window's layout against Qt's own
// drawing of the same layout: the same pixels and the same text, on
// generated tables (borders of several widths, colours and styles on some
// sides only, backgrounds, spans, cells of several paragraphs, pictures, a card
// table inside a cell, centred cells, heading rows carried onto later
// pages, paragraphs between tables and over page tops) at two page sizes, and on the glass,
// labels, detail and quotation reports of the sample order. A text with something the
// direct painting leaves to Qt (a list, a dotted border) is painted by Qt.
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "../SampleReports.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "reports/HeadlessReport.h"
#include "reports/pages/PageTablePaint.h"
#include "reports/ReportKinds.h"
#include "reports/pages/ReportPages.h"
#include "support/SampleData.h"

using namespace qel;

namespace {

constexpr int kDpi = 150;

// A call that fills rectangles: how many, in which colour, under which
// transform.
struct Fill {
    int rects = 0;
    QColor colour;
    QTransform transform;
};

// The text items and pictures painted, where and how large.
class Recorder : public QPaintEngine {
public:
    QStringList items;
    int shapes = 0;  // rectangles and polygons filled
    int penChanges = 0;
    std::vector<std::pair<QString, QColor>> runs;  // each text item's pen
    std::vector<Fill> fills;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override {
        if (s.state() & QPaintEngine::DirtyTransform) m_transform = s.transform();
        if (s.state() & QPaintEngine::DirtyPen) {
            ++penChanges;
            m_pen = s.pen().color();
        }
        if (s.state() & QPaintEngine::DirtyBrush) m_brush = s.brush().color();
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { picture(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { picture(r); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++shapes; }
    void drawRects(const QRectF*, int count) override {
        shapes += count;
        fills.push_back({count, m_brush, m_transform});
    }
    void drawRects(const QRect*, int count) override {
        shapes += count;
        fills.push_back({count, m_brush, m_transform});
    }
    void drawPath(const QPainterPath&) override { ++shapes; }
    // Without the spaces at its ends: a line that Qt's drawing has split
    // off its paragraph at a page top carries its trailing space.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPointF at = m_transform.map(p);
        items << QStringLiteral("%1 @%2,%3").arg(item.text().trimmed()).arg(at.x(), 0, 'f', 2).arg(at.y(), 0, 'f', 2);
        runs.emplace_back(item.text().trimmed(), m_pen);
    }
    Type type() const override { return User; }

private:
    QColor m_pen, m_brush;
    void picture(const QRectF& r) {
        const QRectF at = m_transform.mapRect(r);
        items << QStringLiteral("picture %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
    }
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice {
public:
    Recorder engine;
    QPaintEngine* paintEngine() const override { return const_cast<Recorder*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 2000;
        case PdmHeight: return 3000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDpi;
        case PdmDepth: return 32;
        default: return 1;
        }
    }
};

QImage pageImage(const LaidOutReport& laid, const QPagedPaintDevice& device, int page) {
    const QSize size = device.pageLayout().fullRectPixels(kDpi).size();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(qRound(kDpi / 0.0254));
    img.setDotsPerMeterY(qRound(kDpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    laid.paintPage(p, page);
    return img;
}

QStringList textOnly(QStringList items) {
    items.removeIf([](const QString& item) { return item.startsWith(QStringLiteral("picture ")); });
    return items;
}

// What a page hands its paint engine: text and pictures, and shapes filled.
struct Recorded {
    QStringList items;
    int shapes = 0;
};

Recorded recordPage(const LaidOutReport& laid, int page) {
    RecordingDevice device;
    QPainter p(&device);
    laid.paintPage(p, page);
    p.end();
    return {device.engine.items, device.engine.shapes};
}

QStringList pageItems(const LaidOutReport& laid, int page) { return recordPage(laid, page).items; }
int pageShapes(const LaidOutReport& laid, int page) { return recordPage(laid, page).shapes; }

// Pixels that differ other than by the shade of a border. Qt draws a border
// shared by two cells once for each, and a row's line as one rectangle per
// cell; the direct painting draws each line once, joined along the row or
// column. Where Qt's rectangles met or overlapped on a pixel partly covered,
// its anti-aliasing blends the colour twice, so that pixel is a darker shade
// of the same border. Such a pixel may differ, and only such: the page
// without borders (bare) must show through in neither, and both must be the
// bare pixel moved towards the same colour. A border missing, moved by a
// pixel, widened or of another colour leaves a pixel bare in one of them or
// tinted another way, and counts.
int differing(const QImage& qt, const QImage& direct, const QImage& bare) {
    if (qt.size() != direct.size() || qt.size() != bare.size()) return qt.width() * qt.height();
    int count = 0;
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x) {
            const QRgb q = qt.pixel(x, y), d = direct.pixel(x, y), u = bare.pixel(x, y);
            if (q == d) continue;
            if (q == u || d == u) {
                ++count;
                continue;
            }
            const int a[] = {qRed(q) - qRed(u), qGreen(q) - qGreen(u), qBlue(q) - qBlue(u)};
            const int b[] = {qRed(d) - qRed(u), qGreen(d) - qGreen(u), qBlue(d) - qBlue(u)};
            int largest = 0, along = 0;
            for (int i = 0; i < 3; ++i) {
                largest = std::max({largest, std::abs(a[i]), std::abs(b[i])});
                along += a[i] * b[i];
            }
            // Parallel but for the rounding of each channel to a whole value.
            bool parallel = along > 0;
            for (int i = 0; i < 3; ++i)
                parallel = parallel && std::abs(a[i] * b[(i + 1) % 3] - a[(i + 1) % 3] * b[i]) <= 4 * largest + 2;
            count += !parallel;
        }
    return count;
}

// Every table cell's borders drawn in a colour that shows nothing: the same
// layout, and the page as it lies under its borders.
std::unique_ptr<QTextDocument> withoutBorders(const QTextDocument& text) {
    std::unique_ptr<QTextDocument> bare(text.clone());
    std::vector<QTextFrame*> frames{bare->rootFrame()};
    while (!frames.empty()) {
        QTextFrame* f = frames.back();
        frames.pop_back();
        for (QTextFrame* child : f->childFrames()) frames.push_back(child);
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) continue;
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                format.setTopBorderBrush(Qt::transparent);
                format.setRightBorderBrush(Qt::transparent);
                format.setBottomBorderBrush(Qt::transparent);
                format.setLeftBorderBrush(Qt::transparent);
                cell.setFormat(format);
            }
    }
    return bare;
}

// Every page (or those listed) painted both ways: the same pixels but for
// the shades of borders, and the same text items at the same places.
void expectSamePages(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                     QPagedPaintDevice& device, std::vector<int> pages = {}) {
    // Apart: Qt's drawing has paragraphs split at the page tops, the
    // direct painting draws them as laid out.
    LaidOutReport laid(text, format, decor, device);
    ASSERT_TRUE(laid.error().isEmpty());
    LaidOutReport byQtLaid(text, format, decor, device);
    byQtLaid.setTextPaint(LaidOutReport::TextPaint::Qt);
    const std::unique_ptr<QTextDocument> bareText = withoutBorders(text);
    LaidOutReport bare(*bareText, format, decor, device);
    bare.setTextPaint(LaidOutReport::TextPaint::Qt);
    ASSERT_EQ(bare.pageCount(), laid.pageCount());
    if (pages.empty())
        for (int page = 1; page <= laid.pageCount(); ++page) pages.push_back(page);
    for (int page : pages) {
        if (page > laid.pageCount()) continue;
        SCOPED_TRACE("page " + std::to_string(page));
        const QImage direct = pageImage(laid, device, page);
        const QStringList directItems = pageItems(laid, page);
        const QImage byQt = pageImage(byQtLaid, device, page);
        const QStringList qtItems = pageItems(byQtLaid, page);
        // Laid out alike: the same text at the same places (a recording
        // device gets the clear borders as pictures).
        ASSERT_EQ(textOnly(pageItems(bare, page)), textOnly(qtItems));
        const QImage bareImg = pageImage(bare, device, page);
        EXPECT_EQ(differing(byQt, direct, bareImg), 0);
        EXPECT_EQ(directItems, qtItems);
        EXPECT_FALSE(qtItems.isEmpty());
    }
}

// Whether the text, laid out on the device, is painted straight.
bool paintedDirectly(const QTextDocument& text, QPagedPaintDevice& device) {
    std::unique_ptr<QTextDocument> copy(text.clone());
    copy->setPageSize(QSizeF(0, 0));
    copy->setDocumentMargin(0);
    copy->documentLayout()->setPaintDevice(&device);
    copy->setTextWidth(device.pageLayout().paintRectPixels(device.logicalDpiY()).width() * 0.8);
    copy->documentLayout()->documentSize();
    return pages::DirectPaint(*copy).handles();
}

QImage picture(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    for (int i = 0; i < std::min(w, h); ++i) img.setPixel(i, i, qRgb(0, 0, 0));
    return img;
}

struct Generated {
    bool centred = true;     // cells centred in their row beside top ones
    bool dotted = false;     // one dotted border (left to Qt)
    bool list = false;       // one list paragraph (left to Qt)
    // A picture after a cell's wrapped paragraph, in the same paragraph:
    // split at a page top, such a cell is laid out shorter.
    bool pictureAfterWrap = false;
};

void borderSide(QTextTableCellFormat& f, int side, double width, QColor colour,
                QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid) {
    switch (side) {
    case 0:
        f.setTopBorder(width);
        f.setTopBorderStyle(style);
        f.setTopBorderBrush(colour);
        break;
    case 1:
        f.setRightBorder(width);
        f.setRightBorderStyle(style);
        f.setRightBorderBrush(colour);
        break;
    case 2:
        f.setBottomBorder(width);
        f.setBottomBorderStyle(style);
        f.setBottomBorderBrush(colour);
        break;
    default:
        f.setLeftBorder(width);
        f.setLeftBorderStyle(style);
        f.setLeftBorderBrush(colour);
        break;
    }
}

// Tables as the report templates make them (collapsed borders, no table
// border or padding) with every cell shape the reports and edited templates
// give, among paragraphs.
void fillGenerated(QTextDocument& doc, const Generated& g) {
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic:a")), picture(40, 28, QColor(200, 80, 40)));
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic:b")), picture(90, 60, QColor(40, 120, 200)));
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Glass list for the order, with every pane and its size."));
    const double widths[] = {0.5, 1, 1.5, 2, 3};
    const QColor colours[] = {Qt::black, QColor(180, 0, 0), QColor(0, 90, 0), QColor(0, 0, 160)};
    for (int t = 0; t < 2; ++t) {
        c.movePosition(QTextCursor::End);
        c.insertBlock();
        c.insertText(QStringLiteral("Table %1 follows this paragraph of text.").arg(t + 1));
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(0);
        tf.setHeaderRowCount(t == 0 ? 1 : 2);
        if (t == 1) tf.setLeftMargin(12);
        QList<QTextLength> cols;
        for (int i = 0; i < 6; ++i) cols << QTextLength(QTextLength::FixedLength, 60 + 12 * i);
        tf.setColumnWidthConstraints(cols);
        const int rows = 70 + 30 * t;
        QTextTable* table = c.insertTable(rows, 6, tf);
        // A heading of one cell across the table over column headings.
        if (t == 1) table->mergeCells(0, 0, 1, 6);
        for (int r = 0; r < rows; ++r) {
            if (r > 2 && r % 9 == 4) table->mergeCells(r, 1, 1, 3);
            if (r > 2 && r % 13 == 6 && r + 2 < rows) table->mergeCells(r, 5, 3, 1);
        }
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < 6; ++col) {
                QTextTableCell cell = table->cellAt(r, col);
                if (cell.row() != r || cell.column() != col) continue;
                QTextTableCellFormat f;
                f.setLeftPadding(2 + (r + col) % 3);
                f.setRightPadding(2);
                f.setTopPadding(1);
                f.setBottomPadding((r % 4) * 0.75);
                const int k = r * 7 + col * 3;
                // Some double, as a quotation's heading is underlined: those
                // of two device units or less Qt draws solid.
                for (int side = 0; side < 4; ++side)
                    if ((k + side) % 5 != 0)
                        borderSide(f, side, widths[(k + side) % 5], colours[(k / 3 + side) % 4],
                                   (k + side) % 7 == 2 ? QTextFrameFormat::BorderStyle_Double
                                                       : QTextFrameFormat::BorderStyle_Solid);
                if (g.dotted && r == 20 && col == 2) f.setRightBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
                if (k % 11 == 3) f.setBackground(QColor(230, 230, 180));
                if (g.centred && r % 10 == 7 && col == 3) f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                cell.setFormat(f);
                QTextCursor in = cell.firstCursorPosition();
                if (r < tf.headerRowCount()) {
                    in.insertText(col == 0 || t == 0 ? QStringLiteral("Heading %1").arg(col) : QString());
                    continue;
                }
                in.insertText(QStringLiteral("R%1 C%2").arg(r).arg(col));
                if ((r + col) % 6 == 1) {
                    in.insertBlock();
                    in.insertText(QStringLiteral("second line of R%1").arg(r));
                }
                const bool wrapped = (r + col) % 6 == 1;
                if (g.pictureAfterWrap ? wrapped : (r + col) % 17 == 5 && !wrapped) {
                    QTextImageFormat img;
                    img.setName(QStringLiteral("pic:a"));
                    img.setWidth(40);
                    img.setHeight(28);
                    in.insertImage(img);
                }
                if (col == 4 && r % 23 == 8) {
                    // A card: a picture beside its lines, as the detail report's.
                    QTextTableFormat card;
                    card.setBorder(0);
                    card.setCellPadding(0);
                    card.setCellSpacing(0);
                    card.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 96),
                                                    QTextLength(QTextLength::FixedLength, 120)});
                    QTextTable* inner = in.insertTable(1, 2, card);
                    QTextImageFormat img;
                    img.setName(QStringLiteral("pic:b"));
                    img.setWidth(90);
                    img.setHeight(60);
                    inner->cellAt(0, 0).firstCursorPosition().insertImage(img);
                    inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Card line one\nCard two"));
                }
            }
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("Total of table %1 under it.").arg(t + 1));
        QTextBlockFormat shaded;
        shaded.setBackground(QColor(220, 235, 250));
        c.insertBlock(shaded);
        c.insertText(QStringLiteral("A shaded paragraph between the tables."));
        c.insertBlock(QTextBlockFormat());
    }
    // Paragraphs that run over page tops: one wrapped, one shaded of lines
    // ended by forced breaks.
    c.insertBlock();
    for (int i = 0; i < 70; ++i) c.insertText(QStringLiteral("Wrapped words %1 of a long note, ").arg(i));
    QTextBlockFormat shaded;
    shaded.setBackground(QColor(235, 225, 250));
    c.insertBlock(shaded);
    for (int i = 0; i < 60; ++i) c.insertText(QStringLiteral("Forced line %1").arg(i) + QChar::LineSeparator);
    c.insertBlock(QTextBlockFormat());
    if (g.list) {
        c.insertList(QTextListFormat::ListDisc);
        c.insertText(QStringLiteral("A listed line."));
    }
    for (int i = 0; i < 30; ++i) {
        c.insertBlock();
        c.insertText(QStringLiteral("Closing line %1 of plain text after the tables.").arg(i));
    }
}

struct Paper {
    const char* name;
    QPageSize::PageSizeId id;
    double textInches;
};
const Paper kPapers[] = {{"A4", QPageSize::A4, 9.2}, {"A5, 3 in of text", QPageSize::A5, 3}};

struct MemoryPdfAt : test::MemoryPdf {
    explicit MemoryPdfAt(QPageSize::PageSizeId size) : test::MemoryPdf(size) { device.setResolution(kDpi); }
};

}  // namespace

// The comparison's slack on its own: a row's line drawn as Qt draws it
// (one rectangle per cell, meeting inside a pixel, and the shared border a
// second time by the cell below) against the same line drawn once, then
// against that line gone wrong.
TEST(DirectPaint, OnlyTheShadeOfABorderMayDiffer) {
    const QColor blue(0, 0, 160), shaded(230, 230, 180);
    const auto page = [&](const std::vector<std::pair<QRectF, QColor>>& rects) {
        QImage img(60, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        p.fillRect(QRectF(30, 0, 30, 40), shaded);  // a cell's background
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (const auto& [rect, colour] : rects) {
            p.setBrush(colour);
            p.drawRect(rect);
        }
        return img;
    };
    const QRectF left(2.3, 10.34, 25.2, 2.34), right(27.5, 10.34, 28.1, 2.34);
    const QRectF line = left.united(right);
    const QImage bare = page({});
    const QImage byQt = page({{left, blue}, {right, blue}, {left, blue}, {right.translated(-0.6, 0), blue}});
    const QImage joined = page({{line, blue}});
    ASSERT_NE(byQt, joined);  // the shades differ where Qt's rectangles met
    EXPECT_EQ(differing(byQt, joined, bare), 0);

    const struct {
        const char* fault;
        std::vector<std::pair<QRectF, QColor>> rects;
    } faults[] = {
        {"a pixel lower", {{line.translated(0, 1), blue}}},
        {"a pixel to the right", {{line.translated(1, 0), blue}}},
        {"missing", {}},
        {"shorter by a cell", {{left, blue}}},
        {"twice as wide", {{line.adjusted(0, 0, 0, line.height()), blue}}},
        {"drawn twice, once a pixel lower", {{line, blue}, {line.translated(0, 1), blue}}},
        {"another colour", {{line, QColor(180, 0, 0)}}},
        {"black", {{line, Qt::black}}},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        EXPECT_GT(differing(byQt, page(f.rects), bare), 0);
    }
}

// A table as the glass list prints it: collapsed borders of one colour, a
// heading row, a short text in each cell.
QTextTable* insertGrid(QTextCursor& c, int rows, int cols, QColor border) {
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(2);
    tf.setHeaderRowCount(1);
    QTextTable* table = c.insertTable(rows, cols, tf);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            QTextTableCell cell = table->cellAt(r, col);
            QTextTableCellFormat f;
            for (int side = 0; side < 4; ++side) borderSide(f, side, 1, border);
            cell.setFormat(f);
            cell.firstCursorPosition().insertText(QStringLiteral("R%1 C%2").arg(r).arg(col));
        }
    return table;
}

// A grid of one border colour, as the glass list prints it: Qt fills four
// rectangles a cell; joined, a page holds about two a row and two a column
// (a shared border lies a fraction apart as each of its cells places it).
TEST(DirectPaint, APagesBordersAreDrawnAsRunsOfRowsAndColumns) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QTextCursor c(&doc);
    constexpr int kRows = 150, kCols = 6;
    insertGrid(c, kRows, kCols, Qt::black);
    MemoryPdfAt pdf(QPageSize::A4);
    ASSERT_TRUE(paintedDirectly(doc, pdf.device));
    ReportFormat format;
    format.pageHeightInches = 9.2;
    LaidOutReport laid(doc, format, PageDecor{}, pdf.device);
    ASSERT_GE(laid.pageCount(), 3);
    for (int page : {1, 2}) {  // the second under its carried heading
        SCOPED_TRACE("page " + std::to_string(page));
        laid.setTextPaint(LaidOutReport::TextPaint::Qt);
        const int byQt = pageShapes(laid, page);
        const int rows = byQt / (4 * kCols);
        ASSERT_GT(rows, 30);
        laid.setTextPaint(LaidOutReport::TextPaint::Direct);
        const int direct = pageShapes(laid, page);
        EXPECT_GT(direct, 0);
        EXPECT_LE(direct, 2 * (rows + 2) + 2 * (kCols + 1) * 2) << byQt << " by Qt";
    }
}

// Tables as the glass list prints them, one with black borders and a red
// word in some cells, one with blue borders, a blue word between them.
void fillColouredRuns(QTextDocument& doc) {
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QTextCursor c(&doc);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    QTextTable* black = insertGrid(c, 30, 4, Qt::black);
    for (int r = 3; r < 30; r += 5) black->cellAt(r, 2).lastCursorPosition().insertText(QStringLiteral(" Alert"), red);
    c.movePosition(QTextCursor::End);
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 160));
    c.insertText(QStringLiteral("Between the tables "));
    c.insertText(QStringLiteral("Noted"), blue);
    c.insertText(QStringLiteral(" in blue."), QTextCharFormat());
    c.insertBlock();
    insertGrid(c, 8, 4, QColor(0, 0, 160));
}

// What the first page of those tables hands its paint engine, painted
// directly with the painter moved by offset (as a page's margins move it).
struct ColouredPage {
    bool direct = false;
    int pages = 0;
    int penChanges = 0;
    std::vector<std::pair<QString, QColor>> runs;
    std::vector<Fill> fills;
};
ColouredPage paintColouredRuns(QPointF offset) {
    QTextDocument doc;
    fillColouredRuns(doc);
    MemoryPdfAt pdf(QPageSize::A4);
    ReportFormat format;
    format.pageHeightInches = 9.2;
    const LaidOutReport laid(doc, format, PageDecor{}, pdf.device);
    RecordingDevice device;
    QPainter p(&device);
    p.translate(offset);
    laid.paintPage(p, 1);
    p.end();
    const Recorder& rec = device.engine;
    return {paintedDirectly(doc, pdf.device), laid.pageCount(), rec.penChanges, rec.runs, rec.fills};
}

// Each text item in its run's colour, and the pen changed for coloured
// runs only: a PDF states the pen anew at each change, which cost a glass
// page a tenth of its content when every cell set it back and forth.
TEST(DirectPaint, ColouredRunsKeepTheirColourAndBlackOnesLeaveThePen) {
    const ColouredPage page = paintColouredRuns({});
    ASSERT_TRUE(page.direct);
    ASSERT_EQ(page.pages, 1);
    int coloured = 0, black = 0;
    for (const auto& [text, pen] : page.runs) {
        SCOPED_TRACE(text.toStdString());
        if (text == u"Alert")
            EXPECT_EQ(pen, QColor(200, 0, 0));
        else if (text == u"Noted")
            EXPECT_EQ(pen, QColor(0, 0, 160));
        else
            EXPECT_EQ(pen, QColor(Qt::black));
        (text == u"Alert" || text == u"Noted" ? coloured : black) += 1;
    }
    EXPECT_EQ(coloured, 6 + 1);
    EXPECT_EQ(black, (30 + 8) * 4 + 2);
    // To each coloured run and back, and a few for the page and its borders.
    EXPECT_LE(page.penChanges, 2 * coloured + 6);
}

// The joined borders reach the device placed on it (a PDF writes a
// rectangle filled under a moved painter with a transform of its own), one
// rectangle a fill (viewers set a lone thin rectangle on whole pixels, and
// not one of many in a path: the lines came out grey), each colour its own.
TEST(DirectPaint, JoinedBordersAreFilledOneByOneOnTheDevice) {
    const ColouredPage page = paintColouredRuns(QPointF(40, 30));
    ASSERT_TRUE(page.direct);
    const QColor blue(0, 0, 160);
    int blackFills = 0, blueFills = 0;
    int placed = 0;
    for (const Fill& f : page.fills) {
        EXPECT_EQ(f.rects, 1);
        placed += f.transform.isIdentity();
        blackFills += f.colour == QColor(Qt::black);
        blueFills += f.colour == blue;
    }
    EXPECT_EQ(placed, int(page.fills.size()));
    EXPECT_EQ(blackFills + blueFills, placed);
    // A line along each row's edges and down each column's, at most two
    // apiece (a shared border lies a fraction apart as each cell places it).
    const struct {
        const char* table;
        int fills, rows;
    } tables[] = {{"black", blackFills, 30}, {"blue", blueFills, 8}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        EXPECT_GE(t.fills, t.rows + 1 + 5);
        EXPECT_LE(t.fills, 2 * (t.rows + 1 + 5));
    }
}

TEST(DirectPaint, GeneratedTablesLookAsQtDrawsThem) {
    for (const Paper& paper : kPapers) {
        SCOPED_TRACE(paper.name);
        QTextDocument doc;
        fillGenerated(doc, {});
        MemoryPdfAt pdf(paper.id);
        EXPECT_TRUE(paintedDirectly(doc, pdf.device));
        ReportFormat format;
        format.pageHeightInches = paper.textInches;
        expectSamePages(doc, format, PageDecor{}, pdf.device);
    }
}

// Every line of the text on one page, though rows and paragraphs run over
// page tops: the pages hold every word of the text, and no more but those
// of the carried heading rows. (Split at a page top for Qt's drawing, a
// cell whose wrapped paragraph ends in a picture came out shorter, and the
// rows below it were painted off their page cuts, some twice.)
TEST(DirectPaint, EachLineIsPaintedOnOnePage) {
    const auto words = [](QString text) {
        text.replace(QChar::ObjectReplacementCharacter, u' ').replace(QChar::LineSeparator, u' ');
        return text.split(u' ', Qt::SkipEmptyParts);
    };
    const QRegularExpression heading(QStringLiteral("^(Heading|[0-5])$"));
    const Paper papers[] = {{"A4", QPageSize::A4, 9.2}, {"A4, 3 in of text", QPageSize::A4, 3}};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.name);
        QTextDocument doc;
        Generated g;
        g.pictureAfterWrap = true;
        fillGenerated(doc, g);
        MemoryPdfAt pdf(paper.id);
        ReportFormat format;
        format.pageHeightInches = paper.textInches;
        const LaidOutReport laid(doc, format, PageDecor{}, pdf.device);
        ASSERT_GT(laid.pageCount(), 2);
        QStringList lost;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) lost << words(b.text());
        ASSERT_GT(lost.size(), 2000);
        QStringList repeated;
        for (int page = 1; page <= laid.pageCount(); ++page)
            for (const QString& item : textOnly(pageItems(laid, page)))
                for (const QString& word : words(item.section(QStringLiteral(" @"), 0, 0)))
                    if (!lost.removeOne(word) && !heading.match(word).hasMatch()) repeated << word;
        EXPECT_TRUE(lost.isEmpty()) << lost.join(u' ').toStdString();
        EXPECT_TRUE(repeated.isEmpty()) << repeated.join(u' ').toStdString();
    }
}

TEST(DirectPaint, WhatItLeavesToQtIsPaintedByQt) {
    const Generated cases[] = {{true, true, false}, {true, false, true}};
    for (const Generated& g : cases) {
        SCOPED_TRACE(g.dotted ? "dotted border" : "list");
        QTextDocument doc;
        fillGenerated(doc, g);
        MemoryPdfAt pdf(QPageSize::A4);
        EXPECT_FALSE(paintedDirectly(doc, pdf.device));
        ReportFormat format;
        format.pageHeightInches = 9.2;
        expectSamePages(doc, format, PageDecor{}, pdf.device);
    }
}

TEST(DirectPaint, SampleTableReportsLookAsQtDrawsThem) {
    test::SampleReports data;
    ASSERT_TRUE(data.open()) << data.error.toStdString();
    app::WorkspaceReportHost& host = *data.host;
    for (const ReportKind& entry : reportKinds()) {
        const std::string name = entry.name;
        if (name != "glass" && name != "labels" && name != "detail" && name != "quotation") continue;
        SCOPED_TRACE(name);
        const HeadlessReport report = buildHeadlessReport(host, entry, QStringLiteral("1"));
        ASSERT_EQ(report.status, HeadlessReport::Built);
        const ReportFormat format = report.recipe->format();
        const PageDecor decor = reportPageDecor(host, *report.order, format);
        MemoryPdfAt pdf(QPageSize::A4);
        EXPECT_TRUE(paintedDirectly(report.doc->text(), pdf.device));
        expectSamePages(report.doc->text(), format, decor, pdf.device, {1, 2, 3, 5, 8});
    }
}
