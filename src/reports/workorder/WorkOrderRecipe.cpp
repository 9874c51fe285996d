/*
 * Builds the work-order report. For each usable item of an order, it appends the item block
 * template to the document, puts the item's picture at the last picture marker, and writes titled
 * rows before the last end marker; it then clears both markers so the next block's markers become
 * the last ones. Sections turns a design item's frozen panes and its system's dimensions into
 * section rows, filtered by the system's work-order report rows. WorkOrderPoints from pointsOf
 * switches behaviour per form. The TakeoffEngine fills a WorkOrderSink whose per-item cutting map
 * BlockWriter lists as materials, and messages gathered by the sink are copied into the report
 * messages at the end. fill sets the header text that format reads.
 */
#include "reports/workorder/WorkOrderRecipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "costing/BarSizing.h"
#include "costing/ItemNumbers.h"
#include "costing/MemberGeometry.h"
#include "costing/SectionFilter.h"
#include "costing/TakeoffEngine.h"
#include "platform/Services.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/OrderFamilies.h"
#include "data/PatioSystemObject.h"
#include "data/PictureFile.h"
#include "data/SecGlzSystemObject.h"
#include "data/VerSldrSystemObject.h"
#include "orderentry/OrderSheet.h"
#include "platform/CLocale.h"
#include "platform/Problems.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "data/MaterialObject.h"
#include "data/Rules.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "reports/CostedReportHost.h"
#include "reports/ItemCard.h"
#include "reports/QEL2022Doc.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/workorder/DoorBlock.h"
#include "reports/workorder/FamilySections.h"
#include "reports/workorder/WorkOrderText.h"
#include "takeoff/TakeoffServices.h"
#include "takeoff/VentRules.h"

namespace qel {
namespace {

// Markers in the item block: rows go in before the last kEnd, and the picture replaces the last
// kPicture.
const QString kPicture = QStringLiteral("WOPIC");
const QString kEnd = QStringLiteral("WindowEnd");
// An answer equal to this counts as unanswered in every question row below.
const QString kNotRequired = QStringLiteral("Not Required");

// Pane fills the sections tell apart.
constexpr std::int32_t kDummyBarVent = 1, kRcVent = 2, kDummyBarVentRc = 3, kDummyVent = 4, kRcFill = 5,
                       kDoorFill = 6, kNoOuterBottom = 7, kDummyVentBars = 8, kZRcFill = 9;
// Compared with the system's casementType to pick pivot transfer thicknesses and the pivot layout
// of rebate changer rows.
constexpr std::int32_t kPivot = 2;

// Rounds to a whole number through printf-style "%.0f"; for example 1199.6 gives "1200".
QString whole(double v) { return cFormat("%.0f", v); }

// Caps the pane count at the number of frozen panes stored, so indexing never runs past
// frozenPanes; for example paneCount 5 with 3 frozen panes gives 3, and zero or a negative count
// gives none.
std::size_t panesInUse(const CT9Object& item) {
    if (item.paneCount <= 0) return 0;
    return std::min(std::size_t(item.paneCount), item.frozenPanes.size());
}

// Only an exact "VS" in category1 matches; such systems retitle several sections and drop the pane
// labels from their entries.
bool isVs(const CSystemObject& s) { return s.category1 == QLatin1String("VS"); }

// The item's members whose names begin with prefix, by record number.
std::vector<const CLengthObject*> membersNamed(const CT9Object& item, const QString& prefix) {
    // Pointers into the item's own records, valid only while the item lives.
    std::vector<const CLengthObject*> out;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& m) {
        if (m.memberName.startsWith(prefix)) out.push_back(&m);
    });
    // A stable sort keeps the map's visiting order among members with equal record numbers.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->number < b->number; });
    return out;
}

// Swaps a leading side name for its two-letter label, dropping the trailing space; for example
// "Outer Left 1" gives "OL1". Other names come back unchanged.
QString outerLabel(QString name) {
    static const std::pair<const char*, const char*> kShort[] = {
        {"Outer Left ", "OL"}, {"Outer Right ", "OR"}, {"Outer Top ", "OT"}, {"Outer Bottom ", "OB"}};
    for (const auto& [from, to] : kShort)
        if (name.startsWith(QLatin1String(from))) return QLatin1String(to) + name.mid(qsizetype(strlen(from)));
    return name;
}

// For example "Mullion - M2" with prefix "Mullion - M" and label "M" gives "M2"; a name without
// the prefix is kept whole after the label.
QString afterPrefix(const QString& name, const QString& prefix, const QString& label) {
    return label + (name.startsWith(prefix) ? name.mid(prefix.size()) : name);
}

// Collects one item's section rows into m_lines, in the fixed order the sheet shows them; run
// hands the rows over by moving them out.
class Sections {
public:
    Sections(const CT9Object& item, const CSystemObject& system, const TakeoffServices& services,
             const WorkOrderPoints& points, const QString& colour, Problems& problems)
        : m_item(item), m_system(system), m_services(services), m_points(points), m_colour(colour),
          m_problems(problems) {}

