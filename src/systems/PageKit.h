#pragma once
// The page kit of the system editors, without widgets: a sheet is a table
// of pages, each page a table of fields and lists bound to fields of the
// record, and every sheet edits a working copy of its system. The family
// folders hold only their tables; the widgets in systems/ui build
// themselves from these descriptions.
//
// A family's editor: a function returning its SheetDesc (one static
// instance), listed in registerSystemsParts (systems/Registration.cpp:
// registerSheetDesc; the wiring tests walk every registered sheet) and in
// registerSystemsUi (systems/ui/Registration.cpp: registerSheetEditor,
// which makes it the browser's View and Add). See systems/window/WinSFSheet.cpp.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "data/OrderMaterialObject.h"
#include "data/Rules.h"
#include "data/SystemSmallRecords.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"
#include "systems/RuleListEngine.h"

namespace qel {
class CMaterialObject;
class CSystemDoc;
class TakeoffServices;
}  // namespace qel

namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class SystemFamily;
class WorkingCopy;

// ------------------------------------------------------------------ fields

enum class FieldKind {
    Text,
    MultiLineText,   // CR LF kept in the record
    Whole,           // 32-bit
    Short,           // 16-bit
    Decimal,
    DecimalAsWhole,  // a decimal field the page shows and takes as a whole number
    Check,           // 0 / 1
    Radio,           // one of `choices`, stored as its index
    DropDown,        // a text; entries from `choices` and/or `entries`
};

// The texts of a page's fields as the user sees them, by object name.
class FieldValues {
public:
    virtual ~FieldValues() = default;
    virtual QString text(const QString& name) const = 0;
    virtual void setText(const QString& name, const QString& text) = 0;
    // The fields were stored as they show ("Save"): they no longer count
    // as changed.
    virtual void markStored(const QStringList& names) { (void)names; }
};

// Where a field lives in the record.
using FieldRef = std::variant<QString*, std::int32_t*, std::uint16_t*, double*>;

// The entries a drop-down offers, from the data of the editor.
using EntrySource = std::function<QStringList(const WorkingCopy&)>;

struct FieldDesc {
    QString name;   // the control's object name
    QString label;  // its label as shown ("Outer Labour :"); a check box's or radio group's text
    FieldKind kind = FieldKind::Text;
    std::function<FieldRef(CObject&)> ref;
    QStringList choices;    // radio captions (values 0, 1, ...) or fixed drop-down entries
    EntrySource entries;    // further drop-down entries, made when the page fills
    bool sorted = false;    // drop-down entries sorted
    bool editable = false;  // drop-down takes typed text
    bool readOnly = false;
    bool hidden = false;       // carried, never shown
    bool fillLater = false;    // drop-down entries come with the page's fill (timer 50)
    QString box;               // the group box it sits in; empty: the page's own fields
    // After a changed value was written (a field that stands for two).
    std::function<void(CObject&)> written;
    // After the user changed the control (a radio's check against the record).
    std::function<void(WorkingCopy&, FieldValues&)> changed;
};

// The text a control shows for the stored value: whole numbers "%d", a
// decimal with up to 15 significant digits, a check or radio its number.
QString fieldText(const FieldDesc& field, CObject& record);
// Why the typed text cannot be taken (a message naming the field); none
// when it can.
std::optional<QString> fieldProblem(const FieldDesc& field, const QString& text);
// Writes a checked text into the record (and runs `written`).
void writeField(const FieldDesc& field, CObject& record, const QString& text);
// Reads a typed number as the page does: empty text is 0.
std::optional<std::int64_t> wholeNumber(const QString& text);
std::optional<double> decimalNumber(const QString& text);

// A drop-down's entries: the fixed ones, then the source's without texts
// already present in any letter case, sorted when asked.
QStringList dropDownEntries(const FieldDesc& field, const WorkingCopy& copy);
// The entry a stored text selects: its exact text only, never one it is
// the start of; -1 when the entries do not hold it.
int dropDownIndex(const QStringList& entries, const QString& stored);

