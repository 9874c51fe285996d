/*
 * Builds a spreadsheet workbook in memory and saves it as a zipped package of XML parts. Sheets
 * hold cells, row and column formats, merges and print settings, while one shared StyleSheet holds
 * fonts, fills, borders, number formats and cell formats. The constructor seeds default style
 * entries and the sheet "Sheet1". Styles, whether built by addStyle or copied from another
 * workbook by copySheet, pass through importStyle and intern, which key each entry by its XML text
 * so that equal entries share one index. toBytes collects the shared strings, writes the content
 * types, relationships, workbook, each sheet through sheetXml, then the styles and strings, and
 * hands the parts to zipParts; save writes the result with writeFileAtomically.
 */
#include "workbook/WorkbookWriter.h"

#include <QLocale>
#include <QFileDevice>
#include <QXmlStreamWriter>

#include <cmath>
#include <set>

#include "workbook/ZipParts.h"
#include "platform/AtomicFile.h"

namespace qel::workbook {
namespace {

// Namespace URIs for relationship attributes, package relationship parts and the content-types
// part; each part's root element is written in one of these or in kMainNs.
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kContentTypesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
// Longest text a cell takes; cellText cuts anything longer to this many UTF-16 units.
constexpr int kMaxCellText = 32767;
// Number format ids from this value upward are looked up in a style sheet's numberFormats and
// renumbered on import; importStyle keeps lower ids unchanged.
constexpr int kFirstCustomFormat = 164;

// Builds an XmlNode in one expression, moving the attribute and child lists in; used for the fixed
// style, view and print nodes below.
XmlNode node(const QString& name, std::vector<std::pair<QString, QString>> attributes = {},
             std::vector<XmlNode> children = {}) {
    XmlNode n;
    n.name = name;
    n.attributes = std::move(attributes);
    n.children = std::move(children);
    return n;
}

// Characters XML 1.0 cannot hold become blanks; cells hold at most 32767.
QString cellText(const QString& text) {
    QString out = text.left(kMaxCellText);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Tab, newline and carriage return are kept. Other control characters below 0x20, and
        // U+FFFE and U+FFFF, become spaces one for one, so the length does not change.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF) c = u' ';
    }
    return out;
}

// Text for a real number's <v>. Non-finite values give 0.0, matching the 0 that setReal stores.
// Shortest round-trip text that looks like an integer gains ".0": 3.0 gives "3", then "3.0". Text
// with an exponent, such as "1e+20", is left as it is.
QString realText(double v) {
    if (!std::isfinite(v)) return QStringLiteral("0.0");
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (!t.contains(u'.') && !t.contains(u'e') && !t.contains(u'E')) t += QStringLiteral(".0");
    return t;
}

// Shortest text that reads back to the same double, without realText's ".0"; used for widths, row
// heights and numbers that have no stored text.
QString number(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// "A1:J36" as a defined name holds it: "$A$1:$J$36".
QString absoluteRange(const QString& range) {
    QStringList ends = range.split(u':');
    for (QString& end : ends) {
        // Each end is split at its first digit and gets a '$' before its letters and before that
        // digit: "J36" splits at 1 into "J" and "36", giving "$J$36". Callers pass only print
        // areas that passed isCellRange.
        qsizetype digit = 0;
        while (digit < end.size() && !end[digit].isDigit()) ++digit;
        end = QLatin1Char('$') + end.left(digit) + QLatin1Char('$') + end.mid(digit);
    }
    return ends.join(u':');
}

// One XML part being written: a stream writer bound to its own byte buffer, opened with a
// standalone 1.0 declaration. finish closes any open elements and the document, then returns the
// bytes.
class Xml {
public:
    Xml() : m_w(&m_bytes) {
        m_w.writeStartDocument(QStringLiteral("1.0"), true);
    }
    QXmlStreamWriter& w() { return m_w; }
    QByteArray finish() {
        m_w.writeEndDocument();
        return m_bytes;
    }

private:
    // Declared before m_w, so the buffer exists when the constructor binds the writer to it.
    QByteArray m_bytes;
    QXmlStreamWriter m_w;
};

}  // namespace

// Seeds the style tables with the entries a new workbook starts from: a font, the fills "none" and
// "gray125", an empty border and the default cell format at index 0. Each entry is then indexed by
// its XML text, and the first sheet is added.
WorkbookWriter::WorkbookWriter() {
    m_styles.fonts.push_back(node(QStringLiteral("font"), {},
                                  {node(QStringLiteral("sz"), {{QStringLiteral("val"), QStringLiteral("11")}}),
                                   node(QStringLiteral("name"), {{QStringLiteral("val"), QStringLiteral("Calibri")}})}));
    m_styles.fills.push_back(
        node(QStringLiteral("fill"), {}, {node(QStringLiteral("patternFill"), {{QStringLiteral("patternType"), QStringLiteral("none")}})}));
    m_styles.fills.push_back(node(QStringLiteral("fill"), {},
                                  {node(QStringLiteral("patternFill"), {{QStringLiteral("patternType"), QStringLiteral("gray125")}})}));
    m_styles.borders.push_back(node(QStringLiteral("border"), {},
                                    {node(QStringLiteral("left")), node(QStringLiteral("right")), node(QStringLiteral("top")),
                                     node(QStringLiteral("bottom")), node(QStringLiteral("diagonal"))}));
    m_styles.cellFormats.push_back(node(QStringLiteral("xf"), {{QStringLiteral("numFmtId"), QStringLiteral("0")},
                                                               {QStringLiteral("fontId"), QStringLiteral("0")},
                                                               {QStringLiteral("fillId"), QStringLiteral("0")},
                                                               {QStringLiteral("borderId"), QStringLiteral("0")},
                                                               {QStringLiteral("xfId"), QStringLiteral("0")}}));
    // Keyed by toXml text, so an imported node whose text equals a default maps to the default's
    // index and is not appended again.
    for (std::size_t i = 0; i < m_styles.fonts.size(); ++i) m_fontIndex.insert(m_styles.fonts[i].toXml(), int(i));
    for (std::size_t i = 0; i < m_styles.fills.size(); ++i) m_fillIndex.insert(m_styles.fills[i].toXml(), int(i));
    m_borderIndex.insert(m_styles.borders[0].toXml(), 0);
    m_formatIndex.insert(m_styles.cellFormats[0].toXml(), 0);
    addSheet(QStringLiteral("Sheet1"), 0);
}

QStringList WorkbookWriter::sheetNames() const {
    QStringList out;
    for (const Worksheet& s : m_sheets) out << s.name;
    return out;
}

// position is clamped to 0..sheetCount(), so -5 inserts first and 99 appends. The name is made
// unique by uniqueSheetName against m_takenNames, and its case-folded form is recorded so later
// names are checked against it whatever their case. Returns the index the sheet landed at.
int WorkbookWriter::addSheet(const QString& name, int position) {
    position = std::clamp(position, 0, sheetCount());
    Worksheet s;
    s.name = uniqueSheetName(name, m_takenNames);
    m_takenNames.insert(s.name.toCaseFolded());
    m_sheets.insert(m_sheets.begin() + position, std::move(s));
    return position;
}

void WorkbookWriter::removeSheet(int index) {
    // The last remaining sheet and out-of-range indices are left alone. Removing a sheet frees its
    // folded name and shifts the indices of the sheets after it down by one.
    if (sheetCount() <= 1 || index < 0 || index >= sheetCount()) return;
    m_takenNames.remove(m_sheets[std::size_t(index)].name.toCaseFolded());
    m_sheets.erase(m_sheets.begin() + index);
}

// Returns the index of an entry whose XML text equals n's, appending n and recording its index
// when there is none. Interning a copy of the default font returns 0 and leaves the table
// unchanged.
int WorkbookWriter::intern(std::vector<XmlNode>& table, QHash<QString, int>& index, const XmlNode& n) {
    const QString key = n.toXml();
    const auto it = index.constFind(key);
    if (it != index.constEnd()) return *it;
    table.push_back(n);
    index.insert(key, int(table.size() - 1));
    return int(table.size() - 1);
}

// One cell format of another workbook as a format of this one: its font,
// fill, border and custom number format taken over, no named cell style.
int WorkbookWriter::importStyle(const StyleSheet& from, int index, QHash<int, int>& done) {
    // A negative or out-of-range index gives -1, which sheetXml writes as no "s" attribute, so
    // unstyled cells stay unstyled.
    if (index < 0 || std::size_t(index) >= from.cellFormats.size()) return -1;
    // done maps source format indices already imported during one copy, so each one is remapped
    // only once and everything that shared a format shares the result.
    if (const auto it = done.constFind(index); it != done.constEnd()) return *it;
    XmlNode xf = from.cellFormats[std::size_t(index)];
    // Replaces one id attribute with the index the referenced source node takes in this writer's
    // table. An unreadable, negative or out-of-range id falls back to 0, the default entry.
    const auto remap = [&](const char* attribute, const std::vector<XmlNode>& source, std::vector<XmlNode>& table,
                           QHash<QString, int>& table_index) {
        bool ok = false;
        const int id = xf.attribute(QLatin1String(attribute)).toInt(&ok);
        if (!ok || id < 0 || std::size_t(id) >= source.size()) {
            xf.setAttribute(QLatin1String(attribute), QStringLiteral("0"));
            return;
        }
        xf.setAttribute(QLatin1String(attribute), QString::number(intern(table, table_index, source[std::size_t(id)])));
    };
    remap("fontId", from.fonts, m_styles.fonts, m_fontIndex);
    remap("fillId", from.fills, m_styles.fills, m_fillIndex);
    remap("borderId", from.borders, m_styles.borders, m_borderIndex);
    // Unreadable or negative ids become 0, and ids below kFirstCustomFormat are kept. A custom id
    // is replaced with this writer's id for the same format code. New codes are numbered from 164
    // in order of first use, so the first new code gets 164 and the second 165. A custom id the
    // source does not define becomes 0.
    bool ok = false;
    const int numFmt = xf.attribute(QStringLiteral("numFmtId")).toInt(&ok);
    if (!ok || numFmt < 0) {
        xf.setAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
    } else if (numFmt >= kFirstCustomFormat) {
        const auto code = from.numberFormats.find(numFmt);
        if (code == from.numberFormats.end()) {
            xf.setAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
        } else {
            int id = m_numberFormatIndex.value(code->second, -1);
            if (id < 0) {
                id = kFirstCustomFormat + int(m_numberFormatIndex.size());
                m_numberFormatIndex.insert(code->second, id);
                m_styles.numberFormats[id] = code->second;
            }
            xf.setAttribute(QStringLiteral("numFmtId"), QString::number(id));
        }
    }
    // Points the format at cell style format 0, the only one toBytes writes, so no named cell
    // style of the source comes along.
    xf.setAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    // The finished format is interned as well, so importing the same look twice, from any source,
    // returns the same index.
    const int out = intern(m_styles.cellFormats, m_formatIndex, xf);
    done.insert(index, out);
    return out;
}

int WorkbookWriter::copySheet(const Worksheet& source, const StyleSheet& styles, int position) {
    // Built aside and placed last, so that a copy that runs out of memory
    // leaves the workbook's sheets as they were.
    Worksheet s = source;
    QHash<int, int> done;
    // Every style reference in cells, row formats and column formats is remapped into this
    // writer's tables. done is shared across all three loops, so a format used by both a row and a
    // cell is imported once.
    for (auto& [key, cell] : s.cells) cell.style = importStyle(styles, cell.style, done);
    for (auto& [row, f] : s.rows) f.style = importStyle(styles, f.style, done);
    for (ColumnFormat& c : s.columns) c.style = importStyle(styles, c.style, done);
    position = addSheet(source.name, position);
    Worksheet& placed = m_sheets[std::size_t(position)];
    // addSheet may have renamed the copy to keep names unique, so the placed name is kept and the
    // rest of the built sheet is moved over it.
    s.name = placed.name;
    placed = std::move(s);
    return position;
}

// Returns null for an unknown sheet or an address outside rows 1..kMaxRow and columns
// 1..kMaxColumn. Otherwise the cell is created if absent and reset to a default Cell with only its
// style kept, so each setter starts clean: putting a number into a text cell drops the text.
Cell* WorkbookWriter::cellAt(int sheet, int row, int column) {
    if (sheet < 0 || sheet >= sheetCount() || row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) return nullptr;
    Cell& c = m_sheets[std::size_t(sheet)].cells[Worksheet::cellKey(row, column)];
    const int style = c.style;
    c = Cell();
    c.style = style;
    return &c;
}

void WorkbookWriter::setText(int sheet, int row, int column, const QString& text) {
    // With empty text the cell stays as cellAt reset it: present and keeping its style. Non-empty
    // text is cut and cleaned by cellText.
    if (Cell* c = cellAt(sheet, row, column); c && !text.isEmpty()) {
        c->type = CellType::String;
        c->text = cellText(text);
    }
}

// numberText keeps the exact digits while the double may round: 9007199254740993 is written as
// those digits even though its double is 9007199254740992.
void WorkbookWriter::setInteger(int sheet, int row, int column, qint64 value) {
    if (Cell* c = cellAt(sheet, row, column)) {
        c->type = CellType::Number;
        c->number = double(value);
        c->numberText = QString::number(value);
    }
}

// Non-finite values are stored as 0, and realText writes 0.0 for them, so the stored number and
// the written text agree.
void WorkbookWriter::setReal(int sheet, int row, int column, double value) {
    if (Cell* c = cellAt(sheet, row, column)) {
        c->type = CellType::Number;
        c->number = std::isfinite(value) ? value : 0.0;
        c->numberText = realText(value);
    }
}

// One leading '=' is dropped: "=SUM(A1:A3)" is stored as "SUM(A1:A3)". The formula text is not
// checked otherwise.
void WorkbookWriter::setFormula(int sheet, int row, int column, const QString& formula) {
    if (Cell* c = cellAt(sheet, row, column)) {
        c->type = CellType::Formula;
        c->text = formula.startsWith(u'=') ? formula.mid(1) : formula;
    }
}

// Builds a one-entry style sheet from the default font, fill, border and cell format with the
// requested changes and runs it through importStyle. The style is therefore interned like an
// imported one, and asking twice for bold with the same fill and format returns the same index.
// Bold is put first among the font's children, and fillColour is written as given into a solid
// fill's fgColor rgb.
int WorkbookWriter::addStyle(const CellStyle& style) {
    XmlNode font = m_styles.fonts[0];
    if (style.bold) font.children.insert(font.children.begin(), node(QStringLiteral("b")));
    XmlNode fill = m_styles.fills[0];
    if (!style.fillColour.isEmpty())
        fill = node(QStringLiteral("fill"), {},
                    {node(QStringLiteral("patternFill"), {{QStringLiteral("patternType"), QStringLiteral("solid")}},
                          {node(QStringLiteral("fgColor"), {{QStringLiteral("rgb"), style.fillColour}})})});
    StyleSheet one;
    one.fonts = {font};
    one.fills = {fill};
    one.borders = {m_styles.borders[0]};
    XmlNode xf = m_styles.cellFormats[0];
    // In the temporary sheet a custom code always sits at id 164; importStyle then maps it to this
    // writer's id for that code.
    xf.setAttribute(QStringLiteral("numFmtId"), QString::number(style.numberFormat.isEmpty() ? 0 : kFirstCustomFormat));
    if (!style.numberFormat.isEmpty()) {
        one.numberFormats[kFirstCustomFormat] = style.numberFormat;
        xf.setAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
    }
    if (style.bold) xf.setAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
    if (!style.fillColour.isEmpty()) xf.setAttribute(QStringLiteral("applyFill"), QStringLiteral("1"));
    one.cellFormats = {xf};
    QHash<int, int> done;
    return importStyle(one, 0, done);
}

// Only the style index is set, and only to a format that already exists in cellFormats. A cell
// missing at that address is created with default contents.
void WorkbookWriter::setStyle(int sheet, int row, int column, int style) {
    if (sheet < 0 || sheet >= sheetCount() || row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) return;
    if (style < 0 || std::size_t(style) >= m_styles.cellFormats.size()) return;
    m_sheets[std::size_t(sheet)].cells[Worksheet::cellKey(row, column)].style = style;
}

// Each call appends an entry for a single column, marked as a custom width; sheetXml sorts the
// entries and trims overlaps when writing.
void WorkbookWriter::setColumnWidth(int sheet, int column, double width) {
    if (sheet < 0 || sheet >= sheetCount() || column < 1 || column > kMaxColumn) return;
    ColumnFormat c;
    c.min = c.max = column;
    c.width = width;
    c.customWidth = true;
    m_sheets[std::size_t(sheet)].columns.push_back(c);
}

// Replaces the sheet's print settings. An area that fails isCellRange clears the print area, page
// counts below 0 become 0, and fit to page with fixed margins is always set.
void WorkbookWriter::setPrintSetup(int sheet, const PrintSetup& setup) {
    if (sheet < 0 || sheet >= sheetCount()) return;
    Worksheet& s = m_sheets[std::size_t(sheet)];
    s.printArea = isCellRange(setup.area) ? setup.area : QString();
    s.pageSetUpProperties = node(QStringLiteral("pageSetUpPr"), {{QStringLiteral("fitToPage"), QStringLiteral("1")}});
    s.pageMargins = node(QStringLiteral("pageMargins"), {{QStringLiteral("left"), QStringLiteral("0.5")},
                                                         {QStringLiteral("right"), QStringLiteral("0.5")},
                                                         {QStringLiteral("top"), QStringLiteral("0.75")},
                                                         {QStringLiteral("bottom"), QStringLiteral("0.75")},
                                                         {QStringLiteral("header"), QStringLiteral("0.3")},
                                                         {QStringLiteral("footer"), QStringLiteral("0.3")}});
    s.pageSetup = node(QStringLiteral("pageSetup"),
                       {{QStringLiteral("paperSize"), QStringLiteral("9")},
                        {QStringLiteral("fitToWidth"), QString::number(std::max(0, setup.pagesWide))},
                        {QStringLiteral("fitToHeight"), QString::number(std::max(0, setup.pagesTall))},
                        {QStringLiteral("orientation"), setup.landscape ? QStringLiteral("landscape")
                                                                        : QStringLiteral("portrait")}});
}

// Only ranges that pass isCellRange are appended; other calls do nothing.
void WorkbookWriter::merge(int sheet, const QString& range) {
    if (sheet >= 0 && sheet < sheetCount() && isCellRange(range)) m_sheets[std::size_t(sheet)].merged << range;
}

// Writes one worksheet part with its elements in this order: sheetPr, dimension, sheetViews,
// sheetFormatPr, cols, sheetData, mergeCells and the print settings. strings gives each text its
// shared-string index, and first marks the sheet as the selected tab.
QByteArray WorkbookWriter::sheetXml(const Worksheet& s, bool first, const QHash<QString, int>& strings) const {
    Xml x;
    QXmlStreamWriter& w = x.w();
    w.writeDefaultNamespace(kMainNs);
    w.writeStartElement(kMainNs, QStringLiteral("worksheet"));
    w.writeNamespace(kRelNs, QStringLiteral("r"));

    // The dimension comes from cells only and starts at 1: cells at B2 and D7 give "A1:D7", and a
    // sheet without cells gives "A1:A1".
    int maxRow = 1, maxColumn = 1;
    for (const auto& [key, c] : s.cells) {
        maxRow = std::max(maxRow, Worksheet::rowOf(key));
        maxColumn = std::max(maxColumn, Worksheet::columnOf(key));
    }
    if (!s.pageSetUpProperties.isNull()) {
        w.writeStartElement(QStringLiteral("sheetPr"));
        writeTree(w, s.pageSetUpProperties);
        w.writeEndElement();
    }
    w.writeEmptyElement(QStringLiteral("dimension"));
    w.writeAttribute(QStringLiteral("ref"), QStringLiteral("A1:") + cellName(maxRow, maxColumn));

    // One selected sheet: the first.
    XmlNode views = s.sheetViews;
    // A sheet without views gets one bare sheetView.
    if (views.isNull() || views.children.empty()) views = node(QStringLiteral("sheetViews"), {}, {node(QStringLiteral("sheetView"))});
    // tabSelected is stripped from every view, and each view is tied to the single workbookView
    // that toBytes writes. Only the first sheet's first view is then marked selected, and views
    // after the first are dropped.
    for (XmlNode& v : views.children) {
        v.removeAttribute(QStringLiteral("tabSelected"));
        v.setAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
    }
    if (first) views.children.front().setAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
    views.children.resize(1);
    writeTree(w, views);

    // A missing sheetFormatPr, or one without a default row height, is replaced with a default row
    // height of 15; children are dropped in either case.
    XmlNode format = s.sheetFormat;
    if (format.isNull() || format.attribute(QStringLiteral("defaultRowHeight")).isEmpty())
        format = node(QStringLiteral("sheetFormatPr"), {{QStringLiteral("defaultRowHeight"), QStringLiteral("15")}});
    format.children.clear();
    writeTree(w, format);

    if (!s.columns.empty()) {
        // Sorted by start on a copy. Each range is moved to begin after the previous one ends and
        // is skipped if nothing is left: entries 1-5, 2-4 and 3-8 are written as 1-5 and 6-8.
        std::vector<ColumnFormat> columns = s.columns;
        std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.min < b.min; });
        w.writeStartElement(QStringLiteral("cols"));
        int next = 1;
        for (ColumnFormat c : columns) {
            c.min = std::max(c.min, next);  // ranges may not overlap
            if (c.max < c.min) continue;
            next = c.max + 1;
            w.writeEmptyElement(QStringLiteral("col"));
            w.writeAttribute(QStringLiteral("min"), QString::number(c.min));
            w.writeAttribute(QStringLiteral("max"), QString::number(c.max));
            if (c.width > 0) w.writeAttribute(QStringLiteral("width"), number(c.width));
            if (c.style >= 0) w.writeAttribute(QStringLiteral("style"), QString::number(c.style));
            if (c.hidden) w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
            if (c.customWidth) w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }

