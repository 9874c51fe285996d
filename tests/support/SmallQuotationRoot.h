/*
 * Writes a small data root to disk: three document files (materials, window systems, orders), each
 * built in memory and saved through its CDocument. write creates the material, system and order
 * folders first, then fills and saves each document in turn. designItem builds the order's single
 * design item, with its four outer cut lengths and one frozen pane. snapshot maps every entry
 * under a root to a hash of its bytes, so a test can compare the root before and after a step and
 * see whether any file changed.
 */
#pragma once
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>

#include <memory>

#include "app/DataFiles.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "shell/DataFolders.h"

namespace qel::test {

// A data root on disk holding one small order whose quotation can be
// worked out by hand (order "17"):
// - window system "Alu": outer labour 10.00 a box, glass inserts 0;
// - one design item, 1000 x 800, quantity 2, cut style "MLM": outer members
//   of "PR" (bar 6500, 20.00 a bar) 1000, 1000, 800, 800 long; one fixed
//   pane glazed "G4 - 4mm" (30.00 a square metre) at 900 x 700;
// - an external line "SKIP": 2 at 15.50;
// - parameters: quarter cuts, a discount of 10, no adjustments.
// Cuts 4 x 1000 and 4 x 800 fill one bar (6400) and a quarter of the next:
// 1.25 bars, 25.00. Labour 2 x 10.00 = 20.00. Glass 2 x 0.63 SqM = 1.26,
// 37.80. Grand total 82.80, discount 8.28, 74.52 after it, 105.52 with
// the external line.
struct SmallQuotationRoot {
    static void write(const QString& root) {
        const shell::DataFolders f = shell::DataFolders::under(root);
        // The folders must exist before save writes into them; mkpath also creates missing parents
        // and succeeds when the folder is already there.
        for (const QString& d : {f.material, f.system, f.order}) QDir().mkpath(d);

        CMaterialDoc materials;
        // The map key (key) is separate from the material code (code); order lines refer to a
        // material by its code, as with "PR" below.
        const auto material = [&](const char* key, const char* code, const char* description, double bar,
                                  double price) {
            auto m = std::make_unique<CMaterialObject>();
            m->code = QString::fromLatin1(code);
            m->description = QString::fromLatin1(description);
            m->unit = QStringLiteral("Bar");
            m->pictureName = QStringLiteral("-");
            // Glass is priced by area rather than by bar, so its bar length is 0.
            m->barLength = bar;
            m->sellingPrice = price;
            // Each material gets the default colours, so the design item's "White" can be
            // resolved.
            m->addDefaultColours();
            materials.materials.insert(QString::fromLatin1(key), std::move(m));
        };
        material("1", "PR", "Outer frame", 6500, 20.0);
        material("2", "G4", "Float glass 4mm", 0, 30.0);
        save(materials, f.material, DataFileKind::Material);

        CSystemDoc systems;
        auto s = std::make_unique<CSystemObject>();
        s->name = QStringLiteral("Alu");
        // Only the outer labour is set; every other system rate keeps its default.
        s->outer.labour = 10;
        systems.windowSystems.map.insert(QStringLiteral("1"), std::move(s));
        save(systems, f.system, DataFileKind::System);

        COrderDoc orders;
        auto o = std::make_unique<COrderObject>();
        o->customerName = QStringLiteral("Jones Building");
        o->customerAddress = QStringLiteral("4 Mill Lane\r\nOldtown");
        o->customerNote = QStringLiteral("Kitchen extension");
        o->orderReference = QStringLiteral("JB-204");
        o->orderDate = QStringLiteral("02-Mar-2022");
        o->quarterCut = QStringLiteral("YES");
        o->dualColour = QStringLiteral("NO");
        o->additionalDiscount = QStringLiteral("10");
        o->useSupplierCode = QStringLiteral("NO");
        // "+000" is written into all four price adjustments, so none of them changes a price.
        for (QString* adj : {&o->lengthPriceAdjustment, &o->piecePriceAdjustment, &o->labourPriceAdjustment,
                             &o->glassPriceAdjustment})
            *adj = QStringLiteral("+000");
        o->customerType = QStringLiteral("-");
        o->replacementMaterial = QStringLiteral("NO");
        // These paint values are written even though the order is not dual colour.
        o->minimumPaintCharge = 100;
        o->paintFractionApplied = 12;
        // 0 marks the parameters as already set, so the stored quarter cut and discount apply as
        // written.
        o->parametersNotYetSet = 0;
        o->designItems.add(designItem());
        auto skip = std::make_unique<COrderMaterialObject>();
        skip->code = QStringLiteral("SKIP");
        skip->description = QStringLiteral("Skip hire");
        skip->quantity = 2;
        skip->textValue = QStringLiteral("Each");
        skip->numberValue = 15.5;
        o->externalMaterials.add(std::move(skip));
        orders.orders.map.insert(QStringLiteral("17"), std::move(o));
        // The counter equals the one order's key, 17.
        orders.orders.counter = 17;
        save(orders, f.order, DataFileKind::Order);
    }