// ----------------------------------------------------------- material lists

// One target list of a material page.
struct MaterialListDesc {
    QString name;   // the list's object name; its buttons are name + "In" and name + "Remove"
    QString group;  // its group box ("Width Material")
    ListKind kind = ListKind::InLength;
    std::function<MaterialList&(CObject&)> list;
    bool adjustment = false;  // an "Adj :" field (name + "Adj") and column
    QString total;            // the field its rows add to; empty for none
    bool removeSubtracts = true;
    bool readOnly = false;  // transfer and remove disabled, "Qty:" read-only
    std::int32_t quantityStart = 1;
    std::int32_t quantityAfterTransfer = 1;
    std::int32_t adjustmentStart = 0;
    bool resetAfterTransfer = true;
    int descriptionWidth = 0;  // "Desc" width; 0: the usual one
    int categoryWidth = 0;     // "Category" width; 0: hidden
    bool keepAdjustment = false;  // its "Adj :" stays as typed after any transfer
};

struct ListColumnDesc {
    QString heading;
    int width;  // 0: hidden
};
// The columns of a target list by its kind.
std::vector<ListColumnDesc> materialListColumns(const MaterialListDesc& list);
// The shown texts of a row, column by column.
QStringList materialRowTexts(const MaterialListDesc& list, const COrderMaterialObject& line);

// The rows of one target list. A row is the whole stored line, so a
// rebuild keeps what the page does not show.
class MaterialListRows {
public:
    explicit MaterialListRows(const MaterialListDesc& desc) : m_desc(&desc) {}

    const MaterialListDesc& desc() const { return *m_desc; }
    // The record's lines under "1", "2", ... (gaps skipped).
    void load(CObject& record);
    bool loaded() const { return m_loaded; }
    bool changed() const { return m_changed; }
    const std::vector<COrderMaterialObject>& rows() const { return m_rows; }

    // A transfer of these materials with the page's "Qty:" and "Adj :".
    // Returns what the total grows by; nothing is added for a quantity
    // below 1 (std::nullopt).
    std::optional<double> add(const std::vector<const CMaterialObject*>& materials, std::int32_t quantity,
                              std::int32_t adjustment);
    // "<< Remove" of a row: what the total shrinks by (0 when the list
    // does not subtract).
    double remove(int row);
    // A changed list is rebuilt "1" to "n"; an unchanged one is left as stored.
    void write(CObject& record) const;

private:
    const MaterialListDesc* m_desc;
    std::vector<COrderMaterialObject> m_rows;
    bool m_loaded = false;
    bool m_changed = false;
};

// A running total after a row of `delta` came (or went, negative): whole
// totals count whole numbers, decimal ones decimals. A text that is no
// number counts as 0.
QString addToTotal(FieldKind kind, const QString& current, double delta);

// ----------------------------------------------------------------- pictures

// A picture of the page pasted from the clipboard and written on OK.
struct PictureDesc {
    QString name;       // the picture control; its button is name + "Paste"
    QString label;      // "Insert picture of System"
    QString pasteText;  // "&Paste" or "Paste"
    std::function<QString&(CObject&)> fileName;
    std::function<QString(const QString& key)> defaultName;  // when the stored name is no bare file name
    int limit = 250;                                          // at most limit x limit pixels
    bool category = false;                                    // the small placeholder
    QString box;
};

// A picture scaled down to fit limit x limit keeping its proportions;
// never cropped, never enlarged.
QImage fitPicture(const QImage& picture, int limit);

// A system name as part of a file name: a character that would make it
// more than a bare name (separator, drive colon, control character, a
// leading dot) becomes "_"; any other name is kept as it is.
QString fileNamePart(const QString& systemName);
// "%s_%s.bmp" and "%s_WOPic.bmp".
QString stylePictureName(const QString& systemName, const QString& style);
QString singlePictureName(const QString& systemName);
// A clipboard picture on a white picture of `size`: each side limited
// separately, drawn at the top left.
QImage stylePicture(const QImage& pasted, QSize size);

// --------------------------------------------------------------- page kinds

