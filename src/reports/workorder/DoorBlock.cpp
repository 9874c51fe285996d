/*
 * Writes the work-order text for the door panes of a design item. doorRows goes over the item's
 * frozen panes, takes those with the door fill, and looks up each door by its pane number and its
 * door system. It reports missing doors, missing systems or too many bars to the problems, and
 * joins the doors' texts. For each door a DoorWriter works out its shape from the effective door
 * type and writes the heading, the note, the rail, stile and drip cuts, the bar lengths and
 * positions, the glass and bead sizes, and the answered material questions. Each part is written
 * only where the system's report rows pass that section for the work order. As it goes, the writer
 * adds answered vent questions to the caller's rows.
 */
#include "reports/workorder/DoorBlock.h"

#include <QStringList>

#include <algorithm>

#include "costing/MemberGeometry.h"
#include "costing/SectionFilter.h"
#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"
#include "data/MaterialObject.h"
#include "data/T9Object.h"
#include "platform/CLocale.h"
#include "platform/Problems.h"
#include "takeoff/StyleTables.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

// Panes whose fill equals this are the only ones doorRows writes as doors.
constexpr std::int32_t kDoorFill = 6;
// An answer equal to this, or whose code is this, counts as unanswered.
const QString kNotRequired = QStringLiteral("Not Required");

// Lengths are rounded to whole numbers by "%.0f", so 870.4 prints as 870.
QString whole(double v) { return cFormat("%.0f", v); }

// Gives the text before the first " - ", or all of the text when there is none: "H12 - Handle"
// gives "H12".
QString codeBefore(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral(" - "));
    return at < 0 ? text : text.left(at);
}

// Each instance writes one door. It holds references to the door, item, system and the caller's
// rows, so it must not outlive the call that builds it.
class DoorWriter {
public:
    DoorWriter(const CDoorOrderObject& door, std::int32_t pane, const CT9Object& item, const CDoorSystemObject& system,
               const TakeoffServices& services, DoorBlockOptions options, std::vector<SectionLine>& rows)
        : d(door), m_pane(pane), m_item(item), s(system), m_services(services), m_options(options), m_rows(rows) {
        // The flags come from the effective door type. Types 9 and up are double, and types 5 to 8
        // and 13 and up have a mid rail: type 6 is single with a mid rail, 10 is double without
        // one, 14 is double with one.
        type = door.effectiveDoorType();
        dbl = type >= 9;
        mid = (type >= 5 && type <= 8) || type >= 13;
        odd = type % 2 == 1;
        W = door.width;
        H = door.height;
        L = leftLeafWidth(door);
        unequal = door.unequalDoor != 0;
    }

    // The parts are written in a fixed order: the heading with the door's size, the low threshold
    // unless empty or "None", the note, the members, the bars, the glass and bead when their
    // sections pass, then the questions. The vent answers go to the caller's rows, not to the
    // text.
    QString write() {
        QString t = QStringLiteral("D%1 (%2) : ").arg(m_pane).arg(GetDoorStyle(d.doorType)) + whole(W) +
                    QStringLiteral(" * ") + whole(H) + QStringLiteral(" (Actual Door size)");
        if (!d.lowThresholdType.isEmpty() && d.lowThresholdType != QLatin1String("None"))
            t += QStringLiteral("\nLow Threshold Type : ") + d.lowThresholdType;
        if (!d.additionalNotes.isEmpty()) {
            QString note = d.additionalNotes;
            note.remove(QLatin1Char('\r'));
            // Carriage returns are dropped, and each line break in the note is indented three tabs
            // to sit under the note's first line. A note that starts with a line break keeps its
            // breaks as they are.
            if (!note.startsWith(QLatin1Char('\n'))) note.replace(QLatin1Char('\n'), QStringLiteral("\n\t\t\t"));
            t += QStringLiteral("\n\t\tDoor Note : ") + note;
        }
        t += members();
        t += QStringLiteral("\n") + bars();
        if (passes(QStringLiteral("Fixed Glass"))) t += QStringLiteral("\n.\n") + glass();
        if (passes(QStringLiteral("Bead"))) t += QStringLiteral("\n.\n\t\tBead : ") + bead();
        t += QStringLiteral("\n.\n") + pieceQuestions() + lengthQuestions();
        ventQuestions();
        return t;
    }

private:
    // The section name is matched against the system's report rows with the work-order filter.
    bool passes(const QString& section) const { return sectionPasses(s.reportRows, section, SectionFilter::WorkOrder); }
    // A part whose section is filtered out gives an empty string, so it leaves no blank line
    // behind.
    QString line(const char* section, const QString& text) const {
        return passes(QLatin1String(section)) ? text : QString();
    }
    // Gives "\n\t\tLabel : count @ length": cut("Drip", 1, 870.4) yields "\n\t\tDrip : 1 @ 870".
    static QString cut(const char* label, int count, double mm) {
        return QStringLiteral("\n\t\t%1 : %2 @ ").arg(QLatin1String(label)).arg(count) + whole(mm);
    }

