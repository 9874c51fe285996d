/*
 * Sets up a design editor context over a temporary order folder, so editor tests can open a CT9Dlg
 * and drive its property table. The Editor holds one odd window system under key "1", an empty
 * material map, an order with a two-line customer note and a grid item. The context holds pointers
 * to these members, so it is only usable while the Editor lives. rowOf and edit find a property
 * row by name and write text into column 0 of the dialog's model.
 */
#pragma once
// A design editor on a small frozen design, for the editor's tests.
#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include "DesignFixture.h"
#include "data/MaterialObject.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "design/ui/T9Dlg.h"

namespace qel::test {

struct Editor {
    QTemporaryDir dir;
    CSystemDoc systems;
    RecordMap<CMaterialObject> materials;
    COrderObject order;
    std::unique_ptr<CT9Object> item;
    DesignEditorContext context;

    // The default shape is 2000 wide with two mullions and one transom; callers can pass another
    // shape, but the vent set on panes[1] assumes that pane exists.
    explicit Editor(const test::DesignShape& shape = {.width = 2000, .mullions = 2, .transoms = 1}) {
        auto s = std::make_unique<CSystemObject>(test::oddSystem());
        s->outer.heightThickness = 50;
        s->mullion.totalThickness = 60;
        s->notes = QStringLiteral("Odd range");
        systems.windowSystems.map.insert(QStringLiteral("1"), std::move(s));
        order.customerName = QStringLiteral("Smith");
        order.orderReference = QStringLiteral("Kitchen");
        order.customerNote = QStringLiteral("Line one\r\nLine two");
        item = test::gridItem(shape);
        item->systemName = QStringLiteral("Odd");
        item->pictureName = QStringLiteral("BMP7-1");
        item->secondPictureName = QStringLiteral("BMPRA7-1");
        item->panes[1].kind = 1;  // the middle top pane is a vent
        context.systems = &systems;
        context.materials = &materials;
        context.order = &order;
        context.orderNumber = QStringLiteral("7");
        context.itemNumber = QStringLiteral("1");
        // Pointing the order folder at the temporary directory means any pictures the editor
        // writes land there, where picture() looks for them.
        context.orderFolder = dir.path();
    }
    // True when "<name>.bmp" exists in the temporary order folder, for example "BMP7-1.bmp" for
    // the item's first picture name.
    bool picture(const QString& name) const { return QFile::exists(dir.filePath(name + QStringLiteral(".bmp"))); }
};

// Returns the index of the first row whose property matches exactly, or -1 when none does.
inline int rowOf(CT9Dlg& dlg, const QString& property) {
    const auto& rows = dlg.properties()->rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].property == property) return static_cast<int>(i);
    return -1;
}

inline void edit(CT9Dlg& dlg, const QString& property, const QString& text) {
    const int row = rowOf(dlg, property);
    // An ASSERT inside this void helper returns only from edit; the calling test carries on unless
    // it checks for failure itself.
    ASSERT_GE(row, 0) << property.toStdString();
    auto* model = dlg.properties()->view()->model();
    model->setData(model->index(row, 0), text);
    // Processing events lets reactions queued by setData run before the test reads the dialog
    // again.
    QCoreApplication::processEvents();
}

}  // namespace qel::test
