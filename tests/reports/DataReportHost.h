/*
 * Test report host that owns real company, system and order documents and hands them to a
 * TakeoffServices through the overridden services(). The constructor fills the documents and
 * registers order "1" as current. It builds the services last, once every source pointer they take
 * is set. addItem then appends design items to that order through the stored order pointer.
 */
#pragma once
#include <QDir>

#include <memory>

#include "data/CompanyDoc.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "reports/FakeReportHost.h"
#include "reports/ReportTemplates.h"
#include "takeoff/TakeoffServices.h"

namespace qel::test {

// A host over real documents: an order "1" on the window system "Odd",
// the installed templates, the company's name.
class DataReportHost : public FakeReportHost {
public:
    DataReportHost() {
        installReportTemplates(folder);
        // Both subfolders are made up front because orderFolder() and the services' systemFolder
        // point into them.
        QDir(dir.path()).mkdir(QStringLiteral("Order"));
        QDir(dir.path()).mkdir(QStringLiteral("System"));
        company.companyName = QStringLiteral("Bright Frames");
        company.telephone = QStringLiteral("0100 200300");
        auto s = std::make_unique<CSystemObject>();
        s->name = QStringLiteral("Odd");
        systems.windowSystems.map.insert(QStringLiteral("1"), std::move(s));
        auto o = std::make_unique<COrderObject>();
        o->customerName = QStringLiteral("Acme Windows Ltd");
        o->orderReference = QStringLiteral("REF-1");
        o->customerAddress = QStringLiteral("1 Long Road\r\nTown");
        // Keeps the address of the order object stored in the map, not of the moved-from local, so
        // addItem and tests can reach order "1" directly.
        order = &orderDoc.orders.map.insert(QStringLiteral("1"), std::move(o));
        addOrder(QStringLiteral("1"));
        current = QStringLiteral("1");
        TakeoffSources src;
        src.company = &company;
        src.systems = &systems;
        src.orders = &orderDoc;
        src.systemFolder = dir.path() + QStringLiteral("/System/");
        // src holds addresses of the members above; m_services is declared after them, so it is
        // destroyed before the documents it points at.
        m_services = std::make_unique<TakeoffServices>(src);
    }
    const TakeoffServices* services() const override { return m_services.get(); }
    QString orderFolder() const override { return dir.path() + QStringLiteral("/Order/"); }
    QString companyName() const override { return company.companyName; }
    QString companyTelephone() const override { return company.telephone; }

    // Wraps the design in a heap item, stamps its system and quantity, and appends it to order
    // "1". The reference returned is to the stored item, so a caller's later edits reach the
    // report. The default system "Odd" is the only window system the constructor sets up.
    CT9Object& addItem(CT9Object design, const QString& system = QStringLiteral("Odd"), int quantity = 1) {
        auto item = std::make_unique<CT9Object>(std::move(design));
        item->systemName = system;
        item->quantity = quantity;
        CT9Object& ref = *item;
        order->designItems.add(std::move(item));
        return ref;
    }

    CCompanyDoc company;
    CSystemDoc systems;
    COrderDoc orderDoc;
    COrderObject* order = nullptr;

private:
    std::unique_ptr<TakeoffServices> m_services;
};

}  // namespace qel::test
