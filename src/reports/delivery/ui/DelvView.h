#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class DeliveryRecipe;

// "Delivery Report": the delivery note of the loaded order, without a
// parameter dialog; Insert Note rebuilds it.
class CDelvView : public CReportView {
    Q_OBJECT
public:
    explicit CDelvView(ReportHost& host, QWidget* parent = nullptr);

    DeliveryRecipe& delivery();
};

}  // namespace qel
