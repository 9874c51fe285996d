/*
 * Builds the production sheet's sections for folding door, horizontal slider, vertical slider and
 * patio items, and picks each item's picture. Each builder fills a header with headerOf and a cill
 * with cillOf, works out the outer sizes and one FamilyLeaf per leaf from the geometry helpers,
 * and then appends titled SectionLine rows in sheet order. The question rows come from answerRows,
 * lengthRows and pieceRows. A Passes predicate decides which of them appear: kEvery lets every row
 * through, and on() limits rows to the system's report rows. Sizes stay doubles until whole() or
 * truncated() formats them. Each picture function tries a picture file from the system folder
 * before the built-in picture.
 */
#include "reports/workorder/FamilySections.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <functional>

#include "costing/HardwareRules.h"
#include "costing/SectionFilter.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/MaterialObject.h"
#include "data/PatioSystemObject.h"
#include "data/PictureFile.h"
#include "data/SecGlzSystemObject.h"
#include "data/VerSldrSystemObject.h"
#include "orderentry/OrderSheet.h"
#include "platform/CLocale.h"
#include "platform/Problems.h"
#include "takeoff/LeafGeometry.h"
#include "takeoff/StylePictures.h"
#include "takeoff/StyleTables.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

// An answer equal to this text, once trimmed, counts as unanswered in answerRows and answeredCode.
const QString kNotRequired = QStringLiteral("Not Required");
// A spacer row: no title and a single space as its text.
const SectionLine kBlank{QString(), QStringLiteral(" ")};

// Rounds to the nearest millimetre through "%.0f", so 612.8 prints "613". truncated() below would
// give 612 for the same value.
QString whole(double v) { return cFormat("%.0f", v); }
// "%d" of a size: the whole millimetres, the fraction dropped.
std::int64_t truncated(double v) { return std::int64_t(v); }

// Everything before the first " - ", so "ABC - White" gives "ABC". Text without the separator is
// returned whole.
QString codeBefore(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral(" - "));
    return at < 0 ? text : text.left(at);
}

// maxLeaves caps the style table's leaf count. A maxLeaves of 0 skips the lookup, so leaves stays
// 0 and the builder writes no leaf rows. The same happens when styleLeaves finds nothing.
// clearHeight is worked out in doubles: a height of 2100 with a cill of 20 gives 2080.
FamilyHeader headerOf(const CFamilyOrderItem& item, const QString& colour, Problems& problems, int maxLeaves) {
    FamilyHeader h;
    h.style = orderentry::bareStyle(item.styleCode);
    h.systemName = item.systemName;
    h.colour = colour;
    h.glassText = item.doorGlass;
    h.quantity = item.quantity;
    h.width = item.width;
    h.height = item.height;
    h.cillHeight = item.cillThickness;
    h.clearHeight = double(item.height) - double(item.cillThickness);
    if (maxLeaves > 0)
        if (const auto leaves = styleLeaves(h.style, problems)) h.leaves = std::min(leaves->leaves, maxLeaves);
    return h;
}

// "FD-%s  :  Qty - %d  :  %d * %d - %s" and its kin.
QString headerText(const QString& prefix, const FamilyHeader& h) {
    // Any cill height above 1 reads "Including Cill". For example, prefix "FD-", quantity 2 and
    // size 3000 by 2100 give "FD-<style>  :  Qty - 2  :  3000 * 2100 - Including Cill".
    return prefix + h.style + QStringLiteral("  :  Qty - %1  :  %2 * %3 - ").arg(h.quantity).arg(h.width).arg(h.height) +
           (h.cillHeight > 1 ? QStringLiteral("Including Cill") : QStringLiteral("No Cill"));
}

