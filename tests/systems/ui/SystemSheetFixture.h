#pragma once
// What the system editor tests share: a data workspace with its system and
// material documents, a sheet run under a script, pages shown with their
// timers fired, the material picker and the controls reached by name.
#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <functional>

#include <gtest/gtest.h>

#include "app/DataFiles.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "design/ui/CompleteMaterialList.h"
#include "support/DialogScript.h"
#include "support/TestMaterials.h"
#include "systems/ui/SystemPages.h"
#include "systems/ui/SystemSheet.h"

namespace qel::systems {

class SystemSheetFixture : public test::DataCommands {
public:
    void SetUp() override {
        DataCommands::SetUp();
        doc = ws->document<CSystemDoc>(DataFileKind::System);
        materials = &ws->document<CMaterialDoc>(DataFileKind::Material)->materials;
    }

    // A bar material of category "CAT" at 1.00 a bar.
    CMaterialObject* addMaterial(const char* key, const char* code, double thickness,
                                 const char* description = "Part") {
        auto m = test::barMaterial(QLatin1String(code), QLatin1String(description), QStringLiteral("CAT"), 1.0);
        m->thickness = thickness;
        return &materials->insert(QLatin1String(key), std::move(m));
    }

    // Runs the sheet on record under key, the script acting on the open
    // sheet; whether it was accepted.
    bool runSheet(const SheetDesc& desc, CObject& record, const QString& key,
                  const std::function<void(CSystemSheet&)>& script) {
        test::ModalScript modal([&](QDialog& d) {
            script(static_cast<CSystemSheet&>(d));
            return d.result();
        });
        return runSystemSheet(desc, record, key, *ws, nullptr);
    }

    CSystemPage* show(CSystemSheet& sheet, const char* page) {
        CSystemPage* p = sheet.showPage(sheet.pageIndex(QLatin1String(page)));
        timers.fireAll();
        return p;
    }

    static CCompleteMaterialList* pickerOf(QWidget& page) {
        return page.findChild<CCompleteMaterialList*>(QStringLiteral("completeMaterialList"));
    }

    QString keyOf(const char* code) const {
        QString found;
        materials->forEachRecord([&](const QString& k, const CMaterialObject& m) {
            if (m.code == QLatin1String(code)) found = k;
        });
        return found;
    }

    // Selects only this material in the page's picker.
    void pick(QWidget& page, const char* code) {
        auto* picker = pickerOf(page);
        ASSERT_NE(picker, nullptr);
        const int row = picker->model().rowOfKey(keyOf(code));
        ASSERT_GE(row, 0) << code;
        picker->view()->selectionModel()->select(picker->model().index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    static void press(QWidget& w, const char* name) {
        auto* b = test::child<QAbstractButton>(w, name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    static void type(QWidget& w, const char* name, const QString& text) {
        test::child<QLineEdit>(w, name)->setText(text);
    }
    static QString textOf(QWidget& w, const char* name) { return test::child<QLineEdit>(w, name)->text(); }

    CSystemDoc* doc = nullptr;
    RecordMap<CMaterialObject>* materials = nullptr;
};

}  // namespace qel::systems
