#pragma once
// A record's dump as leaves (path -> value), to tell exactly which fields
// an operation changed.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <map>

#include "platform/JsonArchive.h"

namespace qel::test {

using Leaves = std::map<QString, QJsonValue>;

inline void flattenJson(const QJsonValue& v, const QString& path, Leaves& out) {
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) flattenJson(it.value(), path + '/' + it.key(), out);
    } else if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) flattenJson(a[i], path + '/' + QString::number(i), out);
    } else {
        out[path] = v;
    }
}

inline Leaves leavesOf(const CObject& rec) {
    Leaves out;
    flattenJson(JsonArchive::recordToJson(rec), QString(), out);
    return out;
}

// Paths whose value differs, or that only one side has.
inline QStringList changedLeaves(const Leaves& before, const Leaves& after) {
    QStringList out;
    for (const auto& [path, value] : after) {
        auto it = before.find(path);
        if (it == before.end() || it->second != value) out << path;
    }
    for (const auto& [path, value] : before)
        if (!after.count(path)) out << path;
    return out;
}

}  // namespace qel::test
