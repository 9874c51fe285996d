/*
 * Builds the bytes of the material files QELMat.dat and QELMatCu.dat as programs of an older
 * material version wrote them, for tests that read them with the current reader. OldMaterialRecord
 * gives the material class name and writes a material's fields one by one, leaving out each field
 * the given version lacks. writeOldMaterials wraps copies of the given materials in such records
 * inside an ObjectMap and writes the map. oldMaterialFile and oldMaterialCustFile put their own
 * headers in front, and sampleMaterial supplies a material with seed-dependent values.
 */
#pragma once
// Test-only writer of material files in the layout of any older material
// version, written field by field from the layout table (independently of
// the reader) so that the reader is checked against it.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "data/MaterialObject.h"
#include "platform/Archive.h"

namespace qel::test {

// Writes a CMaterialObject as a program of the given material version did.
class OldMaterialRecord : public CObject {
public:
    // Holds its own copy of the material, so the record does not depend on the caller's object;
    // the version decides which fields serialize writes.
    OldMaterialRecord(const CMaterialObject& m, std::int32_t version) : m_m(m), m_v(version) {}
    // Answers with the material class name rather than this class's own, so the record is written
    // as a CMaterialObject.
    const char* className() const override { return "CMaterialObject"; }
    std::unique_ptr<CObject> clone() const override { return std::make_unique<OldMaterialRecord>(*this); }
    // The order of the writes is the file layout, and each m_v > n test leaves a field out for
    // versions n and below. For example, version 3 writes paintSurcharge (3 > 2) but not accessory
    // (3 > 3 is false), while version 9 passes every test and writes every field.
    void serialize(CArchive& ar) override {
        CArchive& w = ar;
        CMaterialObject& m = m_m;
        w.u16("", m.overrideCuttingOrder, NumberKind::Unused);
        w.u16("", m.overrideQuarterCuts, NumberKind::Unused);
        w.u16("", m.materialInPieces, NumberKind::Unused);
        if (m_v > 2) w.u16("", m.paintSurcharge, NumberKind::Unused);
        if (m_v > 3) w.u16("", m.accessory, NumberKind::Unused);
        w.i32("", m.reservedInt, NumberKind::Unused);
        w.i32("", m.quantity, NumberKind::Unused);
        w.i32("", m.markup, NumberKind::Unused);
        for (double* d : {&m.thickness, &m.barLength, &m.weightPerMetre, &m.externalPerimeter, &m.packingPerMetre,
                          &m.thermalPerMetre, &m.setupCharge})
            w.f64("", *d, NumberKind::Unused);
        // rollingCharge sits between setupCharge and the three prices, but only from version 9.
        if (m_v > 8) w.f64("", m.rollingCharge, NumberKind::Unused);
        for (double* d : {&m.millFinishCostPrice, &m.costPrice, &m.sellingPrice}) w.f64("", *d, NumberKind::Unused);
        for (QString* s : {&m.pictureName, &m.code, &m.description, &m.surchargeCategory, &m.supplierCode,
                           &m.supplierName, &m.materialCategory})
            w.str("", *s);
        if (m_v > 1) w.str("", m.unit);
        if (m_v > 7) w.str("", m.displayCategory);
        // Position follows the layout, not the version order: uValueGlass (from version 6) comes
        // before the colours (from version 5).
        if (m_v > 5) w.f64("", m.uValueGlass, NumberKind::Unused);
        if (m_v > 4) {
            w.i32("", m.colours.counter, NumberKind::Unused);
            w.map("", m.colours.map);
        }
    }

private:
    CMaterialObject m_m;
    std::int32_t m_v;
};

// Key under which a material goes into the map; the material is only read while writeOldMaterials
// runs, and the pointer must stay valid until then.
struct OldMaterialEntry {
    QString key;
    const CMaterialObject* material;
};

// The materials of a file of that version, as a map would write them.
inline void writeOldMaterials(ArchiveWriter& w, const std::vector<OldMaterialEntry>& materials,
                              std::int32_t version) {
    ObjectMap map;
    // Each entry becomes a record with its own copy of the material and the same version, so all
    // materials share one layout.
    for (const auto& e : materials) map.set(e.key, std::make_unique<OldMaterialRecord>(*e.material, version));
    w.map("", map);
}

// QELMat.dat of that version.
inline std::string oldMaterialFile(std::int32_t version, std::int32_t nextMaker, std::int32_t nextUser,
                                   const std::vector<OldMaterialEntry>& materials) {
    ArchiveWriter w;
    // Header is the version, the next maker number and, only above version 6, the next user
    // number: version 6 writes two int32 values, version 7 three.
    w.i32("", version);
    w.i32("", nextMaker);
    if (version > 6) w.i32("", nextUser);
    writeOldMaterials(w, materials, version);
    return w.takeBytes();
}

// QELMatCu.dat whose materials are in the layout of that material version.
inline std::string oldMaterialCustFile(std::int32_t version, std::int32_t nextUser,
                                       const std::vector<OldMaterialEntry>& materials) {
    ArchiveWriter w;
    // This file carries no version of its own, so the material layout comes only from the version
    // argument.
    w.i32("", nextUser);
    writeOldMaterials(w, materials, version);
    return w.takeBytes();
}

// A material with a distinct value in every field.
inline CMaterialObject sampleMaterial(int seed, bool inPieces) {
    // The seed shifts several numbers and texts so two samples differ. inPieces picks a piece
    // material (quantity 10 + seed, no bar length, empty unit) or a length material (bar length
    // 6500, unit "Metre"). For seed 2 in pieces: quantity 12, thickness 72.5, code "K2".
    CMaterialObject m;
    m.overrideCuttingOrder = 1;
    m.overrideQuarterCuts = 1;
    m.materialInPieces = inPieces ? 1 : 0;
    m.paintSurcharge = 1;
    m.accessory = 1;
    m.reservedInt = 77 + seed;
    m.quantity = inPieces ? 10 + seed : 0;
    m.markup = 25;
    m.thickness = 70.5 + seed;
    m.barLength = inPieces ? 0.0 : 6500.0;
    m.weightPerMetre = 1.25;
    m.externalPerimeter = 210.5;
    m.packingPerMetre = 0.75;
    m.thermalPerMetre = 0.5;
    m.setupCharge = 12.0;
    m.rollingCharge = 3.5;
    m.millFinishCostPrice = 8.0;
    m.costPrice = 10.0 + seed;
    m.sellingPrice = 13.33 + seed;
    m.uValueGlass = 1.4;
    m.pictureName = QStringLiteral("MAT%1").arg(seed);
    m.code = QStringLiteral("K%1").arg(seed);
    // Contains a non-ASCII character, so string encoding is part of what the reader must get
    // right.
    m.description = QStringLiteral("Outer frame \u00e9 %1").arg(seed);
    m.surchargeCategory = QStringLiteral("Sort");
    m.supplierCode = QStringLiteral("S-%1").arg(seed);
    m.supplierName = QStringLiteral("Supplier");
    m.materialCategory = QStringLiteral("Outer");
    m.unit = inPieces ? QString() : QStringLiteral("Metre");
    m.displayCategory = QStringLiteral("Frames");
    return m;
}

}  // namespace qel::test
