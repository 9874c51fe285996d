#pragma once
#include <QString>

#include <array>

class QAbstractItemModel;

namespace qel {

// Every carriage return directly followed by a line feed becomes ", "
// (an address on one line); a lone line feed stays.
void ReplaceNewLine(QString& text);

// The first three lines of the text that are not blank, each trimmed;
// missing lines are empty.
std::array<QString, 3> BreakAddressLines(const QString& text);

// The first row of a list whose cell in that column is exactly the text,
// or -1. Works on any list's model, so it needs no window.
int CheckIfPresent(const QString& text, const QAbstractItemModel& list, int column);

}  // namespace qel
