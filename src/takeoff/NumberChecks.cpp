/*
 * Finds numbers outside their declared bounds in records and words where each one sits. NumberWalk
 * is an inspecting archive: it runs a record's serialize() and hands every number, with its
 * declared kind, to a callback while tracking a path through nested maps and objects.
 * recordNumberProblem stops at the first out-of-bounds number and fills in its path, row and
 * holder. materialNumberProblem, which runs on every material look-up, instead reads field offsets
 * learnt once from default records. Captions come from the registered field namers and then from
 * storedFieldPlace.
 */
#include "takeoff/NumberChecks.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "data/LibraryDoc.h"
#include "data/MaterialObject.h"
#include "data/OrderMaterialObject.h"
#include "data/PaneLabel.h"
#include "data/SystemSmallRecords.h"
#include "data/T9Object.h"
#include "platform/Archive.h"

namespace qel {

namespace {

// Walks a record's fields as they are written, handing every number with
// the kind serialize() declares for it to `visit` (which returns false to
// stop); nothing is written anywhere and the record is left as it is.
class NumberWalk final : public CArchive {
public:
    using Visit = std::function<bool(const char* name, std::ptrdiff_t index, NumberKind kind, double value,
                                     const void* where, char type)>;
    // Marking the archive as inspecting comes before any walk.
    explicit NumberWalk(Visit visit) : CArchive(true), m_visit(std::move(visit)) { m_inspects = true; }

    // Set once visit returns false; every later number is then skipped, including the rest of an
    // array.
    bool stopped = false;
    // The nesting path plus this name, joined by spaces; inside m_path {"lengths \"2\""}, the name
    // "width" gives "lengths \"2\" width", and array elements get "[index]".
    QString path(const char* name, std::ptrdiff_t index) const {
        QStringList p = m_path;
        p << (index < 0 ? QLatin1String(name) : QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index));
        return p.join(QLatin1Char(' '));
    }

    // Type letters: 'i', 'u', 's', 'b' and 'd' mark single fields and carry their address; 'a'
    // marks array elements, which carry no address.
    void i32(const char* n, std::int32_t& v) override { one(n, -1, double(v), &v, 'i'); }
    void u32(const char* n, std::uint32_t& v) override { one(n, -1, double(v), &v, 'u'); }
    void u16(const char* n, std::uint16_t& v) override { one(n, -1, double(v), &v, 's'); }
    void u8(const char* n, std::uint8_t& v) override { one(n, -1, double(v), &v, 'b'); }
    void f64(const char* n, double& v) override { one(n, -1, v, &v, 'd'); }
    // Strings and raw blocks hold no numbers to check.
    void str(const char*, QString&) override {}
    void raw(const char*, void*, std::size_t) override {}
    void i32s(const char* n, std::int32_t* v, std::size_t count) override {
        for (std::size_t i = 0; i < count && !stopped; ++i) one(n, std::ptrdiff_t(i), double(v[i]), nullptr, 'a');
    }
    void f64s(const char* n, double* v, std::size_t count) override {
        for (std::size_t i = 0; i < count && !stopped; ++i) one(n, std::ptrdiff_t(i), v[i], nullptr, 'a');
    }
    // List counts and padding are not handed to visit.
    void count(const char*, std::uint32_t&) override {}
    void zeros(const char*, std::size_t) override {}
    // Each record of an object map is walked under a path element name "key"; null records are
    // skipped.
    void map(const char* n, ObjectMap& m) override {
        m.forEach([&](const QString& key, std::unique_ptr<CObject>& rec) {
            if (stopped || !rec) return;
            m_path << QStringLiteral("%1 \"%2\"").arg(QLatin1String(n), key);
            enter(*rec);
            m_path.removeLast();
        });
    }
    void map(const char*, TextMap&) override {}
    void object(const char* n, std::unique_ptr<CObject>& obj) override {
        if (stopped || !obj) return;
        m_path << QLatin1String(n);
        enter(*obj);
        m_path.removeLast();
    }
    // Storing to nowhere: serialize() only hands over what the record holds.
    void enter(const CObject& record) {
        const CObject* outer = m_record;
        m_record = &record;
        const_cast<CObject&>(record).serialize(*this);
        m_record = outer;
    }
    void lineQuantity(NumberKind kind) { setLineQuantity(kind); }
    // The record whose fields are being walked.
    const CObject* record() const { return m_record; }

private:
    void one(const char* n, std::ptrdiff_t index, double v, const void* where, char type) {
        // declaredKind() is the kind serialize() declared for the field being handed over.
        if (!stopped && !m_visit(n, index, declaredKind(), v, where, type)) stopped = true;
    }

