#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "orders/OrderItems.h"
#include "platform/RecordMap.h"

namespace qel {
class CSystemDoc;
}

namespace qel::orderentry {

// What makes each style library different: one row per family that has one.
struct StyleLibraryFamily {
    orders::ItemFamily family;
    QString title;        // "View Folding Door Library"
    QString labelPrefix;  // "Folding Door Style : "
};
// nullptr for a family without a library (design items, vertical sliders).
const StyleLibraryFamily* styleLibraryFamily(orders::ItemFamily family);

struct StyleSection {
    QString name;
    QStringList codes;
};

// A tree node whose text ends in "Section" groups codes.
bool isSectionName(const QString& text);

// The sections of a family's library in root order. Patio codes go to their
// home section when some default patio system offers them, else to
// "Rarely Used Section".
std::vector<StyleSection> styleLibrarySections(orders::ItemFamily family, const CSystemDoc* systems);

// Whether one system offers a style: its default flag is set and its
// availability map does not say "No" (a style missing from it counts as yes).
bool systemOffersStyle(std::uint16_t defaultFlag, const TextMap& availability, const QString& style);
// Whether some patio system offers the style.
bool patioStyleAvailable(const CSystemDoc* systems, const QString& style);

// The picture a library button shows for a code.
QImage styleLibraryPicture(orders::ItemFamily family, const QString& code);

// What a click on a library picture leads to.
struct StyleCodeCheck {
    enum class Outcome { Accept, Ask, Refuse };
    Outcome outcome = Outcome::Accept;
    QString message;  // the question (Ask) or the refusal (Refuse)
};
// section: the section the code is listed in.
StyleCodeCheck checkStyleCode(orders::ItemFamily family, const QString& code, const QString& section,
                              const CSystemDoc* systems);

}  // namespace qel::orderentry