    // The mid rail's height above the frame's bottom and above the stile's.
    QString midRailPositions() const {
        // The frame figure is worked out in whole numbers: item height 2100, midRailFromFrame 1000
        // and cill 50 give 1050. The text ends with "\n.", which gives the separator before the
        // rail lines.
        return line("Mid Rail", QStringLiteral("\n\t\tMid Rail from BOTTOM of FRAME : %1")
                                        .arg(std::int64_t(m_item.height) - d.midRailFromFrame - m_item.cill) +
                                    QStringLiteral("\n.\n\t\tMid Rail from BOTTOM of STILE : ") +
                                    whole(H - d.midRailInDoor) + QStringLiteral("\n."));
    }

    // count is 1 for a single door and 2 for a double, and the lock stile is always one piece. A
    // double door's drip is cut per leaf: W 1800 and doubleDoorDrip 20 give "Drip : 2 @ 880". A
    // single door's drip is W − singleDropDrip.
    QString stilesAndDrip(int count) const {
        const double stile = H - s.hingeLockStile;
        QString t = line("Hinge Stile", cut("Hinge Stile", count, stile));
        t += line("Lock Stile", cut("Lock Stile", 1, stile));
        if (dbl) t += line("Strike Stile", cut("Strike Stile", 1, stile));
        t += line("Drip", cut("Drip", count, dbl ? W / 2.0 - s.doubleDoorDrip : W - s.singleDropDrip));
        if (s.antiFingerTrap != 0)
            t += line("Anti Finger Jam", cut("Anti Finger Trap Jam Height", count, H - s.antiFingerTrapJamAdjustment));
        return t;
    }

    // On a door without a mid rail, the leading "\n." of the rail line gives the separator that
    // midRailPositions otherwise ends with.
    QString members() const {
        QString t;
        if (!dbl) {
            if (mid) {
                t += midRailPositions();
                t += line("Top Rail", cut("Top / Bottom Rail", 2, W - s.singleDoorRail));
                t += line("Mid Rail", cut("Mid Rail", 1, W - s.singleDoorRail - s.midRailAdjustment));
            } else {
                t += line("Top Rail", QStringLiteral("\n.") + cut("Top / Bottom Rail", 2, W - s.singleDoorRail));
            }
            return t + stilesAndDrip(1);
        }
        // unequal is only read for double doors. The right leaf is W − L wide and the left is L:
        // with W 1800, L 1000 and doubleDoorRail 100, the right rails are 700 and the left 900.
        if (unequal) {
            t += QStringLiteral("\n.\n\t\tWidth from Left : %1").arg(L);
            if (mid) t += midRailPositions();
            t += line("Top Rail", cut("Top / Bottom Rail Right", 2, W - L - s.doubleDoorRail) +
                                      cut("Top / Bottom Rail Left", 2, L - s.doubleDoorRail));
            if (mid)
                t += line("Mid Rail", cut("Mid Rail Right", 1, W - L - s.doubleDoorRail - s.midRailAdjustment) +
                                          cut("Mid Rail Left", 1, L - s.doubleDoorRail - s.midRailAdjustment));
        } else if (!mid) {
            t += line("Top Rail", QStringLiteral("\n.") + cut("Top / Bottom Rail", 4, W / 2.0 - s.doubleDoorRail));
        } else {
            t += midRailPositions();
            t += line("Top Rail", cut("Top / Bottom Rail", 4, W / 2.0 - s.doubleDoorRail));
            t += line("Mid Rail", cut("Mid Rail", 2, W / 2.0 - s.doubleDoorRail - s.midRailAdjustment));
        }
        return t + stilesAndDrip(2);
    }

    // The columns of a row up to the first of no width.
    static std::vector<double> usedColumns(const PaneSplit& split) {
        std::vector<double> out;
        for (double w : split.columns) {
            if (w <= 0) break;
            out.push_back(w);
        }
        return out;
    }

