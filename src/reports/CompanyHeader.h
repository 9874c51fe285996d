#pragma once
#include <QImage>
#include <QString>

namespace qel {

// The company's own header picture of printed reports, drawn from the
// company texts: the name large on the left, the address block on the right.
struct CompanyHeaderTexts {
    QString name;
    QString address;  // any number of lines; the first three that are not blank are drawn
    QString telephone;
    QString email;
};

constexpr int kCompanyHeaderWidth = 1653;
constexpr int kCompanyHeaderHeight = 316;

QImage drawCompanyHeader(const CompanyHeaderTexts& texts);

enum class CompanyHeaderResult { Written, Deleted, Failed };

// "company.bmp" of the Reports folder (an existing one in any letter case):
// deleted when the name is empty, else drawn and written at 8 bits per
// pixel. A write failure shows its message and leaves the old file.
CompanyHeaderResult updateCompanyHeader(const QString& reportsFolder, const CompanyHeaderTexts& texts);

}  // namespace qel
