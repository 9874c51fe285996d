#pragma once

#include <QString>

class QTextDocument;

namespace qel {

// A number is never broken over two lines: every word of a table cell that
// holds a digit and is wider than its cell (an amount of eight digits in a
// column made for six) takes a smaller font, just small enough to fit. The
// widths are the table's own (twips of the template, in pixels at 96 per
// inch), so the words are measured at that resolution too. Run once the
// report's font is set; tables of free widths are left alone.
void fitNumbersToCells(QTextDocument& doc);

// "8019874.69 +VAT" as one word (a non-breaking space between): fitted to
// its cell as a whole, "+VAT" never wraps under the amount.
QString amountPlusVat(double amount);

}  // namespace qel