    // Every section first passes the system's report-row filter, and a section whose entries come
    // out empty adds no row.
    std::vector<SectionLine> run() {
        const bool vs = isVs(m_system);
        // An outer member with no cut length shows 0.
        section("Outer", "Outer", kIndentMember, [&](QStringList& e) {
            for (const CLengthObject* m : membersNamed(m_item, QStringLiteral("Outer")))
                e << outerLabel(m->memberName) + QStringLiteral(" : ") +
                         whole(outerCutLength(*m, m_item, m_system).value_or(0.0));
        });
        section("Mullion", "Mullion", kIndentMember, [&](QStringList& e) {
            for (const CLengthObject* m : membersNamed(m_item, QStringLiteral("Mullion")))
                e << afterPrefix(m->memberName, QStringLiteral("Mullion - M"), QStringLiteral("M")) +
                         QStringLiteral(" : ") + whole(mullionCutLength(*m, m_item, m_system));
        });
        section("Transome", "Transome", kIndentMember, [&](QStringList& e) {
            for (const CLengthObject* m : membersNamed(m_item, QStringLiteral("Transome")))
                e << afterPrefix(m->memberName, QStringLiteral("Transome - T"), QStringLiteral("T")) +
                         QStringLiteral(" : ") + whole(transomCutLength(*m, m_item, m_system));
        });
        // Only kind 1 panes are listed here. Under VS the title becomes "Slider (Top)" and the
        // "V<n> : " label is dropped.
        section("Vent", vs ? "Slider (Top)" : "Vent", kIndentMember, [&](QStringList& e) {
            panes([&](const PaneRecord& p) {
                if (p.kind != 1) return;
                const SashSize s = ventSashSize(p, m_system);
                e << (vs ? QString() : QStringLiteral("V%1 : ").arg(p.number)) + whole(s.width) +
                         QStringLiteral(" * ") + whole(s.height);
            });
        });
        // dummyMullions and dummyTransomes return empty text when no pane has bars, and text()
        // then adds nothing.
        if (passes("Dummy Mullion")) text("Dummy Mullion", dummyMullions());
        if (passes("Dummy Transome")) {
            QString fromFrame;
            // dummyTransomes also fills fromFrame with the fixed panes' drops; that row is shown
            // only when the form's dropsFromFrame point is set.
            text("Dummy Transome", dummyTransomes(fromFrame));
            if (m_points.dropsFromFrame) text("DT Drop from Frame", fromFrame);
        }
        section("Dummy Vent", "Dummy Vent", kIndentMember, [&](QStringList& e) {
            panes([&](const PaneRecord& p) {
                // Dummy vents are kind 0 panes filled kDummyVent or kDummyVentBars.
                if (p.kind != 0 || (p.fill != kDummyVent && p.fill != kDummyVentBars)) return;
                const SashSize s = ventSashSize(p, m_system);
                e << QStringLiteral("DV%1 : ").arg(p.number) + whole(s.width) + QStringLiteral(" * ") + whole(s.height);
            });
        });
        section("Rebate Changer", vs ? "Slider (Lower)" : "Rebate Changer",
                m_item.zTransom ? kIndentZRebate : kIndentSubGlass, [&](QStringList& e) { rebateChangers(e, vs); });
        // The cill row is written only when cill is above 1. Its length is the item width plus
        // cillWidthAddition, followed by the coloured code and description of the cill material.
        if (m_item.cill > 1)
            section("Cill", "Cill", kIndentMember, [&](QStringList& e) {
                e << QStringLiteral("1 * ") + whole(m_item.width + m_item.cillWidthAddition) + QStringLiteral("  :  ") +
                         m_services.GetColouredMaterialCode(codeOf(m_item.cillMaterial), m_colour) +
                         QStringLiteral(" - ") + m_services.GetColouredMaterialDesc(m_item.cillMaterial, m_colour, true);
            });
        section("Add On", "AddOn", kIndentMember, [&](QStringList& e) { addOns(e); });
        // Question rows follow in this order: vent answers, outer answers, length questions, then
        // piece questions.
        ventQuestions();
        m_item.outerAnswers.forEach([&](const QString& question, const QString& answer) {
            if (passes(question) && !answer.isEmpty() && answer != kNotRequired) m_lines.push_back({question, answer});
        });
        lengthQuestions();
        pieceQuestions();
        section("Fixed Glass", vs ? "SL-2 Glass" : "Fixed Glass", kIndentGlass, [&](QStringList& e) {
            panes([&](const PaneRecord& p) {
                // Kind 0 panes whose fill notGlazedFixed names (dummy vents, door fills, no outer
                // bottom) get no fixed glass entry.
                if (p.kind != 0 || notGlazedFixed(p)) return;
                const SashSize s = fixedGlassSize(p, m_item, m_system);
                e << (vs ? QString() : QStringLiteral("FG%1 = ").arg(p.number)) + whole(s.width) +
                         QStringLiteral(" * ") + whole(s.height);
            });
        });
        const CSystemObject::GlassInsert& vg = m_system.ventGlassInsert;
        section("Vent Glass", vs ? "SL-1 Glass" : "Vent Glass", kIndentGlass, [&](QStringList& e) {
            panes([&](const PaneRecord& p) {
                if (p.kind != 1 || p.fill == kDummyBarVent || p.fill == kDummyBarVentRc) return;
                // Glass grows by twice the vent glass insert on each axis; for example a glass
                // width of 500 with insert width 3 gives 506.
                e << (vs ? QString() : QStringLiteral("VG%1 = ").arg(p.number)) + whole(p.glassWidth + 2.0 * vg.width) +
                         QStringLiteral(" * ") + whole(p.glassHeight + 2.0 * vg.height);
            });
        });
        // This section shares the "Vent Glass" filter with the one above, so both show or both are
        // hidden. Only plain kDummyVent panes are listed; barred dummy vents go under "Dummy MT
        // Glass".
        section("Vent Glass", "Dummy Vent Glass", kIndentGlass, [&](QStringList& e) {
            panes([&](const PaneRecord& p) {
                if (p.kind != 0 || p.fill != kDummyVent) return;
                e << QStringLiteral("DVG%1 = ").arg(p.number) + whole(p.glassWidth + 2.0 * vg.width) +
                         QStringLiteral(" * ") + whole(p.glassHeight + 2.0 * vg.height);
            });
        });
        if (passes("Dummy T/M Vent Glass")) text("Dummy MT Glass", dummyBarGlass());
        section("Bead", "Bead", kIndentGlass, [&](QStringList& e) { beads(e); });
        // The doors' vent question rows stand above their "Door" row.
        DoorRows doors = doorRows(m_item, m_services, m_problems, {m_points.doorHardwareColours});
        // The door's vent question rows are moved in ahead of its single "Door" row.
        for (SectionLine& l : doors.ventRows) m_lines.push_back(std::move(l));
        if (!doors.text.isEmpty()) m_lines.push_back({QStringLiteral("Door"), doors.text});
        // Moving out leaves this object's rows with the caller.
        return std::move(m_lines);
    }

private:
    bool passes(const QString& name) const {
        // The system's reportRows decide, by name, whether a section or question appears on the
        // work order.
        return sectionPasses(m_system.reportRows, name, SectionFilter::WorkOrder);
    }
    bool passes(const char* name) const { return passes(QString::fromLatin1(name)); }

