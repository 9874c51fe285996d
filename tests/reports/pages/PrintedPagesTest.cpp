// What every printed page must show, checked on generated reports printed
// at A4 and Letter and read back page by page with pdftotext: this knows
// nothing of how the pages are cut, only what the documents hold. Every
// line and table row carries a number of its own, so a page's text tells
// which of the document's lines it shows.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../ReportTestUtil.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"

using namespace qel;
using namespace qel::test;

namespace {

enum class Kind {
    Title,     // an item's first line, on a new page but for the first item
    Line,      // a paragraph of one line
    Kept,      // a paragraph kept with the next: a chain ends at its first one not kept
    Heading,   // a table's column heading row
    Row,       // a table row
    Material,  // a material's row, kept with its cut rows
    Cut,       // a cut row under its material, kept with the next but the last
};

struct Line {
    Kind kind;
    int item;
    int group;  // its table, kept chain or material block (-1: none)
    int table;  // the table it lies in (-1: none)
};

// A generated report: its rich text and, by number, what each of its lines is.
struct Document {
    QByteArray rtf;
    std::vector<Line> lines;
};

// Numbers of our own, the same with every standard library.
class Numbers {
public:
    explicit Numbers(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    int between(int lo, int hi) {
        m_state = m_state * 1664525u + 1013904223u;
        return lo + int((m_state >> 8) % std::uint32_t(hi - lo + 1));
    }

private:
    std::uint32_t m_state;
};

class Maker {
public:
    explicit Maker(std::uint32_t seed) : m_numbers(seed) {}

    Document make() {
        const int items = m_numbers.between(3, 5);
        for (int i = 0; i < items; ++i) item(i);
        m_doc.rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs24 " + m_doc.rtf + "}";
        return std::move(m_doc);
    }

private:
    void item(int n) {
        m_item = n;
        paragraph(n > 0 ? "\\pagebb " : "", mark(Kind::Title, -1, -1) + " Item");
        const int parts = m_numbers.between(2, 5);
        for (int p = 0; p < parts; ++p) {
            switch (m_numbers.between(0, 2)) {
            case 0:
                for (int k = m_numbers.between(1, 25); k > 0; --k) paragraph("", mark(Kind::Line, -1, -1) + " line");
                break;
            case 1: {
                const int chain = ++m_groups;
                for (int k = m_numbers.between(2, 4); k > 0; --k)
                    paragraph(k > 1 ? "\\keepn " : "", mark(Kind::Kept, chain, -1) + " kept");
                break;
            }
            default: table(); break;
            }
        }
    }

    // A table of two columns under one or two heading rows; one body row
    // in four starts a material's block of one to five cut rows.
    void table() {
        const int t = ++m_groups;
        for (int h = m_numbers.between(1, 2); h > 0; --h) row("\\trhdr", "", mark(Kind::Heading, t, t), "Heading");
        for (int rows = m_numbers.between(5, 70); rows > 0;) {
            if (m_numbers.between(0, 3) > 0) {
                row("", "", mark(Kind::Row, -1, t), "row");
                --rows;
                continue;
            }
            const int block = ++m_groups;
            row("", "\\keepn ", mark(Kind::Material, block, t), "material");
            const int cuts = m_numbers.between(1, 5);
            for (int c = cuts; c > 0; --c) row("", c > 1 ? "\\keepn " : "", mark(Kind::Cut, block, t), "cut");
            rows -= 1 + cuts;
        }
        // The table ends at the next paragraph.
        paragraph("", mark(Kind::Line, -1, -1) + " after the table");
    }

    QByteArray mark(Kind kind, int group, int table) {
        m_doc.lines.push_back({kind, m_item, group, table});
        return QStringLiteral("Z%1").arg(m_doc.lines.size() - 1, 5, 10, QLatin1Char('0')).toLatin1();
    }
    void paragraph(const QByteArray& format, const QByteArray& text) {
        m_doc.rtf += "\\pard " + format + text + "\\par ";
    }
    void row(const QByteArray& rowFormat, const QByteArray& format, const QByteArray& first, const QByteArray& second) {
        m_doc.rtf += "\\trowd\\trgaph108" + rowFormat + "\\cellx2400\\cellx9000\\pard\\intbl " + format + first +
                     "\\cell " + second + "\\cell\\row ";
    }

