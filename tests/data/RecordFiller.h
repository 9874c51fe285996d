// Gives every field a record visits a distinct, non-default value, every
// list it fills directly `perList` filled entries and every list inside
// those records `perInnerList`, by walking the record's own field
// description in loading mode. Gates are honoured against the filler's versions(),
// so a record filled at version V holds exactly what a file of version V holds.
// Header-only: the benchmarks use it too.
#pragma once
#include <QString>

#include <cstring>
#include <memory>

#include "platform/Archive.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel::test {

class RecordFiller final : public CArchive {
public:
    explicit RecordFiller(int perList = 2, int perInnerList = 2, std::int32_t seed = 1000)
        : CArchive(false), m_perList(perList), m_perInnerList(perInnerList), m_next(seed) {}

    void i32(const char*, std::int32_t& v) override { v = m_next++; }
    void u32(const char*, std::uint32_t& v) override { v = static_cast<std::uint32_t>(m_next++); }
    void u16(const char*, std::uint16_t& v) override { v = static_cast<std::uint16_t>(2 + m_next++ % 30000); }
    void u8(const char*, std::uint8_t& v) override { v = static_cast<std::uint8_t>(2 + m_next++ % 200); }
    void f64(const char*, double& v) override { v = m_next++ + 0.5; }
    void str(const char*, QString& v) override { v = QStringLiteral("t%1").arg(m_next++); }
    void raw(const char*, void* data, std::size_t size) override { std::memset(data, m_next++ & 0x7F, size); }
    void i32s(const char*, std::int32_t* v, std::size_t n) override {
        for (std::size_t k = 0; k < n; ++k) v[k] = m_next++;
    }
    void f64s(const char*, double* v, std::size_t n) override {
        for (std::size_t k = 0; k < n; ++k) v[k] = m_next++ + 0.5;
    }
    void count(const char*, std::uint32_t& n) override { n = static_cast<std::uint32_t>(m_perList); }
    void map(const char*, ObjectMap& m) override {
        const int n = entries();
        ++m_depth;
        for (int k = 1; k <= n; ++k) {
            std::unique_ptr<CObject> rec = recordFor(m);
            if (!rec) break;
            rec->serialize(*this);
            m.set(QString::number(k), std::move(rec));
        }
        --m_depth;
    }
    void map(const char*, TextMap& m) override {
        const int n = entries();
        for (int k = 1; k <= n; ++k) m.set(QStringLiteral("q%1").arg(m_next++), QStringLiteral("a,b"));
    }
    void object(const char*, std::unique_ptr<CObject>&) override {}

private:
    // The record class a list holds, found by asking the list.
    static std::unique_ptr<CObject> recordFor(const ObjectMap& m) {
        static const char* const kClasses[] = {
            "COrderMaterialObject",  "CUValueObject",        "CMatInPieceQObject",     "CMatInLenQObject",
            "CReportObject",         "CMatRuleObject",       "CMatLowThresholdQObject", "CRuleObject",
            "CRuleCategoryObject",   "CLenAdjRuleObject",    "CLenAdjRuleCatgObject",  "CMatRuleCategoryObject",
            "CGlassRuleObject",      "CGlassRuleCategoryObject", "CBalanceRuleObject", "CColourReportParamObject",
            "CSystemObject",         "CDoorSystemObject",    "CFoldingDoorSystemObject", "CSecGlzSystemObject",
            "CPatioSystemObject",    "CVerSldrSystemObject",
        };
        for (const char* c : kClasses) {
            auto rec = ClassRegistry::create(QByteArray(c));
            if (rec && m.accepts(*rec)) return rec;
        }
        return nullptr;
    }

    int entries() const { return m_depth == 0 ? m_perList : m_perInnerList; }

    int m_perList;
    int m_perInnerList;
    int m_depth = 0;
    std::int32_t m_next;
};

// A record of class R filled at the versions currently held.
template <class R>
R filledRecord(int perList = 2, std::int32_t seed = 1000) {
    R r;
    RecordFiller filler(perList, perList, seed);
    r.serialize(filler);
    return r;
}

}  // namespace qel::test
