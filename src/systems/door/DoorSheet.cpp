/*
 * Describes the door system editor as a page-kit sheet that makeSheet assembles from twelve pages:
 * System, four member-list pages, general questions, length rules, material questions, attachment
 * rules, report, glass pieces and a custom low-threshold page. Each field and list is bound to a
 * CDoorSystemObject through QEL_REF or a lambda that casts with sys. doorSheetDesc builds the
 * sheet once and keeps it. The System page's Category button runs whatever chooser has been
 * installed through setDoorCategoryChooser. doorCategoryEntries and doorCategoryChosen collect the
 * window systems' categories and test a door's comma list against one of them.
 */
#include "systems/door/DoorSheet.h"

#include <algorithm>

#include "data/DoorSystemObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "systems/SlidingPages.h"

namespace qel::systems {

namespace {

using S = CDoorSystemObject;

// QEL_REF from SlidingPages expands to sys(o).expr, so this must be declared before the first
// QEL_REF use. It is an unchecked cast, so only door records may be passed.
S& sys(CObject& o) { return static_cast<S&>(o); }

// Like QEL_REF, but yields the QString& that sheet name, notes and picture bindings take.
#define QEL_TEXT(expr) [](CObject& o) -> QString& { return sys(o).expr; }

using sliding::field;

// Short names for the field kinds used by most of the numeric fields below.
constexpr auto W = FieldKind::Whole;
constexpr auto D = FieldKind::Decimal;

// Holds the chooser installed by setDoorCategoryChooser; it stays empty until one is installed.
DoorCategoryChooser& chooser() {
    static DoorCategoryChooser c;
    return c;
}

// Must stay as pages[0] in makeSheet: the Save action below finds this page through
// doorSheetDesc().pages[0]. It reaches it through a lambda run only after the sheet exists,
// because calling doorSheetDesc here would re-enter its own static initialisation. Within a box,
// fields appear in the order they are pushed. "&&" in labels and box titles is shown by Qt as a
// single "&".
PageDesc systemPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CDoorSystemPage");
    p.caption = QStringLiteral("System");
    const char* sy = "Door System";
    p.fields.push_back(field("nameEdit", "Name of System : ", FieldKind::Text, QEL_REF(name), sy));
    FieldDesc opening = field("openingCombo", "Opening : ", FieldKind::DropDown, QEL_REF(opening), sy);
    opening.choices = {QStringLiteral("Open In"), QStringLiteral("Open Out")};
    p.fields.push_back(opening);
    FieldDesc type = field("doorTypeCombo", "Door Type : ", FieldKind::DropDown, QEL_REF(doorType), sy);
    type.choices = {QStringLiteral("Single"), QStringLiteral("Double"), QStringLiteral("Both")};
    p.fields.push_back(type);
    FieldDesc glass = field("doorGlassCombo", "Door Glass = ", FieldKind::DropDown, QEL_REF(defaultDoorGlass), sy);
    glass.sorted = true;
    glass.entries = &sliding::glassEntries;
    p.fields.push_back(glass);
    // Read-only, so this text changes only through the Category button's chooser.
    FieldDesc cats = field("categoriesEdit", "Categories : ", FieldKind::Text, QEL_REF(categories), sy);
    cats.readOnly = true;
    p.fields.push_back(cats);
    p.fields.push_back(field("antiFingerTrapCheck", "Anti Finger Trap", FieldKind::Check, QEL_REF(antiFingerTrap), sy));

