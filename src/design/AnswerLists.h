#pragma once
#include <QString>
#include <QStringList>

#include <optional>

#include "data/ItemFamily.h"
#include "data/MaterialObject.h"
#include "platform/RecordMap.h"

namespace qel {

class CSystemObject;
class CDoorSystemObject;
class CSecGlzSystemObject;
class CPatioSystemObject;
class CVerSldrSystemObject;
class CMatInLenQObject;
class CMatInPieceQObject;

// The systems an answer can come from; the code says which one is read.
struct AnswerSources {
    const CSystemObject* window = nullptr;
    const CDoorSystemObject* door = nullptr;  // read instead of the window system with the door flag
    const CSecGlzSystemObject* horizontalSlider = nullptr;
    const CPatioSystemObject* patio = nullptr;
    const CVerSldrSystemObject* verticalSlider = nullptr;
    bool doorFlag = false;
};

// The start of a family's answer codes: "SG-", "P-", "VS-"; none ("") for
// window and door designs; nullptr for a family whose answers are shown but
// not chosen from lists.
const char* answerCodePrefix(ItemFamily family);

// An answer dialog's code taken apart: whose system holds the list and
// which of its lists.
struct AnswerCode {
    enum class List { General, Vent, Outer, Length, Piece };
    ItemFamily family = ItemFamily::Design;
    List list = List::General;
};
// "GQ", "VQ", "OQ", "MATINLEN", "MATINPIECE", each after a family's prefix;
// none for any other code (an unknown prefix is no design's).
std::optional<AnswerCode> parseAnswerCode(const QString& code);

// The answer-list text of a question for one of the answer dialog's codes;
// empty when the code, the system or the question is not there.
QString answerListFor(const QString& code, const QString& question, const AnswerSources& sources);
// The material question of that code and text, for its flags.
const CMatInLenQObject* lengthQuestionFor(const QString& code, const QString& question, const AnswerSources& s);
const CMatInPieceQObject* pieceQuestionFor(const QString& code, const QString& question, const AnswerSources& s);

// An answer list split at commas and line breaks, each answer trimmed;
// empty pieces are left out.
QStringList splitAnswerList(const QString& list);

// "FG", "VG": every glass material (special category "Glass") as its code,
// " - " and its description, in key order.
QStringList glassChoices(const RecordMap<CMaterialObject>& materials);

bool isMaterialQuestionCode(const QString& code);
bool isLengthQuestionCode(const QString& code);

}  // namespace qel
