/*
 * Turns an answer dialog's code, a family prefix followed by a list name such as "GQ" or
 * "MATINLEN", into the text of one question's answer list. The text is read from whichever system
 * in AnswerSources the code's family names. parseAnswerCode splits the code into family and list,
 * and withAnswerSystem picks the system. textMapFor then finds a text map for General, Vent and
 * Outer codes, while questionFor scans the length or piece collections. answerListFor tries length
 * codes before the wider material test, so only piece codes reach the piece lookup.
 * splitAnswerList breaks the result into single answers, and glassChoices lists glass materials.
 */
#include "design/AnswerLists.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "data/DoorSystemObject.h"
#include "data/OrderFamilies.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemSmallRecords.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"

namespace qel {

const char* answerCodePrefix(ItemFamily family) {
    switch (family) {
        case ItemFamily::Design: return "";
        case ItemFamily::HorizontalSlider: return "SG-";
        case ItemFamily::Patio: return "P-";
        case ItemFamily::VerticalSlider: return "VS-";
        case ItemFamily::FoldingDoor:  // its sheet shows its answers only
        case ItemFamily::OrderLines: break;
    }
    // Reached for FoldingDoor, OrderLines and any value outside the named cases; callers treat
    // nullptr as "no prefix to try".
    return nullptr;
}

std::optional<AnswerCode> parseAnswerCode(const QString& code) {
    AnswerCode out;
    QStringView rest = code;
    // Only non-empty prefixes are tried. When none matches, family stays Design and the whole code
    // is matched against the list names. So "GQ" parses as Design/General, and "SG-GQ" parses as
    // HorizontalSlider/General.
    for (ItemFamily f : kFamilyLists) {
        const char* prefix = answerCodePrefix(f);
        if (prefix && *prefix && code.startsWith(QLatin1String(prefix))) {
            out.family = f;
            rest = rest.mid(qsizetype(std::strlen(prefix)));
            break;
        }
    }
    using List = AnswerCode::List;
    // The rest must equal a name exactly and case-sensitively: "SG-GQX" or "sg-gq" gives nullopt.
    const std::pair<const char*, List> lists[] = {{"GQ", List::General},       {"VQ", List::Vent},
                                                  {"OQ", List::Outer},         {"MATINLEN", List::Length},
                                                  {"MATINPIECE", List::Piece}};
    for (const auto& [name, list] : lists)
        if (rest == QLatin1String(name)) {
            out.list = list;
            return out;
        }
    return std::nullopt;
}

namespace {

// fn(system) with the system whose lists answer a family's codes (a door
// design's door system with the door flag); R() when there is none.
template <class R, class Fn>
R withAnswerSystem(ItemFamily family, const AnswerSources& s, Fn fn) {
    // A null system pointer yields a default R (nullptr or empty), so a source the caller did not
    // fill never reaches fn.
    const auto call = [&](const auto* system) { return system ? fn(*system) : R(); };
    switch (family) {
        // A Design code reads the door system only when doorFlag is set and door is non-null.
        // Otherwise it falls back to the window system, which may itself be null.
        case ItemFamily::Design: return s.doorFlag && s.door ? fn(*s.door) : call(s.window);
        case ItemFamily::HorizontalSlider: return call(s.horizontalSlider);
        case ItemFamily::Patio: return call(s.patio);
        case ItemFamily::VerticalSlider: return call(s.verticalSlider);
        case ItemFamily::FoldingDoor:
        case ItemFamily::OrderLines: break;
    }
    return R();
}

const TextMap* textMapFor(const AnswerCode& code, const AnswerSources& s) {
    using List = AnswerCode::List;
    return withAnswerSystem<const TextMap*>(code.family, s, [&](const auto& system) -> const TextMap* {
        // Chosen at compile time because a door system's lists differ: a Vent code maps to its
        // doorQuestions.
        if constexpr (std::is_same_v<std::decay_t<decltype(system)>, CDoorSystemObject>) {
            // A door has no outer questions of its own: its window system's answer.
            if (code.list == List::General) return &system.generalQuestions;
            if (code.list == List::Vent) return &system.doorQuestions;
            // Outer is answered from the window system only when one is given; otherwise nullptr.
            if (code.list == List::Outer && s.window) return &s.window->outerQuestions;
            return nullptr;
        } else {
            // Systems without a generalQuestions member still compile; for them a General code
            // fails the Vent and Outer tests and yields nullptr.
            if constexpr (requires { system.generalQuestions; })
                if (code.list == List::General) return &system.generalQuestions;
            if (code.list == List::Vent) return &system.ventQuestions;
            if (code.list == List::Outer) return &system.outerQuestions;
            return nullptr;
        }
    });
}

template <class Q, class Pick>
const Q* questionFor(const QString& code, const QString& question, const AnswerSources& s, Pick pick) {
    const std::optional<AnswerCode> c = parseAnswerCode(code);
    if (!c) return nullptr;
    // pick must name a member that every system type passed by withAnswerSystem has, since the
    // lambda is instantiated for each.
    return withAnswerSystem<const Q*>(c->family, s, [&](const auto& system) -> const Q* {
        const Q* found = nullptr;
        // forEachRecord has no early exit, so the !found guard keeps the first record, in the
        // map's order, whose question text matches exactly; later duplicates are ignored.
        pick(system).map.forEachRecord([&](const QString&, const Q& q) {
            if (!found && q.question == question) found = &q;
        });
        return found;
    });
}

// Templated call operators because the system reaching pick is any of the system types.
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

// False for a code that does not parse.
bool isList(const QString& code, std::initializer_list<AnswerCode::List> lists) {
    const std::optional<AnswerCode> c = parseAnswerCode(code);
    return c && std::find(lists.begin(), lists.end(), c->list) != lists.end();
}

}  // namespace

bool isLengthQuestionCode(const QString& code) { return isList(code, {AnswerCode::List::Length}); }
bool isMaterialQuestionCode(const QString& code) {
    return isList(code, {AnswerCode::List::Length, AnswerCode::List::Piece});
}

const CMatInLenQObject* lengthQuestionFor(const QString& code, const QString& question, const AnswerSources& s) {
    return questionFor<CMatInLenQObject>(code, question, s, Lengths{});
}

const CMatInPieceQObject* pieceQuestionFor(const QString& code, const QString& question, const AnswerSources& s) {
    return questionFor<CMatInPieceQObject>(code, question, s, Pieces{});
}

QString answerListFor(const QString& code, const QString& question, const AnswerSources& sources) {
    // Length is tested first because isMaterialQuestionCode also accepts Length. For example,
    // "VS-MATINPIECE" fails this test, passes the next, and is looked up in the vertical slider's
    // pieceQuestions.
    if (isLengthQuestionCode(code)) {
        const CMatInLenQObject* q = lengthQuestionFor(code, question, sources);
        return q ? q->answers : QString();
    }
    if (isMaterialQuestionCode(code)) {
        const CMatInPieceQObject* q = pieceQuestionFor(code, question, sources);
        return q ? q->answers : QString();
    }
    const std::optional<AnswerCode> c = parseAnswerCode(code);
    // A null map covers an unparsed code, an absent system and a list the system lacks; all give
    // an empty string.
    const TextMap* map = c ? textMapFor(*c, sources) : nullptr;
    if (!map) return {};
    const QString* list = map->find(question);
    return list ? *list : QString();
}

QStringList splitAnswerList(const QString& list) {
    // Static so the pattern is compiled once. "A, B\r\nC,," splits into "A", " B", "", "C", "",
    // ""; the empty piece between \r and \n and the trailing ones are dropped, leaving A, B, C.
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
