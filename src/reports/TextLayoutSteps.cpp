#include "reports/TextLayoutSteps.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include "platform/Services.h"

namespace qel {

void layOutInSteps(QTextDocument& text) {
    // Qt lays a paged text out lazily: asking where a block is lays it out
    // up to that block. A table is laid out whole in one piece.
    constexpr int kCharactersPerStep = 4000;
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    const int end = text.characterCount();
    for (int pos = kCharactersPerStep; pos < end; pos += kCharactersPerStep) {
        const QTextBlock b = text.findBlock(pos);
        if (!b.isValid()) break;
        (void)layout->blockBoundingRect(b);
        platform::workStep();
        pos = std::max(pos, b.position() + b.length() - kCharactersPerStep);
    }
    (void)layout->documentSize();
    platform::workStep();
}

}  // namespace qel
