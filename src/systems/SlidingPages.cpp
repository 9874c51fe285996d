/*
 * Builds the descriptions that the sliding-system sheets are assembled from: pages, fields,
 * material lists, actions, the sheet frame and the entry lists for its drop-downs. Each builder
 * only fills a description with names, captions and accessor lambdas. Each accessor takes the
 * record being edited (a CObject) and reaches into one block of it, so a single description serves
 * any record. A length list is paired with its thickness field through the field's name, so both
 * must be built with the same string. The entry functions read the WorkingCopy's sources and give
 * an empty list when the needed source is not loaded.
 */
#include "systems/SlidingPages.h"

#include "data/MaterialObject.h"
#include "data/SystemDoc.h"
#include "platform/Services.h"

namespace qel::systems::sliding {

namespace {

// Short aliases for the two list kinds, used in the list() calls below.
constexpr auto L = ListKind::InLength;
constexpr auto P = ListKind::InPieces;

// Gathers the name of every record in one CSystemDoc collection, picked by member pointer, in
// forEachRecord order; duplicates are kept, and the list is empty when no systems document is
// loaded.
template <class T>
QStringList namesOf(const WorkingCopy& copy, Collection<T> CSystemDoc::*list) {
    QStringList out;
    if (!copy.sources().systems) return out;
    (copy.sources().systems->*list).map.forEachRecord([&](const QString&, const T& c) { out << c.name; });
    return out;
}

// Builds one material list description. The total argument is the FieldDesc name of the thickness
// field the list is paired with; it stays empty for pieces lists, which have no pair.
MaterialListDesc list(const QString& name, const QString& group, ListKind kind,
                      std::function<MaterialList&(CObject&)> l, const QString& total = {}) {
    MaterialListDesc s;
    s.name = name;
    s.group = group;
    s.kind = kind;
    s.list = std::move(l);
    s.total = total;
    return s;
}

// Shared start of every page built here; prefix becomes the caption prefix.
PageDesc basePage(const QString& objectName, const QString& caption, const QString& prefix, PageKind kind) {
    PageDesc p;
    p.objectName = objectName;
    p.caption = caption;
    p.captionPrefix = prefix;
    p.kind = kind;
    return p;
}

}  // namespace

// One "code - description" entry for each material whose category is exactly "Glass", in the
// materials' key order. The comparison is case-sensitive.
QStringList glassEntries(const WorkingCopy& copy) {
    QStringList out;
    if (!copy.sources().materials) return out;
    for (const auto& [key, m] : copy.sources().materials->inKeyOrder())
        if (m->materialCategory == QLatin1String("Glass")) out << m->code + QStringLiteral(" - ") + m->description;
    return out;
}

QStringList styleLengthCategories(const WorkingCopy& copy) { return namesOf(copy, &CSystemDoc::styleLengthRules); }

// A leading empty entry lets the drop-down show no glass rule; rules named A and B give {"", "A",
// "B"}.
QStringList glassRuleNames(const WorkingCopy& copy) {
    return QStringList{QString()} + namesOf(copy, &CSystemDoc::glassRules);
}

QStringList lengthRuleNames(const WorkingCopy& copy) { return namesOf(copy, &CSystemDoc::lengthRules); }

QStringList lengthAdjustmentRuleNames(const WorkingCopy& copy) {
    return namesOf(copy, &CSystemDoc::lengthAdjustRules);
}

// Several balance rule records may share one name. Each non-empty name is listed once, in
// first-seen order: names "X", "", "X", "Y" give {"X", "Y"}.
QStringList balanceRuleNames(const WorkingCopy& copy) {
    QStringList out;
    if (!copy.sources().systems) return out;
    copy.sources().systems->balanceRules.map.forEachRecord([&](const QString&, const CBalanceRuleObject& r) {
        if (!r.ruleName.isEmpty() && !out.contains(r.ruleName)) out << r.ruleName;
    });
    return out;
}

// The box argument names the group box the field is placed in.
FieldDesc field(const QString& name, const QString& label, FieldKind kind, std::function<FieldRef(CObject&)> ref,
                const QString& box) {
    FieldDesc f;
    f.name = name;
    f.label = label;
    f.kind = kind;
    f.ref = std::move(ref);
    f.box = box;
    return f;
}

FieldDesc dropDown(const QString& name, const QString& label, std::function<FieldRef(CObject&)> ref,
                   QStringList choices, bool sorted) {
    FieldDesc f = field(name, label, FieldKind::DropDown, std::move(ref));
    f.choices = std::move(choices);
    f.sorted = sorted;
    return f;
}

// Field order on the page: overlap (only when a label is given), glass insert (hidden), rail
// insert, mid rail insert (absent, hidden or shown), bottom rail insert (hidden), then the total
// width thickness. Hidden fields stay in the description, so they still map to the record's
// values.
PageDesc lengthPage(const LengthPageSetup& s) {
    PageDesc p = basePage(s.objectName, s.caption, s.prefix, PageKind::Fields);
    p.materialPicker = true;
    const auto block = s.block;
    // Turns a double member of LeafMemberBlock into a FieldRef accessor. The block accessor and
    // the member pointer are captured by value, so the accessors keep working after the setup
    // struct is gone.
    const auto ref = [block](double LeafMemberBlock::*m) {
        return [block, m](CObject& o) -> FieldRef { return &(block(o).*m); };
    };
    if (!s.overlapLabel.isEmpty())
        p.fields.push_back(field(QStringLiteral("overlapEdit"), s.overlapLabel, FieldKind::Decimal,
                                 ref(&LeafMemberBlock::overlap)));
    if (s.glassInsert) {
        FieldDesc g = field(QStringLiteral("glassInsertEdit"), QStringLiteral("Glass Insert :"), FieldKind::Decimal,
                            ref(&LeafMemberBlock::glassInsert));
        g.hidden = true;
        p.fields.push_back(g);
    }
    p.fields.push_back(field(QStringLiteral("railInsertEdit"), QStringLiteral("Rail Insert :"), FieldKind::Decimal,
                             ref(&LeafMemberBlock::railInsert)));
    // MidRail::Hidden still adds the field, only hidden; MidRail::Absent leaves it out.
    if (s.midRail != MidRail::Absent) {
        FieldDesc m = field(QStringLiteral("midRailInsertEdit"), QStringLiteral("M Rail Insert :"),
                            FieldKind::Decimal, ref(&LeafMemberBlock::midRailInsert));
        m.hidden = s.midRail == MidRail::Hidden;
        p.fields.push_back(m);
    }
    if (s.bottomRailInsert) {
        FieldDesc b = field(QStringLiteral("bottomRailInsertEdit"), QStringLiteral("B Rail Insert :"),
                            FieldKind::Decimal, ref(&LeafMemberBlock::bottomRailInsert));
        b.hidden = true;
        p.fields.push_back(b);
    }
    p.fields.push_back(field(QStringLiteral("totalWidthEdit"), QStringLiteral("Total Width Thickness : "),
                             FieldKind::Decimal, ref(&LeafMemberBlock::totalWidthThickness)));
    // The length list is paired with "totalWidthEdit", the name of the total field pushed just
    // above.
    MaterialListDesc length = list(QStringLiteral("length"), QStringLiteral("Length Material"), L,
                                   [block](CObject& o) -> MaterialList& { return block(o).lengthMaterials; },
                                   QStringLiteral("totalWidthEdit"));
    length.adjustment = true;
    length.removeSubtracts = false;
    MaterialListDesc pieces = list(QStringLiteral("pieces"), QStringLiteral("Pieces Material"), P,
                                   [block](CObject& o) -> MaterialList& { return block(o).pieceMaterials; });
    // A piece transfer waits for a typed quantity.
    pieces.quantityStart = 0;
    p.lists = {length, pieces};
    return p;
}

// Same two lists as lengthPage, with a pieces group titled "Material / Box", but only the total
// width field. The double accessor is wrapped so that the field gets a FieldRef.
PageDesc panelPage(const QString& objectName, const QString& caption, const QString& prefix,
                   std::function<double&(CObject&)> total, std::function<MaterialList&(CObject&)> length,
                   std::function<MaterialList&(CObject&)> pieces) {
    PageDesc p = basePage(objectName, caption, prefix, PageKind::Fields);
    p.materialPicker = true;
    p.fields.push_back(field(QStringLiteral("totalWidthEdit"), QStringLiteral("Total Width Thickness : "),
                             FieldKind::Decimal, [total](CObject& o) -> FieldRef { return &total(o); }));
    MaterialListDesc l = list(QStringLiteral("length"), QStringLiteral("Length Material"), L, std::move(length),
                              QStringLiteral("totalWidthEdit"));
    l.adjustment = true;
    l.removeSubtracts = false;
    MaterialListDesc pc = list(QStringLiteral("pieces"), QStringLiteral("Material / Box"), P, std::move(pieces));
    // As in lengthPage, a piece transfer waits for a typed quantity.
    pc.quantityStart = 0;
    p.lists = {l, pc};
    return p;
}

// Thickness picks the field kind: double gives Decimal fields and std::int32_t gives Whole ones.
// Each of the three sides adds a thickness field "<name>Total" and a length list "<name>" paired
// with it, both in the side's group box. "topWidth", for example, gives the field "topWidthTotal"
// in "Top Width Material". A per-box pieces list comes last.
template <class Thickness>
PageDesc outerPage(const QString& objectName, const QString& caption, const QString& prefix,
                   std::function<OuterFrameBlockOf<Thickness>&(CObject&)> block) {
    using B = OuterFrameBlockOf<Thickness>;
    PageDesc p = basePage(objectName, caption, prefix, PageKind::Fields);
    p.materialPicker = true;
    const FieldKind kind = std::is_same_v<Thickness, double> ? FieldKind::Decimal : FieldKind::Whole;
    struct Side {
        const char* name;
        const char* group;
        Thickness B::*total;
        MaterialList B::*materials;
    };
    const Side sides[] = {{"topWidth", "Top Width Material", &B::topWidthThickness, &B::topWidthMaterials},
                          {"bottomWidth", "Bottom Width Material", &B::bottomWidthThickness, &B::bottomWidthMaterials},
                          {"height", "Height Material", &B::heightThickness, &B::heightMaterials}};
    for (const Side& s : sides) {
        const QString name = QLatin1String(s.name);
        const QString total = name + QStringLiteral("Total");
        // The member pointers are copied into locals so that each lambda captures values rather
        // than the loop's reference, which changes each pass.
        const auto t = s.total;
        const auto m = s.materials;
        p.fields.push_back(field(total, QStringLiteral("Thickness : "), kind,
                                 [block, t](CObject& o) -> FieldRef { return &(block(o).*t); },
                                 QLatin1String(s.group)));
        MaterialListDesc l = list(name, QLatin1String(s.group), L,
                                  [block, m](CObject& o) -> MaterialList& { return block(o).*m; }, total);
        l.adjustment = true;
        // Unlike the leaf and panel pages, these length lists also set keepAdjustment.
        l.keepAdjustment = true;
        p.lists.push_back(l);
    }
    // The per-box list keeps the defaults of list(): no adjustment column and no paired total.
    p.lists.push_back(list(QStringLiteral("box"), QStringLiteral("Material / Box"), P,
                           [block](CObject& o) -> MaterialList& { return block(o).perBoxMaterials; }));
    return p;
}

// The template is defined only in this file, so these two explicit instantiations are the only
// thickness types that other files can link against.
template PageDesc outerPage<double>(const QString&, const QString&, const QString&,
                                    std::function<OuterFrameBlockOf<double>&(CObject&)>);
template PageDesc outerPage<std::int32_t>(const QString&, const QString&, const QString&,
                                          std::function<OuterFrameBlockOf<std::int32_t>&(CObject&)>);

// Builds three rail groups (top, bottom, mid). Each has a DecimalAsWhole thickness field
// "<name>Total" and a length list paired with it. No adjustment is set on these lists. The two
// mid-rail position fields come after all the rail fields.
PageDesc railPage(const QString& objectName, const QString& prefix, std::function<RailBlock&(CObject&)> block) {
    PageDesc p = basePage(objectName, QStringLiteral("Rail"), prefix, PageKind::Fields);
    p.materialPicker = true;
    struct Rail {
        const char* name;
        const char* group;
        const char* label;
        double RailBlock::*total;
        MaterialList RailBlock::*materials;
    };
    const Rail rails[] = {
        {"topRail", "Top Rail Materials", "Top Rail Thickness : ", &RailBlock::topRailThickness,
         &RailBlock::topRailMaterials},
        {"bottomRail", "Bottom Rail Materials", "Bottom Rail Thickness : ", &RailBlock::bottomRailThickness,
         &RailBlock::bottomRailMaterials},
        {"midRail", "Mid Rail Materials", "Mid Rail Thickness : ", &RailBlock::midRailThickness,
         &RailBlock::midRailMaterials}};
    for (const Rail& r : rails) {
        const QString name = QLatin1String(r.name);
        const QString total = name + QStringLiteral("Total");
        const auto t = r.total;
        const auto m = r.materials;
        p.fields.push_back(field(total, QLatin1String(r.label), FieldKind::DecimalAsWhole,
                                 [block, t](CObject& o) -> FieldRef { return &(block(o).*t); },
                                 QLatin1String(r.group)));
        p.lists.push_back(list(name, QLatin1String(r.group), L,
                               [block, m](CObject& o) -> MaterialList& { return block(o).*m; }, total));
    }
    p.fields.push_back(field(QStringLiteral("midRailFromBottom"), QStringLiteral("Mid Rail from Bottom = "),
                             FieldKind::Decimal,
                             [block](CObject& o) -> FieldRef { return &block(o).midRailFromBottom; }));
    // The label itself tells the user the value is subtracted from "Mid Rail from Bottom".
    p.fields.push_back(field(QStringLiteral("midRailFromStile"),
                             QStringLiteral("Mid Rail from Stile = Mid Rail from Bottom - "), FieldKind::Decimal,
                             [block](CObject& o) -> FieldRef { return &block(o).midRailFromStile; }));
    return p;
}

// The two insert fields share the "Insert on Actual Glass" box. The width and height totals pair
// by name with the "width" and "height" lists, and a per-box pieces list follows. All four fields
// are DecimalAsWhole.
PageDesc beadPage(const QString& objectName, const QString& prefix, std::function<BeadBlock&(CObject&)> block) {
    PageDesc p = basePage(objectName, QStringLiteral("Bead"), prefix, PageKind::Fields);
    p.materialPicker = true;
    const QString insert = QStringLiteral("Insert on Actual Glass");
    p.fields.push_back(field(QStringLiteral("insertHeight"), QStringLiteral("Height :"), FieldKind::DecimalAsWhole,
                             [block](CObject& o) -> FieldRef { return &block(o).insertHeight; }, insert));
    p.fields.push_back(field(QStringLiteral("insertWidth"), QStringLiteral("Width :"), FieldKind::DecimalAsWhole,
                             [block](CObject& o) -> FieldRef { return &block(o).insertWidth; }, insert));
    p.fields.push_back(field(QStringLiteral("widthTotal"), QStringLiteral("Total Width Thickness : "),
                             FieldKind::DecimalAsWhole,
                             [block](CObject& o) -> FieldRef { return &block(o).totalWidthThickness; },
                             QStringLiteral("Width Material")));
    p.fields.push_back(field(QStringLiteral("heightTotal"), QStringLiteral("Total Height Thickness : "),
                             FieldKind::DecimalAsWhole,
                             [block](CObject& o) -> FieldRef { return &block(o).totalHeightThickness; },
                             QStringLiteral("Height Material")));
    p.lists.push_back(list(QStringLiteral("width"), QStringLiteral("Width Material"), L,
                           [block](CObject& o) -> MaterialList& { return block(o).materials.width; },
                           QStringLiteral("widthTotal")));
    p.lists.push_back(list(QStringLiteral("height"), QStringLiteral("Height Material"), L,
                           [block](CObject& o) -> MaterialList& { return block(o).materials.height; },
                           QStringLiteral("heightTotal")));
    p.lists.push_back(list(QStringLiteral("box"), QStringLiteral("Material / Box"), P,
                           [block](CObject& o) -> MaterialList& { return block(o).materials.perBox; }));
    return p;
}

// Page of in-length and in-pieces material questions, with the size adjustment turned off.
PageDesc materialQuestionPage(const QString& objectName, const QString& prefix,
                              std::function<Collection<CMatInLenQObject>&(CObject&)> length,
                              std::function<Collection<CMatInPieceQObject>&(CObject&)> pieces) {
    PageDesc p = basePage(objectName, QStringLiteral("Material Questions"), prefix, PageKind::MaterialQuestions);
    p.materialQuestions.lengthQuestions = std::move(length);
    p.materialQuestions.pieceQuestions = std::move(pieces);
    p.materialQuestions.sizeAdjustment = false;
    return p;
}

// Always sets lengthAdjustment. Only the styles list and the minimums flag vary between callers.
PageDesc rulesPage(const QString& objectName, const QString& caption, const QString& prefix,
                   std::function<Collection<CMatRuleObject>&(CObject&)> rules, QStringList styles, bool minimums) {
    PageDesc p = basePage(objectName, caption, prefix, PageKind::Rules);
    p.rules.rules = std::move(rules);
    p.rules.lengthAdjustment = true;
    p.rules.styles = std::move(styles);
    p.rules.minimums = minimums;
    return p;
}

// sectionFlags holds exactly three flags, one per report section flag the page shows.
PageDesc reportPage(const QString& objectName, const QString& prefix, QStringList sections,
                    std::array<bool, 3> sectionFlags, std::function<Collection<CReportObject>&(CObject&)> rows,
                    std::function<QStringList(CObject&)> questions) {
    PageDesc p = basePage(objectName, QStringLiteral("Report"), prefix, PageKind::ReportFlags);
    p.report.sections = std::move(sections);
    p.report.sectionFlags = sectionFlags;
    p.report.rows = std::move(rows);
    p.report.questions = std::move(questions);
    return p;
}

PageDesc picturePage(const QString& objectName, StylePicturePageDesc pictures) {
    // The sheet's title stays while it shows.
    PageDesc p = basePage(objectName, QStringLiteral("Picture"), QString(), PageKind::StylePictures);
    p.stylePictures = std::move(pictures);
    return p;
}

// Frame of a sheet without notes or identify buttons, and with both title texts cleared. The name
// and notes accessors are bound to the fields "nameEdit" and "notesEdit", which the sheet's pages
// must use under those names.
SheetDesc sheetFrame(const QString& familyCode, const QString& objectName, const QString& caption,
                     std::function<QString&(CObject&)> name, std::function<QString&(CObject&)> notes) {
    SheetDesc s;
    s.familyCode = familyCode;
    s.objectName = objectName;
    s.caption = caption;
    s.notesButton = false;
    s.identifyButton = false;
    s.titleExisting.clear();
    s.titleNew.clear();
    s.nameField = QStringLiteral("nameEdit");
    s.notesField = QStringLiteral("notesEdit");
    s.name = std::move(name);
    s.notes = std::move(notes);
    return s;
}

// Besides adding the page, this sets the sheet's renamed hook, so that renaming the record also
// renames its style pictures in the system folder under the old name. Any earlier hook is
// replaced. The picture description is copied into the hook.
void addPicturePage(SheetDesc& sheet, const QString& objectName, const StylePicturePageDesc& pictures) {
    sheet.pages.push_back(picturePage(objectName, pictures));
    sheet.renamed = [pictures](WorkingCopy& copy, const QString& oldName) {
        renameStylePictures(pictures, copy.record(), copy.sources().systemFolder, oldName);
    };
}

// No caption prefix is set here. The deleteNothing text is replaced only when non-empty, so an
// empty argument keeps the TextQuestionListDesc default.
PageDesc generalQuestionPage(const QString& objectName, const QString& caption,
                             std::function<TextMap&(CObject&)> questions, const QString& deleteNothing) {
    PageDesc p;
    p.objectName = objectName;
    p.caption = caption;
    p.kind = PageKind::TextQuestions;
    TextQuestionListDesc general;
    general.name = QStringLiteral("generalQuestions");
    general.group = QStringLiteral("General Questions");
    if (!deleteNothing.isEmpty()) general.deleteNothing = deleteNothing;
    general.map = std::move(questions);
    general.answersField = true;
    p.textQuestions.lists = {general};
    return p;
}

// Two question lists share the rules list: vent questions on rule side 0 and outer questions on
// side 1, each with its own refusal text. Only the vent list sets a "Nothing to Delete" message.
// The length-rule drop-down takes its entries from lengthRuleNames. The length-adjustment
// drop-down is added only when its accessor is non-empty.
PageDesc ventOuterPage(const QString& objectName, std::function<TextMap&(CObject&)> vent,
                       std::function<TextMap&(CObject&)> outer, std::function<FieldRef(CObject&)> lengthRules,
                       std::function<FieldRef(CObject&)> lengthAdjustment) {
    // The sheet's title stays while it shows.
    PageDesc p = basePage(objectName, QStringLiteral("Vent-Outer-Length Rules"), QString(), PageKind::TextQuestions);
    p.textQuestions.rulesList = true;
    TextQuestionListDesc v;
    v.name = QStringLiteral("ventQuestions");
    v.group = QStringLiteral("Vent Questions");
    v.refusal = QStringLiteral("Select Vent Rules first.!!!");
    v.deleteNothing = QStringLiteral("Nothing to Delete.!!!");
    v.map = std::move(vent);
    v.ruleSide = 0;
    TextQuestionListDesc o;
    o.name = QStringLiteral("outerQuestions");
    o.group = QStringLiteral("Outer Questions");
    o.refusal = QStringLiteral("Select Outer Rules first.!!!");
    o.map = std::move(outer);
    o.ruleSide = 1;
    p.textQuestions.lists = {v, o};
    FieldDesc rules = field(QStringLiteral("lengthRulesCombo"), QStringLiteral("Length Rules to be applied : "),
                            FieldKind::DropDown, std::move(lengthRules));
    rules.sorted = true;
    rules.entries = &lengthRuleNames;
    p.fields.push_back(rules);
    if (lengthAdjustment) {
        FieldDesc adj = field(QStringLiteral("lengthAdjCombo"), QStringLiteral("Length Adj to be applied : "),
                              FieldKind::DropDown, std::move(lengthAdjustment));
        adj.sorted = true;
        adj.entries = &lengthAdjustmentRuleNames;
        p.fields.push_back(adj);
    }
    return p;
}

// byKey supplies the default file name. The box shares its title with the label.
PictureDesc systemPicture(std::function<QString&(CObject&)> fileName, std::function<QString(const QString&)> byKey) {
    PictureDesc pic;
    pic.name = QStringLiteral("systemPicture");
    pic.label = QStringLiteral("Insert picture of System");
    pic.pasteText = QStringLiteral("&Paste");
    pic.fileName = std::move(fileName);
    pic.defaultName = std::move(byKey);
    pic.limit = 250;
    pic.box = QStringLiteral("Insert picture of System");
    return pic;
}

// Builds a Save button. Every named field is checked first, and the first problem shows a warning
// and stops before anything is written. Only fields whose typed text differs from the record's
// stored text are written, all within one saveAtOnce call, yet every listed field is then marked
// stored. With fields {a, b} and only b edited, just b is written and both are marked. The page is
// fetched when the button runs, and each name must exist on it, because p.field(n) is dereferenced
// unchecked.
ActionDesc saveFieldsAction(const QString& box, std::function<const PageDesc&()> page, QStringList fields,
                            QString saved) {
    ActionDesc save;
    save.name = QStringLiteral("saveButton");
    save.text = QStringLiteral("Save");
    save.box = box;
    save.run = [page = std::move(page), fields = std::move(fields), saved = std::move(saved)](WorkingCopy& copy,
                                                                                             FieldValues& values) {
        const PageDesc& p = page();
        for (const QString& n : fields) {
            if (const auto problem = fieldProblem(*p.field(n), values.text(n))) {
                platform::messageBox(*problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
                return;
            }
        }
        QStringList changed;
        for (const QString& n : fields)
            if (values.text(n) != fieldText(*p.field(n), copy.record())) changed << n;
        copy.saveAtOnce([&](CObject& rec) {
            for (const QString& n : changed) writeField(*p.field(n), rec, values.text(n));
        });
        values.markStored(fields);
        platform::messageBox(saved);
    };
    return save;
}

// Collects question texts: those of each TextMap in the order given, then all piece questions,
// then all length questions. Duplicates are kept.
QStringList questionsOf(std::initializer_list<const TextMap*> maps, const Collection<CMatInPieceQObject>& pieces,
                        const Collection<CMatInLenQObject>& lengths) {
    QStringList out;
    for (const TextMap* m : maps) m->forEach([&](const QString& q, const QString&) { out << q; });
    pieces.map.forEachRecord([&](const QString&, const CMatInPieceQObject& q) { out << q.question; });
    lengths.map.forEachRecord([&](const QString&, const CMatInLenQObject& q) { out << q.question; });
    return out;
}

}  // namespace qel::systems::sliding