    // Vertical bars: their count at their length (two pieces, above and
    // below the mid rail, with one); horizontal bars: one piece per column
    // for each bar that is not the mid rail. Positions are measured from
    // the door's top edge.
    QString leafBars(const DoorLeafBars& bars, const PaneSplit& split, const QString& side) const {
        // Twice the system's adjustment is added to every bar length. With H 2000, topRail 100,
        // bottomRail 150 and vBarCuttingAdjustment 5, a door without a mid rail cuts its vertical
        // bars at 1760.
        const double v = 2.0 * s.vBarCuttingAdjustment, h = 2.0 * s.hBarCuttingAdjustment;
        const int nV = bars.usableVertical(), nH = bars.usableHorizontal();
        QString t;
        if (nV > 0) {
            t += side + QStringLiteral("Door VBar :  ");
            // The half mid rail is cut to a whole number first: midRail 45 gives 22.
            const double halfMid = std::int32_t(d.midRail / 2);
            if (!mid)
                t += QStringLiteral("%1 * ").arg(nV) + whole(H - d.topRail - d.bottomRail + v);
            else
                t += QStringLiteral("%1 * ").arg(nV) + whole(d.midRailInDoor - d.topRail - halfMid + v) +
                     QStringLiteral(",  %1 * ").arg(nV) + whole(H - d.bottomRail - halfMid - d.midRailInDoor + v);
        }
        if (nH > 0) {
            if (!t.isEmpty()) t += QLatin1Char('\n');
            t += side + QStringLiteral("Door HBar :  ");
            QStringList entries;
            const std::vector<double> columns = usedColumns(split);
            // Bars are numbered from 1, and the number equal to midRailIndex is skipped because
            // that bar is the mid rail.
            for (int k = 1; k <= nH; ++k) {
                if (k == bars.midRailIndex) continue;
                for (double w : columns) entries << QStringLiteral("1 * ") + whole(w + h);
            }
            t += entries.join(QStringLiteral(",  "));
        }
        return t;
    }

    // With no entries the heading is left out as well.
    static QString list(const QString& heading, const QStringList& entries) {
        return entries.isEmpty() ? QString() : heading + entries.join(QStringLiteral(",  "));
    }

    // The "Left "/"Right " prefixes appear only on double doors, but the position lines are headed
    // "Left Door" on single doors too. Each right vertical bar also shows its place within the
    // right leaf: at 1400, with L 1000 and leafOverlap 20, it reads "VB1 = 1400 (380) ".
    QString bars() const {
        const PaneSplit left = doorLeafSplit(d, DoorLeaf::Left);
        QString t = leafBars(d.leftLeaf, left, dbl ? QStringLiteral("Left ") : QString());
        if (dbl) {
            const QString right = leafBars(d.rightLeaf, doorLeafSplit(d, DoorLeaf::Right), QStringLiteral("Right "));
            if (!right.isEmpty()) t += (t.isEmpty() ? QString() : QStringLiteral("\n")) + right;
        }
        QStringList vl, hs, hf, vr, hr;
        for (int k = 0; k < d.leftLeaf.usableVertical(); ++k)
            vl << QStringLiteral("VB%1 = %2").arg(k + 1).arg(d.leftLeaf.verticalInDoor[std::size_t(k)]);
        for (int k = 1; k <= d.leftLeaf.usableHorizontal(); ++k) {
            if (k == d.leftLeaf.midRailIndex) continue;
            // The arrays start at 0 while bar numbers start at 1, hence k − 1.
            hs << QStringLiteral("HB%1 = %2").arg(k).arg(d.leftLeaf.horizontalInDoor[std::size_t(k - 1)]);
            hf << QStringLiteral("HB%1 = %2").arg(k).arg(d.leftLeaf.horizontalFromFrame[std::size_t(k - 1)]);
        }
        t += list(QStringLiteral("\nLeft Door Width From Left : "), vl);
        t += list(QStringLiteral("\nLeft Door Drop From STILE : "), hs);
        t += list(QStringLiteral("\nLeft Door Drop From FRAME : "), hf);
        if (dbl) {
            for (int k = 0; k < d.rightLeaf.usableVertical(); ++k) {
                const std::int32_t at = d.rightLeaf.verticalInDoor[std::size_t(k)];
                vr << QStringLiteral("VB%1 = %2 (").arg(k + 1).arg(at) + whole(at - L - d.leafOverlap) +
                          QStringLiteral(") ");
            }
            for (int k = 1; k <= d.rightLeaf.usableHorizontal(); ++k)
                if (k != d.rightLeaf.midRailIndex)
                    hr << QStringLiteral("HB%1 = %2").arg(k).arg(d.rightLeaf.horizontalInDoor[std::size_t(k - 1)]);
            t += list(QStringLiteral("\nRight Door Width From Left : "), vr);
            t += list(QStringLiteral("\nRight Door Drop From STILE : "), hr);
        }
        return t;
    }

