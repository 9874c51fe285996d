#pragma once
// The pages the family editors share (the folding door, patio and slider
// editors most of them; the window and door editors the lists, the
// picture, the question walk and "Save"), as page-kit descriptions over
// any record with the family's common field names (outer, rails, beads,
// question and rule lists, report rows, pictures). Each family's table
// picks and configures them.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "data/MemberBlocks.h"
#include "systems/PageKit.h"

// A field of the family's record as a FieldRef, in the page tables (each
// family's file defines sys(o), its record).
#define QEL_REF(expr) [](CObject& o) -> FieldRef { return &(sys(o).expr); }

namespace qel::systems::sliding {

// Drop-down entries from the editor's data.
QStringList glassEntries(const WorkingCopy& copy);        // "code - description" of every "Glass" material
QStringList styleLengthCategories(const WorkingCopy& copy);
QStringList glassRuleNames(const WorkingCopy& copy);      // with the empty entry first
QStringList lengthRuleNames(const WorkingCopy& copy);
QStringList lengthAdjustmentRuleNames(const WorkingCopy& copy);
QStringList balanceRuleNames(const WorkingCopy& copy);    // each name once

// The style codes of a table, in table order (empty rows left out).
template <class Table>
QStringList styleCodes(Table table) {
    QStringList out;
    for (const auto& row : table)
        if (!row.empty()) out << row.code();
    return out;
}

FieldDesc field(const QString& name, const QString& label, FieldKind kind, std::function<FieldRef(CObject&)> ref,
                const QString& box = {});
FieldDesc dropDown(const QString& name, const QString& label, std::function<FieldRef(CObject&)> ref,
                   QStringList choices, bool sorted);

// Whether a member page shows "M Rail Insert :".
enum class MidRail { Shown, Hidden, Absent };

struct LengthPageSetup {
    QString objectName, caption, prefix;
    std::function<LeafMemberBlock&(CObject&)> block;
    QString overlapLabel;  // empty: the page neither loads nor writes the overlap
    MidRail midRail = MidRail::Shown;
    bool glassInsert = true;       // a hidden "Glass Insert :" carried
    bool bottomRailInsert = true;  // a hidden "B Rail Insert :" carried
};
PageDesc lengthPage(const LengthPageSetup& s);

// The patio "D Panel Material": its two lists and total only.
PageDesc panelPage(const QString& objectName, const QString& caption, const QString& prefix,
                   std::function<double&(CObject&)> total, std::function<MaterialList&(CObject&)> length,
                   std::function<MaterialList&(CObject&)> pieces);

// An outer frame (or sash): whole or decimal thicknesses.
template <class Thickness>
PageDesc outerPage(const QString& objectName, const QString& caption, const QString& prefix,
                   std::function<OuterFrameBlockOf<Thickness>&(CObject&)> block);

PageDesc railPage(const QString& objectName, const QString& prefix, std::function<RailBlock&(CObject&)> block);
PageDesc beadPage(const QString& objectName, const QString& prefix, std::function<BeadBlock&(CObject&)> block);

PageDesc materialQuestionPage(const QString& objectName, const QString& prefix,
                              std::function<Collection<CMatInLenQObject>&(CObject&)> length,
                              std::function<Collection<CMatInPieceQObject>&(CObject&)> pieces);

// "Material Attachment Rules" (no styles), "Style Attachment Rules" or,
// with minimums, "Style Length Attachment Rules".
PageDesc rulesPage(const QString& objectName, const QString& caption, const QString& prefix,
                   std::function<Collection<CMatRuleObject>&(CObject&)> rules, QStringList styles = {},
                   bool minimums = false);

PageDesc reportPage(const QString& objectName, const QString& prefix, QStringList sections,
                    std::array<bool, 3> sectionFlags, std::function<Collection<CReportObject>&(CObject&)> rows,
                    std::function<QStringList(CObject&)> questions);

PageDesc picturePage(const QString& objectName, StylePicturePageDesc pictures);

// A sliding family's sheet before its pages: the caption stays the title,
// no "&Notes" or "&Identify"; the System page's "nameEdit" and "notesEdit"
// are the record's name and notes.
SheetDesc sheetFrame(const QString& familyCode, const QString& objectName, const QString& caption,
                     std::function<QString&(CObject&)> name, std::function<QString&(CObject&)> notes);
// The work-order picture page at the end of the sheet; a new name carries
// its files over.
void addPicturePage(SheetDesc& sheet, const QString& objectName, const StylePicturePageDesc& pictures);

// The general questions page: one list of questions with typed answers.
PageDesc generalQuestionPage(const QString& objectName, const QString& caption,
                             std::function<TextMap&(CObject&)> questions, const QString& deleteNothing = {});

// The vent and outer questions with the rules list, and the length rules
// (and, for the patio, the length adjustment) to apply.
PageDesc ventOuterPage(const QString& objectName, std::function<TextMap&(CObject&)> vent,
                       std::function<TextMap&(CObject&)> outer, std::function<FieldRef(CObject&)> lengthRules,
                       std::function<FieldRef(CObject&)> lengthAdjustment = {});

// The system picture of a System page ("Insert picture of System").
PictureDesc systemPicture(std::function<QString&(CObject&)> fileName, std::function<QString(const QString&)> byKey);

// "Save" of a System page: the named fields of the page stored at once
// (checked first, only those the user changed, so that an untouched value
// stays exact), then `saved` shown. `page` gives the page the fields are
// on once the sheet is built.
ActionDesc saveFieldsAction(const QString& box, std::function<const PageDesc&()> page, QStringList fields,
                            QString saved);

// Questions of the record in "Update Questions" order: the text maps given,
// then the in-piece and the in-length material questions.
QStringList questionsOf(std::initializer_list<const TextMap*> maps, const Collection<CMatInPieceQObject>& pieces,
                        const Collection<CMatInLenQObject>& lengths);

// What the folding door and vertical slider tables spell alike over their
// records' common fields (name, notes, pictureName, panelGlass, beads, the
// question and attachment rule lists).
template <class R>
struct RecordPages {
    static R& of(CObject& o) { return static_cast<R&>(o); }

