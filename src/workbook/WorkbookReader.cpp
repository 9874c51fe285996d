/*
 * Reads a zipped spreadsheet workbook, from a file or from bytes, into its sheets, shared strings
 * and style tables, within the bounds of WorkbookLimits. ZipSource opens the zip, counts its
 * entries, maps their names regardless of case, and hands out each part only once through a
 * PartStream, which charges the unpacked bytes against a per-part bound and a total budget. read()
 * follows the package relationships to the workbook part, then that part's relationships to the
 * worksheets, the shared strings and the styles, and parses each worksheet with SheetParser. Any
 * failure, including running out of memory, leaves the reader empty and sets one error text.
 */
#include "workbook/WorkbookReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <map>
#include <memory>
#include <new>

namespace qel::workbook {

class ZipSource;

// One part of the zip as it unpacks, for a reader that takes it as it
// streams: past the part's bound or the workbook's budget, or damaged, it
// reads as an error, and finish() says which.
class PartStream : public QIODevice {
public:
    // m_file reads whichever entry the zip has current when start() opens it, so ZipSource::stream
    // selects the entry before it builds the stream.
    PartStream(QuaZip* zip, ZipSource& source, const QString& part) : m_file(zip), m_source(source), m_part(part) {}
    // Covers a stream that is dropped without finish(), for example when a read fails part way.
    ~PartStream() override {
        if (m_file.isOpen()) m_file.close();
    }

    // The calls go in order start(), reads, then finish(); finish() turns a stop inside readData
    // into the error text.
    bool start(QString* error);
    bool finish(QString* error);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QuaZipFile m_file;
    ZipSource& m_source;
    QString m_part;
    // Unpacked bytes of this part read so far.
    qint64 m_size = 0;
    QString m_why;  // why the part stopped short
};

// The zip under a workbook, its entries counted and every part read with
// the size bounds (the size the directory claims is not trusted). Each part
// is read at most once: a part that relationships name again is not a
// second reason to unpack it, and the bytes of the whole workbook share one
// budget.
class ZipSource {
public:
    ZipSource(QIODevice* device, const WorkbookLimits& limits) : m_zip(device), m_limits(limits) {}

    // Fails when the device is not a zip, when the entry count is negative or above maxEntries, or
    // when the name list disagrees with that count.
    bool open(QString* error) {
        if (!m_zip.open(QuaZip::mdUnzip)) return fail(error, QStringLiteral("not a workbook (not a zip file)"));
        const int count = m_zip.getEntriesCount();
        if (count < 0) return fail(error, QStringLiteral("not a workbook (damaged zip directory)"));
        if (count > m_limits.maxEntries)
            return fail(error, QStringLiteral("more than %1 parts in the workbook").arg(m_limits.maxEntries));
        const QStringList names = m_zip.getFileNameList();
        if (names.size() != count) return fail(error, QStringLiteral("damaged zip directory"));
        // Names that differ only in letter case share one key; the later name in the list replaces
        // the earlier.
        for (const QString& n : names) m_names.insert(n.toLower(), n);
        return true;
    }

    bool has(const QString& part) const { return m_names.contains(part.toLower()); }
    const WorkbookLimits& limits() const { return m_limits; }

    // The budget left, and what is kept of a part beyond its bytes taken
    // from it (the style records).
    qint64 room() const { return m_limits.maxTotalBytes - m_total; }
    void spend(qint64 bytes) { m_total += bytes; }