    w.writeStartElement(QStringLiteral("sheetData"));
    // Rows come out in ascending order, one for each number that has a row format or a cell, so a
    // formatted row without cells is still written.
    std::set<int> rowNumbers;
    for (const auto& [row, f] : s.rows) rowNumbers.insert(row);
    for (const auto& [key, c] : s.cells) rowNumbers.insert(Worksheet::rowOf(key));
    // The cell iterator advances only while its row matches the current row, so this single walk
    // needs s.cells to iterate in ascending row order.
    auto cell = s.cells.begin();
    for (int row : rowNumbers) {
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QString::number(row));
        if (const auto f = s.rows.find(row); f != s.rows.end()) {
            if (f->second.height > 0) w.writeAttribute(QStringLiteral("ht"), number(f->second.height));
            if (f->second.customHeight) w.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
            if (f->second.hidden) w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
            if (f->second.style >= 0) {
                w.writeAttribute(QStringLiteral("s"), QString::number(f->second.style));
                w.writeAttribute(QStringLiteral("customFormat"), QStringLiteral("1"));
            }
        }
        for (; cell != s.cells.end() && Worksheet::rowOf(cell->first) == row; ++cell) {
            const Cell& c = cell->second;
            w.writeStartElement(QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), cellName(row, Worksheet::columnOf(cell->first)));
            if (c.style >= 0) w.writeAttribute(QStringLiteral("s"), QString::number(c.style));
            switch (c.type) {
            case CellType::Empty: break;
            case CellType::Number:
                // The digits stored by setInteger or setReal are written as they stand; a number
                // without stored text falls back to its shortest form.
                w.writeTextElement(QStringLiteral("v"), c.numberText.isEmpty() ? number(c.number) : c.numberText);
                break;
            case CellType::String:
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                // Every String cell's text is in strings, because toBytes collects them from these
                // same cells before any sheet is written.
                w.writeTextElement(QStringLiteral("v"), QString::number(strings.value(c.text)));
                break;
            case CellType::Boolean:
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
                w.writeTextElement(QStringLiteral("v"), c.boolean ? QStringLiteral("1") : QStringLiteral("0"));
                break;
            case CellType::Error:
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("e"));
                w.writeTextElement(QStringLiteral("v"), c.text);
                break;
            case CellType::Formula:
                // Only the formula is written, with no cached <v>. Its kind, range and shared
                // index are written only when they are set.
                w.writeStartElement(QStringLiteral("f"));
                if (!c.formulaKind.isEmpty()) w.writeAttribute(QStringLiteral("t"), c.formulaKind);
                if (!c.formulaRef.isEmpty()) w.writeAttribute(QStringLiteral("ref"), c.formulaRef);
                if (!c.formulaShared.isEmpty()) w.writeAttribute(QStringLiteral("si"), c.formulaShared);
                w.writeCharacters(c.text);
                w.writeEndElement();
                break;
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();  // sheetData

