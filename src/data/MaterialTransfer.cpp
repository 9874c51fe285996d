/*
 * Moves materials between the material map and comma-separated text, and changes their prices in
 * bulk. Export writes a title line and one CP-1252 line per material in key order. Import runs in
 * three stages that must follow each other. planMaterialImport reads the text against the document
 * without changing it, giving steps, problems and the maker numbers that new materials will take.
 * prepareMaterialImport applies the steps to clones and new records, and commitMaterialImport
 * swaps those values into the map and adds the new records. A plan with problems prepares and
 * commits nothing.
 */
#include "data/MaterialTransfer.h"

#include <QFileDevice>
#include <QHash>

#include <array>
#include <cmath>
#include <limits>

#include "data/MaterialIcons.h"
#include "data/RecordRows.h"
#include "platform/CLocale.h"
#include "platform/LongWork.h"
#include "platform/Cp1252.h"
#include "platform/Csv.h"
#include "platform/AtomicFile.h"
#include "platform/NumberKind.h"

namespace qel {
namespace {

// Fields of a full line before the colour groups, one for each of the 26 export titles. A short
// line carries code, cost price, selling price and supplier code.
constexpr int kFullFields = 26;
constexpr int kShortFields = 4;
constexpr int kColourFields = 4;
// Codes longer than this are still imported, but with a warning.
constexpr int kCodeLength = 12;

// Number fields of an import line: empty is 0; anything else must be a
// number in full.
struct FieldReader {
    // Held by reference, so the reader must not outlive the line's field list.
    const QStringList& fields;
    // Only the first failure is kept, so a line reports one reason even when several fields are
    // bad. A failing field reads as 0 and reading goes on.
    QString problem;

    // The text is trimmed. Infinity and NaN are refused as well as text that is not a number.
    double real(int i, const char* name) {
        const QString t = fields[i].trimmed();
        if (t.isEmpty()) return 0.0;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            fail(QStringLiteral("%1 is not a number (\"%2\")").arg(QLatin1String(name), fields[i]));
            return 0.0;
        }
        return v;
    }
    // Takes an integer text directly, or a real text that is whole: "12", "12.0" and "1.2e1" all
    // give 12, while "12.5" fails. Both paths are checked against lo..hi, so the caller's
    // narrowing cast only sees values that fit.
    long long whole(int i, const char* name, long long lo, long long hi) {
        const QString t = fields[i].trimmed();
        if (t.isEmpty()) return 0;
        bool ok = false;
        long long v = t.toLongLong(&ok);
        if (!ok) {
            const double d = t.toDouble(&ok);
            if (!ok || !std::isfinite(d)) {
                fail(QStringLiteral("%1 is not a number (\"%2\")").arg(QLatin1String(name), fields[i]));
                return 0;
            }
            if (d != std::trunc(d)) {
                fail(QStringLiteral("%1 must be a whole number (\"%2\")").arg(QLatin1String(name), fields[i]));
                return 0;
            }
            if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
                fail(QStringLiteral("%1 is out of range (\"%2\")").arg(QLatin1String(name), fields[i]));
                return 0;
            }
            v = static_cast<long long>(d);
        }
        if (v < lo || v > hi) {
            fail(QStringLiteral("%1 is out of range (\"%2\")").arg(QLatin1String(name), fields[i]));
            return 0;
        }
        return v;
    }
    void fail(const QString& text) {
        if (problem.isEmpty()) problem = text;
    }
};

