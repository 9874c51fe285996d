#pragma once
#include <QDialog>

#include <optional>

#include "data/DialogRules.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace qel {

class CCompanyDoc;
class COrderObject;

// "New Order Dialog": collects the values of a new order (number set by the
// caller, today's date; both read-only), or in the editing mode an order's
// texts ("Order &Notes" of the item list; number and date shown as given).
// It only collects; the caller makes or changes the order after OK.
class CNewOrderDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Editing };
    CNewOrderDlg(const CCompanyDoc& company, const NewOrderValues& values, Mode mode, QWidget* parent = nullptr);

    // The values as edited. The status is the chosen entry; with none
    // chosen it is what the dialog was given (empty for a new order).
    NewOrderValues values() const;

private:
    void customerChosen(int index);

    const CCompanyDoc& m_company;
    NewOrderValues m_given;
    QComboBox* m_customer;
    QPlainTextEdit* m_address;
    QLineEdit* m_telephone;
    QLineEdit* m_reference;
    QComboBox* m_status;
    QLineEdit* m_customerNote;
    QLineEdit* m_supplierNote;
    QLineEdit* m_number;
    QLineEdit* m_date;
};

// The new-order dialog for the order after the last number; the values after
// OK, nothing after Cancel (no number is used).
std::optional<NewOrderValues> askNewOrder(const CCompanyDoc& company, long long lastOrderNumber,
                                          QWidget* parent = nullptr);
// "Order &Notes": the editing mode on an order; OK stores the texts back.
bool editOrderTexts(const CCompanyDoc& company, COrderObject& order, const QString& orderNumber,
                    QWidget* parent = nullptr);

}  // namespace qel
