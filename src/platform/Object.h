#pragma once
#include <QByteArray>
#include <functional>
#include <memory>

#include "platform/RecordArena.h"

namespace qel {

class CArchive;

// Base of every stored record. A record describes its fields once, in store
// order, in serialize(); the same description reads, writes and dumps it.
class CObject {
public:
    virtual ~CObject() = default;
    virtual const char* className() const = 0;
    virtual void serialize(CArchive& ar) = 0;
    virtual std::unique_ptr<CObject> clone() const = 0;

    // A record read from a file lives in its document's arena, any other
    // on the heap; delete frees either.
    static void* operator new(std::size_t size) { return recordAllocate(size); }
    static void operator delete(void* p) noexcept { recordRelease(p); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Creation of records by the class name stored in a file.
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<CObject>()>;
    static void add(const char* name, Factory factory);
    static std::unique_ptr<CObject> create(const QByteArray& name);
    // The class's factory, or an empty one for a class not known.
    static Factory factory(const QByteArray& name);
    static bool knows(const QByteArray& name);
};

}  // namespace qel

// Inside a record class: its stored class name, and copying by value.
#define QEL_RECORD(Class)                                                        \
public:                                                                          \
    static constexpr const char* kClassName = #Class;                            \
    const char* className() const override { return kClassName; }                \
    std::unique_ptr<::qel::CObject> clone() const override {                     \
        return std::make_unique<Class>(*this);                                   \
    }                                                                            \
    void serialize(::qel::CArchive& ar) override;