// Copies the fields an import line sets. The picture name, colours, reservedInt and uValueGlass
// stay as the target has them.
void copyFields(CMaterialObject& to, const CMaterialObject& from) {
    to.code = from.code;
    to.description = from.description;
    to.surchargeCategory = from.surchargeCategory;
    to.supplierCode = from.supplierCode;
    to.supplierName = from.supplierName;
    to.materialCategory = from.materialCategory;
    to.overrideCuttingOrder = from.overrideCuttingOrder;
    to.overrideQuarterCuts = from.overrideQuarterCuts;
    to.materialInPieces = from.materialInPieces;
    to.quantity = from.quantity;
    to.markup = from.markup;
    to.thickness = from.thickness;
    to.barLength = from.barLength;
    to.weightPerMetre = from.weightPerMetre;
    to.externalPerimeter = from.externalPerimeter;
    to.packingPerMetre = from.packingPerMetre;
    to.thermalPerMetre = from.thermalPerMetre;
    to.setupCharge = from.setupCharge;
    to.rollingCharge = from.rollingCharge;
    to.millFinishCostPrice = from.millFinishCostPrice;
    to.costPrice = from.costPrice;
    to.sellingPrice = from.sellingPrice;
    to.unit = from.unit;
    to.paintSurcharge = from.paintSurcharge;
    to.accessory = from.accessory;
    to.displayCategory = from.displayCategory;
}

// The most colours a material's records are written in place for.
constexpr std::size_t kInPlaceColours = 64;

// The order a map holds the keys "1" to "n" (n below kInPlaceColours) in
// when they were stored in that order into an empty map (as replaceAll
// does). Imports run on workers: the table is made whole at first use.
const std::vector<QString>& freshKeyOrder(std::size_t n) {
    // Built once for every n from 0 to 63 by filling a probe map, so the comparison uses the map's
    // own key order, whatever it is. A function-local static is initialised only once, even when
    // several workers reach it together.
    static const std::array<std::vector<QString>, kInPlaceColours> orders = [] {
        std::array<std::vector<QString>, kInPlaceColours> all;
        for (std::size_t k = 0; k < all.size(); ++k) {
            TextMap probe;
            for (std::size_t i = 1; i <= k; ++i) probe.set(QString::number(i), QString());
            all[k] = probe.keys();
        }
        return all;
    }();
    // at() rejects n of 64 or more; the only caller checks n first.
    return orders.at(n);
}

void replaceColours(CMaterialObject& m, const std::vector<ImportColour>& colours) {
    // Most lines bring back the colours the material has: the records are
    // then written in place, which leaves the map exactly as replaceAll
    // would and saves a large import most of its allocations.
    const std::size_t n = colours.size();
    // The fast path needs the same count and the keys "1".."n" in fresh order; colour i+1 then
    // takes the i-th imported group. For example, three colours and a line with three groups
    // rewrite keys 1, 2 and 3 and set the counter to 3.
    if (m.colours.map.size() == n && n < kInPlaceColours && m.colours.map.keys() == freshKeyOrder(n)) {
        for (std::size_t i = 0; i < n; ++i) {
            CMaterialColourObject* c = m.colours.map.get(static_cast<long long>(i + 1));
            c->colourName = colours[i].name;
            c->colourCode = colours[i].code;
            c->description = colours[i].description;
            c->sellingPrice = colours[i].sellingPrice;
        }
        m.colours.counter = static_cast<std::int32_t>(n);
        return;
    }
    // Any other count or key order rebuilds the colour map from the groups.
    storeRows(m.colours, colours, [](const ImportColour& c, CMaterialColourObject& rec) {
        rec.colourName = c.name;
        rec.colourCode = c.code;
        rec.description = c.description;
        rec.sellingPrice = c.sellingPrice;
    });
}

// Where a code of the import leads: a material already there (its key) or
// one the import adds (its index among the new ones).
struct Target {
    // Empty for a material that the import adds.
    QString key;
    // -1 for a material already in the map.
    int newIndex = -1;
};

}  // namespace

const QStringList& materialCategories() {
    // The only material categories an import accepts; the comparison is exact.
    static const QStringList list{
        QStringLiteral("General"), QStringLiteral("Outer"),          QStringLiteral("Transome"),
        QStringLiteral("Mullion"), QStringLiteral("Vent"),           QStringLiteral("Bead"),
        QStringLiteral("Rebate Changer"), QStringLiteral("Cill"),    QStringLiteral("Glass"),
        QStringLiteral("Add On"),  QStringLiteral("Handle"),         QStringLiteral("Hinge")};
    return list;
}

