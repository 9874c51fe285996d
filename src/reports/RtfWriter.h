#pragma once
#include <QByteArray>

class QTextDocument;

namespace qel::rtf {

// Writes a text document as rich text that RtfReader (and the usual word
// processors) read back: paragraphs with their alignment and spacing,
// character formats, tables with cell widths and borders, pictures as PNG.
QByteArray write(const QTextDocument& doc);

}  // namespace qel::rtf
