/*
 * Builds, once, the table that drives the vertical slider system editor; the page kit turns it
 * into dialog pages. makeSheet orders the pages: the system page of fields, three outer frame
 * pages (outer, top vent, bottom vent), the shared list pages, style attachment rules, vent and
 * outer questions, report and picture. Every field and list reaches the record through an accessor
 * lambda that takes the generic object and goes through sys, so one table serves every record the
 * editor opens. verSldrSheetDesc keeps the result in a function-local static, and callers only
 * read it.
 */
#include "systems/verslider/VerSldrSheet.h"

#include "data/VerSldrSystemObject.h"
#include "systems/SlidingPages.h"
#include "takeoff/StyleTables.h"

namespace qel::systems {

namespace {

using R = CVerSldrSystemObject;
using namespace sliding;
using Pages = RecordPages<R>;

// Every accessor below goes through this, so each one gets the vertical slider record that
// Pages::of finds for the object the kit passes in.
R& sys(CObject& o) { return Pages::of(o); }


// The short prefix goes on the system and frame page captions, and the long one on the list, rules
// and report pages.
const QString kShortPrefix = QStringLiteral("Vertical Slider Dialog - ");
const QString kPrefix = QStringLiteral("Vertical Slider System Dialog - ");

PageDesc systemPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CVerSldrSysPage");
    p.caption = QStringLiteral("System");
    p.captionPrefix = kShortPrefix;
    Pages::addNameAndNotes(p);
    const QString sizes = QStringLiteral("Cutting and Inserts");
    p.fields.push_back(field(QStringLiteral("heightCutTopAdjEdit"), QStringLiteral("Height Cut Top Adj : "),
                             FieldKind::Decimal, QEL_REF(heightCutTopAdjustment), sizes));
    p.fields.push_back(field(QStringLiteral("heightCutBottomAdjEdit"), QStringLiteral("Height Cut Btm Adj : "),
                             FieldKind::Decimal, QEL_REF(heightCutBottomAdjustment), sizes));
    p.fields.push_back(field(QStringLiteral("glassInsertEdit"), QStringLiteral("Glass Insert : "), FieldKind::Decimal,
                             QEL_REF(glassInsert), sizes));
    FieldDesc cutting = dropDown(QStringLiteral("outerCuttingCombo"), QStringLiteral("Outer Cutting : "),
                                 QEL_REF(outerCutting), {QStringLiteral("Mitre")}, false);
    cutting.box = sizes;
    p.fields.push_back(cutting);
    // Member pointers to each vent's overlap and balance blocks let one loop build both vents.
    // Each vent gets six fields: four overlaps, the accessory weight and the balance adjustment.
    struct Vent {
        const char* tag;
        const char* box;
        R::Overlaps R::*overlaps;
        R::Balance R::*balance;
    };
    const Vent vents[] = {{"TV", "Top Vent", &R::topVentOverlaps, &R::topVentBalance},
                          {"BV", "Bottom Vent", &R::bottomVentOverlaps, &R::bottomVentBalance}};
    for (const Vent& v : vents) {
        // For tag "TV" the names come out as "tvTopOverlap", "tvAccWeight" and "tvBalanceAdj", the
        // labels as "TV Top Overlap : ", and the box as "Top Vent".
        const QString tag = QLatin1String(v.tag);
        const QString box = QLatin1String(v.box);
        // The member pointers are copied into locals so the lambdas capture them by value. The
        // loop variable refers into the stack array vents, which is gone once systemPage returns,
        // while the lambdas stay in the static table.
        const auto ov = v.overlaps;
        const auto bal = v.balance;
        struct Side {
            const char* name;
            const char* label;
            double R::Overlaps::*member;
        };
        const Side sides[] = {{"TopOverlap", "Top Overlap : ", &R::Overlaps::top},
                              {"BottomOverlap", "Bottom Overlap : ", &R::Overlaps::bottom},
                              {"LeftOverlap", "Left Overlap : ", &R::Overlaps::left},
                              {"RightOverlap", "Right Overlap : ", &R::Overlaps::right}};
        for (const Side& s : sides) {
            // Copied for the same reason as ov: the lambda must not hold a reference into the
            // local sides array.
            const auto m = s.member;
            p.fields.push_back(field(tag.toLower() + QLatin1String(s.name), tag + QLatin1Char(' ') + QLatin1String(s.label),
                                     FieldKind::Decimal,
                                     [ov, m](CObject& o) -> FieldRef { return &((sys(o).*ov).*m); }, box));
        }
        p.fields.push_back(field(tag.toLower() + QStringLiteral("AccWeight"), tag + QStringLiteral(" Acc Weight (Kg) : "),
                                 FieldKind::Decimal,
                                 [bal](CObject& o) -> FieldRef { return &(sys(o).*bal).accessoryWeight; }, box));
        p.fields.push_back(field(tag.toLower() + QStringLiteral("BalanceAdj"), tag + QStringLiteral(" Balance Adj : "),
                                 FieldKind::Decimal,
                                 [bal](CObject& o) -> FieldRef { return &(sys(o).*bal).adjustment; }, box));
    }
    // Three decimals in the "Labour" box, given as name, label and record member.
    Pages::addDecimals(p, QStringLiteral("Labour"),
                       {{"outerLabourEdit", "Outer Labour : ", &R::outerLabour},
                        {"cillLabourEdit", "Cill Labour : ", &R::cillLabour},
                        {"panelLabourEdit", "Panel Labour : ", &R::panelLabour}});
    const QString defaults = QStringLiteral("Defaults");
    p.fields.push_back(Pages::panelGlass(defaults));
    // The glass and balance rule drop-downs store the address of their name tables and are shown
    // sorted.
    FieldDesc rule = field(QStringLiteral("glassRuleCombo"), QStringLiteral("Glass Rule : "), FieldKind::DropDown,
                           QEL_REF(glassRule), defaults);
    rule.sorted = true;
    rule.entries = &glassRuleNames;
    p.fields.push_back(rule);
    FieldDesc balance = field(QStringLiteral("balanceRuleCombo"), QStringLiteral("Balance Rule : "),
                              FieldKind::DropDown, QEL_REF(balanceRule), defaults);
    balance.sorted = true;
    balance.entries = &balanceRuleNames;
    p.fields.push_back(balance);
    p.pictures.push_back(Pages::picture());
    return p;
}

// Gathers the question texts from the vent and outer question maps and from the piece and length
// question collections. The report page receives this function at makeSheet.
QStringList questions(CObject& o) {
    const R& r = sys(o);
    return questionsOf({&r.ventQuestions, &r.outerQuestions}, r.pieceQuestions, r.lengthQuestions);
}

// Family code "VS". The order of push_back calls is the order of the pages.
SheetDesc makeSheet() {
    SheetDesc s = Pages::frame(QStringLiteral("VS"), QStringLiteral("CVerSldrSysSheet"),
                               QStringLiteral("Vertical Slider System Dialog"));
    s.pages.push_back(systemPage());
    struct Frame {
        const char* cls;
        const char* caption;
        OuterFrameBlock R::*block;
    };
    const Frame frames[] = {{"CVerSldrSysOuterPage", "Outer", &R::outer},
                            {"CVerSldrSysTVPage", "Top Vent", &R::topVent},
                            {"CVerSldrSysBVPage", "Bottom Vent", &R::bottomVent}};
    // The three frame pages share one builder and differ only in class name, caption and the
    // OuterFrameBlock member that b selects.
    for (const Frame& f : frames) {
        const auto b = f.block;
        s.pages.push_back(outerPage<double>(QLatin1String(f.cls), QLatin1String(f.caption), kShortPrefix,
                                            [b](CObject& o) -> OuterFrameBlock& { return sys(o).*b; }));
    }
    Pages::addListPages(s, QStringLiteral("CVerSldrSys"), kPrefix);
    // The style codes come from the vertical slider style table, so the rules page offers only
    // those styles.
    s.pages.push_back(rulesPage(QStringLiteral("CVerSldrSysStyleRulesPage"), QStringLiteral("Style Attachment Rules"),
                                kPrefix, [](CObject& o) -> Collection<CMatRuleObject>& { return sys(o).styleRules; },
                                styleCodes(GetVSStylesArray())));
    s.pages.push_back(ventOuterPage(
        QStringLiteral("CVerSldrSysVORulesPage"), [](CObject& o) -> TextMap& { return sys(o).ventQuestions; },
        [](CObject& o) -> TextMap& { return sys(o).outerQuestions; }, QEL_REF(lengthRules)));
    s.pages.push_back(reportPage(QStringLiteral("CVerSldrSysReportPage"), kPrefix, verSldrReportSections(),
                                 {true, true, false},
                                 [](CObject& o) -> Collection<CReportObject>& { return sys(o).reportRows; },
                                 &questions));
    // A single picture named by woPictureName, shown 690 by 460, with the system name passed along
    // next to it.
    StylePicturePageDesc picture;
    picture.singlePicture = [](CObject& o) -> QString& { return sys(o).woPictureName; };
    picture.systemName = [](CObject& o) -> QString& { return sys(o).name; };
    picture.size = QSize(690, 460);
    addPicturePage(s, QStringLiteral("CVerSldrSysWOPicPage"), picture);
    // A new record starts with "Mitre", the only entry of the Outer Cutting drop-down built in
    // systemPage.
    s.newDefaults = [](CObject& o) { sys(o).outerCutting = QStringLiteral("Mitre"); };
    return s;
}

#undef QEL_REF

}  // namespace

// Built on the first call and returned by reference after that. The report page built in makeSheet
// uses these sections.
const QStringList& verSldrReportSections() {
    static const QStringList sections = {"Outer", "Cill", "Vent Panel", "Vent Balance", "Additional Material", "Bead",
                                         "VS - Style Attachment"};
    return sections;
}

// makeSheet runs only on the first call, through C++ static local initialisation. Later calls
// return the same object.
const SheetDesc& verSldrSheetDesc() {
    static const SheetDesc desc = makeSheet();
    return desc;
}

}  // namespace qel::systems