    QString description(const QString& code) const {
        const CMaterialObject* m = m_services.GetMaterialObject(code);
        // An unknown code is shown as the code itself.
        return m ? m->description : code;
    }

    // Each answered vent question: per vent the materials of the rules that
    // apply (the design editor's and the take-off's rule function). An
    // answer that names no rule category ends the section.
    void ventQuestions() {
        // With no systems document no category is found; the answer is then still written when
        // ventRules is off, and it ends the section when ventRules is on.
        const CSystemDoc* doc = m_services.sources().systems;
        const double glassWeight = m_services.GetMaterialWeight(codeOf(m_item.defaultVentGlass));
        // Once set, every later answer is skipped, even one that would have matched a category.
        bool ended = false;
        m_item.ventAnswers.forEach([&](const QString& question, const QString& stored) {
            const QString answer = stored.trimmed();
            if (ended || !passes(question) || answer.isEmpty() || answer == kNotRequired) return;
            const CRuleCategoryObject* category = nullptr;
            if (doc)
                doc->ventOuterLengthRules.map.forEachRecord([&](const QString&, const CRuleCategoryObject& c) {
                    // The first category whose name equals the trimmed answer wins.
                    if (!category && c.name == answer) category = &c;
                });
            // Forms without the ventRules point write the answer text as it stands.
            if (!m_points.ventRules) {
                m_lines.push_back({question, answer});
                return;
            }
            if (!category) {
                ended = true;
                return;
            }
            QString text;
            panes([&](const PaneRecord& p) {
                if (p.kind != 1) return;
                const SashSize sash = ventSashSize(p, m_system);
                // The glass weight is the sash area divided by 1,000,000 times the default vent
                // glass's material weight; for example a 600 * 1000 sash gives 0.6 times that
                // weight.
                const VentRuleInput in{sash.width, sash.height, sash.width * sash.height / 1000000.0 * glassWeight,
                                       ventHingeName(p.ventType)};
                for (const CRuleObject* rule : matchVentRules(*category, in).applied) {
                    // Each applied rule adds the pane's "V<n> = " label followed by each of its
                    // material codes with a comma separator.
                    text += QStringLiteral("V%1 = ").arg(p.number);
                    rule->materials.map.forEachRecord(
                        [&](const QString&, const COrderMaterialObject& m) { text += m.code + QStringLiteral(", "); });
                    text += QStringLiteral(", ");
                }
            });
            // Rows are added only for answers under which some vent matched a rule.
            if (!text.isEmpty()) m_lines.push_back({question, text});
        });
    }

    void addOns(QStringList& e) const {
        // Without an add-on material code nothing is listed, whatever sides are flagged.
        if (codeOf(m_item.addOnMaterial).trimmed().isEmpty()) return;
        const double size = m_item.addOnWidth;
        // Counts the flagged left and right sides, from 0 to 2.
        const int sides = int(m_item.addOnLeft != 0) + int(m_item.addOnRight != 0);
        if (m_item.addOnTop != 0) {
            // The top piece runs between the side pieces; for example width 1200, add-on width 50
            // and both sides flagged give "1 * 1100".
            QString top = QStringLiteral("1 * ") + whole(m_item.width - sides * size);
            if (m_points.topAddOnText) {
                // With topAddOnText, the material text up to its last dash is appended, trimmed;
                // with no dash the whole text is used.
                const qsizetype dash = m_item.addOnMaterial.lastIndexOf(QLatin1Char('-'));
                top += QStringLiteral("  :  ") + (dash < 0 ? m_item.addOnMaterial : m_item.addOnMaterial.left(dash)).trimmed();
            }
            e << top;
        }
        // One row covers both sides. The length is the height less the add-on width when there is
        // a top piece, and less the item's cill value; for example height 1500, top piece 50 and
        // cill 0 give "2 * 1450".
        if (sides > 0)
            e << QStringLiteral("%1 * ").arg(sides) +
                     whole(m_item.height - (m_item.addOnTop != 0 ? size : 0.0) - m_item.cill);
    }

