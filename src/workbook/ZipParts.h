#pragma once
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace qel::workbook {

using ZipPart = std::pair<QString, QByteArray>;  // name in the zip, bytes

// A zip holding the parts in order, deflated, each with one fixed time
// stamp (the same parts give the same bytes). Empty on failure.
QByteArray zipParts(const std::vector<ZipPart>& parts, QString* error);

}  // namespace qel::workbook
