#pragma once
#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace qel {

// The stored maps keep the original program's internal order: 17 buckets,
// a key hashed over its 8-bit bytes, new keys at the head of their bucket.
// That order decides which record a first-match look-up finds and the order
// in which a map is written, so it is reproduced exactly. Large maps keep a
// hash index beside the chains so that look-ups by key stay constant-time.
constexpr std::uint32_t kMapBuckets = 17;
std::uint32_t mapKeyHash(const QString& key);

// A number no map state had before: every change of a map's keys or
// records takes a fresh one, so a cache built on a map (an index by some
// field of its records) can tell cheaply whether the map is still the one
// it saw.
std::uint64_t nextMapStamp() noexcept;

template <class V>
class HashOrderMap {
public:
    struct Entry {
        QString key;
        V value;
        Entry* next = nullptr;  // towards the chain's tail (older keys)
    };

    HashOrderMap() = default;
    ~HashOrderMap() { freeAll(); }
    HashOrderMap(HashOrderMap&& other) noexcept { takeFrom(other); }
    HashOrderMap& operator=(HashOrderMap&& other) noexcept {
        if (this != &other) {
            freeAll();
            takeFrom(other);
            m_stamp = nextMapStamp();
        }
        return *this;
    }
    HashOrderMap(const HashOrderMap& other) { copyFrom(other); }
    HashOrderMap& operator=(const HashOrderMap& other) {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }

    // Changes with every insert, replace, remove and clear. Editing a
    // record in place does not change it: a writer that changes a field
    // some cache is keyed by (a material's code) calls touch().
    std::uint64_t changeStamp() const { return m_stamp; }
    void touch() { m_stamp = nextMapStamp(); }

    std::size_t size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    bool contains(const QString& key) const { return findEntry(key) != nullptr; }

    V* find(const QString& key) {
        Entry* e = findEntry(key);
        return e ? &e->value : nullptr;
    }
    const V* find(const QString& key) const {
        const Entry* e = findEntry(key);
        return e ? &e->value : nullptr;
    }

    // A new key goes to the head of its bucket; an existing key keeps its
    // place and takes the new value.
    V& set(const QString& key, V value) {
        m_stamp = nextMapStamp();
        if (Entry* e = findEntry(key)) {
            e->value = std::move(value);
            return e->value;
        }
        if (!m_heads) allocate(0);
        Entry*& head = m_heads[mapKeyHash(key) % kMapBuckets];
        Entry* e = newEntry(key, std::move(value), head);
        head = e;
        ++m_count;
        if (m_index)
            m_index->insert(key, e);
        else if (m_count > kIndexFrom)
            buildIndex();
        return e->value;
    }

    bool remove(const QString& key) {
        if (!m_heads) return false;
        Entry** link = &m_heads[mapKeyHash(key) % kMapBuckets];
        for (; *link; link = &(*link)->next) {
            if ((*link)->key == key) {
                Entry* e = *link;
                *link = e->next;
                if (m_index) m_index->remove(key);
                deleteEntry(e);
                --m_count;
                m_stamp = nextMapStamp();
                return true;
            }
        }
        return false;
    }

    // Takes the value out, leaving the key removed.
    std::optional<V> take(const QString& key) {
        V* v = find(key);
        if (!v) return std::nullopt;
        V out = std::move(*v);
        remove(key);
        return out;
    }

    // Room for n more keys. An empty map takes its first keys from one
    // block (a file's maps are read with their counts known).
    void reserve(std::size_t n) {
        if (!m_heads && n) allocate(std::min(n, kBlockMost));
        if (m_index) m_index->reserve(static_cast<qsizetype>(m_count + n));
    }

    void clear() {
        freeAll();
        m_stamp = nextMapStamp();
    }

    // Visits every entry in the internal order: bucket 0 to 16, each chain
    // from its head (newest) to its tail.
    template <class F>
    void forEach(F&& f) const {
        if (!m_heads) return;
        for (std::uint32_t b = 0; b < kMapBuckets; ++b)
            for (const Entry* e = m_heads[b]; e; e = e->next) f(e->key, std::as_const(e->value));
    }
    template <class F>
    void forEach(F&& f) {
        if (!m_heads) return;
        for (std::uint32_t b = 0; b < kMapBuckets; ++b)
            for (Entry* e = m_heads[b]; e; e = e->next) f(e->key, e->value);
    }

