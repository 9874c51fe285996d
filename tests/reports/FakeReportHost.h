#pragma once
#include <QMap>
#include <QTemporaryDir>

#include <functional>

#include "ReportTestUtil.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportFrame.h"

namespace qel::test {

// A host with orders in memory and a Reports folder of its own.
class FakeReportHost : public ReportHost {
public:
    FakeReportHost() { folder = dir.path() + QLatin1Char('/'); }

    QString currentOrderNumber() const override { return current; }
    std::optional<ReportOrder> findOrder(const QString& number) const override {
        auto it = orders.find(number);
        if (it == orders.end()) return std::nullopt;
        return *it;
    }
    void setReportNote(const QString& number, const QString& note) override {
        if (orders.contains(number)) orders[number].reportNote = note;
    }
    QStringList commonNotes() const override { return notes; }
    void setCommonNotes(const QStringList& n) override { notes = n; }
    QString reportsFolder() const override { return folder; }
    QString programVersion() const override { return QStringLiteral("12-Mar-2022"); }

    void addOrder(const QString& number, const QString& customer = QStringLiteral("Acme Windows Ltd")) {
        ReportOrder o;
        o.number = number;
        o.customerName = customer;
        o.reference = QStringLiteral("REF-") + number;
        o.date = QStringLiteral("01/03/2022");
        orders.insert(number, o);
    }
    void putTemplate(const QString& name, const QByteArray& bytes) { writeAll(folder + name, bytes); }

    QTemporaryDir dir;
    QString folder;
    QString current;
    QMap<QString, ReportOrder> orders;
    QStringList notes;
};

// A report that writes n numbered rows at "MaterialEnd" and fills CNAME.
class RowsRecipe : public ReportRecipe {
public:
    explicit RowsRecipe(int rows = 3) : m_rows(rows) {}
    QString templateName() const override { return QStringLiteral("TestView.rtf"); }
    ReportFormat format() const override { return fmt; }
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override {
        ++fills;
        doc.ReplaceString(QStringLiteral("CNAME"), order.customerName);
        for (int i = 1; i <= m_rows; ++i)
            doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                                  {QStringLiteral("Line %1").arg(i, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("Aluminium profile number %1").arg(i), QStringLiteral("%1.00").arg(i)});
        doc.ReplaceString(QStringLiteral("MaterialEnd"), QString());
        for (const QString& m : problems) messages.add(m);
        return !fatal;
    }
    ReportFormat fmt;
    QStringList problems;
    bool fatal = false;
    int fills = 0;

private:
    int m_rows;
};

}  // namespace qel::test
