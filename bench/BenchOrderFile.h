// The order file the benchmarks read: orders of 5 design items (a casement
// window: one mullion, one transom, four panes, frozen) and 2 items of each
// other family. About 2.5 MB an order.
#pragma once
#include <QFile>
#include <QString>

#include <cstdio>
#include <memory>

#include "data/OrderDoc.h"

namespace qel::bench {

// Builds one material line whose description and picture name both come from code, with a fixed
// category and thickness and n as its quantity. For example, line("P2", 2) gives description "P2
// aluminium profile", picture name "P2" and quantity 2. It fills each cut length's three
// materials, the design item's handle and the order's sealant.
inline std::unique_ptr<COrderMaterialObject> line(const QString& code, int n) {
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = code;
    m->description = code + QStringLiteral(" aluminium profile");
    m->pictureName = code;
    m->category = QStringLiteral("Profile");
    m->thickness = 70;
    m->quantity = n;
    return m;
}

// Only order and item reach the result, through the two picture names: order 3, item 2 gives
// "BMP3-2" and "BMPRA3-2". Everything else is the same in every call, so all design items are the
// same size.
inline std::unique_ptr<CT9Object> designItem(int order, int item) {
    auto t = std::make_unique<CT9Object>();
    t->width = 2400;
    t->height = 1500;
    t->mullionCount = 1;
    t->transomCount = 1;
    t->paneCount = 4;
    t->frozen = 1;
    for (int i = 0; i < 2; ++i) {
        t->mullionSegments.push_back({1, 200, 10 + i * 120, 200, 130 + i * 120});
        t->transomSegments.push_back({1, i * 200, 130, 200 + i * 200, 130});
    }
    // Each pane goes into both panes and frozenPanes with the same values, and gets a glass record
    // keyed "0" to "3". For example, i = 3 gives kind 1, columns 1 to 2, rows 1 to 2 and number 4.
    for (int i = 0; i < 4; ++i) {
        PaneRecord p;
        p.kind = i % 2;
        p.c1 = i % 2;
        p.c2 = i % 2 + 1;
        p.r1 = i / 2;
        p.r2 = i / 2 + 1;
        p.number = i + 1;
        p.width = 1200;
        p.height = 700;
        p.glassWidth = 1100;
        p.glassHeight = 600;
        t->panes.push_back(p);
        t->frozenPanes.push_back(p);
        auto g = std::make_unique<CGlassUpdateObject>();
        g->kind = p.kind;
        g->glass = QStringLiteral("G24 - 24mm double glazed unit");
        g->category = QStringLiteral("Glass");
        t->glass.insert(QString::number(i), std::move(g));
    }
    t->mullionSections.push_back({1, 0, 0, 1, 200, 10, 200, 250, 1200, 1430, 1, 1, 60, 0});
    t->transomSections.push_back({1, 0, 0, 1, 10, 130, 410, 130, 715, 2400, 1, 1, 70, 0});
    t->mullionSectionCount = 1;
    t->transomSectionCount = 1;
    t->systemName = QStringLiteral("Casement 70");
    t->pictureName = QStringLiteral("BMP%1-%2").arg(order).arg(item);
    t->secondPictureName = QStringLiteral("BMPRA%1-%2").arg(order).arg(item);
    t->defaultFixedGlass = t->defaultVentGlass = QStringLiteral("G24 - 24mm double glazed unit");
    t->generalAnswers.set(QStringLiteral("Trickle vents"), QStringLiteral("Yes"));
    t->ventAnswers.set(QStringLiteral("Restrictor"), QStringLiteral("No"));
    // Six cut lengths are made, numbered 1 to 6 in the order of this array and keyed by member
    // name.
    const char* names[] = {"Mullion - M1", "Transome - T1", "Outer Top 1", "Outer Bottom 1", "Outer Left 1",
                           "Outer Right 1"};
    int number = 0;
    for (const char* name : names) {
        auto len = std::make_unique<CLengthObject>();
        len->memberName = QLatin1String(name);
        len->length = 1400;
        len->number = ++number;
        len->thickness = 60;
        // Three materials, P1 to P3, with quantities 1, 2 and 3.
        for (int k = 1; k <= 3; ++k) len->materials.add(line(QStringLiteral("P%1").arg(k), k));
        // The key is copied before len is moved, so reading memberName does not depend on the
        // order in which insert's arguments are evaluated.
        const QString key = len->memberName;
        t->cutLengths.insert(key, std::move(len));
    }
    t->inPieceMaterials.add(line(QStringLiteral("HANDLE"), 2));
    return t;
}

// Works for any R with systemName, reference, doorGlass and inPieceQuestions. Four order families
// use it. n is the item's index, 1 or 2, so every order repeats the same two names.
template <class R>
std::unique_ptr<R> familyItem(int n) {
    auto it = std::make_unique<R>();
    it->systemName = QStringLiteral("System %1").arg(n);
    it->reference = QStringLiteral("Item %1").arg(n);
    it->doorGlass = QStringLiteral("G24 - 24mm double glazed unit");
    auto q = std::make_unique<CMatInPieceQObject>();
    q->question = QStringLiteral("Handle");
    q->answers = QStringLiteral("H1,H2");
    it->inPieceQuestions.add(std::move(q));
    return it;
}

// QEL_BENCH_ORDERS, or the given count.
inline int orderCount(int otherwise) {
    // If the variable is set but is not a number, Qt reads it as 0, so no orders are written.
    return qEnvironmentVariableIsSet("QEL_BENCH_ORDERS") ? qEnvironmentVariableIntValue("QEL_BENCH_ORDERS") : otherwise;
}

// Builds the whole document in memory and saves it once. A failed save is only printed to stderr,
// so the caller cannot see it. A count of zero or less saves a document with no orders.
inline void writeOrderFile(const QString& path, int orders) {
    COrderDoc doc;
    for (int o = 1; o <= orders; ++o) {
        auto order = std::make_unique<COrderObject>();
        order->customerName = QStringLiteral("Customer %1").arg(o);
        order->customerAddress = QStringLiteral("%1 Long Road\r\nSome Town").arg(o);
        order->orderDate = QStringLiteral("05-Mar-2022");
        for (int i = 1; i <= 5; ++i) order->designItems.add(designItem(o, i));
        for (int i = 1; i <= 2; ++i) {
            order->foldingDoorItems.add(familyItem<CFoldingDoorOrderObject>(i));
            order->sliderItems.add(familyItem<CSecGlzOrderObject>(i));
            order->patioItems.add(familyItem<CPatioOrderObject>(i));
            order->verticalSliderItems.add(familyItem<CVerSldrOrderObject>(i));
        }
        order->additionalInPiece.add(line(QStringLiteral("SEALANT"), 4));
        doc.orders.add(std::move(order));
    }
    // The path must be set before save, which writes to it.
    doc.setPath(path);
    QString error;
    if (!doc.save(&error)) std::fprintf(stderr, "%s\n", qPrintable(error));
}

}  // namespace qel::bench