    const char* mb = "Stiles, Drips, Bars && Beads";
    p.fields.push_back(field("antiFingerTrapJamAdj", "Anti Finger Trap Jam Adj =", D,
                             QEL_REF(antiFingerTrapJamAdjustment), mb));
    // Each label spells the formula that the value enters as the subtracted term, e.g. Hinge &
    // Lock Stile = Height - value.
    p.fields.push_back(field("hingeLockStile", "Hinge && Lock Stile = Height - ", D, QEL_REF(hingeLockStile), mb));
    p.fields.push_back(field("singleDropDrip", "Single Drop Drip = Width - ", D, QEL_REF(singleDropDrip), mb));
    p.fields.push_back(field("doubleDoorDrip", "Double Door Drip = Width / 2 - ", D, QEL_REF(doubleDoorDrip), mb));
    p.fields.push_back(field("hBarCuttingAdj", "H-Bar Cutting Adjustment = ", D, QEL_REF(hBarCuttingAdjustment), mb));
    p.fields.push_back(field("vBarCuttingAdj", "V-Bar Cutting Adjustment = ", D, QEL_REF(vBarCuttingAdjustment), mb));
    p.fields.push_back(field("beadWidthAdj", "Bead Width Adj = ", D, QEL_REF(beadWidthAdjustment), mb));
    p.fields.push_back(field("beadHeightAdj", "Bead Height Adj = ", D, QEL_REF(beadHeightAdjustment), mb));
    p.fields.push_back(field("midRailAdj", "Mid Rail Adj = ", D, QEL_REF(midRailAdjustment), mb));

    const char* gr = "Mid Rail, Glass && Rails";
    p.fields.push_back(field("midRailFromBottom", "Mid Rail from Bottom = ", D, QEL_REF(midRailFromBottom), gr));
    p.fields.push_back(field("midRailFromStile", "Mid Rail from Stile = Mid Rail from Bottom - ", D,
                             QEL_REF(midRailFromStile), gr));
    p.fields.push_back(field("singleDoorGlassWidth", "Single Door Glass Width = Width - ", D,
                             QEL_REF(singleDoorGlassWidth), gr));
    p.fields.push_back(field("doubleDoorGlassWidth", "Double Door Glass Width = Width / 2 - ", D,
                             QEL_REF(doubleDoorGlassWidth), gr));
    p.fields.push_back(field("topGlassHeight", "Top Glass Height = Height - Mid Rail from Bottom - ", D,
                             QEL_REF(topGlassHeight), gr));
    p.fields.push_back(field("fullGlassHeight", "Full Glass Height = Height - ", D, QEL_REF(fullGlassHeight), gr));
    p.fields.push_back(field("bottomGlassHeight", "Bottom Glass Height = Mid Rail from Bottom - ", D,
                             QEL_REF(bottomGlassHeight), gr));
    p.fields.push_back(field("singleDoorRail", "Single Door Rail = Width - ", D, QEL_REF(singleDoorRail), gr));
    p.fields.push_back(field("doubleDoorRail", "Double Door Rail = Width / 2 - ", D, QEL_REF(doubleDoorRail), gr));

    const char* ov = "Overlaps && Glass Inserts";
    // Overlaps and glass inserts take whole numbers, unlike the decimal adjustments above.
    p.fields.push_back(field("topOverlap", "Top Overlap = ", W, QEL_REF(topOverlap), ov));
    p.fields.push_back(field("bottomOverlap", "Bottom Overlap = ", W, QEL_REF(bottomOverlap), ov));
    p.fields.push_back(field("leftOverlap", "Left Overlap = ", W, QEL_REF(leftOverlap), ov));
    p.fields.push_back(field("rightOverlap", "Right Overlap = ", W, QEL_REF(rightOverlap), ov));
    p.fields.push_back(field("lockStrikeStileOverlap", "Lock && Strike Stile Overlap = ", W,
                             QEL_REF(lockStrikeStileOverlap), ov));
    p.fields.push_back(field("ltBottomOverlap", "LT Bottom Ovlap = ", W, QEL_REF(lowThresholdBottomOverlap), ov));
    p.fields.push_back(field("glassInsertWidth", "Glass Insert on Width = ", W, QEL_REF(glassInsertWidth), ov));
    p.fields.push_back(field("glassInsertHeight", "Glass Insert on Height = ", W, QEL_REF(glassInsertHeight), ov));

    const char* lb = "Labour";
    // Whole numbers, matching the truncating whole-number labour slots of the door family.
    p.fields.push_back(field("singleDoorLabour", "Single Door Labour = ", W, QEL_REF(singleDoorLabour), lb));
    p.fields.push_back(field("singleDoorMidRailLabour", "Single Door with Midrail Labour = ", W,
                             QEL_REF(singleDoorMidRailLabour), lb));
    p.fields.push_back(field("doubleDoorLabour", "Double Door Labour = ", W, QEL_REF(doubleDoorLabour), lb));
    p.fields.push_back(field("doubleDoorMidRailLabour", "Double Door with Midrail Labour = ", W,
                             QEL_REF(doubleDoorMidRailLabour), lb));

