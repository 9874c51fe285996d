#pragma once

class QTextDocument;

namespace qel {

// Lays out the whole text as documentSize() would, a piece at a time, with
// a step of the running long work after each piece: a long report keeps its
// window painted and shows its progress while Qt lays it out.
void layOutInSteps(QTextDocument& text);

}  // namespace qel
