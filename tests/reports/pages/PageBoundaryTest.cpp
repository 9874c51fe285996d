// Every shape of paragraph that crosses a page boundary prints each of its
// lines once, in order, and nothing after it is lost.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"

using namespace qel;
using namespace qel::test;

namespace {

QString tag(int i) { return QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')); }

// Numbered lines joined by forced line breaks.
QByteArray forcedLines(int from, int to, const QByteArray& filler = {}) {
    QByteArray out;
    for (int i = from; i <= to; ++i) {
        if (i > from) out += "\\line ";
        out += tag(i).toLatin1() + filler;
    }
    return out;
}

const QByteArray kWords = " alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi"
                          " rho sigma tau upsilon phi chi psi omega";

// Numbered words in one paragraph, every one followed by enough words to wrap.
QByteArray wrappedWords(int from, int to) {
    QByteArray out;
    for (int i = from; i <= to; ++i) out += tag(i).toLatin1() + kWords + ' ';
    return out;
}

struct Shape {
    const char* name;
    int lines;
    QByteArray body;  // rich text between the header and the Total line
};

std::vector<Shape> shapes() {
    const QByteArray cellRow = "\\trowd\\trgaph108\\clbrdrb\\brdrs\\cellx3000\\cellx9000\\pard\\intbl ";
    return {
        {"forced line breaks", 160, "\\pard " + forcedLines(1, 160) + "\\par "},
        {"wrapped text", 120, "\\pard " + wrappedWords(1, 120) + "\\par "},
        {"a mix of both", 90, "\\pard " + forcedLines(1, 90, kWords + kWords) + "\\par "},
        {"longer than two pages", 400,
         "\\pard " + forcedLines(1, 150) + "\\line " + wrappedWords(151, 250) + "\\line " + forcedLines(251, 400) +
             "\\par "},
        {"forced breaks in table cells", 300,
         cellRow + "Head\\cell " + forcedLines(1, 5) + "\\cell\\row " + cellRow + "Tall\\cell " +
             forcedLines(6, 200) + "\\cell\\row " + cellRow + "Next\\cell " + forcedLines(201, 300) +
             "\\cell\\row\\pard\\par "},
        {"paragraphs after forced breaks", 260,
         "\\pard " + forcedLines(1, 100) + "\\par " + forcedLines(101, 180) + "\\par\\par " + forcedLines(181, 260) +
             "\\par "},
    };
}

}  // namespace

TEST(PageBoundaries, EveryNumberedLineOnceInOrderAndTheEndKept) {
    ASSERT_PDF_TOOLS();
    QTemporaryDir dir;
    PageDecor decor;
    decor.footer = [](int page) { return QStringLiteral("Page %1").arg(page); };
    const QRegularExpression numbered(QStringLiteral("\\bL(\\d{4})\\b"));
    for (const Shape& shape : shapes()) {
        // Two page heights put the boundaries at other lines of the shape.
        for (double inches : {9.2, 3.3}) {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(inches) + " inches");
            CQEL2022Doc doc;
            ASSERT_TRUE(doc.loadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Header\\par " + shape.body +
                                    "\\pard Total 99.00\\par}"));
            doc.setWholeFont(QStringLiteral("Verdana"), 14);
            doc.appendNote(QStringLiteral("Closing note"));
            ReportFormat format;
            format.pageHeightInches = inches;
            const QString pdf = dir.filePath(QStringLiteral("shape.pdf"));
            QString error;
            ASSERT_TRUE(writeReportPdf(doc.text(), format, decor, pdf, &error)) << error.toStdString();
            const QString text = pdfText(pdf);
            ASSERT_GT(text.count(u'\f'), 1);

            std::vector<int> seen;
            for (auto it = numbered.globalMatch(text); it.hasNext();) seen.push_back(it.next().captured(1).toInt());
            std::vector<int> expected(std::size_t(shape.lines));
            for (int i = 0; i < shape.lines; ++i) expected[std::size_t(i)] = i + 1;
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(text.count(QStringLiteral("Total 99.00")), 1);
            EXPECT_EQ(text.count(QStringLiteral("Closing note")), 1);
            EXPECT_GT(text.indexOf(QStringLiteral("Total 99.00")), text.indexOf(tag(shape.lines)));
            EXPECT_GT(text.indexOf(QStringLiteral("Closing note")), text.indexOf(QStringLiteral("Total 99.00")));
        }
    }
}

namespace {

// The numbered lines pdftotext finds, in order, as numbers.
std::vector<int> numberedLines(const QString& text, const QRegularExpression& pattern) {
    std::vector<int> seen;
    for (auto it = pattern.globalMatch(text); it.hasNext();) seen.push_back(it.next().captured(1).toInt());
    return seen;
}

std::vector<int> oneTo(int n) {
    std::vector<int> out(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) out[std::size_t(i)] = i + 1;
    return out;
}

}  // namespace

