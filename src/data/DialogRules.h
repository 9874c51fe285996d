#pragma once
// What the customer, customer-type, balance-rule and new-order dialogs may
// store, kept here beside the records so that it is checked without a window.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/RecordMap.h"

namespace qel {

class CBalanceRuleObject;
class CColourReportParamObject;
class CCompanyDoc;
class CCustomerObject;
class CMaterialDoc;
class COrderObject;

inline const QString kFieldsIncomplete = QStringLiteral("Fields Incomplete.!!!");
inline const QString kNothingToUpdate = QStringLiteral("Nothing to Update.!!!");

// A number typed into a field, read in the C locale whatever the user's
// locale. The whole text must be the number (blanks around it allowed):
// "1,5" or "12 mm" is no number rather than 1 or 12.
std::optional<double> readFieldNumber(const QString& text);

// ---- customer editor ------------------------------------------------------
struct CustomerFields {
    QString name;
    QString address;  // CR LF line breaks
    QString telephone;
    QString notes;
    QString reference;  // the customer number, read-only
};
// kFieldsIncomplete unless name, address, telephone and reference are
// filled; the notes may be empty.
QString customerProblem(const CustomerFields& f);
CustomerFields customerFieldsOf(const CCustomerObject& c, const QString& reference);
void storeCustomerFields(const CustomerFields& f, CCustomerObject& c);

// ---- customer types (report parameters per customer type) ----------------
struct CustomerTypeRow {
    QString customerType;
    QString setupSurcharge = QStringLiteral("NO");
    QString lengthAdjustment = QStringLiteral("+000");
    QString pieceAdjustment = QStringLiteral("+000");
    QString labourAdjustment = QStringLiteral("+000");
    QString glassAdjustment = QStringLiteral("+000");
    bool operator==(const CustomerTypeRow&) const = default;
};
// kFieldsIncomplete unless all six values are filled (Add and Update alike).
QString customerTypeProblem(const CustomerTypeRow& row);
// The rows "1", "2", ... of the system file's customer types.
std::vector<CustomerTypeRow> customerTypeRows(const Collection<CColourReportParamObject>& types);
// OK: the rows become the records "1" to "n", counter n.
void storeCustomerTypes(const std::vector<CustomerTypeRow>& rows, Collection<CColourReportParamObject>& types);

// ---- balance rules ----------------------------------------------------------
struct BalanceRuleRow {
    QString ruleName;
    QString balanceMaterial;  // code " - " description
    double minLength = 0.0, maxLength = 0.0;  // mm
    double minWeight = 0.0, maxWeight = 0.0;  // kg
    bool operator==(const BalanceRuleRow&) const = default;
};
// kFieldsIncomplete unless both names are filled and all four numbers are
// above 0 (Add and Update alike). A field that held no number is 0 here.
QString balanceRuleProblem(const BalanceRuleRow& row);
// The list's texts: names, then the numbers as "%.2f".
QStringList balanceRuleTexts(const BalanceRuleRow& row);
std::vector<BalanceRuleRow> balanceRuleRows(const Collection<CBalanceRuleObject>& rules);
// OK: the rows, with their exact values, become the records "1" to "n".
void storeBalanceRules(const std::vector<BalanceRuleRow>& rows, Collection<CBalanceRuleObject>& rules);
// The materials a balance rule may name: accessories whose surcharge
// category is "Balance" in any letter case, in number order, as
// code " - " description.
QStringList balanceMaterialEntries(const CMaterialDoc& materials);
// Each distinct non-empty rule name, in row order.
QStringList balanceRuleNames(const std::vector<BalanceRuleRow>& rows);

// ---- new order --------------------------------------------------------------
// The order status entries offered, in this order.
QStringList orderStatusEntries();
inline const QString kQuotationStatus = QStringLiteral("Quotation");

struct NewOrderValues {
    QString customerName;
    QString customerAddress;  // CR LF line breaks
    QString telephone;
    QString orderReference;
    QString status;  // empty: none chosen
    QString customerNote;
    QString supplierNote;
    QString orderNumber;
    QString orderDate;  // "%d-%b-%Y"
};
// An order's date: "%d-%b-%Y" in English whatever the locale.
QString orderDateText(const QDate& date);
// A new order: its number ("%ld" of the last order number + 1) and today's
// date; everything else empty.
NewOrderValues newOrderValues(long long lastOrderNumber, const QDate& today);
// An existing order's values, for the editing mode.
NewOrderValues orderValuesOf(const COrderObject& order, const QString& orderNumber);
// A new order's record: the values, "Quotation" when no status was chosen,
// no design items yet.
void fillNewOrder(const NewOrderValues& v, COrderObject& order);
// After the editing mode's OK: the texts the user may change (not the
// number or date); an empty status leaves the order's status as it was.
void storeEditedOrder(const NewOrderValues& v, COrderObject& order);

// The customer names in the map's internal order (the order first-match
// look-ups follow); a name held by two customers is there twice.
QStringList customerNames(const CCompanyDoc& company);
// The first customer, in that same order, with exactly this name.
const CCustomerObject* firstCustomerNamed(const CCompanyDoc& company, const QString& name);

}  // namespace qel
