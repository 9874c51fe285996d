/*
 * Turns a record's serialize() field list into a JSON object. Each field call lands in the object
 * on top of the stack. Nested records are dumped by an archive of their own, and maps become
 * arrays of key/value pairs in forEach order.
 */
#include "platform/JsonArchive.h"

namespace qel {

// The stack starts with one object, so put() always has a top and result() has something to
// return.
JsonArchive::JsonArchive() : CArchive(true) { m_stack.emplace_back(); }

void JsonArchive::put(const char* name, const QJsonValue& v) {
    QJsonObject& top = m_stack.back();
    QString key = QString::fromLatin1(name);
    // Field names label the dump only; repeat names get a suffix.
    if (top.contains(key)) {
        // A repeat name takes the first free suffix: a third "x" becomes "x#3", because "x" and
        // "x#2" already exist.
        int i = 2;
        while (top.contains(key + QLatin1Char('#') + QString::number(i))) ++i;
        key += QLatin1Char('#') + QString::number(i);
    }
    top.insert(key, v);
}

void JsonArchive::raw(const char* n, void* data, std::size_t size) {
    // Raw bytes are dumped as a lowercase hex string, two characters per byte.
    put(n, QString::fromLatin1(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)).toHex()));
}

void JsonArchive::i32s(const char* n, std::int32_t* v, std::size_t count) {
    QJsonArray a;
    for (std::size_t i = 0; i < count; ++i) a.append(v[i]);
    put(n, a);
}

void JsonArchive::f64s(const char* n, double* v, std::size_t count) {
    QJsonArray a;
    for (std::size_t i = 0; i < count; ++i) a.append(v[i]);
    put(n, a);
}

QJsonObject JsonArchive::recordToJson(const CObject& obj) {
    JsonArchive sub;
    // A fresh archive for each record keeps its fields in an object of their own, which is nested
    // under "fields".
    const_cast<CObject&>(obj).serialize(sub);
    QJsonObject o;
    o.insert(QStringLiteral("class"), QString::fromLatin1(obj.className()));
    o.insert(QStringLiteral("fields"), sub.result());
    return o;
}

void JsonArchive::object(const char* n, std::unique_ptr<CObject>& obj) {
    put(n, obj ? QJsonValue(recordToJson(*obj)) : QJsonValue());
}

void JsonArchive::map(const char* n, ObjectMap& m) {
    QJsonArray a;
    m.forEach([&](const QString& key, std::unique_ptr<CObject>& rec) {
        a.append(QJsonObject{{QStringLiteral("key"), key},
                             {QStringLiteral("value"), rec ? QJsonValue(recordToJson(*rec)) : QJsonValue()}});
    });
    put(n, a);
}

void JsonArchive::map(const char* n, TextMap& m) {
    QJsonArray a;
    m.forEach([&](const QString& key, QString& value) {
        a.append(QJsonObject{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
    });
    put(n, a);
}

}  // namespace qel
