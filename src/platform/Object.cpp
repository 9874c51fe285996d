/*
 * Keeps one process-wide table that maps a stored class name to its factory. For unknown names,
 * create returns null and factory returns an empty function. registeredClassNames returns the
 * names sorted.
 */
#include "platform/Object.h"
#include "platform/RecordClasses.h"

#include <QHash>
#include <algorithm>

namespace qel {
namespace {
QHash<QByteArray, ClassRegistry::Factory>& table() {
    // The static inside a function is built on first use, so registrations made from other static
    // initialisers find it ready.
    static QHash<QByteArray, ClassRegistry::Factory> t;
    return t;
}
}  // namespace

void ClassRegistry::add(const char* name, Factory factory) { table().insert(QByteArray(name), std::move(factory)); }

std::unique_ptr<CObject> ClassRegistry::create(const QByteArray& name) {
    auto it = table().constFind(name);
    if (it == table().constEnd()) return nullptr;
    return (*it)();
}

ClassRegistry::Factory ClassRegistry::factory(const QByteArray& name) { return table().value(name); }

bool ClassRegistry::knows(const QByteArray& name) { return table().contains(name); }

QList<QByteArray> registeredClassNames() {
    QList<QByteArray> out = table().keys();
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace qel