// The first record, in the map's walk order, named exactly "White"; null when there is none.
CMaterialColourObject* firstWhiteColour(CMaterialObject& material) {
    CMaterialColourObject* white = nullptr;
    material.colours.map.forEachRecord([&](const QString&, CMaterialColourObject& c) {
        if (!white && c.colourName == QLatin1String("White")) white = &c;
    });
    return white;
}

// Keeps the White colour's price with the material's; other colours keep theirs.
void setSellingPriceWithWhite(CMaterialObject& material, double price) {
    material.sellingPrice = price;
    if (CMaterialColourObject* white = firstWhiteColour(material)) white->sellingPrice = price;
}

// Each of the eight texts that is empty becomes "*". The result tells whether the code was one of
// them.
bool starEmptyTexts(CMaterialObject& m) {
    const bool codeEmpty = m.code.isEmpty();
    for (QString* s : {&m.code, &m.description, &m.surchargeCategory, &m.supplierCode, &m.supplierName,
                       &m.materialCategory, &m.displayCategory, &m.unit})
        if (s->isEmpty()) *s = QStringLiteral("*");
    return codeEmpty;
}

// ---- export ----

QString materialExportHeader() {
    // 26 titles, then seven colour groups. Each line carries as many groups as its material has
    // colours, which need not be seven.
    QString h = QStringLiteral(
        "Code,Description,Surcharge Category,Supplier Code,Supplier Name,QEL Category,Overide Cutting "
        "order,Overide Quater,Material in Pieces,Qty,Markup,Thickness,BarLength,Weight Per "
        "Metre,ExtPerimeter,Packing Per Metre,Thermal Per Metre,Setup Charge,Rolling Charge,Mill Finish "
        "CP,CP,SP,Unit,Paint Surcharge,Accessory,Display Category");
    for (int i = 0; i < 7; ++i) h += QStringLiteral(",Colour,Code,Desc,SP");
    return h;
}

namespace {
// One material's line; starred, an empty text is written as the "*"
// starEmptyTexts would put into the record.
QString exportLine(const CMaterialObject& m, bool starred) {
    // Static so that shown can return a reference that outlives the call.
    static const QString kStar = QStringLiteral("*");
    const auto shown = [&](const QString& s) -> const QString& { return starred && s.isEmpty() ? kStar : s; };
    QString line;
    line.reserve(256);
    const auto text = [&](const QString& s) {
        line += csvField(shown(s));
        line += QLatin1Char(',');
    };
    text(m.code);
    text(m.description);
    text(m.surchargeCategory);
    text(m.supplierCode);
    text(m.supplierName);
    text(m.materialCategory);
    // Reals are written to two decimals, so an export followed by an import drops any digits
    // beyond that.
    line += cFormat("%d,%d,%d,%ld,%ld,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,",
                    int(m.overrideCuttingOrder), int(m.overrideQuarterCuts), int(m.materialInPieces),
                    long(m.quantity), long(m.markup), m.thickness, m.barLength, m.weightPerMetre,
                    m.externalPerimeter, m.packingPerMetre, m.thermalPerMetre, m.setupCharge, m.rollingCharge,
                    m.millFinishCostPrice, m.costPrice, m.sellingPrice);
    text(m.unit);
    line += cFormat("%d,%d,", int(m.paintSurcharge), int(m.accessory));
    // The last fixed field has no trailing comma; each colour group brings its own leading one.
    line += csvField(shown(m.displayCategory));
    for (const auto& [key, c] : m.colours.map.inKeyOrder()) {
        line += QLatin1Char(',');
        line += csvField(c->colourName);
        line += QLatin1Char(',');
        line += csvField(c->colourCode);
        line += QLatin1Char(',');
        line += csvField(c->description);
        line += QLatin1Char(',');
        // Colour prices use six decimals, unlike the material's own two.
        line += cFormat("%f", c->sellingPrice);
    }
    return line;
}
}  // namespace

