/*
 * Checks how an answer code and a question pick an answer list from the window, door, slider,
 * patio and vertical-slider systems. The fixture gives each system one question "Q" in every list
 * it has. Each answer names the system and the list, so an expected string shows where a lookup
 * went. answerListFor is run over a table of codes with and without the door flag, then with
 * missing systems and questions. The code parser and prefix helpers are checked per family, and
 * the answer dialog is built for a known and an unknown code.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "data/DoorSystemObject.h"
#include "data/OrderFamilies.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"
#include "design/AnswerLists.h"
#include "design/ui/T9QADlg.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Each system answers every question with its own name and the list, so
// that a result tells which system and which list it came from.
template <class S>
void ask(S& system, const QString& name) {
    // Length and piece questions are owned records added to their lists, while the other lists are
    // set by question text; every lookup below asks "Q".
    auto length = std::make_unique<CMatInLenQObject>();
    length->question = QStringLiteral("Q");
    length->answers = name + QStringLiteral(" length");
    system.lengthQuestions.add(std::move(length));
    auto piece = std::make_unique<CMatInPieceQObject>();
    piece->question = QStringLiteral("Q");
    piece->answers = name + QStringLiteral(" piece");
    system.pieceQuestions.add(std::move(piece));
    // Each requires-expression keeps its statement only for system types that have that member, so
    // one template fills all five types and a type lacking a list has no answer there.
    if constexpr (requires { system.ventQuestions; }) system.ventQuestions.set("Q", name + QStringLiteral(" vent"));
    if constexpr (requires { system.outerQuestions; })
        system.outerQuestions.set("Q", name + QStringLiteral(" outer"));
    if constexpr (requires { system.generalQuestions; })
        system.generalQuestions.set("Q", name + QStringLiteral(" general"));
    if constexpr (requires { system.doorQuestions; }) system.doorQuestions.set("Q", name + QStringLiteral(" door"));
}

class AnswerLists : public ::testing::Test {
protected:
    void SetUp() override {
        ask(window, "window");
        ask(door, "door");
        ask(slider, "slider");
        ask(patio, "patio");
        ask(vertical, "vertical");
    }
    // The pointers follow AnswerSources' field order, window first and the door flag last, so one
    // fixture can be asked with either flag.
    AnswerSources sources(bool doorFlag) const { return {&window, &door, &slider, &patio, &vertical, doorFlag}; }

    CSystemObject window;
    CDoorSystemObject door;
    CSecGlzSystemObject slider;
    CPatioSystemObject patio;
    CVerSldrSystemObject vertical;
};

TEST_F(AnswerLists, EachCodeReadsItsFamilysSystem) {
    struct Case {
        const char* code;
        bool doorFlag;
        const char* list;  // empty: no list
    };
    // A prefixed code reads only its own family's system and ignores the door flag, as
    // SG-MATINPIECE and P-OQ show. An unprefixed code reads the door system under the flag, except
    // for outer questions. The tail shows a code needs a known upper-case prefix, a dash and a
    // known list name, with nothing trailing.
    const Case cases[] = {
        {"GQ", false, "window general"},
        {"VQ", false, "window vent"},
        {"OQ", false, "window outer"},
        {"MATINLEN", false, "window length"},
        {"MATINPIECE", false, "window piece"},
        {"GQ", true, "door general"},
        {"VQ", true, "door door"},
        {"OQ", true, "window outer"},  // a door has no outer questions of its own
        {"MATINLEN", true, "door length"},
        {"MATINPIECE", true, "door piece"},
        {"SG-VQ", false, "slider vent"},
        {"SG-OQ", false, "slider outer"},
        {"SG-GQ", false, ""},
        {"SG-MATINLEN", false, "slider length"},
        {"SG-MATINPIECE", true, "slider piece"},
        {"P-VQ", false, "patio vent"},
        {"P-OQ", true, "patio outer"},
        {"P-MATINLEN", false, "patio length"},
        {"P-MATINPIECE", false, "patio piece"},
        {"VS-VQ", false, "vertical vent"},
        {"VS-OQ", false, "vertical outer"},
        {"VS-MATINLEN", false, "vertical length"},
        {"VS-MATINPIECE", false, "vertical piece"},
        // Codes of no family and no list: never a window's answers.
        {"FD-VQ", false, ""},
        {"FD-MATINLEN", false, ""},
        {"XX-MATINPIECE", true, ""},
        {"sg-VQ", false, ""},
        {"SG-", false, ""},
        {"SGVQ", false, ""},
        {"VQ ", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.doorFlag ? " (door)" : ""));
        EXPECT_EQ(answerListFor(QString::fromLatin1(c.code), QStringLiteral("Q"), sources(c.doorFlag)),
                  QString::fromLatin1(c.list));
    }
}

TEST_F(AnswerLists, MissingSystemsAndQuestionsGiveNoList) {
    // A default AnswerSources holds no systems, so even well-formed codes find no list.
    const AnswerSources none;
    for (const char* code : {"GQ", "VQ", "MATINLEN", "SG-VQ", "P-MATINPIECE", "VS-OQ"})
        EXPECT_TRUE(answerListFor(QString::fromLatin1(code), QStringLiteral("Q"), none).isEmpty()) << code;
    // The code is valid, but the patio system was never asked "Other".
    EXPECT_TRUE(answerListFor(QStringLiteral("P-VQ"), QStringLiteral("Other"), sources(false)).isEmpty());
    // Unknown prefixes give no question record rather than falling back to the window system.
    EXPECT_EQ(lengthQuestionFor(QStringLiteral("XX-MATINLEN"), QStringLiteral("Q"), sources(false)), nullptr);
    EXPECT_EQ(pieceQuestionFor(QStringLiteral("FD-MATINPIECE"), QStringLiteral("Q"), sources(false)), nullptr);
    // Without a door system the door flag reads the window system.
    AnswerSources windowOnly = sources(true);
    // Only the door pointer is cleared and the flag stays true, so VQ falls back to the window's
    // vent list.
    windowOnly.door = nullptr;
    EXPECT_EQ(answerListFor(QStringLiteral("VQ"), QStringLiteral("Q"), windowOnly), QStringLiteral("window vent"));
}

TEST(AnswerCodes, EveryPrefixNamesItsFamilyAndOnlyMaterialCodesAreMaterial) {
    std::vector<ItemFamily> families{ItemFamily::Design};
    families.insert(families.end(), kFamilyLists.begin(), kFamilyLists.end());
    for (ItemFamily f : families) {
        const char* prefix = answerCodePrefix(f);
        // Families without a prefix are skipped here; two of them are checked below to return
        // null.
        if (!prefix) continue;
        // Prefix plus MATINLEN must parse back to the same family with the Length list, a round
        // trip through answerCodePrefix and parseAnswerCode.
        const auto code = parseAnswerCode(QLatin1String(prefix) + QStringLiteral("MATINLEN"));
        ASSERT_TRUE(code.has_value()) << prefix;
        EXPECT_EQ(code->family, f) << prefix;
        EXPECT_EQ(code->list, AnswerCode::List::Length) << prefix;
    }
    EXPECT_EQ(answerCodePrefix(ItemFamily::FoldingDoor), nullptr);
    EXPECT_EQ(answerCodePrefix(ItemFamily::OrderLines), nullptr);

    struct Case {
        const char* code;
        bool material, length;
    };
    // Any MATIN code with a known prefix is material, but only MATINLEN codes are length codes; an
    // unknown prefix is neither.
    const Case cases[] = {{"MATINLEN", true, true},     {"P-MATINPIECE", true, false}, {"VS-MATINLEN", true, true},
                          {"XX-MATINLEN", false, false}, {"VQ", false, false},           {"FG", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isMaterialQuestionCode(QString::fromLatin1(c.code)), c.material) << c.code;
        EXPECT_EQ(isLengthQuestionCode(QString::fromLatin1(c.code)), c.length) << c.code;
    }
}

// The answer dialog says so when its code has no list, and offers nothing.
TEST_F(AnswerLists, TheAnswerDialogNamesAnUnknownCode) {
    // ScriptedMessages collects message texts in shown, so the test can read what the dialog
    // reported.
    test::ScriptedMessages messages;
    RecordMap<CMaterialObject> materials;
    // A known code fills the answer combo from the slider's vent list without a message.
    CT9QADlg known(materials, sources(false), QStringLiteral("SG-VQ"), QStringLiteral("Q"), QString(), QString());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(test::comboOf(known, "answerCombo")->currentText(), QStringLiteral("slider vent"));

    // An unknown prefix gives exactly one message naming the code and leaves the combo empty.
    CT9QADlg unknown(materials, sources(false), QStringLiteral("XX-VQ"), QStringLiteral("Q"), QString(), QString());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("No answer list is kept for the code \"XX-VQ\".")});
    EXPECT_EQ(test::comboOf(unknown, "answerCombo")->count(), 0);
}

}  // namespace
}  // namespace qel
