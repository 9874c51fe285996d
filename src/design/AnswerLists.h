#pragma once
#include <QString>
#include <QStringList>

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

// The answer-list text of a question for one of the answer dialog's codes
// ("GQ", "VQ", "OQ", "MATINLEN", "MATINPIECE", each also with "SG-", "P-"
// or "VS-"); empty when the system or the question is not there.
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
