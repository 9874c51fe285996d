#pragma once
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

#include "platform/Archive.h"

namespace qel {

// Dumps records as JSON through the same field descriptions that read and
// write them. A record becomes {"class": name, "fields": {...}}; a map an
// array of {"key": k, "value": ...} in the map's internal order.
class JsonArchive final : public CArchive {
public:
    JsonArchive();

    void i32(const char* n, std::int32_t& v) override { put(n, v); }
    void u32(const char* n, std::uint32_t& v) override { put(n, static_cast<double>(v)); }
    void u16(const char* n, std::uint16_t& v) override { put(n, v); }
    void u8(const char* n, std::uint8_t& v) override { put(n, v); }
    void f64(const char* n, double& v) override { put(n, v); }
    void str(const char* n, QString& v) override { put(n, v); }
    void raw(const char* n, void* data, std::size_t size) override;
    void i32s(const char* n, std::int32_t* v, std::size_t count) override;
    void f64s(const char* n, double* v, std::size_t count) override;
    void count(const char* n, std::uint32_t& v) override { put(n, static_cast<double>(v)); }
    void map(const char* n, ObjectMap& m) override;
    void map(const char* n, TextMap& m) override;
    void object(const char* n, std::unique_ptr<CObject>& obj) override;
    // Only the size: a dump of empty slots says nothing.
    void zeros(const char* n, std::size_t count) override { put(n, QStringLiteral("%1 zero bytes").arg(count)); }

    QJsonObject result() const { return m_stack.front(); }
    static QJsonObject recordToJson(const CObject& obj);

private:
    void put(const char* name, const QJsonValue& v);
    std::vector<QJsonObject> m_stack;
};

}  // namespace qel