    Numbers m_numbers;
    Document m_doc;
    int m_item = 0;
    int m_groups = 0;
};

// The numbered lines each page shows, in order.
using Pages = std::vector<std::vector<int>>;

Pages printedPages(const QTextDocument& text, QPageSize::PageSizeId paper, const QString& path) {
    MemoryPdf pdf(paper);
    ReportFormat format;
    format.pageHeightInches = ReportFormat::kWholePage;
    QString error;
    const int printed = printReport(text, format, PageDecor{}, pdf.device, 1, 0, &error);
    EXPECT_GT(printed, 0) << error.toStdString();
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(pdf.sink.data()) == pdf.sink.size();
    EXPECT_TRUE(written && file.flush()) << file.errorString().toStdString();
    file.close();
    QStringList pages = pdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();  // after the last page's end
    EXPECT_EQ(pages.size(), printed);
    static const QRegularExpression numbered(QStringLiteral("\\bZ(\\d{5})\\b"));
    Pages out;
    for (const QString& page : pages) {
        out.emplace_back();
        for (auto it = numbered.globalMatch(page); it.hasNext();) out.back().push_back(it.next().captured(1).toInt());
    }
    return out;
}

// How many lines at the top of a page are headings printed before: a
// continued table's, standing again.
std::size_t carriedHeadings(const std::vector<int>& page, const std::vector<Line>& lines,
                            const std::vector<int>& pageOf) {
    std::size_t carried = 0;
    while (carried < page.size() && std::size_t(page[carried]) < lines.size() &&
           pageOf[std::size_t(page[carried])] >= 0 && lines[std::size_t(page[carried])].kind == Kind::Heading)
        ++carried;
    return carried;
}

// A page that goes on with an item shows at least five of its lines, taking
// them from the page above where that keeps five of its own.
void expectNotNearlyEmpty(const std::vector<int>& body, std::size_t above, const std::vector<Line>& lines) {
    const Line& first = lines[std::size_t(body.front())];
    if (first.kind == Kind::Title) return;
    const auto itemEnd = std::find_if(lines.begin() + body.front(), lines.end(),
                                      [&](const Line& l) { return l.item != first.item; });
    const std::size_t left = std::size_t(itemEnd - (lines.begin() + body.front()));
    EXPECT_TRUE(body.size() >= 5 || (body.size() == left && above + body.size() < 10))
        << "a near-empty page: " << body.size() << " lines under " << above;
}

// The checks, each from what the reader of the printed report must find.
void expectPrintedAsWritten(const Document& doc, const Pages& pages) {
    const std::vector<Line>& lines = doc.lines;
    std::map<int, std::vector<int>> headings;  // by table
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Kind::Heading) headings[lines[i].table].push_back(int(i));
    std::vector<int> pageOf(lines.size(), -1);
    std::vector<int> all;
    std::vector<std::size_t> bodySizes;  // by page
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<int>& page = pages[p];
        const std::size_t carried = carriedHeadings(page, lines, pageOf);
        const std::vector<int> body(page.begin() + std::ptrdiff_t(carried), page.end());
        ASSERT_FALSE(body.empty()) << "a page without a line of its own";
        ASSERT_LT(std::size_t(body.front()), lines.size());
        const Line& first = lines[std::size_t(body.front())];
        const bool continues = p > 0 && first.table >= 0 && first.kind != Kind::Heading &&
                               pageOf[std::size_t(headings[first.table].front())] >= 0;
        EXPECT_EQ(std::vector<int>(page.begin(), page.begin() + std::ptrdiff_t(carried)),
                  continues ? headings[first.table] : std::vector<int>())
            << "a continued table's headings, and only those, at the top";
        for (int n : body) {
            ASSERT_LT(std::size_t(n), lines.size());
            EXPECT_EQ(lines[std::size_t(n)].item, first.item) << "two items on one page";
            if (pageOf[std::size_t(n)] < 0) pageOf[std::size_t(n)] = int(p);
        }
        if (p == 0) {
            EXPECT_EQ(body.front(), 0) << "the report starts with its first line";
        }
        expectNotNearlyEmpty(body, p > 0 ? bodySizes[p - 1] : 0, lines);
        bodySizes.push_back(body.size());
        all.insert(all.end(), body.begin(), body.end());
    }
    // Every line once, in the order of the text.
    std::vector<int> want(lines.size());
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = int(i);
    ASSERT_EQ(all, want);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        SCOPED_TRACE("line " + std::to_string(i));
        if (l.kind == Kind::Title) {
            EXPECT_EQ(pages[std::size_t(pageOf[i])].front(), int(i)) << "an item starts a page";
        }
        // Kept paragraphs, and a material's cuts, are on the page of the
        // line they begin with; headings on the page of the first row.
        if (i > 0 && l.group >= 0 && l.kind != Kind::Heading && lines[i - 1].group == l.group) {
            EXPECT_EQ(pageOf[i], pageOf[i - 1]) << "a kept paragraph or a material's block cut apart";
        }
        if (l.kind == Kind::Heading && i + 1 < lines.size() && lines[i + 1].kind != Kind::Heading) {
            EXPECT_EQ(pageOf[i], pageOf[i + 1]) << "headings without the first row under them";
        }
    }
}

}  // namespace

// Reports of items on pages of their own, with lines, kept paragraphs and
// tables whose body rows hold materials with their cuts, at two paper sizes.
TEST(PrintedPages, ShowWhatTheReportHoldsAsItIsWritten) {
    ASSERT_PDF_TOOLS();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int pagesAfterTheFirst = 0, continuedTables = 0, shortEnds = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const Document doc = Maker(seed).make();
        CQEL2022Doc text;
        ASSERT_TRUE(text.loadRtf(doc.rtf));
        for (const auto& [name, paper] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}}) {
            SCOPED_TRACE("document " + std::to_string(seed) + " on " + name);
            const Pages pages = printedPages(text.text(), paper, dir.filePath(QStringLiteral("report.pdf")));
            expectPrintedAsWritten(doc, pages);
            pagesAfterTheFirst += int(pages.size()) - 1;
            for (std::size_t p = 1; p < pages.size(); ++p) {
                if (pages[p].empty()) continue;
                if (doc.lines[std::size_t(pages[p].front())].kind == Kind::Heading && pages[p].front() < pages[p - 1].back())
                    ++continuedTables;
                // An item's last few lines on a page of their own.
                if (doc.lines[std::size_t(pages[p].front())].kind != Kind::Title && pages[p].size() < 8) ++shortEnds;
            }
        }
    }
    // The documents reach what is checked: pages cut inside items, tables
    // continued under their headings, items ending a few lines down a page.
    EXPECT_GT(pagesAfterTheFirst, 100);
    EXPECT_GT(continuedTables, 10);
    EXPECT_GT(shortEnds, 2);
}