    Visit m_visit;
    QStringList m_path;
    const CObject* m_record = nullptr;
};

void walk(const CObject& record, NumberWalk& w) { w.enter(record); }

// Which row of a list holds the field, as its dialog lists the rows: a
// list's keys are counters the user never sees.
QString rowOf(const CObject& record, const char* stored, std::ptrdiff_t index, const CObject* holder) {
    // Order matters: material lines are named by code, questions by text and lengths by member
    // name, before the stored name is looked at.
    if (const auto* m = dynamic_cast<const COrderMaterialObject*>(&record))
        return QStringLiteral("material \"%1\"").arg(m->code);
    if (const auto* q = dynamic_cast<const CMatInLenQObject*>(&record))
        return QStringLiteral("question \"%1\"").arg(q->question);
    if (const auto* q = dynamic_cast<const CMatInPieceQObject*>(&record))
        return QStringLiteral("question \"%1\"").arg(q->question);
    if (const auto* l = dynamic_cast<const CLengthObject*>(&record))
        return QStringLiteral("member \"%1\"").arg(l->memberName);
    // A U-value line as its list shows it: an item's by its joint's type,
    // the system's by its condition.
    if (const auto* u = dynamic_cast<const CUValueObject*>(&record)) {
        // The holder is the outer record under check; an item or design holder marks an item's
        // U-value line.
        const bool item = dynamic_cast<const CT9Object*>(holder) || dynamic_cast<const CLibraryObject*>(holder);
        return item ? QStringLiteral("type \"%1\"").arg(u->jointCode)
                    : QStringLiteral("condition \"%1\"").arg(u->condition);
    }
    const std::string_view name(stored);
    // A sliding or folding system's member block stores its fields under
    // the member's type ("H.overlap"): one page per member, each the same.
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos && dot > 0)
        return QStringLiteral("member \"%1\"").arg(QLatin1String(name.substr(0, dot)));
    const CT9Object* item = dynamic_cast<const CT9Object*>(&record);
    if (const auto* design = dynamic_cast<const CLibraryObject*>(&record)) item = &design->design;
    // On items, and on designs (through their own item), only array elements get a row.
    if (!item || index < 0) return {};
    if (name == "paneVerticalPositions" || name == "paneHorizontalPositions") {
        // Stored pane after pane, the frozen panes' order.
        const std::size_t pane = std::size_t(index) / CT9Object::kGeorgianBars;
        return pane < item->frozenPanes.size() ? QStringLiteral("pane %1").arg(paneLabel(item->frozenPanes[pane]))
                                               : QStringLiteral("pane %1").arg(pane + 1);
    }
    // Row and column arrays name the bar from 1: index 0 is bar 1.
    if (name.starts_with("row") || name.starts_with("column")) return QStringLiteral("bar %1").arg(index + 1);
    return {};
}

std::vector<FieldNamer>& namers() {
    // Built on first use, so registration can happen from any startup code.
    static std::vector<FieldNamer> list;
    return list;
}

