#pragma once
#include <QImage>
#include <QString>

#include "data/ItemFamily.h"

namespace qel {

// Built-in style pictures, drawn once per style and set and kept. Every
// style of a table has its own picture; any other code gets the
// placeholder. Each picture is an elevation seen from outside: the frame,
// one panel per leaf, the way each leaf or group of leaves opens (arrows;
// hinge marks on folding joints), and the style code.

// Folding door: a nonzero set draws every leaf with a mid rail, zero
// without.
QImage GetFDoorBMP(const QString& style, int set);
// Horizontal slider and patio: set 1 names the member type at every joint;
// any other set leaves the letters out.
QImage GetSecGlzBMP(const QString& style, int set);
QImage GetPatioBMP(const QString& style, int set);
// Vertical slider: the one picture of "VS".
QImage GetVerSldrBMP(const QString& style);
// A family's style picture: sliding families with the member letters or
// without, folding doors with mid rails or without; the placeholder for
// the design items and the order's own lines.
QImage familyStylePicture(ItemFamily family, const QString& style, bool memberLetters, bool midRails);
// The neutral picture of a style in no table.
QImage StylePlaceholderBMP();
// Shown where a system's picture file is missing: the system picture
// (250 x 180) or a category picture (32 x 32).
QImage systemPicturePlaceholder(bool category);

}  // namespace qel
