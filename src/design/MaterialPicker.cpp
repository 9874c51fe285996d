/*
 * Supplies the material picker's parts on the shared MaterialTableModel: its column set, the key
 * orders of its three fills, the category list, icons with black made transparent, and the
 * transfer of one row. A transfer checks the row's kind against the chosen way of adding, length
 * or pieces. For a composite it replaces the row by its listed components, each found among the
 * model's rows by code and checked the same way. The icon hook captures the cache by reference, so
 * the cache has to outlive the model's use of it.
 */
#include "design/MaterialPicker.h"

#include <QHash>
#include <QSet>

#include <cstdio>

#include "data/MaterialIcons.h"

namespace qel {

namespace {

QString kindText(const CMaterialObject& m) { return QString::number(m.materialInPieces); }

// The kind check on the "MatInLen" text: a piece material ("1") never goes
// in length, a length material ("0") never in pieces.
bool kindAllowed(const CMaterialObject& m, bool inLength) {
    // Only the exact texts "1" and "0" are refused; any other value of materialInPieces passes
    // both ways.
    return kindText(m) != QLatin1String(inLength ? "1" : "0");
}

MaterialColumn column(const char* title, int width,
                      std::function<QString(const QString&, const CMaterialObject&)> text) {
    MaterialColumn c;
    c.title = QString::fromLatin1(title);
    c.width = width;
    c.text = std::move(text);
    return c;
}

}  // namespace

bool isCompositeMaterial(const CMaterialObject& material) { return material.code.startsWith(QLatin1String("KPMX")); }

void usePickerIcons(MaterialTableModel& model, MaterialIconCache& icons) {
    // A null image becomes an empty QVariant, so rows without a picture file get no icon value.
    model.setIconSource([&icons](const CMaterialObject& m) -> QVariant {
        const QImage img = pickerIcon(icons, m);
        return img.isNull() ? QVariant() : QVariant(img);
    });
}

MaterialColumns completeMaterialColumns(const PickerColumnsConfig& config) {
    const auto number0 = [](double v) {
        char buffer[64];
        // "%.0f" rounds to a whole number: a thickness of 17.6 shows as "18".
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
        return QString::fromLatin1(buffer);
    };
    MaterialColumns c;
    MaterialColumn name = column("Material Name", 95, [](const QString&, const CMaterialObject& m) { return m.code; });
    name.icon = true;
    c.push_back(name);
    c.push_back(column("Thickness", 45,
                 [number0](const QString&, const CMaterialObject& m) { return number0(m.thickness); }));
    // The description column is 230 wide for the system editors and 111 otherwise.
    c.push_back(column("Desc", config.wideDescription ? 230 : 111,
                 [](const QString&, const CMaterialObject& m) { return m.description; }));
    c.push_back(column("BMP", 0, [](const QString&, const CMaterialObject& m) { return m.pictureName; }));
    c.push_back(column("Category", 65,
                 [](const QString&, const CMaterialObject& m) { return m.surchargeCategory; }));
    c.push_back(column("Special Category", 0,
                 [](const QString&, const CMaterialObject& m) { return m.materialCategory; }));
    c.push_back(column("MatInLen", 0, [](const QString&, const CMaterialObject& m) { return kindText(m); }));
    // Appended last, so the earlier columns keep their positions whether or not barLength is set.
    if (config.barLength)
        c.push_back(column("InLenDef", 0,
                     [number0](const QString&, const CMaterialObject& m) { return number0(m.barLength); }));
    return c;
}

QImage pickerIcon(MaterialIconCache& icons, const CMaterialObject& material) {
    // No readable picture file means a null image, which usePickerIcons turns into no icon.
    if (icons.existingFile(material).isEmpty()) return {};
    QImage img = icons.icon(material).convertToFormat(QImage::Format_ARGB32);
    // Black is the mask colour of the picker's icons.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0x00ffffff) == 0) line[x] = 0;
    }
    return img;
}

std::vector<QString> pickerKeysAll(const RecordMap<CMaterialObject>& map) { return materialKeysInOrder(map); }

std::vector<QString> pickerKeysCompositesFirst(const RecordMap<CMaterialObject>& map) {
    // Two passes over the same key order keep each group in key order: composites first, then the
    // rest.
    const auto rows = map.inKeyOrder();
    std::vector<QString> out;
    out.reserve(rows.size());
    for (const auto& [k, m] : rows)
        if (isCompositeMaterial(*m)) out.push_back(k);
    for (const auto& [k, m] : rows)
        if (!isCompositeMaterial(*m)) out.push_back(k);
    return out;
}

std::vector<QString> pickerKeysForReport(const RecordMap<CMaterialObject>& map, const CuttingMap& cuts,
                                         const PieceMap& pieces) {
    // Codes answer with the first material in the map's own order.
    QHash<QString, QString> keyOfCode;
    map.forEachRecord([&](const QString& key, const CMaterialObject& m) {
        // Only the first key met for a code is kept, so later materials with the same code are
        // never reported through the cut list.
        if (!keyOfCode.contains(m.code)) keyOfCode.insert(m.code, key);
    });
    std::vector<QString> out;
    cuts.forEachRecord([&](const QString& code, const CCuttingObject& c) {
        // Codes with no cuts, and codes that no material carries, add no row.
        if (c.cuts.empty()) return;
        if (auto it = keyOfCode.constFind(code); it != keyOfCode.constEnd()) out.push_back(it.value());
    });
    for (const auto& [k, m] : map.inKeyOrder())
        if (pieces.contains(m->code)) out.push_back(k);
    return out;
}

QStringList pickerCategories(const RecordMap<CMaterialObject>& map, const std::vector<QString>& keys) {
    QStringList out{QStringLiteral("DEFAULT")};
    // Seeding the seen set with "default" keeps any letter case of that category from following
    // the fixed "DEFAULT" entry; for other categories the first spelling met is shown and later
    // ones are dropped.
    QSet<QString> seen{QStringLiteral("default")};
    for (const QString& k : keys) {
        const CMaterialObject* m = map.get(k);
        // Keys not in the map are skipped.
        if (!m) continue;
        const QString lower = m->surchargeCategory.toLower();
        if (seen.contains(lower)) continue;
        seen.insert(lower);
        out.push_back(m->surchargeCategory);
    }
    return out;
}

PickerTransfer transferFromPicker(const MaterialTableModel& list, int row, bool inLength) {
    PickerTransfer out;
    const CMaterialObject* m = list.materialAt(row);
    // A missing row or a row of the wrong kind gives an empty transfer with no wrong-kind count.
    if (!m || !kindAllowed(*m, inLength)) return out;
    if (!isCompositeMaterial(*m)) {
        out.materials.push_back(m);
        return out;
    }
    const QStringList parts = m->description.trimmed().split(QLatin1Char(','));
    // Part 0 is the composite's text, so codes start at part 1: a description "Set, A1, B2" looks
    // up "A1" and "B2".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString code = parts[i].trimmed();
        const CMaterialObject* component = nullptr;
        // The lookup walks the list's rows and takes the first code equal in any letter case; a
        // code with no row is skipped without being counted.
        for (int r = 0; r < list.rowCount() && !component; ++r) {
            const CMaterialObject* c = list.materialAt(r);
            if (c && c->code.compare(code, Qt::CaseInsensitive) == 0) component = c;
        }
        if (!component) continue;
        if (!kindAllowed(*component, inLength)) {
            ++out.wrongKindComponents;
            continue;
        }
        // The composite itself is never transferred, only its accepted components, in the order
        // the description lists them.
        out.materials.push_back(component);
    }
    return out;
}

}  // namespace qel