// Where each number of one record kind sits, learnt once from a walk of a
// default record: a material is checked on every look-up, far too often
// for a walk each time.
struct PlacedNumber {
    std::string name;
    // Byte offset from the record's start; type is the walk's letter.
    std::ptrdiff_t offset;
    char type;
    NumberKind kind;
};

template <class Record>
std::vector<PlacedNumber> placedNumbers() {
    // Default-constructed; a field counts as the record's own only when its address lies within
    // this object.
    Record prototype;
    const char* base = reinterpret_cast<const char*>(&prototype);
    std::vector<PlacedNumber> out;
    NumberWalk w([&](const char* name, std::ptrdiff_t, NumberKind kind, double, const void* where, char type) {
        const char* at = static_cast<const char*>(where);
        // Only the record's own single fields (not its lists, walked on their own).
        if (type != 'a' && at >= base && at < base + sizeof(Record)) out.push_back({name, at - base, type, kind});
        return true;
    });
    walk(prototype, w);
    return out;
}

template <class Record>
std::optional<NumberProblem> placedProblem(const Record& record, const std::vector<PlacedNumber>& fields) {
    const char* base = reinterpret_cast<const char*>(&record);
    // Fields are checked in walk order, and the first one out of bounds is returned with its name
    // as the stored name.
    for (const PlacedNumber& f : fields) {
        double v = 0.0;
        switch (f.type) {
        case 'i': {
            std::int32_t i;
            // Read by memcpy at the learnt offset and width.
            std::memcpy(&i, base + f.offset, sizeof i);
            v = i;
            break;
        }
        case 'u': {
            std::uint32_t u;
            std::memcpy(&u, base + f.offset, sizeof u);
            v = u;
            break;
        }
        case 's': {
            std::uint16_t s;
            std::memcpy(&s, base + f.offset, sizeof s);
            v = s;
            break;
        }
        case 'b':
            // A byte is read as unsigned, 0 to 255.
            v = static_cast<unsigned char>(base[f.offset]);
            break;
        default:
            // The default case is the 'd' double.
            std::memcpy(&v, base + f.offset, sizeof v);
        }
        if (!withinBounds(f.kind, v)) {
            NumberProblem p{QString::fromStdString(f.name), v, &record, base + f.offset};
            p.stored = p.field;
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace

QString numberText(double value) {
    if (std::isnan(value)) return QStringLiteral("not a number");
    // Beyond every bound: the int's or double's end a broken file holds
    // says nothing to the user and has no place in a document.
    constexpr double kFar = 1e9;
    if (value > kFar) return QStringLiteral("too large");
    if (value < -kFar) return QStringLiteral("too small");
    // Twelve significant digits, so 0.1 prints as "0.1" and 2147483647 as "too large".
    return QString::number(value, 'g', 12);
}

QString rangeText(double value) {
    const QString text = numberText(value);
    // Words stay as they are; a number such as -5 becomes "-5 out of range" (its first character
    // is '-', not a letter).
    return text.front().isLetter() ? text : text + QStringLiteral(" out of range");
}

// Namers are asked in registration order, and the first answer wins.
void registerFieldNamer(FieldNamer namer) { namers().push_back(namer); }

std::optional<FieldPlace> fieldPlace(const CObject& record, const void* field) {
    for (const FieldNamer namer : namers())
        if (auto place = namer(record, field)) return place;
    return std::nullopt;
}

std::optional<FieldPlace> placeAmong(const void* field, std::initializer_list<CaptionedField> fields,
                                     const QString& where) {
    // Matched by address, so field must point into the same record object whose members are
    // listed.
    for (const CaptionedField& f : fields)
        if (f.at == field) return FieldPlace{QLatin1String(f.caption), where};
    return std::nullopt;
}

std::optional<FieldPlace> fieldPlace(const CObject& record, const char* stored, const void* where,
                                     const CObject* holder) {
    // Address-based namers first, then the stored name with the class names of the record and its
    // holder.
    if (where)
        if (auto place = fieldPlace(record, where)) return place;
    return storedFieldPlace(record.className(), stored, holder ? holder->className() : nullptr);
}

// Gives "caption range (row, where)", for example "Qty -5 out of range (Material Database
// Dialog)"; without a place it gives "field range (row)".
QString NumberProblem::text() const {
    const QString range = QLatin1Char(' ') + rangeText(value);
    // A place set in advance in named takes the place of any look-up.
    std::optional<FieldPlace> place = named;
    // The stored name is passed as Latin-1 to the stored-name look-up.
    if (!place && record) place = fieldPlace(*record, stored.toLatin1().constData(), where, holder);
    const QString rowFirst = row.isEmpty() ? QString() : row + QStringLiteral(", ");
    if (place) return place->caption + range + QStringLiteral(" (") + rowFirst + place->where + QLatin1Char(')');
    return row.isEmpty() ? field + range : field + range + QStringLiteral(" (") + row + QLatin1Char(')');
}

std::vector<std::string> fieldsWithoutCaption(const CObject& record) {
    std::vector<std::string> out;
    // The callback needs the walk it belongs to, so the pointer is set before walking.
    NumberWalk* self = nullptr;
    NumberWalk w([&](const char* name, std::ptrdiff_t, NumberKind kind, double, const void* where, char) {
        const CObject* holder = self->record() != &record ? &record : nullptr;
        // Unused numbers are skipped; each uncaptioned field is listed once as "ClassName name".
        if (kind != NumberKind::Unused && !fieldPlace(*self->record(), name, where, holder)) {
            std::string field = std::string(self->record()->className()) + ' ' + name;
            if (std::find(out.begin(), out.end(), field) == out.end()) out.push_back(std::move(field));
        }
        return true;
    });
    self = &w;
    walk(record, w);
    return out;
}

std::optional<NumberProblem> checkNumber(const QString& field, NumberKind kind, double value) {
    if (withinBounds(kind, value)) return std::nullopt;
    return NumberProblem{field, value};
}

std::optional<NumberProblem> recordNumberProblem(const CObject& record, NumberKind lineQuantity) {
    std::optional<NumberProblem> problem;
    NumberWalk* self = nullptr;
    NumberWalk w([&](const char* name, std::ptrdiff_t index, NumberKind kind, double v, const void* where, char) {
        // In-bounds numbers continue the walk; the first out-of-bounds one is recorded and stops
        // it.
        if (withinBounds(kind, v)) return true;
        problem = NumberProblem{self->path(name, index), v, self->record(), where};
        problem->stored = QLatin1String(name);
        // The holder is set only for a nested record, so rowOf and the caption look-up can tell an
        // item's lines from the system's.
        if (self->record() != &record) problem->holder = &record;
        problem->row = rowOf(*self->record(), name, index, problem->holder);
        return false;
    });
    self = &w;
    // The line quantity kind must be set before the walk reads any number.
    w.lineQuantity(lineQuantity);
    walk(record, w);
    return problem;
}

std::optional<NumberProblem> materialNumberProblem(const CMaterialObject& m) {
    // Both offset tables are learnt once, on the first call.
    static const std::vector<PlacedNumber> own = placedNumbers<CMaterialObject>();
    static const std::vector<PlacedNumber> colourFields = placedNumbers<CMaterialColourObject>();
    if (auto p = placedProblem(m, own)) return p;
    std::optional<NumberProblem> colour;
    // Colours are checked only after all the material's own fields, in map order; the field is
    // prefixed colour "key".
    m.colours.map.forEachRecord([&](const QString& key, const CMaterialColourObject& c) {
        if (colour) return;
        if (auto p = placedProblem(c, colourFields)) {
            colour = NumberProblem{QStringLiteral("colour \"%1\" %2").arg(key, p->field), p->value, p->record, p->where};
            colour->stored = p->stored;
        }
    });
    return colour;
}

}  // namespace qel