    // Each row of a leaf's split: its sub-panes as entry(letter, w, h).
    template <class Entry>
    static QStringList rowsOf(const PaneSplit& split, Entry&& entry) {
        // The letters run on from row to row within a leaf: 2 columns by 2 rows give a, b then c,
        // d. Each call starts again at 'a', so a right leaf's panes are lettered afresh.
        QStringList rows;
        const std::vector<double> columns = usedColumns(split);
        char letter = 'a';
        for (double rh : split.rows) {
            QStringList row;
            for (double w : columns) row << entry(letter++, w, rh);
            rows << row.join(QStringLiteral(", "));
        }
        return rows;
    }

    QString glass() const {
        // Each sub-pane's glass is its width and height each plus twice the system's insert: a
        // width of 600 with an insert of 10 gives 620.
        const auto entry = [&](char c, double w, double h) {
            return QStringLiteral("(%1)").arg(QLatin1Char(c)) + whole(w + 2.0 * s.glassInsertWidth) +
                   QStringLiteral(" * ") + whole(h + 2.0 * s.glassInsertHeight);
        };
        QString t = dbl ? QStringLiteral("\nLeft Door Glass:") : QStringLiteral("\nDoor Glass:");
        for (const QString& row : rowsOf(doorLeafSplit(d, DoorLeaf::Left), entry)) t += QStringLiteral("\n\t\t\t") + row;
        if (dbl) {
            t += QStringLiteral("\nRight Door Glass:");
            for (const QString& row : rowsOf(doorLeafSplit(d, DoorLeaf::Right), entry))
                t += QStringLiteral("\n\t\t\t") + row;
        }
        return t;
    }

    QString bead() const {
        // Each sub-pane takes two beads at its width and two at its height, each plus twice the
        // system's bead adjustment. The right leaf's rows follow the left's with no leaf heading.
        const auto entry = [&](char, double w, double h) {
            return QStringLiteral("2 * ") + whole(w + 2.0 * s.beadWidthAdjustment) + QStringLiteral(", 2 * ") +
                   whole(h + 2.0 * s.beadHeightAdjustment);
        };
        QStringList rows = rowsOf(doorLeafSplit(d, DoorLeaf::Left), entry);
        if (dbl) rows += rowsOf(doorLeafSplit(d, DoorLeaf::Right), entry);
        return rows.join(QStringLiteral("\n\t\t\t"));
    }

    template <class Question>
    QString answeredCode(const Question& q) const {
        // A question counts only when it is required, passes as a section by its own text, and has
        // an answer that is not "Not Required" in whole or as its code.
        if (q.required == 0 || !passes(q.question)) return {};
        const QString answer = q.answers.trimmed();
        if (answer.isEmpty() || answer == kNotRequired || codeBefore(answer) == kNotRequired) return {};
        return codeBefore(answer);
    }

    // Without a material for the code, the description is the answer's text after its first " - ",
    // or all of the answer: "X1 - Brass knob" gives "Brass knob".
    QString plainDescription(const QString& code, const QString& answer) const {
        if (const CMaterialObject* m = m_services.GetMaterialObject(code)) return m->description;
        const qsizetype at = answer.indexOf(QStringLiteral(" - "));
        return at < 0 ? answer : answer.mid(at + 3);
    }

    QString pieceQuestions() const {
        QString t;
        d.inPieceQuestions.map.forEachRecord([&](const QString&, const CMatInPieceQObject& q) {
            const QString code = answeredCode(q);
            if (code.isEmpty()) return;
            QString what = plainDescription(code, q.answers.trimmed());
            const CMaterialObject* m = m_services.GetMaterialObject(code);
            // With hardware colours on, a Handle or Hinge material is described with the door's
            // handle or hinge colour instead of its plain description.
            if (m && m_options.hardwareColours) {
                if (m->displayCategory == QLatin1String("Handle"))
                    what = m_services.GetColouredMaterialDesc(q.answers.trimmed(), d.handleColour, true);
                else if (m->displayCategory == QLatin1String("Hinge"))
                    what = m_services.GetColouredMaterialDesc(q.answers.trimmed(), d.hingeColour, true);
            }
            t += QStringLiteral("\n") + q.question + QStringLiteral(" : %1 * ").arg(q.quantity) + what;
        });
        return t;
    }

