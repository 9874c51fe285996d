/*
 * Tests of how reports are cut into pages and printed, plus the header picture, C-locale number
 * and date text, footer lines and proposed PDF names. Documents are built in CQEL2022Doc from RTF
 * fixtures, then laid out either by LaidOutReport or by defaultPageStarts. Both give the character
 * position where each page starts, plus one closing entry at characterCount() - 1. Pages are found
 * by binary search over those starts. Written PDFs are read back as text with pdftotext through
 * pdfText, or as pictures with pdftoppm. Tests that need those tools begin with ASSERT_PDF_TOOLS.
 */
#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>

#include "../FakeReportHost.h"
#include "../ReportTestUtil.h"
#include "platform/CLocale.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportTemplates.h"
#include "reports/ReportText.h"

using namespace qel;
using namespace qel::test;

namespace {

// The footer carries its page number, so the long-report test can find each page's footer exactly
// once. There the pattern ends in \b, so "page 1" does not also match "page 10".
PageDecor decorWith(const QImage& header) {
    PageDecor d;
    d.header = header;
    d.footer = [](int page) { return QStringLiteral("Footer of page %1").arg(page); };
    return d;
}

// A long report: numbered rows in the table, then long paragraphs that wrap.
void buildLongReport(CQEL2022Doc& doc, int rows, int paragraphs) {
    // A failing ASSERT here returns from this helper only, so the calling test goes on with a
    // partly built document.
    ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf"))));
    // Row codes are padded to four digits (R0001 to R0400), so a \b-bounded search for one code
    // never matches part of another.
    for (int i = 1; i <= rows; ++i)
        ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                                          {QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')),
                                           QStringLiteral("Profile %1").arg(i), QStringLiteral("%1.00").arg(i)}));
    QStringList paras;
    // Each word, such as P001W01 for paragraph 1 word 1, appears once in the document, so the
    // printed text can be checked for every word exactly once. At 60 words the paragraphs wrap
    // over several lines.
    for (int p = 1; p <= paragraphs; ++p) {
        QStringList words;
        for (int w = 1; w <= 60; ++w) words << QStringLiteral("P%1W%2").arg(p, 3, 10, QLatin1Char('0')).arg(w, 2, 10, QLatin1Char('0'));
        paras << words.join(u' ');
    }
    doc.appendText(paras.join(u'\n'));
    doc.setWholeFont(QStringLiteral("Verdana"), 14);
    doc.appendNote(QStringLiteral("Final note"));
}

// At 20 dots per inch, a pixel row y lies y/20 inch down the page. pdftoppm pads page numbers in
// file names, so sorting by name gives page order. The exit status is not read: a failed run
// simply yields fewer images than pages.
QList<QImage> rasterPages(const QString& pdf, const QString& dir) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf,
                                         dir + QStringLiteral("/page")});
    p.waitForFinished(120000);
    QList<QImage> out;
    const QStringList files = QDir(dir).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& f : files) out << QImage(dir + QLatin1Char('/') + f);
    return out;
}

}  // namespace

// The fixture table fits on one page, so the starts hold only 0 and the closing entry at the last
// position before the document's final paragraph separator.
TEST(Pagination, OnePageReportHasTheTableZeroEnd) {
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf"))));
    doc.setWholeFont(QStringLiteral("Verdana"), 14);
    const std::vector<int> starts = defaultPageStarts(doc.text(), ReportFormat{}, decorWith(solidImage(10, 2, Qt::red)));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1], doc.text().characterCount() - 1);
}