QString materialExportLine(const CMaterialObject& m) { return exportLine(m, false); }

// The whole file is built in memory with CRLF line ends. There is a work step per material, so
// Cancel is seen while building.
bool exportMaterials(const RecordMap<CMaterialObject>& materials, const QString& path) {
    std::string bytes;
    bytes.reserve(materials.size() * 512 + 1024);
    appendCp1252(bytes, materialExportHeader());
    bytes += "\r\n";
    for (const auto& [key, m] : materials.inKeyOrder()) {
        platform::workStep();
        appendCp1252(bytes, exportLine(*m, true));
        bytes += "\r\n";
    }
    // Written in blocks, so that Cancel is seen; the unfinished file goes.
    static constexpr std::size_t kBlock = 1 << 20;
    return writeFileAtomically(path, [&bytes](QFileDevice& out, QString*) {
        // For example, 2.5 MiB of text goes out as 1 MiB, 1 MiB and 0.5 MiB. A short write fails
        // the whole file.
        for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
            platform::workStep();
            const auto n = static_cast<qint64>(std::min(kBlock, bytes.size() - at));
            if (out.write(bytes.data() + at, n) != n) return false;
        }
        return true;
    });
}

// The map is touched only when a code was empty, so starring other texts leaves its change stamp
// as it was.
void starEmptyTexts(RecordMap<CMaterialObject>& materials) {
    bool codeChanged = false;
    materials.forEachRecord([&](const QString&, CMaterialObject& m) { codeChanged |= starEmptyTexts(m); });
    if (codeChanged) materials.touch();
}

// ---- import ----

ImportMode importModeFromChoice(const QString& choice) {
    // Matched by prefix; any choice not starting with UPDATE or ADD is the short import.
    if (choice.startsWith(QLatin1String("UPDATE"))) return ImportMode::UpdateExisting;
    if (choice.startsWith(QLatin1String("ADD"))) return ImportMode::AddAll;
    return ImportMode::Short;
}