// A cill thickness of 0 or 1 means there is no cill, and the rest of the struct stays at its
// defaults. The length drops the fraction, so a width of 3000 plus 40.7 gives 3040. The coloured
// code is looked up from the bare code, and the description from the full stored text.
FamilyCill cillOf(const CFamilyOrderItem& item, const TakeoffServices& services, const QString& colour) {
    FamilyCill c;
    c.present = item.cillThickness > 1;
    if (!c.present) return c;
    c.length = truncated(double(item.width) + item.cillWidthAddition);
    c.material = services.GetColouredMaterialCode(codeBefore(item.cillMaterial), colour) + QStringLiteral(" - ") +
                 services.GetColouredMaterialDesc(item.cillMaterial, colour, true);
    return c;
}

// The cill is always one piece, for example "1 * 3040  :  <code> - <description>".
SectionLine cillLine(const FamilyCill& c) {
    return {QStringLiteral("Cill"), QStringLiteral("1 * %1  :  ").arg(c.length) + c.material};
}

// The question rows the sliding families share. A filter that passes
// everything when the family writes its questions unfiltered.
using Passes = std::function<bool(const QString&)>;

// Uses the material record's description when its code is found. Otherwise it falls back to the
// text after " - ", or to an empty string when there is no separator.
QString materialDescription(const TakeoffServices& services, const QString& answer) {
    const CMaterialObject* m = services.GetMaterialObject(codeBefore(answer));
    if (m) return m->description;
    const qsizetype at = answer.indexOf(QStringLiteral(" - "));
    return at < 0 ? QString() : answer.mid(at + 3);
}

// One row per answered question: not empty, not "Not Required".
void answerRows(std::vector<SectionLine>& lines, const TextMap& answers, const Passes& passes,
                const std::function<QString(const QString&, const QString&)>& text = {}) {
    // Answers are trimmed first, so an answer of only spaces is skipped as empty. The optional
    // text callback may rewrite the answer; without it the trimmed answer is written.
    answers.forEach([&](const QString& question, const QString& stored) {
        const QString answer = stored.trimmed();
        if (answer.isEmpty() || answer == kNotRequired || !passes(question)) return;
        lines.push_back({question, text ? text(question, answer) : answer});
    });
}

// An empty result tells callers to skip the question. That happens when the question is not
// required, when the filter rejects it, or when its code is "Not Required". The test runs on the
// code part, so "Not Required - x" is dropped too.
template <class Question>
QString answeredCode(const Question& q, const Passes& passes) {
    if (q.required == 0 || !passes(q.question)) return {};
    const QString code = codeBefore(q.answers.trimmed());
    return code == kNotRequired ? QString() : code;
}

// The lengths along the flagged sides (width across, height down) and
// quantity * length, as the window's length questions.
void lengthRows(std::vector<SectionLine>& lines, const CFamilyOrderItem& item, double height,
                const TakeoffServices& services, const Passes& passes) {
    // The height comes from the caller, which passes the clear height. A question is written only
    // when lengthQuestionText returns non-empty text.
    item.inLengthQuestions.map.forEachRecord([&](const QString&, const CMatInLenQObject& q) {
        const QString code = answeredCode(q, passes);
        if (code.isEmpty()) return;
        const QString text =
            lengthQuestionText(q, item.width, height, materialDescription(services, q.answers.trimmed()));
        if (!text.isEmpty()) lines.push_back({q.question, text});
    });
}

// A blank row, then "%d * %s - %s" per answered question.
void pieceRows(std::vector<SectionLine>& lines, const CFamilyOrderItem& item, const TakeoffServices& services,
               const Passes& passes) {
    // The blank row is pushed even when no piece question follows it.
    lines.push_back(kBlank);
    item.inPieceQuestions.map.forEachRecord([&](const QString&, const CMatInPieceQObject& q) {
        const QString code = answeredCode(q, passes);
        if (code.isEmpty()) return;
        // For example, quantity 2 and code "H1" give "2 * H1 - <description>".
        lines.push_back({q.question, QStringLiteral("%1 * ").arg(q.quantity) + code + QStringLiteral(" - ") +
                                         materialDescription(services, q.answers.trimmed())});
    });
}

