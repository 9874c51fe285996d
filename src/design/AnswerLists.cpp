#include "design/AnswerLists.h"

#include <QRegularExpression>

#include "data/DoorSystemObject.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemSmallRecords.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"

namespace qel {

namespace {

enum class Family { Window, HorizontalSlider, Patio, VerticalSlider };

// The family prefix taken off the code.
Family familyOf(QString& code) {
    const std::pair<const char*, Family> prefixes[] = {
        {"SG-", Family::HorizontalSlider}, {"P-", Family::Patio}, {"VS-", Family::VerticalSlider}};
    for (const auto& [prefix, family] : prefixes)
        if (code.startsWith(QLatin1String(prefix))) {
            code = code.mid(static_cast<qsizetype>(std::strlen(prefix)));
            return family;
        }
    return Family::Window;
}

const TextMap* textMapFor(QString code, const AnswerSources& s) {
    switch (familyOf(code)) {
    case Family::HorizontalSlider:
        if (!s.horizontalSlider) return nullptr;
        return code == QLatin1String("VQ")   ? &s.horizontalSlider->ventQuestions
               : code == QLatin1String("OQ") ? &s.horizontalSlider->outerQuestions
                                             : nullptr;
    case Family::Patio:
        if (!s.patio) return nullptr;
        return code == QLatin1String("VQ")   ? &s.patio->ventQuestions
               : code == QLatin1String("OQ") ? &s.patio->outerQuestions
                                             : nullptr;
    case Family::VerticalSlider:
        if (!s.verticalSlider) return nullptr;
        return code == QLatin1String("VQ")   ? &s.verticalSlider->ventQuestions
               : code == QLatin1String("OQ") ? &s.verticalSlider->outerQuestions
                                             : nullptr;
    case Family::Window: break;
    }
    if (s.doorFlag && s.door && code != QLatin1String("OQ")) {
        if (code == QLatin1String("GQ")) return &s.door->generalQuestions;
        if (code == QLatin1String("VQ")) return &s.door->doorQuestions;
        return nullptr;
    }
    if (!s.window) return nullptr;
    if (code == QLatin1String("GQ")) return &s.window->generalQuestions;
    if (code == QLatin1String("VQ")) return &s.window->ventQuestions;
    if (code == QLatin1String("OQ")) return &s.window->outerQuestions;
    return nullptr;
}

template <class Q, class Pick>
const Q* questionFor(QString code, const QString& question, const AnswerSources& s, Pick pick) {
    const Collection<Q>* list = nullptr;
    switch (familyOf(code)) {
    case Family::HorizontalSlider: list = s.horizontalSlider ? &pick(*s.horizontalSlider) : nullptr; break;
    case Family::Patio: list = s.patio ? &pick(*s.patio) : nullptr; break;
    case Family::VerticalSlider: list = s.verticalSlider ? &pick(*s.verticalSlider) : nullptr; break;
    case Family::Window:
        if (s.doorFlag && s.door)
            list = &pick(*s.door);
        else if (s.window)
            list = &pick(*s.window);
        break;
    }
    if (!list) return nullptr;
    const Q* found = nullptr;
    list->map.forEachRecord([&](const QString&, const Q& q) {
        if (!found && q.question == question) found = &q;
    });
    return found;
}

struct Lengths {
    template <class S>
    const Collection<CMatInLenQObject>& operator()(const S& s) const {
        return s.lengthQuestions;
    }
};
struct Pieces {
    template <class S>
    const Collection<CMatInPieceQObject>& operator()(const S& s) const {
        return s.pieceQuestions;
    }
};

}  // namespace

bool isLengthQuestionCode(const QString& code) { return code.endsWith(QLatin1String("MATINLEN")); }
bool isMaterialQuestionCode(const QString& code) {
    return isLengthQuestionCode(code) || code.endsWith(QLatin1String("MATINPIECE"));
}

const CMatInLenQObject* lengthQuestionFor(const QString& code, const QString& question, const AnswerSources& s) {
    return questionFor<CMatInLenQObject>(code, question, s, Lengths{});
}

const CMatInPieceQObject* pieceQuestionFor(const QString& code, const QString& question, const AnswerSources& s) {
    return questionFor<CMatInPieceQObject>(code, question, s, Pieces{});
}

QString answerListFor(const QString& code, const QString& question, const AnswerSources& sources) {
    if (isLengthQuestionCode(code)) {
        const CMatInLenQObject* q = lengthQuestionFor(code, question, sources);
        return q ? q->answers : QString();
    }
    if (isMaterialQuestionCode(code)) {
        const CMatInPieceQObject* q = pieceQuestionFor(code, question, sources);
        return q ? q->answers : QString();
    }
    const TextMap* map = textMapFor(code, sources);
    if (!map) return {};
    const QString* list = map->find(question);
    return list ? *list : QString();
}

QStringList splitAnswerList(const QString& list) {
    static const QRegularExpression separators(QStringLiteral("[,\\r\\n]"));
    QStringList out;
    for (const QString& part : list.split(separators)) {
        const QString answer = part.trimmed();
        if (!answer.isEmpty()) out << answer;
    }
    return out;
}

QStringList glassChoices(const RecordMap<CMaterialObject>& materials) {
    QStringList out;
    for (const auto& [key, m] : materials.inKeyOrder())
        if (m->materialCategory == QLatin1String("Glass")) out << m->code + QStringLiteral(" - ") + m->description;
    return out;
}

}  // namespace qel
