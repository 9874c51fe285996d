#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/RecordRegistry.h"
#include "platform/Archive.h"
#include "platform/Cp1252.h"
#include "platform/JsonArchive.h"

namespace qel {
namespace {

class ArchTestRec : public CObject {
    QEL_RECORD(ArchTestRec)
public:
    std::int32_t n = 0;
    QString text;
};
void ArchTestRec::serialize(CArchive& ar) {
    ar.i32("n", n, NumberKind::Quantity);
    ar.str("text", text);
}

class ArchOtherRec : public CObject {
    QEL_RECORD(ArchOtherRec)
};
void ArchOtherRec::serialize(CArchive&) {}

// The test's records join the registry by a call, as the program's do.
void registerTestRecords() {
    static const bool once = [] {
        registerRecord<ArchTestRec>();
        registerRecord<ArchOtherRec>();
        return true;
    }();
    (void)once;
}

std::string hex(const std::string& s) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

std::string written(const QString& s) {
    ArchiveWriter w;
    w.writeStr(s);
    return w.bytes();
}

TEST(ArchiveStrings, LengthPrefixes) {
    struct Case {
        int length;
        std::string prefix;
    } cases[] = {
        {0, "00"},         {254, "fe"},       {255, "ffff00"},  {65533, "fffdff"},
        {65534, "ffffff" "feff0000"},     {70000, "ffffff" "70110100"},
    };
    for (const auto& c : cases) {
        const QString s(c.length, QLatin1Char('a'));
        const std::string bytes = written(s);
        ASSERT_EQ(bytes.size(), c.prefix.size() / 2 + static_cast<std::size_t>(c.length)) << c.length;
        EXPECT_EQ(hex(bytes.substr(0, c.prefix.size() / 2)), c.prefix) << c.length;
        ArchiveReader r(bytes);
        EXPECT_EQ(r.readStr(), s) << c.length;
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(ArchiveStrings, Windows1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = fromCp1252(all);
    EXPECT_EQ(text.at(0x80 - 1), QChar(0x20AC));  // euro sign
    EXPECT_EQ(toCp1252(text).toStdString(), all);
    // Outside the code page: one '?' each, a surrogate pair included.
    EXPECT_EQ(written(QStringLiteral("a\u4e2d") + QString::fromUcs4(U"\U0001F600")), std::string("\x03" "a??"));
}

TEST(ArchiveStrings, ReadsWideStringMarker) {
    // 0xFF, 0xFFFE, then the length again and UTF-16LE characters.
    const std::string bytes("\xff\xfe\xff\x02\x41\x00\xac\x20", 8);
    ArchiveReader r(bytes);
    EXPECT_EQ(r.readStr(), QStringLiteral("A\u20ac"));
}

TEST(ArchiveStrings, TruncatedAndHostileLengthsFail) {
    const std::string cases[] = {
        std::string("\x05" "abc"),                    // shorter than its prefix
        std::string("\xff\xff\xff\xff\xff\xff\x7f", 7),  // 2 GB length, few bytes
        std::string("\xff", 1),
        std::string("\xff\xfe\xff\xff\xfe\xff", 6),   // nested wide marker
    };
    for (const auto& c : cases) {
        ArchiveReader r(c);
        EXPECT_THROW(r.readStr(), ArchiveError) << hex(c);
    }
}

TEST(ArchiveObjects, ClassTagThenClassReference) {
    registerTestRecords();
    ArchTestRec a, b;
    a.n = 7;
    b.n = 8;
    ArchiveWriter w;
    w.writeObject(&a);
    w.writeObject(&b);
    w.writeObject(nullptr);
    w.writeObject(&a);  // already written: its index alone
    // new class: ffff, schema 1, name length 11, name; class index 1, object index 2
    const std::string expected = "ffff" "0100" "0b00" + hex("ArchTestRec") + "07000000" "00" +
                                 "0180" "08000000" "00" + "0000" + "0200";
    EXPECT_EQ(hex(w.bytes()), expected);
}

TEST(ArchiveObjects, BigIndexForm) {
    registerTestRecords();
    // Past 0x7FFE indexes, class and object references take the long form.
    std::vector<ArchTestRec> recs(0x7FFF);
    ArchiveWriter w;
    for (auto& r : recs) w.writeObject(&r);
    ArchOtherRec other;
    const std::size_t before = w.bytes().size();
    w.writeObject(&other);  // new class at index 0x8001 (class 1, objects 2 to 0x8000)
    ArchOtherRec other2;
    const std::size_t mid = w.bytes().size();
    w.writeObject(&other2);
    w.writeObject(&recs[0]);
    w.writeObject(&other);
    const std::string tail = w.bytes().substr(before);
    EXPECT_EQ(hex(tail.substr(0, mid - before)), "ffff0100" "0c00" + hex("ArchOtherRec"));
    // class reference 0x8001 in the big form, a small object index, then
    // object 0x8002 in the big form
    EXPECT_EQ(hex(tail.substr(mid - before)), "ff7f" "01800080" "0200" "ff7f" "02800000");
}

TEST(ArchiveObjects, ReaderRefusesBadTags) {
    registerTestRecords();
    const std::string cases[] = {
        std::string("\xff\xff\x01\x00\x05\x00Nopes", 11),       // unknown class
        std::string("\x05\x80", 2),                             // class index never seen
        std::string("\x03\x00", 2),                             // object index never seen
        std::string("\xff\xff\x02\x00\x0b\x00" "ArchTestRec", 17),  // unknown schema
        std::string("\xff\x7f\x00\x00\x00\x80", 6),             // big class tag 0
    };
    for (const auto& c : cases) {
        ArchiveReader r(c);
        EXPECT_THROW(r.readObject(), ArchiveError) << hex(c);
    }
}

RecordMap<ArchTestRec> makeMap(std::initializer_list<int> keys) {
    RecordMap<ArchTestRec> m;
    for (int k : keys) {
        auto r = std::make_unique<ArchTestRec>();
        r->n = k;
        m.insert(QString::number(k), std::move(r));
    }
    return m;
}

TEST(RecordMaps, InternalOrderOfKeys1To40) {
    registerTestRecords();
    RecordMap<ArchTestRec> m;
    for (int k = 1; k <= 40; ++k) m.insert(QString::number(k), std::make_unique<ArchTestRec>());
    const std::vector<QString> expected = {
        "33", "22", "11", "3",  "34", "23", "12", "4",  "35", "24", "13", "5",  "36", "25",
        "14", "6",  "37", "26", "15", "7",  "38", "27", "16", "8",  "39", "28", "17", "9",
        "29", "18", "19", "40", "30", "31", "20", "1",  "32", "21", "10", "2"};
    EXPECT_EQ(m.keys(), expected);

    // Read back by inserting in file order, each key at its chain's head, as
    // the original program reads: written each chain from its tail, the map
    // comes back in the same order and writes the same bytes again.
    ArchiveWriter w;
    w.map("m", m);
    ArchiveReader r(w.bytes());
    RecordMap<ArchTestRec> back;
    r.map("m", back);
    EXPECT_EQ(back.keys(), expected);
    ArchiveWriter again;
    again.map("m", back);
    EXPECT_EQ(again.bytes(), w.bytes());
}

TEST(RecordMaps, ExistingKeyKeepsItsPlace) {
    registerTestRecords();
    auto m = makeMap({1, 18, 35});  // all in one bucket
    const auto before = m.keys();
    auto r = std::make_unique<ArchTestRec>();
    r->n = 99;
    m.insert(QStringLiteral("18"), std::move(r));
    EXPECT_EQ(m.keys(), before);
    EXPECT_EQ(m.get(18)->n, 99);
    EXPECT_EQ(m.size(), 3u);
}

TEST(RecordMaps, KeyWalkSkipsGapsAndOddKeys) {
    registerTestRecords();
    auto m = makeMap({1, 3, 12});
    m.insert(QStringLiteral("07"), std::make_unique<ArchTestRec>());
    m.insert(QStringLiteral("abc"), std::make_unique<ArchTestRec>());
    std::vector<QString> keys;
    for (auto& [k, r] : m.inKeyOrder()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<QString>{"1", "3", "12"}));
}

TEST(RecordMaps, CopiesAreDeep) {
    registerTestRecords();
    auto m = makeMap({1, 2});
    RecordMap<ArchTestRec> copy = m;
    copy.get(1)->n = 50;
    EXPECT_EQ(m.get(1)->n, 1);
    EXPECT_EQ(copy.keys(), m.keys());
}

TEST(RecordMaps, CollectionNeverOverwritesATakenKey) {
    registerTestRecords();
    Collection<ArchTestRec> c;
    c.counter = 2;
    c.map.insert(QStringLiteral("3"), std::make_unique<ArchTestRec>());
    EXPECT_EQ(c.add(std::make_unique<ArchTestRec>()), QStringLiteral("4"));
    EXPECT_EQ(c.counter, 4);
    EXPECT_EQ(c.map.size(), 2u);
}

TEST(RecordMaps, CountsAndHostileCounts) {
    registerTestRecords();
    ArchiveWriter w;
    w.writeCount(0xFFFE);
    w.writeCount(0xFFFF);
    w.writeCount(70000);
    EXPECT_EQ(hex(w.bytes()), "feff" "ffffffff0000" "ffff70110100");

    // A map that claims more elements than the file can hold.
    const std::string huge("\xff\xff\xff\xff\xff\x0f", 6);
    ArchiveReader r(huge);
    RecordMap<ArchTestRec> m;
    EXPECT_THROW(r.map("m", m), ArchiveError);
}

TEST(RecordMaps, WrongClassInAListIsRefused) {
    registerTestRecords();
    RecordMap<CObject> any;
    any.set(QStringLiteral("1"), std::make_unique<ArchOtherRec>());
    ArchiveWriter w;
    w.map("m", any);
    ArchiveReader r(w.bytes());
    RecordMap<ArchTestRec> typed;
    EXPECT_THROW(r.map("m", typed), ArchiveError);
}

TEST(RecordMaps, TextMapRoundTrip) {
    TextMap t;
    t.set(QStringLiteral("a"), QStringLiteral("x"));
    t.set(QStringLiteral("b"), QStringLiteral("y\u00e9"));
    ArchiveWriter w;
    w.map("t", t);
    ArchiveReader r(w.bytes());
    TextMap back;
    r.map("t", back);
    EXPECT_EQ(*back.find(QStringLiteral("b")), QStringLiteral("y\u00e9"));
    EXPECT_EQ(back.size(), 2u);
}

TEST(JsonDump, RecordsKeepFieldOrderNames) {
    registerTestRecords();
    ArchTestRec r;
    r.n = 5;
    r.text = QStringLiteral("x");
    const QJsonObject o = JsonArchive::recordToJson(r);
    EXPECT_EQ(o.value("class").toString(), QStringLiteral("ArchTestRec"));
    EXPECT_EQ(o.value("fields").toObject().value("n").toInt(), 5);
}

TEST(ArchiveZeros, WrittenAsZerosPassedOverWhenRead) {
    ArchiveWriter w;
    std::int32_t a = 7, b = 9;
    w.i32("", a);
    w.zeros("", 10000);
    w.i32("", b);
    ASSERT_EQ(w.bytes().size(), 10008u);
    EXPECT_EQ(w.bytes().find_first_not_of('\0', 4), 10004u);

    // Reading passes over the bytes whatever they hold.
    std::string bytes = w.bytes();
    bytes[100] = '\x55';
    ArchiveReader r(bytes);
    std::int32_t x = 0, y = 0;
    r.i32("", x);
    r.zeros("", 10000);
    r.i32("", y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    EXPECT_TRUE(r.atEnd());

    ArchiveReader shortRead(bytes.data(), 50);
    EXPECT_THROW(shortRead.zeros("", 100), ArchiveError);

    JsonArchive json;
    json.zeros("unused", 42);
    EXPECT_EQ(json.result().value("unused").toString(), QStringLiteral("42 zero bytes"));
}

// A file of several megabytes: short texts that repeat (and collide in any
// table of them), Windows-1252 texts, texts at and past any short-text
// limit, and regions far larger than a read chunk, read from memory and
// streamed in chunks of every size, read alike; each text read is its own.
TEST(ArchiveLargeFiles, ReadAlikeFromMemoryAndStreamed) {
    std::vector<QString> texts;
    for (int i = 0; i < 60000; ++i) {
        switch (i % 6) {
        case 0: texts.push_back(QString::number(i % 5000)); break;
        case 1: texts.push_back(QStringLiteral("G24 - 24mm double glazed unit")); break;
        case 2: texts.push_back(QStringLiteral("\u20ac%1 \u2122").arg(i % 97)); break;
        case 3: texts.push_back(QString()); break;
        case 4: texts.push_back(QString(39 + i % 4, QLatin1Char('a' + i % 26))); break;
        default: texts.push_back(QStringLiteral("Profile %1").arg(i % 3)); break;
        }
    }
    ArchiveWriter w;
    std::int32_t marker = 0x5A5A;
    std::vector<char> region(std::size_t(3) << 20, '\0');
    region[1] = 1;
    region[region.size() - 2] = 2;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        w.writeStr(texts[i]);
        if (i % 20000 == 0) w.raw("", region.data(), region.size());
    }
    w.i32("", marker);
    const std::string bytes = w.takeBytes();
    ASSERT_GT(bytes.size(), std::size_t(8) << 20);

    const auto readBack = [&](ArchiveReader& r) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QString t = r.readStr();
            ASSERT_EQ(t, texts[i]) << i;
            t.append(QLatin1Char('!'));  // never seen by the next text read alike
            if (i % 20000 == 0) {
                const char* p = r.inPlace("", region.size());
                ASSERT_NE(p, nullptr);
                ASSERT_EQ(std::memcmp(p, region.data(), region.size()), 0) << i;
            }
        }
        std::int32_t end = 0;
        r.i32("", end);
        EXPECT_EQ(end, marker);
        EXPECT_TRUE(r.atEnd());
    };
    {
        ArchiveReader r(bytes);
        readBack(r);
    }
    for (const std::size_t readers : {1, 2}) {
        for (const std::size_t chunk : {std::size_t(4096), std::size_t(1) << 20, std::size_t(4) << 20}) {
            SCOPED_TRACE(testing::Message() << chunk << " bytes a block, " << readers << " readers");
            ArchiveReader r(
                [&](char* dst, std::size_t n, std::uint64_t at) {
                    n = std::min<std::uint64_t>({n, 100000, bytes.size() - at});
                    std::memcpy(dst, bytes.data() + at, n);
                    return std::int64_t(n);
                },
                bytes.size(), chunk, readers);
            readBack(r);
        }
    }
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(RecordMaps, LargeMapsFindEveryKeyAndKeepTheOrder) {
    registerTestRecords();
    RecordMap<ArchTestRec> m = makeMap({});
    for (int k = 1; k <= 40; ++k) m.insert(QString::number(k), std::make_unique<ArchTestRec>());
    const auto small = m.keys();
    for (int k = 41; k <= 500; ++k) {
        auto r = std::make_unique<ArchTestRec>();
        r->n = k;
        m.insert(QString::number(k), std::move(r));
    }
    for (int k = 41; k <= 500; ++k) ASSERT_EQ(m.get(k)->n, k);
    RecordMap<ArchTestRec> copy = m;
    for (int k = 41; k <= 500; ++k) ASSERT_TRUE(m.remove(QString::number(k)));
    EXPECT_EQ(m.keys(), small);
    EXPECT_EQ(m.size(), 40u);
    EXPECT_EQ(m.get(450), nullptr);
    EXPECT_EQ(copy.get(450)->n, 450);
    RecordMap<ArchTestRec> moved = std::move(copy);
    EXPECT_EQ(moved.size(), 500u);
    EXPECT_TRUE(copy.isEmpty());
}

// A map read from a file takes its first keys from one block; removing,
// replacing and adding past it, copying, moving and clearing it behave as
// for any map (the sanitizers watch the block).
TEST(RecordMaps, MapsReadFromAFileEditLikeAnyOther) {
    registerTestRecords();
    for (const int count : {2, 17, 60}) {
        SCOPED_TRACE(count);
        RecordMap<ArchTestRec> written;
        for (int k = 1; k <= count; ++k) {
            auto r = std::make_unique<ArchTestRec>();
            r->n = k;
            written.insert(QString::number(k), std::move(r));
        }
        ArchiveWriter w;
        w.map("m", written);
        ArchiveReader r(w.bytes());
        RecordMap<ArchTestRec> m;
        r.map("m", m);
        ASSERT_EQ(m.size(), std::size_t(count));
        for (int k = 1; k <= count; ++k) ASSERT_EQ(m.get(k)->n, k);

        ASSERT_TRUE(m.remove(QStringLiteral("1")));
        auto replaced = std::make_unique<ArchTestRec>();
        replaced->n = -5;
        m.insert(QString::number(count), std::move(replaced));
        for (int k = count + 1; k <= count + 30; ++k) {
            auto rec = std::make_unique<ArchTestRec>();
            rec->n = k;
            m.insert(QString::number(k), std::move(rec));
        }
        EXPECT_EQ(m.get(1), nullptr);
        EXPECT_EQ(m.get(count)->n, -5);
        EXPECT_EQ(m.get(count + 30)->n, count + 30);
        EXPECT_EQ(m.size(), std::size_t(count + 29));

        RecordMap<ArchTestRec> copy = m;
        EXPECT_EQ(copy.keys(), m.keys());
        RecordMap<ArchTestRec> moved = std::move(m);
        EXPECT_EQ(moved.keys(), copy.keys());
        moved.clear();
        moved.insert(QStringLiteral("7"), std::make_unique<ArchTestRec>());
        EXPECT_EQ(moved.size(), 1u);
        m = std::move(copy);
        EXPECT_EQ(m.get(count + 1)->n, count + 1);
    }
}

// The length of a fixed region up to its last byte that is not zero, for
// regions that stand anywhere against the read blocks (inside one, across
// two, longer than one, at the file's start and end) and hold content
// anywhere (nowhere, first byte, last byte, the edge of a page).
TEST(ArchiveLargeFiles, ContentLengthOfRegionsWhereverTheyStand) {
    std::vector<std::vector<char>> regions;
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int i = 0; i < 400; ++i) {
        const std::size_t size = i % 37 == 0 ? (std::size_t(1) << 20) + next() % 300000 : 1 + next() % 200000;
        std::vector<char> region(size, '\0');
        switch (i % 6) {
        case 0: break;
        case 1: region[0] = 1; break;
        case 2: region[size - 1] = 2; break;
        case 3: region[std::min(size - 1, std::size_t(4096) * (1 + next() % 40))] = 3; break;
        case 4: region[next() % size] = 4; break;
        default:
            for (std::size_t k = 0; k < size; k += 1 + next() % 9000) region[k] = 5;
            break;
        }
        regions.push_back(std::move(region));
    }
    ArchiveWriter w;
    for (auto& region : regions) w.raw("", region.data(), region.size());
    const std::string bytes = w.takeBytes();
    const auto expected = [](const std::vector<char>& region) {
        std::size_t n = region.size();
        while (n && region[n - 1] == 0) --n;
        return n;
    };
    const auto readBack = [&](ArchiveReader& r) {
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const char* p = r.inPlace("", regions[i].size());
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(r.contentLength(p, regions[i].size()), expected(regions[i])) << i;
            ASSERT_EQ(std::memcmp(p, regions[i].data(), regions[i].size()), 0) << i;
        }
        EXPECT_TRUE(r.atEnd());
    };
    {
        ArchiveReader r(bytes);
        readBack(r);
    }
    // Every chunk size with one reader, two and three (blocks of other
    // readers between each one's own).
    for (const std::size_t readers : {1, 2, 3}) {
        for (const std::size_t chunk : {std::size_t(4096), std::size_t(40000), std::size_t(1) << 20,
                                        std::size_t(4) << 20}) {
            SCOPED_TRACE(testing::Message() << chunk << " bytes a block, " << readers << " readers");
            ArchiveReader r(
                [&](char* dst, std::size_t n, std::uint64_t at) {
                    n = std::min<std::uint64_t>({n, 100000, bytes.size() - at});
                    std::memcpy(dst, bytes.data() + at, n);
                    return std::int64_t(n);
                },
                bytes.size(), chunk, readers);
            readBack(r);
        }
    }
}

}  // namespace
}  // namespace qel