    // The sheet frame over the record's name and notes.
    static SheetDesc frame(const QString& familyCode, const QString& objectName, const QString& caption) {
        return sheetFrame(
            familyCode, objectName, caption, [](CObject& o) -> QString& { return of(o).name; },
            [](CObject& o) -> QString& { return of(o).notes; });
    }
    // The System page's first two fields, "nameEdit" and "notesEdit".
    static void addNameAndNotes(PageDesc& p) {
        p.fields.push_back(field(QStringLiteral("nameEdit"), QStringLiteral("Name of System : "), FieldKind::Text,
                                 [](CObject& o) -> FieldRef { return &of(o).name; }));
        p.fields.push_back(field(QStringLiteral("notesEdit"), QStringLiteral("System Notes : "),
                                 FieldKind::MultiLineText, [](CObject& o) -> FieldRef { return &of(o).notes; }));
    }
    struct Decimal {
        const char* name;
        const char* label;
        double R::*member;
    };
    // Decimal fields of one box (the labour prices).
    static void addDecimals(PageDesc& p, const QString& box, std::initializer_list<Decimal> decimals) {
        for (const Decimal& d : decimals) {
            const auto m = d.member;
            p.fields.push_back(field(QLatin1String(d.name), QLatin1String(d.label), FieldKind::Decimal,
                                     [m](CObject& o) -> FieldRef { return &(of(o).*m); }, box));
        }
    }
    // "Panel Glass : ", a sorted drop-down of the glass materials.
    static FieldDesc panelGlass(const QString& box) {
        FieldDesc glass = field(QStringLiteral("panelGlassCombo"), QStringLiteral("Panel Glass : "),
                                FieldKind::DropDown, [](CObject& o) -> FieldRef { return &of(o).panelGlass; }, box);
        glass.sorted = true;
        glass.entries = &glassEntries;
        return glass;
    }
    // "Insert picture of System", named after the key.
    static PictureDesc picture() {
        return systemPicture([](CObject& o) -> QString& { return of(o).pictureName; },
                             [](const QString& key) { return R::pictureNameFor(key); });
    }
    // The bead, material question and material attachment rule pages, in
    // that order: "<cls>BeadPage", "<cls>MatQuestPage", "<cls>AttchRulesPage".
    static void addListPages(SheetDesc& s, const QString& cls, const QString& prefix) {
        s.pages.push_back(
            beadPage(cls + QStringLiteral("BeadPage"), prefix, [](CObject& o) -> BeadBlock& { return of(o).beads; }));
        s.pages.push_back(materialQuestionPage(
            cls + QStringLiteral("MatQuestPage"), prefix,
            [](CObject& o) -> Collection<CMatInLenQObject>& { return of(o).lengthQuestions; },
            [](CObject& o) -> Collection<CMatInPieceQObject>& { return of(o).pieceQuestions; }));
        s.pages.push_back(rulesPage(cls + QStringLiteral("AttchRulesPage"), QStringLiteral("Material Attachment Rules"),
                                    prefix,
                                    [](CObject& o) -> Collection<CMatRuleObject>& { return of(o).attachmentRules; }));
    }
};

}  // namespace qel::systems::sliding
