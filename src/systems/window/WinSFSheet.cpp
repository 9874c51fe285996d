/*
 * Builds, once, the table that drives the window and shopfront ("SF") system editor. makeSheet
 * lays out the pages in order: the system page, then 15 material pages from materialPages(0) to
 * materialPages(14), then the system table, U values, vent and outer rules, general questions,
 * material questions, attachment rules and the report. That puts the system table at index 16,
 * which its save action depends on. The helpers list, frameLists and barLists give each material
 * list a name and a matching thickness-total field, and the list refers to that field by name.
 * Every accessor is a lambda over the generic object, cast to the window record by sys.
 */
#include "systems/window/WinSFSheet.h"

#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "platform/Services.h"
#include "systems/SlidingPages.h"

namespace qel::systems {

namespace {

using S = CSystemObject;

// The cast is not checked, so the kit must only pass CSystemObject records to these accessors.
S& sys(CObject& o) { return static_cast<S&>(o); }

// Each macro makes a capture-less lambda that returns a reference to the named list or text member
// of the record.
#define QEL_LIST(expr) [](CObject& o) -> MaterialList& { return sys(o).expr; }
#define QEL_TEXT(expr) [](CObject& o) -> QString& { return sys(o).expr; }

using sliding::field;

// The name, group and total are copied into QStrings at once. That is why callers may pass
// pointers into temporary byte arrays that die at the end of the call. total defaults to empty, as
// for the per-box lists, and adjustment marks lists that take a length adjustment.
MaterialListDesc list(const char* name, const char* group, ListKind kind, std::function<MaterialList&(CObject&)> l,
                      const char* total = "", bool adjustment = false) {
    MaterialListDesc s;
    s.name = QLatin1String(name);
    s.group = QLatin1String(group);
    s.kind = kind;
    s.list = std::move(l);
    s.total = QLatin1String(total);
    s.adjustment = adjustment;
    return s;
}

// A fields page with the material picker turned on. Callers add its lists and fields.
PageDesc materialPage(const char* objectName, const char* caption) {
    PageDesc p;
    p.objectName = QLatin1String(objectName);
    p.caption = QLatin1String(caption);
    p.kind = PageKind::Fields;
    p.materialPicker = true;
    return p;
}

// Short names for the list and field kinds used throughout the material pages.
constexpr auto L = ListKind::InLength;
constexpr auto P = ListKind::InPieces;
constexpr auto W = FieldKind::Whole;
constexpr auto D = FieldKind::Decimal;

// The width, height and per-box lists of a frame-like member, with their totals.
template <class Width, class Height, class Box, class WT, class HT>
void frameLists(PageDesc& p, const char* prefix, Width width, Height height, Box box, WT widthTotal, HT heightTotal) {
    // For prefix "outer" this gives the lists outerWidth, outerHeight and outerBox and the total
    // fields outerWidthTotal and outerHeightTotal. Each total field sits in the box named after
    // its list's group.
    const QString n = QLatin1String(prefix);
    // These names are kept as std::string so their c_str() stays valid for both the list that
    // names the total and the field that defines it.
    const std::string wt = (n + QStringLiteral("WidthTotal")).toStdString();
    const std::string ht = (n + QStringLiteral("HeightTotal")).toStdString();
    p.lists.push_back(list((n + QStringLiteral("Width")).toLatin1().constData(), "Width Material", L, width, wt.c_str()));
    p.lists.push_back(
        list((n + QStringLiteral("Height")).toLatin1().constData(), "Height Material", L, height, ht.c_str()));
    p.lists.push_back(list((n + QStringLiteral("Box")).toLatin1().constData(), "Material / Box", P, box));
    p.fields.push_back(field(wt.c_str(), "Total Thickness : ", W, widthTotal, "Width Material"));
    p.fields.push_back(field(ht.c_str(), "Total Thickness : ", W, heightTotal, "Height Material"));
}

// The in-length and in-piece lists of a bar-like member and its three
// decimals.
template <class Len, class Pc, class Total, class Mitre, class Dummy>
void barLists(PageDesc& p, const char* prefix, const char* box, const char* word, Len len, Pc pc, Total total,
              Mitre mitre, Dummy dummy, bool lengthAdjustment = false) {
    // For prefix "mullion" this gives the lists mullionLength (totalled in mullionTotal) and
    // mullionPiece, then the fields mullionTotal, mullionMitreInsert and mullionDummyInsert, at
    // field indices 0, 1 and 2 of a page that starts with none. The special transom page uses
    // those indices.
    const QString n = QLatin1String(prefix);
    const std::string t = (n + QStringLiteral("Total")).toStdString();
    p.lists.push_back(list((n + QStringLiteral("Length")).toLatin1().constData(), box, L, len, t.c_str(),
                           lengthAdjustment));
    p.lists.push_back(list((n + QStringLiteral("Piece")).toLatin1().constData(), box, P, pc));
    p.fields.push_back(field(t.c_str(), "Total Thickness : ", D, total));
    // With word "Mullion" the labels become "Mullion Insert for Mitre Cut : " and "Dummy Mullion
    // Insert : ".
    const std::string mitreLabel = std::string(word) + " Insert for Mitre Cut : ";
    const std::string dummyLabel = std::string("Dummy ") + word + " Insert : ";
    p.fields.push_back(
        field((n + QStringLiteral("MitreInsert")).toLatin1().constData(), mitreLabel.c_str(), D, mitre));
    p.fields.push_back(
        field((n + QStringLiteral("DummyInsert")).toLatin1().constData(), dummyLabel.c_str(), D, dummy));
}

// Entries of the category drop-downs: the texts of every window system.
EntrySource categories(QString S::*field) {
    // The source is read when the drop-down is filled. It gives an empty list when the working
    // copy has no systems source. Otherwise it walks the window systems in key order and skips
    // empty texts without dropping repeats.
    return [field](const WorkingCopy& copy) {
        QStringList out;
        if (!copy.sources().systems) return out;
        for (const auto& [key, s] : copy.sources().systems->windowSystems.map.inKeyOrder())
            if (!(s->*field).isEmpty()) out << s->*field;
        return out;
    };
}

PageDesc systemPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CWinSFSystemPage");
    p.caption = QStringLiteral("System");
    p.fields.push_back(field("nameEdit", "Name of System : ", FieldKind::Text, QEL_REF(name)));
    p.fields.push_back(field("notesEdit", "System Notes : ", FieldKind::MultiLineText, QEL_REF(notes)));
    // The three radio groups and the colour drop-down share the "Type" box. Each radio stores the
    // index of its chosen entry.
    FieldDesc fix = field("windowType", "", FieldKind::Radio, QEL_REF(fixType), "Type");
    fix.choices = {QStringLiteral("Direct Fix"), QStringLiteral("Timber Fix")};
    p.fields.push_back(fix);
    FieldDesc cash = field("cashmentType", "", FieldKind::Radio, QEL_REF(casementType), "Type");
    cash.choices = {QStringLiteral("Cashment"), QStringLiteral("Tilt and Turn"), QStringLiteral("Pivot"),
                    QStringLiteral("Top Swing")};
    p.fields.push_back(cash);
    FieldDesc type = field("systemType", "", FieldKind::Radio, QEL_REF(systemType), "Type");
    type.choices = {QStringLiteral("Window"), QStringLiteral("ShopFront")};
    p.fields.push_back(type);
    FieldDesc colour = field("colourCombo", "System Colour : ", FieldKind::DropDown, QEL_REF(colour), "Type");
    colour.choices = {QStringLiteral("White"), QStringLiteral("Brown"), QStringLiteral("Black"),
                      QStringLiteral("Silver"), QStringLiteral("RAL")};
    p.fields.push_back(colour);
    // Captures p by reference, so it may only be called inside systemPage. Each category is an
    // editable, sorted drop-down in the "Categories" box. Its entries come from the same member
    // across every window system.
    auto category = [&](const char* name, const char* label, QString S::*member,
                        std::function<FieldRef(CObject&)> ref, bool hidden = false) {
        FieldDesc f = field(name, label, FieldKind::DropDown, std::move(ref), "Categories");
        f.editable = true;
        f.sorted = true;
        f.entries = categories(member);
        f.hidden = hidden;
        p.fields.push_back(f);
    };
    category("category1Combo", "Category1 : ", &S::category1, QEL_REF(category1));
    // Category2 is built but hidden.
    category("category2Combo", "Category2 : ", &S::category2, QEL_REF(category2), true);
    category("outerCategoryCombo", "Outer : ", &S::outerCategory, QEL_REF(outerCategory));
    category("ventCategoryCombo", "Vent : ", &S::ventCategory, QEL_REF(ventCategory));
    category("transomCategoryCombo", "Transome : ", &S::transomCategory, QEL_REF(transomCategory));
    category("mullionCategoryCombo", "Mullion : ", &S::mullionCategory, QEL_REF(mullionCategory));

