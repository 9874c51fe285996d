/*
 * Adapts each of the six system record classes to the SystemFamily interface through one generic
 * class, FamilyOf<T>, driven by a FamilyTraits<T> table of codes, a document collection pointer, a
 * name lookup, list columns, labour accessors and optional hooks. makeFamilies builds the six
 * adapters as statics, and systemFamilies caches their pointers in tab order on the first call.
 * The shared methods nextKey, store and settleNewDefault reach the records only through the
 * virtual map, counter, isDefault and categories, so Add and Copy take a key from nextKey and then
 * pass it to store. labourLabels lists each kind's labels in the same order as that family's
 * labour slots, which is how a dialog field maps to a record price.
 */
#include "systems/SystemFamilies.h"

#include <QRegularExpression>

#include "data/SystemDoc.h"
#include "takeoff/TakeoffServices.h"

namespace qel::systems {

// Starts one above the counter and steps past every key already in the map, so a key stored above
// the counter is never reused; e.g. counter 4 with "5" and "6" present gives "7". The counter
// itself is left alone; store moves it.
QString SystemFamily::nextKey(CSystemDoc& doc) const {
    std::int32_t n = counter(doc) + 1;
    while (map(doc).contains(QString::number(n))) ++n;
    return QString::number(n);
}

void SystemFamily::store(CSystemDoc& doc, const QString& key, std::unique_ptr<CObject> rec) const {
    map(doc).set(key, std::move(rec));
    // toInt gives 0 for a key that is not a number, so such a key never raises a non-negative
    // counter.
    const std::int32_t n = key.toInt();
    // The counter only rises: storing "7" with counter 4 makes it 7, while storing "3" leaves it
    // at 4.
    if (n > counter(doc)) counter(doc) = n;
}

void SystemFamily::settleNewDefault(CSystemDoc& doc, CObject& rec, const QString& key) const {
    // Only a record that currently carries the default flag can lose it; a non-default record is
    // left as it is.
    if (!isDefault(rec)) return;
    const QStringList mine = categories(rec);
    bool taken = false;
    for (const auto& [other, system] : inKeyOrder(doc)) {
        // The record's own key is skipped so that, once stored, it does not count against itself;
        // only other defaults are compared.
        if (other == key || !isDefault(*system)) continue;
        // Any single category shared with another default is enough to clear the flag. For a
        // family without a category hook, every system has the one empty category, so a second
        // default always loses its flag.
        for (const QString& c : categories(*system)) taken = taken || mine.contains(c);
    }
    // isDefault was true above, so this toggle turns the 1 into 0.
    if (taken) toggleDefault(rec);
}

namespace {

// A category list as written ("Shop, Door"), each entry trimmed and in
// lower case; an empty text is the one empty category.
QStringList categoryList(const QString& text) {
    QStringList out;
    // Splits on both commas and semicolons, keeping empty entries: "Shop;; Door" gives "shop", ""
    // and "door".
    for (const QString& c : text.split(QRegularExpression(QStringLiteral("[,;]")))) out << c.trimmed().toLower();
    return out;
}

// One labour price of a record: read and written as a decimal.
template <class T>
struct LabourSlot {
    // Plain function pointers, filled from captureless lambdas by the QEL_LABOUR macros, so the
    // slots fit in a vector inside the traits.
    double (*get)(const T&);
    void (*set)(T&, double);
};

// makeFamilies fills these fields by position, so their order here must match the order of the
// braces there; the four trailing hooks default to null and are left out by families that don't
// need them.
template <class T>
struct FamilyTraits {
    const char* code;
    const char* caption;
    const char* prefix;
    int kind;
    // Member pointer into the document; map and counter both read through it.
    Collection<T> CSystemDoc::*collection;
    // nameTaken treats a non-null result from this lookup as "name in use".
    T* (TakeoffServices::*lookup)(const QString&) const;
    std::vector<ListColumn> columns;
    std::vector<LabourSlot<T>> labour;
    // The window family's extra columns between name and notes.
    QStringList (*extraColumns)(const T&) = nullptr;
    // Picture names a new or viewed record must have for its key.
    void (*preparePictures)(T&, const QString& key) = nullptr;
    // What a copy takes besides the copy constructor's work.
    void (*afterCopy)(T&, const QString& key) = nullptr;
    // The categories it is offered under; none: one for the family.
    QString (*category)(const T&) = nullptr;
};

// Every override casts CObject back to T with static_cast, so callers must pass only records
// belonging to this family.
template <class T>
class FamilyOf final : public SystemFamily {
public:
    explicit FamilyOf(FamilyTraits<T> t) : m_t(std::move(t)) {}

