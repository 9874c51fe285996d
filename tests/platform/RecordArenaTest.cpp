#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/RecordRegistry.h"
#include "platform/Archive.h"
#include "platform/Document.h"

namespace qel {
namespace {

class ArenaRec : public CObject {
    QEL_RECORD(ArenaRec)
public:
    std::int32_t n = 0;
    QString text;
    TextMap notes;
};
void ArenaRec::serialize(CArchive& ar) {
    ar.i32("n", n, NumberKind::Quantity);
    ar.str("text", text);
    ar.map("notes", notes);
}

// Larger than a block of the arena: it gets one of its own.
class ArenaBigRec : public CObject {
    QEL_RECORD(ArenaBigRec)
public:
    std::array<std::int32_t, 600000> values{};
};
void ArenaBigRec::serialize(CArchive& ar) { ar.i32s("values", values.data(), values.size(), NumberKind::Offset); }

// As large as a heap object the sanitizer guards with 128 bytes behind it.
class ArenaWideRec : public CObject {
    QEL_RECORD(ArenaWideRec)
public:
    std::array<std::int32_t, 790> values{};
};
void ArenaWideRec::serialize(CArchive& ar) { ar.i32s("values", values.data(), values.size(), NumberKind::Offset); }
static_assert(sizeof(ArenaWideRec) == 3168);

class ArenaDoc : public CDocument {
public:
    RecordMap<ArenaRec> recs;
    RecordMap<ArenaBigRec> big;
    RecordMap<ArenaWideRec> wide;
    void serialize(CArchive& ar) override {
        ar.map("recs", recs);
        ar.map("big", big);
        ar.map("wide", wide);
    }
    void deleteContents() override {
        recs.clear();
        big.clear();
        wide.clear();
    }
};

std::string fileOf(int count) {
    ArenaDoc d;
    for (int k = 1; k <= count; ++k) {
        auto r = std::make_unique<ArenaRec>();
        r->n = k;
        r->text = QStringLiteral("record number %1, long enough not to be a shared short text").arg(k);
        r->notes.set(QStringLiteral("a"), QString::number(k));
        d.recs.insert(QString::number(k), std::move(r));
    }
    auto b = std::make_unique<ArenaBigRec>();
    b->values.back() = count;
    d.big.insert(QStringLiteral("1"), std::move(b));
    for (const char* key : {"1", "2"}) d.wide.insert(QLatin1String(key), std::make_unique<ArenaWideRec>());
    return d.toBytes();
}

// The test's records join the registry by a call, as the program's do.
void registerTestRecords() {
    static const bool once = [] {
        registerRecord<ArenaRec>();
        registerRecord<ArenaBigRec>();
        registerRecord<ArenaWideRec>();
        return true;
    }();
    (void)once;
}

// Records read from a file, records added and replaced afterwards, records
// taken out of the document and kept after it has gone or read its file
// again: each keeps its values until it is deleted (the sanitizers watch
// every block).
TEST(RecordArenas, RecordsOutliveTheirReadWhereverTheyGo) {
    registerTestRecords();
    const std::string bytes = fileOf(20000);  // several blocks
    std::vector<std::unique_ptr<CObject>> kept;
    {
        ArenaDoc d;
        d.fromBytes(bytes.data(), bytes.size());
        ASSERT_EQ(d.recs.size(), 20000u);
        EXPECT_EQ(d.big.get(1)->values.back(), 20000);
        kept.push_back(*d.recs.take(QStringLiteral("7")));
        kept.push_back(*d.big.take(QStringLiteral("1")));

        auto added = std::make_unique<ArenaRec>();
        added->n = -1;
        d.recs.insert(QStringLiteral("7"), std::move(added));
        d.recs.insert(QStringLiteral("8"), std::make_unique<ArenaRec>());

        d.fromBytes(bytes.data(), bytes.size());  // a second read, a second arena
        kept.push_back(*d.recs.take(QStringLiteral("19999")));
        EXPECT_EQ(d.recs.get(7)->n, 7);
        d.deleteContents();
        d.recs.insert(QStringLiteral("1"), std::make_unique<ArenaRec>());
    }
    auto& seven = static_cast<ArenaRec&>(*kept[0]);
    EXPECT_EQ(seven.n, 7);
    EXPECT_EQ(seven.notes.find(QStringLiteral("a"))->toInt(), 7);
    seven.notes.set(QStringLiteral("b"), QStringLiteral("edited after its document went"));
    EXPECT_EQ(static_cast<ArenaBigRec&>(*kept[1]).values.back(), 20000);
    EXPECT_EQ(static_cast<ArenaRec&>(*kept[2]).n, 19999);
    std::unique_ptr<CObject> copy = kept[2]->clone();
    kept.clear();
    EXPECT_EQ(static_cast<ArenaRec&>(*copy).text.left(17), QStringLiteral("record number 199"));
}

#if defined(__SANITIZE_ADDRESS__)
#define QEL_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_TEST_ADDRESS_SANITIZER 1
#endif
#endif

// Records read from a file live in the arena's blocks, yet the address
// sanitizer reports a read of one deleted, a write past its end (as far
// past a large one as on the heap), a read after its document and arena
// have gone and a second delete, each where it happens, as it does for
// heap records.
TEST(RecordArenasDeathTest, SanitizerSeesIntoTheArena) {
    registerTestRecords();
#if !defined(QEL_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer build only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string bytes = fileOf(50);
    const auto readRecord = [&](auto&& fault) {
        auto d = std::make_unique<ArenaDoc>();
        d->fromBytes(bytes.data(), bytes.size());
        ArenaRec* r = d->recs.get(7);
        fault(d, r);
    };
    // A fault not reported where it happens ends the child quietly: no death.
    const auto unreported = [] { std::_Exit(0); };
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* report;
    };
    const Case cases[] = {
        {"a read of a deleted record",
         [&] {
             readRecord([&](auto& d, ArenaRec* r) {
                 d->recs.remove(QStringLiteral("7"));
                 volatile std::int32_t n = r->n;
                 (void)n;
                 unreported();
             });
         },
         "AddressSanitizer: use-after-poison"},
        {"a write just past a record",
         [&] {
             readRecord([&](auto&, ArenaRec* r) {
                 volatile char* past = reinterpret_cast<char*>(r) + sizeof(ArenaRec) + 20;
                 *past = 1;
                 unreported();
             });
         },
         "AddressSanitizer: use-after-poison"},
        {"a write 64 bytes past a large record",
         [&] {
             readRecord([&](auto& d, ArenaRec*) {
                 volatile char* past = reinterpret_cast<char*>(d->wide.get(1)) + sizeof(ArenaWideRec) + 64;
                 *past = 1;
                 unreported();
             });
         },
         "AddressSanitizer: use-after-poison"},
        {"a read after the document has gone",
         [&] {
             readRecord([&](auto& d, ArenaRec* r) {
                 d.reset();
                 volatile std::int32_t n = r->n;
                 (void)n;
                 unreported();
             });
         },
         "AddressSanitizer: heap-use-after-free"},
        {"a record deleted twice",
         [&] {
             readRecord([&](auto& d, ArenaRec*) {
                 CObject* r = d->recs.take(QStringLiteral("7"))->release();
                 delete r;
                 delete r;
                 unreported();
             });
         },
         "AddressSanitizer: use-after-poison"},
        {"a map's block given back twice",
         [&] {
             ArenaHold hold;
             ArenaScope scope(hold.renew());
             void* block = recordAllocate(200);
             recordRelease(block);
             recordRelease(block);
             unreported();
         },
         "A record is deleted twice.*AddressSanitizer: use-after-poison"},
    };
    // The same record read in place is fine.
    readRecord([](auto&, ArenaRec* r) { EXPECT_EQ(r->n, 7); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.fault(), c.report);
    }
#endif
}

}  // namespace
}  // namespace qel
