#include "takeoff/NumberChecks.h"

#include <QStringList>

#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>

#include "data/MaterialObject.h"
#include "platform/Archive.h"

namespace qel {

namespace {

bool holdsWord(std::string_view lowerName, const FieldWord& w) {
    const std::string_view word(w.word);
    return w.prefix ? lowerName.substr(0, word.size()) == word : lowerName.find(word) != std::string_view::npos;
}

// Walks a record's fields as they are written, checking every number by
// its stored name; nothing is written anywhere. Stops looking at the first
// problem.
class NumberWalk final : public CArchive {
public:
    NumberWalk() : CArchive(true) {}

    std::optional<NumberProblem> problem;

    void i32(const char* n, std::int32_t& v) override { check(n, double(v)); }
    void u32(const char* n, std::uint32_t& v) override { check(n, double(v)); }
    void u16(const char* n, std::uint16_t& v) override { check(n, double(v)); }
    void u8(const char*, std::uint8_t&) override {}
    void f64(const char* n, double& v) override { check(n, v); }
    void str(const char*, QString&) override {}
    void raw(const char*, void*, std::size_t) override {}
    void i32s(const char* n, std::int32_t* v, std::size_t count) override {
        const NumberKind kind = fieldKind(n);
        for (std::size_t i = 0; i < count && !problem; ++i)
            if (!withinBounds(kind, double(v[i]))) fail(QStringLiteral("%1[%2]").arg(QLatin1String(n)).arg(i), v[i]);
    }
    void f64s(const char* n, double* v, std::size_t count) override {
        const NumberKind kind = fieldKind(n);
        for (std::size_t i = 0; i < count && !problem; ++i)
            if (!withinBounds(kind, v[i])) fail(QStringLiteral("%1[%2]").arg(QLatin1String(n)).arg(i), v[i]);
    }
    void count(const char*, std::uint32_t&) override {}
    void zeros(const char*, std::size_t) override {}
    void map(const char* n, ObjectMap& m) override {
        m.forEach([&](const QString& key, std::unique_ptr<CObject>& rec) {
            if (problem || !rec) return;
            m_path << QStringLiteral("%1 \"%2\"").arg(QLatin1String(n), key);
            rec->serialize(*this);
            m_path.removeLast();
        });
    }
    void map(const char*, TextMap&) override {}
    void object(const char* n, std::unique_ptr<CObject>& obj) override {
        if (problem || !obj) return;
        m_path << QLatin1String(n);
        obj->serialize(*this);
        m_path.removeLast();
    }

private:
    void check(const char* n, double v) {
        if (!problem && !withinBounds(fieldKind(n), v)) fail(QLatin1String(n), v);
    }
    void fail(const QString& field, double v) {
        QStringList path = m_path;
        path << field;
        problem = NumberProblem{path.join(QLatin1Char(' ')), v};
    }

    QStringList m_path;
};

}  // namespace

NumberKind fieldKind(std::string_view name) {
    // Records repeat their names; each is worked out once.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
    };
    thread_local std::unordered_map<std::string, NumberKind, Hash, std::equal_to<>> known;
    const auto hit = known.find(name);
    if (hit != known.end()) return hit->second;
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const FieldWord& w : kFieldWords)
        if (holdsWord(lower, w)) return known[std::string(name)] = w.kind;
    return known[std::string(name)] = NumberKind::Offset;
}

bool withinBounds(NumberKind kind, double value) {
    if (kind == NumberKind::Unused) return true;
    for (const NumberBound& b : kNumberBounds)
        if (b.kind == kind) return value >= b.low && value <= b.high;  // false for NaN
    return std::isfinite(value);
}

QString numberText(double value) {
    if (std::isnan(value)) return QStringLiteral("not a number");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("without end") : QStringLiteral("minus without end");
    return QString::number(value, 'g', 12);
}

QString NumberProblem::text() const { return field + QLatin1Char(' ') + numberText(value) + QStringLiteral(" out of range"); }

std::optional<NumberProblem> checkNumber(const QString& field, NumberKind kind, double value) {
    if (withinBounds(kind, value)) return std::nullopt;
    return NumberProblem{field, value};
}

std::optional<NumberProblem> recordNumberProblem(const CObject& record) {
    NumberWalk walk;
    // Written, never changed: the walk only looks at what serialize() hands it.
    const_cast<CObject&>(record).serialize(walk);
    return walk.problem;
}

std::optional<NumberProblem> materialNumberProblem(const CMaterialObject& m) {
    // The kinds spelt out (they are what fieldKind gives these names): this
    // runs on every material look-up.
    using K = NumberKind;
    const struct {
        const char* field;
        K kind;
        double value;
    } fields[] = {{"barLength", K::Size, m.barLength},
                  {"thickness", K::Size, m.thickness},
                  {"weightPerMetre", K::Weight, m.weightPerMetre},
                  {"quantity", K::Count, double(m.quantity)},
                  {"markup", K::Rate, double(m.markup)},
                  {"setupCharge", K::Price, m.setupCharge},
                  {"rollingCharge", K::Price, m.rollingCharge},
                  {"millFinishCostPrice", K::Price, m.millFinishCostPrice},
                  {"costPrice", K::Price, m.costPrice},
                  {"sellingPrice", K::Price, m.sellingPrice},
                  {"uValueGlass", K::UValue, m.uValueGlass},
                  {"thermalPerMetre", K::UValue, m.thermalPerMetre}};
    for (const auto& f : fields)
        if (!withinBounds(f.kind, f.value)) return NumberProblem{QLatin1String(f.field), f.value};
    std::optional<NumberProblem> colour;
    m.colours.map.forEachRecord([&](const QString& key, const CMaterialColourObject& c) {
        if (!colour && !withinBounds(K::Price, c.sellingPrice))
            colour = NumberProblem{QStringLiteral("colour \"%1\" sellingPrice").arg(key), c.sellingPrice};
    });
    return colour;
}

}  // namespace qel