    // Pushed last but placed in the "Door System" box; the sheet's notesField refers to it by the
    // name "notesEdit".
    p.fields.push_back(field("notesEdit", "System Notes", FieldKind::MultiLineText, QEL_REF(notes), sy));

    ActionDesc category;
    category.name = QStringLiteral("categoryButton");
    category.text = QStringLiteral("Category");
    category.box = QLatin1String(sy);
    // Hands the chooser the field's current text rather than the record's, so unsaved edits are
    // what gets offered.
    category.run = [](WorkingCopy& copy, FieldValues& values) {
        // An empty std::function converts to false, so the button does nothing until a chooser is
        // installed.
        if (!chooser()) return;
        const QString name = QStringLiteral("categoriesEdit");
        // An empty optional leaves the field untouched; a result is written to the page's values,
        // not to the working copy.
        if (const auto text = chooser()(copy, values.text(name))) values.setText(name, *text);
    };
    p.actions.push_back(category);

    // The labour prices and the door glass.
    p.actions.push_back(sliding::saveFieldsAction(
        QLatin1String(lb), []() -> const PageDesc& { return doorSheetDesc().pages[0]; },
        {"singleDoorLabour", "singleDoorMidRailLabour", "doubleDoorLabour", "doubleDoorMidRailLabour",
         "doorGlassCombo"},
        QStringLiteral("Labour & Glass saved.!!")));

    // Without a key the picture name comes from S::pictureNameFor, the same name the family gives
    // new records.
    p.pictures.push_back(
        sliding::systemPicture(QEL_TEXT(pictureName), [](const QString& key) { return S::pictureNameFor(key); }));
    return p;
}

// A door member list: in length, its category shown, with its total.
struct Member {
    const char* name;
    const char* group;
    const char* totalLabel;
    // Member pointer into the door record; its materials feed the list and its thickness feeds the
    // field named "...Total".
    S::Member S::*member;
};

// Each member yields an in-length list plus a whole-number field in the same box, tied together
// through l.total. For example, "topRail" gives the list "topRail" and the field "topRailTotal",
// labelled "Top Rail Thickness : " and bound to topRail.thickness.
PageDesc memberPage(const char* objectName, const char* caption, std::initializer_list<Member> members) {
    PageDesc p;
    p.objectName = QLatin1String(objectName);
    p.caption = QLatin1String(caption);
    p.materialPicker = true;
    p.pickerWideDescription = false;
    for (const Member& m : members) {
        const QString name = QLatin1String(m.name);
        // The member pointer is copied so the lambdas capture it by value; m refers into the
        // initializer_list, which ends with this call.
        const auto member = m.member;
        MaterialListDesc l;
        l.name = name;
        l.group = QLatin1String(m.group);
        l.kind = ListKind::InLength;
        l.list = [member](CObject& o) -> MaterialList& { return (sys(o).*member).materials; };
        l.total = name + QStringLiteral("Total");
        l.descriptionWidth = 105;
        l.categoryWidth = 60;
        p.lists.push_back(l);
        FieldDesc t;
        t.name = l.total;
        t.label = QLatin1String(m.totalLabel);
        t.kind = FieldKind::Whole;
        t.ref = [member](CObject& o) -> FieldRef { return &(sys(o).*member).thickness; };
        t.box = l.group;
        p.fields.push_back(t);
    }
    return p;
}

// A single in-pieces list, so the material picker is switched to pieces with its own title.
PageDesc glassPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CDoorGlassPage");
    p.caption = QStringLiteral("Glass Additional Material");
    p.materialPicker = true;
    p.pickerWideDescription = false;
    p.pickerKind = ListKind::InPieces;
    p.pickerTitle = QStringLiteral("Piece Material List");
    MaterialListDesc l;
    l.name = QStringLiteral("glassPieces");
    l.group = QStringLiteral("Material in Piece per Glass");
    l.kind = ListKind::InPieces;
    l.list = [](CObject& o) -> MaterialList& { return sys(o).piecesPerGlass; };
    l.descriptionWidth = 165;
    p.lists.push_back(l);
    return p;
}

