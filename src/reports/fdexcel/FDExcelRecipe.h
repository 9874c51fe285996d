#pragma once
#include <QString>

#include <memory>

#include "reports/ReportFrame.h"

namespace qel {

struct FoldingDoorSections;
namespace workbook {
class WorkbookWriter;
}

// The cells of one folding door on the sheet copied for it, typed as the
// installation workbooks expect them: customer, system, colour and sizes
// at the top, the outer lengths in row 20, one row per leaf from row 22,
// the glass rows 30 to 33 (with or without a mid rail). Texts always go
// into text cells, never formulas.
void writeFoldingDoorCells(workbook::WorkbookWriter& book, int sheet, const FoldingDoorSections& door,
                           const QString& customer, const QString& colour);

// "Ord_<order number>_<customer>.xlsx" with every character other than a
// letter, digit, blank, "-", "_" or "." in either part made "_", leading
// dots and blanks dropped and each part cut to 80 characters: always a bare
// file name.
QString orderWorkbookName(const QString& orderNumber, const QString& customer);

// Where a report run puts its workbook: nowhere (the headless tool), or
// the Excel folder, then opened with the desktop's program.
struct WorkbookSaving {
    QString excelFolder;  // empty: not saved
    bool openWithDesktop = false;
};

// The folding-door spreadsheet: per folding door of the order, a
// production block with its lines (no materials) on its own page, and
// the door's style sheet copied out of its system's workbook in the Reports
// folder ("<system>.xlsx", else ".xlsm") into one new workbook, filled in.
class FDExcelRecipe : public ReportRecipe {
public:
    explicit FDExcelRecipe(ReportHost& host);
    ~FDExcelRecipe() override;

    QString templateName() const override { return QStringLiteral("WOConcise.rtf"); }
    ReportId reportId() const override { return ReportId::FDExcel; }
    ReportFormat format() const override;
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;
    QByteArray workbook(QString* error) const override;

    void setSaving(const WorkbookSaving& saving) { m_saving = saving; }
    // The workbook of the last run; null before the first or when the
    // order had no folding doors.
    const workbook::WorkbookWriter* lastWorkbook() const { return m_book.get(); }
    // Where the last run saved it; empty when it did not.
    const QString& savedPath() const { return m_savedPath; }

private:
    void save(const QString& orderNumber, const QString& customer, ReportMessages& messages);

    ReportHost& m_host;
    WorkbookSaving m_saving;
    std::unique_ptr<workbook::WorkbookWriter> m_book;
    QString m_savedPath;
    QString m_header;
};

}  // namespace qel
