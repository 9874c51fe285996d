#pragma once
#include <QString>

namespace qel {

// Picture names come from data files. One names a file only when it is a
// bare file name: not empty, no folder separator, no drive colon, no "..",
// no control character. Anything else is no picture, so a damaged or
// hostile file can never make the program read, write or delete outside
// the data folder it means.
bool isBareFileName(const QString& name);

// folder + name, or empty when the name is not a bare file name. The
// folder may end with a separator or not.
QString fileInFolder(const QString& folder, const QString& name);

// The file of a picture name that the file adds ".bmp" to (item, library
// and material pictures): folder + name + ".bmp", or empty when the name is
// empty or not a bare file name. An empty name is no picture: nothing is
// read or written under ".bmp".
QString pictureFile(const QString& folder, const QString& name);

// Copies a file over the destination as one step (a failed copy leaves the
// destination as it was). Returns false when the source cannot be read or
// the destination not written; callers that ignore failed copies may.
bool copyFileReplacing(const QString& from, const QString& to);

}  // namespace qel