    const char* code() const override { return m_t.code; }
    const char* tabCaption() const override { return m_t.caption; }
    const char* picturePrefix() const override { return m_t.prefix; }
    const std::vector<ListColumn>& columns() const override { return m_t.columns; }
    int labourKind() const override { return m_t.kind; }

    ObjectMap& map(CSystemDoc& doc) const override { return (doc.*m_t.collection).map; }
    std::int32_t& counter(CSystemDoc& doc) const override { return (doc.*m_t.collection).counter; }
    std::vector<std::pair<QString, CObject*>> inKeyOrder(CSystemDoc& doc) const override {
        std::vector<std::pair<QString, CObject*>> out;
        // Returns pointers to the records held in the map, not copies.
        for (auto& [key, rec] : (doc.*m_t.collection).map.inKeyOrder()) out.emplace_back(key, rec);
        return out;
    }

    QStringList rowTexts(const QString& key, const CObject& rec) const override {
        const T& r = as(rec);
        // Only a flag of exactly 1 shows "Y"; any other value shows "N".
        QStringList row{key, r.defaultFlag == 1 ? QStringLiteral("Y") : QStringLiteral("N"), r.name};
        // Windows add category, fix type and type, giving seven texts to match kWindowColumns; the
        // other families give four to match kOtherColumns.
        if (m_t.extraColumns) row += m_t.extraColumns(r);
        row << r.notes;
        return row;
    }
    bool nameTaken(const TakeoffServices& services, const QString& name) const override {
        return (services.*m_t.lookup)(name) != nullptr;
    }
    QString name(const CObject& rec) const override { return as(rec).name; }
    bool isDefault(const CObject& rec) const override { return as(rec).defaultFlag == 1; }
    void toggleDefault(CObject& rec) const override {
        T& r = as(rec);
        // Any value other than 1 becomes 1, e.g. 2 gives 1, so a second toggle does not restore
        // the 2.
        r.defaultFlag = r.defaultFlag == 1 ? 0 : 1;
    }
    QStringList categories(const CObject& rec) const override {
        // With no hook the empty text becomes the single empty category, which places all of the
        // family's systems under one category.
        return categoryList(m_t.category ? m_t.category(as(rec)) : QString());
    }

    std::unique_ptr<CObject> makeNew(const QString& key) const override {
        auto r = std::make_unique<T>();
        // Set before the hook runs, so the window hook only fills in the remaining empty names.
        r->pictureName = T::pictureNameFor(key);
        if (m_t.preparePictures) m_t.preparePictures(*r, key);
        return r;
    }
    std::unique_ptr<CObject> workingCopy(const CObject& rec, const QString& key) const override {
        auto r = std::make_unique<T>(as(rec));
        // With a hook (windows), the hook alone decides and fills only empty names. Otherwise a
        // picture name that is empty or lacks the family's prefix is replaced; e.g. a door record
        // holding "SysPic..." is renamed, because that name does not start with "SFDrSysPic".
        if (m_t.preparePictures)
            m_t.preparePictures(*r, key);
        else if (r->pictureName.isEmpty() || !r->pictureName.startsWith(QLatin1String(m_t.prefix)))
            r->pictureName = T::pictureNameFor(key);
        return r;
    }
    std::unique_ptr<CObject> copyAs(const CObject& rec, const QString& newKey, const QString& newName,
                                    const QString& pictureFolder) const override {
        // The three-argument constructor of T receives the new key and picture folder; the name is
        // set afterwards and then the window hook makes the new key its reference.
        auto r = std::make_unique<T>(as(rec), newKey, pictureFolder);
        r->name = newName;
        if (m_t.afterCopy) m_t.afterCopy(*r, newKey);
        return r;
    }

