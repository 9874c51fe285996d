#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "workbook/Workbook.h"

class QIODevice;

namespace qel::workbook {

// Reads a spreadsheet workbook (.xlsx, .xlsm) whole: the workbook part and
// its relationships, the sheet names in order, the shared strings, the
// styles and the cells of every sheet. Parts that carry code or links
// (macros, external links, drawings, defined names) are never read. A
// workbook that is not one, is damaged or breaks a limit is refused with
// one message and nothing of it is kept.
class WorkbookReader {
public:
    explicit WorkbookReader(WorkbookLimits limits = {}) : m_limits(limits) {}

    bool open(const QString& path, QString* error);
    bool openData(const QByteArray& bytes, QString* error);

    bool isOpen() const { return m_open; }
    QStringList sheetNames() const;
    // The sheet of that exact name, or null.
    const Worksheet* sheet(const QString& name) const;
    const std::vector<Worksheet>& sheets() const { return m_sheets; }
    const StyleSheet& styles() const { return m_styles; }
    const QStringList& sharedStrings() const { return m_strings; }

private:
    bool load(QIODevice& device, QString* error);
    bool read(class ZipSource& zip, QString* error);

    WorkbookLimits m_limits;
    bool m_open = false;
    std::vector<Worksheet> m_sheets;
    StyleSheet m_styles;
    QStringList m_strings;
};

}  // namespace qel::workbook
