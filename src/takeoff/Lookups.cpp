/*
 * Answers the takeoff's material look-ups from the current sources. The getters find a material by
 * code through the cached code index over the material map, and treat a material with
 * out-of-bounds numbers as if it were absent. A glass text of the form code " - " description is
 * cut at the dash before the look-up. GetColouredMaterial turns a code and a colour into one
 * record of material data, taking code, price and description from the first matching colour
 * variant. setSources replaces the sources and drops the index, so the next look-up rebuilds it.
 */
#include "data/MaterialDoc.h"
#include "takeoff/Registration.h"
#include "takeoff/NumberChecks.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

const QString kDash = QStringLiteral(" - ");

// Text without " - " comes back whole; "G1 - Clear float" gives "G1".
QString codeBeforeDash(const QString& text) {
    const qsizetype at = text.indexOf(kDash);
    return at < 0 ? text : text.left(at);
}

// A material's numbers as the Material Database Dialog and the Material
// Colour Dialog label them.
std::optional<FieldPlace> materialFieldPlace(const CObject& record, const void* field) {
    // Colour variants are tried first; only their selling price has a caption, and the place names
    // the colour.
    if (const auto* c = dynamic_cast<const CMaterialColourObject*>(&record)) {
        return placeAmong(field, {{&c->sellingPrice, "Material SP"}},
                          QStringLiteral("Material Colour Dialog, colour \"%1\"").arg(c->colourName));
    }
    const auto* m = dynamic_cast<const CMaterialObject*>(&record);
    // Any other record kind gets no answer, so fieldPlace goes on to the next registered namer.
    if (!m) return std::nullopt;
    return placeAmong(field,
                      {{&m->quantity, "Qty"},
                       {&m->thickness, "Thickness"},
                       {&m->barLength, "Bar Length in mm"},
                       {&m->weightPerMetre, "Weight / Metre"},
                       {&m->setupCharge, "Setup Charge"},
                       {&m->rollingCharge, "Rolling Charge"},
                       {&m->uValueGlass, "UGlass"},
                       {&m->costPrice, "Cost Price"},
                       {&m->markup, "Markup %"},
                       {&m->sellingPrice, "Selling Price"}},
                      QStringLiteral("Material Database Dialog"));
}

}  // namespace

// Each call appends the namer to the list that fieldPlace consults once more.
void registerTakeoffParts() { registerFieldNamer(&materialFieldPlace); }

void TakeoffServices::setSources(TakeoffSources sources) {
    m_src = std::move(sources);
    // Resetting forces a rebuild even when the new map happens to sit at the old map's address.
    m_index.reset();
}

CMaterialObject* TakeoffServices::GetMaterialObject(const QString& code) const {
    if (!m_src.materials) return nullptr;
    CMaterialObject* m = m_index.find(m_src.materials->materials, code);
    // A material whose numbers no real material has is left out as if the
    // database lacked it; materialNote says why.
    return m && !materialNumberProblem(*m) ? m : nullptr;
}

QString TakeoffServices::materialNote(const QString& code) const {
    // Uses the index directly, because GetMaterialObject hides exactly the materials this note has
    // to explain.
    const CMaterialObject* m = m_src.materials ? m_index.find(m_src.materials->materials, code) : nullptr;
    if (const auto problem = m ? materialNumberProblem(*m) : std::nullopt)
        return QStringLiteral("MATERIAL %1 : %2 : IGNORING.. Report INCORRECT").arg(code, problem->text());
    // Every other case gets materialNotFoundNote's text.
    return materialNotFoundNote(code);
}

double TakeoffServices::GetMaterialWeight(const QString& code) const {
    const CMaterialObject* m = GetMaterialObject(code);
    return m ? m->weightPerMetre : 0.0;
}

std::pair<bool, QString> TakeoffServices::GetItemDesc(const QString& code) const {
    const CMaterialObject* m = GetMaterialObject(code);
    // The flag says whether the material was found; without it the code itself stands in as the
    // description.
    return m ? std::pair{true, m->description} : std::pair{false, code};
}

QString TakeoffServices::GetMaterialDisplayCategory(const QString& code) const {
    const CMaterialObject* m = GetMaterialObject(code);
    return m ? m->displayCategory : QString();
}

QString TakeoffServices::GetGlassCategory(const QString& glass) const {
    // A missing glass material gives an empty category, and GetGlassUG gives 0.0.
    const CMaterialObject* m = GetMaterialObject(codeBeforeDash(glass));
    return m ? m->surchargeCategory : QString();
}

double TakeoffServices::GetGlassUG(const QString& glass) const {
    const CMaterialObject* m = GetMaterialObject(codeBeforeDash(glass));
    return m ? m->uValueGlass : 0.0;
}