// The writer runs at 1200 dpi with zero margins, so one device unit is 1/1200 inch and 9.2 inches
// is 11040 units.
TEST(Pagination, PageHeightIsTheReportsOrTheRoomLeftWhicheverIsLess) {
    CQEL2022Doc doc;
    buildLongReport(doc, 50, 0);
    auto laid = [&](QPageSize size, const ReportFormat& f, const QImage& header) {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter w(&sink);
        w.setResolution(1200);
        w.setPageSize(size);
        w.setPageMargins(QMarginsF());
        LaidOutReport r(doc.text(), f, decorWith(header), w);
        return std::make_pair(r.pageHeight(), r.textRect());
    };
    const QImage header = solidImage(100, 20, Qt::red);
    // A4 has room for 9.2 inches between a 1.5 inch top and the footer.
    auto [a4, a4Text] = laid(QPageSize(QPageSize::A4), ReportFormat{}, header);
    EXPECT_DOUBLE_EQ(a4, 9.2 * 1200);
    EXPECT_DOUBLE_EQ(a4Text.top(), 1.5 * 1200);
    // Letter leaves 9 inches: the page holds what fits, not 9.2 inches.
    auto [letter, letterText] = laid(QPageSize(QPageSize::Letter), ReportFormat{}, header);
    // Letter is 11 inches tall against A4's 11.69, so here the room left sets the page height, and
    // that height equals the text rectangle's height.
    EXPECT_LT(letter, 9.2 * 1200);
    EXPECT_DOUBLE_EQ(letter, letterText.height());
    // A small top margin: the header pushes the text down instead of covering it.
    ReportFormat small;
    // QMarginsF takes left, top, right, bottom, and 1440 twips make an inch, so the top margin is
    // 720 twips = 0.5 inch = 600 units.
    small.marginsTwips = QMarginsF(1080, 720, 720, 720);
    auto [withHeader, headerText] = laid(QPageSize(QPageSize::A4), small, header);
    auto [without, plainText] = laid(QPageSize(QPageSize::A4), small, QImage());
    // The bound is 0.25 * 1200 + 11.69 * 1200 / 10 = 300 + 1402.8 = 1702.8 units, well below the
    // 600 the bare margin gives.
    EXPECT_GT(headerText.top(), 0.25 * 1200 + 11.69 * 1200 / 10);
    EXPECT_DOUBLE_EQ(plainText.top(), 0.5 * 1200);
    // With a header the page may hold less text, never more. The 1e-6 allows equal doubles to
    // pass.
    EXPECT_LT(withHeader, without + 1e-6);
}

TEST(Pagination, LongReportPrintsEveryCharacterOnceWithHeaderAndFooterOnEveryPage) {
    ASSERT_PDF_TOOLS();
    CQEL2022Doc doc;
    buildLongReport(doc, 400, 40);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    const PageDecor decor = decorWith(solidImage(60, 12, Qt::red));
    QString error;
    ASSERT_TRUE(writeReportPdf(doc.text(), ReportFormat{}, decor, pdf, &error)) << error.toStdString();

    MemoryPdf pdfDevice;
    LaidOutReport laid(doc.text(), ReportFormat{}, decor, pdfDevice.device);
    const int pages = laid.pageCount();
    ASSERT_GT(pages, 8);
    const auto& starts = laid.pageStarts();
    ASSERT_EQ(int(starts.size()), pages + 1);
    // Strictly rising starts mean no page is empty.
    for (int i = 1; i < int(starts.size()); ++i) EXPECT_GT(starts[std::size_t(i)], starts[std::size_t(i) - 1]);
    EXPECT_EQ(starts.back(), doc.text().characterCount() - 1);
    // The plain layout call must cut the pages exactly where the PDF layout did.
    EXPECT_EQ(defaultPageStarts(doc.text(), ReportFormat{}, decor), starts);

    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    // pdftotext ends every page with a form feed, so their count is the page count.
    EXPECT_EQ(text.count(u'\f'), pages);
    for (int i = 1; i <= 400; ++i) {
        const QString code = QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_EQ(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(code))), 1) << code.toStdString();
    }
    for (int p = 1; p <= 40; ++p)
        for (int w = 1; w <= 60; ++w) {
            const QString word =
                QStringLiteral("P%1W%2").arg(p, 3, 10, QLatin1Char('0')).arg(w, 2, 10, QLatin1Char('0'));
            ASSERT_EQ(text.count(word), 1) << word.toStdString();
        }
    EXPECT_EQ(text.count(QStringLiteral("Final note")), 1);
    EXPECT_EQ(text.count(QStringLiteral("QUOTATION")), 1);
    for (int p = 1; p <= pages; ++p)
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Footer of page %1\\b").arg(p))), 1) << p;

    // The header picture at the top of every page.
    const QList<QImage> images = rasterPages(pdf, dir.path());
    ASSERT_EQ(images.size(), pages);
    for (const QImage& img : images) {
        // Row 16 lies 0.8 inch down, inside the red header band. Row 100 lies 5 inches down, in
        // the text area, which must not show the band's colour.
        const QColor band = img.pixelColor(img.width() / 2, int(0.8 * 20));
        EXPECT_GT(band.red(), 200);
        EXPECT_LT(band.green(), 80);
        const QColor text = img.pixelColor(img.width() / 2, int(5.0 * 20));
        EXPECT_NE(text, band);
    }
}