    // The part, opened to be read as it unpacks; null when it is missing,
    // was read before or cannot be opened.
    std::unique_ptr<PartStream> stream(const QString& part, QString* error) {
        // Looked up regardless of case, while m_read keeps the stored name, so a part asked for
        // twice under different spellings is still refused the second time.
        const auto it = m_names.constFind(part.toLower());
        if (it == m_names.constEnd()) return fail(error, QStringLiteral("the part %1 is missing").arg(part)), nullptr;
        if (m_read.contains(*it))
            return fail(error, QStringLiteral("the part %1 is named more than once").arg(part)), nullptr;
        // The part is marked before it is opened, so a part that fails to open cannot be asked for
        // again either.
        m_read.insert(*it);
        if (!m_zip.setCurrentFile(*it, QuaZip::csSensitive))
            return fail(error, QStringLiteral("the part %1 cannot be found").arg(part)), nullptr;
        auto s = std::make_unique<PartStream>(&m_zip, *this, part);
        if (!s->start(error)) return nullptr;
        return s;
    }

    // The part whole.
    bool read(const QString& part, QByteArray* out, QString* error) {
        const std::unique_ptr<PartStream> s = stream(part, error);
        if (!s) return false;
        out->clear();
        char buffer[65536];
        qint64 n = 0;
        while ((n = s->read(buffer, sizeof buffer)) > 0) out->append(buffer, qsizetype(n));
        return s->finish(error);
    }