// Nothing in the document changes here. Each line becomes a step, a problem or a skip, so a file
// with errors can be refused as a whole.
MaterialImportPlan planMaterialImport(const CMaterialDoc& doc, const QString& text, ImportMode mode) {
    MaterialImportPlan plan;
    plan.mode = mode;
    CsvReader csv(text);

    // Codes to materials, first match in map order, built once.
    QHash<QString, Target> byCode;
    byCode.reserve(static_cast<qsizetype>(doc.materials.size()));
    // When two materials share a code, the first one met in the map's walk is the one a line
    // updates.
    doc.materials.forEachRecord([&](const QString& key, const CMaterialObject& m) {
        if (!byCode.contains(m.code)) byCode.insert(m.code, Target{key, -1});
    });

    // Maker numbers the new materials will take, as issueNumber would.
    std::int32_t nextMaker = doc.nextMakerNumber;
    // Predicts the numbers that new materials take. It starts at the next maker number, never
    // below the first maker number, skips numbers already in the map, and fails once the user
    // range is reached.
    const auto takeMakerNumber = [&]() -> bool {
        std::int32_t n = std::max(nextMaker, kFirstMakerMaterialNumber);
        while (n < kFirstUserMaterialNumber && doc.materials.contains(QString::number(n))) ++n;
        if (n >= kFirstUserMaterialNumber) return false;
        nextMaker = n + 1;
        plan.newNumbers.push_back(n);
        return true;
    };

    const bool full = mode != ImportMode::Short;
    const int needed = full ? kFullFields : kShortFields;
    CsvRecord rec;
    // The first record is the title line and is not checked.
    csv.next(rec);  // the column titles
    while (csv.next(rec)) {
        platform::workStep();
        const QStringList& f = rec.fields;
        const QString code = f.value(0);
        const auto bad = [&](const QString& why) { plan.problems.push_back({rec.line, code, why}); };
        // A line too short for the mode is a problem, not a skip.
        if (f.size() < needed) {
            bad(QStringLiteral("too few fields (%1, %2 needed)").arg(f.size()).arg(needed));
            continue;
        }
        const auto found = byCode.constFind(code);
        // Short and update imports change only materials already there; a line with an unknown
        // code is counted and passed over.
        if (found == byCode.constEnd() && mode != ImportMode::AddAll) {
            ++plan.skipped;
            continue;
        }

        MaterialImportPlan::Step step;
        step.line = rec.line;
        step.full = full;
        step.values = std::make_unique<CMaterialObject>();
        CMaterialObject& v = *step.values;
        // Field problems collect in r and are reported once for the line, after all fields are
        // read.
        FieldReader r{f, {}};
        v.code = code;
        if (!full) {
            v.costPrice = r.real(1, "CP");
            v.sellingPrice = r.real(2, "SP");
            v.supplierCode = f[3];
        } else {
            v.description = f[1];
            v.surchargeCategory = f[2];
            v.supplierCode = f[3];
            v.supplierName = f[4];
            v.materialCategory = f[5];
            v.overrideCuttingOrder = static_cast<std::uint16_t>(r.whole(6, "Overide Cutting order", 0, 65535));
            v.overrideQuarterCuts = static_cast<std::uint16_t>(r.whole(7, "Overide Quater", 0, 65535));
            v.materialInPieces = static_cast<std::uint16_t>(r.whole(8, "Material in Pieces", 0, 65535));
            constexpr long long kIntMin = std::numeric_limits<std::int32_t>::min();
            constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();
            v.quantity = static_cast<std::int32_t>(r.whole(9, "Qty", kIntMin, kIntMax));
            v.markup = static_cast<std::int32_t>(r.whole(10, "Markup", kIntMin, kIntMax));
            v.thickness = r.real(11, "Thickness");
            v.barLength = r.real(12, "BarLength");
            v.weightPerMetre = r.real(13, "Weight Per Metre");
            v.externalPerimeter = r.real(14, "ExtPerimeter");
            v.packingPerMetre = r.real(15, "Packing Per Metre");
            v.thermalPerMetre = r.real(16, "Thermal Per Metre");
            v.setupCharge = r.real(17, "Setup Charge");
            v.rollingCharge = r.real(18, "Rolling Charge");
            v.millFinishCostPrice = r.real(19, "Mill Finish CP");
            v.costPrice = r.real(20, "CP");
            v.sellingPrice = r.real(21, "SP");
            v.unit = f[22];
            v.paintSurcharge = static_cast<std::uint16_t>(r.whole(23, "Paint Surcharge", 0, 65535));
            v.accessory = static_cast<std::uint16_t>(r.whole(24, "Accessory", 0, 65535));
            v.displayCategory = f[25];

            // Groups after the 26 fields must be whole. For example, 34 fields give two groups,
            // while 31 give one group and an incomplete-group problem.
            const qsizetype extra = f.size() - kFullFields;
            if (extra % kColourFields != 0) r.fail(QStringLiteral("a colour group is incomplete"));
            for (qsizetype i = kFullFields; i + kColourFields <= f.size(); i += kColourFields) {
                // A group with all four fields blank is skipped. A full line with only blank
                // groups therefore keeps the material's colours.
                bool empty = true;
                for (int j = 0; j < kColourFields; ++j) empty = empty && f[i + j].trimmed().isEmpty();
                if (empty) continue;
                step.hasColours = true;
                step.colours.push_back(
                    {f[i], f[i + 1], f[i + 2], r.real(static_cast<int>(i + 3), "colour SP")});
            }
            // The value checks run only when every field read cleanly, and stop at the first that
            // fails. A material in length needs a bar length of at least 1, and any bar length
            // must be within the stock-length bounds. Capping markup at 99 keeps
            // sellingPriceFromCost able to price the material.
            if (r.problem.isEmpty()) {
                if (!materialCategories().contains(v.materialCategory))
                    r.fail(QStringLiteral("Error in Material Category for code = ") + code);
                else if (!materialQuantityValid(v.materialInPieces, v.quantity))
                    r.fail(QStringLiteral("Error in Material Qty for code = ") + code);
                else if ((v.materialInPieces != 1 && v.barLength < 1.0) ||
                         !withinBounds(NumberKind::StockLength, v.barLength))
                    r.fail(QStringLiteral("Error in Material BarLength for code = ") + code);
                else if (v.markup < 0 || v.markup > 99)
                    r.fail(QStringLiteral("the markup must be 0 to 99"));
            }
        }
        if (!r.problem.isEmpty()) {
            bad(r.problem);
            continue;
        }

        // For a code that an earlier line of this import adds, key is empty and newIndex points at
        // that new material, so later lines update it.
        if (found != byCode.constEnd()) {
            step.key = found->key;
            step.newIndex = found->newIndex;
        } else {
            if (!takeMakerNumber()) {
                bad(QStringLiteral("no maker material number is left (1 to 4999)"));
                continue;
            }
            step.newIndex = plan.newMaterials++;
            // Registered so that the same new code on a later line counts as found.
            byCode.insert(code, Target{QString(), step.newIndex});
            if (code.size() > kCodeLength)
                plan.warnings << code +
                                     QStringLiteral("Code length too long.!!! \nYou will not be able to update "
                                                    "this from Material Dialog.");
        }
        plan.steps.push_back(std::move(step));
    }
    // A reading error in the text itself is reported at the line where reading stopped.
    if (!csv.error().isEmpty()) plan.problems.push_back({csv.errorLine(), QString(), csv.error()});
    return plan;
}

