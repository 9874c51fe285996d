/*
 * Turns a text document into rich-text bytes in two passes. collect() first walks every block and
 * fragment and gives each font family and each colour a table index. writeFrame() then writes the
 * body into its own buffer: paragraphs, tables row by row, and pictures as hex PNG. The header
 * with the font and colour tables is assembled only after the body, because writing cell borders
 * and backgrounds can still add colours that collect() never saw.
 */
#include "reports/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <map>

#include "platform/Cp1252.h"
#include "reports/RtfReader.h"

namespace qel::rtf {
namespace {

// Text width the writer assumes for tables whose columns are not fixed:
// an A4 page less half-inch margins, in 1/96 inch.
constexpr double kDefaultTextWidth = 698;

// Converts 1/96 inch to twips (1440 / 96 = 15 per unit), rounded to the nearest twip; 10 gives
// 150.
int twips(double px) { return int(std::lround(px * 15.0)); }

// Uses the format's first family when it has a non-empty one, otherwise the document's default
// family, so every run names a font in the table.
QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
    return doc.defaultFont().family();
}

// Prefers an explicit point size, then a pixel size at 0.75 points per pixel (16 px gives 12 pt),
// then the default font's point size. A pixel-sized default font reports no point size, which
// falls through to 12 points.
double pointSizeOf(const QTextCharFormat& f, const QTextDocument& doc) {
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) return f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
        return f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    const QFont d = doc.defaultFont();
    return d.pointSizeF() > 0 ? d.pointSizeF() : 12.0;
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc) {}

    // Header, font table, colour table, then the body that was already written, so indices
    // registered while writing the body still appear in the tables.
    QByteArray run() {
        collect();
        QByteArray body;
        writeFrame(body, m_doc.rootFrame(), false);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
        out += "{\\fonttbl";
        std::vector<QString> byIndex(m_fonts.size());
        // Indices were handed out as 0, 1, 2… in insertion order, so inverting the map fills every
        // slot of byIndex.
        for (const auto& [name, index] : m_fonts) byIndex[std::size_t(index)] = name;
        for (std::size_t i = 0; i < byIndex.size(); ++i) {
            out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset0 ";
            out += escape(byIndex[i]);
            out += ";}";
        }
        // The leading empty entry is colour 0, the automatic colour, which is why colour indices
        // start at 1 and are stored at index - 1.
        out += "}\r\n{\\colortbl ;";
        std::vector<QRgb> colors(m_colors.size());
        for (const auto& [rgb, index] : m_colors) colors[std::size_t(index - 1)] = rgb;
        for (QRgb c : colors)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
                   QByteArray::number(qBlue(c)) + ";";
        out += "}\r\n\\viewkind4\\uc1\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    // Registers the font and the colours this format will need, so the common ones get low indices
    // in document order.
    void noteFormat(const QTextCharFormat& f) {
        fontIndex(familyOf(f, m_doc));
        if (f.hasProperty(QTextFormat::ForegroundBrush)) colorIndex(f.foreground().color());
        if (f.hasProperty(QTextFormat::BackgroundBrush)) colorIndex(f.background().color());
    }

    // The default family is registered first so it gets index 0, the font named by \deff0.
    void collect() {
        fontIndex(m_doc.defaultFont().family());
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
            noteFormat(b.charFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it) noteFormat(it.fragment().charFormat());
        }
    }

    // emplace leaves an existing family alone and returns its index; a new family gets the current
    // map size, which is the next free index.
    int fontIndex(const QString& family) {
        auto [it, inserted] = m_fonts.emplace(family, int(m_fonts.size()));
        (void)inserted;
        return it->second;
    }

    // Alpha is forced to opaque so colours that differ only in transparency share one entry, since
    // the RTF table has no alpha.
    int colorIndex(const QColor& c) {
        auto [it, inserted] = m_colors.emplace(c.rgb() | 0xFF000000u, int(m_colors.size()) + 1);
        (void)inserted;
        return it->second;
    }

    static QByteArray escape(const QString& text) {
        QByteArray out;
        out.reserve(text.size());
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c == u'\\' || c == u'{' || c == u'}') {
                out += '\\';
                out += char(c);
            } else if (c == u'\t') {
                out += "\\tab ";
            } else if (c == 0x2028 || c == 0x2029) {
                out += "\\line ";
            } else if (c == 0x00A0) {
                out += "\\~";
            } else if (c == 0xFFFC) {
                // object replacement: pictures are written from their format
            } else if (c >= 0x20 && c < 0x80) {
                out += char(c);
            } else if (c < 0x20) {
                // other control characters carry nothing printable
            } else {
                const QByteArray enc = toCp1252(QString(ch));
                if (enc.size() == 1 && enc[0] != '?') {
                    out += "\\'" + QByteArray::number(uchar(enc[0]), 16).rightJustified(2, '0');
                } else {
                    out += "\\u" + QByteArray::number(int(qint16(c))) + "?";
                }
            }
        }
        return out;
    }

    // Every run restates its font and size. \fs is in half points, so 10.5 pt gives \fs21. Any
    // weight from DemiBold up is written as bold.
    QByteArray charProps(const QTextCharFormat& f) {
        QByteArray out = "\\f" + QByteArray::number(fontIndex(familyOf(f, m_doc)));
        out += "\\fs" + QByteArray::number(std::lround(pointSizeOf(f, m_doc) * 2));
        if (f.fontWeight() >= QFont::DemiBold) out += "\\b";
        if (f.fontItalic()) out += "\\i";
        if (f.fontUnderline()) out += "\\ul";
        if (f.fontStrikeOut()) out += "\\strike";
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            out += "\\highlight" + QByteArray::number(colorIndex(f.background().color()));
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) out += "\\super";
        if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) out += "\\sub";
        return out;
    }

    // Always writes an alignment, so a reset by \pard never leaves the paragraph without one.
    // Margins and indent are converted from 1/96 inch to twips and written only when set.
    static QByteArray paraProps(const QTextBlockFormat& f) {
        QByteArray out;
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignRight)
            out += "\\qr";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        else
            out += "\\ql";
        if (f.leftMargin() != 0) out += "\\li" + QByteArray::number(twips(f.leftMargin()));
        if (f.rightMargin() != 0) out += "\\ri" + QByteArray::number(twips(f.rightMargin()));
        if (f.textIndent() != 0) out += "\\fi" + QByteArray::number(twips(f.textIndent()));
        if (f.topMargin() != 0) out += "\\sb" + QByteArray::number(twips(f.topMargin()));
        if (f.bottomMargin() != 0) out += "\\sa" + QByteArray::number(twips(f.bottomMargin()));
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // A proportional height is a percentage in Qt and 240ths of a line in RTF with
            // \slmult1; 150% gives \sl360.
            out += "\\sl" + QByteArray::number(std::lround(f.lineHeight() * 240.0 / 100.0)) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            out += "\\sl" + QByteArray::number(twips(f.lineHeight())) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            // A negative \sl makes the line exactly that tall instead of at least that tall.
            out += "\\sl-" + QByteArray::number(twips(f.lineHeight())) + "\\slmult0";
            break;
        default: break;
        }
        // Each tab's kind has to precede its \tx position, which is why the kind is written first.
        for (const QTextOption::Tab& t : f.tabPositions()) {
            if (t.type == QTextOption::RightTab) out += "\\tqr";
            if (t.type == QTextOption::CenterTab) out += "\\tqc";
            if (t.type == QTextOption::DelimiterTab) out += "\\tqdec";
            out += "\\tx" + QByteArray::number(twips(t.position));
        }
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) out += "\\pagebb";
        // Carries the reader's keep-with-next block property back out as \keepn.
        if (f.boolProperty(kKeepWithNext)) out += "\\keepn";
        return out;
    }

    // Takes the image resource as a QImage, a QPixmap or encoded bytes, and re-encodes it as PNG.
    // If none yields an image or saving fails, the result is empty and the picture is left out.
    QByteArray picture(const QTextImageFormat& f) {
        const QVariant res = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage image;
        if (res.canConvert<QImage>()) image = res.value<QImage>();
        if (image.isNull() && res.canConvert<QPixmap>()) image = res.value<QPixmap>().toImage();
        if (image.isNull() && res.canConvert<QByteArray>()) image = QImage::fromData(res.toByteArray());
        if (image.isNull()) return {};
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!image.save(&buf, "PNG")) return {};
        // The shown size defaults to the pixel size; \picw and \pich give the pixel size, and the
        // goals give the shown size in twips.
        const double w = f.width() > 0 ? f.width() : image.width();
        const double h = f.height() > 0 ? f.height() : image.height();
        QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                         QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(twips(w)) +
                         "\\pichgoal" + QByteArray::number(twips(h)) + "\r\n";
        // The hex is broken into lines of 128 characters to keep the output's lines short.
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            out += hex.mid(i, 128);
            out += "\r\n";
        }
        out += "}";
        return out;
    }

    // \pard clears the previous paragraph's settings. \plain plus the block's own character format
    // gives the paragraph mark its font and size.
    void writeBlock(QByteArray& out, const QTextBlock& block, bool inTable) {
        out += "\\pard";
        if (inTable) out += "\\intbl";
        out += paraProps(block.blockFormat());
        out += "\\plain" + charProps(block.charFormat()) + " ";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                const QByteArray pict = picture(f.toImageFormat());
                // An image fragment of length n holds n object replacement characters sharing one
                // format, so the picture is written n times.
                for (qsizetype i = 0; i < frag.length(); ++i) out += pict;
                continue;
            }
            // Each run sits in its own group, so its formatting ends with the group and does not
            // carry into the next run.
            out += "{" + charProps(f) + " " + escape(frag.text()) + "}";
        }
    }

    // Tables are written as tables. Other child frames are flattened, and their blocks are written
    // as ordinary paragraphs, each ended by \par.
    void writeFrame(QByteArray& out, QTextFrame* frame, bool inTable) {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child); table && !inTable)
                    writeTable(out, table);
                else
                    writeFrame(out, child, inTable);
            } else {
                writeBlock(out, it.currentBlock(), inTable);
                out += "\\par\r\n";
            }
        }
    }

    // A zero width or the None style writes no border; styles other than double, dotted and dashed
    // are written as single lines. The width is at least 1 twip.
    static QByteArray border(const char* side, double width, QTextFrameFormat::BorderStyle style) {
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) return {};
        QByteArray out = QByteArray("\\clbrdr") + side;
        switch (style) {
        case QTextFrameFormat::BorderStyle_Double: out += "\\brdrdb"; break;
        case QTextFrameFormat::BorderStyle_Dotted: out += "\\brdrdot"; break;
        case QTextFrameFormat::BorderStyle_Dashed: out += "\\brdrdash"; break;
        default: out += "\\brdrs"; break;
        }
        out += "\\brdrw" + QByteArray::number(std::max(1, twips(width)));
        return out;
    }

    // A border colour is written only when it is not black.
    QByteArray cellDef(const QTextTableCellFormat& f) {
        QByteArray out;
        auto side = [&](const char* name, double w, QTextFrameFormat::BorderStyle s, const QBrush& b) {
            QByteArray d = border(name, w, s);
            if (!d.isEmpty() && b.style() != Qt::NoBrush && b.color() != QColor(Qt::black))
                d += "\\brdrcf" + QByteArray::number(colorIndex(b.color()));
            out += d;
        };
        side("t", f.topBorder(), f.topBorderStyle(), f.topBorderBrush());
        side("l", f.leftBorder(), f.leftBorderStyle(), f.leftBorderBrush());
        side("b", f.bottomBorder(), f.bottomBorderStyle(), f.bottomBorderBrush());
        side("r", f.rightBorder(), f.rightBorderStyle(), f.rightBorderBrush());
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            out += "\\clcbpat" + QByteArray::number(colorIndex(f.background().color()));
        if (f.verticalAlignment() == QTextCharFormat::AlignMiddle) out += "\\clvertalc";
        if (f.verticalAlignment() == QTextCharFormat::AlignBottom) out += "\\clvertalb";
        return out;
    }

    // Column widths: fixed widths as given, percentages of kDefaultTextWidth, and the rest share
    // what is left equally, at least 36 each. With 3 columns, one fixed at 200 and two open, each
    // open column gets (698 - 200) / 2 = 249.
    void writeTable(QByteArray& out, QTextTable* table) {
        const QTextTableFormat tf = table->format();
        const int cols = table->columns();
        const QList<QTextLength> constraints = tf.columnWidthConstraints();
        std::vector<double> widths(std::size_t(cols), 0);
        double fixed = 0;
        int open = 0;
        for (int c = 0; c < cols; ++c) {
            const QTextLength l = c < constraints.size() ? constraints[c] : QTextLength();
            if (l.type() == QTextLength::FixedLength) {
                widths[std::size_t(c)] = l.rawValue();
            } else if (l.type() == QTextLength::PercentageLength) {
                widths[std::size_t(c)] = kDefaultTextWidth * l.rawValue() / 100.0;
            } else {
                ++open;
                continue;
            }
            fixed += widths[std::size_t(c)];
        }
        for (int c = 0; c < cols; ++c)
            if (widths[std::size_t(c)] <= 0) widths[std::size_t(c)] = std::max(36.0, (kDefaultTextWidth - fixed) / std::max(1, open));
        // Edges start at the table's left margin and accumulate in twips. Each column adds at
        // least 1 twip, so the \cellx values strictly increase; margin 0 and widths 200, 249, 249
        // give 0, 3000, 6735, 10470.
        std::vector<int> edges(std::size_t(cols) + 1, twips(tf.leftMargin()));
        for (int c = 0; c < cols; ++c) edges[std::size_t(c) + 1] = edges[std::size_t(c)] + std::max(1, twips(widths[std::size_t(c)]));

        QByteArray align;
        if (tf.alignment() & Qt::AlignHCenter) align = "\\trqc";
        if (tf.alignment() & Qt::AlignRight) align = "\\trqr";
        for (int r = 0; r < table->rows(); ++r) {
            QByteArray defs;
            QByteArray cells;
            int gap = -1;
            for (int c = 0; c < cols; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // cellAt returns the spanning cell for every column it covers; only the column
                // where the cell starts is written, and its right edge is the edge after its last
                // column.
                if (!cell.isValid() || cell.column() != c) continue;
                const QTextTableCellFormat f = cell.format().toTableCellFormat();
                // The row's gap comes from the first cell written: its own left padding, or the
                // table's cell padding.
                if (gap < 0) gap = twips(f.hasProperty(QTextFormat::TableCellLeftPadding) ? f.leftPadding() : tf.cellPadding());
                const int right = edges[std::size_t(std::min(cols, c + cell.columnSpan()))];
                // A position covered by a cell from a row above still needs a definition and an
                // empty cell, so that each row's cell count matches its definitions.
                if (cell.row() != r) {
                    defs += "\\clvmrg" + cellDef(f) + "\\cellx" + QByteArray::number(right);
                    cells += "\\pard\\intbl\\cell\r\n";
                    continue;
                }
                if (cell.rowSpan() > 1) defs += "\\clvmgf";
                defs += cellDef(f) + "\\cellx" + QByteArray::number(right);
                bool first = true;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    QTextBlock b = it.currentBlock();
                    if (!b.isValid()) continue;  // tables inside cells are not written
                    // \par goes between a cell's paragraphs; the last one is closed by \cell.
                    if (!first) cells += "\\par\r\n";
                    writeBlock(cells, b, true);
                    first = false;
                }
                // An empty cell still gets a table paragraph for its \cell mark.
                if (first) cells += "\\pard\\intbl";
                cells += "\\cell\r\n";
            }
            // Column headings print again on every page the table runs onto.
            const QByteArray head = r < tf.headerRowCount() ? "\\trhdr" : "";
            // Each row repeats all its definitions after \trowd, and its contents follow until
            // \row.
            out += "\\trowd\\trgaph" + QByteArray::number(std::max(0, gap)) + "\\trleft" +
                   QByteArray::number(edges.front()) + head + align + defs + "\r\n" + cells + "\\row\r\n";
        }
    }

    // Font family to index from 0; opaque colour to index from 1. Both grow while the body is
    // written.
    const QTextDocument& m_doc;
    std::map<QString, int> m_fonts;
    std::map<QRgb, int> m_colors;
};

}  // namespace

// A new Writer per call, so font and colour indices are numbered afresh for each document.
QByteArray write(const QTextDocument& doc) { return Writer(doc).run(); }

}  // namespace qel::rtf
