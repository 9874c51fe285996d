// Old files made by a test-only writer, and the check of a record's version
// gates against a table: at each gate and one above, every field of the
// record must read back as the file of that version holds it.
#pragma once
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RecordFiller.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"
#include "platform/JsonArchive.h"

// Readable failures for dumped fields.
inline void PrintTo(const QJsonValue& v, std::ostream* os) {
    if (v.isArray() || v.isObject()) {
        const QJsonDocument d = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
        *os << d.toJson(QJsonDocument::Compact).toStdString();
    } else {
        *os << QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
    }
}
inline void PrintTo(const QJsonObject& v, std::ostream* os) { PrintTo(QJsonValue(v), os); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qel::test {

inline FileVersions systemVersion(std::int32_t v) { return {v, kMaterialFileVersion, kOrderFileVersion}; }

// The bytes a program of file version `version` wrote for the record.
template <class R>
std::string writeAtVersion(const R& rec, std::int32_t version) {
    R copy = rec;
    ArchiveWriter w;
    w.writeOlderLayout(systemVersion(version));
    copy.serialize(w);
    return w.takeBytes();
}

// The record read from bytes of file version `version`; every byte must be used.
template <class R>
R readAtVersion(const std::string& bytes, std::int32_t version) {
    R rec;
    ArchiveReader r(bytes);
    r.setVersions(systemVersion(version));
    rec.serialize(r);
    EXPECT_TRUE(r.atEnd()) << "bytes left at version " << version;
    return rec;
}

// The dump of a map lists its entries in the map's internal order, which
// reading a file reverses within each bucket; compare them by key.
inline QJsonValue byKey(const QJsonValue& v) {
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) it.value() = byKey(it.value());
        return o;
    }
    if (!v.isArray()) return v;
    std::vector<std::pair<QString, QJsonValue>> entries;
    for (const auto& e : v.toArray())
        entries.emplace_back(e.toObject().value(QStringLiteral("key")).toString(), byKey(e));
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QJsonArray out;
    for (auto& e : entries) out.append(e.second);
    return out;
}

// A record's fields as the dump shows them, maps in key order.
inline QJsonObject fieldsOf(const CObject& rec) {
    return byKey(JsonArchive::recordToJson(rec).value(QStringLiteral("fields"))).toObject();
}

// Lists compare by their keys only: their records have gates of their own.
inline QJsonValue shape(const QJsonValue& v) {
    if (!v.isArray()) return v;
    QJsonArray keys;
    for (const auto& e : v.toArray()) keys.append(e.toObject().value(QStringLiteral("key")));
    return keys;
}

struct GateRow {
    enum Kind {
        Absent,  // not stored at this version or below: the default stays
        AsInt    // stored as a 32-bit int at this version or below
    };
    std::int32_t version;
    Kind kind;
    QStringList fields;  // labels of the dump
};

// Labels of a counted list: its counter and the list.
inline QStringList counted(const QString& name) { return {name + QStringLiteral("Counter"), name}; }

// Compares one field-by-field picture of a record read at `version` with
// what the table says such a file holds.
inline void expectFieldsAtVersion(const QJsonObject& full, const QJsonObject& defaults, const QJsonObject& back,
                                  const std::vector<GateRow>& rows, std::int32_t version, const char* what) {
    for (const QString& key : full.keys()) {
        bool absent = false, asInt = false;
        for (const auto& row : rows) {
            if (!row.fields.contains(key) || version > row.version) continue;
            (row.kind == GateRow::Absent ? absent : asInt) = true;
        }
        QJsonValue expected = full.value(key);
        if (absent)
            expected = defaults.value(key);
        else if (asInt)
            expected = std::trunc(expected.toDouble());
        EXPECT_EQ(shape(back.value(key)), shape(expected))
            << what << " field " << key.toStdString() << " read at version " << version;
    }
}

// Every gate of the table at the gate and one above, from files written at
// those versions.
template <class R>
void expectGates(const std::vector<GateRow>& rows, const char* what) {
    const R full = filledRecord<R>();
    const QJsonObject fullJson = fieldsOf(full), defaults = fieldsOf(R{});
    for (const auto& row : rows)
        for (const QString& f : row.fields) ASSERT_TRUE(fullJson.contains(f)) << what << ": no field " << f.toStdString();
    for (const auto& row : rows) {
        for (std::int32_t v : {row.version, row.version + 1}) {
            const R back = readAtVersion<R>(writeAtVersion(full, v), v);
            expectFieldsAtVersion(fullJson, defaults, fieldsOf(back), rows, v, what);
        }
    }
    // A current file holds everything.
    const R back = readAtVersion<R>(writeAtVersion(full, kSystemFileVersion), kSystemFileVersion);
    EXPECT_EQ(fieldsOf(back), fullJson) << what;
}

}  // namespace qel::test
