/*
 * Decodes CSV files and splits them into records, and quotes fields for writing. decodeCsvBytes
 * picks the text encoding for the whole file. CsvReader then scans the decoded text in place: its
 * position and line count are members, so each next() call continues where the last one stopped.
 * readCsv gathers every record, and csvField and appendCsvLine produce text that CsvReader reads
 * back the same.
 */
#include "platform/Csv.h"

#include <QStringDecoder>

#include "platform/Cp1252.h"

namespace qel {

QString decodeCsvBytes(const QByteArray& bytes) {
    // The three bytes of the byte-order mark are dropped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A single invalid sequence anywhere, such as a lone 0xE9 byte, sends the whole file to
    // Windows-1252.
    if (!utf8.hasError()) return text;
    return fromCp1252(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

CsvReader::CsvReader(const QString& text) : m_text(text) {}

bool CsvReader::next(CsvRecord& out) {
    const QChar* p = m_text.constData();
    const qsizetype n = m_text.size();
    // These are aliases of members, so the position and line count carry over to the next call.
    qsizetype& i = m_pos;
    int& line = m_line;
    // The loop restarts for a record that holds nothing, so blank lines are skipped. Once an error
    // is set, later calls return false straight away.
    while (i < n && m_error.isEmpty()) {
        // One record.
        const int start = line;
        QStringList fields;
        QString field;
        bool any = false;  // the record holds something other than a line end
        bool endOfRecord = false;
        while (!endOfRecord) {
            field.clear();
            if (i < n && p[i] == QLatin1Char('"')) {
                any = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    // Runs of plain characters go in at once.
                    const qsizetype from = i;
                    while (i < n && p[i] != QLatin1Char('"')) {
                        // Line breaks inside quotes still count, so the next record's start line
                        // stays right.
                        if (p[i] == QLatin1Char('\n')) ++line;
                        ++i;
                    }
                    field.append(p + from, i - from);
                    if (i >= n) break;
                    // A doubled quote inside a quoted field is one literal quote: "a""b" reads as
                    // a"b.
                    if (i + 1 < n && p[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (!closed) {
                    m_error = QStringLiteral("a quote is left open");
                    // The error points at the line where the record began, not at the end of the
                    // text.
                    m_errorLine = start;
                    return false;
                }
                // Text after the closing quote up to the separator is kept
                // as it stands, as spreadsheets do.
            }
            const qsizetype from = i;
            while (i < n && p[i] != QLatin1Char(',') && p[i] != QLatin1Char('\n') && p[i] != QLatin1Char('\r')) ++i;
            if (i > from) {
                field.append(p + from, i - from);
                any = true;
            }
            fields << field;
            if (i >= n) {
                endOfRecord = true;
            } else if (p[i] == QLatin1Char(',')) {
                // A comma makes the record count even when every field is empty: "," gives two
                // empty fields, while an empty line gives none.
                any = true;
                ++i;
            } else {
                if (p[i] == QLatin1Char('\r')) ++i;
                if (i < n && p[i] == QLatin1Char('\n')) ++i;
                ++line;
                endOfRecord = true;
            }
        }
        if (any) {
            out.line = start;
            out.fields = std::move(fields);
            return true;
        }
    }
    return false;
}

CsvReadResult readCsv(const QString& text) {
    CsvReadResult out;
    CsvReader reader(text);
    CsvRecord rec;
    while (reader.next(rec)) out.records.push_back(std::move(rec));
    out.error = reader.error();
    out.errorLine = reader.errorLine();
    return out;
}

QString csvField(const QString& field) {
    bool quote = false;
    for (QChar c : field) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            quote = true;
            break;
        }
    }
    // Only a comma, a quote, CR or LF forces quotes; leading or trailing spaces are kept unquoted.
    if (!quote) return field;
    QString out;
    out.reserve(field.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : field) {
        if (c == QLatin1Char('"')) out += c;
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

void appendCsvLine(QString& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i) out += QLatin1Char(',');
        out += csvField(fields[i]);
    }
    // An empty list, or one holding a single empty field, writes a bare CR LF, which the reader
    // skips as a blank line.
    out += QLatin1String("\r\n");
}

}  // namespace qel
