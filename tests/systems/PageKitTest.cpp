// The page kit without windows: fields, material list rows, question,
// report and U-value rows.
#include <gtest/gtest.h>

#include "data/MaterialObject.h"
#include "data/WinSystemObject.h"
#include "systems/PageKit.h"
#include "systems/PageRows.h"

namespace qel::systems {
namespace {

// ------------------------------------------------------------------ fields

using Record = CSystemObject;

// Builds a field description for one page field labelled "Lip Width : ", so every problem text can
// be checked for that label. Its ref chooses the record member by kind: Decimal and DecimalAsWhole
// give lipWidth, Text and DropDown give colour, Short gives fixType, and any other kind (Whole
// here) gives outer.widthThickness.
FieldDesc desc(FieldKind kind) {
    FieldDesc f;
    f.name = QStringLiteral("f");
    f.label = QStringLiteral("Lip Width : ");
    f.kind = kind;
    // The kind is captured by value, so each returned description keeps its own choice of member.
    // The static_cast requires the object passed in to be a CSystemObject.
    f.ref = [kind](CObject& o) -> FieldRef {
        auto& r = static_cast<Record&>(o);
        if (kind == FieldKind::Decimal || kind == FieldKind::DecimalAsWhole) return &r.lipWidth;
        if (kind == FieldKind::Text || kind == FieldKind::DropDown) return &r.colour;
        if (kind == FieldKind::Short) return &r.fixType;
        return &r.outer.widthThickness;
    };
    return f;
}

// The shown text must parse back to the same double. For example, 1.234567 shows as "1.234567",
// and 0.1 + 0.2 (0.30000000000000004) survives a write of its own text.
TEST(PageFields, ShownTextsReadBackExactly) {
    Record r;
    r.lipWidth = 1.234567;
    EXPECT_EQ(fieldText(desc(FieldKind::Decimal), r), "1.234567");
    r.lipWidth = 0.1 + 0.2;  // needs 17 digits
    // The value is written through its own shown text. The test compares bits with EXPECT_EQ, so
    // text rounded to fewer digits would fail here.
    writeField(desc(FieldKind::Decimal), r, fieldText(desc(FieldKind::Decimal), r));
    EXPECT_EQ(r.lipWidth, 0.1 + 0.2);
    r.lipWidth = 70.9;
    // DecimalAsWhole drops the fraction: 70.9 shows as "70", not "71".
    EXPECT_EQ(fieldText(desc(FieldKind::DecimalAsWhole), r), "70");
    r.outer.widthThickness = -12;
    EXPECT_EQ(fieldText(desc(FieldKind::Whole), r), "-12");
}

// Each case pairs a kind and a typed text with whether fieldProblem refuses it. Whole accepts
// surrounding spaces and empty text, and refuses 99999999999, which lies past the 32-bit limit of
// 2147483647. Decimal takes only a dot, so "1,25" is refused. Short refuses "-1", and Text takes
// anything.
TEST(PageFields, WholeAndDecimalFieldsRefuseOtherText) {
    struct Case {
        FieldKind kind;
        const char* text;
        bool refused;
    };
    const Case cases[] = {{FieldKind::Whole, "12", false},     {FieldKind::Whole, " 7 ", false},
                          {FieldKind::Whole, "", false},       {FieldKind::Whole, "1.5", true},
                          {FieldKind::Whole, "abc", true},     {FieldKind::Whole, "99999999999", true},
                          {FieldKind::Decimal, "1.25", false}, {FieldKind::Decimal, "1,25", true},
                          {FieldKind::Decimal, "x", true},     {FieldKind::Short, "-1", true},
                          {FieldKind::Text, "anything", false}};
    for (const Case& c : cases) {
        const auto problem = fieldProblem(desc(c.kind), QLatin1String(c.text));
        EXPECT_EQ(problem.has_value(), c.refused) << c.text;
        if (problem) {
            // A refusal names the field by its label text, without the trailing " : ".
            EXPECT_TRUE(problem->contains(QLatin1String("Lip Width"))) << problem->toStdString();
        }
    }
}

// dropDownIndex matches the whole entry with case kept. "G1" is only the start of two entries and
// matches neither, and "G2 - Obscure" differs from "g2 - Obscure" only in case, yet still finds
// nothing.
TEST(PageFields, DropDownSelectsOnlyTheExactText) {
    const QStringList entries = {"G1 - Clear", "G1 - Clear 4mm", "g2 - Obscure"};
    EXPECT_EQ(dropDownIndex(entries, QStringLiteral("G1 - Clear 4mm")), 1);
    EXPECT_EQ(dropDownIndex(entries, QStringLiteral("G1 - Clear")), 0);
    EXPECT_EQ(dropDownIndex(entries, QStringLiteral("G1")), -1);  // only the start of an entry
    EXPECT_EQ(dropDownIndex(entries, QStringLiteral("G2 - Obscure")), -1);
}

// addToTotal reads the current total text as the field's kind and adds the amount. Unreadable text
// counts as 0, so "x" plus 5 gives "5". A Decimal total keeps its fraction: 2.5 + 20 gives "22.5".
TEST(PageFields, TotalsAddWholeOrDecimal) {
    EXPECT_EQ(addToTotal(FieldKind::Whole, QStringLiteral("30"), 70), "100");
    EXPECT_EQ(addToTotal(FieldKind::Whole, QStringLiteral("30"), -70), "-40");
    EXPECT_EQ(addToTotal(FieldKind::Whole, QStringLiteral("x"), 5), "5");
    EXPECT_EQ(addToTotal(FieldKind::Decimal, QStringLiteral("2.5"), 20), "22.5");
}

// The picture is scaled with its 3:2 proportion kept, and the height is rounded down. For 600x400
// into 250, the height is 400*250/600 = 166.7, giving 166. For 32, it is 21.3, giving 21. A 20x10
// picture stays 20x10.
TEST(PagePictures, ScaledToFitNeverCropped) {
    QImage wide(600, 400, QImage::Format_RGB32);
    wide.fill(Qt::red);
    EXPECT_EQ(fitPicture(wide, 250).size(), QSize(250, 166));
    EXPECT_EQ(fitPicture(wide, 32).size(), QSize(32, 21));
    QImage small(20, 10, QImage::Format_RGB32);
    EXPECT_EQ(fitPicture(small, 250).size(), QSize(20, 10));  // never enlarged
}

// ----------------------------------------------------------- material lists

CMaterialObject material(const char* code, double thickness) {
    // A catalogue material whose description, picture name and category ("CAT") are derived from
    // its code. The transfer cases can then check which of these reach a row.
    CMaterialObject m;
    m.code = QLatin1String(code);
    m.description = QStringLiteral("desc ") + m.code;
    m.pictureName = QStringLiteral("pic") + m.code;
    m.surchargeCategory = QStringLiteral("CAT");
    m.thickness = thickness;
    return m;
}

// A stored list line with values the page does not show (textValue, numberValue, emFlag,
// adjustment). A rewrite can then be checked to carry them over unchanged.
std::unique_ptr<COrderMaterialObject> line(const char* code, int thickness) {
    auto l = std::make_unique<COrderMaterialObject>();
    l->code = QLatin1String(code);
    l->thickness = thickness;
    l->textValue = QStringLiteral("kept");
    l->numberValue = 6500.0;
    l->emFlag = 1;
    l->adjustment = 9;
    return l;
}

// Describes the outer width list as an in-length list with the total field "outerWidthTotal". The
// adjustment argument switches on the "Adj" column. Each test changes kind or removeSubtracts on
// its own copy.
MaterialListDesc widthList(bool adjustment = false) {
    MaterialListDesc s;
    s.name = QStringLiteral("outerWidth");
    s.kind = ListKind::InLength;
    s.list = [](CObject& o) -> MaterialList& { return static_cast<CSystemObject&>(o).outer.materials.width; };
    s.total = QStringLiteral("outerWidthTotal");
    s.adjustment = adjustment;
    return s;
}

// Stored keys "1", "3" and "4" have a gap, and the counter is 4. A load followed by a write with
// no change keeps both the gap and the counter.
TEST(MaterialListRows, UnchangedListKeepsKeysAndGaps) {
    CSystemObject sys;
    MaterialList& list = sys.outer.materials.width;
    list.map.insert(QStringLiteral("1"), line("A", 10));
    list.map.insert(QStringLiteral("3"), line("B", 20));
    list.map.insert(QStringLiteral("4"), line("C", 30));
    list.counter = 4;
    const MaterialListDesc s = widthList();
    MaterialListRows rows(s);
    rows.load(sys);
    ASSERT_EQ(rows.rows().size(), 3u);
    rows.write(sys);
    EXPECT_TRUE(list.map.contains(QStringLiteral("3")));
    EXPECT_EQ(list.counter, 4);

    // A change rewrites "1" to "n" and keeps what the page does not show.
    EXPECT_EQ(rows.remove(0), 10.0);
    // After a removal the write renumbers from "1": B becomes "1" and C becomes "2".
    rows.write(sys);
    // The counter then equals the number of rows written.
    EXPECT_EQ(list.counter, 2);
    ASSERT_NE(list.map.get(QStringLiteral("2")), nullptr);
    const COrderMaterialObject& c = *list.map.get(QStringLiteral("2"));
    EXPECT_EQ(c.code, "C");
    EXPECT_EQ(c.textValue, "kept");
    EXPECT_EQ(c.numberValue, 6500.0);
    EXPECT_EQ(c.emFlag, 1);
    EXPECT_EQ(c.adjustment, 9);  // kept on a list without "Adj"
}

TEST(MaterialListRows, TransfersAndRemovals) {
    const CMaterialObject m70 = material("M70", 70.6), c20 = material("C20", 20), c30 = material("C30", 30);
    struct Case {
        const char* what;
        ListKind kind;
        bool adjustment;
        bool subtracts;
        std::vector<const CMaterialObject*> picked;
        std::int32_t qty, adj;
        std::optional<double> grown;
        double removedFirst;
    };
    const Case cases[] = {
        {"thickness 70", ListKind::InLength, false, true, {&m70}, 1, 0, 70.0, 70.0},
        {"composite 20 and 30", ListKind::InLength, false, true, {&c20, &c30}, 1, 0, 50.0, 20.0},
        {"Adj 5 kept on its row", ListKind::InLength, true, true, {&c20}, 1, 5, 20.0, 20.0},
        {"door side list: no total", ListKind::InLength, true, false, {&c20}, 1, 0, 20.0, 0.0},
        {"pieces, Qty 3", ListKind::InPieces, false, true, {&c20}, 3, 0, 0.0, 0.0},
        {"pieces, Qty 0 adds nothing", ListKind::InPieces, false, true, {&c20}, 0, 0, std::nullopt, 0.0},
    };
    for (const Case& c : cases) {
        MaterialListDesc s = widthList(c.adjustment);
        s.kind = c.kind;
        s.removeSubtracts = c.subtracts;
        CSystemObject sys;
        MaterialListRows rows(s);
        rows.load(sys);
        // add returns the growth of the total, or nullopt when no row was added.
        EXPECT_EQ(rows.add(c.picked, c.qty, c.adj), c.grown) << c.what;
        // With nothing added, the rows stay empty and changed() stays false, so a later write has
        // nothing to store.
        if (!c.grown) {
            EXPECT_TRUE(rows.rows().empty()) << c.what;
            EXPECT_FALSE(rows.changed()) << c.what;
            continue;
        }
        ASSERT_EQ(rows.rows().size(), c.picked.size()) << c.what;
        const COrderMaterialObject& first = rows.rows().front();
        EXPECT_EQ(first.category, "CAT");
        if (c.kind == ListKind::InPieces) {
            EXPECT_EQ(first.quantity, c.qty) << c.what;
        }
        if (c.adjustment) {
            EXPECT_EQ(first.adjustment, c.adj) << c.what;
        }
        EXPECT_EQ(rows.remove(0), c.removedFirst) << c.what;
        rows.write(sys);
        // The stored list ends with one line fewer than was picked, because the first row was
        // removed before the write.
        EXPECT_EQ(sys.outer.materials.width.map.size(), c.picked.size() - 1) << c.what;
    }
}

// The rows were never loaded, so the write must leave the stored line "5" alone rather than empty
// the list.
TEST(MaterialListRows, AnUnloadedListWritesNothing) {
    CSystemObject sys;
    sys.outer.materials.width.map.insert(QStringLiteral("5"), line("A", 10));
    const MaterialListDesc s = widthList();
    MaterialListRows rows(s);
    rows.write(sys);
    EXPECT_TRUE(sys.outer.materials.width.map.contains(QStringLiteral("5")));
}

// An in-length list with Adj has six columns: column 1 is "Thickness" and column 2 is 205 wide. An
// in-pieces list shows "Qty" in column 1 instead.
TEST(MaterialListRows, ColumnsByKind) {
    MaterialListDesc s = widthList(true);
    const auto c = materialListColumns(s);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[1].heading, "Thickness");
    EXPECT_EQ(c[2].width, 205);
    EXPECT_EQ(c[5].heading, "Adj");
    s.kind = ListKind::InPieces;
    s.adjustment = false;
    EXPECT_EQ(materialListColumns(s)[1].heading, "Qty");
}

// ------------------------------------------------------- material questions

TEST(MaterialQuestionRows, AddUpdateDelete) {
    // The flag passed after the input refuses addLength when true, but refuses addPiece when
    // false. Each refusal comes back as a message with changed unset.
    MaterialQuestionRows q;
    // The input is not required, so the shown texts give "N" for every flag and zeros for the
    // numbers, whatever was typed (true flags, 5, 6, 7.5).
    LengthQuestionInput notRequired{QStringLiteral("Sill?"), false, true, true, true, true, 5, 6, 7.5};
    EXPECT_EQ(q.addLength(notRequired, true, {}).message, "Select In Length Materials first.!!!");
    ASSERT_TRUE(q.addLength(notRequired, false, {}).changed);
    const CMatInLenQObject& s = q.length.back();
    EXPECT_EQ(lengthQuestionTexts(s),
              QStringList({"Sill?", "", "N", "N", "N", "N", "N", "0", "0", "0.00"}));
    // Composites are refused by Add and Update alike.
    EXPECT_EQ(q.addLength(notRequired, false, {"A1", "KPMX9"}).message, kCompositeAnswer);
    // Any selected answer list holding "KPMX9" is refused by update, just as by add.
    EXPECT_EQ(q.updateLength(0, notRequired, false, {"KPMX9"}).message, kCompositeAnswer);
    // Update appends the selected answers, again and again.
    LengthQuestionInput req{QStringLiteral("Sill?"), true, true, false, true, false, 12, 2, 1.255};
    // Each update appends the selected answers after ", ", with repeats kept, so two updates with
    // "A1" give "A1, A1".
    ASSERT_TRUE(q.updateLength(0, req, false, {"A1"}).changed);
    ASSERT_TRUE(q.updateLength(0, req, false, {"A1"}).changed);
    EXPECT_EQ(q.length[0].answers, "A1, A1");
    // From the third column: required, four flags, two numbers and a two-decimal value. 1.255
    // shows as "1.25" because the double is stored just below 1.255.
    EXPECT_EQ(lengthQuestionTexts(q.length[0]).mid(2),
              QStringList({"Y", "Y", "N", "Y", "N", "12", "2", "1.25"}));
    // Two questions with the same text are both kept (these are lists).
    ASSERT_TRUE(q.addLength(req, false, {}).changed);
    // Questions are not made unique: the same text added twice gives two rows.
    EXPECT_EQ(q.length.size(), 2u);
    // Without a selected row, both update and delete answer kNothingToUpdate.
    EXPECT_EQ(q.updateLength(std::nullopt, LengthQuestionInput{}, false, {}).message, kNothingToUpdate);
    EXPECT_EQ(q.deleteLength(std::nullopt).message, kNothingToUpdate);
    EXPECT_TRUE(q.deleteLength(0).changed);

    EXPECT_EQ(q.addPiece({QStringLiteral("Handles"), true, 2}, false, {}).message,
              "Select In Piece Materials first.!!!");
    // Piece texts are the question, the answers joined with ", ", the required flag and the
    // quantity.
    ASSERT_TRUE(q.addPiece({QStringLiteral("Handles"), true, 2}, true, {"H1", "H2"}).changed);
    EXPECT_EQ(pieceQuestionTexts(q.piece[0]), QStringList({"Handles", "H1, H2", "Y", "2"}));

    Collection<CMatInLenQObject> len;
    Collection<CMatInPieceQObject> pc;
    // One length question is left after the delete, so its collection counter is 1. The piece
    // question is stored under key "1".
    q.write(&len, &pc);
    EXPECT_EQ(len.counter, 1);
    EXPECT_EQ(pc.map.get(QStringLiteral("1"))->answers, "H1, H2");
}

// ------------------------------------------------------- text questions

TEST(TextQuestionRows, FixedQuestionsAndUniqueTexts) {
    TextMap vent;
    // The fixed questions are given at construction, and load adds any missing ones to the map,
    // returning true.
    TextQuestionRows rows({"HINGE", "HANDLE", "LOCKING MECHANISM"});
    EXPECT_TRUE(rows.load(vent));
    EXPECT_EQ(vent.size(), 3u);
    // A fixed question's text is already present, so adding it again is refused.
    EXPECT_EQ(rows.add(QStringLiteral("HINGE"), QString()).message, kQuestionPresent);
    ASSERT_TRUE(rows.add(QStringLiteral("Colour"), QStringLiteral("A")).changed);
    // Finds a row's index by its question text, or -1 when there is none. Row positions can shift
    // after removals, so they are looked up by text each time.
    auto row = [&](const char* q) {
        for (int i = 0; i < static_cast<int>(rows.rows.size()); ++i)
            if (rows.rows[static_cast<std::size_t>(i)].question == QLatin1String(q)) return i;
        return -1;
    };
    // Updating a row to another row's text would lose that row's answers.
    EXPECT_EQ(rows.update(row("Colour"), QStringLiteral("HINGE"), QString(), true).message, kQuestionPresent);
    // With the last argument true, the typed answers are appended after ", ": "R1, R2" then "R3"
    // gives "R1, R2, R3".
    ASSERT_TRUE(rows.update(row("HINGE"), QStringLiteral("HINGE"), QStringLiteral("R1, R2"), true).changed);
    ASSERT_TRUE(rows.update(row("HINGE"), QStringLiteral("HINGE"), QStringLiteral("R3"), true).changed);
    EXPECT_EQ(rows.rows[static_cast<std::size_t>(row("HINGE"))].answers, "R1, R2, R3");
    // Delete of a fixed question empties its answers; any other goes.
    ASSERT_TRUE(rows.remove(row("HINGE"), kNothingToDelete).changed);
    EXPECT_EQ(rows.rows[static_cast<std::size_t>(row("HINGE"))].answers, "");
    ASSERT_TRUE(rows.remove(row("Colour"), kNothingToDelete).changed);
    EXPECT_EQ(row("Colour"), -1);
    // Without a selected row, remove answers with the message it was given.
    EXPECT_EQ(rows.remove(std::nullopt, kNothingToDelete).message, kNothingToDelete);
    // Only the three fixed questions are left to write back.
    rows.write(vent);
    EXPECT_EQ(vent.size(), 3u);

    // General questions: typed answers replace; letter case makes another text.
    TextMap general;
    TextQuestionRows g;
    // With no fixed questions, loading an empty map adds nothing and returns false.
    EXPECT_FALSE(g.load(general));
    // An empty question text is not added.
    EXPECT_FALSE(g.add(QString(), QStringLiteral("ignored")).changed);
    ASSERT_TRUE(g.add(QStringLiteral("Glass"), QStringLiteral("a,b")).changed);
    // Questions are compared with case kept, so "glass" is a second question beside "Glass".
    ASSERT_TRUE(g.add(QStringLiteral("glass"), QStringLiteral("c")).changed);
    // With the last argument false, the typed answers replace the old ones.
    ASSERT_TRUE(g.update(0, QStringLiteral("Glass"), QStringLiteral("x,y"), false).changed);
    EXPECT_EQ(g.rows[0].answers, "x,y");
    // With no row selected, a non-empty text changes nothing. Only an empty text gets the
    // kNothingToUpdate message.
    EXPECT_FALSE(g.update(std::nullopt, QStringLiteral("Glass"), QString(), false).changed);
    EXPECT_EQ(g.update(std::nullopt, QString(), QString(), false).message, kNothingToUpdate);
}

// ------------------------------------------------------------------ reports

TEST(ReportRows, SectionsFlagsAndQuestions) {
    const QStringList sections = {"Outer", "Cill", "Mullion"};
    Collection<CReportObject> stored;
    ReportRows rows(sections);
    // Loading an empty collection stores one entry per section, under keys "1" to "3", with
    // workOrder "Y" and quotationFiltering "N".
    EXPECT_TRUE(rows.load(stored));
    ASSERT_EQ(stored.map.size(), 3u);
    EXPECT_EQ(stored.map.get(QStringLiteral("2"))->workOrder, "Y");
    EXPECT_EQ(stored.map.get(QStringLiteral("2"))->quotationFiltering, "N");

    EXPECT_EQ(rows.updateAnswers({}, {}).message, kNothingToUpdate);
    // The flags false, false, true set both rows 0 and 1. Row 1 then has workOrder "N" and
    // quotationFiltering "Y".
    ASSERT_TRUE(rows.updateAnswers({0, 1}, {false, false, true}).changed);
    EXPECT_EQ(rows.rows[1].workOrder, "N");
    EXPECT_EQ(rows.rows[1].quotationFiltering, "Y");

    // One row per question; none for a section's name or a repeat.
    ASSERT_TRUE(rows.updateQuestions({"Q1", "Outer", "Q2", "Q1"}).changed);
    ASSERT_EQ(rows.rows.size(), 5u);
    EXPECT_EQ(rows.rows[3].section, "Q1");
    EXPECT_EQ(rows.rows[3].workOrder, "N");
    ASSERT_TRUE(rows.updateAnswers({4}, {true, true, true}).changed);
    // Q1 deleted: its row goes, Q2 keeps its flags.
    ASSERT_TRUE(rows.updateQuestions({"Q2"}).changed);
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[3].section, "Q2");
    EXPECT_EQ(rows.rows[3].workOrder, "Y");
    // The same list again changes nothing.
    EXPECT_FALSE(rows.updateQuestions({"Q2"}).changed);
    rows.write(stored);
    // Four rows are written, so the counter is 4.
    EXPECT_EQ(stored.counter, 4);
}