// The report page is only one inch tall, so a handful of lines fills it.
TEST(Pagination, EmptyLinesNeverOpenAPageOfTheirOwn) {
    ReportFormat small;
    small.pageHeightInches = 1.0;
    auto pages = [&](const QString& text) {
        CQEL2022Doc doc;
        doc.appendText(text);
        doc.setWholeFont(QStringLiteral("Verdana"), 14);
        return defaultPageStarts(doc.text(), small, decorWith(QImage())).size() - 1;
    };
    QStringList lines;
    while (pages(lines.join(u'\n') + QStringLiteral("\nmore")) == 1) lines << QStringLiteral("Text");
    ASSERT_GE(lines.size(), 3);
    const QString full = lines.join(u'\n');
    EXPECT_EQ(pages(full), 1u);
    // Trailing empty lines past a full page add no page. Empty lines followed by text do, because
    // the text needs the room.
    EXPECT_EQ(pages(full + QStringLiteral("\n\n\n\n")), 1u);
    EXPECT_EQ(pages(full + QStringLiteral("\n\n\nmore")), 2u);
}

TEST(Pagination, PdfFailsCleanlyWhenTheFileCannotBeWritten) {
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf("{\\rtf1 x\\par}"));
    QString error;
    // The folder under the root does not exist, so opening the file fails. The call must return
    // false and say so in the error.
    EXPECT_FALSE(writeReportPdf(doc.text(), ReportFormat{}, decorWith(QImage()),
                                QStringLiteral("/nonexistent-folder/x.pdf"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot write"))) << error.toStdString();
}

TEST(HeaderPicture, CompanyWinsOverHeader) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // An empty folder yields a null picture.
    EXPECT_TRUE(loadHeaderPicture(folder).isNull());
    solidImage(30, 6, Qt::blue).save(folder + QStringLiteral("Header.bmp"), "BMP");
    // Header.bmp alone is used (blue). A company picture then replaces it (red), whether named
    // company.bmp or Company.bmp.
    EXPECT_EQ(QColor(loadHeaderPicture(folder).pixel(0, 0)), QColor(Qt::blue));
    // The company header as Company Information writes it, in either case.
    solidImage(30, 6, Qt::red).save(folder + QStringLiteral("company.bmp"), "BMP");
    EXPECT_EQ(QColor(loadHeaderPicture(folder).pixel(0, 0)), QColor(Qt::red));
    QFile::rename(folder + QStringLiteral("company.bmp"), folder + QStringLiteral("Company.bmp"));
    EXPECT_EQ(QColor(loadHeaderPicture(folder).pixel(0, 0)), QColor(Qt::red));
    // A damaged company picture falls back to the header.
    writeAll(folder + QStringLiteral("Company.bmp"), "BM not a picture");
    // A Company.bmp that cannot be read as a picture is passed over, and Header.bmp is used again.
    EXPECT_EQ(QColor(loadHeaderPicture(folder).pixel(0, 0)), QColor(Qt::blue));
}

TEST(ReportText, NumbersUseTheCLocale) {
    const QLocale old;
    // A German default locale would write 1234,50. cFormat must still give a decimal point. The
    // default is restored at the end, since EXPECT failures do not stop the test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(cFormat("%.2f", 1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(cFormat("%.2f +VAT", 0.0), QStringLiteral("0.00 +VAT"));
    EXPECT_EQ(cFormat("%+04d", 0), QStringLiteral("+000"));
    EXPECT_EQ(cFormat("%+04d", -5), QStringLiteral("-005"));
    EXPECT_EQ(cFormat("%+04d", 100), QStringLiteral("+100"));
    EXPECT_EQ(englishDate(QDate(2022, 3, 5), "%d-%b-%Y"), QStringLiteral("05-Mar-2022"));
    EXPECT_EQ(englishDate(QDate(2022, 12, 25), "%B %d %Y"), QStringLiteral("December 25 2022"));
    EXPECT_EQ(englishDate(QDate(2022, 9, 1), "%d-%b-%y"), QStringLiteral("01-Sep-22"));
    QLocale::setDefault(old);

    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12.5", 12.5}, {" +005", 5}, {"-100", -100}, {"abc", 0}, {"", 0}, {"3,5", 3},
                 {"7.25 mm", 7.25}, {"+-3", 0}, {".5", 0.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(readNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ReportText, FooterLines) {
    ReportOrder o;
    // The percent sign and the "%1" in these values must print as written, not be taken as format
    // placeholders.
    o.customerName = QStringLiteral("100% Glass");
    o.reference = QStringLiteral("%1 Rear");
    o.number = QStringLiteral("42");
    o.date = QStringLiteral("01/03/2022");
    EXPECT_EQ(quotationFooter(o, 3, QDate(2022, 3, 12), QStringLiteral("12-Mar-2022")),
              QStringLiteral(" 100% Glass Ref: %1 Rear ONo: 42 ODate: 01/03/2022 Pg: 3  12-Mar-2022 QELVer:12-Mar-2022"));
    // The customer footer writes the QDate as month name, day and year: March 12 2022.
    EXPECT_EQ(customerFooter(o, 2, QDate(2022, 3, 12)),
              QStringLiteral("   Customer : 100% Glass  Order Ref : %1 Rear  Order No : 42  Page : 2  March 12 2022"));
}

// The quotation's grand total never opens a page alone: it goes over with
// the end of the glass table it follows, whatever the number of rows above.
TEST(Pagination, QuotationTotalsStayWithTheTableTheyTotal) {
    // The quotation template is read from the program's Qt resources.
    QFile file(QStringLiteral(":/reports/QuotView.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    int moved = 0;
    // Row counts from 20 to 80 in steps of 2 move the table's end to many places on the page, so
    // some runs must push the totals over.
    for (int rows = 20; rows <= 80; rows += 2) {
        CQEL2022Doc doc;
        ASSERT_TRUE(doc.loadRtf(rtf));
        for (int i = 1; i <= rows; ++i)
            doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("M%1").arg(i), QStringLiteral("Profile"),
                                                                  QStringLiteral("1.00"), QStringLiteral("Bar"),
                                                                  QStringLiteral("9.80"), QStringLiteral("9.80")});
        doc.AddLineAndReplace(QStringLiteral("GlassEnd"), {QStringLiteral("G4"), QStringLiteral("4mm clear float"),
                                                           QStringLiteral("7.35"), QStringLiteral("SqM"),
                                                           QStringLiteral("28.00"), QStringLiteral("205.94")});
        doc.AddLineAndReplace(QStringLiteral("GlassEnd"), {QString(), QString(), QString(), QString(),
                                                           QStringLiteral("GlassTotalRow"), QStringLiteral("205.94")});
        // The markers are blanked so they do not print or take room.
        for (const char* w : {"MaterialEnd", "LabourEnd", "GlassEnd"}) doc.ReplaceString(QLatin1String(w), QString());
        doc.setWholeFont(QStringLiteral("Verdana"), 14);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter w(&sink);
        w.setResolution(1200);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF());
        ReportFormat f;
        f.pageHeightInches = 9.2;
        LaidOutReport laid(doc.text(), f, decorWith(solidImage(60, 12, Qt::red)), w);
        const auto& starts = laid.pageStarts();
        // find returns a cursor whose position is just after the word. upper_bound over all starts
        // but the closing one then gives the 1-based page. With starts {0, 500, 900, end}, a
        // position of 600 gives 2.
        const auto pageOf = [&](const QString& word) {
            const int at = doc.text().find(word).position();
            return int(std::upper_bound(starts.begin(), starts.end() - 1, at) - starts.begin());
        };
        const int total = pageOf(QStringLiteral("Grand Total"));
        EXPECT_EQ(pageOf(QStringLiteral("GlassTotalRow")), total) << rows << " rows";
        EXPECT_EQ(pageOf(QStringLiteral("After discount")), total) << rows << " rows";
        // Where the totals went over, the whole glass table went with them.
        if (pageOf(QStringLiteral("4mm clear float")) == total && pageOf(QStringLiteral("Labour")) < total) ++moved;
    }
    // At least one row count must reach the case where the totals went over.
    EXPECT_GT(moved, 0);
}

TEST(ReportText, ProposedPdfNames) {
    ReportOrder o;
    o.number = QStringLiteral("1");
    o.customerName = QStringLiteral("Harbour View Homes");
    // A trailing " Report" is dropped from the report name, while "Merged Quotation" keeps its
    // whole name.
    EXPECT_EQ(proposedPdfName(QStringLiteral("Quotation Report"), o), QStringLiteral("Quotation 1 - Harbour View Homes.pdf"));
    EXPECT_EQ(proposedPdfName(QStringLiteral("Ggian Glass Report"), o), QStringLiteral("Ggian Glass 1 - Harbour View Homes.pdf"));
    o.number = QStringLiteral("1, 3");
    o.customerName = QStringLiteral("A/B: \"Trade\"");
    // "1, 3" becomes "1-3". Slashes, colons and double quotes become hyphens, so "A/B: \"Trade\""
    // gives "A-B- -Trade-".
    EXPECT_EQ(proposedPdfName(QStringLiteral("Merged Quotation"), o), QStringLiteral("Merged Quotation 1-3 - A-B- -Trade-.pdf"));
    o.customerName.clear();
    // With no customer name, the " - name" part is left out.
    EXPECT_EQ(proposedPdfName(QStringLiteral("Sales Report"), o), QStringLiteral("Sales 1-3.pdf"));
}

// A footer wider than the page (a long data root at its end) is printed
// whole, set smaller, never cut off at the page edge.
TEST(Pagination, LongFooterIsPrintedWhole) {
    ASSERT_PDF_TOOLS();
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf"))));
    PageDecor decor = decorWith(QImage());
    const QString root = QStringLiteral("/srv/data/a-rather-long-folder-name/for-the-works/QEL2022-end");
    // The footer ends with the long folder path. Finding that whole path in the printed text shows
    // the line was not clipped at the page edge.
    decor.footer = [&](int page) {
        return QStringLiteral("   Customer : Harbour View Hotel  Order Ref : Refurbishment, east wing  Order No : 1  "
                              "Page : %1  December 12 2026  ")
                   .arg(page) +
               root;
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("footer.pdf"));
    QString error;
    ASSERT_TRUE(writeReportPdf(doc.text(), ReportFormat{}, decor, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(root)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Customer : Harbour View Hotel")));
}

// The layout made for the page starts is kept with the text and serves the
// PDF written next; the PDF reads as one laid out afresh, and any edit of
// the text drops the kept layout.
TEST(Pagination, PageStartsLayoutServesThePdfUntilTheTextChanges) {
    ASSERT_PDF_TOOLS();
    CQEL2022Doc doc;
    buildLongReport(doc, 120, 10);
    const PageDecor decor = decorWith(solidImage(60, 12, Qt::red));
    // This overload takes the document itself, which keeps the layout it made. The starts must
    // match those of a layout made from the text alone.
    const std::vector<int> starts = defaultPageStarts(doc, ReportFormat{}, decor);
    EXPECT_EQ(starts, defaultPageStarts(doc.text(), ReportFormat{}, decor));
    const LaidOutReport* kept = doc.keptLayout();
    ASSERT_NE(kept, nullptr);

    QTemporaryDir dir;
    const QString reused = dir.filePath(QStringLiteral("reused.pdf")), fresh = dir.filePath(QStringLiteral("fresh.pdf"));
    ASSERT_TRUE(writeReportPdf(doc, ReportFormat{}, decor, reused));
    // Writing the PDF from the document reuses the kept layout object rather than replacing it.
    EXPECT_EQ(doc.keptLayout(), kept);
    ASSERT_TRUE(writeReportPdf(doc.text(), ReportFormat{}, decor, fresh));
    // The PDF from the kept layout must read exactly like one laid out afresh from the text.
    EXPECT_EQ(pdfText(reused), pdfText(fresh));

    // Another page format is laid out anew.
    ReportFormat shorter;
    shorter.pageHeightInches = 4;
    // A 4-inch page needs more pages than the default, so the layout cannot have been reused
    // across formats.
    EXPECT_GT(defaultPageStarts(doc, shorter, decor).size(), starts.size());
    doc.appendText(QStringLiteral("One more line"));
    EXPECT_EQ(doc.keptLayout(), nullptr);
    const std::vector<int> after = defaultPageStarts(doc, ReportFormat{}, decor);
    // After the edit, the layout is made anew and ends at the new end of the text.
    EXPECT_EQ(after.back(), doc.text().characterCount() - 1);
    // An edit through the text itself drops it too.
    QTextCursor(&doc.text()).insertText(QStringLiteral("x"));
    EXPECT_EQ(doc.keptLayout(), nullptr);
}

namespace {

// A table of numbered rows under a heading row (marked as one or not),
// blankRows empty rows after them, set in the report font.
void buildRowTable(CQEL2022Doc& doc, int rows, int blankRows, bool headingRow) {
    // A heading paragraph, then a two-column row of ColumnA and ColumnB kept with the next and
    // marked as a heading row only when headingRow is set. Then a template row holding the RowEnd
    // marker, then an empty paragraph that ends the table.
    const QByteArray rtf = QByteArrayLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\pard Heading\\par\n"
        "\\trowd\\trgaph80") + (headingRow ? QByteArrayLiteral("\\trhdr") : QByteArray()) +
        QByteArrayLiteral("\\cellx3000\\cellx6000\n\\pard\\intbl\\keepn ColumnA\\cell ColumnB\\cell\\row\n"
                          "\\trowd\\trgaph80\\cellx3000\\cellx6000\n\\pard\\intbl RowEnd\\cell \\cell\\row\n"
                          "\\pard\\par}");
    ASSERT_TRUE(doc.loadRtf(rtf));
    for (int i = 1; i <= rows; ++i)
        doc.AddLineAndReplace(QStringLiteral("RowEnd"), {QStringLiteral("Row%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("x")});
    // Blank rows get no cell values, so they add rows that hold no text.
    for (int i = 0; i < blankRows; ++i) doc.AddLineAndReplace(QStringLiteral("RowEnd"), {});
    doc.ReplaceString(QStringLiteral("RowEnd"), QString());
    doc.setWholeFont(QStringLiteral("Verdana"), 14);
}

// How many of the numbered rows each page holds.
std::vector<int> rowsPerPage(CQEL2022Doc& doc, const std::vector<int>& starts) {
    // One count per page; the closing start entry is not a page.
    std::vector<int> out(starts.size() - 1, 0);
    const QString text = doc.text().toPlainText();
    static const QRegularExpression row(QStringLiteral("Row\\d{3}"));
    for (auto it = row.globalMatch(text); it.hasNext();) {
        const int at = int(it.next().capturedStart());
        // upper_bound over all starts but the closing one, minus one, gives a 0-based page. With
        // starts {0, 300, end}, a row at 350 gives page 1, the second page.
        ++out[std::size_t(std::upper_bound(starts.begin(), starts.end() - 1, at) - starts.begin() - 1)];
    }
    return out;
}

}  // namespace

// A table that runs over a page leaves the next one a few of its rows, never
// its last one or two, and never a page of nothing but its empty rows.
TEST(Pagination, ContinuedRunShowsAFewRowsAndNoEmptyTail) {
    ReportFormat f;
    f.pageHeightInches = 3;
    const PageDecor decor = decorWith(QImage());
    int full = 0;  // the rows that fill the first page
    // Rows are added one at a time until the table needs two pages, so "full" is the most that fit
    // on one. The ASSERT stops the search at 200 rows.
    for (int rows = 5;; ++rows) {
        CQEL2022Doc doc;
        buildRowTable(doc, rows, 0, false);
        if (defaultPageStarts(doc.text(), f, decor).size() > 2) {
            full = rows - 1;
            break;
        }
        ASSERT_LT(rows, 200);
    }
    for (int over : {1, 2, 4}) {
        CQEL2022Doc doc;
        buildRowTable(doc, full + over, 0, false);
        const std::vector<int> counts = rowsPerPage(doc, defaultPageStarts(doc.text(), f, decor));
        ASSERT_EQ(counts.size(), 2u) << over;
        EXPECT_EQ(counts[0] + counts[1], full + over);
        // Even one row too many leaves at least five rows on the second page, taken from the
        // first.
        EXPECT_GE(counts[1], 5) << over;
    }
    CQEL2022Doc tail;
    buildRowTable(tail, full, 6, false);
    // Six empty rows after a full page of rows do not open a page of their own.
    EXPECT_EQ(defaultPageStarts(tail.text(), f, decor).size(), 2u);
}

// The column headings of a table that runs onto later pages stand again at
// the top of each of them; the page holds less text for that.
TEST(Pagination, ContinuedTableRepeatsItsColumnHeadings) {
    ASSERT_PDF_TOOLS();
    QTemporaryDir dir;
    ReportFormat f;
    f.pageHeightInches = 3;
    // Column headings must repeat only when the row is marked as a heading row.
    for (const bool headingRow : {false, true}) {
        CQEL2022Doc doc;
        buildRowTable(doc, 60, 0, headingRow);
        const QString pdf = dir.filePath(QStringLiteral("rows%1.pdf").arg(int(headingRow)));
        ASSERT_TRUE(writeReportPdf(doc, f, decorWith(QImage()), pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        // Form feeds split the text into pages; skipping empty parts drops the empty piece after
        // the last page's form feed.
        const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'), Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 3) << headingRow;
        // Only middle pages are checked: the first shows the table's own headings, and the last is
        // left out.
        for (qsizetype i = 1; i + 1 < pages.size(); ++i) {
            const QString top = pages[i].trimmed().section(QLatin1Char('\n'), 0, 0);
            // A page's first non-blank line starts with ColumnA only when the headings were
            // repeated.
            EXPECT_EQ(top.startsWith(QLatin1String("ColumnA")), headingRow) << i << ": " << top.toStdString();
        }
        // Every row printed once.
        EXPECT_EQ(pages.join(QString()).count(QRegularExpression(QStringLiteral("Row\\d{3}"))), 60) << headingRow;
    }
}
