/*
 * Checks, loads and stores the values of the customer, customer-type, balance-rule and new-order
 * dialogs without any window. Each editor has a problem check that returns kFieldsIncomplete or an
 * empty string, a function that copies records into plain rows or values, and one that copies them
 * back. The order functions also build a new order's number and date, and the customer look-ups
 * walk the company's customer map.
 */
#include "data/DialogRules.h"

#include <QLocale>

#include <cmath>

#include "data/CompanyDoc.h"
#include "data/MaterialDoc.h"
#include "data/OrderObject.h"
#include "data/RecordRows.h"
#include "data/SystemSmallRecords.h"
#include "platform/CLocale.h"

namespace qel {

std::optional<double> readFieldNumber(const QString& text) {
    QLocale c = QLocale::c();
    // Rejecting group separators makes "1,000" no number instead of 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    // A parse that succeeds but gives infinity or NaN is refused as well.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// ---- customer editor ------------------------------------------------------

QString customerProblem(const CustomerFields& f) {
    // Each of the four required texts is checked for emptiness only, so blanks alone count as
    // filled.
    if (f.name.isEmpty() || f.address.isEmpty() || f.telephone.isEmpty() || f.reference.isEmpty())
        return kFieldsIncomplete;
    return {};
}

CustomerFields customerFieldsOf(const CCustomerObject& c, const QString& reference) {
    return {c.name, c.address, c.telephone, c.notes, reference};
}

void storeCustomerFields(const CustomerFields& f, CCustomerObject& c) {
    c.name = f.name;
    c.address = f.address;
    c.telephone = f.telephone;
    c.notes = f.notes;
}

// ---- customer types ---------------------------------------------------------

QString customerTypeProblem(const CustomerTypeRow& r) {
    // A new row fails only because its customer type is empty, since the other five texts have
    // non-empty defaults.
    for (const QString* s : {&r.customerType, &r.setupSurcharge, &r.lengthAdjustment, &r.pieceAdjustment,
                             &r.labourAdjustment, &r.glassAdjustment})
        if (s->isEmpty()) return kFieldsIncomplete;
    return {};
}

std::vector<CustomerTypeRow> customerTypeRows(const Collection<CColourReportParamObject>& types) {
    return rowsOf(types, [](const CColourReportParamObject& t) {
        return CustomerTypeRow{t.customerType,     t.setupSurcharge,   t.lengthAdjustment,
                               t.pieceAdjustment, t.labourAdjustment, t.glassAdjustment};
    });
}

void storeCustomerTypes(const std::vector<CustomerTypeRow>& rows, Collection<CColourReportParamObject>& types) {
    storeRows(types, rows, [](const CustomerTypeRow& r, CColourReportParamObject& t) {
        t.customerType = r.customerType;
        t.setupSurcharge = r.setupSurcharge;
        t.lengthAdjustment = r.lengthAdjustment;
        t.pieceAdjustment = r.pieceAdjustment;
        t.labourAdjustment = r.labourAdjustment;
        t.glassAdjustment = r.glassAdjustment;
    });
}

// ---- balance rules ------------------------------------------------------------

QString balanceRuleProblem(const BalanceRuleRow& r) {
    if (r.ruleName.isEmpty() || r.balanceMaterial.isEmpty()) return kFieldsIncomplete;
    // Written so that a NaN counts as missing too.
    if (!(r.minLength > 0) || !(r.maxLength > 0) || !(r.minWeight > 0) || !(r.maxWeight > 0)) return kFieldsIncomplete;
    return {};
}

QStringList balanceRuleTexts(const BalanceRuleRow& r) {
    return {r.ruleName,
            r.balanceMaterial,
            cFormat("%.2f", r.minLength),
            cFormat("%.2f", r.maxLength),
            cFormat("%.2f", r.minWeight),
            cFormat("%.2f", r.maxWeight)};
}

std::vector<BalanceRuleRow> balanceRuleRows(const Collection<CBalanceRuleObject>& rules) {
    return rowsOf(rules, [](const CBalanceRuleObject& r) {
        return BalanceRuleRow{r.ruleName, r.balanceMaterial, r.minLength, r.maxLength, r.minWeight, r.maxWeight};
    });
}

void storeBalanceRules(const std::vector<BalanceRuleRow>& rows, Collection<CBalanceRuleObject>& rules) {
    storeRows(rules, rows, [](const BalanceRuleRow& r, CBalanceRuleObject& b) {
        b.ruleName = r.ruleName;
        b.balanceMaterial = r.balanceMaterial;
        b.minLength = r.minLength;
        b.maxLength = r.maxLength;
        b.minWeight = r.minWeight;
        b.maxWeight = r.maxWeight;
    });
}

QStringList balanceMaterialEntries(const CMaterialDoc& materials) {
    QStringList out;
    // An accessory here means the flag equals exactly 1. The category match ignores letter case
    // but not surrounding blanks.
    for (const auto& [key, m] : materials.materials.inKeyOrder())
        if (m->accessory == 1 && m->surchargeCategory.compare(QLatin1String("Balance"), Qt::CaseInsensitive) == 0)
            out << m->code + QStringLiteral(" - ") + m->description;
    return out;
}

QStringList balanceRuleNames(const std::vector<BalanceRuleRow>& rows) {
    QStringList out;
    for (const BalanceRuleRow& r : rows)
        if (!r.ruleName.isEmpty() && !out.contains(r.ruleName)) out << r.ruleName;
    return out;
}

// ---- new order ----------------------------------------------------------------

QStringList orderStatusEntries() {
    return {kQuotationStatus, QStringLiteral("Order"), QStringLiteral("Quotation - Switch"),
            QStringLiteral("Order - Switch")};
}

QString orderDateText(const QDate& date) { return englishDate(date, "%d-%b-%Y"); }

NewOrderValues newOrderValues(long long lastOrderNumber, const QDate& today) {
    NewOrderValues v;
    // A last order number of 41 gives "42"; the remaining fields stay empty.
    v.orderNumber = QString::number(lastOrderNumber + 1);
    v.orderDate = orderDateText(today);
    return v;
}

NewOrderValues orderValuesOf(const COrderObject& o, const QString& orderNumber) {
    NewOrderValues v;
    v.customerName = o.customerName;
    v.customerAddress = o.customerAddress;
    v.telephone = o.telephone;
    v.orderReference = o.orderReference;
    v.status = o.status;
    v.customerNote = o.customerNote;
    v.supplierNote = o.supplierNote;
    v.orderNumber = orderNumber;
    v.orderDate = o.orderDate;
    return v;
}

void fillNewOrder(const NewOrderValues& v, COrderObject& o) {
    // storeEditedOrder runs first and leaves the status untouched when none is chosen, so the next
    // line sets the quotation status in that case.
    storeEditedOrder(v, o);
    if (v.status.isEmpty()) o.status = kQuotationStatus;
    // The date is set here because storeEditedOrder never copies it.
    o.orderDate = v.orderDate;
    // Only the design-item counter is reset; the items' map is not touched here.
    o.designItems.counter = 0;
}

void storeEditedOrder(const NewOrderValues& v, COrderObject& o) {
    o.customerName = v.customerName;
    o.customerAddress = v.customerAddress;
    o.telephone = v.telephone;
    o.orderReference = v.orderReference;
    o.customerNote = v.customerNote;
    o.supplierNote = v.supplierNote;
    if (!v.status.isEmpty()) o.status = v.status;
}

QStringList customerNames(const CCompanyDoc& company) {
    QStringList out;
    // The key is ignored. Names are appended in whatever order forEachRecord visits, duplicates
    // included.
    company.customers.map.forEachRecord([&](const QString&, const CCustomerObject& c) { out << c.name; });
    return out;
}

const CCustomerObject* firstCustomerNamed(const CCompanyDoc& company, const QString& name) {
    const CCustomerObject* found = nullptr;
    company.customers.map.forEachRecord([&](const QString&, const CCustomerObject& c) {
        // The !found test keeps the first match, even though the walk continues over every record.
        if (!found && c.name == name) found = &c;
    });
    return found;
}

}  // namespace qel