// ------------------------------------------------------------------ U values

TEST(UValueRows, UpdateWritesRoundedValuesAndNamesPictures) {
    // Entry 1 has no picture name and entry 2 has "Sys7-UV2.bmp". Both start at 1.234567 so that
    // rounding is visible.
    Collection<CUValueObject> values;
    for (int k = 1; k <= 2; ++k) {
        auto u = std::make_unique<CUValueObject>();
        u->condition = QStringLiteral("C%1").arg(k);
        u->frameUValue = 1.234567;
        u->linearUValue = 0.5;
        u->pictureName = k == 1 ? QString() : QStringLiteral("Sys7-UV2.bmp");
        values.map.insert(QString::number(k), std::move(u));
    }
    UValueRows rows;
    rows.load(values);
    // update returns a picture name only when a picture was pasted, and nullopt otherwise. The
    // values are shown with five decimals.
    EXPECT_EQ(rows.update(0, 1.2, 0.05, false, QStringLiteral("7")), std::nullopt);  // no picture pasted
    EXPECT_EQ(uValueText(rows.rows[0].value.frameUValue), "1.20000");
    EXPECT_EQ(uValueText(rows.rows[0].value.linearUValue), "0.05000");
    // A pasted picture for an entry without a bare name gets the entry's own.
    EXPECT_EQ(rows.update(0, 1.2, 0.05, true, QStringLiteral("7")), QStringLiteral("Sys7-UV1.bmp"));
    rows.update(1, 2.1234567, 0.5, false, QStringLiteral("7"));
    rows.write(values);
    EXPECT_EQ(values.map.get(QStringLiteral("1"))->pictureName, "Sys7-UV1.bmp");
    // An updated value is stored rounded to five decimals: 2.1234567 becomes 2.12346.
    EXPECT_DOUBLE_EQ(values.map.get(QStringLiteral("2"))->frameUValue, 2.12346);

    // An untouched entry keeps all its decimals.
    UValueRows untouched;
    values.map.get(QStringLiteral("2"))->frameUValue = 1.234567;
    untouched.load(values);
    untouched.write(values);
    EXPECT_EQ(values.map.get(QStringLiteral("2"))->frameUValue, 1.234567);
}

}  // namespace
}  // namespace qel::systems