    // The system picture's default name comes from pictureNameFor applied to the record key.
    p.pictures.push_back(
        sliding::systemPicture(QEL_TEXT(pictureName), [](const QString& key) { return S::pictureNameFor(key); }));
    struct Cat {
        const char* name;
        const char* label;
        // A reference into kCategoryPictures. The lambdas below capture that table entry, not the
        // local cats array, which ends when systemPage returns.
        const CategoryPicture& picture;
    };
    const Cat cats[] = {{"outerPicture", "Outer picture : ", kCategoryPictures[kOuterCategory]},
                        {"ventPicture", "Vent picture : ", kCategoryPictures[kVentCategory]},
                        {"transomPicture", "Transome picture : ", kCategoryPictures[kTransomCategory]},
                        {"mullionPicture", "Mullion picture : ", kCategoryPictures[kMullionCategory]}};
    for (const Cat& c : cats) {
        PictureDesc cp;
        cp.name = QLatin1String(c.name);
        cp.label = QLatin1String(c.label);
        cp.pasteText = QStringLiteral("Paste");
        const CategoryPicture& picture = c.picture;
        cp.fileName = [&picture](CObject& o) -> QString& { return sys(o).*picture.field; };
        cp.defaultName = [&picture](const QString& key) { return picture.nameFor(key); };
        // Category picture names are limited to 32 characters.
        cp.limit = 32;
        cp.category = true;
        cp.box = QStringLiteral("Categories");
        p.pictures.push_back(cp);
    }
    return p;
}

PageDesc systemTablePage() {
    PageDesc p;
    p.objectName = QStringLiteral("CWinSFSystemTablePage");
    p.caption = QStringLiteral("System Table");
    const char* gi = "Glass Insert";
    // Four pairs of width and height glass inserts in the "Glass Insert" box. Only the first field
    // of each pair carries the glass name in its label.
    p.fields.push_back(field("fixedGlassInsertWidth", "Fixed Glass : Width", D, QEL_REF(fixedGlassInsert.width), gi));
    p.fields.push_back(field("fixedGlassInsertHeight", "Height", D, QEL_REF(fixedGlassInsert.height), gi));
    p.fields.push_back(field("ventGlassInsertWidth", "Vent Glass : Width", D, QEL_REF(ventGlassInsert.width), gi));
    p.fields.push_back(field("ventGlassInsertHeight", "Height", D, QEL_REF(ventGlassInsert.height), gi));
    p.fields.push_back(field("rcGlassInsertWidth", "RC Glass : Width", D, QEL_REF(rcGlassInsert.width), gi));
    p.fields.push_back(field("rcGlassInsertHeight", "Height", D, QEL_REF(rcGlassInsert.height), gi));
    p.fields.push_back(field("ztGlassInsertWidth", "ZT Glass : Width", D, QEL_REF(zTransomGlassInsert.width), gi));
    p.fields.push_back(field("ztGlassInsertHeight", "Height", D, QEL_REF(zTransomGlassInsert.height), gi));
    const char* lb = "Labour";
    p.fields.push_back(field("outerLabour", "Outer Labour :", D, QEL_REF(outer.labour), lb));
    p.fields.push_back(field("ventLabour", "Vent Labour :", D, QEL_REF(vent.labour), lb));
    p.fields.push_back(field("dummyVentLabour", "Dummy Vent Labour :", D, QEL_REF(vent.dummyLabour), lb));
    p.fields.push_back(field("rcLabour", "RC Labour :", D, QEL_REF(rebateChanger.labour), lb));
    p.fields.push_back(field("ptLabour", "PT Labour :", D, QEL_REF(pivotTransfer.labour), lb));
    p.fields.push_back(field("ventBeadLabour", "Vent Bead Labour :", D, QEL_REF(ventBead.labour), lb));
    // One field for the fixed-glass and the Z-transom bead prices: shown
    // from the fixed-glass price, a changed value stored into both.
    FieldDesc fg = field("fgBeadLabour", "FG Bead Labour :", D, QEL_REF(fixedGlassBead.labour), lb);
    // Runs after the field is stored, so the Z transom bead labour always follows the fixed-glass
    // bead labour.
    fg.written = [](CObject& o) { sys(o).zTransomBead.labour = sys(o).fixedGlassBead.labour; };
    p.fields.push_back(fg);
    p.fields.push_back(field("mullionLabour", "Mullion Labour :", D, QEL_REF(mullion.labour), lb));
    p.fields.push_back(field("transomLabour", "Transome Labour :", D, QEL_REF(transom.labour), lb));
    p.fields.push_back(field("cillLabour", "Cill Labour :", D, QEL_REF(cill.labour), lb));
    p.fields.push_back(field("rcZTransomLabour", "RC Z Transome Labour :", D, QEL_REF(rcZTransom.labour), lb));

    // Both default glass drop-downs use the shared sorted glass entries and are filled later, not
    // when the page is built.
    for (auto [name, label, ref] :
         {std::tuple{"defaultFixedGlass", "Fixed Glass : ",
                     std::function<FieldRef(CObject&)>(QEL_REF(outer.defaultGlass))},
          std::tuple{"defaultVentGlass", "Vent Glass : ", std::function<FieldRef(CObject&)>(QEL_REF(vent.defaultGlass))}}) {
        FieldDesc g = field(name, label, FieldKind::DropDown, ref, "Glass");
        g.sorted = true;
        g.entries = &sliding::glassEntries;
        g.fillLater = true;
        p.fields.push_back(g);
    }
    FieldDesc sel = field("defaultSelection", "", FieldKind::Radio, QEL_REF(rebateChanger.defaultSelection),
                          "Default Selection");
    sel.choices = {QStringLiteral("No Fixed RC"), QStringLiteral("RC on Vent"), QStringLiteral("RC on Fixed Glass"),
                   QStringLiteral("Z Transome")};
    // "Z Transome" needs the stored Z transom and its rebate changer.
    sel.changed = [](WorkingCopy& copy, FieldValues& values) {
        // Index 3 is "Z Transome" in the choices above. Any other selection needs no check.
        if (values.text(QStringLiteral("defaultSelection")) != QLatin1String("3")) return;
        const S& s = sys(copy.record());
        // Thicknesses below 1 count as missing material. For example, a Z transom total thickness
        // of 0.5 shows the message and resets the selection to "0", which is "No Fixed RC".
        if (s.zTransom.totalThickness < 1.0 || s.rcZTransom.topWidthThickness < 1 ||
            s.rcZTransom.bottomWidthThickness < 1) {
            platform::messageBox(QStringLiteral("ZTransome or ZRC material not found.\nSetting the default to No Fixed RC"));
            values.setText(QStringLiteral("defaultSelection"), QStringLiteral("0"));
        }
    };
    p.fields.push_back(sel);
    const char* oo = "Order Options";
    p.fields.push_back(field("allowDummyCheck", "Allow Dummy Transome / Mullion", FieldKind::Check,
                             QEL_REF(allowDummyTransomMullion), oo));
    p.fields.push_back(field("allowZTransomCheck", "Allow Z Transome", FieldKind::Check, QEL_REF(allowZTransom), oo));
    p.fields.push_back(field("lipWidth", "Lip Width : ", D, QEL_REF(lipWidth), oo));
    p.fields.push_back(field("lipHeight", "Lip Height : ", D, QEL_REF(lipHeight), oo));
    // The labour, glass and lip fields.
    p.actions.push_back(sliding::saveFieldsAction(
        QLatin1String(lb), []() -> const PageDesc& { return winSFSheetDesc().pages[16]; },
        {"outerLabour", "ventLabour", "dummyVentLabour", "rcLabour", "ptLabour", "ventBeadLabour", "fgBeadLabour",
         "mullionLabour", "transomLabour", "cillLabour", "rcZTransomLabour", "defaultFixedGlass", "defaultVentGlass",
         "lipWidth", "lipHeight"},
        QStringLiteral("Data saved.!!")));
    return p;
}

// which runs from 0 to 14 in makeSheet. Any value from 14 up gives the door page.
PageDesc materialPages(int which) {
    switch (which) {
    case 0: {
        PageDesc p = materialPage("CWinSFOuterPage", "Outer");
        frameLists(p, "outer", QEL_LIST(outer.materials.width), QEL_LIST(outer.materials.height),
                   QEL_LIST(outer.materials.perBox), QEL_REF(outer.widthThickness), QEL_REF(outer.heightThickness));
        return p;
    }
    case 1: {
        PageDesc p = materialPage("CWinSFVentPage", "Vent");
        p.fields.push_back(field("ventOverlap", "Vent Ovlap : ", D, QEL_REF(vent.overlap)));
        frameLists(p, "vent", QEL_LIST(vent.materials.width), QEL_LIST(vent.materials.height),
                   QEL_LIST(vent.materials.perBox), QEL_REF(vent.widthThickness), QEL_REF(vent.heightThickness));
        // The vent page also has the dummy vent per-box list, after the usual three.
        p.lists.push_back(list("dummyVentBox", "Dummy Vent Material / Box", P, QEL_LIST(vent.dummyPerBox)));
        return p;
    }
    case 2: {
        PageDesc p = materialPage("CWinSFRCPage", "RC Fixed");
        p.fields.push_back(field("rcOverlap", "RC Overlap :", D, QEL_REF(rebateChanger.overlap)));
        frameLists(p, "rc", QEL_LIST(rebateChanger.materials.width), QEL_LIST(rebateChanger.materials.height),
                   QEL_LIST(rebateChanger.materials.perBox), QEL_REF(rebateChanger.widthThickness),
                   QEL_REF(rebateChanger.heightThickness));
        return p;
    }
    case 3: {
        PageDesc p = materialPage("CWinSFVntRCPage", "RC Vent");
        p.fields.push_back(field("rcVentOverlap", "RC Overlap :", D, QEL_REF(rcVent.overlap)));
        frameLists(p, "rcVent", QEL_LIST(rcVent.materials.width), QEL_LIST(rcVent.materials.height),
                   QEL_LIST(rcVent.materials.perBox), QEL_REF(rcVent.widthThickness),
                   QEL_REF(rcVent.heightThickness));
        return p;
    }
    case 4: {
        PageDesc p = materialPage("CWinSFZTRCPage", "RC Z Transome");
        p.fields.push_back(field("rcZOverlap", "RC Overlap :", D, QEL_REF(rcZTransom.overlap)));
        p.fields.push_back(field("rcZInsert", "RC Insert :", D, QEL_REF(rcZTransom.insert)));
        // The Z transom rebate changer has two width lists and a height list. All three take a
        // length adjustment and each has its own thickness field, named in the list.
        p.lists.push_back(list("rcZTopWidth", "Top Width Material", L, QEL_LIST(rcZTransom.topWidth),
                               "rcZTopWidthTotal", true));
        p.lists.push_back(list("rcZBottomWidth", "Bottom Width Material", L, QEL_LIST(rcZTransom.bottomWidth),
                               "rcZBottomWidthTotal", true));
        p.lists.push_back(
            list("rcZHeight", "Height Material", L, QEL_LIST(rcZTransom.height), "rcZHeightTotal", true));
        p.lists.push_back(list("rcZBox", "Material / Box", P, QEL_LIST(rcZTransom.perBox)));
        p.fields.push_back(field("rcZTopWidthTotal", "Thickness", W, QEL_REF(rcZTransom.topWidthThickness),
                                 "Top Width Material"));
        p.fields.push_back(field("rcZBottomWidthTotal", "Thickness", W, QEL_REF(rcZTransom.bottomWidthThickness),
                                 "Bottom Width Material"));
        p.fields.push_back(
            field("rcZHeightTotal", "Thickness", W, QEL_REF(rcZTransom.heightThickness), "Height Material"));
        return p;
    }
    case 5: {
        PageDesc p = materialPage("CWinSFPTPage", "Pivot Transfer");
        p.fields.push_back(field("ptOverlap", "PT Overlap :", W, QEL_REF(pivotTransfer.overlap)));
        p.fields.push_back(field("ptHingeThickness", "PT Hinge Thickness :", W, QEL_REF(pivotTransfer.hingeThickness)));
        frameLists(p, "pt", QEL_LIST(pivotTransfer.materials.width), QEL_LIST(pivotTransfer.materials.height),
                   QEL_LIST(pivotTransfer.materials.perBox), QEL_REF(pivotTransfer.widthThickness),
                   QEL_REF(pivotTransfer.heightThickness));
        return p;
    }
    case 6:
    case 7: {
        // Case 6 is the vent bead and case 7 the fixed-glass bead. They differ only in names and
        // in the block lambda chooses.
        const bool vent = which == 6;
        PageDesc p = vent ? materialPage("CWinSFBeadPage", "Bead Vent")
                          : materialPage("CWinSFFGBeadPage", "Bead Fixed Glass");
        const char* prefix = vent ? "ventBead" : "fgBead";
        // Picks the bead block on each call, from the record passed in, so one set of accessors
        // serves both pages.
        auto block = [vent](CObject& o) -> S::BeadMemberBlock& {
            return vent ? sys(o).ventBead : sys(o).fixedGlassBead;
        };
        // Kept as std::string so the c_str() pointers stay valid while field copies the names.
        const std::string w = std::string(prefix) + "InsertWidth", h = std::string(prefix) + "InsertHeight";
        p.fields.push_back(field(w.c_str(), "Width :", W, [block](CObject& o) -> FieldRef { return &block(o).insertWidth; },
                                 "Insert on Visible Glass"));
        p.fields.push_back(field(h.c_str(), "Height :", W,
                                 [block](CObject& o) -> FieldRef { return &block(o).insertHeight; },
                                 "Insert on Visible Glass"));
        frameLists(
            p, prefix, [block](CObject& o) -> MaterialList& { return block(o).materials.width; },
            [block](CObject& o) -> MaterialList& { return block(o).materials.height; },
            [block](CObject& o) -> MaterialList& { return block(o).materials.perBox; },
            [block](CObject& o) -> FieldRef { return &block(o).widthThickness; },
            [block](CObject& o) -> FieldRef { return &block(o).heightThickness; });
        return p;
    }
    case 8: {
        PageDesc p = materialPage("CWinSFZTFGBeadPage", "Bead Z Transom");
        p.fields.push_back(
            field("ztBeadInsertWidth", "Width :", W, QEL_REF(zTransomBead.insertWidth), "Insert on Visible Glass"));
        p.fields.push_back(
            field("ztBeadInsertHeight", "Height :", W, QEL_REF(zTransomBead.insertHeight), "Insert on Visible Glass"));
        // The Z transom bead adds a normal transom width list, and each length list takes a length
        // adjustment.
        p.lists.push_back(list("ztBeadWidth", "Width Material", L, QEL_LIST(zTransomBead.materials.width),
                               "ztBeadWidthTotal", true));
        p.lists.push_back(list("ztBeadHeight", "Height Material", L, QEL_LIST(zTransomBead.materials.height),
                               "ztBeadHeightTotal", true));
        p.lists.push_back(list("ztBeadBox", "Material / Box", P, QEL_LIST(zTransomBead.materials.perBox)));
        p.lists.push_back(list("ztBeadNormalWidth", "Normal Transom Width Material", L,
                               QEL_LIST(zTransomBead.normalTransomWidth), "ztBeadNormalWidthTotal", true));
        p.fields.push_back(
            field("ztBeadWidthTotal", "Thickness :", W, QEL_REF(zTransomBead.widthThickness), "Width Material"));
        p.fields.push_back(
            field("ztBeadHeightTotal", "Thickness :", W, QEL_REF(zTransomBead.heightThickness), "Height Material"));
        p.fields.push_back(field("ztBeadNormalWidthTotal", "Thickness :", W,
                                 QEL_REF(zTransomBead.normalTransomWidthThickness), "Normal Transom Width Material"));
        return p;
    }
    case 9: {
        PageDesc p = materialPage("CWinSFMullionPage", "Mullion");
        barLists(p, "mullion", "Mullion Materials", "Mullion", QEL_LIST(mullion.materials.inLength),
                 QEL_LIST(mullion.materials.inPiece), QEL_REF(mullion.totalThickness), QEL_REF(mullion.mitreInsert),
                 QEL_REF(mullion.dummyInsert));
        return p;
    }
    case 10: {
        PageDesc p = materialPage("CWinSFTransomePage", "Transome");
        barLists(p, "transom", "Transome Materials", "Transome", QEL_LIST(transom.materials.inLength),
                 QEL_LIST(transom.materials.inPiece), QEL_REF(transom.totalThickness), QEL_REF(transom.mitreInsert),
                 QEL_REF(transom.dummyInsert));
        return p;
    }
    case 11: {
        PageDesc p = materialPage("CWinSFSpTransomePage", "Special Transome");
        barLists(p, "spTransom", "Transome Materials", "Transome", QEL_LIST(spTransom.materials.inLength),
                 QEL_LIST(spTransom.materials.inPiece), QEL_REF(spTransom.totalThickness),
                 QEL_REF(spTransom.mitreInsert), QEL_REF(spTransom.dummyInsert));
        // It only shows what the record holds in pieces and its inserts.
        p.lists[1].readOnly = true;
        p.fields[1].readOnly = true;
        p.fields[2].readOnly = true;
        p.fields.push_back(field("spTransomVentOverlapAdj", "Vent Ovlap Adj : ", D, QEL_REF(spTransom.adjustment)));
        return p;
    }
    case 12: {
        PageDesc p = materialPage("CWinSFZTTransomePage", "Z Transome");
        barLists(p, "zTransom", "Transome Materials", "Transome", QEL_LIST(zTransom.materials.inLength),
                 QEL_LIST(zTransom.materials.inPiece), QEL_REF(zTransom.totalThickness),
                 QEL_REF(zTransom.mitreInsert), QEL_REF(zTransom.dummyInsert), true);
        p.fields.push_back(field("zTransomFgInsertAdj", "FG Insert Adj : ", D, QEL_REF(zTransom.adjustment)));
        return p;
    }
    case 13: {
        PageDesc p = materialPage("CWinSFCillPage", "Cill");
        // The cill has no totals, so both lists carry an empty total name.
        p.lists.push_back(list("cillLength", "Additional Material", L, QEL_LIST(cill.materials.inLength)));
        p.lists.push_back(list("cillPiece", "Additional Material", P, QEL_LIST(cill.materials.inPiece)));
        return p;
    }
    default: {
        PageDesc p = materialPage("CWinSFDoorPage", "Door");
        p.fields.push_back(
            field("doorGlassAdj", "Glass Adj above Transome : ", W, QEL_REF(glassAdjustmentAboveTransom)));
        const char* outer = "Additional Materials for Outer above the Door";
        const char* transom = "Additional Materials for Transome above the Door";
        const char* bottom = "Additional Materials for Bottom below the Door";
        p.lists.push_back(list("doorOuterAbove", outer, L, QEL_LIST(door.outerAbove), "doorOuterAboveTotal", true));
        p.lists.push_back(
            list("doorTransomAbove", transom, L, QEL_LIST(door.transomAbove), "doorTransomAboveTotal", true));
        p.lists.push_back(
            list("doorBottomBelow", bottom, L, QEL_LIST(door.bottomBelow), "doorBottomBelowTotal", true));
        // The door side list has a length adjustment but no total field.
        p.lists.push_back(
            list("doorSide", "Additional Materials for Side of the Door", L, QEL_LIST(door.side), "", true));
        p.fields.push_back(field("doorOuterAboveTotal", "Thickness : ", W, QEL_REF(door.outerAboveThickness), outer));
        p.fields.push_back(
            field("doorTransomAboveTotal", "Thickness : ", W, QEL_REF(door.transomAboveThickness), transom));
        p.fields.push_back(
            field("doorBottomBelowTotal", "Thickness : ", W, QEL_REF(door.bottomBelowThickness), bottom));
        return p;
    }
    }
}

PageDesc uValuePage() {
    PageDesc p;
    p.objectName = QStringLiteral("CWinSFUValuePage");
    p.caption = QStringLiteral("U Value");
    p.kind = PageKind::UValues;
    // The page edits the record's U value collection directly.
    p.uValues.values = [](CObject& o) -> Collection<CUValueObject>& { return sys(o).uValues; };
    return p;
}

PageDesc ventOuterPage() {
    PageDesc p = sliding::ventOuterPage(
        QStringLiteral("CWinSFVORulesPage"), [](CObject& o) -> TextMap& { return sys(o).ventQuestions; },
        [](CObject& o) -> TextMap& { return sys(o).outerQuestions; }, QEL_REF(lengthRules));
    // A window's vent questions start with these.
    p.textQuestions.lists[0].fixedQuestions = {QStringLiteral("HINGE"), QStringLiteral("HANDLE"),
                                               QStringLiteral("LOCKING MECHANISM")};
    return p;
}

PageDesc materialQuestionPage() {
    PageDesc p;
    p.objectName = QStringLiteral("CWinSFMatQuestionPage");
    p.caption = QStringLiteral("Material Questions");
    p.kind = PageKind::MaterialQuestions;
    p.materialQuestions.lengthQuestions = [](CObject& o) -> Collection<CMatInLenQObject>& {
        return sys(o).lengthQuestions;
    };
    p.materialQuestions.pieceQuestions = [](CObject& o) -> Collection<CMatInPieceQObject>& {
        return sys(o).pieceQuestions;
    };
    return p;
}

PageDesc rulesPage() {
    // No caption prefix, unlike the vertical slider pages.
    PageDesc p = sliding::rulesPage(QStringLiteral("CMatRulePage"), QStringLiteral("Material Attachment Rules"),
                                    QString(),
                                    [](CObject& o) -> Collection<CMatRuleObject>& { return sys(o).attachmentRules; });
    // A window's rules take no length adjustment.
    p.rules.lengthAdjustment = false;
    return p;
}

QStringList windowQuestions(CObject& o) {
    const S& s = sys(o);
    // Unlike the vertical slider questions, this also includes the general questions, because
    // window systems have a general questions page.
    return sliding::questionsOf({&s.generalQuestions, &s.ventQuestions, &s.outerQuestions}, s.pieceQuestions,
                                s.lengthQuestions);
}

PageDesc reportPage() {
    PageDesc p = sliding::reportPage(QStringLiteral("CWinSFReportPage"), QString(), winSFReportSections(),
                                     {true, true, false},
                                     [](CObject& o) -> Collection<CReportObject>& { return sys(o).reportRows; },
                                     &windowQuestions);
    // The caption is set after the kit builds the page, so it replaces the one the kit gave.
    p.caption = QStringLiteral("Report Page");
    return p;
}

SheetDesc makeSheet() {
    SheetDesc s;
    s.familyCode = QStringLiteral("SF");
    s.objectName = QStringLiteral("CWinSFSystemSheet");
    s.pages.push_back(systemPage());
    // Pages 1 to 15. Changing this count moves the system table away from index 16, which its save
    // action reads.
    for (int i = 0; i < 15; ++i) s.pages.push_back(materialPages(i));
    s.pages.push_back(systemTablePage());
    s.pages.push_back(uValuePage());
    s.pages.push_back(ventOuterPage());
    s.pages.push_back(sliding::generalQuestionPage(QStringLiteral("CGenQuestionPage"),
                                                   QStringLiteral("General Questions"),
                                                   [](CObject& o) -> TextMap& { return sys(o).generalQuestions; }));
    s.pages.push_back(materialQuestionPage());
    s.pages.push_back(rulesPage());
    s.pages.push_back(reportPage());
    // The names of the system page's name and notes fields, with accessors for the same record
    // members.
    s.nameField = QStringLiteral("nameEdit");
    s.notesField = QStringLiteral("notesEdit");
    s.name = QEL_TEXT(name);
    s.notes = QEL_TEXT(notes);
    s.newDefaults = [](CObject& o) {
        S& r = sys(o);
        r.systemType = 1;  // "ShopFront"
        r.colour = QStringLiteral("White");
    };
    return s;
}

#undef QEL_REF
#undef QEL_LIST
#undef QEL_TEXT

}  // namespace

// Fifteen sections, built on the first call and passed to the report page.
const QStringList& winSFReportSections() {
    static const QStringList sections = {
        "Outer",         "Cill",   "Mullion",     "Transome",   "Vent",
        "Rebate Changer", "Dummy Vent", "Dummy Mullion", "Dummy Transome", "Add On",
        "Bead",          "Fixed Glass", "Vent Glass", "Additional Material", "Dummy T/M Vent Glass"};
    return sections;
}

// makeSheet runs only on the first call. systemTablePage's save action calls this again, but only
// when the action runs.
const SheetDesc& winSFSheetDesc() {
    static const SheetDesc desc = makeSheet();
    return desc;
}

}  // namespace qel::systems