// A text-question page with one list on rule side 0 and the rules list shown; the rules drop-down
// has no box.
PageDesc lengthRulesPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CDoorLengthRulesPage");
    p.caption = QStringLiteral("Door-Length Rules");
    p.kind = PageKind::TextQuestions;
    p.textQuestions.rulesList = true;
    p.textQuestions.sideRadio = false;
    p.textQuestions.sideHeading = QStringLiteral("Door / Outer");
    p.textQuestions.ventText = QStringLiteral("DOOR");
    TextQuestionListDesc door;
    door.name = QStringLiteral("doorQuestions");
    door.group = QStringLiteral("Door Questions");
    door.deleteNothing = QStringLiteral("Nothing to Delete.!!!");
    door.map = [](CObject& o) -> TextMap& { return sys(o).doorQuestions; };
    door.ruleSide = 0;
    p.textQuestions.lists = {door};
    FieldDesc rules =
        field("lengthRulesCombo", "Length Rules to be applied : ", FieldKind::DropDown, QEL_REF(lengthRules));
    rules.sorted = true;
    rules.entries = &sliding::lengthRuleNames;
    p.fields.push_back(rules);
    return p;
}

PageDesc materialQuestionPage() {
    PageDesc p = sliding::materialQuestionPage(
        QStringLiteral("CDoorMatQuestionPage"), QString(),
        [](CObject& o) -> Collection<CMatInLenQObject>& { return sys(o).lengthQuestions; },
        [](CObject& o) -> Collection<CMatInPieceQObject>& { return sys(o).pieceQuestions; });
    // The shared page is built with an empty prefix, and its caption is replaced here.
    p.caption = QStringLiteral("Door Material Questions");
    return p;
}

// No styles and no minimums, so this is a plain material attachment rules page.
PageDesc rulesPage() {
    return sliding::rulesPage(QStringLiteral("CDoorMatAttachRulesPage"), QStringLiteral("Door Material Attachment Rules"),
                              QString(),
                              [](CObject& o) -> Collection<CMatRuleObject>& { return sys(o).attachmentRules; });
}

QStringList doorQuestions(CObject& o) {
    const S& s = sys(o);
    // Order: general questions, then door questions, then the in-piece and the in-length material
    // questions.
    return sliding::questionsOf({&s.generalQuestions, &s.doorQuestions}, s.pieceQuestions, s.lengthQuestions);
}

PageDesc reportPage() {
    // The report sections come from doorReportSections, so the report rows and section names stay
    // in one place.
    PageDesc p = sliding::reportPage(QStringLiteral("CDoorReportPage"), QString(), doorReportSections(),
                                     {true, true, false},
                                     [](CObject& o) -> Collection<CReportObject>& { return sys(o).reportRows; },
                                     &doorQuestions);
    p.caption = QStringLiteral("Report Page");
    return p;
}

// Carries no fields or lists; PageKind::Custom with kLowThresholdPage selects its content.
PageDesc lowThresholdPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CDoorMatLowTresholdPage");
    p.caption = QStringLiteral("Low Threshold List");
    p.kind = PageKind::Custom;
    p.customKind = kLowThresholdPage;
    return p;
}

