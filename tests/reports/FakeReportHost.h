/*
 * A test host that keeps orders and order records in memory and uses a temporary directory as its
 * Reports folder; it also defines two report recipes that tests build against. FakeReportHost
 * implements both ReportHost and CostedReportHost, and reports costing only while `takeoff` points
 * at services. Tests call addOrder or addRecord, drop template files in with putTemplate, then
 * hand the host to the report builder. RowsRecipe and SampleQuotationRecipe fill a document by
 * replacing placeholder words and adding rows at marker words. After the last row, they blank each
 * marker.
 */
#pragma once
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

#include "ReportTestUtil.h"
#include "data/DefaultColours.h"
#include "data/OrderObject.h"
#include "platform/CLocale.h"
#include "reports/CostedReportHost.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportFrame.h"
#include "takeoff/TakeoffServices.h"

namespace qel::test {

// A host with orders in memory and a Reports folder of its own; with
// takeoff set it also serves priced reports from the order records.
class FakeReportHost : public ReportHost, public CostedReportHost {
public:
    // `dir` is declared before `folder`, so the temporary directory already exists here; the
    // trailing slash lets callers append a bare file name.
    FakeReportHost() { folder = dir.path() + QLatin1Char('/'); }

    QString currentOrderNumber() const override { return current; }
    std::optional<ReportOrder> findOrder(const QString& number) const override {
        auto it = orders.find(number);
        if (it == orders.end()) return std::nullopt;
        // Hands back a copy of the stored order; an unknown number gives std::nullopt instead of
        // an empty order.
        return *it;
    }
    void setReportNote(const QString& number, const QString& note) override {
        // The contains check matters because QMap::operator[] would otherwise insert a blank order
        // for an unknown number.
        if (orders.contains(number)) orders[number].reportNote = note;
    }
    QStringList commonNotes() const override { return notes; }
    void setCommonNotes(const QStringList& n) override { notes = n; }
    QString reportsFolder() const override { return folder; }
    QString programVersion() const override { return QStringLiteral("12-Mar-2022"); }
    // Costing is offered only while `takeoff` is set, and then the same object serves as the
    // CostedReportHost.
    CostedReportHost* costing() override { return takeoff ? this : nullptr; }
    QStringList mergeList() const override { return merge; }

    COrderObject* orderRecord(const QString& number) override {
        auto it = records.find(number);
        // Orders added only through addOrder have no record, so this returns nullptr for them.
        return it == records.end() ? nullptr : it->second.get();
    }
    const TakeoffServices* services() const override { return takeoff; }
    QList<CustomerTypeAdjustments> customerTypes() const override { return types; }
    QStringList colourNames() const override { return defaultColourNames(); }

    // An order record under the number, also known to the report frame.
    COrderObject& addRecord(const QString& number) {
        // The ReportOrder must exist before the record copies its name and reference. addOrder is
        // called with the default customer, so any customer given earlier under this number is
        // overwritten.
        addOrder(number);
        auto& r = records[number];
        // A second call for the same number replaces the earlier record, and the old COrderObject
        // is freed.
        r = std::make_unique<COrderObject>();
        r->customerName = orders[number].customerName;
        r->orderReference = orders[number].reference;
        r->orderDate = QStringLiteral("01-Mar-2022");
        return *r;
    }

    void addOrder(const QString& number, const QString& customer = QStringLiteral("Acme Windows Ltd")) {
        ReportOrder o;
        o.number = number;
        o.customerName = customer;
        // The reference is derived from the number: order "31" gets "REF-31".
        o.reference = QStringLiteral("REF-") + number;
        o.date = QStringLiteral("01/03/2022");
        // QMap::insert replaces any order already stored under the number.
        orders.insert(number, o);
    }
    // The name is appended straight to `folder`, so it must be a bare file name.
    void putTemplate(const QString& name, const QByteArray& bytes) { writeAll(folder + name, bytes); }

