#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "support/DialogScript.h"
#include "systems/ui/RuleCategoryEditors.h"
#include "systems/ui/ViewRecordListDlg.h"

namespace qel::systems {
namespace {

using test::child;

const QString kError = QStringLiteral("Error in KPMX material.!!!");

// The glass rule editor with the real picker over a small material file:
// P1 in length, H1 and B2 in pieces, composites of pieces.
class RulePicker : public test::DataCommands {
protected:
    void SetUp() override {
        DataCommands::SetUp();
        auto* mat = ws->document<CMaterialDoc>(DataFileKind::Material);
        ASSERT_NE(mat, nullptr);
        add(*mat, "P1", "Frame", 0, "Profile", 19.6);
        add(*mat, "H1", "Handle", 1, "Handle", 0);
        add(*mat, "B2", "Bolt", 1, "Hardware", 0);
        add(*mat, "KPMX-OK", "Kit of two, H1 , B2", 1, "Kit", 0);
        add(*mat, "KPMX-MIX", "Mixed kit,MISSING,P1,B2", 1, "Kit", 0);
    }
    static void add(CMaterialDoc& doc, const char* code, const char* desc, int inPieces, const char* category,
                    double thickness) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = QString::fromLatin1(code);
        m->description = QString::fromLatin1(desc);
        m->pictureName = QStringLiteral("PIC_") + m->code;
        m->materialInPieces = static_cast<std::uint16_t>(inPieces);
        m->surchargeCategory = QString::fromLatin1(category);
        m->thickness = thickness;
        doc.materials.insert(QString::number(doc.materials.size() + 1), std::move(m));
    }
    static bool pick(QDialog& d, const QString& code) {
        auto* view = child<QTableView>(d, "materialList");
        if (!view) return false;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex i = view->model()->index(r, 0);
            if (i.data().toString() != code) continue;
            view->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
        return false;
    }
};

// "in Length >>" and "in Pieces >>" through the picker's kind check and
// composite expansion, one error per refused component.
TEST_F(RulePicker, GlassEditorTransfersPickedMaterials) {
    struct Case {
        const char* code;
        int list;  // 0: width in length, 1: width in pieces
        QStringList codes;
        std::vector<std::int32_t> numbers;
        int errors;
    };
    const Case cases[] = {
        {"P1", 0, {"P1"}, {20}, 0},                   // thickness rounded
        {"H1", 1, {"H1"}, {3}, 0},                    // the quantity field
        {"H1", 0, {}, {}, 0},                         // a piece material never goes in length
        {"P1", 1, {}, {}, 0},                         // nor a length material in pieces
        {"KPMX-OK", 1, {"H1", "B2"}, {3, 3}, 0},      // a composite gives its components
        {"KPMX-MIX", 1, {"B2"}, {3}, 1},              // its length component refused, the missing one skipped
        {"KPMX-OK", 0, {}, {}, 0},                    // a composite of pieces never goes in length
    };
    CViewRecordListDlg dlg(glassRulesListConfig(*ws), *ws);
    bool ran = false;
    test::ModalScript modal([&](QDialog& d) {
        if (d.objectName() != QLatin1String("CGlassAttachmentRuleDlg")) return test::pressCancel(d);
        ran = true;
        EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("pickerPlaceholder")), nullptr);
        auto* view = child<QTableView>(d, "materialList");
        EXPECT_EQ(view->model()->rowCount(), 0);
        timers.fireAll();  // the 1 ms fill
        EXPECT_EQ(view->model()->rowCount(), 5);
        auto& engine = static_cast<CRuleCategoryEditor&>(d).engine();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.code) + (c.list == 0 ? " in length" : " in pieces"));
            EXPECT_TRUE(pick(d, QString::fromLatin1(c.code)));
            child<QSpinBox>(d, "qtyEdit0")->setValue(3);
            const auto& lines = engine.fields().lists[static_cast<std::size_t>(c.list)];
            const std::size_t before = lines.size();
            const qsizetype shown = messages.shown.size();
            child<QPushButton>(d, c.list == 0 ? "transferBtn0" : "transferBtn1")->click();
            QStringList codes;
            std::vector<std::int32_t> numbers;
            for (std::size_t i = before; i < lines.size(); ++i) {
                codes << lines[i].code;
                numbers.push_back(lines[i].number);
            }
            EXPECT_EQ(codes, c.codes);
            EXPECT_EQ(numbers, c.numbers);
            EXPECT_EQ(messages.shown.mid(shown), QStringList(c.errors, kError));
        }
        // The whole material reaches the line: description, picture, category.
        const AttachedLine& p1 = engine.fields().lists[0].front();
        EXPECT_EQ(p1.description, "Frame");
        EXPECT_EQ(p1.picture, "PIC_P1");
        EXPECT_EQ(p1.category, "Profile");
        EXPECT_EQ(child<QTreeView>(d, "attachedList0")->model()->rowCount(), 1);
        return test::pressCancel(d);
    });
    dlg.onAdd();
    EXPECT_TRUE(ran);
}

// "Rule for Material >>" takes the selected material; a composite is
// refused as a rule material.
TEST_F(RulePicker, RuleMaterialFromThePicker) {
    CViewRecordListDlg dlg(glassRulesListConfig(*ws), *ws);
    auto* mat = ws->document<CMaterialDoc>(DataFileKind::Material);
    add(*mat, "G4", "Float 4", 0, "Glass", 4);
    bool ran = false;
    test::ModalScript modal([&](QDialog& d) {
        if (d.objectName() != QLatin1String("CGlassAttachmentRuleDlg")) return test::pressCancel(d);
        ran = true;
        timers.fireAll();
        auto& engine = static_cast<CRuleCategoryEditor&>(d).engine();
        child<QPushButton>(d, "ruleMatBtn")->click();  // nothing selected
        EXPECT_EQ(engine.fields().key, "");
        EXPECT_TRUE(pick(d, QStringLiteral("G4")));
        child<QPushButton>(d, "ruleMatBtn")->click();
        EXPECT_EQ(engine.fields().key, "G4");
        EXPECT_TRUE(pick(d, QStringLiteral("KPMX-OK")));
        child<QPushButton>(d, "ruleMatBtn")->click();
        EXPECT_EQ(engine.fields().key, "");
        EXPECT_EQ(messages.shown, QStringList{"Cannot add KPMX material.!!!"});
        return test::pressCancel(d);
    });
    dlg.onAdd();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace qel::systems