    // The keys in internal order.
    std::vector<QString> keys() const {
        std::vector<QString> out;
        out.reserve(size());
        forEach([&](const QString& k, const V&) { out.push_back(k); });
        return out;
    }

private:
    // Small maps (most of them: the material lists of every member) look a
    // key up along its short chain; a hash index is kept only for large ones.
    static constexpr std::size_t kIndexFrom = 48;
    // The most entries one block holds; a larger map takes the rest one by one.
    static constexpr std::size_t kBlockMost = 4096;

    // The chain heads and room for `room` entries, in one allocation: most
    // maps are small and many, and every allocation costs.
    void allocate(std::size_t room) {
        const std::size_t bytes = kHeadBytes + room * sizeof(Entry);
        // From the document's arena while its file is read.
        m_block = static_cast<char*>(recordAllocate(bytes));
        m_heads = reinterpret_cast<Entry**>(m_block);
        std::fill_n(m_heads, kMapBuckets, nullptr);
        m_room = room;
        m_used = 0;
    }
    Entry* newEntry(const QString& key, V value, Entry* next) {
        if (m_used < m_room) {
            Entry* slot = reinterpret_cast<Entry*>(m_block + kHeadBytes) + m_used;
            new (slot) Entry{key, std::move(value), next};
            ++m_used;
            return slot;
        }
        return new Entry{key, std::move(value), next};
    }
    bool inBlock(const Entry* e) const {
        const Entry* first = reinterpret_cast<const Entry*>(m_block + kHeadBytes);
        return m_room && std::less_equal<const Entry*>()(first, e) && std::less<const Entry*>()(e, first + m_room);
    }
    // A removed entry's room in the block is not used again.
    void deleteEntry(Entry* e) {
        if (inBlock(e))
            e->~Entry();
        else
            delete e;
    }
    static_assert(alignof(Entry) <= 16);
    static constexpr std::size_t kHeadBytes =
        (kMapBuckets * sizeof(Entry*) + alignof(Entry) - 1) / alignof(Entry) * alignof(Entry);

    Entry* findEntry(const QString& key) const {
        if (m_index) return m_index->value(key, nullptr);
        if (!m_heads) return nullptr;
        for (Entry* e = m_heads[mapKeyHash(key) % kMapBuckets]; e; e = e->next)
            if (e->key == key) return e;
        return nullptr;
    }
    void buildIndex() {
        m_index = std::make_unique<QHash<QString, Entry*>>();
        m_index->reserve(static_cast<qsizetype>(m_count * 2));
        for (std::uint32_t b = 0; b < kMapBuckets; ++b)
            for (Entry* e = m_heads[b]; e; e = e->next) m_index->insert(e->key, e);
    }
    void freeAll() {
        if (m_heads) {
            for (std::uint32_t b = 0; b < kMapBuckets; ++b) {
                for (Entry* e = m_heads[b]; e;) {
                    Entry* next = e->next;
                    deleteEntry(e);
                    e = next;
                }
            }
            recordRelease(m_block);
        }
        m_block = nullptr;
        m_heads = nullptr;
        m_room = m_used = 0;
        m_index.reset();
        m_count = 0;
    }
    void takeFrom(HashOrderMap& other) noexcept {
        m_block = std::exchange(other.m_block, nullptr);
        m_heads = std::exchange(other.m_heads, nullptr);
        m_room = std::exchange(other.m_room, 0);
        m_used = std::exchange(other.m_used, 0);
        m_index = std::move(other.m_index);
        m_count = other.m_count;
        other.m_count = 0;
        other.m_stamp = nextMapStamp();
    }
    void copyFrom(const HashOrderMap& other) {
        // Same chains in the same order.
        if (!other.m_heads) return;
        allocate(std::min(other.m_count, kBlockMost));
        for (std::uint32_t b = 0; b < kMapBuckets; ++b) {
            Entry** tail = &m_heads[b];
            for (const Entry* e = other.m_heads[b]; e; e = e->next) {
                *tail = newEntry(e->key, cloneValue(e->value), nullptr);
                tail = &(*tail)->next;
                ++m_count;
            }
        }
        if (m_count > kIndexFrom) buildIndex();
        m_stamp = nextMapStamp();
    }
    static V cloneValue(const V& v) {
        if constexpr (std::is_same_v<V, std::unique_ptr<CObject>>)
            return v ? v->clone() : nullptr;
        else
            return v;
    }

