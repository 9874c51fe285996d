#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include "reports/RtfReader.h"

namespace qel {

// A file of the Reports folder by its fixed name: the exact name, else a
// file whose name differs only in letter case (the folder may come from a
// system where case does not matter). Names are bare file names, never paths.
QString reportFilePath(const QString& reportsFolder, const QString& name);

// A report's template: the Reports folder's file, else the installation's
// own (a data root that was never opened by the program may lack it).
QString reportTemplatePath(const QString& reportsFolder, const QString& name);

// A template read as the block a report pastes once per item or door; the
// error names the file.
rtf::ReadResult readTemplateBlock(const QString& reportsFolder, const QString& name);

// The header picture of printed pages: "Company.bmp" of the Reports folder,
// else "Header.bmp"; a null image when neither loads.
QImage loadHeaderPicture(const QString& reportsFolder);

// The installation's own header picture, 1653 x 316 pixels.
QImage defaultHeaderPicture();

struct TemplateInstall {
    QStringList installed;  // file names written
    QStringList edited;     // kept: their bytes differ from the installation's
    QStringList failed;     // "name: reason"
};

// Writes every template of sourceDir that the Reports folder lacks, or holds
// only the start of (a copy cut short), and the default Header.bmp when there
// is none; any other difference is the user's edit, kept and named.
TemplateInstall installReportTemplates(const QString& reportsFolder,
                                       const QString& sourceDir = QStringLiteral(":/reports"));

}  // namespace qel
