#pragma once
#include <QByteArray>
#include <QList>

namespace qel {

// Every record class ClassRegistry knows, in name order: for walks over
// all record kinds (the checks that every stored number is named).
QList<QByteArray> registeredClassNames();

}  // namespace qel
