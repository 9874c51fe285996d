#pragma once
// The door system editor as a table of the page kit.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "systems/PageKit.h"

namespace qel {
class CSystemDoc;
}

namespace qel::systems {

// "System Dialog" of a door system: its twelve pages.
const SheetDesc& doorSheetDesc();

// The fixed report sections of a door system, in order.
const QStringList& doorReportSections();

// The custom page kind of the "Low Threshold List" page.
inline const QString kLowThresholdPage = QStringLiteral("lowThreshold");

// "Door Categories": the first category of every window/shopfront system,
// trimmed, once whatever its letter case, sorted; none when there is no
// window/shopfront system at all.
std::optional<QStringList> doorCategoryEntries(const CSystemDoc& systems);
// An entry is chosen when it is one of the comma-separated elements of
// the door's categories text (trimmed), not merely a part of one.
bool doorCategoryChosen(const QString& categories, const QString& entry);
inline const QString kCreateSystemFirst = QStringLiteral("Please Create System First.!!!");

// How the "Category" button asks for the categories: given the copy and
// the shown text, the new text, or none to leave it. The widgets set it.
using DoorCategoryChooser = std::function<std::optional<QString>(const WorkingCopy&, const QString&)>;
void setDoorCategoryChooser(DoorCategoryChooser chooser);

}  // namespace qel::systems
