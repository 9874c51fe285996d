// The notes that leave out an item for a number of its system name that
// number as the system editor shows it: the field's label and its page.
#include <QByteArray>
#include <QHash>

#include <variant>

#include "systems/PageKit.h"
#include "systems/Registration.h"
#include "systems/SystemFamilies.h"
#include "takeoff/NumberChecks.h"

namespace qel::systems {
namespace {

// A caption as the screen shows it: "&&" is one "&", any other "&" only
// marks the next letter as the control's key ("Bars && Beads", "&Notes").
QString shown(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        }
    }
    return out;
}

// "RC Labour :" or "Bottom Overlap = " as a note names it: "RC Labour".
QString bareLabel(const QString& caption) {
    QString label = shown(caption).trimmed();
    if (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char('='))) label.chop(1);
    return label.trimmed();
}

// The record class a family's sheet edits. Notes are written on workers, so
// the table is made whole at first use and only read after.
QByteArray recordClass(const SystemFamily& family) {
    static const QHash<const SystemFamily*, QByteArray> known = [] {
        QHash<const SystemFamily*, QByteArray> classes;
        for (const SystemFamily* f : systemFamilies())
            classes.insert(f, QByteArray(f->makeNew(QStringLiteral("1"))->className()));
        return classes;
    }();
    return known.value(&family);
}

std::optional<FieldPlace> systemFieldPlace(const CObject& record, const void* field) {
    for (const SheetDesc* sheet : sheetDescs()) {
        const SystemFamily* family = familyByCode(sheet->familyCode);
        if (!family || recordClass(*family) != record.className()) continue;
        for (const PageDesc& page : sheet->pages)
            for (const FieldDesc& f : page.fields) {
                if (!f.ref || f.hidden) continue;
                // The page reads through the same reference; nothing is written.
                const FieldRef ref = f.ref(const_cast<CObject&>(record));
                if (!std::visit([&](auto* p) { return static_cast<const void*>(p) == field; }, ref)) continue;
                QString where = QStringLiteral("%1, page \"%2\"").arg(shown(sheet->caption), shown(page.caption));
                if (!f.box.isEmpty()) where += QStringLiteral(", box \"%1\"").arg(shown(f.box));
                return FieldPlace{bareLabel(f.label), where};
            }
    }
    return std::nullopt;
}

}  // namespace

void registerSystemFieldNamer() { registerFieldNamer(&systemFieldPlace); }

}  // namespace qel::systems