    // Always returns false; stream() uses it in a comma expression to return null after setting
    // the error.
    static bool fail(QString* error, const QString& why) {
        if (error) *error = why;
        return false;
    }

private:
    QuaZip m_zip;
    const WorkbookLimits& m_limits;
    QHash<QString, QString> m_names;  // lower case -> as stored
    QSet<QString> m_read;             // as stored
    qint64 m_total = 0;
};

bool PartStream::start(QString* error) {
    // The device is opened unbuffered so that every read passes through readData and is counted as
    // it arrives.
    if (!m_file.open(QIODevice::ReadOnly) || !open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return ZipSource::fail(error, QStringLiteral("the part %1 cannot be read").arg(m_part));
    return true;
}

qint64 PartStream::readData(char* data, qint64 max) {
    // Once stopped, every later read fails as well, so a caller cannot read past a bound.
    if (!m_why.isEmpty()) return -1;
    const qint64 n = m_file.read(data, max);
    const WorkbookLimits& limits = m_source.limits();
    if (n < 0) {
        m_why = QStringLiteral("the part %1 is damaged").arg(m_part);
        return -1;
    }
    m_size += n;
    // The chunk that crosses a bound is charged but not handed out: with maxPartBytes at 32 MiB, a
    // read that brings the part to 32 MiB plus one byte returns -1.
    m_source.spend(n);
    // The per-part bound is checked first, so its message wins when both bounds are passed.
    if (m_size > limits.maxPartBytes)
        m_why = QStringLiteral("the part %1 is larger than %2 bytes").arg(m_part).arg(limits.maxPartBytes);
    else if (m_source.room() < 0)
        m_why = QStringLiteral("the parts unpack to more than %1 bytes").arg(limits.maxTotalBytes);
    return m_why.isEmpty() ? n : -1;
}

bool PartStream::finish(QString* error) {
    m_file.close();
    // A stop recorded by readData takes precedence over the zip's own error status.
    if (!m_why.isEmpty()) return ZipSource::fail(error, m_why);
    if (m_file.getZipError() != UNZ_OK)
        return ZipSource::fail(error, QStringLiteral("the part %1 is damaged").arg(m_part));
    return true;
}

namespace {

struct Relationship {
    QString id, type, target;
};

// Compares only the last segment of the relationship type, with its slash and in exact case.
bool typeIs(const QString& type, const char* last) { return type.endsWith(QLatin1Char('/') + QLatin1String(last)); }

// A target relative to the folder of the part that names it; empty when it
// leaves the zip.
QString resolvePart(const QString& folder, const QString& target) {
    // A leading "/" resolves from the root of the zip, anything else from the folder. From "xl/",
    // "../docProps/app.xml" becomes "docProps/app.xml", while "../../x" empties the list at the
    // second ".." and gives an empty result. Empty and "." segments are dropped.
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
    QStringList out;
    for (const QString& seg : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (seg == QLatin1String(".")) continue;
        if (seg == QLatin1String("..")) {
            if (out.isEmpty()) return {};
            out.removeLast();
            continue;
        }
        out << seg;
    }
    return out.join(QLatin1Char('/'));
}

QString folderOf(const QString& part) {
    const qsizetype at = part.lastIndexOf(QLatin1Char('/'));
    // "xl/workbook.xml" gives "xl/"; a name without a slash gives empty.
    return at < 0 ? QString() : part.left(at + 1);
}

QString relsOf(const QString& part) {
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(folderOf(part).size()) + QStringLiteral(".rels");
}

bool failWith(QString* error, const QString& part, const QString& why) {
    if (error) *error = part.isEmpty() ? why : QStringLiteral("%1: %2").arg(part, why);
    return false;
}

// Returns true after writing the error, so callers can write "return !xmlFailed(...)".
bool xmlFailed(BoundedXml& x, const QString& part, QString* error) {
    if (!x.failed()) return false;
    failWith(error, part, x.error());
    return true;
}

// Internal relationships of a part (external targets are never followed).
bool readRelationships(ZipSource& zip, const QString& relsPart, const QString& folder, const WorkbookLimits& limits,
                       std::vector<Relationship>* out, QString* error) {
    QByteArray bytes;
    if (!zip.read(relsPart, &bytes, error)) return false;
    BoundedXml x(bytes, limits.maxDepth);
    while (true) {
        const auto t = x.next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) break;
        if (t != QXmlStreamReader::StartElement || x.name() != QLatin1String("Relationship")) continue;
        // TargetMode is compared without regard to case; targets that climb out of the zip are
        // dropped at 856.
        if (x.attribute("TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) continue;
        Relationship r{x.attribute("Id"), x.attribute("Type"), resolvePart(folder, x.attribute("Target"))};
        if (!r.target.isEmpty()) out->push_back(r);
    }
    return !xmlFailed(x, relsPart, error);
}

QString relationshipId(const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) return a.value().toString();
    return {};
}

// The fallback is used when the attribute is missing or is not an integer.
int intAttribute(const XmlNode& n, const char* name, int fallback) {
    bool ok = false;
    const int v = n.attribute(QLatin1String(name)).toInt(&ok);
    return ok ? v : fallback;
}

// The style lists, read record by record as the part streams: each list
// holds at most the spreadsheet's own count, and what its records keep is
// taken from the workbook's byte budget, so that neither a list of a
// million records nor a few records of a million children unfolds into
// memory.
bool readStyles(ZipSource& zip, const QString& part, const WorkbookLimits& limits, StyleSheet* styles, QString* error) {
    // Streamed rather than read whole, so records are bounded while the part unpacks.
    const std::unique_ptr<PartStream> stream = zip.stream(part, error);
    if (!stream) return false;
    BoundedXml x(stream.get(), limits.maxDepth);
    qint64 kept = 0;  // what the records hold
    const auto list = [&](const char* what, const auto& keep) {
        // at is the depth of the list element, so the walk ends when that element closes.
        const int at = x.depth();
        int count = 0;
        while (true) {
            const auto t = x.next();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) return;
            if (t == QXmlStreamReader::EndElement && x.depth() < at) return;
            if (t != QXmlStreamReader::StartElement) continue;
            // Children in another namespace, and extLst, are skipped without being counted or
            // kept.
            if (!x.inMainNamespace() || x.name() == QLatin1String("extLst")) {
                x.skipElement();
                continue;
            }
            if (++count > limits.maxStyleRecords)
                return x.fail(QStringLiteral("more than %1 %2").arg(limits.maxStyleRecords).arg(QLatin1String(what)));
            // The room left after both streamed and kept bytes; readTree lowers it by what it
            // keeps. With room 1000 and kept 200, before is 800; a record of 150 leaves room at
            // 650 and kept at 350.
            const qint64 before = zip.room() - kept;
            qint64 room = before;
            XmlNode record = x.readTree(&room);
            kept += before - room;
            if (room < 0)
                return x.fail(QStringLiteral("the styles unpack to more than %1 bytes").arg(limits.maxTotalBytes));
            keep(std::move(record));
        }
    };
    // Builds a sink that appends each record to the given list.
    const auto into = [](std::vector<XmlNode>& records) {
        return [&records](XmlNode&& record) { records.push_back(std::move(record)); };
    };
    while (true) {
        const auto t = x.next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) break;
        // Only the direct children of the root element are lists.
        if (t != QXmlStreamReader::StartElement || x.depth() != 2) continue;
        const QStringView n = x.name();
        if (n == QLatin1String("numFmts")) {
            list("number formats", [&](XmlNode&& f) {
                // A record without a valid numFmtId is filed under -1; a repeated id replaces the
                // earlier format.
                styles->numberFormats[intAttribute(f, "numFmtId", -1)] = f.attribute(QStringLiteral("formatCode"));
            });
        } else if (n == QLatin1String("fonts")) {
            list("fonts", into(styles->fonts));
        } else if (n == QLatin1String("fills")) {
            list("fills", into(styles->fills));
        } else if (n == QLatin1String("borders")) {
            list("borders", into(styles->borders));
        } else if (n == QLatin1String("cellXfs")) {
            list("cell formats", into(styles->cellFormats));
        } else {
            x.skipElement();
        }
    }
    zip.spend(kept);
    // A part cut short by its bounds reads as an early end: the bound is the reason.
    if (!stream->finish(error)) return false;
    return !xmlFailed(x, part, error);
}

bool readSharedStrings(ZipSource& zip, const QString& part, const WorkbookLimits& limits, QStringList* strings,
                       QString* error) {
    QByteArray bytes;
    if (!zip.read(part, &bytes, error)) return false;
    BoundedXml x(bytes, limits.maxDepth);
    while (true) {
        const auto t = x.next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) break;
        // Strings are appended in document order, so a cell's index is its position in this list.
        if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("si")) strings->append(x.readText());
    }
    return !xmlFailed(x, part, error);
}