    QString lengthQuestions() const {
        QString t;
        d.inLengthQuestions.map.forEachRecord([&](const QString&, const CMatInLenQObject& q) {
            const QString code = answeredCode(q);
            if (code.isEmpty()) return;
            const QString what = plainDescription(code, q.answers.trimmed());
            QStringList e;
            // Top and bottom give a piece at the door width and left and right one at its height.
            // Top and bottom set with W 900 give "900 * what, 900 * what". A question with no side
            // and no quantity still writes its heading line.
            for (const auto& [side, mm] : {std::pair{q.top, W}, std::pair{q.bottom, W}, std::pair{q.left, H},
                                           std::pair{q.right, H}})
                if (side != 0) e << whole(mm) + QStringLiteral(" * ") + what;
            if (q.quantity > 0 && q.size > 0) e << QStringLiteral("%1 * %2 * ").arg(q.quantity).arg(q.size) + what;
            t += QStringLiteral("\n\t\t") + q.question + QStringLiteral(" : ") + e.join(QStringLiteral(", "));
        });
        return t;
    }

    // Each answered vent question as its own row; the first unanswered
    // one ends them.
    void ventQuestions() {
        // The forEach walk cannot be stopped, so this flag makes it skip every question after the
        // first empty answer. Questions whose section is filtered out are skipped without ending
        // the run.
        bool ended = false;
        d.doorAnswers.forEach([&](const QString& question, const QString& stored) {
            if (ended || !passes(question)) return;
            const QString answer = stored.trimmed();
            if (answer.isEmpty()) {
                ended = true;
                return;
            }
            m_rows.push_back({question, answer});
        });
    }

    const CDoorOrderObject& d;
    std::int32_t m_pane;
    const CT9Object& m_item;
    const CDoorSystemObject& s;
    const TakeoffServices& m_services;
    DoorBlockOptions m_options;
    std::vector<SectionLine>& m_rows;
    int type = 1;
    bool dbl = false, mid = false, odd = false, unequal = false;
    double W = 0, H = 0;
    std::int32_t L = 0;
};

}  // namespace

// The writer lives only for this call; the vent answers are added to rows.
QString doorText(const CDoorOrderObject& door, std::int32_t paneNumber, const CT9Object& item,
                 const CDoorSystemObject& system, const TakeoffServices& services, DoorBlockOptions options,
                 std::vector<SectionLine>& rows) {
    return DoorWriter(door, paneNumber, item, system, services, options, rows).write();
}

DoorRows doorRows(const CT9Object& item, const TakeoffServices& services, Problems& problems,
                  DoorBlockOptions options) {
    DoorRows out;
    QStringList doors;
    // Only panes both counted and frozen are read: paneCount 5 with 3 frozen panes gives 3, and a
    // paneCount of 0 or less gives none.
    const std::size_t n = item.paneCount <= 0 ? 0 : std::min(std::size_t(item.paneCount), item.frozenPanes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& pane = item.frozenPanes[i];
        if (pane.fill != kDoorFill) continue;
        // By the door's pane number, never by its key.
        const CDoorOrderObject* door = TakeoffServices::GetDoorObject(QString::number(pane.number), item);
        // A door without its record or its system is reported and left out, and the other doors
        // are still written.
        if (!door) {
            problems.add(QStringLiteral("Door not found.!!"));
            continue;
        }
        const CDoorSystemObject* system = services.GetDoorSystemObject(door->systemName);
        if (!system) {
            problems.add(QStringLiteral("ERROR..System not found..!!!"));
            continue;
        }
        // The bar warning is only reported, and the door is still written.
        for (const DoorLeafBars* bars : {&door->leftLeaf, &door->rightLeaf})
            if (bars->verticalCount > DoorLeafBars::kMaxVertical || bars->horizontalCount > DoorLeafBars::kMaxHorizontal)
                problems.add(QStringLiteral("Door D%1 (Ref: %2) has more bars than a leaf holds: only the first %3 "
                                            "vertical and %4 horizontal are used.")
                                 .arg(QString::number(pane.number), item.reference,
                                      QString::number(DoorLeafBars::kMaxVertical),
                                      QString::number(DoorLeafBars::kMaxHorizontal)));
        // All doors add their vent answers to the same out.ventRows, in pane order.
        doors << doorText(*door, pane.number, item, *system, services, options, out.ventRows);
    }
    // Without any door pane the text is empty.
    out.text = doors.join(QStringLiteral("\n\t"));
    return out;
}

}  // namespace qel
