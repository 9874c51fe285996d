#pragma once
#include <QIcon>
#include <QPixmap>

#include "shell/Commands.h"

namespace qel::shell::ui {

// The program's own pictures, drawn in code.

// The background picture shown over the empty main window.
QPixmap backgroundPicture();
// The About box picture.
QPixmap aboutPicture(int size = 96);
// The window icon.
QIcon applicationIcon();
// The toolbar and menu picture of a command drawn here; a null icon for
// the commands without one. The reports' pictures are their rows' pages.
QIcon commandIcon(int commandId);
// A report's picture from its row; null without letters.
QIcon pageIcon(const PageIcon& page);

// The print preview's commands, where the desktop's icon theme lacks them.
enum class PreviewPicture { PreviousPage, NextPage, ZoomIn, ZoomOut, FitWidth, Print, Close };
QIcon previewIcon(PreviewPicture kind);

// The pictures of the item list's add buttons.
enum class ItemPicture { Window, Door, FoldingDoor, VerticalSlider, HorizontalSlider, Patio };
QPixmap itemPicture(ItemPicture kind, int size = 48);

}  // namespace qel::shell::ui
