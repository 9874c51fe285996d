/*
 * Exercises the rich-text reader and writer. Each test builds RTF bytes inline or takes them from
 * a report fixture, then passes them through load, which calls rtf::read and then rtf::insert at a
 * cursor in a fresh QTextDocument. It then inspects the resulting blocks, character formats,
 * tables and image resources. Helpers find a word's character format, count inline images and
 * fetch the first image's pixels from the document's resources. Malformed, huge or randomly
 * damaged input shows that reading ends in an error message or in bounded values, and the writer
 * is checked by a write-then-read round trip.
 */
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include "ReportTestUtil.h"
#include "reports/RtfReader.h"
#include "reports/RtfWriter.h"

using namespace qel;
using namespace qel::test;

namespace {

// Reads rtf into a fresh document.
std::unique_ptr<QTextDocument> load(const QByteArray& rtfBytes, QString* error = nullptr) {
    // On failure the document is returned empty rather than null, so callers that only look at the
    // error can ignore the result.
    auto doc = std::make_unique<QTextDocument>();
    const rtf::ReadResult r = rtf::read(rtfBytes);
    // The error is copied out before ok() is checked, so a caller that passes error gets the
    // reader's message either way.
    if (error) *error = r.error;
    if (!r.ok()) return doc;
    QTextCursor c(doc.get());
    // The cursor sits at position 0 of the empty document, so the parsed content becomes the whole
    // document.
    rtf::insert(r.content, c);
    return doc;
}

// Finds the first case-sensitive whole-word match and returns the format of its first letter.
// QTextCursor::charFormat gives the format of the character before the cursor, so the position is
// set one past the selection start. For bold in the text plain bold, the match starts at 6 and the
// cursor goes to 7.
QTextCharFormat formatAt(QTextDocument& doc, const QString& word) {
    QTextCursor c = doc.find(word, 0, QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively);
    // A missing word fails the calling test, but a format is still returned so the caller's own
    // expectation also runs.
    EXPECT_FALSE(c.isNull()) << word.toStdString();
    QTextCursor at(&doc);
    at.setPosition(c.selectionStart() + 1);
    return at.charFormat();
}

// Counts image characters rather than fragments: neighbouring images with the same format merge
// into one fragment, whose length is the number of object replacement characters it holds.
int imageCount(QTextDocument& doc) {
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) n += it.fragment().length();
    return n;
}

// Looks the first inline image up in the document's resources under the name its image format
// carries; a document without images gives a null QImage.
QImage firstImage(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return doc.resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()))
                    .value<QImage>();
    return {};
}

}  // namespace

