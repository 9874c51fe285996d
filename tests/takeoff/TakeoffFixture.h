#pragma once
#include <QTemporaryDir>

#include <memory>

#include "data/MaterialDoc.h"
#include "takeoff/TakeoffServices.h"

namespace qel::test {

// A material database in memory with the services reading it, and
// Material and CustMat folders in a temporary directory.
struct TakeoffFixture {
    QTemporaryDir dir;
    CMaterialDoc materials;
    CMaterialCustDoc customerMaterials;
    TakeoffServices services;

    TakeoffFixture() {
        TakeoffSources s;
        s.materials = &materials;
        s.customerMaterials = &customerMaterials;
        s.materialFolder = dir.filePath(QStringLiteral("Material"));
        s.custMatFolder = dir.filePath(QStringLiteral("CustMat"));
        services.setSources(s);
    }

    // A material under the key, without colour variants unless added.
    CMaterialObject& add(const QString& key, const QString& code, const QString& description = QString()) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = code;
        m->description = description.isEmpty() ? QStringLiteral("Desc of ") + code : description;
        m->barLength = 6500.0;
        m->sellingPrice = 10.0;
        return materials.materials.insert(key, std::move(m));
    }

    static void addColour(CMaterialObject& m, const QString& name, const QString& code, double price) {
        auto c = std::make_unique<CMaterialColourObject>();
        c->colourName = name;
        c->colourCode = code;
        c->description = m.description + QLatin1Char(' ') + name;
        c->sellingPrice = price;
        m.colours.add(std::move(c));
    }

    // A profile in length with White and Brown variants.
    CMaterialObject& addProfile(const QString& key, const QString& code) {
        CMaterialObject& m = add(key, code);
        addColour(m, QStringLiteral("White"), code + QStringLiteral("-W"), 11.0);
        addColour(m, QStringLiteral("Brown"), code + QStringLiteral("-B"), 12.5);
        return m;
    }

    // A material in piece with White and Brown variants.
    CMaterialObject& addPiece(const QString& key, const QString& code, const QString& category = QString()) {
        CMaterialObject& m = addProfile(key, code);
        m.materialInPieces = 1;
        m.barLength = 0.0;
        m.quantity = 4;
        m.materialCategory = category;
        return m;
    }
};

}  // namespace qel::test
