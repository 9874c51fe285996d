/*
 * Renders the item's drawing once for each non-empty picture name, with the first name drawn using
 * the RemoveVisible option and the second using RemoveAll. Each drawing is converted to 24-bit RGB
 * and then to a device-independent bitmap, which is written into the order folder. Any failure
 * returns the restart message; otherwise the result is empty.
 */
#include "design/DesignPictures.h"

#include "data/PictureFile.h"
#include "platform/PictureUtils.h"

namespace qel {

QString writeDesignPictures(const CT9Object& item, const DesignValues& v, const DrawingContext& context,
                            const QString& orderFolder) {
    const QString failure = QStringLiteral(
        "Error writing file.. Work Order report will be incorrect.!! \nPlease close the program and restart again.");
    bool failed = false;
    const std::pair<const QString*, DisplayOption> pictures[] = {
        {&item.pictureName, DisplayOption::RemoveVisible}, {&item.secondPictureName, DisplayOption::RemoveAll}};
    for (const auto& [name, option] : pictures) {
        if (name->isEmpty()) continue;  // no picture: nothing to write
        const QString path = pictureFile(orderFolder, *name);
        const QImage image = renderDrawing(drawDesign(item, v, option, context)).convertToFormat(QImage::Format_RGB888);
        const QByteArray dib = DDBToDIB(image, kDibRgb, nullptr, image.width(), image.height());
        // An empty path from pictureFile counts as a failure just like a failed write, and the
        // loop still goes on to the other picture.
        if (path.isEmpty() || !WriteDIB(path, dib)) failed = true;
    }
    return failed ? failure : QString();
}

}  // namespace qel