enum class PageKind {
    Fields,             // fields, material lists, pictures, buttons
    MaterialQuestions,  // in-length and in-piece questions
    TextQuestions,      // question -> answers maps (general; vent and outer with the rules list)
    ReportFlags,
    Rules,              // attachment rules (the rule-list engine)
    UValues,
    StylePictures,      // a work-order picture per style (or one)
    Custom,             // a page a family builds itself, by `customKind`
};

// A button of a fields page and what it does.
struct ActionDesc {
    QString name;
    QString text;
    QString box;
    std::function<void(WorkingCopy&, FieldValues&)> run;
};

// One map of questions (question -> answers) of a text-question page.
struct TextQuestionListDesc {
    QString name;     // list object name; fields and buttons take it as prefix
    QString group;    // "Vent Questions"
    QString refusal;  // "Select Vent Rules first.!!!" when the other radio is chosen
    QString deleteNothing = QStringLiteral("Nothing to Update.!!!");
    std::function<TextMap&(CObject&)> map;
    QStringList fixedQuestions;  // put in when the map is empty; Delete only empties their answers
    bool answersField = false;   // a typed answers field (general questions); else the rules list gives them
    int ruleSide = 0;            // the rules list radio this list needs (0 vent, 1 outer)
};

struct TextQuestionPageDesc {
    std::vector<TextQuestionListDesc> lists;
    bool rulesList = false;  // the "Rules List" with its Vent/Outer radio
    bool sideRadio = true;   // without it the list always shows the vent rules
    QString sideHeading = QStringLiteral("Vent / Outer");
    QString ventText = QStringLiteral("VENT");  // the second column of a vent rule
};

struct MaterialQuestionPageDesc {
    std::function<Collection<CMatInLenQObject>&(CObject&)> lengthQuestions;  // none for a door page without them
    std::function<Collection<CMatInPieceQObject>&(CObject&)> pieceQuestions;
    bool sizeAdjustment = true;  // the "Size Adj :" field and "Adj" column
};

struct ReportPageDesc {
    QStringList sections;  // the fixed sections, in order
    std::function<Collection<CReportObject>&(CObject&)> rows;
    // Every question of the system, in the order "Update Questions" walks them.
    std::function<QStringList(CObject&)> questions;
    // The flags a section row starts with: work order, cutting order, quotation.
    std::array<bool, 3> sectionFlags{true, true, false};
};

struct RulesPageDesc {
    std::function<Collection<CMatRuleObject>&(CObject&)> rules;
    bool lengthAdjustment = false;
    // A rule keyed by a style from this drop-down ("Rule for Style : ")
    // instead of a material; with minimums, "Min Width : " and "Min Height : ".
    QStringList styles;
    bool minimums = false;
};

// The per-style work-order pictures, or one picture for the system.
struct StylePicturePageDesc {
    QStringList styles;  // empty: one picture named after the system
    std::function<TextMap&(CObject&)> pictures;      // style -> file name
    std::function<TextMap&(CObject&)> availability;  // style -> "Yes" / "No"
    std::function<QString&(CObject&)> singlePicture; // the one picture's file name
    std::function<QString&(CObject&)> systemName;
    QSize size{690, 215};
};

struct UValuePageDesc {
    std::function<Collection<CUValueObject>&(CObject&)> values;
};

struct PageDesc {
    QString objectName;  // the page's class name
    QString caption;     // the tab text
    PageKind kind = PageKind::Fields;
    std::vector<FieldDesc> fields;
    std::vector<MaterialListDesc> lists;
    std::vector<PictureDesc> pictures;
    std::vector<ActionDesc> actions;
    bool materialPicker = false;  // the complete material list on the left
    bool pickerWideDescription = true;
    std::optional<ListKind> pickerKind;  // the picker shows only this kind, also after "&Sort"
    QString pickerTitle;                 // empty: the picker's own
    TextQuestionPageDesc textQuestions;
    MaterialQuestionPageDesc materialQuestions;
    ReportPageDesc report;
    RulesPageDesc rules;
    UValuePageDesc uValues;
    StylePicturePageDesc stylePictures;
    QString customKind;
    // Put before the caption in the sheet's title while the page shows;
    // empty: the title stays as it is.
    QString captionPrefix;

