// What Qt's layout of a glass-like table costs with the formats our
// templates give its cells, against variants that draw the same: with the
// black border brushes and plain font properties spelled out, and with the
// font face and size left out where the default font gives them. Qt copies
// a cell's whole format many times while it lays a table out. Each variant
// is first painted and compared pixel for pixel with the text as built.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "BenchMain.h"
#include "BenchPdf.h"
#include "reports/QEL2022Doc.h"

using namespace qel;

namespace {

// Spelled: every border brush and plain font property spelled out, as the
// templates' cells had them before. Lean: as the templates make them now.
// Leaner: the font face and size the default font gives left out too.
enum Variant { Spelled = 0, Lean = 1, Leaner = 2 };

void build(CQEL2022Doc& doc, int rows) {
    QFile f(QStringLiteral(":/reports/GlassView.rtf"));
    f.open(QIODevice::ReadOnly);
    doc.loadRtf(f.readAll());
    for (int r = 0; r < rows; ++r) {
        if (r % 40 == 0) doc.AddLineAndReplace(QStringLiteral("GlassEnd"), {QString(), QStringLiteral("Material: 4/16/4")});
        doc.AddLineAndReplace(QStringLiteral("GlassEnd"),
                              {QString::number(r + 1), QStringLiteral("Shop entrance"), QStringLiteral("4/16/4"),
                               QStringLiteral("%1 X 1255").arg(400 + r), QStringLiteral("1.25"), QStringLiteral("1")});
    }
    doc.ReplaceString(QStringLiteral("GlassEnd"), QString());
    doc.headingRows(QStringLiteral("Material: "));
    doc.setWholeFont(QStringLiteral("Verdana"), 12);
}

// The format as the variant has it; false when it stays as it is.
bool varied(QTextCharFormat& f, Variant v, const QFont& def) {
    const int before = f.propertyCount();
    if (v == Spelled) {
        const QTextTableCellFormat cf = f.toTableCellFormat();
        const double widths[] = {cf.topBorder(), cf.bottomBorder(), cf.leftBorder(), cf.rightBorder()};
        const QTextFormat::Property brushes[] = {
            QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellBottomBorderBrush,
            QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellRightBorderBrush};
        for (int s = 0; s < 4; ++s)
            if (widths[s] > 0 && !f.hasProperty(brushes[s])) f.setProperty(brushes[s], QBrush(Qt::black));
        if (!f.hasProperty(QTextFormat::FontWeight)) f.setFontWeight(QFont::Normal);
        if (!f.hasProperty(QTextFormat::FontItalic)) f.setFontItalic(false);
        if (!f.hasProperty(QTextFormat::TextUnderlineStyle)) f.setFontUnderline(false);
        if (!f.hasProperty(QTextFormat::FontStrikeOut)) f.setFontStrikeOut(false);
    } else if (v == Leaner) {
        if (f.fontFamilies().toStringList() == def.families()) f.clearProperty(QTextFormat::FontFamilies);
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() == def.pointSizeF())
            f.clearProperty(QTextFormat::FontPointSize);
    }
    return f.propertyCount() != before;
}

// Every cell's and every fragment's format as the variant has it.
void apply(QTextDocument& doc, Variant v) {
    if (v == Lean) return;
    const QFont def = doc.defaultFont();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        if (QTextTable* t = c.currentTable()) {
            QTextTableCell cell = t->cellAt(c);
            QTextCharFormat f = cell.format();
            if (cell.firstPosition() == b.position() && varied(f, v, def)) cell.setFormat(f);
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat() || !varied(f, v, def)) continue;
            QTextCursor sel(&doc);
            sel.setPosition(frag.position());
            sel.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            sel.setCharFormat(f);
        }
    }
}

// The layout made at no width first, so that the one measured is the one
// at the page's width on the printer.
void prepare(QTextDocument& doc, QPaintDevice& device) {
    doc.setDocumentLayout(nullptr);
    doc.setPageSize(QSizeF(0, 0));
    doc.documentLayout()->setPaintDevice(&device);
}

[[gnu::noinline]] void layOut(QTextDocument& doc) {
    doc.setTextWidth(7 * 1200);
    doc.documentLayout()->documentSize();
}

QImage picture(QTextDocument& doc, int top) {
    QImage img(900, 1300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(0.1, 0.1);
    p.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, top, 9000, 13000);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, ctx);
    return img;
}

// The pages' device: a PDF at the printer's resolution, in memory.
struct Printer {
    Printer() : pdf(&sink) {
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
    }
    QBuffer sink;
    QPdfWriter pdf;
};

struct Made {
    CQEL2022Doc doc;
    QTextDocument* text = nullptr;
};

// Built and ready to lay out.
std::unique_ptr<Made> unlaid(int rows, Variant v, QPaintDevice& device) {
    auto m = std::make_unique<Made>();
    build(m->doc, rows);
    m->text = &m->doc.text();
    apply(*m->text, v);
    prepare(*m->text, device);
    return m;
}

std::unique_ptr<Made> made(int rows, Variant v, QPaintDevice& device) {
    auto m = unlaid(rows, v, device);
    layOut(*m->text);
    return m;
}

void BM_LayOutGlassTable(benchmark::State& state, Variant v) {
    bench::ensureGuiApp("bench_cell_formats");
    Printer printer;
    const int rows = qEnvironmentVariableIsSet("QEL_BENCH_ORDERS") ? 60 : int(state.range(0));
    {
        auto base = made(rows, Lean, printer.pdf);
        auto other = made(rows, v, printer.pdf);
        const double h = base->text->documentLayout()->documentSize().height();
        if (h != other->text->documentLayout()->documentSize().height()) {
            state.SkipWithError("another height");
            return;
        }
        for (int top = 0; top < h; top += 13000)
            if (picture(*base->text, top) != picture(*other->text, top)) {
                state.SkipWithError("another look");
                return;
            }
        state.counters["formats"] = other->text->allFormats().size();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto m = unlaid(rows, v, printer.pdf);
        state.ResumeTiming();
        const double start = bench::cpuMs();
        layOut(*m->text);
        state.SetIterationTime((bench::cpuMs() - start) / 1000.0);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_LayOutGlassTable, spelled, Spelled)->Arg(600)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayOutGlassTable, lean, Lean)->Arg(600)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayOutGlassTable, leaner, Leaner)->Arg(600)->UseManualTime()->Unit(benchmark::kMillisecond);

// bench_cell_formats --probe VARIANT ROWS: one layout of one variant, for
// counting instructions under callgrind (--toggle-collect=*layOut*).
int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--probe") {
        bench::ensureGuiApp("bench_cell_formats");
        Printer printer;
        const auto m = made(std::atoi(argv[3]), Variant(std::atoi(argv[2])), printer.pdf);
        std::printf("height %.0f, %d formats\n", m->text->documentLayout()->documentSize().height(),
                    int(m->text->allFormats().size()));
        return 0;
    }
    return bench::runBenchmarks(argc, argv);
}
