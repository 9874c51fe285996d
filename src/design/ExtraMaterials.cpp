/*
 * Converts material lists to and from the flat rows that the additional and external material
 * dialogs edit, and checks, groups and formats those rows. Reading goes through rowsOf and writing
 * through storeRows, each with a per-line mapping. The inLength and orderMode flags together
 * choose which material field a row's number maps to, so a list should be stored back with the
 * flags it was read with.
 */
#include "design/ExtraMaterials.h"

#include <cstdio>
#include <memory>

#include "data/OrderAdditional.h"
#include "data/RecordRows.h"

namespace qel {

std::vector<AdditionalRow> additionalRows(const MaterialList& list, bool inLength, bool orderMode) {
    // Both flags set: the number is orderLineLength of the line, with the thickness beside it.
    // inLength alone: the number is the thickness. Neither: the number stays the quantity set by
    // the initializer.
    const bool orderLengths = inLength && orderMode;
    return rowsOf(list, [&](const COrderMaterialObject& m) {
        AdditionalRow r{m.code, m.description, m.pictureName, m.category, m.quantity, m.emFlag};
        if (orderLengths) {
            r.number = orderLineLength(m);
            r.thickness = m.thickness;
        } else if (inLength) {
            r.number = m.thickness;
        }
        return r;
    });
}

void storeAdditionalRows(MaterialList& list, const std::vector<AdditionalRow>& rows, bool inLength, bool orderMode) {
    const bool orderLengths = inLength && orderMode;
    storeRows(list, rows, [&](const AdditionalRow& r, COrderMaterialObject& m) {
        m.code = r.code;
        m.description = r.description;
        m.pictureName = r.pictureName;
        m.category = r.category;
        // Order lengths put the number in quantity and keep the thickness. Otherwise an in-length
        // row writes its number into thickness and an in-piece row writes into quantity, leaving
        // the other field as it was.
        if (orderLengths) {
            m.quantity = r.number;
            m.thickness = r.thickness;
        } else {
            (inLength ? m.thickness : m.quantity) = r.number;
        }
        // Outside order mode the stored line's EM flag is left as it was.
        if (orderMode) m.emFlag = r.extraMaterial;
    });
}

bool inLengthTransferAllowed(std::int32_t quantity, std::int32_t length) { return quantity >= 1 && length >= 1; }
bool inPieceTransferAllowed(std::int32_t quantity) { return quantity >= 1; }

std::vector<ExternalRow> externalRows(const MaterialList& list) {
    return rowsOf(list, [](const COrderMaterialObject& m) {
        return ExternalRow{m.code, m.description, m.category, m.quantity, m.textValue, m.numberValue};
    });
}

void storeExternalRows(MaterialList& list, const std::vector<ExternalRow>& rows) {
    storeRows(list, rows, [](const ExternalRow& r, COrderMaterialObject& m) {
        m.code = r.code;
        m.description = r.description;
        m.category = r.category;
        m.quantity = r.quantity;
        m.textValue = r.unit;
        m.numberValue = r.price;
    });
}

QString externalRowProblem(const ExternalRow& row, bool common) {
    if (row.code.trimmed().isEmpty()) return QStringLiteral("Please enter the Code.");
    if (row.description.trimmed().isEmpty()) return QStringLiteral("Please enter the Description.");
    if (common && row.category.trimmed().isEmpty()) return QStringLiteral("Please enter the Category.");
    if (row.quantity <= 0) return QStringLiteral("Please enter a Qty above 0.");
    if (row.unit.trimmed().isEmpty()) return QStringLiteral("Please enter the Unit.");
    // Written as a negation so that a NaN price is refused, as are zero and negative prices.
    if (!(row.price > 0.0)) return QStringLiteral("Please enter a Price above 0.");
    return {};
}

QStringList externalCategories(const std::vector<ExternalRow>& rows) {
    // DEFAULT always leads, and a row whose category is itself "DEFAULT" is not listed twice.
    QStringList out{QStringLiteral("DEFAULT")};
    for (const ExternalRow& r : rows)
        if (!r.category.isEmpty() && !out.contains(r.category)) out << r.category;
    return out;
}

std::vector<ExternalRow> externalRowsCategoryFirst(const std::vector<ExternalRow>& rows, const QString& category) {
    std::vector<ExternalRow> first, rest;
    // Each row goes to first or rest in turn, so both parts keep their original order.
    for (const ExternalRow& r : rows) (r.category == category ? first : rest).push_back(r);
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

QStringList externalRowTexts(const ExternalRow& row) {
    char price[64];
    // Two decimals, so a price of 12.5 shows as "12.50".
    std::snprintf(price, sizeof price, "%.2f", row.price);
    return {row.code, row.description, row.category, QString::number(row.quantity), row.unit,
            QString::fromLatin1(price)};
}

}  // namespace qel