// Lists at most maxLines problems, then the count left over: 12 problems with maxLines 10 give ten
// lines and "... and 2 more".
QString importProblemsText(const MaterialImportPlan& plan, int maxLines) {
    QString out = QStringLiteral("The file was not imported; nothing has changed. Lines with errors:");
    int shown = 0;
    for (const ImportProblem& p : plan.problems) {
        if (shown == maxLines) {
            out += QStringLiteral("\n... and %1 more").arg(plan.problems.size() - static_cast<std::size_t>(shown));
            break;
        }
        out += QStringLiteral("\nLine %1").arg(p.line);
        if (!p.code.isEmpty()) out += QStringLiteral(" (%1)").arg(p.code);
        out += QStringLiteral(": ") + p.text;
        ++shown;
    }
    return out;
}

namespace {
// The fields a line of the import sets, swapped between two records.
void swapFields(CMaterialObject& a, CMaterialObject& b) {
    using std::swap;
    swap(a.code, b.code);
    swap(a.description, b.description);
    swap(a.surchargeCategory, b.surchargeCategory);
    swap(a.supplierCode, b.supplierCode);
    swap(a.supplierName, b.supplierName);
    swap(a.materialCategory, b.materialCategory);
    swap(a.overrideCuttingOrder, b.overrideCuttingOrder);
    swap(a.overrideQuarterCuts, b.overrideQuarterCuts);
    swap(a.materialInPieces, b.materialInPieces);
    swap(a.quantity, b.quantity);
    swap(a.markup, b.markup);
    swap(a.thickness, b.thickness);
    swap(a.barLength, b.barLength);
    swap(a.weightPerMetre, b.weightPerMetre);
    swap(a.externalPerimeter, b.externalPerimeter);
    swap(a.packingPerMetre, b.packingPerMetre);
    swap(a.thermalPerMetre, b.thermalPerMetre);
    swap(a.setupCharge, b.setupCharge);
    swap(a.rollingCharge, b.rollingCharge);
    swap(a.millFinishCostPrice, b.millFinishCostPrice);
    swap(a.costPrice, b.costPrice);
    swap(a.sellingPrice, b.sellingPrice);
    swap(a.unit, b.unit);
    swap(a.paintSurcharge, b.paintSurcharge);
    swap(a.accessory, b.accessory);
    swap(a.displayCategory, b.displayCategory);
    // The colours are swapped too, so the map record takes the prepared colour set whole.
    swap(a.colours, b.colours);
}

// One step of the plan on a record.
void applyStep(CMaterialObject& m, const MaterialImportPlan::Step& step) {
    // A full line with colour groups replaces the colours. Without groups the colours stay, and
    // only White follows the new selling price.
    if (step.full) {
        copyFields(m, *step.values);
        if (step.hasColours)
            replaceColours(m, step.colours);
        else
            setSellingPriceWithWhite(m, step.values->sellingPrice);
    } else {
        // A short line changes only the code, cost price, supplier code and selling price.
        m.code = step.values->code;
        m.costPrice = step.values->costPrice;
        m.supplierCode = step.values->supplierCode;
        setSellingPriceWithWhite(m, step.values->sellingPrice);
    }
}
}  // namespace