// The characters of the current element and everything under it.
QString elementText(BoundedXml& x) {
    QString out;
    const int at = x.depth();
    while (true) {
        const auto t = x.next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) return out;
        if (t == QXmlStreamReader::EndElement && x.depth() < at) return out;
        if (t == QXmlStreamReader::Characters) out += x.reader().text();
    }
}

// Parses one worksheet part into a Worksheet. The styles and shared strings must be read first,
// because cell style and string indexes are checked against them.
class SheetParser {
public:
    SheetParser(const QByteArray& bytes, const WorkbookLimits& limits, const StyleSheet& styles,
                const QStringList& strings, Worksheet& sheet)
        : m_x(bytes, limits.maxDepth), m_styles(styles), m_strings(strings), m_sheet(sheet) {}

    bool run(const QString& part, QString* error) {
        while (true) {
            const auto t = m_x.next();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) break;
            if (t != QXmlStreamReader::StartElement) continue;
            const QStringView n = m_x.name();
            // The root element is passed through, so its children are visited at depth 2.
            if (m_x.depth() == 1) continue;  // the worksheet itself
            if (m_x.depth() != 2) {
                m_x.skipElement();
                continue;
            }
            // A repeated section replaces the earlier one, except columns and merged ranges, which
            // append.
            if (n == QLatin1String("sheetViews"))
                m_sheet.sheetViews = m_x.readTree();
            else if (n == QLatin1String("sheetFormatPr"))
                m_sheet.sheetFormat = m_x.readTree();
            else if (n == QLatin1String("cols"))
                columns();
            else if (n == QLatin1String("sheetData"))
                rows();
            else if (n == QLatin1String("mergeCells"))
                merges();
            else if (n == QLatin1String("sheetPr"))
                pageSetUpProperties(m_x.readTree());
            else if (n == QLatin1String("printOptions"))
                m_sheet.printOptions = m_x.readTree();
            else if (n == QLatin1String("pageMargins"))
                m_sheet.pageMargins = m_x.readTree();
            else if (n == QLatin1String("pageSetup"))
                m_sheet.pageSetup = m_x.readTree();
            else
                m_x.skipElement();
        }
        return !xmlFailed(m_x, part, error);
    }