    const FieldDesc* field(const QString& name) const;
};

// ------------------------------------------------------------------- sheets

struct SheetDesc {
    QString familyCode;                        // "SF", "D", ...
    QString objectName;                        // "CWinSFSystemSheet"
    QString caption = QStringLiteral("System Dialog");
    std::vector<PageDesc> pages;               // tab order; page 0 is shown first
    bool notesButton = true;                   // "&Notes"
    bool identifyButton = true;                // "&Identify"
    int notesReturnPage = -1;                  // page shown after the notes (-1: the one that was)
    QString titleExisting = QStringLiteral("System - %1");  // empty: the caption stays
    QString titleNew = QStringLiteral("New System in progress");
    QString nameField;   // the System page's name field (read-only for a stored system)
    QString notesField;  // the field "&Notes" edits
    std::function<QString&(CObject&)> name;
    std::function<QString&(CObject&)> notes;
    // What a new system starts with, so that its pages show what is stored.
    std::function<void(CObject&)> newDefaults;
    // After OK took a changed name: what carries the old name's files over.
    std::function<void(WorkingCopy&, const QString& oldName)> renamed;
};

// The work-order pictures of a system whose name changed: names formed from
// the new name, the files under the old names copied to them.
void renameStylePictures(const StylePicturePageDesc& desc, CObject& record, const QString& folder,
                         const QString& oldName);

// The sheets of every family that has one, joined from the family folders.
void registerSheetDesc(const SheetDesc& (*desc)());
std::vector<const SheetDesc*> sheetDescs();
const SheetDesc* sheetDesc(const QString& familyCode);

// ------------------------------------------------------------- working copy

// What a sheet edits: a copy of the system (the browser stores it on OK),
// the pictures pasted for it (written on OK), and the way to the stored
// record for "Save". Every change made through it marks it changed.
class WorkingCopy {
public:
    struct Sources {
        CSystemDoc* systems = nullptr;
        RecordMap<CMaterialObject>* materials = nullptr;
        const TakeoffServices* services = nullptr;
        QString systemFolder;    // the System data folder
        QString materialFolder;  // material icons
        std::function<void()> saveSystems;  // the deferred save of the system file
        shell::Workspace* workspace = nullptr;  // what the rule lists' picker reads
    };

    WorkingCopy(const SystemFamily& family, CObject& record, QString key, Sources sources);

    const SystemFamily& family() const { return m_family; }
    CObject& record() const { return m_record; }
    const QString& key() const { return m_key; }
    const Sources& sources() const { return m_sources; }
    // The record stored under the key; nullptr for a new system.
    CObject* stored() const;
    bool existing() const { return stored() != nullptr; }

    bool changed() const { return m_changed; }
    void markChanged() { m_changed = true; }

    // A pasted picture for a file of the System folder; a later paste for
    // the same file replaces it.
    void setPicture(const QString& fileName, const QImage& picture);
    const std::map<QString, QImage>& pictures() const { return m_pictures; }
    // Writes every pasted picture (as a device-independent bitmap). The
    // first file that cannot be written is returned and the rest wait.
    std::optional<QString> writePictures();

    // "Save": runs fn on the copy and, for a stored system, on the stored
    // record, and asks for the deferred save of the system file.
    void saveAtOnce(const std::function<void(CObject&)>& fn);

    // Whether another system of the family has this name (exact).
    bool nameTaken(const QString& name) const;

private:
    const SystemFamily& m_family;
    CObject& m_record;
    QString m_key;
    Sources m_sources;
    bool m_changed = false;
    std::map<QString, QImage> m_pictures;
};

// What the System page refuses on OK: an empty name, or one another system
// of the family has (for a new system, or a changed name).
std::optional<QString> systemNameProblem(const WorkingCopy& copy, const QString& typedName);

}  // namespace qel::systems
