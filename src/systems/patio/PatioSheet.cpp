/*
 * Builds the sheet descriptions of both sliding families from one table. slidingSheet turns a
 * SlidingSheetSetup into a SheetDesc; the patio's makeSheet calls it, and so does the horizontal
 * slider's. Every page reaches its data through setup.fields, which views the edited CObject as
 * SlidingSystemFields, so one set of accessor lambdas serves both record types. The patio flag
 * adds the D panel page and the length adjustment, sets the inner member layout of the length
 * pages, and puts vent and outer questions in the report. patioSheetDesc builds the patio sheet
 * once and caches it.
 */
#include "systems/patio/PatioSheet.h"

#include "data/PatioSystemObject.h"
#include "systems/SlidingPages.h"
#include "takeoff/StyleTables.h"

namespace qel::systems {

namespace {

using namespace sliding;

// The System page of the patio and the horizontal slider.
PageDesc systemPage(const SlidingSheetSetup& s) {
    // fields is copied out of s so the accessors capture the function pointer by value. They stay
    // valid after the setup, a local of the caller, is gone.
    const auto fields = s.fields;
    // ref turns a member pointer of SlidingSystemFields into an accessor; for example,
    // ref(&F::glassInsert) returns, for the edited object o, a FieldRef to &fields(o).glassInsert.
    const auto ref = [fields](auto member) {
        return [fields, member](CObject& o) -> FieldRef { return &(fields(o).*member); };
    };
    PageDesc p;
    p.objectName = s.classPrefix + QStringLiteral("Page");
    p.caption = QStringLiteral("System");
    p.captionPrefix = s.prefix;
    using F = SlidingSystemFields;
    p.fields.push_back(field(QStringLiteral("nameEdit"), QStringLiteral("Name of System : "), FieldKind::Text,
                             ref(&F::name)));
    p.fields.push_back(field(QStringLiteral("notesEdit"), QStringLiteral("System Notes : "),
                             FieldKind::MultiLineText, ref(&F::notes)));
    const QString sizes = QStringLiteral("Overlaps and Inserts");
    p.fields.push_back(field(QStringLiteral("topOverlapEdit"), QStringLiteral("Top Overlap : "), FieldKind::Decimal,
                             ref(&F::topOverlap), sizes));
    p.fields.push_back(field(QStringLiteral("heightCutTopAdjEdit"), QStringLiteral("Height Cut Top Adj : "),
                             FieldKind::Decimal, ref(&F::heightCutTopAdjustment), sizes));
    p.fields.push_back(field(QStringLiteral("bottomOverlapEdit"), QStringLiteral("Bottom Overlap : "),
                             FieldKind::Decimal, ref(&F::bottomOverlap), sizes));
    p.fields.push_back(field(QStringLiteral("heightCutBottomAdjEdit"), QStringLiteral("Height Cut Btm Adj : "),
                             FieldKind::Decimal, ref(&F::heightCutBottomAdjustment), sizes));
    p.fields.push_back(field(QStringLiteral("glassInsertEdit"), QStringLiteral("Glass Insert : "), FieldKind::Decimal,
                             ref(&F::glassInsert), sizes));
    // Outer cutting offers only Mitre and sits in the sizes box instead of a group of its own.
    FieldDesc cutting = dropDown(QStringLiteral("outerCuttingCombo"), QStringLiteral("Outer Cutting : "),
                                 ref(&F::outerCutting), {QStringLiteral("Mitre")}, false);
    cutting.box = sizes;
    p.fields.push_back(cutting);
    const QString labour = QStringLiteral("Labour");
    // Name, label and member triples for the seven labour prices; each becomes a Decimal field in
    // the Labour box, in this order.
    struct Price {
        const char* name;
        const char* label;
        double F::*member;
    };
    const Price prices[] = {{"outerLabourEdit", "Outer Labour : ", &F::outerLabour},
                            {"cillLabourEdit", "Cill Labour : ", &F::cillLabour},
                            {"panelLabourEdit", "Panel Labour : ", &F::panelLabour},
                            {"iLabourEdit", "I Labour : ", &F::iLabour},
                            {"i2LabourEdit", "I2 Labour : ", &F::i2Labour},
                            {"lLabourEdit", "L Labour : ", &F::lLabour},
                            {"mlLabourEdit", "ML Labour : ", &F::mlLabour}};
    for (const Price& pr : prices)
        p.fields.push_back(field(QLatin1String(pr.name), QLatin1String(pr.label), FieldKind::Decimal,
                                 ref(pr.member), labour));
    const QString defaults = QStringLiteral("Defaults");
    FieldDesc glass = field(QStringLiteral("panelGlassCombo"), QStringLiteral("Panel Glass : "), FieldKind::DropDown,
                            ref(&F::panelGlass), defaults);
    glass.sorted = true;
    glass.entries = &glassEntries;
    p.fields.push_back(glass);
    FieldDesc rule = field(QStringLiteral("glassRuleCombo"), QStringLiteral("Glass Rule : "), FieldKind::DropDown,
                           ref(&F::glassRule), defaults);
    rule.sorted = true;
    rule.entries = &glassRuleNames;
    p.fields.push_back(rule);
    // woDisplayMaterial stays a field of the page but is hidden from view.
    FieldDesc wo = field(QStringLiteral("woDispMaterialEdit"), QStringLiteral("WO Disp Material : "),
                         FieldKind::Text, ref(&F::woDisplayMaterial), defaults);
    wo.hidden = true;
    p.fields.push_back(wo);
    // The system picture edits pictureName and is handed the family's pictureNameFor function
    // alongside it.
    p.pictures.push_back(systemPicture([fields](CObject& o) -> QString& { return fields(o).pictureName; },
                                       s.pictureNameFor));
    return p;
}

}  // namespace

// Appends pages in display order: System, Outer, six length pages, Rail, Bead, the D Panel (patio
// only), material questions, two rules pages, vent/outer rules, Report, then the picture pages.
// Which pages appear, and how the length pages are set up, follows setup.patio.
SheetDesc slidingSheet(const SlidingSheetSetup& setup) {
    const auto fields = setup.fields;
    const QString& cls = setup.classPrefix;
    // The frame gets the same name and notes accessors that the System page edits.
    SheetDesc s = sheetFrame(setup.familyCode, cls + QStringLiteral("Sheet"), setup.caption,
                             [fields](CObject& o) -> QString& { return fields(o).name; },
                             [fields](CObject& o) -> QString& { return fields(o).notes; });
    s.pages.push_back(systemPage(setup));
    // The outer caption and prefix are separate setup fields because the slider's outer prefix
    // differs from its sheet prefix.
    s.pages.push_back(outerPage<double>(cls + QStringLiteral("OuterPage"), setup.outerCaption, setup.outerPrefix,
                                        [fields](CObject& o) -> OuterFrameBlock& { return fields(o).outer; }));
    struct Member {
        const char* type;
        const char* patioOverlap;
        const char* sliderOverlap;
    };
    // Each member type has an overlap label for the patio and one for the slider; I2 has an empty
    // label on the slider.
    const Member members[] = {{"I", "Panel Ovlap :", "Outer Ovlap :"}, {"I2", "Panel Ovlap :", ""},
                              {"L", "Outer Ovlap :", "Outer Ovlap :"}, {"R", "Outer Ovlap :", "Outer Ovlap :"},
                              {"MS", "Ovlap :", "Ovlap :"},            {"ML", "Ovlap :", "Ovlap :"}};
    for (const Member& m : members) {
        const QString type = QLatin1String(m.type);
        LengthPageSetup l;
        l.objectName = cls + type + QStringLiteral("LenPage");
        l.caption = type + QStringLiteral(" Length Material");
        l.prefix = setup.prefix;
        // By member type, never by position.
        l.block = [fields, type](CObject& o) -> LeafMemberBlock& { return *fields(o).memberBlock(type); };
        l.overlapLabel = QLatin1String(setup.patio ? m.patioOverlap : m.sliderOverlap);
        if (setup.patio) {
            const bool inner = type.startsWith(QLatin1Char('I'));
            l.midRail = inner ? MidRail::Absent : MidRail::Hidden;
            l.bottomRailInsert = !inner;
            l.glassInsert = type != QLatin1String("I2");
        }
        s.pages.push_back(lengthPage(l));
    }
    s.pages.push_back(railPage(cls + QStringLiteral("RailPage"), setup.prefix,
                               [fields](CObject& o) -> RailBlock& { return fields(o).rails; }));
    s.pages.push_back(beadPage(cls + QStringLiteral("BeadPage"), setup.prefix,
                               [fields](CObject& o) -> BeadBlock& { return fields(o).beads; }));
    // Only the patio object has a panel block, so the cast to CPatioSystemObject stays inside this
    // branch. The page edits total width thickness and the panel's length and piece materials.
    if (setup.patio) {
        auto panel = [](CObject& o) -> PanelBlock& { return static_cast<CPatioSystemObject&>(o).panel; };
        s.pages.push_back(panelPage(
            cls + QStringLiteral("DPanelPage"), QStringLiteral("D Panel Material"), setup.prefix,
            [panel](CObject& o) -> double& { return panel(o).totalWidthThickness; },
            [panel](CObject& o) -> MaterialList& { return panel(o).lengthMaterials; },
            [panel](CObject& o) -> MaterialList& { return panel(o).pieceMaterials; }));
    }
    s.pages.push_back(materialQuestionPage(
        cls + QStringLiteral("MatQuestPage"), setup.prefix,
        [fields](CObject& o) -> Collection<CMatInLenQObject>& { return fields(o).lengthQuestions; },
        [fields](CObject& o) -> Collection<CMatInPieceQObject>& { return fields(o).pieceQuestions; }));
    s.pages.push_back(rulesPage(cls + QStringLiteral("AttchRulesPage"), QStringLiteral("Material Attachment Rules"),
                                setup.prefix,
                                [fields](CObject& o) -> Collection<CMatRuleObject>& { return fields(o).attachmentRules; }));
    s.pages.push_back(rulesPage(cls + QStringLiteral("StyleRulesPage"), QStringLiteral("Style Attachment Rules"),
                                setup.prefix,
                                [fields](CObject& o) -> Collection<CMatRuleObject>& { return fields(o).styleRules; },
                                setup.styles + QStringList{QStringLiteral("Mitre")}));
    // Stays empty for the slider; the patio binds it to CPatioSystemObject::lengthAdjustment.
    std::function<FieldRef(CObject&)> lengthAdjustment;
    if (setup.patio)
        lengthAdjustment = [](CObject& o) -> FieldRef { return &static_cast<CPatioSystemObject&>(o).lengthAdjustment; };
    s.pages.push_back(ventOuterPage(
        cls + QStringLiteral("VORulesPage"), [fields](CObject& o) -> TextMap& { return fields(o).ventQuestions; },
        [fields](CObject& o) -> TextMap& { return fields(o).outerQuestions; },
        [fields](CObject& o) -> FieldRef { return &fields(o).lengthRules; }, lengthAdjustment));
    // Copied into a bool so the report lambda captures it by value instead of referring to setup.
    const bool patio = setup.patio;
    s.pages.push_back(reportPage(
        cls + QStringLiteral("ReportPage"), setup.prefix, setup.reportSections, setup.sectionFlags,
        [fields](CObject& o) -> Collection<CReportObject>& { return fields(o).reportRows; },
        [fields, patio](CObject& o) {
            const SlidingSystemFields& r = fields(o);
            // The patio passes its vent and outer question maps ahead of the piece and length
            // questions; the slider passes none.
            if (patio) return questionsOf({&r.ventQuestions, &r.outerQuestions}, r.pieceQuestions, r.lengthQuestions);
            return questionsOf({}, r.pieceQuestions, r.lengthQuestions);
        }));
    StylePicturePageDesc pictures;
    pictures.styles = setup.styles;
    pictures.pictures = [fields](CObject& o) -> TextMap& { return fields(o).stylePictures; };
    pictures.availability = [fields](CObject& o) -> TextMap& { return fields(o).styleAvailability; };
    pictures.systemName = [fields](CObject& o) -> QString& { return fields(o).name; };
    addPicturePage(s, cls + QStringLiteral("WOPicPage"), pictures);
    // The only default of a new sliding system is the single outer cutting choice, Mitre.
    s.newDefaults = [fields](CObject& o) { fields(o).outerCutting = QStringLiteral("Mitre"); };
    return s;
}

namespace {

// Precondition: o is a CPatioSystemObject. The static_cast is unchecked, and the result is that
// object's SlidingSystemFields part.
SlidingSystemFields& patioFields(CObject& o) { return static_cast<CPatioSystemObject&>(o); }

// With patio set, every patio-only page and option is built, and the outer page shares the sheet's
// caption prefix.
SheetDesc makeSheet() {
    SlidingSheetSetup s;
    s.familyCode = QStringLiteral("P");
    s.classPrefix = QStringLiteral("CPatioSys");
    s.caption = QStringLiteral("Patio System Dialog");
    s.prefix = QStringLiteral("Patio System Dialog - ");
    s.outerPrefix = s.prefix;
    s.outerCaption = QStringLiteral("Patio Outer");
    s.fields = &patioFields;
    s.pictureNameFor = &CPatioSystemObject::pictureNameFor;
    // The table's last, empty row is no style.
    s.styles = styleCodes(GetPStylesArray());
    s.reportSections = patioReportSections();
    s.sectionFlags = {true, true, false};
    s.patio = true;
    return slidingSheet(s);
}

}  // namespace

// Patio report sections are split by panel type, not per length member as on the slider.
const QStringList& patioReportSections() {
    static const QStringList sections = {"Outer", "Cill", "Patio Panel", "Dummy Panel", "Bead"};
    return sections;
}

// Built on first call; the static is initialised once even with concurrent callers.
const SheetDesc& patioSheetDesc() {
    static const SheetDesc desc = makeSheet();
    return desc;
}

}  // namespace qel::systems
