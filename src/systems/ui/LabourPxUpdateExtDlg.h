#pragma once
#include <QDialog>

#include <array>
#include <vector>

#include "systems/SystemFamilies.h"

class QLabel;
class QLineEdit;

namespace qel::systems {

// "Labour Price Update Dialog": the labour prices of one family's kind,
// to be written into several systems at once. Only the kind's fields are
// shown, labelled from the family table; door prices take whole numbers
// only.
class CLabourPxUpdateExtDlg : public QDialog {
    Q_OBJECT
public:
    // prices: the first selected system's, in the kind's order.
    CLabourPxUpdateExtDlg(int kind, const std::vector<double>& prices, QWidget* parent = nullptr);
    // All eleven fields as read on OK (hidden ones 0).
    std::vector<double> prices() const { return m_prices; }
    int visibleCount() const;

    void accept() override;

private:
    int m_kind;
    std::array<QLabel*, kMaxLabourPrices> m_labels{};
    std::array<QLineEdit*, kMaxLabourPrices> m_edits{};
    std::vector<double> m_prices;
};

}  // namespace qel::systems
