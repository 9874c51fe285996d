// The sample data set with its order's items cycled to a given count:
// every family, each design item with its picture, as a large order of an
// office looks. Items keep their source's picture names, so pictures repeat.
#pragma once
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

#include <functional>
#include <memory>
#include <vector>

#include "app/DataFiles.h"
#include "data/OrderDoc.h"
#include "reports/ReportTemplates.h"
#include "shell/DataFolders.h"
#include "support/SampleData.h"

namespace qel::bench {

namespace detail {
template <class T>
void collectCopiers(Collection<T>& c, std::vector<std::function<void()>>& out) {
    for (const auto& [key, rec] : c.map.inKeyOrder()) {
        T* source = rec;
        out.push_back([&c, source] {
            std::unique_ptr<CObject> copy = source->clone();
            c.add(std::unique_ptr<T>(static_cast<T*>(copy.release())));
        });
    }
}

// The sample set as the program leaves a data root once it has opened it:
// with the installation's report templates and header picture in its
// Reports folder. A report then reads the picture, as in use; a root never
// opened has each report draw the installation's picture anew.
inline bool writeOpenedSampleDataSet(const QString& dir, QString* error) {
    if (!sample::writeSampleDataSet(dir, error)) return false;
    const TemplateInstall installed = installReportTemplates(shell::DataFolders::under(dir).reports);
    if (installed.failed.isEmpty()) return true;
    if (error) *error = installed.failed.join(QStringLiteral("; "));
    return false;
}
}  // namespace detail

// Writes the sample set under dir and cycles the sample order's items
// until it holds items of them (never fewer than the sample's own).
inline bool writeCycledSampleRoot(const QString& dir, int items, QString* error) {
    if (!detail::writeOpenedSampleDataSet(dir, error)) return false;
    const shell::DataFolders f = shell::DataFolders::under(dir);
    COrderDoc orders;
    orders.setPath(f.order + QLatin1String(dataFileName(DataFileKind::Order)));
    if (!orders.open()) {
        if (error) *error = QStringLiteral("cannot open the sample order file");
        return false;
    }
    COrderObject* order = orders.orders.map.get(sample::kOrderNumber);
    if (!order) {
        if (error) *error = QStringLiteral("no sample order");
        return false;
    }
    std::vector<std::function<void()>> copiers;
    detail::collectCopiers(order->designItems, copiers);
    detail::collectCopiers(order->foldingDoorItems, copiers);
    detail::collectCopiers(order->sliderItems, copiers);
    detail::collectCopiers(order->patioItems, copiers);
    detail::collectCopiers(order->verticalSliderItems, copiers);
    for (int i = int(copiers.size()); i < items; ++i) copiers[std::size_t(i) % copiers.size()]();
    return orders.save(error);
}

// Writes the sample set under dir with every item of the sample order at
// the quantity: as many glass panes and labels as a large order has.
inline bool writeSampleRootAtQuantity(const QString& dir, int quantity, QString* error) {
    if (!detail::writeOpenedSampleDataSet(dir, error)) return false;
    const shell::DataFolders f = shell::DataFolders::under(dir);
    COrderDoc orders;
    orders.setPath(f.order + QLatin1String(dataFileName(DataFileKind::Order)));
    COrderObject* order = orders.open() ? orders.orders.map.get(sample::kOrderNumber) : nullptr;
    if (!order) {
        if (error) *error = QStringLiteral("no sample order");
        return false;
    }
    const auto setAll = [quantity](auto& items) {
        for (const auto& [key, item] : items.map.inKeyOrder()) item->quantity = quantity;
    };
    setAll(order->designItems);
    setAll(order->foldingDoorItems);
    setAll(order->sliderItems);
    setAll(order->patioItems);
    setAll(order->verticalSliderItems);
    return orders.save(error);
}

// A data root written by write once per name, kept for the process's life
// (empty when it could not be written).
inline const QString& rootOnce(const QString& name, const std::function<bool(const QString&, QString*)>& write) {
    static std::map<QString, std::pair<std::unique_ptr<QTemporaryDir>, QString>> roots;
    auto& [dir, path] = roots[name];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QString error;
        path = write(dir->path(), &error) ? dir->path() : QString();
        if (path.isEmpty()) std::fprintf(stderr, "sample root: %s\n", qPrintable(error));
    }
    return path;
}

}  // namespace qel::bench
