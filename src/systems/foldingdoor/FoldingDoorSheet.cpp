/*
 * Builds the folding door system editor's SheetDesc. Its pages read and write a
 * CFoldingDoorSystemObject through accessor lambdas. makeSheet assembles the System page, the
 * outer page, one length page per kMembers entry, then rail, list, rules, report and style picture
 * pages, plus the defaults for a new system. Every accessor reaches the record through sys, so the
 * pages hold no data of their own. foldingDoorSheetDesc builds the result on first call, keeps it
 * in a function-local static, and hands the same object to every caller.
 */
#include "systems/foldingdoor/FoldingDoorSheet.h"

#include "data/FoldingDoorSystemObject.h"
#include "systems/SlidingPages.h"
#include "takeoff/StyleTables.h"

namespace qel::systems {

namespace {

using R = CFoldingDoorSystemObject;
using namespace sliding;
using Pages = RecordPages<R>;

// Every page accessor reaches the record behind the edited object through this one call, which
// RecordPages<R>::of carries out.
R& sys(CObject& o) { return Pages::of(o); }


// Window-caption prefix shared by this sheet's pages: the System, outer, length, rail, list, rules
// and report pages all receive it.
const QString kPrefix = QStringLiteral("Folding Door System Dialog - ");

// Style codes from the folding door style table. They feed the picture page and, with the cutting
// names appended, the choices of both rule pages.
QStringList styles() { return styleCodes(GetFDStylesArray()); }

// Fills the System page in group order: name and notes, the four door-type drop-downs, the overlap
// and insert sizes, eight labour prices, then the Defaults box.
PageDesc systemPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CFoldingDoorSysPage");
    p.caption = QStringLiteral("System");
    p.captionPrefix = kPrefix;
    Pages::addNameAndNotes(p);
    const QString type = QStringLiteral("Door Type");
    for (FieldDesc f : {dropDown(QStringLiteral("openingCombo"), QStringLiteral("Open In / Out : "), QEL_REF(opening),
                                 {QStringLiteral("Open In"), QStringLiteral("Open Out")}, true),
                        dropDown(QStringLiteral("thresholdCombo"), QStringLiteral("Threshold : "), QEL_REF(threshold),
                                 {QStringLiteral("Low Threshold Type 1"), QStringLiteral("Low Threshold Type 2"),
                                  QStringLiteral("Normal")},
                                 true),
                        dropDown(QStringLiteral("rollerCombo"), QStringLiteral("Roller : "), QEL_REF(roller),
                                 {QStringLiteral("Standard"), QStringLiteral("Top / Bottom Roller")}, true),
                        dropDown(QStringLiteral("outerCuttingCombo"), QStringLiteral("Outer Cutting : "),
                                 QEL_REF(outerCutting),
                                 {QStringLiteral("Mitre"), QStringLiteral("Square"),
                                  QStringLiteral("Mitre Top, Square Bottom")},
                                 false)}) {
        // f is a copy of each initializer element, so it can take a box before being pushed; all
        // four drop-downs land in the Door Type group.
        f.box = type;
        p.fields.push_back(f);
    }
    const QString sizes = QStringLiteral("Overlaps and Inserts");
    p.fields.push_back(field(QStringLiteral("topOverlapEdit"), QStringLiteral("Top Overlap : "), FieldKind::Decimal,
                             QEL_REF(topOverlap), sizes));
    p.fields.push_back(field(QStringLiteral("heightCutTopAdjEdit"), QStringLiteral("Height Cut Top Adj : "),
                             FieldKind::Decimal, QEL_REF(heightCutTopAdjustment), sizes));
    p.fields.push_back(field(QStringLiteral("bottomOverlapEdit"), QStringLiteral("Bottom Overlap : "),
                             FieldKind::Decimal, QEL_REF(bottomOverlap), sizes));
    p.fields.push_back(field(QStringLiteral("heightCutBottomAdjEdit"), QStringLiteral("Height Cut Btm Adj : "),
                             FieldKind::Decimal, QEL_REF(heightCutBottomAdjustment), sizes));
    p.fields.push_back(field(QStringLiteral("glassInsertEdit"), QStringLiteral("Glass Insert : "), FieldKind::Decimal,
                             QEL_REF(glassInsert), sizes));
    // Labour prices go through the kit as name, label and member triples, all placed in the Labour
    // box in this order.
    Pages::addDecimals(p, QStringLiteral("Labour"),
                       {{"outerLabourEdit", "Outer Labour : ", &R::outerLabour},
                        {"cillLabourEdit", "Cill Labour : ", &R::cillLabour},
                        {"panelLabourEdit", "Panel Labour : ", &R::panelLabour},
                        {"slLabourEdit", "SL Labour : ", &R::slLabour},
                        {"lLabourEdit", "L Labour : ", &R::lLabour},
                        {"dlLabourEdit", "DL Labour : ", &R::dlLabour},
                        {"eLabourEdit", "E Labour : ", &R::eLabour},
                        {"mlLabourEdit", "ML Labour : ", &R::mlLabour}});
    const QString defaults = QStringLiteral("Defaults");
    p.fields.push_back(Pages::panelGlass(defaults));
    FieldDesc category = field(QStringLiteral("styleLengthCategoryCombo"),
                               QStringLiteral("Style Length Rule Category : "), FieldKind::DropDown,
                               QEL_REF(styleLengthRuleCategory), defaults);
    // The category drop-down is sorted, and its entries point at styleLengthCategories rather than
    // holding a fixed list.
    category.sorted = true;
    category.entries = &styleLengthCategories;
    p.fields.push_back(category);
    p.pictures.push_back(Pages::picture());
    return p;
}

// The caption, member type and overlap label of each length page, in tab order.
struct Member {
    const char* type;
    const char* overlap;  // "" for none
};
// This order is the tab order of the length pages, and it matches the length sections in
// foldingDoorReportSections from H through SL. Adding or moving a member means changing both
// lists. F and R carry no overlap label.
const Member kMembers[] = {{"H", "Outer Ovlap :"}, {"F", ""},           {"R", ""},          {"E", "Outer Ovlap :"},
                           {"L", "Outer Ovlap :"}, {"MS", "Ovlap :"},   {"ML", "Ovlap :"},  {"DS", "Ovlap :"},
                           {"DL", "Ovlap :"},      {"SS", "Ovlap :"},   {"SL", "Ovlap :"}};

// Turns one kMembers entry into a length page; for H the object name becomes
// CFoldingDoorSysHLenPage and the caption becomes H Length Material.
PageDesc memberPage(const Member& m) {
    const QString type = QLatin1String(m.type);
    LengthPageSetup s;
    s.objectName = QStringLiteral("CFoldingDoorSys%1LenPage").arg(type);
    s.caption = type + QStringLiteral(" Length Material");
    s.prefix = kPrefix;
    // By member type, never by position.
    s.block = [type](CObject& o) -> LeafMemberBlock& { return *sys(o).memberBlock(type); };
    s.overlapLabel = QLatin1String(m.overlap);
    return lengthPage(s);
}

// Report questions are the piece and length questions only, with no extra text maps, whereas the
// patio also passes its vent and outer maps.
QStringList questions(CObject& o) {
    const R& r = sys(o);
    return questionsOf({}, r.pieceQuestions, r.lengthQuestions);
}

// Pages are pushed in display order: System, Outer, the eleven length pages, Rail, the kit's list
// pages, the two rules pages, Report, then the style picture pages.
SheetDesc makeSheet() {
    SheetDesc s = Pages::frame(QStringLiteral("FD"), QStringLiteral("CFoldingDoorSysSheet"),
                               QStringLiteral("Folding Door System Dialog"));
    s.pages.push_back(systemPage());
    // The outer page is instantiated for std::int32_t over a WholeOuterFrameBlock, whereas the
    // sliding sheets use double over an OuterFrameBlock.
    s.pages.push_back(outerPage<std::int32_t>(QStringLiteral("CFoldingDoorSysOuterPage"),
                                              QStringLiteral("Folding Door Outer"), kPrefix,
                                              [](CObject& o) -> WholeOuterFrameBlock& { return sys(o).outer; }));
    for (const Member& m : kMembers) s.pages.push_back(memberPage(m));
    s.pages.push_back(railPage(QStringLiteral("CFoldingDoorSysRailPage"), kPrefix,
                               [](CObject& o) -> RailBlock& { return sys(o).rails; }));
    Pages::addListPages(s, QStringLiteral("CFoldingDoorSys"), kPrefix);
    // Both rule pages offer the style codes followed by the same three outer cutting choices that
    // the System page lists.
    const QStringList cutStyles = styles() + QStringList{QStringLiteral("Mitre"), QStringLiteral("Square"),
                                                         QStringLiteral("Mitre Top, Square Bottom")};
    s.pages.push_back(rulesPage(QStringLiteral("CFoldingDoorSysStyleRulesPage"),
                                QStringLiteral("Style Attachment Rules"), kPrefix,
                                [](CObject& o) -> Collection<CMatRuleObject>& { return sys(o).styleRules; },
                                cutStyles));
    s.pages.push_back(rulesPage(QStringLiteral("CFoldingDoorSysStyleLenRulesPage"),
                                QStringLiteral("Style Length Attachment Rules"), kPrefix,
                                [](CObject& o) -> Collection<CMatRuleObject>& { return sys(o).styleLengthRules; },
                                cutStyles, true));
    // Report rows use the fixed section list below, pass all three section flags as false, and
    // take their questions from the function above.
    s.pages.push_back(reportPage(QStringLiteral("CFoldingDoorSysReportPage"), kPrefix, foldingDoorReportSections(),
                                 {false, false, false},
                                 [](CObject& o) -> Collection<CReportObject>& { return sys(o).reportRows; },
                                 &questions));
    StylePicturePageDesc pictures;
    pictures.styles = styles();
    pictures.pictures = [](CObject& o) -> TextMap& { return sys(o).stylePictures; };
    pictures.availability = [](CObject& o) -> TextMap& { return sys(o).styleAvailability; };
    pictures.systemName = [](CObject& o) -> QString& { return sys(o).name; };
    addPicturePage(s, QStringLiteral("CFoldingDoorSysWOPicPage"), pictures);
    // A new system starts on one entry of each door-type drop-down, and each value here must match
    // a text in that drop-down's list.
    s.newDefaults = [](CObject& o) {
        R& r = sys(o);
        r.opening = QStringLiteral("Open Out");
        r.threshold = QStringLiteral("Normal");
        r.roller = QStringLiteral("Standard");
        r.outerCutting = QStringLiteral("Mitre");
    };
    return s;
}

#undef QEL_REF

}  // namespace

// Outer and Cill come first, then one Length section per kMembers type in the same order, then the
// rails, additional material and bead.
const QStringList& foldingDoorReportSections() {
    static const QStringList sections = {
        "Outer",     "Cill",      "H Length",  "F Length",  "R Length", "E Length",
        "L Length",  "MS Length", "ML Length", "DS Length", "DL Length", "SS Length",
        "SL Length", "Top Rail",  "Bottom Rail", "Additional Material", "Bead"};
    return sections;
}

// Built on first call; C++ initialises the static once even with concurrent callers, and the
// returned reference stays valid until the program exits.
const SheetDesc& foldingDoorSheetDesc() {
    static const SheetDesc desc = makeSheet();
    return desc;
}

}  // namespace qel::systems