// Push order is tab order; systemPage must stay first because Save refers to pages[0], and
// notesReturnPage counts by this same index.
SheetDesc makeSheet() {
    SheetDesc s;
    s.familyCode = QStringLiteral("D");
    s.objectName = QStringLiteral("CDoorSystemSheet");
    s.pages.push_back(systemPage());
    s.pages.push_back(memberPage("CDoorRailPage", "Rail",
                                 {{"topRail", "Top Rail Materials", "Top Rail Thickness : ", &S::topRail},
                                  {"bottomRail", "Bottom Rail Materials", "Bottom Rail Thickness : ", &S::bottomRail},
                                  {"midRail", "Mid Rail Materials", "Mid Rail Thickness : ", &S::midRail}}));
    s.pages.push_back(
        memberPage("CDoorStilePage", "Stile",
                   {{"hingeStile", "Hinge Stile Materials", "Hinge Stile Thickness : ", &S::hingeStile},
                    {"lockStile", "Lock Stile Materials", "Lock Stile Thickness : ", &S::lockStile},
                    {"strikeStile", "Strike Stile Materials", "Strike Stile Thickness : ", &S::strikeStile}}));
    s.pages.push_back(memberPage("CDoorBarPage", "H Bar / V Bar",
                                 {{"hBar", "H-Bar Materials", "H-Bar Thickness : ", &S::hBar},
                                  {"vBar", "V-Bar Materials", "V-Bar Thickness : ", &S::vBar}}));
    s.pages.push_back(memberPage("CDoorBeadDripPage", "Bead / Drip",
                                 {{"bead", "Bead Materials", "Bead Thickness : ", &S::bead},
                                  {"drip", "Drip Materials", "Drip Thickness : ", &S::drip},
                                  {"antiFingerTrapJam", "Anti Finger Trap Jam Materials",
                                   "Anti Finger Trap Jam Thickness : ", &S::antiFingerTrapJam}}));
    s.pages.push_back(sliding::generalQuestionPage(
        QStringLiteral("CDoorGenQuestionPage"), QStringLiteral("Door General Questions"),
        [](CObject& o) -> TextMap& { return sys(o).generalQuestions; }, QStringLiteral("Nothing to Delete.!!!")));
    s.pages.push_back(lengthRulesPage());
    s.pages.push_back(materialQuestionPage());
    s.pages.push_back(rulesPage());
    s.pages.push_back(reportPage());
    s.pages.push_back(glassPage());
    s.pages.push_back(lowThresholdPage());
    s.identifyButton = false;
    // Index 1 is the Rail page pushed second above.
    s.notesReturnPage = 1;  // "Rail"
    // Both titles are cleared, so neither an existing nor a new system gets a title text here.
    s.titleExisting.clear();
    s.titleNew.clear();
    s.nameField = QStringLiteral("nameEdit");
    s.notesField = QStringLiteral("notesEdit");
    // Bind the sheet's name and notes to the record, together with the field names set just above.
    s.name = QEL_TEXT(name);
    s.notes = QEL_TEXT(notes);
    return s;
}

#undef QEL_REF
#undef QEL_TEXT

}  // namespace

const QStringList& doorReportSections() {
    // Fifteen section names, built once; the report page above shows them in this order.
    static const QStringList sections = {
        "Top Rail",     "Bottom Rail", "Mid Rail",   "Hinge Stile",  "Lock Stile",
        "Strike Stile", "Anti Finger Jam", "Drip",   "Top H Bar",    "Top V Bar",
        "Bottom H Bar", "Bottom V Bar", "Fixed Glass", "Additional Material", "Bead"};
    return sections;
}

const SheetDesc& doorSheetDesc() {
    // Built once on the first call; every later call returns the same sheet.
    static const SheetDesc desc = makeSheet();
    return desc;
}

std::optional<QStringList> doorCategoryEntries(const CSystemDoc& systems) {
    const auto all = systems.windowSystems.map.inKeyOrder();
    // nullopt when there are no window systems at all, unlike an empty list when systems exist but
    // none has a category.
    if (all.empty()) return std::nullopt;
    QStringList out;
    for (const auto& [key, s] : all) {
        const QString c = s->category1.trimmed();
        if (c.isEmpty()) continue;
        // Duplicates are found ignoring case and the first spelling is kept; e.g. "Shop", " shop "
        // and "Door" give "Shop" and "Door".
        const bool present = std::any_of(out.begin(), out.end(), [&](const QString& have) {
            return have.compare(c, Qt::CaseInsensitive) == 0;
        });
        if (!present) out << c;
    }
    // The sort ignores case and is stable, so entries that compare equal keep their order of first
    // appearance.
    std::stable_sort(out.begin(), out.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

bool doorCategoryChosen(const QString& categories, const QString& entry) {
    // Splits on commas only and trims each part; entry itself is not trimmed. "Shop, Door" with
    // "door" gives true.
    for (const QString& e : categories.split(QLatin1Char(',')))
        if (e.trimmed().compare(entry, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Replaces any earlier chooser; the Category button uses whichever was installed last.
void setDoorCategoryChooser(DoorCategoryChooser c) { chooser() = std::move(c); }

}  // namespace qel::systems