    // Keeps the text before the first " - ", so "AB12 - Bar" gives "AB12"; text without that
    // separator is returned whole.
    static QString codeOf(const QString& text) {
        const qsizetype at = text.indexOf(QStringLiteral(" - "));
        return at < 0 ? text : text.left(at);
    }

    // Gives an empty code when the question is filtered out, not required, or answered "Not
    // Required". The comparison is made after the code is cut from the trimmed answer.
    template <class Question>
    QString answeredCode(const Question& q) const {
        if (!passes(q.question) || q.required == 0) return {};
        const QString code = codeOf(q.answers.trimmed());
        return code == kNotRequired ? QString() : code;
    }

    // Lengths along the flagged sides (the size the take-off cuts), and
    // quantity * length.
    void lengthQuestions() {
        m_item.inLengthQuestions.forEachRecord([&](const QString&, const CMatInLenQObject& q) {
            const QString code = answeredCode(q);
            if (code.isEmpty()) return;
            // lengthQuestionText may return nothing, and then no row is added.
            const QString text = lengthQuestionText(q, m_item.width, m_item.height, description(code));
            if (!text.isEmpty()) m_lines.push_back({q.question, text});
        });
    }

    void pieceQuestions() {
        m_item.inPieceQuestions.forEachRecord([&](const QString&, const CMatInPieceQObject& q) {
            const QString code = answeredCode(q);
            // The row reads "<quantity> * <description>", with the description looked up from the
            // answered code.
            if (!code.isEmpty()) m_lines.push_back({q.question, QStringLiteral("%1 * ").arg(q.quantity) + description(code)});
        });
    }
    // The filter name and the shown title can differ; the collected entries are joined with the
    // given indent into a single row.
    template <class F>
    void section(const char* filter, const char* title, const QString& indent, F&& entries) {
        if (!passes(filter)) return;
        QStringList e;
        entries(e);
        if (!e.isEmpty()) m_lines.push_back({QLatin1String(title), joinEntries(e, indent)});
    }
    void text(const char* title, const QString& t) {
        if (!t.isEmpty()) m_lines.push_back({QLatin1String(title), t});
    }

    // Vent panes carrying dummy bars, with or without a rebate changer.
    static bool barVent(const PaneRecord& p) {
        return p.kind == 1 && (p.fill == kDummyBarVent || p.fill == kDummyBarVentRc);
    }
    // Fixed panes that are barred dummy vents.
    static bool barFixed(const PaneRecord& p) { return p.kind == 0 && p.fill == kDummyVentBars; }
    // Bar counts are clamped to 0..kMaxDummyBars, so bars() never reads past the position arrays.
    static int count(std::int32_t n) { return std::clamp(n, 0, PaneRecord::kMaxDummyBars); }
    // Lists the first n positions numbered from 1; for example positions 300 and 600 give "dm1 =
    // 300 ,  dm2 = 600".
    static QString bars(const char* name, const std::array<std::int32_t, PaneRecord::kMaxDummyBars>& at, int n,
                        const QString& separator) {
        QStringList e;
        for (int i = 0; i < n; ++i) e << QStringLiteral("%1%2 = %3").arg(QLatin1String(name)).arg(i + 1).arg(at[std::size_t(i)]);
        return e.join(separator);
    }

    // For each barred pane, one line gives the bar positions and the next gives the count and
    // length. The length is the glass height plus twice the mullion dummy insert, truncated to an
    // integer; for example 800 with insert 5 gives "n * 810".
    QString dummyMullions() const {
        QStringList blocks;
        const double length = 2.0 * m_system.mullion.dummyInsert;
        panes([&](const PaneRecord& p) {
            const int n = count(p.dummyMullionCount);
            if (n == 0 || !(barVent(p) || barFixed(p))) return;
            const QString v = (barVent(p) ? QStringLiteral("V%1") : QStringLiteral("DV%1")).arg(p.number);
            blocks << QStringLiteral("WFL ") + v + QStringLiteral(" : ") +
                          bars("dm", p.dummyMullionInSash, n, QStringLiteral(" ,  ")) + QStringLiteral("\n\t") + v +
                          QStringLiteral(" - dm = %1 * %2").arg(n).arg(std::int64_t(p.glassHeight + length));
        });
        return blocks.join(QStringLiteral("\n\t"));
    }

