// The system integrity check: every list it walks reports a code missing
// from the material database with its own label, in walking order.
#include <gtest/gtest.h>

#include "app/IntegrityCheck.h"
#include "data/DoorSystemObject.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/MaterialDoc.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

// Appends one order material line that carries only a code, the one field the check looks up.
void addLine(MaterialList& list, const QString& code) {
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = code;
    list.add(std::move(m));
}

// Builds a material database holding three codes, OK1, OK2 and RULE1, in the maker range, plus an
// empty system document; any other code a test puts in a list counts as missing.
class IntegrityCheck : public ::testing::Test {
protected:
    IntegrityCheck() {
        for (const char* code : {"OK1", "OK2", "RULE1"}) {
            auto m = std::make_unique<CMaterialObject>();
            m->code = QLatin1String(code);
            materials.addMaterial(MaterialRange::Maker, std::move(m));
        }
        // The services are given the two documents' addresses, so systems a test adds after
        // construction are still seen by the check.
        TakeoffSources src;
        src.materials = &materials;
        src.systems = &systems;
        services = std::make_unique<TakeoffServices>(src);
    }
    // The message for the whole system document; it is empty when every code is found.
    QString message() const { return app::systemIntegrityMessage(systems, *services); }

    CMaterialDoc materials;
    CSystemDoc systems;
    std::unique_ptr<TakeoffServices> services;
};

TEST_F(IntegrityCheck, EveryCodeFoundGivesNoMessage) {
    auto w = std::make_unique<CSystemObject>();
    w->name = QStringLiteral("Casement");
    // Codes in two different lists, all known, give an empty message and not a bare header.
    addLine(w->outer.materials.width, QStringLiteral("OK1"));
    addLine(w->cill.materials.inPiece, QStringLiteral("OK2"));
    systems.windowSystems.add(std::move(w));
    EXPECT_TRUE(message().isEmpty());
}

TEST_F(IntegrityCheck, OneMissingCodeInEachFamilyGivesOneLineEach) {
    auto w = std::make_unique<CSystemObject>();
    w->name = QStringLiteral("Casement");
    addLine(w->outer.materials.width, QStringLiteral("OK1"));
    // OK1 and GONE-W share one list; only the unknown code gives a line.
    addLine(w->outer.materials.width, QStringLiteral("GONE-W"));
    addLine(w->mullion.materials.inLength, QStringLiteral("OK2"));
    systems.windowSystems.add(std::move(w));

    auto d = std::make_unique<CDoorSystemObject>();
    d->name = QStringLiteral("Entrance");
    addLine(d->strikeStile.materials, QStringLiteral("GONE-D"));
    systems.doorSystems.add(std::move(d));

    auto f = std::make_unique<CFoldingDoorSystemObject>();
    f->name = QStringLiteral("Bifold");
    addLine(f->ml.pieceMaterials, QStringLiteral("GONE-F"));
    systems.foldingDoorSystems.add(std::move(f));

    // Horizontal sliders are not checked.
    auto s = std::make_unique<CSecGlzSystemObject>();
    // The rule is inserted into the attachment-rule map under key "1" and its length list gets an
    // unknown code, yet the expected message has no line for it.
    addLine(s->attachmentRules.map.insert(QStringLiteral("1"), std::make_unique<CMatRuleObject>()).inLength,
            QStringLiteral("GONE-S"));
    systems.secGlzSystems.add(std::move(s));

    // The message is a header, a blank line, then one line per missing code of the form System :
    // name : list label Material : code, with door and folding-door systems after windows.
    EXPECT_EQ(message(), QStringLiteral("Following material's dont exist in material database.\n"
                                        "\nSystem : Casement : InLenWList_OutPage Material : GONE-W does not exist"
                                        "\nSystem : Entrance : InLenSSList_DoorStlPage Material : GONE-D does not exist"
                                        "\nSystem : Bifold : InPieceList_FDoorMLLenSysPage Material : GONE-F does not "
                                        "exist"));
}

