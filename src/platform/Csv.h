#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace qel {

// Comma-separated text (RFC 4180): a field holding a comma, a quote or a
// line break is quoted with its quotes doubled; lines end with CR LF when
// written and with CR LF or LF when read; blank lines are skipped.

struct CsvRecord {
    int line = 0;  // the file line the record starts on, from 1
    QStringList fields;
};

struct CsvReadResult {
    std::vector<CsvRecord> records;
    // Set when the text cannot be read as records (a quote left open);
    // records then holds what came before it.
    QString error;
    int errorLine = 0;
    bool ok() const { return error.isEmpty(); }
};

// Reads one record at a time, so a large file is never held as fields.
class CsvReader {
public:
    explicit CsvReader(const QString& text);
    // The next record; false at the end or at an error.
    bool next(CsvRecord& out);
    // Set when the text cannot be read on (a quote left open).
    const QString& error() const { return m_error; }
    int errorLine() const { return m_errorLine; }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    QString m_error;
    int m_errorLine = 0;
};

// Text of a file: UTF-8 when it starts with a byte-order mark or is valid
// UTF-8 throughout, else Windows-1252.
QString decodeCsvBytes(const QByteArray& bytes);
CsvReadResult readCsv(const QString& text);
inline CsvReadResult readCsvBytes(const QByteArray& bytes) { return readCsv(decodeCsvBytes(bytes)); }

// One field as written: quoted only when it must be.
QString csvField(const QString& field);
// Appends one record and its CR LF.
void appendCsvLine(QString& out, const QStringList& fields);

}  // namespace qel