    // Returns the dummy transome blocks and writes the fixed panes' drops from frame into
    // fromFrame; vent panes add nothing to fromFrame.
    QString dummyTransomes(QString& fromFrame) const {
        QStringList blocks, frame;
        const double insert = 2.0 * m_system.transom.dummyInsert;
        panes([&](const PaneRecord& p) {
            const int n = count(p.dummyTransomCount);
            if (n == 0 || !(barVent(p) || barFixed(p))) return;
            const bool vent = barVent(p);
            const bool withMullions = count(p.dummyMullionCount) > 0;
            const QString v = (vent ? QStringLiteral("V%1") : QStringLiteral("DV%1")).arg(p.number);
            // Vents and panes that also have dummy mullions are labelled "Drop "; other fixed
            // panes are labelled "Drop in ".
            const QString drop = vent || withMullions ? QStringLiteral("Drop ") : QStringLiteral("Drop in ");
            QString block = drop + v + QStringLiteral(" : ") +
                            bars("dt", p.dummyTransomInSash, n,
                                 withMullions ? QStringLiteral(", ") : QStringLiteral(" ,  ")) +
                            QStringLiteral("\n\t");
            // When mullions split the pane, each column gets its own length from dummyBarSplit
            // plus twice the transom dummy insert, numbered from Column 1.
            if (withMullions) {
                const PaneSplit split = dummyBarSplit(p, m_system);
                QStringList columns;
                for (std::size_t c = 0; c < split.columns.size(); ++c)
                    columns << v + QStringLiteral(" - dt (Column %1) = %2 * ").arg(c + 1).arg(n) +
                                   whole(split.columns[c] + insert);
                block += columns.join(QStringLiteral("\n\t"));
            } else {
                // Without mullions there is one length: glass width plus twice the insert; for
                // example 600 with insert 4 gives 608.
                block += v + QStringLiteral(" - dt = %1 * ").arg(n) + whole(p.glassWidth + insert);
            }
            blocks << block;
            if (!vent)
                frame << (withMullions ? QStringLiteral("Drop DV%1 : ") : QStringLiteral("Drop for DV%1 : "))
                                 .arg(p.number) +
                             bars("dt", p.dummyTransomFromFrame, n, QStringLiteral(", "));
        });
        fromFrame = frame.join(QStringLiteral("\n\t"));
        return blocks.join(QStringLiteral("\n\t"));
    }

    // Each sub-pane of a barred pane, lettered over the pane, rows on lines
    // of their own; a row ends at its first sub-pane of no width.
    template <class Entry>
    static QString subPanes(const PaneSplit& split, Entry&& entry) {
        QStringList rows;
        char letter = 'a';
        for (double h : split.rows) {
            QStringList row;
            for (double w : split.columns) {
                const char at = letter++;
                if (w <= 0) break;
                row << entry(at, w, h);
            }
            rows << row.join(QStringLiteral(", "));
        }
        return rows.join(QStringLiteral("\n\t\t"));
    }

    // Each barred pane starts on a new tabbed line, and every sub-pane glass grows by twice the
    // vent glass insert on each axis.
    QString dummyBarGlass() const {
        QString out;
        const CSystemObject::GlassInsert& in = m_system.ventGlassInsert;
        panes([&](const PaneRecord& p) {
            if (!barVent(p) && !barFixed(p)) return;
            out += (barVent(p) ? QStringLiteral("\n\tV%1 = \t") : QStringLiteral("\n\tDV%1 = \t")).arg(p.number) +
                   subPanes(dummyBarSplit(p, m_system), [&](char c, double w, double h) {
                       return QStringLiteral("(%1)").arg(QLatin1Char(c)) + whole(w + 2.0 * in.width) +
                              QStringLiteral(" * ") + whole(h + 2.0 * in.height);
                   });
        });
        return out;
    }

    // Visits the panes in use in frozen order; every per-pane section goes through here, so all of
    // them respect the panesInUse cap.
    template <class F>
    void panes(F&& f) const {
        const std::size_t n = panesInUse(m_item);
        for (std::size_t i = 0; i < n; ++i) f(m_item.frozenPanes[i]);
    }
    // Fills that have no fixed glass of their own, so they get no fixed glass entry and no fixed
    // bead.
    static bool notGlazedFixed(const PaneRecord& p) {
        return p.fill == kDummyVent || p.fill == kDoorFill || p.fill == kNoOuterBottom || p.fill == kDummyVentBars;
    }
    // For example "BFG1" with 500 and 700 gives "BFG1 = 2 * 500, 2 * 700".
    static QString pair(const QString& name, double w, double h) {
        return name + QStringLiteral(" = 2 * ") + whole(w) + QStringLiteral(", 2 * ") + whole(h);
    }

    void rebateChangers(QStringList& e, bool vs) const {
        // Pivot systems take every thickness from pivotTransfer instead of the rebate changer or
        // vent blocks.
        const bool pivot = m_system.casementType == kPivot;
        const auto& pt = m_system.pivotTransfer;
        panes([&](const PaneRecord& p) {
            const bool vent = p.kind == 1 && (p.fill == kRcVent || p.fill == kDummyBarVentRc);
            const bool fixed = p.kind == 0 && (p.fill == kRcFill || p.fill == kZRcFill);
            if (!vent && !fixed) return;
            double w = 0, h = 0;
            if (vent) {
                const double rw = pivot ? pt.widthThickness : m_system.rcVent.widthThickness;
                const double rh = pivot ? pt.heightThickness : m_system.rcVent.heightThickness;
                // For example glass 500, vent thickness 60, overlap 8 and changer thickness 20
                // give 500 + 120 - 16 + 40 = 644.
                w = p.glassWidth + 2.0 * m_system.vent.widthThickness - 2.0 * m_system.vent.overlap + 2.0 * rw;
                h = p.glassHeight + 2.0 * m_system.vent.heightThickness - 2.0 * m_system.vent.overlap + 2.0 * rh;
            } else if (p.fill == kZRcFill) {
                w = p.glassWidth + 2.0 * m_system.rcZTransom.insert;
                h = p.glassHeight;
            } else {
                const double fw = pivot ? pt.widthThickness : m_system.rebateChanger.widthThickness;
                const double fh = pivot ? pt.heightThickness : m_system.rebateChanger.heightThickness;
                w = p.glassWidth + 2.0 * fh;
                h = p.glassHeight + 2.0 * fw;
            }
            const QString rc = QStringLiteral("RC%1 : ").arg(p.number);
            // Pivot rows split one side in four pieces after taking off the hinge thickness: the
            // height when ventType is 6, otherwise the width. For example a width of 1000 with a
            // hinge of 20 gives "4 * 490".
            if (pivot) {
                if (p.ventType == 6)
                    e << rc + QStringLiteral("2 * ") + whole(w) + QStringLiteral(", 4 * ") +
                             whole((h - pt.hingeThickness) / 2.0);
                else
                    e << rc + QStringLiteral("4 * ") + whole((w - pt.hingeThickness) / 2.0) + QStringLiteral(", 2 * ") +
                             whole(h);
            } else if (vs) {
                // VS entries carry no RC label, only the size.
                e << whole(w) + QStringLiteral(" * ") + whole(h);
            } else if (p.fill == kZRcFill && p.kind == 0) {
                // The count is the number of the pane's top and bottom sides whose value is 1,
                // from 0 to 2.
                const int onFrame = int(p.topSide == 1) + int(p.bottomSide == 1);
                e << QStringLiteral("ZT RC%1 : %2 * ").arg(p.number).arg(onFrame) + whole(w);
            } else {
                e << rc + QStringLiteral("2 * ") + whole(w) + QStringLiteral(", 2 * ") + whole(h);
            }
        });
    }

