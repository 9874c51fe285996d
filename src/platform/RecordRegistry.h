#pragma once
#include <memory>

#include "platform/Object.h"

namespace qel {

// Registers a record class for creation from the class name a file stores,
// from its subsystem's registration function, never at load time.
template <class Record>
void registerRecord() {
    static_assert(alignof(Record) <= 16, "records are placed at 16-byte alignment");
    ClassRegistry::add(Record::kClassName, [] { return std::unique_ptr<CObject>(new Record()); });
}

}  // namespace qel
