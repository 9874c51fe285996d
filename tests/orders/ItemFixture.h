#pragma once
// An order with items of every family and a system file beside it.
#include "data/LibraryDoc.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "orders/OrderFixture.h"
#include "takeoff/TakeoffServices.h"

namespace qel::test {

inline std::unique_ptr<CSystemObject> windowSystem(const QString& name, const QString& category,
                                                   const QString& firstAnswer) {
    auto s = std::make_unique<CSystemObject>();
    s->name = name;
    s->category1 = category;
    s->generalQuestions.set(QStringLiteral("Handle"), firstAnswer + QStringLiteral(",Other"));
    return s;
}

// A default door system serving the window categories given.
inline std::unique_ptr<CDoorSystemObject> doorSystem(const QString& name, const QString& categories) {
    auto s = std::make_unique<CDoorSystemObject>();
    s->name = name;
    s->categories = categories;
    return s;
}

// Design items 1 to 3 (quantities 1, 2, 1) and folding doors 1 and 2
// (quantities 4, 1); item 2 is a single door pane, item 3 a door beside a
// fixed pane; a horizontal slider, vertical slider and patio door with no
// quantity.
inline void itemFixture(COrderObject& order) {
    order.customerName = QStringLiteral("Smith");
    auto d1 = designItem(1, QStringLiteral("BMP7-1"));
    d1->width = 1200;
    d1->height = 1500;
    d1->systemName = QStringLiteral("Alpha");
    d1->cill = 0;
    d1->cillMaterial = QStringLiteral("C100");
    d1->generalAnswers.set(QStringLiteral("Handle"), QStringLiteral("Chosen by hand"));
    order.designItems.add(std::move(d1));

    auto d2 = designItem(2, QStringLiteral("BMP7-2"));
    d2->paneCount = 1;
    d2->cill = 2;
    d2->cillMaterial = QStringLiteral("C150");
    PaneRecord& door = CT9Object::slot(d2->frozenPanes, 0);
    door.fill = 6;
    door.doorType = 9;
    door.number = 1;
    auto dr = std::make_unique<CDoorOrderObject>();
    dr->doorNumber = QStringLiteral("1");
    dr->systemName = QStringLiteral("Door Sys");
    d2->doors.add(std::move(dr));
    order.designItems.add(std::move(d2));

    auto d3 = designItem(1, QStringLiteral("BMP7-3"));
    d3->paneCount = 2;
    CT9Object::slot(d3->frozenPanes, 0).fill = 6;
    CT9Object::slot(d3->frozenPanes, 1).fill = 0;
    order.designItems.add(std::move(d3));

    for (int q : {4, 1}) {
        auto fd = std::make_unique<CFoldingDoorOrderObject>();
        fd->quantity = q;
        fd->styleCode = QStringLiteral("3L");
        order.foldingDoorItems.add(std::move(fd));
    }
}

}  // namespace qel::test