    void beads(QStringList& e) const {
        const auto& vb = m_system.ventBead;
        panes([&](const PaneRecord& p) {
            if (p.kind == 0 && !notGlazedFixed(p)) {
                // With zBeadByPane each pane picks the Z bead by its own fill; otherwise the
                // item's zTransom flag picks it for all fixed panes.
                const bool z = m_points.zBeadByPane ? p.fill == kZRcFill : m_item.zTransom != 0;
                const CSystemObject::BeadMemberBlock& b = z ? m_system.zTransomBead : m_system.fixedGlassBead;
                e << pair((z ? QStringLiteral("ZTBFG%1") : QStringLiteral("BFG%1")).arg(p.number),
                          p.glassWidth + 2.0 * b.insertWidth, p.glassHeight + 2.0 * b.insertHeight);
            } else if (p.kind == 1 && p.fill != kDummyBarVent && p.fill != kDummyBarVentRc) {
                e << pair(QStringLiteral("BVG%1").arg(p.number), p.glassWidth + 2.0 * vb.insertWidth,
                          p.glassHeight + 2.0 * vb.insertHeight);
            } else if (p.kind == 0 && (p.fill == kDummyVent || p.fill == kDummyVentBars)) {
                const double w = p.glassWidth + 2.0 * vb.insertWidth, h = p.glassHeight + 2.0 * vb.insertHeight;
                e << pair(QStringLiteral("BDVG%1").arg(p.number), w, h);
                // Barred dummy vents also bead their bars: two mullion beads the bead height long,
                // and two transome beads the bead width long.
                if (p.fill == kDummyVentBars && count(p.dummyMullionCount) > 0)
                    e << QStringLiteral("BDVM = 2 * ") + whole(h);
                if (p.fill == kDummyVentBars && count(p.dummyTransomCount) > 0)
                    e << QStringLiteral("BDVT = 2 * ") + whole(w);
            } else if (barVent(p)) {
                e << QStringLiteral("BV%1 = \t").arg(p.number) +
                         subPanes(dummyBarSplit(p, m_system), [&](char, double sw, double sh) {
                             return QStringLiteral("2 * ") + whole(sw + 2.0 * vb.insertWidth) +
                                    QStringLiteral(", 2 * ") + whole(sh + 2.0 * vb.insertHeight);
                         });
            }
        });
    }

    // References to the caller's objects, which must outlive this Sections object; the points and
    // colour are held as copies.
    const CT9Object& m_item;
    const CSystemObject& m_system;
    const TakeoffServices& m_services;
    WorkOrderPoints m_points;
    QString m_colour;
    Problems& m_problems;
    std::vector<SectionLine> m_lines;
};

// The passes whose members the sheet lists as materials: sizes only, no
// doors, rules or additional materials.
std::vector<WindowPass> materialPasses() {
    return {WindowPass::Outer,       WindowPass::Mullion,        WindowPass::Transome,      WindowPass::Vent,
            WindowPass::DummyMullion, WindowPass::DummyTransome, WindowPass::DummyVent,     WindowPass::RebateChanger,
            WindowPass::Cill,         WindowPass::AddOn,         WindowPass::MatInLenQuestion, WindowPass::FixedGlass,
            WindowPass::VentGlass,    WindowPass::DummyVentGlass, WindowPass::DummyBarGlass, WindowPass::Bead};
}

// The work-order cutting map of each item takes every member the family
// builders cut, the leaves included.
class WorkOrderSink : public AccumulatingSink {
public:
    using AccumulatingSink::AccumulatingSink;
    // Makes the sink keep members from every pass in the item's cutting map.
    bool itemListsFromEveryPass() const override { return true; }
};

