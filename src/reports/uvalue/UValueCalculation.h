#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace qel {

class CT9Object;
struct DesignValues;

// An overlap and the total material thicknesses of the sides that run
// along the width (top, bottom) and along the height (left, right).
struct AdjustmentTriple {
    double overlap = 0.0;
    double widthThickness = 0.0;
    double heightThickness = 0.0;
};

// What the calculation needs beside the item: its working sizes and the
// window system's three adjustment triples (a pivot system's transfer
// values already stand in both rebate-changer triples).
struct UValueInputs {
    double workingWidth = 0.0, workingHeight = 0.0, cill = 0.0;
    AdjustmentTriple vent, rebateChanger, ventRebateChanger;

    static UValueInputs from(const DesignValues& values);
};

// One member side: a mullion or transom segment, or an outer side of a pane.
struct UValueMemberRow {
    enum Kind { Mullion = 1, Transom = 2, OuterTop = 3, OuterBottom = 4, OuterLeft = 5, OuterRight = 6 };
    std::int32_t startX = 0, startY = 0, endX = 0, endY = 0;  // drawing units
    double length = 0.0;  // mm
    int kind = Mullion;
    int code = 0;   // joint condition 1 to 12; 0 none
    int index = 0;  // member ordinal, or the outer side's cut-length number
    double glassExtent = 0.0, depth = 0.0;  // mm
    double area = 0.0;                      // mm²
    // Before a member row is split: the second side and the panes (-1 none).
    double glassExtent2 = 0.0, depth2 = 0.0;
    int pane1 = -1, pane2 = -1;

    bool outer() const { return kind >= OuterTop; }
};

// One pane with a glass entry.
struct UValueGlassRow {
    int paneIndex = 0;
    QString label;  // "FG3 : <glass>", "DrG1 : Door Glass", ...
    QString name;   // the glass text, or "Door Glass"
    double area = 0.0;  // m²
    double uGlass = 0.0;
};

// The joint condition's name: "OF" to "FMRC"; "?" for code 0.
QString conditionName(int code);

// The member rows, glass rows and areas of one design item, cut and
// classified as the U-value dialog and reports show them. Pure: reads the
// item only.
class UValueCalculation {
public:
    UValueCalculation(const CT9Object& item, const UValueInputs& inputs);

    const std::vector<UValueMemberRow>& rows() const { return m_rows; }
    const std::vector<UValueGlassRow>& glass() const { return m_glass; }
    // Square metres.
    double frameArea() const { return m_frameArea; }
    double glassArea() const { return m_glassArea; }
    double calculatedArea() const { return m_frameArea + m_glassArea; }
    double windowArea() const { return m_windowArea; }
    // One line per member row, then the four areas.
    const QString& summary() const { return m_summary; }
    // Rows that lower the item's U-value unseen: no condition (code 0), or
    // a member whose start lies on neither the frame nor a crossing member.
    const QStringList& warnings() const { return m_warnings; }

private:
    void cutMullions(const CT9Object& item, const UValueInputs& in);
    void cutTransoms(const CT9Object& item, const UValueInputs& in);
    void classify(const CT9Object& item, const UValueInputs& in);
    void split();
    void outerRows(const CT9Object& item, const UValueInputs& in);
    void glassRows(const CT9Object& item);
    void writeSummary();

    std::vector<UValueMemberRow> m_rows;
    std::vector<UValueGlassRow> m_glass;
    double m_frameArea = 0.0, m_glassArea = 0.0, m_windowArea = 0.0;
    QString m_summary;
    QStringList m_warnings;
};

// One row of the merged table the reports print.
struct UValueTableRow {
    QString type;      // condition name or glass name
    QString codeText;  // the condition code, or pane index + 99 for glass
    QString pictureName;
    double area = 0.0;  // m²
    double u = 0.0;     // UFrame, or UGlass
    double length = 0.0;  // m
    double uLineage = 0.0;
    double heatLoss = 0.0;
    bool glass = false;
};

struct UValueTable {
    std::vector<UValueTableRow> rows;
    double areaSum = 0.0;
    double heatLossSum = 0.0;
    // Heat loss over area; none when the area is 0.
    std::optional<double> uValue;
};

// Member rows merged by condition (with the item's U-value entries), then
// glass rows merged by glass name, each with its heat loss.
UValueTable mergeByCondition(const UValueCalculation& calc, const CT9Object& item);

}  // namespace qel
