#pragma once
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "data/LibraryDoc.h"
#include "design/DesignDrawing.h"

namespace qel {

// The design library: codes, sections, pages, the creator's grid edits and
// the library pictures. No widgets here.

// An entry's text in the lists: key, " - ", description.
QString libraryEntryText(const QString& key, const CLibraryObject& entry);
// The browser's sections "00" to "08" (0 to 8) with their entries' texts,
// sorted; other keys are left out.
std::map<int, QStringList> librarySections(const CLibraryDoc& library);
// "Add from Library": the texts in the map's own order, twelve a page.
QStringList libraryTexts(const CLibraryDoc& library);
int libraryPageCount(int entries);
QStringList libraryPage(const QStringList& texts, int page);  // page from 1

// Proposed code parts of a creator design: section = mullion sections + 1
// ("%.2d"), number = panes ("%.3d"); the first free type letter ("" when
// all 26 are taken).
QString proposedSection(int mullionSections);
QString proposedNumber(int panes);
QString firstFreeType(const CLibraryDoc& library, const QString& section, const QString& number);
// The mullion sections of a grid: runs of present segments on each line.
int gridMullionSections(const CT9Object& design);
// "Save To Library" OK: "Fields Incomplete.!!!" for a code that is not six
// characters or an empty description.
QString librarySaveProblem(const QString& code, const QString& description);

// The creator's sizes and counts ("General Parameters"). The refusal:
// "Fields Incomplete.!!" for zero sizes or counts outside 1 to 70, or the
// room of the grid.
struct CreatorParams {
    int width = 2000, height = 1500, cill = 70, mullions = 3, transoms = 2;
    QString colour = QStringLiteral("WHITE");
};
QString creatorParamsProblem(const CreatorParams& p);
// An empty grid of those sizes: all segments absent, one pane.
void newCreatorGrid(CT9Object& design, const CreatorParams& p);

// The creator's clicks: "M-Section", "T-Section", "Cashment". The refusal
// to show, empty when the grid changed (or nothing was there to change).
enum class CreatorMode { Mullion, Transom, Casement };
QString creatorClick(CT9Object& design, CreatorMode mode, QPoint at);

// The creator's drawing of a grid design: frame, cill, present segments,
// vents marked; in the drawing area's pixels.
// guides: the absent grid lines dotted, as the creator shows them.
DesignDrawing drawLibraryDesign(const CT9Object& design, const QColor& colour = Qt::black, bool guides = false);
QColor creatorColour(const QString& name);
// The picture of an entry: its file in the Library folder (bare name), or
// the design drawn when the file is missing or unreadable.
QImage libraryPicture(const CLibraryObject& entry, const QString& libraryFolder);
// Stores the design under code (an entry of the same code is replaced),
// writes its picture "LIB<code>.bmp" into the Library folder. False when
// the picture could not be written (the entry is stored all the same).
bool saveToLibrary(CLibraryDoc& library, const CT9Object& design, const QString& code, const QString& description,
                   const QString& libraryFolder, const QColor& colour = Qt::black);
// Writes the design's drawing as the picture named pictureName (the file
// adds ".bmp") into the Library folder. False when it could not be written.
bool writeLibraryPicture(const CT9Object& design, const QString& pictureName, const QString& libraryFolder,
                         const QColor& colour = Qt::black);

}  // namespace qel
