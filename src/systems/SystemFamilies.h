#pragma once
// The six system families in one table: what the browser, the name and
// labour dialogs and the family editors need to know of each, so that
// nothing is repeated per family.
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {
class CSystemDoc;
class TakeoffServices;
}  // namespace qel

namespace qel::systems {

// One list column: heading and width in list units.
struct ListColumn {
    const char* heading;
    int width;
};

// One family of systems. Records are reached as CObject; each family's
// operations know the record class behind them.
class SystemFamily {
public:
    virtual ~SystemFamily() = default;

    virtual const char* code() const = 0;        // "SF", "D", "FD", "SG", "VS", "P"
    virtual const char* tabCaption() const = 0;  // "Window / Shopfront System", ...
    virtual const char* picturePrefix() const = 0;  // "SysPic", "SFDrSysPic", ...
    virtual const std::vector<ListColumn>& columns() const = 0;
    // 1 window/shopfront, 2 door, 3 folding door, 4 horizontal slider,
    // 5 vertical slider, 6 patio.
    virtual int labourKind() const = 0;

    // The family's systems in the system document.
    virtual ObjectMap& map(CSystemDoc& doc) const = 0;
    virtual std::int32_t& counter(CSystemDoc& doc) const = 0;
    // The systems under "1", "2", ... in number order.
    virtual std::vector<std::pair<QString, CObject*>> inKeyOrder(CSystemDoc& doc) const = 0;
    // The key Add and Copy store under: the counter + 1, never a taken key.
    QString nextKey(CSystemDoc& doc) const;
    // Stores rec under key (from nextKey) and moves the counter to it.
    void store(CSystemDoc& doc, const QString& key, std::unique_ptr<CObject> rec) const;

    // A list row: key, "Y"/"N", name, (window: category, fix type, type), notes.
    virtual QStringList rowTexts(const QString& key, const CObject& rec) const = 0;
    // Whether a system of this family already has that name (exact).
    virtual bool nameTaken(const TakeoffServices& services, const QString& name) const = 0;

    virtual QString name(const CObject& rec) const = 0;
    virtual bool isDefault(const CObject& rec) const = 0;
    // 1 becomes 0, anything else 1.
    virtual void toggleDefault(CObject& rec) const = 0;
    // The categories a system is offered under, trimmed and in lower case:
    // a window system's category, the window categories a door system
    // serves; one for the whole family otherwise.
    virtual QStringList categories(const CObject& rec) const = 0;
    // A system added or copied is made with the default flag; it keeps it
    // only where no other system of the family (under another key) is
    // already the default of a category it shares. Only "Set Default"
    // makes a second default.
    void settleNewDefault(CSystemDoc& doc, CObject& rec, const QString& key) const;

    // A new record for key, with the family's picture names for that key
    // (window: also the four category pictures and the key text).
    virtual std::unique_ptr<CObject> makeNew(const QString& key) const = 0;
    // What the editor is given to view: a copy whose picture names are the
    // family's own for the key where they are missing or foreign.
    virtual std::unique_ptr<CObject> workingCopy(const CObject& rec, const QString& key) const = 0;
    // A copy stored under newKey with its pictures copied in pictureFolder.
    virtual std::unique_ptr<CObject> copyAs(const CObject& rec, const QString& newKey, const QString& newName,
                                            const QString& pictureFolder) const = 0;

    // The labour prices of this family's kind, in the dialog's order.
    virtual std::vector<double> labour(const CObject& rec) const = 0;
    // Writes the first prices of the kind, in that order, and nothing else.
    virtual void setLabour(CObject& rec, const std::vector<double>& prices) const = 0;
};

// The six families in tab order: window/shopfront, door, folding door,
// horizontal slider, vertical slider, patio.
const std::vector<const SystemFamily*>& systemFamilies();
// By family code; nullptr for any other text.
const SystemFamily* familyByCode(const QString& code);

// The labels of a labour kind (1 to 6), top to bottom.
const QStringList& labourLabels(int kind);
// Whether the kind takes whole numbers only (door labour).
bool labourWholeNumbers(int kind);
// The most prices any kind has: the dialog's fields.
constexpr int kMaxLabourPrices = 11;

}  // namespace qel::systems
