#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "data/ItemFamily.h"

namespace qel {

// How a report draws its item cards: the picture scaled down by divisor,
// the card widthFactor times the picture's own width (or a fixed width),
// the lines in their own font, lineSpacing units apart, each cut at cut
// characters (0: whole).
struct CardStyle {
    double divisor = 6;
    double widthFactor = 0.5;
    QString fontFamily = QStringLiteral("Verdana");
    double fontHeight = 12;  // logical units (pixels at 96 per inch)
    double lineSpacing = 12;
    int cut = 39;
    int fontWeight = 400;  // 400 normal, 600 semi-bold, 700 bold
    int fixedWidth = 0;  // the whole card in logical units; 0: by widthFactor

    // The sales and detail reports: a design picture, a built-in style picture.
    static CardStyle salesDesign();
    static CardStyle salesStyle();
    static CardStyle detailStyle();
    // The glass label: a fifth of the picture, 320 wide, "Verdana" 15.
    static CardStyle glassLabel();
    // The individual glass report: "Verdana" 13, 13 apart, lines whole.
    static CardStyle individualGlass();
    // The U-value reports: a condition's picture at half size beside its
    // values in bold, the card as wide as the picture; an item at a sixth.
    static CardStyle uValueCondition();
    static CardStyle uValueItem();
};

// Where a card's parts go, from the picture's own size.
struct CardGeometry {
    QSize picture;  // as drawn
    int width = 0;  // the whole card
    int textWidth() const { return std::max(0, width - picture.width()); }
};
CardGeometry cardGeometry(QSize source, const CardStyle& style);

// An item's picture with its text lines beside it. The lines stay text
// (they print sharp and can be searched); the picture is drawn scaled.
struct ItemCard {
    QImage picture;  // the source picture
    QStringList lines;
    CardStyle style;

    CardGeometry geometry() const { return cardGeometry(picture.size(), style); }
};

// A card from a picture and its lines, each line cut to the style's length.
// A null picture takes the placeholder's place and size.
ItemCard makeItemCard(const QImage& picture, const QStringList& lines, const CardStyle& style);

// The item's picture: the design picture name + ".bmp" in the folder when
// there is one, else null (the caller then draws the built-in picture). A
// name that is not a bare file name, a missing or undecodable file all give
// the placeholder.
QImage designPicture(const QString& folder, const QString& name);
// The built-in picture of a family item by its stored style (with its
// family's prefix), a folding door with or without mid rail (midRail 1);
// the placeholder for a design item.
QImage stylePicture(ItemFamily family, const QString& style, int midRail);

// Design pictures of one report run, decoded once per name: an order repeats
// its items' pictures. At most a few stay decoded, so a run over many
// distinct pictures holds no more than those.
class ItemPictures {
public:
    explicit ItemPictures(QString folder) : m_folder(std::move(folder)) {}
    // designPicture(folder, name), from the last few decoded when it is there.
    QImage design(const QString& name);
    // loadItemPicture(folder, name), the same way.
    QImage file(const QString& name);
    // What make gives for the name, the same way (a picture read and scaled
    // as one report shows it). One set of pictures serves one kind of them.
    QImage kept(const QString& name, const std::function<QImage()>& make);

private:
    static constexpr int kKept = 16;
    QString m_folder;
    std::vector<std::pair<QString, QImage>> m_recent;  // as read (null: none); most recent last
};

// An item picture from a folder: "<name>.bmp" for a bare name; null when
// the name is not bare or the file is missing or unreadable.
QImage loadItemPicture(const QString& folder, const QString& name);
// The size of that picture read from its file's header, without decoding
// it; the placeholder's size where loadItemPicture would give none.
QSize itemPictureSize(const QString& folder, const QString& name);
// A picture file by its content, as Qt's readers give it (null when
// missing or unreadable); a plain 24-bit BMP, as item pictures and the
// installed header are, is read without them, its rows missing from a file
// cut short white (without one whole row it is unreadable, as Qt has it).
// Any other BMP cut short is unreadable (null): Qt would leave its missing
// pixels as the memory was.
QImage readPictureFile(const QString& path);
// The size of that picture from its file's headers, without decoding it;
// none where readPictureFile gives none (missing, unreadable, refused).
QSize pictureFileSize(const QString& path);

// The part of a "code - description" text after the first " - "; the whole
// text when it has none.
QString descriptionPart(const QString& text);

class CT9Object;
// The texts an item card shows of a design item's glass and cill: the
// description of its first fixed, vent and door glass (else its default
// glass), and of its cill material when it has a cill.
struct ItemGlassTexts {
    QString fixedGlass, ventGlass, doorGlass, cill;
};
ItemGlassTexts itemGlassTexts(const CT9Object& item);

}  // namespace qel