private:
    // Of the sheet's properties only the fit-to-page flag is printing.
    void pageSetUpProperties(const XmlNode& properties) {
        // Only pageSetUpPr is kept; if it appears more than once, the last one wins.
        for (const XmlNode& c : properties.children)
            if (c.name == QLatin1String("pageSetUpPr")) m_sheet.pageSetUpProperties = c;
    }
    int style(const QString& s) const {
        bool ok = false;
        const int v = s.toInt(&ok);
        // An index that is not a number, or that lies outside the cell formats read, gives -1;
        // without a styles part every style is -1.
        return ok && v >= 0 && std::size_t(v) < m_styles.cellFormats.size() ? v : -1;
    }
    static double number(const QString& s, bool* ok) { return s.toDouble(ok); }

    void columns() {
        const int at = m_x.depth();
        while (true) {
            const auto t = m_x.next();
            if (t == QXmlStreamReader::Invalid || (t == QXmlStreamReader::EndElement && m_x.depth() < at)) return;
            if (t != QXmlStreamReader::StartElement) continue;
            if (m_x.name() == QLatin1String("col")) {
                ColumnFormat c;
                bool okMin = false, okMax = false;
                c.min = m_x.attribute("min").toInt(&okMin);
                c.max = m_x.attribute("max").toInt(&okMax);
                // One bad column range fails the whole workbook.
                if (!okMin || !okMax || c.min < 1 || c.max < c.min || c.max > kMaxColumn)
                    return m_x.fail(QStringLiteral("a column outside the sheet"));
                bool ok = false;
                c.width = m_x.attribute("width").toDouble(&ok);
                if (!ok) c.width = 0;
                c.customWidth = isTrue(m_x.attribute("customWidth"));
                c.hidden = isTrue(m_x.attribute("hidden"));
                c.style = style(m_x.attribute("style"));
                m_sheet.columns.push_back(c);
            }
            // Skips the rest of a col element, and any other child, whole.
            m_x.skipElement();
        }
    }

    // Only "1" and "true", in exact case, count as true.
    static bool isTrue(const QString& v) { return v == QLatin1String("1") || v == QLatin1String("true"); }

    void rows() {
        const int at = m_x.depth();
        int lastRow = 0;
        while (true) {
            const auto t = m_x.next();
            if (t == QXmlStreamReader::Invalid || (t == QXmlStreamReader::EndElement && m_x.depth() < at)) return;
            if (t != QXmlStreamReader::StartElement) continue;
            if (m_x.name() != QLatin1String("row")) {
                m_x.skipElement();
                continue;
            }
            const QString r = m_x.attribute("r");
            bool ok = true;
            // A row without r follows the previous one, and the first such row is 1. Rows are not
            // required to ascend.
            const int row = r.isEmpty() ? lastRow + 1 : r.toInt(&ok);
            if (!ok || row < 1 || row > kMaxRow) return m_x.fail(QStringLiteral("a row outside the sheet"));
            lastRow = row;
            RowFormat f;
            f.height = m_x.attribute("ht").toDouble(&ok);
            if (!ok) f.height = 0;
            f.customHeight = isTrue(m_x.attribute("customHeight"));
            f.hidden = isTrue(m_x.attribute("hidden"));
            // A row's style is taken only when customFormat is set.
            if (isTrue(m_x.attribute("customFormat"))) f.style = style(m_x.attribute("s"));
            // Rows with only default formatting are not stored.
            if (f.height > 0 || f.customHeight || f.hidden || f.style >= 0) m_sheet.rows[row] = f;
            cells(row);
            // A failure inside the row's cells ends the sheet data.
            if (m_x.failed()) return;
        }
    }

    void cells(int row) {
        const int at = m_x.depth();
        int lastColumn = 0;
        while (true) {
            const auto t = m_x.next();
            if (t == QXmlStreamReader::Invalid || (t == QXmlStreamReader::EndElement && m_x.depth() < at)) return;
            if (t != QXmlStreamReader::StartElement) continue;
            if (m_x.name() != QLatin1String("c")) {
                m_x.skipElement();
                continue;
            }
            // A cell without r takes the column after the previous cell of this row. A cell whose
            // r names another row is stored under that row.
            int cellRow = row, column = lastColumn + 1;
            const QString ref = m_x.attribute("r");
            if (!ref.isEmpty() && !parseCellName(ref, &cellRow, &column))
                return m_x.fail(QStringLiteral("a cell outside the sheet (%1)").arg(ref.left(20)));
            // Reached only by cells without r that come after column 16384.
            if (column > kMaxColumn) return m_x.fail(QStringLiteral("a cell outside the sheet"));
            lastColumn = column;
            Cell c;
            c.style = style(m_x.attribute("s"));
            const QString type = m_x.attribute("t");
            QString value, inlineText, formula;
            bool hasValue = false, hasInline = false, hasFormula = false;
            const int cellAt = m_x.depth();
            while (true) {
                const auto ct = m_x.next();
                if (ct == QXmlStreamReader::Invalid) return;
                if (ct == QXmlStreamReader::EndElement && m_x.depth() < cellAt) break;
                if (ct != QXmlStreamReader::StartElement) continue;
                const QStringView n = m_x.name();
                if (n == QLatin1String("v")) {
                    value = elementText(m_x);
                    hasValue = true;
                } else if (n == QLatin1String("is")) {
                    inlineText = m_x.readText();
                    hasInline = true;
                } else if (n == QLatin1String("f")) {
                    c.formulaKind = m_x.attribute("t");
                    c.formulaRef = m_x.attribute("ref");
                    c.formulaShared = m_x.attribute("si");
                    formula = elementText(m_x);
                    hasFormula = true;
                } else {
                    m_x.skipElement();
                }
            }
            // A formula takes precedence over the cached value, which is dropped. A shared formula
            // with no text of its own still counts as a formula.
            if (hasFormula && (!formula.isEmpty() || c.formulaKind == QLatin1String("shared"))) {
                c.type = CellType::Formula;
                c.text = formula;
            } else if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = value.trimmed().toInt(&ok);
                // An index that is not a number, or that lies beyond the shared strings, fails the
                // workbook.
                if (!ok || i < 0 || i >= m_strings.size())
                    return m_x.fail(QStringLiteral("a cell names a shared string that does not exist"));
                c.type = CellType::String;
                c.text = m_strings[i];
            } else if (type == QLatin1String("inlineStr")) {
                c.type = hasInline ? CellType::String : CellType::Empty;
                c.text = inlineText;
            } else if (type == QLatin1String("str") || type == QLatin1String("d")) {
                c.type = hasValue ? CellType::String : CellType::Empty;
                c.text = value;
            } else if (type == QLatin1String("b")) {
                c.type = hasValue ? CellType::Boolean : CellType::Empty;
                // Only "1" reads as true.
                c.boolean = value.trimmed() == QLatin1String("1");
            } else if (type == QLatin1String("e")) {
                c.type = CellType::Error;
                c.text = value;
            } else if (hasValue) {
                bool ok = false;
                c.numberText = value.trimmed();
                c.number = number(c.numberText, &ok);
                if (!ok) return m_x.fail(QStringLiteral("a cell holds a damaged number"));
                c.type = CellType::Number;
            }
            // Empty cells without a style are not stored, and a later cell at the same position
            // replaces an earlier one.
            if (c.type != CellType::Empty || c.style >= 0) m_sheet.cells[Worksheet::cellKey(cellRow, column)] = c;
        }
    }

    void merges() {
        const int at = m_x.depth();
        while (true) {
            const auto t = m_x.next();
            if (t == QXmlStreamReader::Invalid || (t == QXmlStreamReader::EndElement && m_x.depth() < at)) return;
            if (t != QXmlStreamReader::StartElement) continue;
            if (m_x.name() == QLatin1String("mergeCell")) {
                const QString ref = m_x.attribute("ref");
                // One bad range fails the whole workbook.
                if (!isCellRange(ref)) return m_x.fail(QStringLiteral("a merged range outside the sheet"));
                m_sheet.merged << ref;
            }
            m_x.skipElement();
        }
    }

    BoundedXml m_x;
    const StyleSheet& m_styles;
    const QStringList& m_strings;
    Worksheet& m_sheet;
};

}  // namespace

