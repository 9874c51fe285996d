#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace qel {

class CT9Object;

// How an item card is drawn: a picture shrunk in the top-left corner and
// lines of text to its right, on white.
struct DrawnCardStyle {
    double shrink = 1.0;     // the picture's width and height are divided by it
    int width = 0;           // the card; 0: as wide as the shrunk picture plus the text
    int height = 0;          // the card; 0: as high as the picture or the lines
    int lineHeight = 12;     // line k is drawn at y = k x lineHeight
    int pixelSize = 12;      // "Verdana", in pixels
    bool bold = false;
    int textX = -1;          // where the lines start; -1: right of the shrunk picture
};

// The card; never smaller than its lines need, so no text is cut off.
QImage drawCardImage(const QImage& picture, const QStringList& lines, const DrawnCardStyle& style);

// The part of a "code - description" text after the first " - "; the whole
// text when it has none.
QString descriptionPart(const QString& text);

// The texts an item card shows of a design item's glass and cill: the
// description of its first fixed, vent and door glass (else its default
// glass), and of its cill material when it has a cill.
struct ItemGlassTexts {
    QString fixedGlass, ventGlass, doorGlass, cill;
};
ItemGlassTexts itemGlassTexts(const CT9Object& item);

// An item picture from a folder: "<name>.bmp" for a bare name; null otherwise.
QImage loadItemPicture(const QString& folder, const QString& name);

}  // namespace qel
