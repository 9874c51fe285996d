#pragma once

class QFont;
class QTextBlock;
class QTextTable;

namespace qel::pages {

// Rough heights in inches of text not yet laid out: every line 1.5 times
// its largest font, wrapped text as if every character were 0.75 em wide.
// They choose where a layout window ends and refuse one too tall for the
// layout's fixed-point range.
double blockHeight(const QTextBlock& b, double widthInches, const QFont& base);
// A table row: its tallest cell that starts in it.
double rowHeight(QTextTable* t, int r, double widthInches, const QFont& base);

}  // namespace qel::pages