// Writes titled rows into the last item block.
class BlockWriter {
public:
    explicit BlockWriter(CQEL2022Doc& doc) : m_doc(doc) {}
    // Splits the text into titled rows and puts each before the last end marker, so rows land in
    // the most recent item block in call order.
    void display(const QString& title, const QString& text, bool keepWithNext = false) {
        for (const TitledRow& r : titledRows(title, text))
            m_doc.AddLineAndReplace(kEnd, {r.title, r.text}, Occurrence::Last, keepWithNext);
    }
    // Each bar material; with cuts, its cut lengths under it (materialRows),
    // and a blank row after each when asked.
    void materials(const CuttingMap& lengths, bool cuts, bool blankAfter, Problems& problems) {
        lengths.forEachRecord([&](const QString& code, const CCuttingObject& m) {
            // Materials whose cuts fail cutsFitList for the bar length are left off the sheet.
            if (!cutsFitList(m, m.barLength, problems)) return;
            // Without cuts only the code and description row is written, and no blank row follows.
            if (!cuts) return display(code, m.description);
            for (const KeptRow& r : materialRows(code, m.description, m.cuts))
                m_doc.AddLineAndReplace(kEnd, {r.row.title, r.row.text}, Occurrence::Last, r.keepWithNext);
            // The blank row is a single space, so it still takes up a line.
            if (blankAfter) display(QString(), QStringLiteral(" "));
        });
    }

private:
    CQEL2022Doc& m_doc;
};

// Whether a family's sheet leaves a blank row between its sections and its
// materials (the vertical slider's runs straight on).
constexpr bool blankBeforeMaterials(ItemFamily family) {
    switch (family) {
        case ItemFamily::FoldingDoor:
        case ItemFamily::HorizontalSlider:
        case ItemFamily::Patio: return true;
        case ItemFamily::VerticalSlider: return false;
        // Design and order-line families fall through to the default of a blank row.
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    return true;
}

}  // namespace

