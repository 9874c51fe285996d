#pragma once
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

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

// One text of the picture: what is drawn, in which font, and the box it
// takes (the top-left corner of its cell, its advance and line height).
struct CompanyHeaderText {
    QString text;
    QFont font;
    QRect box;
};

// Where every text of the picture goes. The address block keeps its place
// right of x 1074; its lines share one size, smaller when one of them would
// run past the right edge. The name keeps the band left of the address: a
// name too long for it at its own size is set smaller, then on two lines.
std::vector<CompanyHeaderText> companyHeaderLayout(const CompanyHeaderTexts& texts);

QImage drawCompanyHeader(const CompanyHeaderTexts& texts);

enum class CompanyHeaderResult { Written, Deleted, Failed };

// "company.bmp" of the Reports folder (an existing one in any letter case):
// deleted when the name is empty, else drawn and written at 8 bits per
// pixel. A write failure shows its message and leaves the old file.
CompanyHeaderResult updateCompanyHeader(const QString& reportsFolder, const CompanyHeaderTexts& texts);

}  // namespace qel