std::pair<QString, QString> GetGlassCodeDesc(const QString& glass) {
    const qsizetype at = glass.indexOf(kDash);
    if (at < 0) return {glass, QString()};
    // The description is at most 32 characters after the dash; "G1 - Clear" gives {"G1", "Clear"},
    // and text without a dash gives itself and an empty description.
    return {glass.left(at), glass.mid(at + kDash.size()).left(32)};
}

ColouredMaterial TakeoffServices::GetColouredMaterial(const QString& code, const QString& colour) const {
    ColouredMaterial out;
    CMaterialObject* m = GetMaterialObject(code);
    // An unknown or ignored material returns a default-constructed record.
    if (!m) return out;
    out.material = m;
    out.colour = colour;
    out.materialCode = code;

    // The first variant decides for an empty colour (the base material);
    // otherwise the first variant of that colour name.
    bool done = false;
    // Walks the variants in map order and stops at the first one that decides. With no variants,
    // or none of that colour name, the resolved code, selling price and description keep their
    // defaults.
    m->colours.map.forEachRecord([&](const QString&, const CMaterialColourObject& c) {
        if (done) return;
        if (colour.isEmpty()) {
            out.resolvedCode = m->code;
            out.sellingPrice = m->sellingPrice;
            out.description = m->description;
            done = true;
        } else if (c.colourName == colour) {
            out.resolvedCode = c.colourCode;
            out.sellingPrice = c.sellingPrice;
            out.description = c.description;
            done = true;
        }
    });

    // The bar length is truncated to an int.
    out.barLength = truncToInt(m->barLength);
    out.overrideQuarterCuts = static_cast<std::int16_t>(m->overrideQuarterCuts);
    out.weightPerMetre = m->weightPerMetre;
    // A material counts as pieces when its cutting order is overridden or its bar is shorter than
    // 1 mm.
    out.pieceFlag = (m->overrideCuttingOrder != 0 || m->barLength < 1.0) ? 1 : 0;
    out.picturePath = m->picturePath(m_src.materialFolder);
    out.unit = m->unit;
    out.supplierCode = m->supplierCode;
    out.costPrice = m->costPrice;
    out.setupCharge = m->setupCharge;
    out.rollingCharge = m->rollingCharge;
    out.materialInPieces = m->materialInPieces;
    out.accessory = m->accessory;
    out.paintSurcharge = m->paintSurcharge;
    // The material's quantity is its pieces multiplier in the list builders.
    out.quantityPerUnit = m->quantity;
    out.displayCategory = m->displayCategory;
    out.materialCategory = m->materialCategory;
    return out;
}

QString TakeoffServices::GetColouredMaterialCode(const QString& code, const QString& colour) const {
    const ColouredMaterial r = GetColouredMaterial(code, colour);
    // Falls back to the code as given when the material does not resolve.
    return r.resolved() ? r.resolvedCode : code;
}

QString TakeoffServices::GetColouredMaterialDesc(const QString& text, const QString& colour, bool cutAtDash) const {
    const CMaterialObject* m = GetMaterialObject(cutAtDash ? codeBeforeDash(text) : text);
    if (!m) return {};
    QString description = m->description;
    bool found = false;
    // Unlike GetColouredMaterial, an empty colour matches only a variant with an empty name; with
    // no match the base description stays.
    m->colours.map.forEachRecord([&](const QString&, const CMaterialColourObject& c) {
        if (!found && c.colourName == colour) {
            description = c.description;
            found = true;
        }
    });
    return description;
}

void TakeoffServices::SaveCustomerMatData() const {
    // Does nothing unless both the material and the customer material sources are set.
    if (!m_src.materials || !m_src.customerMaterials) return;
    mirrorUserMaterials(*m_src.materials, *m_src.customerMaterials, m_src.materialFolder, m_src.custMatFolder);
}

bool TakeoffServices::ReloadCustomerMatData() const {
    if (!m_src.materials || !m_src.customerMaterials) return false;
    // Returns false when either source is missing; otherwise whatever the merge reports.
    return mergeUserMaterials(*m_src.materials, *m_src.customerMaterials, m_src.custMatFolder, m_src.materialFolder);
}

// "Yes,No" gives "Yes"; an empty text or one starting with a comma gives "Not Required".
QString firstAnswerOrNotRequired(const QString& answers) {
    const qsizetype comma = answers.indexOf(QLatin1Char(','));
    const QString first = comma < 0 ? answers : answers.left(comma);
    return first.isEmpty() ? QStringLiteral("Not Required") : first;
}

}  // namespace qel