PreparedImport::PreparedImport() = default;
PreparedImport::~PreparedImport() = default;
PreparedImport::PreparedImport(PreparedImport&&) noexcept = default;
PreparedImport& PreparedImport::operator=(PreparedImport&&) noexcept = default;

// Works only on clones and new records, so the document is unchanged until commit.
PreparedImport prepareMaterialImport(const CMaterialDoc& doc, const MaterialImportPlan& plan) {
    PreparedImport out;
    // A plan with problems gives a preparation that commit refuses.
    if (!plan.ok()) return out;
    out.ok = true;
    QHash<QString, std::size_t> changed;  // an existing material's record here
    std::vector<std::size_t> added;       // the n-th new material's
    for (const MaterialImportPlan::Step& step : plan.steps) {
        platform::workStep();
        CMaterialObject* m = nullptr;
        if (!step.key.isEmpty()) {
            // Each existing material is cloned once, and later lines for the same key change the
            // same clone. Lines therefore apply in file order, and for each field the last line
            // wins.
            if (const auto at = changed.constFind(step.key); at != changed.constEnd()) {
                m = out.records[*at].record.get();
            } else if (const CMaterialObject* old = doc.materials.get(step.key)) {
                changed.insert(step.key, out.records.size());
                out.records.push_back({step.key, std::unique_ptr<CMaterialObject>(
                                                     static_cast<CMaterialObject*>(old->clone().release()))});
                m = out.records.back().record.get();
            }
        } else if (step.newIndex < static_cast<int>(added.size())) {
            m = out.records[added[static_cast<std::size_t>(step.newIndex)]].record.get();
        } else {
            auto rec = std::make_unique<CMaterialObject>();
            copyFields(*rec, *step.values);
            // A new material without colour groups gets the seven default colours at the selling
            // price just copied.
            if (!step.hasColours) rec->addDefaultColours();
            added.push_back(out.records.size());
            out.records.push_back({QString(), std::move(rec)});
            m = out.records.back().record.get();
        }
        // A key the map no longer holds is passed over and not counted.
        if (!m) continue;
        applyStep(*m, step);
        // Counts applied lines, not distinct materials: two lines for one code count twice.
        ++out.updated;
    }
    return out;
}

