#pragma once
#include <QIcon>
#include <QPixmap>

namespace qel::shell::ui {

// The program's own pictures, drawn in code.

// The background picture shown over the empty main window.
QPixmap backgroundPicture();
// The About box picture.
QPixmap aboutPicture(int size = 96);
// The window icon.
QIcon applicationIcon();
// The toolbar and menu picture of a command; a null icon for commands without one.
QIcon commandIcon(int commandId);

// The pictures of the item list's add buttons.
enum class ItemPicture { Window, Door, FoldingDoor, VerticalSlider, HorizontalSlider, Patio };
QPixmap itemPicture(ItemPicture kind, int size = 48);

}  // namespace qel::shell::ui