// Thousands of pages, laid out a window at a time: the pages still hold
// every line once.
TEST(TallReports, FiveThousandItemsOfSixtyLinesPrintEveryLineOnce) {
    ASSERT_PDF_TOOLS();
    const int items = 5000, lines = 60;
    CQEL2022Doc doc;
    {
        // Each item one paragraph of lines ended by forced line breaks, as
        // a filled item block is.
        QString all;
        all.reserve(items * lines * 8);
        for (int i = 1; i <= items * lines; ++i) {
            if (i > 1) all += i % lines == 1 ? u'\n' : QChar(QChar::LineSeparator);
            all += u'#' + QString::number(i);
        }
        doc.appendText(all);
    }
    // 6 points: some 30,000 inches of text, past the layout's range at
    // 1200 dots per inch, in fewer pages to write and read back.
    doc.setWholeFont(QStringLiteral("Verdana"), 6 * 96.0 / 72.0);
    doc.appendNote(QStringLiteral("Closing note"));
    // Pages as tall as A4 allows, so fewer are written.
    ReportFormat tall;
    tall.pageHeightInches = 11;
    tall.marginsTwips = QMarginsF(720, 360, 720, 360);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tall.pdf"));
    QString error;
    ASSERT_TRUE(writeReportPdf(doc.text(), tall, PageDecor{}, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_GT(text.count(u'\f'), 2000);
    const std::vector<int> seen = numberedLines(text, QRegularExpression(QStringLiteral("#(\\d+)\\b")));
    ASSERT_EQ(seen.size(), std::size_t(items * lines));
    EXPECT_TRUE(seen == oneTo(items * lines));
    EXPECT_EQ(text.count(QStringLiteral("Closing note")), 1);
}

TEST(TallReports, LinesAtTheLargestFontSizePrintOnce) {
    ASSERT_PDF_TOOLS();
    QByteArray body;
    for (int i = 1; i <= 200; ++i) body += "L" + QByteArray::number(i) + "\\par ";
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\fs3276 " + body + "}"));
    ReportFormat keepFonts;
    keepFonts.fontHeight = 0;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("large.pdf"));
    QString error;
    ASSERT_TRUE(writeReportPdf(doc.text(), keepFonts, PageDecor{}, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    // Four such lines fill a page: no fewer pages than that.
    EXPECT_GE(text.count(u'\f'), 50);
    EXPECT_EQ(numberedLines(text, QRegularExpression(QStringLiteral("\\bL(\\d+)\\b"))), oneTo(200));
}

TEST(TallReports, AReportTooLargeToPrintIsRefusedAndNoFileIsWritten) {
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\fs288 x\\par}"));
    {
        // 150,000 lines of 144 points: some 300,000 inches of text.
        QTextCursor c(&doc.text());
        c.movePosition(QTextCursor::End);
        c.insertText(QString(150000, QChar::LineSeparator));
    }
    ReportFormat keepFonts;
    keepFonts.fontHeight = 0;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("huge.pdf"));
    QString error;
    EXPECT_FALSE(writeReportPdf(doc.text(), keepFonts, PageDecor{}, pdf, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("The report is too large to print."))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    const std::vector<int> starts = defaultPageStarts(doc.text(), keepFonts, PageDecor{});
    EXPECT_EQ(starts, (std::vector<int>{0, doc.text().characterCount() - 1}));
}

// A window is refused well below where Qt's layout goes wrong (2^23 units):
// a paragraph estimated just under 2^22 units at 1200 dots per inch is laid
// out, one line more is refused.
TEST(TallReports, OneParagraphAtTheWindowLimit) {
    const auto paragraph = [](CQEL2022Doc& doc, int lines) {
        ASSERT_TRUE(doc.loadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\fs288 x\\par}"));
        QTextCursor c(&doc.text());
        c.movePosition(QTextCursor::End);
        c.insertText((QStringLiteral("L") + QChar(QChar::LineSeparator)).repeated(lines));
    };
    ReportFormat keepFonts;
    keepFonts.fontHeight = 0;
    CQEL2022Doc small;
    paragraph(small, 1);
    MemoryPdf pdf;
    QPdfWriter& device = pdf.device;
    const double widthInches = LaidOutReport(small.text(), keepFonts, PageDecor{}, device).textRect().width() / 1200;
    // The fewest lines whose estimate reaches the limit.
    int lo = 1, hi = 20000;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        CQEL2022Doc doc;
        paragraph(doc, mid);
        if (estimatedTextHeight(doc.text(), widthInches) * 1200 >= (1 << 22))
            hi = mid;
        else
            lo = mid + 1;
    }
    ASSERT_GT(lo, 100);
    for (const int lines : {lo - 1, lo}) {
        CQEL2022Doc doc;
        paragraph(doc, lines);
        const LaidOutReport laid(doc.text(), keepFonts, PageDecor{}, device);
        if (lines < lo) {
            EXPECT_TRUE(laid.error().isEmpty()) << laid.error().toStdString();
            EXPECT_GT(laid.pageCount(), 100);
        } else {
            EXPECT_EQ(laid.error(), QStringLiteral("The report is too large to print."));
            EXPECT_EQ(laid.pageCount(), 0);
        }
    }
}
