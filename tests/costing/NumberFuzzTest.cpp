// Seeded fuzzing of the sample data set read from its files: one stored
// number of one record changed to a hostile value at a time, one report
// kind built on it. Whatever field it is: nothing prints "nan" or "inf",
// the value is named at most once, the report stays a report, and the
// sanitizers stay silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "costing/SampleReports.h"
#include "platform/Archive.h"
#include "takeoff/NumberChecks.h"

namespace qel {
namespace {

using test::BuiltReport;
using test::SampleReports;

// Walks a record's fields as they are written and, at the chosen one of
// its single numbers (lists of numbers and fields written from a copy
// are passed over), puts the value, keeping the old one. With no choice
// it only counts them.
class OneField final : public CArchive {
public:
    explicit OneField(std::int64_t chosen = -1, double value = 0.0, const CObject* record = nullptr)
        : CArchive(true), m_chosen(chosen), m_value(value), m_record(record) {}

    std::int64_t fields = 0;
    std::string name;
    QString caption;  // as the notes name the field
    double old = 0.0;
    double put = 0.0;  // the value as the field holds it

    void i32(const char* n, std::int32_t& v) override { visit(n, v); }
    void u32(const char*, std::uint32_t&) override {}
    void u16(const char* n, std::uint16_t& v) override { visit(n, v); }
    void u8(const char*, std::uint8_t&) override {}
    void f64(const char* n, double& v) override { visit(n, v); }
    void str(const char*, QString&) override {}
    void raw(const char*, void*, std::size_t) override {}
    void i32s(const char*, std::int32_t*, std::size_t) override {}
    void f64s(const char*, double*, std::size_t) override {}
    void count(const char*, std::uint32_t&) override {}
    void zeros(const char*, std::size_t) override {}
    void map(const char*, ObjectMap& m) override {
        m.forEach([&](const QString&, std::unique_ptr<CObject>& rec) { enter(rec.get()); });
    }
    void map(const char*, TextMap&) override {}
    void object(const char*, std::unique_ptr<CObject>& obj) override { enter(obj.get()); }

private:
    void enter(CObject* record) {
        if (!record) return;
        const CObject* outer = m_record;
        m_record = record;
        record->serialize(*this);
        m_record = outer;
    }

    template <class T>
    void visit(const char* n, T& v) {
        if (fields++ != m_chosen) return;
        name = n;
        const std::optional<FieldPlace> place = m_record ? fieldPlace(*m_record, n, &v) : std::nullopt;
        caption = place ? place->caption : QString::fromLatin1(n);
        old = double(v);
        if constexpr (std::is_floating_point_v<T>) {
            v = m_value;
        } else {
            // An int takes the value as the file would hold it.
            const double clamped = std::isnan(m_value) ? 0.0 : std::clamp(m_value, double(std::numeric_limits<T>::min()),
                                                                           double(std::numeric_limits<T>::max()));
            v = static_cast<T>(clamped);
        }
        put = double(v);
    }

    std::int64_t m_chosen;
    double m_value;
    const CObject* m_record;
};

std::int64_t numberFields(CObject& record) {
    OneField count;
    record.serialize(count);
    return count.fields;
}

// Whether the record, written in the file format as it now stands, reads
// back: a hostile count the reader refuses never reaches a report.
bool readable(CObject& record) {
    ArchiveWriter writer;
    writer.writeObject(&record);
    try {
        ArchiveReader reader(writer.bytes());
        return reader.readObject() != nullptr;
    } catch (const ArchiveError&) {
        return false;
    }
}

constexpr double kHostile[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1e308,
                               -1e308,
                               2147483647.0,
                               -2147483648.0,
                               1e9,
                               -1000.0};

TEST(NumberFuzz, OneHostileFieldAtATimeThroughOneReport) {
    SampleReports s;
    const QString orders[] = {sample::kOrderNumber, sample::kFamilyOrderNumber};
    // The records a report of those orders reads: the orders (with their
    // items), every system and rule of the system file, every material.
    std::vector<CObject*> records;
    for (const QString& o : orders) records.push_back(&s.order(o));
    CSystemDoc& systems = s.systems();
    const auto all = [&](auto& collection) {
        collection.map.forEach([&](const QString&, std::unique_ptr<CObject>& r) { records.push_back(r.get()); });
    };
    all(systems.windowSystems);
    all(systems.doorSystems);
    all(systems.foldingDoorSystems);
    all(systems.secGlzSystems);
    all(systems.patioSystems);
    all(systems.verSldrSystems);
    all(systems.ventOuterLengthRules);
    all(systems.lengthRules);
    all(systems.glassRules);
    all(systems.balanceRules);
    s.materials().materials.forEach([&](const QString&, std::unique_ptr<CObject>& r) { records.push_back(r.get()); });

    const auto kinds = reportKinds();
    std::mt19937 random(20221213);
    constexpr int kRuns = 200;
    int named = 0, refused = 0;
    for (int run = 0; run < kRuns; ++run) {
        CObject& record = *records[std::uniform_int_distribution<std::size_t>(0, records.size() - 1)(random)];
        const std::int64_t fields = numberFields(record);
        if (fields == 0) continue;
        const std::int64_t chosen = std::uniform_int_distribution<std::int64_t>(0, fields - 1)(random);
        const double value = kHostile[std::uniform_int_distribution<std::size_t>(0, std::size(kHostile) - 1)(random)];
        const ReportKind& kind = kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(random)];
        const QString& order = orders[std::uniform_int_distribution<std::size_t>(0, std::size(orders) - 1)(random)];

        OneField change(chosen, value, &record);
        record.serialize(change);
        const auto restore = [&] {
            OneField back(chosen, change.old);
            record.serialize(back);
        };
        // What the file reader refuses never reaches a report.
        if (!readable(record)) {
            ++refused;
            restore();
            continue;
        }
        SCOPED_TRACE(QStringLiteral("run %1: %2 %3 = %4, %5 of order %6")
                         .arg(run)
                         .arg(QLatin1String(record.className()), QString::fromStdString(change.name), numberText(change.put),
                              QLatin1String(kind.name), order)
                         .toStdString());
        const BuiltReport r = s.build(kind, order);
        EXPECT_FALSE(test::printsBadNumber(r.text)) << r.text.toStdString();
        EXPECT_FALSE(test::printsNonFinite(r.messages.join('\n'))) << r.messages.join('\n').toStdString();
        EXPECT_LT(r.pages, test::kMostPages);
        const QString naming = QStringLiteral("%1 %2").arg(change.caption, rangeText(change.put));
        const qsizetype n = test::messagesNaming(r.messages, naming);
        EXPECT_LE(n, 1) << r.messages.join('\n').toStdString();
        named += n > 0 ? 1 : 0;
        restore();
    }
    // Most changes are to fields a given report never reads or to values
    // within range of an int field; still some must have been caught.
    EXPECT_GT(named, 0);
    EXPECT_LT(refused, kRuns / 2);
}

}  // namespace
}  // namespace qel
