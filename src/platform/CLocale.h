#pragma once
#include <QDate>
#include <QString>

namespace qel {

// Numbers are written and read in the C locale, whatever the
// user's locale: "%.2f" never prints a comma. A number that is not finite
// is refused (a debug assertion; "-" in its place otherwise): nothing
// printed or shown reads "nan" or "inf".
QString cFormat(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);
// Reads the leading number of a text: leading blanks and
// a sign allowed, anything after the number ignored, no number at all is 0.
double readNumber(const QString& text);

// A date in English whatever the locale. The format takes %d (day, two
// digits), %m (month, two digits), %b ("Mar"), %B ("March"), %y ("22"),
// %Y ("2022") and %%.
QString englishDate(const QDate& date, const char* format);

}  // namespace qel