ImportOutcome commitMaterialImport(CMaterialDoc& doc, PreparedImport& prepared) {
    ImportOutcome out;
    if (!prepared.ok) return out;
    out.updated = prepared.updated;
    for (PreparedImport::Record& r : prepared.records) {
        if (!r.key.isEmpty()) {
            // The record keeps its place; the prepared one takes the old values.
            if (CMaterialObject* m = doc.materials.get(r.key)) swapFields(*m, *r.record);
            continue;
        }
        // Numbers are issued here from the document. They equal the plan's newNumbers only when
        // the document has not changed since planning.
        const auto n = doc.numberForNew(MaterialRange::Maker);
        if (!n) break;  // the plan counted the numbers; cannot happen
        // MAT followed by the number names the icon file that writeNewMaterialIcons writes for
        // that number.
        r.record->pictureName = QStringLiteral("MAT%1").arg(*n);
        doc.addMaterial(MaterialRange::Maker, std::move(r.record));
        out.addedKeys.push_back(QString::number(*n));
    }
    // Touched once for the whole import, so that followers rebuild once.
    doc.materials.touch();
    prepared.ok = false;  // once
    return out;
}

ImportOutcome applyMaterialImport(CMaterialDoc& doc, const MaterialImportPlan& plan, const QString& pictureFolder) {
    PreparedImport prepared = prepareMaterialImport(doc, plan);
    ImportOutcome out = commitMaterialImport(doc, prepared);
    // Icons are written only for a plan without problems, and only when a picture folder is given.
    if (!pictureFolder.isEmpty() && plan.ok()) writeNewMaterialIcons(plan, pictureFolder);
    return out;
}

void writeNewMaterialIcons(const MaterialImportPlan& plan, const QString& pictureFolder) {
    // A scratch record, used only to build each path through picturePath.
    CMaterialObject named;
    for (std::int32_t n : plan.newNumbers) {
        named.pictureName = QStringLiteral("MAT%1").arg(n);
        writeMaterialIcon(named.picturePath(pictureFolder), builtinMaterialIcon());
    }
}

// ---- price update ----

PriceUpdateMode priceUpdateModeFromChoice(const QString& choice) {
    // Exact, case-sensitive matches; any other choice changes nothing.
    if (choice == QLatin1String("Value")) return PriceUpdateMode::Value;
    if (choice == QLatin1String("Percent")) return PriceUpdateMode::Percent;
    if (choice == QLatin1String("Swap")) return PriceUpdateMode::Swap;
    return PriceUpdateMode::None;
}

// Changes each listed material's cost, then derives its selling price from that cost and its
// markup. For example, Swap on a material selling at 10 with markup 30 sets the cost to 10; 1000 /
// 70 = 14.2857 is cut to 14.28 and, since the third decimal is 5, raised to 14.29.
PriceUpdateOutcome updateMaterialPrices(RecordMap<CMaterialObject>& materials, const std::vector<QString>& keys,
                                        PriceUpdateMode mode, double amount) {
    PriceUpdateOutcome out;
    if (mode == PriceUpdateMode::None) return out;
    for (const QString& key : keys) {
        CMaterialObject* m = materials.get(key);
        // Keys without a record are passed over silently.
        if (!m) continue;
        double cost = m->costPrice;
        switch (mode) {
            case PriceUpdateMode::Value:
                cost += amount;
                break;
            case PriceUpdateMode::Percent:
                cost += cost * amount / 100.0;
                break;
            case PriceUpdateMode::Swap:
                cost = m->sellingPrice;
                break;
            case PriceUpdateMode::None:
                break;
        }
        const auto price = sellingPriceFromCost(cost, m->markup);
        // With markup 100 or more nothing on the material changes, not even its cost; its code is
        // reported instead.
        if (!price) {
            out.skipped << m->code;
            continue;
        }
        m->costPrice = cost;
        setSellingPriceWithWhite(*m, *price);
        ++out.updated;
    }
    // The map is touched only when at least one material changed.
    if (out.updated) materials.touch();
    return out;
}

QString priceUpdateMessage(const PriceUpdateOutcome& outcome) {
    QString text = QStringLiteral("%1 Material object(s) updated.!!").arg(outcome.updated);
    if (!outcome.skipped.isEmpty())
        text += QStringLiteral("\nNot updated, markup of 100 or more: ") + outcome.skipped.join(QStringLiteral(", "));
    return text;
}

}  // namespace qel
