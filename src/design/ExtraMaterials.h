#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "data/OrderMaterialObject.h"

namespace qel {

// The rows of the additional and external material dialogs and how they
// are read from and written back to their lists. No widgets here.

// A line of an additional material list: the number is the length of an
// in-length line, the count of an in-piece line.
struct AdditionalRow {
    QString code, description, pictureName, category;
    std::int32_t number = 0;
    std::int32_t extraMaterial = 0;  // "EM": stored in order mode only
    std::int32_t thickness = 0;      // the material's, beside a length in the order's list
    bool operator==(const AdditionalRow&) const = default;
};

// The lines of a list in key order "1", "2", ... (as many as it holds).
// The order's in-length list (order mode) keeps the length in the line's
// quantity and the material's thickness beside it; other lists keep a
// length in the thickness.
std::vector<AdditionalRow> additionalRows(const MaterialList& list, bool inLength, bool orderMode = false);
// Empties the list and stores the rows under "1" to "n".
void storeAdditionalRows(MaterialList& list, const std::vector<AdditionalRow>& rows, bool inLength, bool orderMode);
// "in Length >>" needs a length and a count of at least 1; "in Pieces >>"
// a count of at least 1.
bool inLengthTransferAllowed(std::int32_t quantity, std::int32_t length);
bool inPieceTransferAllowed(std::int32_t quantity);

// A bought-in line of the external material lists.
struct ExternalRow {
    QString code = QStringLiteral("S1");
    QString description;
    QString category;
    std::int32_t quantity = 1;
    QString unit = QStringLiteral("No");
    double price = 0.0;
    bool operator==(const ExternalRow&) const = default;
};

std::vector<ExternalRow> externalRows(const MaterialList& list);
void storeExternalRows(MaterialList& list, const std::vector<ExternalRow>& rows);
// Why a row may not be added: the first missing field, named; empty when
// it may. The common list also needs a category.
QString externalRowProblem(const ExternalRow& row, bool common);
// "DEFAULT" and the distinct non-empty categories in row order.
QStringList externalCategories(const std::vector<ExternalRow>& rows);
// The rows of the category first, then the others, each part in its order.
std::vector<ExternalRow> externalRowsCategoryFirst(const std::vector<ExternalRow>& rows, const QString& category);
// The six texts shown for a row.
QStringList externalRowTexts(const ExternalRow& row);

}  // namespace qel