QImage designItemPicture(const QString& orderFolder, const QString& name) {
    // A bare name in its folder, never a path.
    const QString path = orderFolder.isEmpty() ? QString() : pictureFile(orderFolder, name);
    // An empty folder, an empty path or a missing file gives a null image, which callers skip.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QImage image = readPictureFile(path);
    // The sheet's picture area holds at most 480 x 360 pixels.
    if (image.width() > 480 || image.height() > 360)
        image = image.scaled(480, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Concise gets kConcise; every other form gets kSummary.
WorkOrderPoints pointsOf(WorkOrderForm form) {
    //                          cuts   blank  drops  addOn  rules  zBead  doorHw patioLen picture
    static const WorkOrderPoints kConcise{false, true, true, true, true, false, true, true, 1.0};
    static const WorkOrderPoints kSummary{true, false, false, false, false, true, false, false, 0.7};
    return form == WorkOrderForm::Concise ? kConcise : kSummary;
}

std::vector<SectionLine> designItemSections(const CT9Object& item, const CSystemObject& system,
                                            const TakeoffServices& services, WorkOrderForm form,
                                            const QString& colour, Problems* problems) {
    // When the caller passes no Problems, anything reported lands here and is dropped.
    Problems own;
    return Sections(item, system, services, pointsOf(form), colour, problems ? *problems : own).run();
}

// For example customer "A" and reference "R" with no note give "Customer : A,   Ref : R".
QString WorkOrderRecipe::headerText(const QString& customer, const QString& reference, const QString& note) {
    QString h = QStringLiteral("Customer : %1").arg(customer);
    if (!reference.isEmpty()) h += QStringLiteral(",   Ref : %1").arg(reference);
    if (!note.isEmpty()) h += QStringLiteral(",   Note : %1").arg(note);
    return h;
}

ReportId WorkOrderRecipe::reportId() const {
    return m_form == WorkOrderForm::Concise ? ReportId::WorkOrder : ReportId::WorkOrderSummary;
}

ReportFormat WorkOrderRecipe::format() const {
    ReportFormat f;
    // Each item starts a page and goes on to the next only when its page is full.
    f.pageHeightInches = ReportFormat::kWholePage;
    // Twips are 1/1440 inch, so this is a 0.75 inch left margin and half-inch margins elsewhere.
    f.marginsTwips = QMarginsF(1080, 720, 720, 720);
    f.fontFamily = QStringLiteral("Verdana");
    f.fontHeight = 14;
    f.footer = m_form == WorkOrderForm::Concise ? FooterStyle::Quotation : FooterStyle::Customer;
    f.header = PageHeader::TextLine;
    // m_header is set by fill, so it should run before the format is used.
    f.headerText = m_header;
    return f;
}

bool WorkOrderRecipe::fill(CQEL2022Doc& doc, const ReportOrder& reportOrder, ReportMessages& messages) {
    CostedReportHost* costing = m_host.costing();
    const COrderObject* order = findReportOrder(costing, reportOrder.number, messages);
    // A missing order stops the report before the document is touched.
    if (!order) return false;
    m_header = headerText(order->customerName, order->orderReference, joinLines(order->customerNote));

    // The template is read before the document is cleared, so a failed read leaves the old
    // contents in place.
    const rtf::ReadResult block = readItemBlock(m_host.reportsFolder());
    if (!block.ok()) {
        messages.add(block.error);
        return false;
    }
    doc.clear();

    // Explicit parameters win over those taken from the order.
    const ReportParameters parameters = m_parameters.value_or(parametersOf(*order));
    const bool override = parameters.colourOverride != 0;
    const TakeoffServices& services = costing->takeoffServices();
    WorkOrderSink sink(services);
    EngineSettings settings;
    settings.colourOverride = override;
    settings.overrideColour = parameters.overallColour;
    settings.filter = SectionFilter::WorkOrder;
    settings.passes = materialPasses();
    // Family rules are off, so the material list holds only sizes, matching materialPasses.
    settings.familyRules = false;
    settings.patioLengthRules = pointsOf(m_form).patioLengthRules;
    TakeoffEngine engine(services, sink, settings);
    BlockWriter out(doc);
    const WorkOrderPoints points = pointsOf(m_form);
    bool firstItem = true;
    // The flag passed to appendBlock is false only for the first item of the whole report, design
    // and family items alike.
    const auto startItem = [&] {
        doc.appendBlock(block.content, !firstItem);
        firstItem = false;
    };
    // Clearing the markers must follow each item, or the next block's rows and picture would find
    // the wrong last marker.
    const auto endItem = [&] {
        doc.ReplaceString(kPicture, QString(), Occurrence::Last);
        doc.ReplaceString(kEnd, QString(), Occurrence::Last);
    };

    // Items of an order often share their pictures: each read and scaled once.
    ItemPictures pictures(costing->orderFolder());
    // An item with a number out of range is left out whole, as the engine leaves out its materials.
    engine.forEachUsable(order->designItems, [&](const QString& key, const CT9Object& design, std::int32_t number) {
        const CT9Object* item = &design;
        startItem();
        // The loader runs only for a picture name not seen before, so the form's scale is applied
        // once per name.
        const QImage picture = pictures.kept(item->pictureName, [&] {
            QImage p = designItemPicture(costing->orderFolder(), item->pictureName);
            // The form's scale is applied on top of the 480 x 360 cap; for example 0.7 shrinks a
            // 480-wide picture to 336.
            if (!p.isNull() && points.pictureScale != 1.0)
                p = p.scaled(int(p.width() * points.pictureScale), int(p.height() * points.pictureScale),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return p;
        });
        if (!picture.isNull()) doc.insertPictureAt(kPicture, picture, Occurrence::Last);
        item->generalAnswers.forEach([&](const QString& question, const QString& answer) {
            out.display(question, answer);
        });
        // A blank row separates the general answers from the sections.
        out.display(QString(), QStringLiteral(" "));
        const CSystemObject* system = services.GetSystemObject(item->systemName);
        // Without a system, the item's block still gets its answers and is closed, but it has no
        // sections or materials.
        if (!system) {
            messages.add(QStringLiteral("System Not Found..!!! Ignore the Report..!!!"));
        } else {
            for (const SectionLine& l : Sections(*item, *system, services, points,
                                                 override ? parameters.overallColour : item->colour, sink.messages())
                                            .run())
                out.display(l.title, l.text);
            // The take-off fills sink.item() with this item's cutting map, which the next line
            // lists.
            engine.takeOffDesignItem(*item, reportOrder.number, key, number);
            out.materials(sink.item().lengths, points.cutsUnderDesignMaterials, points.blankAfterDesignMaterial,
                          sink.messages());
        }
        out.display(QString(), QStringLiteral("\n"));
        endItem();
        platform::workStep();
    });
    // The other families: picture, note, their sections and their
    // materials with the cut lengths.
    const QString systemFolder = services.sources().systemFolder;
    const auto place = [&](const QImage& picture) {
        if (!picture.isNull()) doc.insertPictureAt(kPicture, picture, Occurrence::Last);
    };
    // A folding door whose style says it is none shows a card saying so.
    const auto placeFamilyPicture = [&](const auto& item, const auto* system) {
        const QImage picture = familyPicture(item, system, systemFolder);
        // Checked at compile time, so only the folding door family looks at its style.
        if constexpr (familyOf<std::decay_t<decltype(item)>>() == ItemFamily::FoldingDoor) {
            if (isNotAFoldingDoor(orderentry::bareStyle(item.styleCode))) {
                doc.insertCardAt(kPicture, notAFoldingDoorCard(picture), Occurrence::Last);
                return;
            }
        }
        place(picture);
    };
    Problems& problems = sink.messages();
    forEachFamilyList(*order, [&](auto tag, const auto& items) {
        engine.forEachUsable(items, [&](const QString& key, const auto& item, std::int32_t number) {
            startItem();
            const auto* system = familySystem(services.sources().systems, item);
            placeFamilyPicture(item, system);
            // Line breaks in the note are followed by a tab, so continuation lines stay under the
            // row's text.
            if (!item.additionalNotes.trimmed().isEmpty()) {
                QString note = item.additionalNotes;
                note.replace(QLatin1Char('\n'), QStringLiteral("\n\t"));
                out.display(QStringLiteral("Order Note"), note);
            }
            const QString colour = override ? parameters.overallColour : item.colour;
            // A family item without a system gets no sections, but its take-off and materials
            // still run.
            if (system)
                for (const SectionLine& l : familySections(item, *system, services, colour, problems, m_form).lines)
                    out.display(l.title, l.text);
            engine.takeOff(item, reportOrder.number, key, number);
            if (blankBeforeMaterials(decltype(tag)::value)) out.display(QString(), QStringLiteral(" "));
            // Family items always list cut lengths with blank rows after them, whatever the form.
            out.materials(sink.item().lengths, true, true, sink.messages());
            endItem();
            platform::workStep();
        });
    });
    // Sink messages are forwarded once, after every item; the report still returns true when some
    // items lacked a system.
    for (const QString& text : sink.messages().texts()) messages.add(text);
    return true;
}

}  // namespace qel