    // The item's system name, "Alu", must match the system written in write.
    static std::unique_ptr<CT9Object> designItem() {
        auto item = std::make_unique<CT9Object>();
        item->systemName = QStringLiteral("Alu");
        item->width = 1000;
        item->height = 800;
        item->quantity = 2;
        item->cutStyle = QStringLiteral("MLM");
        item->colour = QStringLiteral("White");
        item->reference = QStringLiteral("Kitchen");
        item->defaultFixedGlass = QStringLiteral("G4 - 4mm");
        const struct {
            const char* name;
            int kind, number, length;
        } members[] = {{"Outer Top 1", CLengthObject::OuterTop, 1, 1000},
                       {"Outer Bottom 1", CLengthObject::OuterBottom, 2, 1000},
                       {"Outer Left 1", CLengthObject::OuterLeft, 3, 800},
                       {"Outer Right 1", CLengthObject::OuterRight, 4, 800}};
        for (const auto& m : members) {
            const QString name = QString::fromLatin1(m.name);
            auto len = std::make_unique<CLengthObject>();
            len->memberName = name;
            len->kind = m.kind;
            len->number = m.number;
            len->length = m.length;
            // Every member gets the same thickness, 50.
            len->thickness = 50;
            auto line = std::make_unique<COrderMaterialObject>();
            line->code = QStringLiteral("PR");
            // Each cut length carries one material line coded "PR", so all four cuts are charged
            // against the "PR" bar.
            len->materials.add(std::move(line));
            item->cutLengths.insert(name, std::move(len));
        }
        PaneRecord pane;
        pane.number = 1;
        pane.glassWidth = 900;
        pane.glassHeight = 700;
        pane.topMember = 1;
        pane.bottomMember = 2;
        pane.leftMember = 3;
        pane.rightMember = 4;
        item->frozenPanes = {pane};
        // The pane count must agree with the frozen pane list, which holds one pane.
        item->paneCount = 1;
        return item;
    }

    // Every file under the root with a hash of its bytes.
    static QMap<QString, QByteArray> snapshot(const QString& root) {
        QMap<QString, QByteArray> out;
        // Hidden and system files are included, and directories are listed too, so an added empty
        // folder also changes the snapshot.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // A directory keeps the literal value "dir" in place of a hash.
            QByteArray hash = "dir";
            if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
            // Keys are relative to root, so snapshots of two roots with the same layout can be
            // compared directly.
            out.insert(QDir(root).relativeFilePath(path), hash);
        }
        return out;
    }

private:
    static void save(CDocument& doc, const QString& folder, DataFileKind kind) {
        // The data file name is appended straight onto the folder string, with no separator added.
        doc.setPath(folder + QLatin1String(dataFileName(kind)));
        QString error;
        // qFatal aborts the whole test process, so a root that cannot be written stops the run
        // rather than failing just one test.
        if (!doc.save(&error)) qFatal("cannot write %s", qPrintable(error));
    }
};

}  // namespace qel::test
