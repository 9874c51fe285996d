// Painting laid-out pages of a table like the glass list's (six cells a
// row, a border on every side, about sixty rows a page) into a PDF: straight
// from the layout, and by Qt's drawing of the same layout, each beside a
// yardstick of as many plain-text pages written by QPdfWriter in the same
// run. The layout itself is made once, outside the time.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchMain.h"
#include "BenchPdf.h"
#include "reports/pages/PageTablePaint.h"

using namespace qel;

namespace {

void ensureApp() { bench::ensureGuiApp("bench_page_paint"); }

void prepare(QPdfWriter& pdf) {
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF());
}

// The table as the report templates make it.
std::unique_ptr<QTextDocument> glassList(int rows, QPaintDevice& device) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 9));
    QTextCursor c(doc.get());
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setHeaderRowCount(1);
    const int widths[] = {50, 150, 90, 120, 70, 50};
    QList<QTextLength> cols;
    for (int w : widths) cols << QTextLength(QTextLength::FixedLength, w);
    tf.setColumnWidthConstraints(cols);
    QTextTable* t = c.insertTable(rows, 6, tf);
    QTextTableCellFormat f;
    f.setLeftPadding(4);
    f.setRightPadding(4);
    f.setTopPadding(1);
    f.setBottomPadding(1);
    // Half a point, solid black, on every side.
    const double width = 0.75;
    f.setTopBorder(width);
    f.setBottomBorder(width);
    f.setLeftBorder(width);
    f.setRightBorder(width);
    f.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setRightBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setTopBorderBrush(Qt::black);
    f.setBottomBorderBrush(Qt::black);
    f.setLeftBorderBrush(Qt::black);
    f.setRightBorderBrush(Qt::black);
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("Shop entrance"), QStringLiteral("FG3"),
                             QStringLiteral("999 X 1255"), QStringLiteral("1.25"), QStringLiteral("1")};
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < 6; ++col) {
            QTextTableCell cell = t->cellAt(r, col);
            cell.setFormat(f);
            cell.firstCursorPosition().insertText(texts[col]);
        }
    doc->documentLayout()->setPaintDevice(&device);
    doc->setTextWidth(7 * 1200);
    doc->documentLayout()->documentSize();
    return doc;
}

// Every page band of the layout painted into a PDF in memory.
double paintMs(const QTextDocument& doc, bool direct, int* pages) {
    const double pageHeight = 9.2 * 1200;
    const double height = doc.documentLayout()->documentSize().height();
    *pages = int(std::ceil(height / pageHeight));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    const double start = bench::cpuMs();
    QPdfWriter pdf(&sink);
    prepare(pdf);
    QPainter p(&pdf);
    const pages::DirectPaint* painter = nullptr;
    std::unique_ptr<pages::DirectPaint> own;
    if (direct) {
        own = std::make_unique<pages::DirectPaint>(doc);
        painter = own.get();
    }
    for (int page = 0; page < *pages; ++page) {
        if (page > 0) pdf.newPage();
        const double top = page * pageHeight;
        p.save();
        p.translate(600, 600 - top);
        const QRectF clip(-150, top, 7 * 1200 + 300, pageHeight);
        p.setClipRect(clip);
        if (painter) {
            painter->paint(p, clip, clip.top(), clip.bottom());
        } else {
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = clip;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            doc.documentLayout()->draw(&p, ctx);
        }
        p.restore();
    }
    p.end();
    return bench::cpuMs() - start;
}

void BM_PaintTablePages(benchmark::State& state, bool direct) {
    ensureApp();
    QBuffer measureSink;
    measureSink.open(QIODevice::WriteOnly);
    QPdfWriter measure(&measureSink);
    prepare(measure);
    // The smoke run paints a couple of pages only.
    const int rows = qEnvironmentVariableIsSet("QEL_BENCH_ORDERS") ? 120 : int(state.range(0));
    const auto doc = glassList(rows, measure);
    if (direct && !pages::DirectPaint(*doc).handles()) {
        state.SkipWithError("the table is not painted directly");
        return;
    }
    int pages = 0;
    double ms = 0;
    for (auto _ : state) {
        ms = paintMs(*doc, direct, &pages);
        state.SetIterationTime(ms / 1000.0);
    }
    QTemporaryDir dir;
    const double yard = bench::yardstickMs(pages, dir.filePath(QStringLiteral("yard.pdf")));
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = ms / std::max(1, pages);
    state.counters["per_yardstick"] = yard > 0 ? ms / yard : 0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_PaintTablePages, direct, true)->Arg(1200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintTablePages, qt_drawing, false)->Arg(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