// The lambda holds a reference to rows, so the returned Passes must not outlive that collection.
// Each builder uses it only during its own call, on the system's reportRows.
Passes on(const Collection<CReportObject>& rows) {
    return [&rows](const QString& name) { return sectionPasses(rows, name, SectionFilter::WorkOrder); };
}
// Lets every row through, for families that write their question rows unfiltered.
const Passes kEvery = [](const QString&) { return true; };

// The kind of leaf i (from 1) of a patio style: the character after the
// leaf counts.
QChar leafKind(const QString& style, int leaf) {
    // Leaf 1 reads the character at index 2 and leaf 3 the one at index 4. An index past the end
    // gives a null QChar, which no caller treats as 'F'.
    const qsizetype at = 1 + leaf;
    return at < style.size() ? style.at(at) : QChar();
}

// Returns a null image for an empty folder, an empty path or a path that is not a regular file.
// The format is taken from the file's content rather than its extension, and a file that fails to
// read also yields a null image.
QImage readPicture(const QString& folder, const QString& name) {
    const QString path = fileInFolder(folder, name);
    if (path.isEmpty() || folder.isEmpty() || !QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// A null system, or a style missing from the system's picture list, gives a null image, and the
// caller then falls back to the built-in picture.
template <class System>
QImage listedPicture(const System* system, const QString& style, const QString& folder) {
    if (!system) return {};
    const QString* name = system->stylePictures.find(style);
    return name ? readPicture(folder, *name) : QImage();
}

}  // namespace

// A folding door has at most 9 leaves, whatever the style table says.
FoldingDoorSections foldingDoorSections(const CFoldingDoorOrderObject& item, const CFoldingDoorSystemObject& s,
                                        const TakeoffServices& services, const QString& colour, Problems& problems) {
    FoldingDoorSections fd;
    fd.header = headerOf(item, colour, problems, 9);
    const FamilyHeader& h = fd.header;
    const double clear = h.clearHeight;
    fd.notAFoldingDoor = isNotAFoldingDoor(h.style);
    fd.cutStyle = item.outerCutting;
    fd.outerWidth = item.width;
    // By default only the bottom thickness is taken off, with the bottom cut adjustment added.
    // "Mitre" keeps the full height, and "Square" takes off both thicknesses and adds both
    // adjustments. For example, a height of 2100 with a bottom of 50, an adjustment of 3 and a
    // cill of 20 gives 2033. With "Mitre" the same item gives 2080.
    double side = item.height - s.outer.bottomWidthThickness + s.heightCutBottomAdjustment;
    if (item.outerCutting == QLatin1String("Mitre"))
        side = item.height;
    else if (item.outerCutting == QLatin1String("Square"))
        side = item.height - s.outer.topWidthThickness - s.outer.bottomWidthThickness + s.heightCutTopAdjustment +
               s.heightCutBottomAdjustment;
    fd.outerHeight = side - item.cillThickness;
    fd.cill = cillOf(item, services, colour);
    fd.midRail = item.midRailChoice == QLatin1String("Yes");
    // The mid rail is measured down from the clear height: a clear height of 2080 with the rail
    // 1000 from the bottom gives 1080. The stile figure then takes off the outer top thickness and
    // adds the system's top overlap.
    fd.midRailFromTop = clear - item.midRailFromBottom;
    fd.midRailFromStile = fd.midRailFromTop - s.outer.topWidthThickness + s.topOverlap;
    // With no leaves the glass width stays 0 and GetFDGlassWidth is not called.
    fd.glassWidth = h.leaves > 0 ? GetFDGlassWidth(h.style, item.width, s, problems) : 0.0;
    fd.glassHeight = GetFDGlassHeight(clear, s);
    // The top pane uses the clear height above the rail, and the bottom pane uses the rail's
    // distance from the bottom.
    fd.topGlassHeight = GetFDGlassTopHeight(clear - item.midRailFromBottom, s);
    fd.bottomGlassHeight = GetFDGlassBottomHeight(item.midRailFromBottom, s);
    // Every leaf gets the same height, taken from the whole glass height even when there is a mid
    // rail.
    const double leafHeight = GetFDPanelHeight(fd.glassHeight, s);
    for (int leaf = 1; leaf <= h.leaves; ++leaf) {
        const LeafWidth w = GetFDPanelWidth(h.style, leaf, fd.glassWidth, s, problems);
        FamilyLeaf l;
        l.number = leaf;
        l.railLength = w.width;
        l.height = leafHeight;
        l.leftMember = w.leftMember;
        l.rightMember = w.rightMember;
        l.glassWidth = fd.glassWidth;
        l.glassHeight = fd.glassHeight;
        // The mid rail length is filled only when there is a mid rail. Otherwise it stays 0 and
        // the panel rows leave it out.
        if (fd.midRail) l.midRailLength = GetFDMidRailWidth(h.style, leaf, fd.glassWidth, s, problems).width;
        fd.leaves.push_back(l);
    }

    auto& out = fd.lines;
    // The rows go in this order: header, system, outer cuts, cill, mid rail, glass, then one row
    // per panel.
    out.push_back({QStringLiteral("Folding Door"), headerText(QStringLiteral("FD-"), h)});
    out.push_back({QStringLiteral("System"), h.systemName});
    out.push_back(kBlank);
    out.push_back({QStringLiteral("Outer Cut Style"), fd.cutStyle});
    // "2 * " because the top and bottom share the width, and the left and right share the height.
    out.push_back({QStringLiteral("Outer Top / Bottom"), QStringLiteral("2 * ") + whole(fd.outerWidth)});
    out.push_back({QStringLiteral("Outer Left / Right"), QStringLiteral("2 * ") + whole(fd.outerHeight)});
    if (fd.cill.present) out.push_back(cillLine(fd.cill));
    if (fd.midRail)
        out.push_back({QStringLiteral("Mid Rail"), QStringLiteral("from Top of Frame = ") + whole(fd.midRailFromTop) +
                                                       QStringLiteral(" :  from Top of Stile = ") +
                                                       whole(fd.midRailFromStile)});
    out.push_back(kBlank);
    // Every leaf has the same glass width, so one row covers them all, with the leaf count as its
    // quantity.
    const auto glass = [&](const char* title, double height) {
        out.push_back({QLatin1String(title), QStringLiteral("%1 * ").arg(h.leaves) + whole(fd.glassWidth) +
                                                 QStringLiteral(" * ") + whole(height) + QStringLiteral("  :  ") +
                                                 h.glassText});
    };
    if (fd.midRail) {
        glass("Top Panel Glass", fd.topGlassHeight);
        glass("Bottom Panel Glass", fd.bottomGlassHeight);
    } else {
        glass("Panel Glass", fd.glassHeight);
    }
    out.push_back(kBlank);
    for (const FamilyLeaf& l : fd.leaves) {
        // The rail length drops its fraction while the height is rounded. A rail of 612.8 prints
        // as 612, but a height of 612.8 prints as 613.
        QString text = QStringLiteral("%1 * ").arg(truncated(l.railLength)) + whole(l.height) +
                       QStringLiteral("   :   ") + l.members();
        if (fd.midRail) text += QStringLiteral("  :  MidRail : %1").arg(truncated(l.midRailLength));
        out.push_back({QStringLiteral("Panel %1").arg(l.number), text});
    }
    return fd;
}

// Leaves are capped at CSlidingOrderItem::kMullions. Each leaf's glass width is read from
// item.sectionWidths at index leaf - 1.
SliderSections sliderSections(const CSecGlzOrderObject& item, const CSecGlzSystemObject& s,
                              const TakeoffServices& services, const QString& colour, Problems& problems) {
    SliderSections sg;
    sg.header = headerOf(item, colour, problems, CSlidingOrderItem::kMullions);
    const FamilyHeader& h = sg.header;
    sg.outerWidth = item.width;
    // The outer height is the clear height, with no cut adjustments as the folding door has.
    sg.outerHeight = h.clearHeight;
    sg.cill = cillOf(item, services, colour);
    sg.glassHeight = GetSGGlassHeight(h.clearHeight, s);
    // All panels share one height, derived from the common glass height.
    const double height = GetSGPanelHeight(sg.glassHeight, s);
    for (int leaf = 1; leaf <= h.leaves; ++leaf) {
        FamilyLeaf l;
        l.number = leaf;
        l.glassWidth = item.sectionWidths[std::size_t(leaf - 1)];
        l.glassHeight = sg.glassHeight;
        const LeafWidth w = GetSGPanelWidth(h.style, leaf, l.glassWidth, s, problems);
        l.railLength = w.width;
        l.leftMember = w.leftMember;
        l.rightMember = w.rightMember;
        l.height = height;
        sg.leaves.push_back(l);
    }

    auto& out = sg.lines;
    out.push_back({QStringLiteral("Horizontal Slider"), headerText(QStringLiteral("SG-"), h)});
    out.push_back({QStringLiteral("System"), h.systemName});
    out.push_back(kBlank);
    out.push_back({QStringLiteral("Outer Top / Bottom"), QStringLiteral("2 * ") + whole(sg.outerWidth)});
    out.push_back({QStringLiteral("Outer Left / Right"), QStringLiteral("2 * ") + whole(sg.outerHeight)});
    if (sg.cill.present) out.push_back(cillLine(sg.cill));
    out.push_back(kBlank);
    for (const FamilyLeaf& l : sg.leaves)
        out.push_back({QStringLiteral("Panel Glass %1").arg(l.number),
                       whole(l.glassWidth) + QStringLiteral(" * ") + whole(l.glassHeight) + QStringLiteral("  :  ") +
                           h.glassText});
    out.push_back(kBlank);
    for (const FamilyLeaf& l : sg.leaves)
        out.push_back({QStringLiteral("Panel %1").arg(l.number), whole(l.railLength) + QStringLiteral(" * ") +
                                                                     whole(l.height) + QStringLiteral("   :   ") +
                                                                     l.members()});
    // The question rows are written unfiltered, in this order: vent answers, outer answers,
    // lengths, then pieces.
    answerRows(out, item.ventAnswers, kEvery);
    answerRows(out, item.outerAnswers, kEvery);
    lengthRows(out, item, h.clearHeight, services, kEvery);
    pieceRows(out, item, services, kEvery);
    return sg;
}

// maxLeaves is 0, so the header has no leaves. The header's style is then replaced with the item's
// full style code, not the bare one.
VerticalSliderSections verticalSliderSections(const CVerSldrOrderObject& item, const CVerSldrSystemObject& s,
                                              const TakeoffServices& services, const QString& colour,
                                              Problems& problems) {
    VerticalSliderSections vs;
    vs.header = headerOf(item, colour, problems, 0);
    vs.header.style = item.styleCode;
    const FamilyHeader& h = vs.header;
    const double clear = h.clearHeight;
    vs.outerWidth = item.width;
    // The outer sides are the clear height with both cut adjustments added.
    vs.outerHeight = clear + s.heightCutTopAdjustment + s.heightCutBottomAdjustment;
    vs.cill = cillOf(item, services, colour);
    // Works out a sash's glass from the item width, the clear height and the drop, then its panel
    // from that glass.
    const auto sash = [&](const QString& name, double drop) {
        VerticalSliderSections::Sash out;
        out.glassWidth = GetVSGlassWidth(name, item.width, s);
        out.glassHeight = GetVSGlassHeight(name, clear, drop, s);
        out.panelWidth = GetVSPanelWidth(name, out.glassWidth, s);
        out.panelHeight = GetVSPanelHeight(name, out.glassHeight, s);
        return out;
    };
    const QString top = QStringLiteral("Top"), bottom = QStringLiteral("Bottom");
    vs.top = sash(top, item.drop);
    vs.bottom = sash(bottom, item.drop);

    // Balances: each sash's weight and height with the side's adjustment;
    // a bottom sash lower than the top one is taken at the equal drop.
    const auto balance = [&](const QString& name, const VerticalSliderSections::Sash& at, double sashHeight,
                             double adjustment, bool up) {
        VerticalSliderBalance b;
        b.sash = name;
        b.weight = roundBalanceWeight(GetVSPanelWeight(services, name, item.doorGlass, at.panelHeight, at.panelWidth,
                                                       at.glassWidth, at.glassHeight, s, item));
        b.length = adjustment + sashHeight;
        // Converts millimetres to inches and rounds the top down and the bottom up. A length of
        // 1000 mm is 39.37 inches, so the top gives 39 and the bottom 40.
        b.inches = up ? std::ceil(b.length / 25.4) : std::floor(b.length / 25.4);
        const QString material = GetVSBalanceMat(services, name, s.balanceRule, b.length, b.weight);
        // When the balance rule yields no material, the code reads "No Rule".
        b.code = material.isEmpty() ? QStringLiteral("No Rule") : codeBefore(material);
        return b;
    };
    // Only the bottom balance length uses this height. When the bottom panel is shorter than the
    // top panel, it is recomputed at the equal-glass drop, while vs.bottom and the bottom weight
    // keep the item's own drop.
    double bottomHeight = vs.bottom.panelHeight;
    if (bottomHeight < vs.top.panelHeight)
        bottomHeight = sash(bottom, GetVSEqualGlassDropHeight(clear, s)).panelHeight;
    vs.topBalance = balance(top, vs.top, vs.top.panelHeight, s.topVentBalance.adjustment, false);
    vs.bottomBalance = balance(bottom, vs.bottom, bottomHeight, s.bottomVentBalance.adjustment, true);

    // The system's report rows filter the outer, cill, panel and balance rows and the length and
    // piece questions.
    const Passes passes = on(s.reportRows);
    auto& out = vs.lines;
    // Built inline rather than by headerText: there is no prefix, and the drop is added after the
    // cill text.
    out.push_back({QStringLiteral("Vertical Slider"),
                   h.style + QStringLiteral("  :  Qty - %1  :  %2 * %3 - ").arg(h.quantity).arg(h.width).arg(h.height) +
                       (h.cillHeight > 1 ? QStringLiteral("Including Cill") : QStringLiteral("No Cill")) +
                       QStringLiteral(",  Drop : %1").arg(item.drop)});
    out.push_back({QStringLiteral("System"), h.systemName});
    if (passes(QStringLiteral("Outer")))
        out.push_back({QStringLiteral("Outer"), QStringLiteral("Top / Bottom : 2 * ") + whole(vs.outerWidth) +
                                                    QStringLiteral(",   Left / Right : 2 * ") + whole(vs.outerHeight)});
    if (vs.cill.present && passes(QStringLiteral("Cill"))) out.push_back(cillLine(vs.cill));
    out.push_back(kBlank);
    const auto glass = [&](const char* title, const VerticalSliderSections::Sash& at) {
        out.push_back({QLatin1String(title), whole(at.glassWidth) + QStringLiteral(" * ") + whole(at.glassHeight) +
                                                 QStringLiteral("  :  ") + h.glassText});
    };
    // Both glass rows are always written; the report-row filter does not touch them.
    glass("Top Vent Glass", vs.top);
    glass("Bottom Vent Glass", vs.bottom);
    if (passes(QStringLiteral("Vent Panel"))) {
        out.push_back(kBlank);
        out.push_back({QStringLiteral("Panel"), QStringLiteral("Top Panel ") + whole(vs.top.panelWidth) +
                                                    QStringLiteral(" * ") + whole(vs.top.panelHeight) +
                                                    QStringLiteral(",  Bottom Panel ") + whole(vs.bottom.panelWidth) +
                                                    QStringLiteral(" * ") + whole(vs.bottom.panelHeight)});
    }
    // Each balance prints as "<code> - 1000 mm (39 inch) - 12.5 kg", with the weight to one
    // decimal place.
    if (passes(QStringLiteral("Vent Balance")))
        for (const VerticalSliderBalance* b : {&vs.topBalance, &vs.bottomBalance})
            out.push_back({QStringLiteral("Balance %1 Panel").arg(b->sash),
                           b->code + QStringLiteral(" - ") + whole(b->length) + QStringLiteral(" mm (") +
                               whole(b->inches) + QStringLiteral(" inch) - ") + cFormat("%.1f", b->weight) +
                               QStringLiteral(" kg")});
    // The vent and outer answers are written unfiltered, while the lengths and pieces below use
    // the system filter.
    answerRows(out, item.ventAnswers, kEvery);
    answerRows(out, item.outerAnswers, kEvery);
    lengthRows(out, item, clear, services, passes);
    pieceRows(out, item, services, passes);
    return vs;
}

// form matters only for the handle colour prefix on the vent answers.
PatioSections patioSections(const CPatioOrderObject& item, const CPatioSystemObject& s,
                            const TakeoffServices& services, const QString& colour, Problems& problems,
                            WorkOrderForm form) {
    PatioSections p;
    p.header = headerOf(item, colour, problems, CSlidingOrderItem::kMullions);
    const FamilyHeader& h = p.header;
    p.outerWidth = item.width;
    p.outerHeight = h.clearHeight;
    p.cill = cillOf(item, services, colour);
    p.slidingGlassHeight = GetPGlassHeight(h.clearHeight, s);
    p.fixedGlassHeight = GetPGlassHeightFixed(h.clearHeight, s);
    for (int leaf = 1; leaf <= h.leaves; ++leaf) {
        FamilyLeaf l;
        l.number = leaf;
        const QChar kind = leafKind(h.style, leaf);
        // A leaf whose style character is 'F' is fixed and takes the fixed glass height; every
        // other leaf takes the sliding height.
        l.fixed = kind == QLatin1Char('F');
        l.glassWidth = item.sectionWidths[std::size_t(leaf - 1)];
        l.glassHeight = l.fixed ? p.fixedGlassHeight : p.slidingGlassHeight;
        // The members and the rail width come from the rail geometry, while railLength is the
        // panel's whole width from GetPPanelWidth.
        const LeafWidth rail = GetPPanelRailWidth(h.style, leaf, l.glassWidth, s, problems);
        l.patioRail = rail.width;
        l.leftMember = rail.leftMember;
        l.rightMember = rail.rightMember;
        l.railLength = GetPPanelWidth(h.style, leaf, l.glassWidth, s, problems).width;
        l.height = GetPPanelHeight(l.glassHeight, s, QString(kind));
        p.leaves.push_back(l);
    }

    const Passes passes = on(s.reportRows);
    auto& out = p.lines;
    out.push_back({QStringLiteral("Patio Door"), headerText(QStringLiteral("P-"), h)});
    out.push_back({QStringLiteral("System"), h.systemName});
    // The blank row that opens the outer block is written only when the "Outer" rows pass the
    // filter.
    if (passes(QStringLiteral("Outer"))) {
        out.push_back(kBlank);
        out.push_back({QStringLiteral("Outer Top / Bottom"), QStringLiteral("2 * ") + whole(p.outerWidth)});
        out.push_back({QStringLiteral("Outer Left / Right"), QStringLiteral("2 * ") + whole(p.outerHeight)});
    }
    if (p.cill.present && passes(QStringLiteral("Cill"))) out.push_back(cillLine(p.cill));
    out.push_back(kBlank);
    for (const FamilyLeaf& l : p.leaves)
        out.push_back({QStringLiteral("Panel Glass %1").arg(l.number),
                       whole(l.glassWidth) + QStringLiteral(" * ") + whole(l.glassHeight) + QStringLiteral("  :  ") +
                           h.glassText});
    out.push_back(kBlank);
    // A fixed panel shows only its members, because it has no rails to cut.
    if (passes(QStringLiteral("Patio Panel")))
        for (const FamilyLeaf& l : p.leaves)
            out.push_back({QStringLiteral("Panel %1").arg(l.number),
                           l.fixed ? QStringLiteral("Fixed : ") + l.members()
                                   : whole(l.railLength) + QStringLiteral(" * ") + whole(l.height) +
                                         QStringLiteral("   :   ") + l.members() + QStringLiteral("   :   Rail : ") +
                                         whole(l.patioRail)});
    // Only the Concise form with a handle colour other than "Default" adds the prefix. For
    // example, colour "Black" and the answer "H1 - Lever" give "Black - H1 - Lever" on any
    // question starting "Handle".
    const bool handleColour = form == WorkOrderForm::Concise && item.handleColour != QLatin1String("Default");
    answerRows(out, item.ventAnswers, passes, [&](const QString& question, const QString& answer) {
        return handleColour && question.startsWith(QLatin1String("Handle"))
                   ? item.handleColour + QStringLiteral(" - ") + answer
                   : answer;
    });
    answerRows(out, item.outerAnswers, passes);
    lengthRows(out, item, h.clearHeight, services, passes);
    pieceRows(out, item, services, passes);
    return p;
}

// Any capital 'F' anywhere in the bare style counts, since the match is case-sensitive.
bool isNotAFoldingDoor(const QString& bare) { return bare.contains(QLatin1Char('F')); }

// Bold weight 700 at font height 18, with the card twice the picture's width (widthFactor 2).
ItemCard notAFoldingDoorCard(const QImage& picture) {
    CardStyle caption;
    caption.divisor = 1;
    caption.widthFactor = 2;
    caption.fontHeight = 18;
    caption.lineSpacing = 24;
    caption.cut = 0;
    caption.fontWeight = 700;
    return makeItemCard(picture, {kNotAFoldingDoor}, caption);
}

// When there is no listed picture, the built-in picture is chosen by the mid rail: variant 1 with
// a mid rail, 0 without.
QImage foldingDoorPicture(const CFoldingDoorOrderObject& item, const CFoldingDoorSystemObject* system,
                          const QString& systemFolder) {
    const QString style = orderentry::bareStyle(item.styleCode);
    const QImage listed = listedPicture(system, style, systemFolder);
    if (!listed.isNull()) return listed;
    return GetFDoorBMP(style, item.midRailChoice == QLatin1String("Yes") ? 1 : 0);
}

// Without a listed picture, built-in variant 0 of the bare style is used.
QImage sliderPicture(const CSecGlzOrderObject& item, const CSecGlzSystemObject* system, const QString& systemFolder) {
    const QString style = orderentry::bareStyle(item.styleCode);
    const QImage listed = listedPicture(system, style, systemFolder);
    return listed.isNull() ? GetSecGlzBMP(style, 0) : listed;
}

// Without a listed picture, built-in variant 0 of the bare style is used.
QImage patioPicture(const CPatioOrderObject& item, const CPatioSystemObject* system, const QString& systemFolder) {
    const QString style = orderentry::bareStyle(item.styleCode);
    const QImage listed = listedPicture(system, style, systemFolder);
    return listed.isNull() ? GetPatioBMP(style, 0) : listed;
}

// The vertical slider uses the system's single work-order picture name, not a per-style list. Its
// fallback is the built-in picture of the full style code.
QImage verticalSliderPicture(const CVerSldrOrderObject& item, const CVerSldrSystemObject* system,
                             const QString& systemFolder) {
    const QImage own = system ? readPicture(systemFolder, system->woPictureName) : QImage();
    return own.isNull() ? GetVerSldrBMP(item.styleCode) : own;
}

}  // namespace qel
