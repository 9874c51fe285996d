#pragma once
#include <QString>

#include <vector>

#include "reports/ReportFrame.h"
#include "reports/uvalue/UValueCalculation.h"

namespace qel {

class COrderObject;
class CT9Object;
class TakeoffServices;

// One design item of an order with its U-value table, computed with the
// U-values the item holds (no overrides).
struct ItemUValues {
    QString key;
    const CT9Object* item = nullptr;
    UValueTable table;
};

// Every design item of the order in key order. An item whose window system
// is missing gives its message and is left out; rows that lower an item's
// U-value unseen are named in the messages.
std::vector<ItemUValues> orderUValues(const COrderObject& order, const TakeoffServices& services,
                                      ReportMessages& messages);

enum class UValueReportKind {
    Table,       // The U-value table: per item its picture and table
    Individual,  // The U-value list: one row per item and the order's mean
    Pictures,    // The U-value pictures: per item its table as condition pictures
};

// The three U-value reports; they read the order through the host's services.
class UValueReportRecipe : public ReportRecipe {
public:
    UValueReportRecipe(const ReportHost& host, UValueReportKind kind) : m_host(host), m_kind(kind) {}

    QString templateName() const override;
    ReportId reportId() const override;
    ReportFormat format() const override;
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;

private:
    void fillBlocks(CQEL2022Doc& doc, const std::vector<ItemUValues>& items, ReportMessages& messages);
    void fillIndividual(CQEL2022Doc& doc, const COrderObject& order, const std::vector<ItemUValues>& items);

    const ReportHost& m_host;
    UValueReportKind m_kind;
};

}  // namespace qel