bool WorkbookReader::open(const QString& path, QString* error) {
    *this = WorkbookReader(m_limits);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failWith(error, QString(), file.errorString());
    // The file size is checked before any unzipping.
    if (file.size() > m_limits.maxFileBytes)
        return failWith(error, QString(), QStringLiteral("larger than %1 bytes").arg(m_limits.maxFileBytes));
    return load(file, error);
}

bool WorkbookReader::openData(const QByteArray& bytes, QString* error) {
    *this = WorkbookReader(m_limits);
    if (bytes.size() > m_limits.maxFileBytes)
        return failWith(error, QString(), QStringLiteral("larger than %1 bytes").arg(m_limits.maxFileBytes));
    QBuffer buffer;
    buffer.setData(bytes);
    return load(buffer, error);
}

// On any failure the reader is reset, so no sheets from a partial read remain visible.
bool WorkbookReader::load(QIODevice& device, QString* error) {
    bool ok = false;
    try {
        ZipSource zip(&device, m_limits);
        ok = read(zip, error);
    } catch (const std::bad_alloc&) {
        // Within the byte bounds a workbook can still unfold into more cells
        // than memory holds; it is refused like any other damaged workbook.
        ok = failWith(error, QString(), QStringLiteral("too large for the memory of this computer"));
    }
    if (!ok) *this = WorkbookReader(m_limits);
    return ok;
}