    QTemporaryDir dir;
    QString folder;
    QString current;
    QStringList merge;
    QMap<QString, ReportOrder> orders;
    QStringList notes;
    // Not owned; left null, the host serves no priced reports.
    const TakeoffServices* takeoff = nullptr;
    // Each record is held through a unique_ptr, so the pointer orderRecord returns stays valid
    // until the record under that number is replaced.
    std::map<QString, std::unique_ptr<COrderObject>> records;
    QList<CustomerTypeAdjustments> types;
};

// A report that writes n numbered rows at "MaterialEnd" and fills CNAME.
class RowsRecipe : public ReportRecipe {
public:
    explicit RowsRecipe(int rows = 3) : m_rows(rows) {}
    QString templateName() const override { return QStringLiteral("TestView.rtf"); }
    ReportId reportId() const override { return ReportId::Quotation; }
    ReportFormat format() const override { return fmt; }
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override {
        ++fills;
        doc.ReplaceString(QStringLiteral("CNAME"), order.customerName);
        for (int i = 1; i <= m_rows; ++i)
            doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                                  {QStringLiteral("Line %1").arg(i, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("Aluminium profile number %1").arg(i), QStringLiteral("%1.00").arg(i)});
        // The marker is blanked only after every row is added at it, so it never shows in the
        // output.
        doc.ReplaceString(QStringLiteral("MaterialEnd"), QString());
        for (const QString& m : problems) messages.add(m);
        // Messages in `problems` are added even when `fatal` makes fill return false.
        return !fatal;
    }
    ReportFormat fmt;
    QStringList problems;
    bool fatal = false;
    int fills = 0;

private:
    int m_rows;
};

// A quotation-like report on the quotation.rtf fixture: customer words,
// n material rows with their pictures, labour, glass and totals.
class SampleQuotationRecipe : public ReportRecipe {
public:
    explicit SampleQuotationRecipe(int rows = 40) : m_rows(rows) {}
    QString templateName() const override { return QStringLiteral("QuotView.rtf"); }
    ReportId reportId() const override { return ReportId::Quotation; }
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages&) override {
        doc.ReplaceString(QStringLiteral("CNAME"), order.customerName);
        doc.ReplaceString(QStringLiteral("CREF"), order.reference);
        doc.ReplaceString(QStringLiteral("CNOTE"), QStringLiteral("Rear extension, ground floor"));
        doc.ReplaceString(QStringLiteral("CADDRESS"), QStringLiteral("12 High Street, Newtown, NT1 2AB"));
        doc.ReplaceString(QStringLiteral("CSNOTE"), QStringLiteral("Order : %1 : 01-Mar-22").arg(order.number));
        doc.ReplaceString(QStringLiteral("RPTNOTE"),
                          QStringLiteral("Col : White, QCut : Y, Adj Len : 0, Adj Pc : 0, Adj Lab : 0, Adj Gl : 0"));
        // One flat 22 x 14 picture serves as the row picture; the flag is on only while material
        // rows are added.
        QImage pic(22, 14, QImage::Format_RGB32);
        pic.fill(QColor(0x6C, 0x9B, 0xD2));
        doc.setRowPicture(pic);
        doc.setPictureFlag(true);
        double total = 0;
        for (int i = 1; i <= m_rows; ++i) {
            // Each line costs 4.5 × i, and its total is twice that; with 40 rows the material
            // total is 9 × 820 = 7380.
            const double price = 4.5 * i;
            total += price * 2;
            doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                                  {QStringLiteral("AL%1").arg(1000 + i), QStringLiteral("Outer frame profile %1").arg(i),
                                   QStringLiteral("2.00"), QStringLiteral("Bar"), cFormat("%.2f", price),
                                   cFormat("%.2f", price * 2)});
        }
        // The flag is cleared first, so the total row gets no picture.
        doc.setPictureFlag(false);
        doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                              {QString(), QStringLiteral("Material Length Total"), QString(), QString(), QString(),
                               cFormat("%.2f", total)});
        doc.AddLineAndReplace(QStringLiteral("LabourEnd"), {QStringLiteral("Outer"), QStringLiteral("-"),
                                                            QStringLiteral("4.00"), QStringLiteral("Each"),
                                                            QStringLiteral("25.00"), QStringLiteral("100.00")});
        doc.AddLineAndReplace(QStringLiteral("GlassEnd"), {QStringLiteral("4-16-4"), QStringLiteral("Double glazed unit"),
                                                           QStringLiteral("3.20"), QStringLiteral("SqM"),
                                                           QStringLiteral("45.00"), QStringLiteral("144.00")});
        for (const char* m : {"MaterialEnd", "LabourEnd", "GlassEnd"}) doc.ReplaceString(QString::fromLatin1(m), QString());
        // 244 is the labour line (100) plus the glass line (144); with 40 rows GTOTAL is "7624.00
        // +VAT".
        doc.ReplaceString(QStringLiteral("GTOTAL"), cFormat("%.2f +VAT", total + 244));
        doc.ReplaceString(QStringLiteral("DISCP"), cFormat("%.2f", 10.0));
        // Dividing by 10 equals the 10 percent in DISCP; with 40 rows this gives 762.40, and
        // FTOTAL is 6861.60.
        doc.ReplaceString(QStringLiteral("DTOTAL"), cFormat("%.2f", (total + 244) / 10));
        doc.ReplaceString(QStringLiteral("FTOTAL"), cFormat("%.2f +VAT", (total + 244) * 0.9));
        return true;
    }

private:
    int m_rows;
};

}  // namespace qel::test
