#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

#include "data/ReportParameters.h"
#include "platform/ui/WidgetServices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qel {

// Which report asks: quotation (supplier code and quotation filtering),
// price (the price percentage), lock (production reports: the cutting and
// pricing choices are fixed), or none of these.
enum class ParameterMode { None, Quotation, Price, Lock };

// "Report Parameters": how a report is cut, priced and coloured.
class CReportParameterDlg : public QDialog {
    Q_OBJECT
public:
    // stored: the order's parameters, or nullptr when they were never set
    // (the dialog then starts from the defaults).
    CReportParameterDlg(const ReportParameters* stored, QList<CustomerTypeAdjustments> customerTypes,
                        const QStringList& colourNames, ParameterMode mode, QWidget* parent = nullptr);

    // The values the report uses: after OK those edited, otherwise those
    // the dialog opened with.
    ReportParameters values() const { return result() == QDialog::Accepted ? m_edited : m_loaded; }

    void accept() override;

private:
    void load(const ReportParameters& p);
    ReportParameters read() const;
    void keepComboSettings(bool reset);
    void applyOverride();
    void paintEditsForColour();
    bool check(QWidget* control, const QString& problem);

    QList<CustomerTypeAdjustments> m_types;
    ParameterMode m_mode;
    ReportParameters m_loaded;
    ReportParameters m_edited;
    QComboBox* m_quarterCut;
    QComboBox* m_dualColour;
    QComboBox* m_discount;
    QComboBox* m_lengthAdj;
    QComboBox* m_supplierCode;
    QComboBox* m_pieceAdj;
    QComboBox* m_labourAdj;
    QComboBox* m_glassAdj;
    QComboBox* m_customerType;
    QComboBox* m_pricePercent;
    QComboBox* m_colour;
    QComboBox* m_replacement;
    QCheckBox* m_override;
    QCheckBox* m_filtering;
    QLineEdit* m_minPaint;
    QLineEdit* m_paintFraction;
};

// Runs the dialog on an order record: OK stores the values into the order
// and marks its parameters as set; Cancel leaves the order as it was, the
// "not yet set" state included. Returns the values the report uses.
template <class Order>
ReportParameters runReportParameterDlg(Order& order, ParameterMode mode,
                                       const QList<CustomerTypeAdjustments>& customerTypes,
                                       const QStringList& colourNames, QWidget* parent = nullptr) {
    const ReportParameters stored = storedReportParameters(order);
    CReportParameterDlg dlg(order.parametersNotYetSet ? nullptr : &stored, customerTypes, colourNames, mode, parent);
    if (platform::runModal(dlg) == QDialog::Accepted) storeReportParameters(dlg.values(), order);
    return dlg.values();
}

}  // namespace qel