// Spacing and indents arrive in twips and are expected in pixels at 15 twips each: sb240 gives 16,
// sa120 gives 8 and li720 gives 48. sl360 with slmult1 is a multiple of single spacing at 240
// twips, so 360 / 240 gives a proportional height of 150 percent.
TEST(RtfReader, ParagraphsAlignmentAndSpacing) {
    auto doc = load(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\sb240\\sa120 Centre\\par"
        "\\pard\\qr\\li720 Right\\par\\pard\\qj\\sl360\\slmult1 Just\\par\\pard Left}");
    // The trailing Left has no par, yet it still becomes the fourth block.
    ASSERT_EQ(doc->blockCount(), 4);
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Centre\nRight\nJust\nLeft"));
    const QTextBlockFormat c = doc->findBlockByNumber(0).blockFormat();
    EXPECT_TRUE(c.alignment() & Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(c.topMargin(), 16.0);
    EXPECT_DOUBLE_EQ(c.bottomMargin(), 8.0);
    const QTextBlockFormat r = doc->findBlockByNumber(1).blockFormat();
    EXPECT_TRUE(r.alignment() & Qt::AlignRight);
    EXPECT_DOUBLE_EQ(r.leftMargin(), 48.0);
    const QTextBlockFormat j = doc->findBlockByNumber(2).blockFormat();
    EXPECT_TRUE(j.alignment() & Qt::AlignJustify);
    EXPECT_EQ(j.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    EXPECT_DOUBLE_EQ(j.lineHeight(), 150.0);
    EXPECT_TRUE(doc->findBlockByNumber(3).blockFormat().alignment() & Qt::AlignLeft);
}

// deff1 makes Times New Roman the default font, so unformatted text takes f1 and Arial appears
// only where f0 is named. Sizes are in half points: no fs leaves 12 point and fs36 gives 18.
// Colour index 1 is red because the colour table's first entry is empty.
TEST(RtfReader, CharacterFormats) {
    auto doc = load(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\pard plain {\\b bold} {\\i ital} {\\ul under\\ulnone  not} {\\f0\\fs36 big} {\\cf1 red} "
        "{\\strike gone} {\\super up}\\par}");
    EXPECT_EQ(formatAt(*doc, "plain").fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(formatAt(*doc, "plain").fontPointSize(), 12.0);
    EXPECT_EQ(formatAt(*doc, "bold").fontWeight(), int(QFont::Bold));
    EXPECT_EQ(formatAt(*doc, "plain").fontWeight(), int(QFont::Normal));
    EXPECT_TRUE(formatAt(*doc, "ital").fontItalic());
    EXPECT_TRUE(formatAt(*doc, "under").fontUnderline());
    // ulnone ends the underline inside the same group, so the word not is plain even though its
    // group is still open.
    EXPECT_FALSE(formatAt(*doc, "not").fontUnderline());
    EXPECT_EQ(formatAt(*doc, "big").fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(formatAt(*doc, "big").fontPointSize(), 18.0);
    EXPECT_EQ(formatAt(*doc, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(formatAt(*doc, "gone").fontStrikeOut());
    EXPECT_EQ(formatAt(*doc, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

TEST(RtfReader, TextEncodings) {
    // The cases cover code-page bytes, where byte 80 of cp1252 is the euro sign. A negative u
    // value is taken as unsigned: -3913 + 65536 = 61623, which is U+F0B7. uc2 and uc0 set how many
    // fallback characters after u are skipped. A surrogate pair is joined into one character,
    // symbol control words and escapes are mapped, and v hidden text is dropped.
    struct Case {
        const char* rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1252 Price \\'80 5\\'b7\\'e9}", QStringLiteral(u"Price \u20AC 5\u00B7\u00E9")},
        {"{\\rtf1\\ansi \\u8364?\\u-3913?x}", QStringLiteral(u"\u20AC\uF0B7x")},
        {"{\\rtf1\\ansi\\uc2 \\u8364\\'80\\'80y}", QStringLiteral(u"\u20ACy")},
        {"{\\rtf1\\ansi\\uc0 \\u8364 z}", QStringLiteral(u"\u20ACz")},
        {"{\\rtf1\\ansi {\\uc1\\u55357?\\u56832?} ok}", QStringLiteral(u"\U0001F600 ok")},
        {"{\\rtf1\\ansi a\\tab b\\line c\\~d\\emdash e\\{\\}\\\\}", QStringLiteral(u"a\tb\u2028c\u00A0d\u2014e{}\\")},
        {"{\\rtf1\\ansi \\lquote q\\rquote  \\ldblquote Q\\rdblquote \\bullet }",
         QStringLiteral(u"\u2018q\u2019 \u201CQ\u201D\u2022")},
        {"{\\rtf1\\ansi vis{\\v hidden}ible}", QStringLiteral("visible")},
    };
    // Raw text is compared because it keeps the line separator and non-breaking space, which
    // toPlainText would turn into ordinary characters.
    for (const Case& c : cases) {
        QString error;
        auto doc = load(c.rtf, &error);
        // Every case must read with an empty message; the input is echoed on failure so the broken
        // case is identifiable.
        EXPECT_TRUE(error.isEmpty()) << c.rtf;
        EXPECT_EQ(doc->toRawText(), c.text) << c.rtf;
    }
}

// rows.rtf holds three tables. The first is checked for cell text, for column widths converted
// from twips (4500 twips gives the 300 of the middle column), for per-side border widths and
// styles, for a cell background and for a right-aligned cell paragraph.
TEST(RtfReader, TablesWithWidthsAndBorders) {
    auto doc = load(reportFixture(QStringLiteral("rows.rtf")));
    auto tables = tablesOf(*doc);
    ASSERT_EQ(tables.size(), 3u);
    QTextTable* t = tables[0];
    ASSERT_EQ(t->rows(), 2);
    ASSERT_EQ(t->columns(), 3);
    EXPECT_EQ(cellText(t, 0, 0), QStringLiteral("Code"));
    EXPECT_EQ(cellText(t, 0, 2), QStringLiteral("Price"));
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("MaterialEnd"));
    const auto widths = t->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);  // 1500 twips
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 300.0);
    EXPECT_DOUBLE_EQ(widths[2].rawValue(), 100.0);
    const QTextTableCellFormat head = t->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(head.topBorder(), 1.0);
    EXPECT_EQ(head.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    const QTextTableCellFormat mark = t->cellAt(1, 1).format().toTableCellFormat();
    EXPECT_EQ(mark.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_DOUBLE_EQ(mark.bottomBorder(), 2.0);
    EXPECT_EQ(mark.topBorderStyle(), QTextFrameFormat::BorderStyle_None);
    EXPECT_EQ(mark.background().color(), QColor(0, 0, 128));
    EXPECT_TRUE(t->cellAt(1, 2).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
}

// Row edges are merged into one grid. The first row has edges at 2000 and 6000 and the later rows
// at 2000, 4000 and 6000, so the grid has three columns and Wide spans two of them. clvmgf starts
// a vertical merge that clvmrg continues in the row below, giving E a row span of 2.
TEST(RtfReader, RowsOfDifferentShapeShareOneGrid) {
    // A heading cell spanning two columns, then vertically merged cells.
    auto doc = load(
        "{\\rtf1\\ansi\\trowd\\cellx2000\\cellx6000\\pard\\intbl A\\cell Wide\\cell\\row"
        "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl B\\cell C\\cell D\\cell\\row"
        "\\trowd\\clvmgf\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl E\\cell F\\cell G\\cell\\row"
        "\\trowd\\clvmrg\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl\\cell H\\cell I\\cell\\row\\pard\\par}");
    auto tables = tablesOf(*doc);
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* t = tables[0];
    EXPECT_EQ(t->rows(), 4);
    EXPECT_EQ(t->columns(), 3);
    EXPECT_EQ(t->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(cellText(t, 0, 1), QStringLiteral("Wide"));
    EXPECT_EQ(cellText(t, 1, 2), QStringLiteral("D"));
    EXPECT_EQ(t->cellAt(2, 0).rowSpan(), 2);
    EXPECT_EQ(cellText(t, 3, 2), QStringLiteral("I"));
}

// Long tables whose rows each have their own boundaries, or merge down a
// long run, are read whole and in order, with the sizes the rows give.
TEST(RtfReader, LongTablesOfChangingShapeKeepEveryCell) {
    struct Case {
        const char* name;
        bool ownBoundaries;
    } cases[] = {{"own boundaries", true}, {"vertical merge", false}};
    // 600 rows make a long run for each case. With own boundaries, each row moves its first edge
    // to 1000 + 7r and its middle edge to 6000 + 3r twips, while the last edge stays at 9000. With
    // vertical merge the edges stay fixed and column 0 merges down from row 0.
    const int rows = 600;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QByteArray rtfBytes = "{\\rtf1\\ansi ";
        for (int r = 0; r < rows; ++r) {
            if (k.ownBoundaries)
                rtfBytes += "\\trowd\\cellx" + QByteArray::number(1000 + 7 * r) + "\\cellx" +
                            QByteArray::number(6000 + 3 * r) + "\\cellx9000";
            else
                rtfBytes += QByteArray(r == 0 ? "\\trowd\\clvmgf" : "\\trowd\\clvmrg") + "\\cellx1500\\cellx6000\\cellx9000";
            rtfBytes += "\\pard\\intbl A" + QByteArray::number(r) + "\\cell B" + QByteArray::number(r) + "\\cell C" +
                        QByteArray::number(r) + "\\cell\\row ";
        }
        rtfBytes += "\\pard End\\par}";
        auto doc = load(rtfBytes);
        const auto tables = tablesOf(*doc);
        ASSERT_FALSE(tables.empty());
        int seen = 0;
        // The reader may split a table whose rows keep changing shape into several tables, each of
        // at most 64 columns, so seen counts rows across all tables and serves as the source row
        // index.
        for (QTextTable* t : tables) {
            EXPECT_LE(t->columns(), 64);
            const auto widths = t->format().columnWidthConstraints();
            for (int r = 0; r < t->rows(); ++r, ++seen) {
                const QString b = QStringLiteral("B%1").arg(seen), c = QStringLiteral("C%1").arg(seen);
                // The middle cell: its text and the width its boundaries give.
                QTextTableCell mid;
                // The middle cell may sit at any grid column, so it is found by its text, and its
                // width is the sum of the grid columns it spans.
                for (int col = 0; col < t->columns() && !mid.isValid(); ++col)
                    if (cellText(t, r, col) == b) mid = t->cellAt(r, col);
                ASSERT_TRUE(mid.isValid()) << b.toStdString();
                double width = 0;
                for (int col = mid.column(); col < mid.column() + mid.columnSpan(); ++col)
                    width += widths[col].rawValue();
                // The expected width is the gap between the row's edges in twips divided by 15.
                // For row 0 with own boundaries that is (6000 - 1000) / 15, about 333.33 pixels.
                // For row 599 it is (7797 - 5193) / 15, about 173.6, and with merging it is always
                // (6000 - 1500) / 15 = 300.
                const int left = k.ownBoundaries ? 1000 + 7 * seen : 1500, right = k.ownBoundaries ? 6000 + 3 * seen : 6000;
                EXPECT_NEAR(width, (right - left) / 15.0, 0.01) << seen;
                // Whatever the grid width, the last column must hold the C text of the same source
                // row.
                EXPECT_EQ(cellText(t, r, t->columns() - 1), c);
            }
        }
        EXPECT_EQ(seen, rows);
        if (!k.ownBoundaries) {
            // The merged first cell holds the first row's text and spans down.
            EXPECT_EQ(cellText(tables[0], 0, 0), QStringLiteral("A0"));
            EXPECT_GT(tables[0]->cellAt(0, 0).rowSpan(), 100);
        }
        // Text after the last row must survive, so the reader must have left table state at the
        // final pard.
        EXPECT_TRUE(doc->toPlainText().endsWith(QStringLiteral("End")));
    }
}

// shown is the image format's size. picwgoal600 and pichgoal450 twips give 40 by 30. A picture
// without goals shows at its pixel size, and picscalex50 with picscaley200 turn 4 by 3 into 2 by
// 6.
TEST(RtfReader, PicturesOfEveryKind) {
    const QImage red = solidImage(4, 3, Qt::red);
    struct Case {
        const char* what;
        QByteArray rtf;
        QSize shown;  // 1/96 inch
    };
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        red.save(&b, "JPEG", 95);
    }
    // A 2x1 device-dependent bitmap, 24 bits, rows padded to words.
    const QByteArray ddb = QByteArray::fromHex("0000ff00ff00");
    // In the shppict case, the nonshppict group offers a metafile as an alternative; only the PNG
    // inside shppict may be read, so the image count stays at one.
    const Case cases[] = {
        {"png", "{\\rtf1 {\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450 " + pngHex(red) + "}}", {40, 30}},
        {"jpeg", "{\\rtf1 {\\pict\\jpegblip " + jpeg.toHex() + "}}", {4, 3}},
        {"scaled", "{\\rtf1 {\\pict\\pngblip\\picscalex50\\picscaley200 " + pngHex(red) + "}}", {2, 6}},
        {"shppict", "{\\rtf1 {\\*\\shppict{\\pict\\pngblip " + pngHex(red) +
                        "}}{\\nonshppict{\\pict\\wmetafile8 0102}}}",
         {4, 3}},
        {"ddb", "{\\rtf1 {\\pict\\wbitmap0\\picw2\\pich1\\wbmbitspixel24\\wbmplanes1\\wbmwidthbytes6 " + ddb.toHex() + "}}",
         {2, 1}},
    };
    for (const Case& c : cases) {
        QString error;
        auto doc = load(c.rtf, &error);
        ASSERT_TRUE(error.isEmpty()) << c.what << ": " << error.toStdString();
        ASSERT_EQ(imageCount(*doc), 1) << c.what;
        QTextCursor cur(doc.get());
        // Moving one character puts the cursor after the image, where charFormat reports the
        // image's own format.
        cur.movePosition(QTextCursor::NextCharacter);
        const QTextImageFormat f = cur.charFormat().toImageFormat();
        EXPECT_EQ(QSize(qRound(f.width()), qRound(f.height())), c.shown) << c.what;
        // A null image here would mean the format names a resource the document does not hold.
        EXPECT_FALSE(firstImage(*doc).isNull()) << c.what;
    }
    // Metafiles cannot be drawn: dropped, the text around them stays.
    auto doc = load("{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10 0102030405}b}");
    // The whole picture group is skipped, so its hex digits must not leak into the text between a
    // and b.
    EXPECT_EQ(imageCount(*doc), 0);
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("ab"));
}

// The fixture's FIELDTARGET placeholder is replaced by the path of a real image file. A reader
// that followed the field would therefore find something to include, and only the stored result
// text may appear.
TEST(RtfReader, FieldsAndObjectsNeverReachOutside) {
    // The field names a file that exists: it must not be read.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("outside.png"));
    solidImage(8, 8, Qt::blue).save(target, "PNG");
    QByteArray rtfBytes = reportFixture(QStringLiteral("field.rtf"));
    // Native separators make the path look as it would in a field written on the platform running
    // the check.
    rtfBytes.replace("FIELDTARGET", QDir::toNativeSeparators(target).toUtf8());
    QString error;
    auto doc = load(rtfBytes, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString text = doc->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Before shown result after\nold result\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("INCLUDE")));
    EXPECT_FALSE(text.contains(QStringLiteral("secret")));
    EXPECT_FALSE(text.contains(QStringLiteral("Riched")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("End")));
    // Only the object's own picture, the 2x2 bitmap of its result.
    ASSERT_EQ(imageCount(*doc), 1);
    const QImage img = firstImage(*doc);
    // The image must be the object's own 2x2 picture and not the 8x8 blue file the field names;
    // the two sampled pixels tie it to the RTF data.
    ASSERT_EQ(img.size(), QSize(2, 2));
    EXPECT_EQ(QColor(img.pixel(0, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(1, 0)), QColor(Qt::white));
}

// Each case pairs an input with a fragment of the expected message, matched without regard to
// case. They probe a missing rtf header and unclosed groups. They also probe input ending in a
// control word or a hex escape, and nesting of 5000 braces against the limit of 200. Further cases
// have bin counts beyond the data, both in a picture and in an ignorable destination, overlong
// numbers and control words, and 300 cellx in one row against 256 cells.
TEST(RtfReader, MalformedInputGivesAClearError) {
    struct Case {
        QByteArray rtf;
        const char* expect;
    } cases[] = {
        {"", "not a rich-text file"},
        {"Hello world", "not a rich-text file"},
        {"{\\rtf1 open {group", "ends before all of its groups are closed"},
        {"{\\rtf1 x\\", "ends inside a control word"},
        {"{\\rtf1 \\'4", "ends inside a character code"},
        {"{\\rtf1 " + QByteArray(5000, '{'), "nests groups more than 200 deep"},
        {"{\\rtf1 {\\pict\\pngblip\\bin999 ab}}", "binary data runs past its end"},
        {"{\\rtf1 {\\*\\foo\\bin999 ab}}", "binary data runs past its end"},
        {"{\\rtf1 \\fs123456789012 x}", "a number is too long"},
        {"{\\rtf1 \\" + QByteArray(100, 'a') + " x}", "a control word is too long"},
        {"{\\rtf1 \\trowd" + QByteArray("\\cellx1").repeated(300) + "}", "more than 256 cells"},
    };
    for (const Case& c : cases) {
        QString error;
        // The returned document is ignored; only the message is checked, with the first 40 input
        // bytes printed on failure.
        load(c.rtf, &error);
        EXPECT_TRUE(error.contains(QLatin1String(c.expect), Qt::CaseInsensitive))
            << c.rtf.left(40).toStdString() << " -> " << error.toStdString();
    }
}

// Out-of-range values are clamped rather than refused. li and cellx stop at 31680 twips, which is
// 2112 pixels, and a negative sb becomes 0. fs3276 half points, which is 1638 point, is held to
// 144 point, and fs0 is raised to 1 point.
TEST(RtfReader, HugeNumbersStayBounded) {
    QString error;
    auto doc = load(
        "{\\rtf1 \\pard\\li2000000000\\sb-2000000000 wide\\par\\fs3276 huge \\fs0 tiny\\par"
        "\\trowd\\cellx2000000000\\pard\\intbl cell\\cell\\row"
        "{\\pict\\wbitmap0\\picw100000\\pich100000\\wbmbitspixel24\\wbmplanes1 00ff00}"
        "{\\pict\\pngblip\\picwgoal2000000000\\pichgoal2000000000 " + pngHex(solidImage(2, 2, Qt::red)) + "}}",
        &error);
    // Huge values must not make the reader give up the whole document.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_DOUBLE_EQ(doc->firstBlock().blockFormat().leftMargin(), 31680 / 15.0);
    EXPECT_DOUBLE_EQ(doc->firstBlock().blockFormat().topMargin(), 0.0);
    EXPECT_DOUBLE_EQ(formatAt(*doc, "huge").fontPointSize(), 144.0);
    EXPECT_DOUBLE_EQ(formatAt(*doc, "tiny").fontPointSize(), 1.0);
    const auto widths = tablesOf(*doc).at(0)->format().columnWidthConstraints();
    EXPECT_DOUBLE_EQ(widths.at(0).rawValue(), 31680 / 15.0);
    ASSERT_EQ(imageCount(*doc), 1);  // the bitmap's data is far too short for its size
    // find selects the single object replacement character, and charFormat at the selection end
    // gives that image's format, whose width must stay bounded despite goals of 2000000000 twips.
    QTextCursor c = doc->find(QString(QChar::ObjectReplacementCharacter));
    EXPECT_LE(c.charFormat().toImageFormat().width(), 3000.0);
}

TEST(RtfReader, OversizedPictureIsRefused) {
    // bin declares one byte more than kMaxPictureBytes, and that many bytes really follow, so the
    // refusal comes from the size limit rather than from data running out.
    QByteArray big = "{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(rtf::kMaxPictureBytes + 1) + " ";
    big.append(QByteArray(rtf::kMaxPictureBytes + 1, 'x'));
    big.append("}}");
    QString error;
    load(big, &error);
    EXPECT_TRUE(error.contains(QStringLiteral("larger than 32 MB"))) << error.toStdString();
}

TEST(RtfReader, DamagedCopiesOfATemplateNeverCrash) {
    const QByteArray good = reportFixture(QStringLiteral("rows.rtf")) + reportFixture(QStringLiteral("field.rtf"));
    // A fixed seed of 8 makes every damaged copy the same from run to run, so a crash can be
    // reproduced.
    QRandomGenerator rng(8);
    // Bytes that drive the parser: braces, backslash, star, quote, hex digits and pieces of common
    // control words; sizeof minus 1 keeps the closing NUL out of the choice.
    const char alphabet[] = "{}\\*'0123456789abcdefrtfpictcellrowtrowdcellxbinu- \n";
    for (int round = 0; round < 1500; ++round) {
        QByteArray bad = good;
        // Each of the 1500 rounds makes 1 to 8 edits to both fixtures joined together: it
        // overwrites one byte, removes up to 19 bytes, or inserts a copy of up to 39 bytes taken
        // from elsewhere in the input.
        const int edits = 1 + int(rng.bounded(8));
        for (int e = 0; e < edits; ++e) {
            const int at = int(rng.bounded(bad.size()));
            switch (rng.bounded(3)) {
            case 0: bad[at] = alphabet[rng.bounded(int(sizeof(alphabet) - 1))]; break;
            case 1: bad.remove(at, int(rng.bounded(20))); break;
            default: bad.insert(at, bad.mid(int(rng.bounded(bad.size())), int(rng.bounded(40)))); break;
            }
        }
        QString error;
        // The outcome is not checked; reading, inserting and converting to text merely have to
        // return.
        auto doc = load(bad, &error);
        (void)doc->toPlainText();
    }
}

// Read, extend, write and read again. The added image lives under a custom resource name, and the
// added text needs escaping (a euro sign, a Greek delta, braces and a backslash), so both must
// survive the writer's encoding.
TEST(RtfWriter, RoundTripKeepsTextFormatsTablesAndPictures) {
    auto doc = load(reportFixture(QStringLiteral("rows.rtf")));
    {
        QTextCursor c(doc.get());
        c.movePosition(QTextCursor::End);
        QTextImageFormat f;
        doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qelimg:test")),
                         QVariant(solidImage(5, 4, Qt::green)));
        f.setName(QStringLiteral("qelimg:test"));
        f.setWidth(5);
        f.setHeight(4);
        c.insertImage(f);
        c.insertText(QStringLiteral(u" \u20AC \u0394 {x}\\"));
        // The page cutter's hints: a heading kept with what follows, column headings.
        QTextBlockFormat kept = doc->begin().blockFormat();
        // Keep-with-next is set on the first block only, so the check on the last block after the
        // round trip shows it was not spread to other blocks.
        kept.setProperty(rtf::kKeepWithNext, true);
        QTextCursor(doc->begin()).setBlockFormat(kept);
        QTextTableFormat tf = tablesOf(*doc).front()->format();
        tf.setHeaderRowCount(1);
        tablesOf(*doc).front()->setFormat(tf);
    }
    const QByteArray written = rtf::write(*doc);
    QString error;
    auto again = load(written, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Plain-text equality covers the escaped characters and every cell's text in one comparison.
    EXPECT_EQ(again->toPlainText(), doc->toPlainText());
    EXPECT_EQ(imageCount(*again), 1);
    EXPECT_EQ(QColor(firstImage(*again).pixel(0, 0)), QColor(Qt::green));

    auto a = tablesOf(*doc), b = tablesOf(*again);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(again->begin().blockFormat().boolProperty(rtf::kKeepWithNext));
    EXPECT_FALSE(again->lastBlock().blockFormat().boolProperty(rtf::kKeepWithNext));
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front()->format().headerRowCount(), 1);
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->rows(), b[i]->rows());
        ASSERT_EQ(a[i]->columns(), b[i]->columns());
        const auto wa = a[i]->format().columnWidthConstraints(), wb = b[i]->format().columnWidthConstraints();
        // Widths may differ by up to 0.1 pixel, which allows for rounding when pixels are written
        // as whole twips at 1/15 pixel each.
        for (int k = 0; k < wa.size(); ++k) EXPECT_NEAR(wa[k].rawValue(), wb[k].rawValue(), 0.1);
        for (int r = 0; r < a[i]->rows(); ++r)
            for (int col = 0; col < a[i]->columns(); ++col) {
                const auto fa = a[i]->cellAt(r, col).format().toTableCellFormat();
                const auto fb = b[i]->cellAt(r, col).format().toTableCellFormat();
                EXPECT_NEAR(fa.bottomBorder(), fb.bottomBorder(), 0.1);
                EXPECT_EQ(fa.bottomBorderStyle(), fb.bottomBorderStyle());
                EXPECT_EQ(fa.background().color(), fb.background().color());
            }
    }
    // QUOTATION and Desc come from the fixture; their bold 14 point, dark red and italic formats
    // must come back unchanged.
    const QTextCharFormat bold = formatAt(*again, "QUOTATION");
    EXPECT_EQ(bold.fontWeight(), int(QFont::Bold));
    EXPECT_DOUBLE_EQ(bold.fontPointSize(), 14.0);
    EXPECT_EQ(formatAt(*again, "Desc").foreground().color(), QColor(192, 0, 0));
    EXPECT_TRUE(formatAt(*again, "Desc").fontItalic());
}

namespace {

// The text drawn by Qt at a fixed width.
QImage drawn(QTextDocument& doc) {
    // A fixed text width of 400 gives both documents the same layout; the image is 20 pixels wider
    // and 10 taller than the laid-out text.
    doc.setTextWidth(400);
    QImage img(420, int(doc.size().height()) + 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    doc.drawContents(&p);
    return img;
}

// Looks for an exact colour match over every pixel and stops at the first hit.
bool hasColour(const QImage& img, QColor c) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c) return true;
    return false;
}

}  // namespace

// Qt copies a cell's format again and again while it lays a table out, so
// the formats made leave out what an absent property already means: black
// border brushes and plain weight, slant, underline and strike-out. What
// the text looks like stays the same as with them all spelled out.
TEST(RtfReader, FormatsLeaveOutWhatAbsentMeansAndLookTheSame) {
    // Colour index 1 is black and index 2 is red, after the empty first entry. The first cell has
    // four borders with no colour, the second black ones and the third red ones. The second row
    // turns bold and italic on and then off in mid-paragraph, so after is plain by control words
    // rather than by a closed group.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
        "\\trowd\\trgaph80"
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx2000"
        "\\clbrdrt\\brdrs\\brdrw30\\brdrcf1\\clbrdrb\\brdrs\\brdrw30\\brdrcf1\\cellx4000"
        "\\clbrdrt\\brdrs\\brdrw30\\brdrcf2\\clbrdrb\\brdrs\\brdrw30\\brdrcf2\\cellx6000"
        "\\pard\\intbl plain\\cell {\\b bold} {\\i ital}\\cell {\\ul under} {\\strike gone}\\cell\\row"
        "\\pard\\intbl\\b\\i heading\\b0\\i0  after\\cell\\cell\\cell\\row\\pard\\par}";
    auto doc = load(rtf);
    const auto tables = tablesOf(*doc);
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* t = tables[0];
    const QTextFormat::Property brushes[] = {QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellBottomBorderBrush,
                                             QTextFormat::TableCellLeftBorderBrush,
                                             QTextFormat::TableCellRightBorderBrush};
    const QTextFormat::Property plain[] = {QTextFormat::FontWeight, QTextFormat::FontItalic,
                                           QTextFormat::TextUnderlineStyle, QTextFormat::FontStrikeOut};

    // Black borders (no colour, or colour 1 = black) carry no brush; a red
    // one keeps its own.
    for (int col : {0, 1}) {
        const QTextTableCellFormat f = t->cellAt(0, col).format().toTableCellFormat();
        EXPECT_GT(f.topBorder(), 0.0) << col;
        EXPECT_EQ(f.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid) << col;
        for (auto p : brushes) EXPECT_FALSE(f.hasProperty(p)) << col << " " << std::hex << p;
    }
    const QTextTableCellFormat red = t->cellAt(0, 2).format().toTableCellFormat();
    EXPECT_EQ(red.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(red.bottomBorderBrush().color(), QColor(255, 0, 0));

    // Plain runs and paragraph marks carry no weight, slant, underline or
    // strike-out; the others carry theirs.
    for (const char* word : {"plain", "after"})
        for (auto p : plain) EXPECT_FALSE(formatAt(*doc, word).hasProperty(p)) << word << " " << std::hex << p;
    // The cell's own format must not carry these properties either.
    for (auto p : plain) EXPECT_FALSE(t->cellAt(0, 0).format().hasProperty(p)) << std::hex << p;
    EXPECT_EQ(formatAt(*doc, "bold").fontWeight(), int(QFont::Bold));
    EXPECT_TRUE(formatAt(*doc, "ital").fontItalic());
    EXPECT_TRUE(formatAt(*doc, "under").fontUnderline());
    EXPECT_TRUE(formatAt(*doc, "gone").fontStrikeOut());
    EXPECT_EQ(formatAt(*doc, "heading").fontWeight(), int(QFont::Bold));
    EXPECT_TRUE(formatAt(*doc, "heading").fontItalic());

    // The same text with every left-out property spelled out looks the same.
    auto spelled = load(rtf);
    QTextTable* st = tablesOf(*spelled)[0];
    for (int r = 0; r < st->rows(); ++r)
        for (int c = 0; c < st->columns(); ++c) {
            QTextTableCell cell = st->cellAt(r, c);
            QTextCharFormat f = cell.format();
            const QTextTableCellFormat cf = f.toTableCellFormat();
            const double widths[] = {cf.topBorder(), cf.bottomBorder(), cf.leftBorder(), cf.rightBorder()};
            for (int s = 0; s < 4; ++s)
                if (widths[s] > 0 && !f.hasProperty(brushes[s])) f.setProperty(brushes[s], QBrush(Qt::black));
            cell.setFormat(f);
        }
    for (QTextBlock b = spelled->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            QTextCharFormat f = frag.charFormat();
            // Only missing properties are filled in, so the bold, italic, underlined and struck
            // runs keep their own values.
            if (!f.hasProperty(QTextFormat::FontWeight)) f.setFontWeight(QFont::Normal);
            if (!f.hasProperty(QTextFormat::FontItalic)) f.setFontItalic(false);
            if (!f.hasProperty(QTextFormat::TextUnderlineStyle)) f.setFontUnderline(false);
            if (!f.hasProperty(QTextFormat::FontStrikeOut)) f.setFontStrikeOut(false);
            // setCharFormat over the fragment's exact range replaces its format outright instead
            // of merging it with the existing one.
            QTextCursor sel(spelled.get());
            sel.setPosition(frag.position());
            sel.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            sel.setCharFormat(f);
        }
    // These checks show that spelled really carries the extra properties, so the pixel comparison
    // below compares two different formats.
    for (auto p : brushes) EXPECT_TRUE(st->cellAt(0, 0).format().hasProperty(p));
    EXPECT_TRUE(formatAt(*spelled, "plain").hasProperty(QTextFormat::FontWeight));

    const QImage look = drawn(*doc);
    EXPECT_TRUE(hasColour(look, Qt::black));
    EXPECT_TRUE(hasColour(look, QColor(255, 0, 0)));
    // Equal images mean that leaving the properties out changes nothing visible, and the black and
    // red checks show that borders were drawn at all.
    EXPECT_EQ(look, drawn(*spelled));
}