    if (!s.merged.isEmpty()) {
        w.writeStartElement(QStringLiteral("mergeCells"));
        w.writeAttribute(QStringLiteral("count"), QString::number(s.merged.size()));
        for (const QString& m : s.merged) {
            w.writeEmptyElement(QStringLiteral("mergeCell"));
            w.writeAttribute(QStringLiteral("ref"), m);
        }
        w.writeEndElement();
    }
    // Printing, in the order the format requires; none of them has children.
    for (const XmlNode* n : {&s.printOptions, &s.pageMargins, &s.pageSetup}) {
        if (n->isNull()) continue;
        // Works on copies, so the sheet's own nodes are left untouched.
        XmlNode bare = *n;
        bare.children.clear();
        bare.text.clear();
        writeTree(w, bare);
    }
    w.writeEndElement();
    return x.finish();
}

// Builds every part in memory, then zips them. save treats an empty result as failure.
QByteArray WorkbookWriter::toBytes(QString* error) const {
    // Shared strings in the order first met.
    QStringList strings;
    QHash<QString, int> stringIndex;
    // Only String cells count. A text used in many cells is stored once, at the index of its first
    // use, scanning sheets in order and each sheet's cells in iteration order.
    for (const Worksheet& s : m_sheets)
        for (const auto& [key, c] : s.cells)
            if (c.type == CellType::String && !stringIndex.contains(c.text)) {
                stringIndex.insert(c.text, int(strings.size()));
                strings << c.text;
            }

    std::vector<ZipPart> parts;
    {
        Xml x;
        QXmlStreamWriter& w = x.w();
        w.writeDefaultNamespace(kContentTypesNs);
        w.writeStartElement(kContentTypesNs, QStringLiteral("Types"));
        const auto def = [&](const char* ext, const char* type) {
            w.writeEmptyElement(QStringLiteral("Default"));
            w.writeAttribute(QStringLiteral("Extension"), QLatin1String(ext));
            w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        const auto over = [&](const QString& part, const char* type) {
            w.writeEmptyElement(QStringLiteral("Override"));
            w.writeAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part);
            w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        // The defaults cover the .rels and .xml extensions. Overrides give the workbook, each
        // sheet, the styles and the shared strings their own types, using the same sheetN
        // numbering as the parts written below.
        def("rels", "application/vnd.openxmlformats-package.relationships+xml");
        def("xml", "application/xml");
        over(QStringLiteral("xl/workbook.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        for (int i = 0; i < sheetCount(); ++i)
            over(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                 "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        over(QStringLiteral("xl/styles.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        over(QStringLiteral("xl/sharedStrings.xml"),
             "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
        w.writeEndElement();
        parts.emplace_back(QStringLiteral("[Content_Types].xml"), x.finish());
    }
    // Writes one relationships part, with ids rId1, rId2 and so on in list order.
    const auto relationships = [&](const QString& part, const std::vector<std::pair<QString, QString>>& targets) {
        Xml x;
        QXmlStreamWriter& w = x.w();
        w.writeDefaultNamespace(kPackageRelNs);
        w.writeStartElement(kPackageRelNs, QStringLiteral("Relationships"));
        int id = 0;
        for (const auto& [type, target] : targets) {
            w.writeEmptyElement(QStringLiteral("Relationship"));
            w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(++id));
            w.writeAttribute(QStringLiteral("Type"), type);
            w.writeAttribute(QStringLiteral("Target"), target);
        }
        w.writeEndElement();
        parts.emplace_back(part, x.finish());
    };
    const QString officeRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    relationships(QStringLiteral("_rels/.rels"), {{officeRel + QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}});
    {
        // Sheet relationships come first, so sheet i+1 gets rId(i+1), matching the r:id its sheet
        // element gets below. Styles and shared strings follow as rId(n+1) and rId(n+2).
        std::vector<std::pair<QString, QString>> targets;
        for (int i = 0; i < sheetCount(); ++i)
            targets.emplace_back(officeRel + QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet%1.xml").arg(i + 1));
        targets.emplace_back(officeRel + QStringLiteral("styles"), QStringLiteral("styles.xml"));
        targets.emplace_back(officeRel + QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml"));
        relationships(QStringLiteral("xl/_rels/workbook.xml.rels"), targets);
    }
    {
        Xml x;
        QXmlStreamWriter& w = x.w();
        w.writeDefaultNamespace(kMainNs);
        w.writeStartElement(kMainNs, QStringLiteral("workbook"));
        w.writeNamespace(kRelNs, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("bookViews"));
        w.writeEmptyElement(QStringLiteral("workbookView"));
        w.writeAttribute(QStringLiteral("activeTab"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("sheets"));
        for (int i = 0; i < sheetCount(); ++i) {
            w.writeEmptyElement(QStringLiteral("sheet"));
            w.writeAttribute(QStringLiteral("name"), m_sheets[std::size_t(i)].name);
            // sheetId and r:id are both the position plus one: with three sheets, the second is
            // sheetId 2, rId2 and part sheet2.xml.
            w.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            w.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        w.writeEndElement();
        // definedNames is opened at the first sheet that has a print area, so a workbook without
        // any writes no empty element.
        bool printAreas = false;
        for (int i = 0; i < sheetCount(); ++i) {
            const Worksheet& sheet = m_sheets[std::size_t(i)];
            if (sheet.printArea.isEmpty()) continue;
            if (!printAreas) w.writeStartElement(QStringLiteral("definedNames"));
            printAreas = true;
            w.writeStartElement(QStringLiteral("definedName"));
            w.writeAttribute(QStringLiteral("name"), QStringLiteral("_xlnm.Print_Area"));
            // localSheetId is the zero-based position. The name is quoted with inner quotes
            // doubled, so sheet Q'4 Plan with area A1:J36 gives 'Q''4 Plan'!$A$1:$J$36.
            w.writeAttribute(QStringLiteral("localSheetId"), QString::number(i));
            w.writeCharacters(QLatin1Char('\'') + QString(sheet.name).replace(u'\'', QStringLiteral("''")) +
                              QStringLiteral("'!") + absoluteRange(sheet.printArea));
            w.writeEndElement();
        }
        if (printAreas) w.writeEndElement();
        // Results are not stored: the spreadsheet works them out on opening.
        w.writeEmptyElement(QStringLiteral("calcPr"));
        w.writeAttribute(QStringLiteral("calcId"), QStringLiteral("191029"));
        w.writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
        w.writeEndElement();
        parts.emplace_back(QStringLiteral("xl/workbook.xml"), x.finish());
    }
    // Sheet parts are numbered by position, and only the first is marked selected.
    for (int i = 0; i < sheetCount(); ++i)
        parts.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                           sheetXml(m_sheets[std::size_t(i)], i == 0, stringIndex));
    {
        Xml x;
        QXmlStreamWriter& w = x.w();
        w.writeDefaultNamespace(kMainNs);
        w.writeStartElement(kMainNs, QStringLiteral("styleSheet"));
        // numFmts is written only when a custom format exists, with ids in the map's order.
        if (!m_styles.numberFormats.empty()) {
            w.writeStartElement(QStringLiteral("numFmts"));
            w.writeAttribute(QStringLiteral("count"), QString::number(m_styles.numberFormats.size()));
            for (const auto& [id, code] : m_styles.numberFormats) {
                w.writeEmptyElement(QStringLiteral("numFmt"));
                w.writeAttribute(QStringLiteral("numFmtId"), QString::number(id));
                w.writeAttribute(QStringLiteral("formatCode"), code);
            }
            w.writeEndElement();
        }
        const auto table = [&](const char* name, const std::vector<XmlNode>& nodes) {
            w.writeStartElement(QLatin1String(name));
            w.writeAttribute(QStringLiteral("count"), QString::number(nodes.size()));
            for (const XmlNode& n : nodes) writeTree(w, n);
            w.writeEndElement();
        };
        table("fonts", m_styles.fonts);
        table("fills", m_styles.fills);
        table("borders", m_styles.borders);
        // One fixed cell style format and one "Normal" cell style: the xfId 0 that the default
        // format and every imported format point to.
        table("cellStyleXfs", {node(QStringLiteral("xf"), {{QStringLiteral("numFmtId"), QStringLiteral("0")},
                                                           {QStringLiteral("fontId"), QStringLiteral("0")},
                                                           {QStringLiteral("fillId"), QStringLiteral("0")},
                                                           {QStringLiteral("borderId"), QStringLiteral("0")}})});
        table("cellXfs", m_styles.cellFormats);
        table("cellStyles", {node(QStringLiteral("cellStyle"), {{QStringLiteral("name"), QStringLiteral("Normal")},
                                                                {QStringLiteral("xfId"), QStringLiteral("0")},
                                                                {QStringLiteral("builtinId"), QStringLiteral("0")}})});
        w.writeEndElement();
        parts.emplace_back(QStringLiteral("xl/styles.xml"), x.finish());
    }
    {
        Xml x;
        QXmlStreamWriter& w = x.w();
        w.writeDefaultNamespace(kMainNs);
        // Each text is stored once, so count and uniqueCount are both the number of distinct
        // strings.
        w.writeStartElement(kMainNs, QStringLiteral("sst"));
        w.writeAttribute(QStringLiteral("count"), QString::number(strings.size()));
        w.writeAttribute(QStringLiteral("uniqueCount"), QString::number(strings.size()));
        for (const QString& s : strings) {
            w.writeStartElement(QStringLiteral("si"));
            w.writeStartElement(QStringLiteral("t"));
            // Text with leading or trailing whitespace gets xml:space="preserve" so that the
            // whitespace survives a read: "a " gets it and "a" does not.
            if (s != s.trimmed()) w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(s);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), x.finish());
    }

    return zipParts(parts, error);
}

// An empty result from toBytes stops the save before any file is written; otherwise the bytes go
// to writeFileAtomically.
bool WorkbookWriter::save(const QString& path, QString* error) const {
    const QByteArray bytes = toBytes(error);
    if (bytes.isEmpty()) return false;
    return writeFileAtomically(path, bytes, error);
}

}  // namespace qel::workbook
