#pragma once
#include <QString>
#include <vector>

#include "costing/PerItemCosting.h"
#include "reports/ReportFrame.h"

namespace qel {

class COrderObject;
class CT9Object;
class TakeoffServices;

// The glass texts a design item's delivery card shows, read from the item
// alone: the description of its default fixed glass when it has a fixed
// pane (not a dummy casement, door or brickwork), of its default vent glass
// when it has a vent without a dummy grid, and of the first door's glass.
struct DeliveryGlassTexts {
    QString fixedGlass, ventGlass, doorGlass;
};
DeliveryGlassTexts deliveryGlassTexts(const CT9Object& item);

// One record per item of the order, design items first, then folding doors,
// horizontal sliders, vertical sliders and patios, each in key order. Nothing
// is taken off or priced. A design item whose window system is missing adds
// "System Not Found..!!! Ignore the Report..!!!" and sets close; its record
// is still made.
std::vector<PricedLine> deliveryLines(const TakeoffServices& services, const COrderObject& order,
                                      ReportMessages& messages, bool& close);

// The delivery report: one card per item with its quantity, no prices.
class DeliveryRecipe : public ReportRecipe {
public:
    explicit DeliveryRecipe(ReportHost& host) : m_host(host) {}

    QString templateName() const override { return QStringLiteral("DelvView.rtf"); }
    ReportId reportId() const override { return ReportId::Delivery; }
    ReportFormat format() const override;
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;

    const std::vector<PricedLine>& lastLines() const { return m_lines; }

private:
    ReportHost& m_host;
    std::vector<PricedLine> m_lines;
};

}  // namespace qel