bool WorkbookReader::read(ZipSource& zip, QString* error) {
    if (!zip.open(error)) return false;
    // The workbook part, through the package's relationships.
    QString workbookPart;
    // Without package relationships no workbook part can be found, and the read fails just below.
    // With several officeDocument relationships, the last one wins.
    if (zip.has(QStringLiteral("_rels/.rels"))) {
        std::vector<Relationship> rels;
        if (!readRelationships(zip, QStringLiteral("_rels/.rels"), QString(), m_limits, &rels, error)) return false;
        for (const Relationship& r : rels)
            if (typeIs(r.type, "officeDocument")) workbookPart = r.target;
    }
    if (workbookPart.isEmpty() || !zip.has(workbookPart))
        return failWith(error, QString(), QStringLiteral("not a workbook (no workbook part)"));

    std::vector<Relationship> rels;
    const QString relsPart = relsOf(workbookPart);
    // Optional here; without them every sheet fails as "a sheet without its part".
    if (zip.has(relsPart) && !readRelationships(zip, relsPart, folderOf(workbookPart), m_limits, &rels, error))
        return false;
    // A linear search for the first relationship with that id.
    const auto target = [&](const QString& id) -> const Relationship* {
        for (const Relationship& r : rels)
            if (r.id == id) return &r;
        return nullptr;
    };

    QByteArray bytes;
    if (!zip.read(workbookPart, &bytes, error)) return false;
    struct SheetEntry {
        QString name, part;
    };
    std::vector<SheetEntry> entries;
    // Print areas by the sheet's place among all sheets; of the defined
    // names only these are read, and only as one plain range.
    std::map<int, QString> printAreas;
    std::vector<int> placeOf;  // per entry, its place among all sheets
    {
        BoundedXml x(bytes, m_limits.maxDepth);
        // Counts every sheet element, chart sheets included, so that place matches localSheetId.
        int place = -1;
        while (true) {
            const auto t = x.next();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) break;
            if (t != QXmlStreamReader::StartElement) continue;
            if (x.name() == QLatin1String("definedName")) {
                bool ok = false;
                const int local = x.attribute("localSheetId").toInt(&ok);
                const bool printArea = x.attribute("name") == QLatin1String("_xlnm.Print_Area");
                const QString value = x.readTree().text.trimmed();
                // "'Cut List'!$A$1:$J$36" gives "A1:J36". A value without "!", a list of ranges,
                // or a definedName without localSheetId is skipped; a later print area for the
                // same sheet replaces the earlier.
                const QString range = value.mid(value.lastIndexOf(u'!') + 1).remove(u'$');
                if (ok && printArea && value.contains(u'!') && !value.contains(u',') && isCellRange(range)) printAreas[local] = range;
                continue;
            }
            if (x.name() != QLatin1String("sheet")) continue;
            ++place;
            const Relationship* r = target(relationshipId(x.reader().attributes()));
            if (!r) return failWith(error, workbookPart, QStringLiteral("a sheet without its part"));
            // Sheets that are not worksheets are skipped, but they keep their place for the print
            // areas.
            if (!typeIs(r->type, "worksheet")) continue;  // chart sheets and the like hold no cells
            entries.push_back({x.attribute("name"), r->target});
            placeOf.push_back(place);
            // The check follows the push, so it fails at sheet maxSheets plus one.
            if (int(entries.size()) > m_limits.maxSheets)
                return failWith(error, workbookPart, QStringLiteral("more than %1 sheets").arg(m_limits.maxSheets));
        }
        if (xmlFailed(x, workbookPart, error)) return false;
    }

    // A workbook has one shared-strings part and one styles part: the first
    // relationship of each kind names it, any further one is passed over.
    bool haveStrings = false, haveStyles = false;
    // Read before the sheets because SheetParser resolves against them. If both relationships name
    // one part, the second read fails as named more than once.
    for (const Relationship& r : rels) {
        if (!haveStrings && typeIs(r.type, "sharedStrings")) {
            haveStrings = true;
            if (!readSharedStrings(zip, r.target, m_limits, &m_strings, error)) return false;
        }
        if (!haveStyles && typeIs(r.type, "styles")) {
            haveStyles = true;
            if (!readStyles(zip, r.target, m_limits, &m_styles, error)) return false;
        }
    }

    // Sheets are parsed in workbook order; two sheets that point to one part fail on the second
    // read.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        Worksheet sheet;
        sheet.name = e.name;
        if (const auto area = printAreas.find(placeOf[i]); area != printAreas.end()) sheet.printArea = area->second;
        // bytes is reused, and read() clears it first.
        if (!zip.read(e.part, &bytes, error)) return false;
        if (!SheetParser(bytes, m_limits, m_styles, m_strings, sheet).run(e.part, error)) return false;
        m_sheets.push_back(std::move(sheet));
    }
    m_open = true;
    return true;
}

QStringList WorkbookReader::sheetNames() const {
    QStringList out;
    // The order is the workbook's, without chart sheets.
    for (const Worksheet& s : m_sheets) out << s.name;
    return out;
}

const Worksheet* WorkbookReader::sheet(const QString& name) const {
    // Exact, case-sensitive name; with duplicate names the first sheet wins.
    for (const Worksheet& s : m_sheets)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace qel::workbook
