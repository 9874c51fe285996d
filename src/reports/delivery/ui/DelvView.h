#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class DeliveryRecipe;

// The delivery report: the delivery note of the loaded order, without a
// parameter dialog; Insert Note rebuilds it.
class CDelvView : public CReportView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CDelvView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);

    DeliveryRecipe& delivery();
};

}  // namespace qel
