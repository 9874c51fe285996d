#pragma once
// What the "Low Threshold List" page does to its types, without widgets.
// A type carries its material lines: a type nobody touched is written back
// as stored, and a changed one keeps the lines of the codes it had and
// looks up only the codes added to it.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "data/SystemSmallRecords.h"
#include "platform/RecordMap.h"
#include "systems/PageRows.h"

namespace qel {
class TakeoffServices;
}

namespace qel::systems {

// "%.2f".
QString lowThresholdNumber(double v);

// The fields of the page.
struct LowThresholdInput {
    QString type;
    double thickness = 0.0;
    double frameAdjustment = 0.0;
    double overlap = 0.0;
    double midRailAdjustment = 0.0;
};

// A material selected in the page's material list.
struct SelectedMaterial {
    QString code;
    double thickness = 0.0;
};

class LowThresholdRows {
public:
    std::vector<CMatLowThresholdQObject> rows;

    // The stored types under "1", "2", ... (gaps skipped).
    void load(const Collection<CMatLowThresholdQObject>& stored);
    // The types rebuilt "1" to "n", each with its own lines.
    void write(Collection<CMatLowThresholdQObject>& stored) const;

    // "&Add": the total thickness is the sum of the selected materials';
    // an empty type adds nothing. `thickness` in the result's fields is
    // what "Total Thickness : " then shows.
    RowsResult add(const LowThresholdInput& in, const std::vector<SelectedMaterial>& selected,
                   const TakeoffServices* services);
    // "&Update": the selected codes are appended, the numbers taken as typed.
    RowsResult update(std::optional<int> row, const LowThresholdInput& in,
                      const std::vector<SelectedMaterial>& selected, const TakeoffServices* services);
    RowsResult remove(std::optional<int> row);

    static QStringList texts(const CMatLowThresholdQObject& t);
    static LowThresholdInput fieldsOf(const CMatLowThresholdQObject& t);
};

}  // namespace qel::systems