TEST_F(IntegrityCheck, ListsAreWalkedInOrderWithTheirLabels) {
    // Lists are filled in a scrambled order; the expected lines below show the order in which the
    // check walks the lists, which insertion does not change.
    auto w = std::make_unique<CSystemObject>();
    w->name = QStringLiteral("W");
    addLine(w->door.bottomBelow, QStringLiteral("X9"));
    addLine(w->vent.materials.height, QStringLiteral("X2"));
    addLine(w->outer.materials.perBox, QStringLiteral("X1"));
    addLine(w->spTransom.materials.inPiece, QStringLiteral("X3"));
    auto rule = std::make_unique<CMatRuleObject>();
    // An attachment rule's own name is looked up as a material code and reported under its own
    // label, before the codes of the rule's lists.
    rule->name = QStringLiteral("X4");
    addLine(rule->inPiece, QStringLiteral("X5"));
    w->attachmentRules.add(std::move(rule));
    systems.windowSystems.add(std::move(w));

    auto d = std::make_unique<CDoorSystemObject>();
    d->name = QStringLiteral("D");
    // Y2 is added before Y1, yet Y1's list is expected first.
    addLine(d->piecesPerGlass, QStringLiteral("Y2"));
    addLine(d->antiFingerTrapJam.materials, QStringLiteral("Y1"));
    systems.doorSystems.add(std::move(d));

    auto f = std::make_unique<CFoldingDoorSystemObject>();
    f->name = QStringLiteral("F");
    addLine(f->outer.bottomWidthMaterials, QStringLiteral("Z1"));
    addLine(f->h.lengthMaterials, QStringLiteral("Z2"));
    addLine(f->sl.lengthMaterials, QStringLiteral("Z3"));
    addLine(f->rails.midRailMaterials, QStringLiteral("Z4"));
    addLine(f->beads.materials.perBox, QStringLiteral("Z5"));
    // A found code gives no line, so this rule shows only that its name, Z6, is itself looked up.
    auto own = std::make_unique<CMatRuleObject>();
    own->name = QStringLiteral("Z6");
    addLine(own->inLength, QStringLiteral("RULE1"));  // found: no line
    f->attachmentRules.add(std::move(own));
    auto style = std::make_unique<CMatRuleObject>();
    style->name = QStringLiteral("NOT-A-CODE");  // a style rule's name is never looked up
    addLine(style->inLength, QStringLiteral("Z7"));
    f->styleRules.add(std::move(style));
    systems.foldingDoorSystems.add(std::move(f));

    // Drops the header and the blank line, leaving one entry per missing code.
    const QStringList lines = message().split(QLatin1Char('\n')).mid(2);
    // The folding-door rule's name label differs from the window's, and labels are compared
    // exactly as they stand.
    EXPECT_EQ(lines, (QStringList{
                         "System : W : InPieceWList_OutPage Material : X1 does not exist",
                         "System : W : InLenHList_VntPage Material : X2 does not exist",
                         "System : W : InPieceList_SpTrnPage Material : X3 does not exist",
                         "System : W : InLenBList_DRPage Material : X9 does not exist",
                         "System : W : MatCode_MRO Material : X4 does not exist",
                         "System : W : InPieceList_MRO Material : X5 does not exist",
                         "System : D : InLenFJList_DoorBdDpPage Material : Y1 does not exist",
                         "System : D : InPieceList_DoorGlPage Material : Y2 does not exist",
                         "System : F : InLenWBtmList_FDoorOutSysPage Material : Z1 does not exist",
                         "System : F : InLenList_FDoorHLenSysPage Material : Z2 does not exist",
                         "System : F : InLenList_FDoorSLLenSysPage Material : Z3 does not exist",
                         "System : F : InLenMRList_FDoorRailSysPage Material : Z4 does not exist",
                         "System : F : InPieceWList_FDoorBeadSysPage Material : Z5 does not exist",
                         "System : F : m_sMatCode_MRO Material : Z6 does not exist",
                         "System : F : InLenList_MRO Material : Z7 does not exist",
                     }));
}

}  // namespace
}  // namespace qel
