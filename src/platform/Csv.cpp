#include "platform/Csv.h"

#include <QStringDecoder>

#include "platform/Cp1252.h"

namespace qel {

QString decodeCsvBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return fromCp1252(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

CsvReadResult readCsv(const QString& text) {
    CsvReadResult out;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < n) {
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
                    const QChar c = p[i];
                    if (c == QLatin1Char('"')) {
                        if (i + 1 < n && p[i + 1] == QLatin1Char('"')) {
                            field += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == QLatin1Char('\n')) ++line;
                    field += c;
                    ++i;
                }
                if (!closed) {
                    out.error = QStringLiteral("a quote is left open");
                    out.errorLine = start;
                    return out;
                }
                // Text after the closing quote up to the separator is kept
                // as it stands, as spreadsheets do.
            }
            while (i < n && p[i] != QLatin1Char(',') && p[i] != QLatin1Char('\n') && p[i] != QLatin1Char('\r')) {
                field += p[i++];
                any = true;
            }
            fields << field;
            if (i >= n) {
                endOfRecord = true;
            } else if (p[i] == QLatin1Char(',')) {
                any = true;
                ++i;
            } else {
                if (p[i] == QLatin1Char('\r')) ++i;
                if (i < n && p[i] == QLatin1Char('\n')) ++i;
                ++line;
                endOfRecord = true;
            }
        }
        if (any) out.records.push_back({start, std::move(fields)});
    }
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
    out += QLatin1String("\r\n");
}

}  // namespace qel