    std::vector<double> labour(const CObject& rec) const override {
        std::vector<double> out;
        // The slot order is the label order of labourLabels for this kind.
        for (const auto& slot : m_t.labour) out.push_back(slot.get(as(rec)));
        return out;
    }
    void setLabour(CObject& rec, const std::vector<double>& prices) const override {
        // Stops at the shorter of the two lists: giving eleven prices to a vertical slider writes
        // only its first three, and a short list leaves the remaining prices as they were.
        for (std::size_t i = 0; i < m_t.labour.size() && i < prices.size(); ++i) m_t.labour[i].set(as(rec), prices[i]);
    }

private:
    static T& as(CObject& o) { return static_cast<T&>(o); }
    static const T& as(const CObject& o) { return static_cast<const T&>(o); }
    FamilyTraits<T> m_t;
};

// Reading widens the field to double; writing assigns the double as given.
#define QEL_LABOUR(T, field) \
    LabourSlot<T> { [](const T& r) { return static_cast<double>(r.field); }, [](T& r, double v) { r.field = v; } }
// Door prices are whole numbers; the dialog refuses anything else.
#define QEL_WHOLE_LABOUR(T, field)                                                 \
    LabourSlot<T> {                                                                \
        [](const T& r) { return static_cast<double>(r.field); },                   \
            [](T& r, double v) { r.field = static_cast<std::int32_t>(v); }         \
    }

// Seven headings in the order rowTexts produces for a window row.
const std::vector<ListColumn> kWindowColumns = {{"Ref No.", 50},  {"Def", 30},      {"System Name", 230},
                                                {"Category", 80}, {"Fix Type", 60}, {"Type", 70},
                                                {"System Notes", 250}};
const std::vector<ListColumn> kOtherColumns = {
    {"Ref No.", 50}, {"Def", 40}, {"System Name", 230}, {"System Notes", 250}};

QStringList windowExtraColumns(const CSystemObject& s) {
    static const char* const kTypes[] = {"Cashment", "Tilt & Turn", "Pivot", "Top Swing"};
    // A fixType of 0 is "Direct Fix" and any other value is "Timber Fix"; a casementType of 4 or
    // more shows an empty type.
    return {s.category1, s.fixType == 0 ? QStringLiteral("Direct Fix") : QStringLiteral("Timber Fix"),
            s.casementType < 4 ? QString::fromLatin1(kTypes[s.casementType]) : QString()};
}

void windowPictures(CSystemObject& s, const QString& key) {
    // Only empty names are filled, so names already stored survive both viewing and copying.
    for (const auto& c : kCategoryPictures)
        if ((s.*c.field).isEmpty()) s.*c.field = c.nameFor(key);
    if (s.systemReference.isEmpty()) s.systemReference = key;
}

// A copy always takes its new key as its reference and drops the source's.
void windowAfterCopy(CSystemObject& s, const QString& key) { s.systemReference = key; }

std::vector<const SystemFamily*> makeFamilies() {
    using W = CSystemObject;
    using D = CDoorSystemObject;
    using F = CFoldingDoorSystemObject;
    using G = CSecGlzSystemObject;
    using V = CVerSldrSystemObject;
    using P = CPatioSystemObject;
    // Function-local statics live until the program ends, so the pointers returned below stay
    // valid. The fourth value is the labour kind index used by labourLabels.
    static const FamilyOf<W> window({"SF",
                                     "Window / Shopfront System",
                                     "SysPic",
                                     1,
                                     &CSystemDoc::windowSystems,
                                     &TakeoffServices::GetSystemObject,
                                     kWindowColumns,
                                     {QEL_LABOUR(W, outer.labour), QEL_LABOUR(W, vent.labour),
                                      QEL_LABOUR(W, vent.dummyLabour), QEL_LABOUR(W, rebateChanger.labour),
                                      QEL_LABOUR(W, pivotTransfer.labour), QEL_LABOUR(W, ventBead.labour),
                                      // the fixed-glass bead price is the Z-transom bead's too
                                      LabourSlot<W>{[](const W& r) { return r.fixedGlassBead.labour; },
                                                    [](W& r, double v) {
                                                        // One price serves both beads, so reading back shows
                                                        // only the fixed-glass bead's value.
                                                        r.fixedGlassBead.labour = v;
                                                        r.zTransomBead.labour = v;
                                                    }},
                                      QEL_LABOUR(W, mullion.labour), QEL_LABOUR(W, transom.labour),
                                      QEL_LABOUR(W, cill.labour), QEL_LABOUR(W, rcZTransom.labour)},
                                     &windowExtraColumns,
                                     &windowPictures,
                                     &windowAfterCopy,
                                     [](const W& r) { return r.category1; }});
    // Door prices are stored as whole numbers, and the categories hook reads the comma list of
    // window categories the door serves.
    static const FamilyOf<D> door({"D",
                                   "Door System",
                                   "SFDrSysPic",
                                   2,
                                   &CSystemDoc::doorSystems,
                                   &TakeoffServices::GetDoorSystemObject,
                                   kOtherColumns,
                                   {QEL_WHOLE_LABOUR(D, singleDoorLabour), QEL_WHOLE_LABOUR(D, singleDoorMidRailLabour),
                                    QEL_WHOLE_LABOUR(D, doubleDoorLabour),
                                    QEL_WHOLE_LABOUR(D, doubleDoorMidRailLabour)},
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   [](const D& r) { return r.categories; }});
    // No hooks: the picture name comes from pictureNameFor alone, and all folding door systems
    // share one category.
    static const FamilyOf<F> folding({"FD",
                                      "Folding Door System",
                                      "FDSysPic",
                                      3,
                                      &CSystemDoc::foldingDoorSystems,
                                      &TakeoffServices::GetFDSystemObject,
                                      kOtherColumns,
                                      {QEL_LABOUR(F, outerLabour), QEL_LABOUR(F, cillLabour),
                                       QEL_LABOUR(F, panelLabour), QEL_LABOUR(F, slLabour), QEL_LABOUR(F, lLabour),
                                       QEL_LABOUR(F, eLabour), QEL_LABOUR(F, dlLabour), QEL_LABOUR(F, mlLabour)}});
    static const FamilyOf<G> slider({"SG",
                                     "Horizontal Slider System",
                                     "SGSysPic",
                                     4,
                                     &CSystemDoc::secGlzSystems,
                                     &TakeoffServices::GetSGSystemObject,
                                     kOtherColumns,
                                     {QEL_LABOUR(G, outerLabour), QEL_LABOUR(G, cillLabour),
                                      QEL_LABOUR(G, panelLabour), QEL_LABOUR(G, iLabour), QEL_LABOUR(G, lLabour),
                                      QEL_LABOUR(G, i2Labour), QEL_LABOUR(G, mlLabour)}});
    static const FamilyOf<V> vertical({"VS",
                                       "Vertical Slider System",
                                       "VSSysPic",
                                       5,
                                       &CSystemDoc::verSldrSystems,
                                       &TakeoffServices::GetVSSystemObject,
                                       kOtherColumns,
                                       {QEL_LABOUR(V, outerLabour), QEL_LABOUR(V, panelLabour),
                                        QEL_LABOUR(V, cillLabour)}});
    static const FamilyOf<P> patio({"P",
                                    "Patio System",
                                    "PSysPic",
                                    6,
                                    &CSystemDoc::patioSystems,
                                    &TakeoffServices::GetPSystemObject,
                                    kOtherColumns,
                                    {QEL_LABOUR(P, outerLabour), QEL_LABOUR(P, cillLabour), QEL_LABOUR(P, panelLabour),
                                     QEL_LABOUR(P, iLabour), QEL_LABOUR(P, lLabour), QEL_LABOUR(P, i2Labour),
                                     QEL_LABOUR(P, mlLabour)}});
    // This order is the tab order, and it matches labour kinds 1 to 6.
    return {&window, &door, &folding, &slider, &vertical, &patio};
}

}  // namespace

const std::vector<const SystemFamily*>& systemFamilies() {
    // Built on the first call; a function-local static is initialised only once, even when several
    // threads call at the same time.
    static const std::vector<const SystemFamily*> families = makeFamilies();
    return families;
}

const SystemFamily* familyByCode(const QString& code) {
    for (const SystemFamily* f : systemFamilies())
        if (code == QLatin1String(f->code())) return f;
    return nullptr;
}

const QStringList& labourLabels(int kind) {
    static const QStringList kinds[] = {
        {},
        {"Outer Labour : ", "Vent Labour : ", "Dummy Vent Labour : ", "RC Labour : ", "PT Labour : ",
         "Vent Bead Labour : ", "FG Bead Labour : ", "Mullion Labour : ", "Transome Labour : ", "Cill Labour : ",
         "RC Z Transome Labour : "},
        {"Single Door Labour : ", "Single Door with MidRail Labour : ", "Double Door Labour : ",
         "Double Door with MidRail Labour : "},
        {"Outer Labour : ", "Cill Labour : ", "Panel Labour : ", "SL Labour : ", "L Labour : ", "E Labour : ",
         "DL Labour : ", "ML Labour : "},
        {"Outer Labour : ", "Cill Labour : ", "Panel Labour : ", "I Labour : ", "L Labour : ", "I2 Labour : ",
         "ML Labour : "},
        {"Outer Labour : ", "Panel Labour : ", "Cill Labour : "},
        {"Outer Labour : ", "Cill Labour : ", "Panel Labour : ", "I Labour : ", "L Labour : ", "I2 Labour : ",
         "ML Labour : "},
    };
    // Kinds outside 1 to 6, such as 0 or 7, get the empty list at index 0.
    return kinds[kind >= 1 && kind <= 6 ? kind : 0];
}

// Only the door kind (2) is limited to whole numbers, in line with QEL_WHOLE_LABOUR on the door
// slots.
bool labourWholeNumbers(int kind) { return kind == 2; }

}  // namespace qel::systems