    char* m_block = nullptr;     // the heads, then room for m_room entries; made with the first key
    Entry** m_heads = nullptr;   // kMapBuckets chain heads, at the start of m_block
    std::size_t m_room = 0;
    std::size_t m_used = 0;      // entries placed in the block so far
    std::unique_ptr<QHash<QString, Entry*>> m_index;
    std::size_t m_count = 0;
    std::uint64_t m_stamp = nextMapStamp();
};

// CMapStringToString role.
using TextMap = HashOrderMap<QString>;

// CMapStringToOb role: owns its records. Copying deep-copies every record.
class ObjectMap : public HashOrderMap<std::unique_ptr<CObject>> {
public:
    // The class every record of this map must be (checked when a file is read).
    virtual bool accepts(const CObject&) const { return true; }
    virtual ~ObjectMap() = default;
    ObjectMap() = default;
    ObjectMap(const ObjectMap&) = default;
    ObjectMap(ObjectMap&&) noexcept = default;
    ObjectMap& operator=(const ObjectMap&) = default;
    ObjectMap& operator=(ObjectMap&&) noexcept = default;

    CObject* get(const QString& key) const {
        auto* p = find(key);
        return p ? p->get() : nullptr;
    }
};

// A map whose records are all of one class T.
template <class T>
class RecordMap : public ObjectMap {
public:
    bool accepts(const CObject& o) const override {
        if constexpr (std::is_same_v<T, CObject>)
            return true;
        else
            return dynamic_cast<const T*>(&o) != nullptr;
    }

    T* get(const QString& key) const { return static_cast<T*>(ObjectMap::get(key)); }
    T* get(long long key) const { return get(QString::number(key)); }
    T& insert(const QString& key, std::unique_ptr<T> rec) {
        return static_cast<T&>(*set(key, std::move(rec)));
    }

    template <class F>
    void forEachRecord(F&& f) const {
        forEach([&](const QString& k, const std::unique_ptr<CObject>& v) { f(k, static_cast<T&>(*v)); });
    }

    // The records under the keys "1", "2", ... in number order, as the
    // original readers find them by looking the keys up one by one. Keys
    // that are not plain positive decimals are never reached by that walk.
    std::vector<std::pair<QString, T*>> inKeyOrder() const;
};

// Whether a key is what a "1", "2", ... walk looks up: a positive decimal
// without leading zeros. Returns the number, or 0.
long long walkKeyNumber(const QString& key);

template <class T>
std::vector<std::pair<QString, T*>> RecordMap<T>::inKeyOrder() const {
    std::vector<std::pair<long long, std::pair<QString, T*>>> found;
    found.reserve(this->size());
    forEachRecord([&](const QString& k, T& r) {
        if (long long n = walkKeyNumber(k)) found.push_back({n, {k, &r}});
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<QString, T*>> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// A counter and its map. For most collections the counter holds the last
// number issued; add() takes the next free number above it.
template <class T>
struct Collection {
    std::int32_t counter = 0;
    RecordMap<T> map;

    // Stores rec under counter + 1 (skipping keys already taken, so a
    // record is never overwritten) and sets the counter to that number.
    QString add(std::unique_ptr<T> rec) {
        std::int32_t n = counter + 1;
        while (map.contains(QString::number(n))) ++n;
        counter = n;
        QString key = QString::number(n);
        map.insert(key, std::move(rec));
        return key;
    }

    // Rebuilds the collection from a list's rows: the old records go, the
    // rows are stored under "1" to "n" in order and the counter is n.
    void replaceAll(std::vector<std::unique_ptr<T>> rows) {
        map.clear();
        counter = 0;
        for (auto& rec : rows) map.insert(QString::number(++counter), std::move(rec));
    }
};

}  // namespace qel
