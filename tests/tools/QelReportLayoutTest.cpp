// The printed documents of the sample set as a customer sees them: every
// word of each page read back from the PDF with its box. Nothing lies
// outside its page, no word lies over another, and the texts that must
// stay whole (codes, card lines, labels) are not broken.
#include <QFile>
#include <QProcess>
#include <QTransform>
#include <QtEndian>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "support/SampleData.h"
#include "tools/QelReportRun.h"
#include "support/PdfTools.h"

namespace qel {
namespace {

using test::qelreport;

struct Word {
    int page;
    QRectF box;
    QString text;
};

struct PdfWords {
    std::vector<QSizeF> pages;
    std::vector<Word> words;
};

PdfWords pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(120000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(QString::fromLatin1(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    PdfWords out;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            out.pages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                         QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        out.words.push_back({int(out.pages.size()), box, m.captured(7)});
    }
    return out;
}

// Where each page of a PDF written by Qt draws its pictures, in the same
// points as pdftotext's boxes (from the top left). Each page is one
// compressed content stream that starts by setting its page's matrix.
std::vector<std::vector<QRectF>> pdfPictures(const QString& pdf, double pageHeight) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    static const QRegularExpression pageMatrix(QStringLiteral(R"(^[\d.]+ 0 0 -[\d.]+ 0 [\d.]+ cm$)"),
                                               QRegularExpression::MultilineOption);
    std::vector<std::vector<QRectF>> pages;
    for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 1)) {
        qsizetype from = at + 6;
        if (bytes.mid(from, 2) == "\r\n") from += 2; else if (bytes.at(from) == '\n') ++from; else continue;
        const qsizetype to = bytes.indexOf("endstream", from);
        if (to < 0) break;
        // qUncompress wants the length first; a hint it grows from.
        QByteArray packed(4, '\0');
        qToBigEndian(quint32(1 << 20), packed.data());
        const QString content = QString::fromLatin1(qUncompress(packed + bytes.mid(from, to - from)));
        at = to + 9;  // past "endstream"
        if (!pageMatrix.match(content.left(200)).hasMatch()) continue;
        std::vector<QRectF>& pictures = pages.emplace_back();
        std::vector<QTransform> saved;
        QTransform ctm;
        std::vector<double> operands;
        QString name;
        for (const QString& token : content.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            bool number = false;
            const double v = token.toDouble(&number);
            if (number) {
                operands.push_back(v);
                continue;
            }
            if (token == QLatin1String("q")) {
                saved.push_back(ctm);
            } else if (token == QLatin1String("Q") && !saved.empty()) {
                ctm = saved.back();
                saved.pop_back();
            } else if (token == QLatin1String("cm") && operands.size() >= 6) {
                const double* m = &operands[operands.size() - 6];
                ctm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * ctm;
            } else if (token == QLatin1String("Do") && name.startsWith(QLatin1String("/Im"))) {
                const QRectF r = ctm.mapRect(QRectF(0, 0, 1, 1));
                pictures.emplace_back(r.left(), pageHeight - r.bottom(), r.width(), r.height());
            }
            if (token.startsWith(u'/')) name = token;
            operands.clear();
        }
    }
    return pages;
}

// The words stand left to right on one line of a page (the same top,
// within a point), wherever the PDF lists them.
bool onOneLine(const PdfWords& w, const QStringList& sequence) {
    const auto follow = [&](const Word& from, qsizetype k, const auto& self) -> bool {
        if (k == sequence.size()) return true;
        for (const Word& x : w.words)
            if (x.text == sequence[k] && x.page == from.page && std::abs(x.box.top() - from.box.top()) < 1.0 &&
                x.box.left() >= from.box.right() - 0.5 && self(x, k + 1, self))
                return true;
        return false;
    };
    for (const Word& first : w.words)
        if (first.text == sequence.value(0) && follow(first, 1, follow)) return true;
    return false;
}

bool hasWord(const PdfWords& w, const QString& text) {
    return std::any_of(w.words.begin(), w.words.end(), [&](const Word& x) { return x.text == text; });
}

class SampleDocuments : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        root = dir->filePath(QStringLiteral("sample"));
        ASSERT_EQ(qelreport({QStringLiteral("--sample"), root}).exitCode, 0);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        ASSERT_PDF_TOOLS();
    }
    static PdfWords build(const QString& kind) {
        const QString pdf = dir->filePath(kind + QStringLiteral(".pdf"));
        const test::ToolResult r = qelreport({root, sample::kOrderNumber, kind, QStringLiteral("--pdf"), pdf});
        EXPECT_EQ(r.exitCode, 0) << r.err().toStdString();
        return pdfWords(pdf);
    }
    static inline QTemporaryDir* dir = nullptr;
    static inline QString root;
};

// Every word inside its page, none over another (boxes that share more
// than a quarter of the smaller one).
void expectClean(const PdfWords& w, const char* kind) {
    ASSERT_FALSE(w.words.empty()) << kind;
    std::map<int, std::vector<const Word*>> byPage;
    for (const Word& x : w.words) {
        const QSizeF page = w.pages.at(std::size_t(x.page - 1));
        EXPECT_TRUE(QRectF(QPointF(0, 0), page).contains(x.box)) << kind << ": " << x.text.toStdString();
        byPage[x.page].push_back(&x);
    }
    for (const auto& [page, words] : byPage)
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i]->box.intersected(words[j]->box);
                const double smaller = std::min(words[i]->box.width() * words[i]->box.height(),
                                                words[j]->box.width() * words[j]->box.height());
                EXPECT_LE(both.width() * both.height(), smaller / 4)
                    << kind << " page " << page << ": " << words[i]->text.toStdString() << " / "
                    << words[j]->text.toStdString();
            }
}

TEST_F(SampleDocuments, QuotationCodesWholeBesideTheirIcons) {
    const PdfWords w = build(QStringLiteral("quotation"));
    expectClean(w, "quotation");
    // Codes with an icon stand on their row's line, whole.
    EXPECT_TRUE(onOneLine(w, {QStringLiteral("CILL150-BL"), QStringLiteral("Cill"), QStringLiteral("150")}));
    EXPECT_TRUE(onOneLine(w, {QStringLiteral("MT60-BR"), QStringLiteral("Mullion"), QStringLiteral("and")}));
    EXPECT_TRUE(onOneLine(w, {QStringLiteral("Z"), QStringLiteral("RebateChanger")}));
    EXPECT_TRUE(onOneLine(w, {QStringLiteral("1880.00"), QStringLiteral("Piece")}));
    EXPECT_TRUE(onOneLine(w, {QStringLiteral("EXT"), QStringLiteral("+"), QStringLiteral("FINAL"), QStringLiteral("TOTAL"),
                              QStringLiteral("(Excluding"), QStringLiteral("VAT)")}));
}

TEST_F(SampleDocuments, SalesAndDetailCardLinesEachOnOneLine) {
    for (const QString& kind : {QStringLiteral("sales"), QStringLiteral("detail")}) {
        const PdfWords w = build(kind);
        expectClean(w, kind.toUtf8().constData());
        EXPECT_TRUE(onOneLine(w, {QStringLiteral("1801W"), QStringLiteral("*"), QStringLiteral("1203H"), QStringLiteral("-"),
                                  QStringLiteral("Qty"), QStringLiteral(":"), QStringLiteral("2")}))
            << kind.toStdString();
        EXPECT_TRUE(onOneLine(w, {QStringLiteral("Ref"), QStringLiteral(":"), QStringLiteral("Shop"), QStringLiteral("entrance"),
                                  QStringLiteral("-"), QStringLiteral("Colour"), QStringLiteral(":"), QStringLiteral("White")}))
            << kind.toStdString();
    }
}

TEST_F(SampleDocuments, GlassCardsAndLabelsAreTextWithWholeLines) {
    const PdfWords ind = build(QStringLiteral("indglass"));
    expectClean(ind, "indglass");
    for (const char* label : {"1-DVG2(a)", "1-DVG2(b)", "5-Door-5", "1016"}) EXPECT_TRUE(hasWord(ind, QLatin1String(label))) << label;
    EXPECT_TRUE(onOneLine(ind, {QStringLiteral("Sys"), QStringLiteral(":"), QStringLiteral("Casement"), QStringLiteral("70")}));

    const PdfWords labels = build(QStringLiteral("labels"));
    expectClean(labels, "labels");
    EXPECT_TRUE(onOneLine(labels, {QStringLiteral("GlassRef"), QStringLiteral(":"), QStringLiteral("1-DVG2(a)"),
                                   QStringLiteral("GlassQty"), QStringLiteral(":"), QStringLiteral("2")}));
    EXPECT_TRUE(onOneLine(labels, {QStringLiteral("Ord"), QStringLiteral("No"), QStringLiteral(":"), QStringLiteral("1"),
                                   QStringLiteral("Ord"), QStringLiteral("Ref"), QStringLiteral(":"),
                                   QStringLiteral("Refurbishment,"), QStringLiteral("east"), QStringLiteral("wing")}));
}

// ---- every report of the sample orders, page by page ----------------------

// A line of a page: its words left to right, all with the same top.
struct PdfLine {
    int page;
    double top;
    QStringList words;
    double left = 0;  // of its first word
    QString text() const { return words.join(QLatin1Char(' ')); }
};

// The lines of the text between a page's header line and its footer line.
// Header lines end above 55 points (the text starts lower on every report),
// footer lines start below 810 (A4 is 842 high; the text ends above).
std::vector<PdfLine> bodyLines(const PdfWords& w) {
    std::vector<const Word*> body;
    for (const Word& x : w.words)
        if (x.box.bottom() >= 55 && x.box.top() < 810) body.push_back(&x);
    std::stable_sort(body.begin(), body.end(), [](const Word* a, const Word* b) {
        return a->page != b->page ? a->page < b->page : a->box.top() < b->box.top() - 1.0;
    });
    std::vector<PdfLine> lines;
    std::vector<std::vector<const Word*>> words;
    for (const Word* x : body) {
        if (lines.empty() || lines.back().page != x->page || std::abs(lines.back().top - x->box.top()) >= 1.0) {
            lines.push_back({x->page, x->box.top(), {}});
            words.emplace_back();
        }
        words.back().push_back(x);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::sort(words[i].begin(), words[i].end(), [](const Word* a, const Word* b) { return a->box.left() < b->box.left(); });
        for (const Word* x : words[i]) lines[i].words << x->text;
        lines[i].left = words[i].front()->box.left();
    }
    return lines;
}

// Column heading rows whose every heading fits its column, by their start.
constexpr std::pair<const char*, const char*> kWholeHeadings[] = {
    {"Glass Type Area", "Glass Type Area Per SqM Cost"},
    {"Item Details No.", "Item Details No. Measure Each Line"},
    {"Code Description Qty", "Code Description Qty Unit Each Price"},
    {"Item Reference Glass", "Item Reference Glass Size (W X H) SqM Qty"},
    {"Item Mat. Lab. Glass", "Item Mat. Lab. Glass Unit Price Price"}};

// Headings and column headings of the reports: none may end a page.
bool isHeading(const QString& line) {
    static const QStringList kHeadings{
        QStringLiteral("Georgian Glass"), QStringLiteral("Materials"), QStringLiteral("Labour"),
        QStringLiteral("Glass"), QStringLiteral("External materials"), QStringLiteral("Extra materials in this order"),
        QStringLiteral("Item Reference Glass Size (W X H) SqM Qty"),
        QStringLiteral("Glass Qty Size (W X H) Vertical Bars Horizontal Bars"),
        QStringLiteral("Code Description Qty Unit Each Price")};
    return kHeadings.contains(line) || line.startsWith(QLatin1String("Material: "));
}

// A line of bare cut lengths, as the work orders and the cutting list print
// them ("751, 1200,", "751 OFFCUT = 492").
bool isCutLine(const QString& line) {
    static const QRegularExpression cuts(QStringLiteral(R"(^(\d+(, \d+)*,?)?( ?OFFCUT = -?\d+)?$)"));
    return !line.isEmpty() && cuts.match(line).hasMatch();
}

// A work order's material row and its cut lengths stand together: no page
// opens with bare cut lengths under no material, and no entry of a section
// breaks over two lines ("BDVT = 2 *" / "520,").
void workOrderFaults(const std::vector<PdfLine>& lines, QStringList& faults) {
    static const QRegularExpression brokenEntry(QStringLiteral(R"([=*]$)"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i].page != lines[i - 1].page && isCutLine(lines[i].text()))
            faults << QStringLiteral("page %1 opens with the cut lengths \"%2\" under no material (page %3 ends with \"%4\")")
                          .arg(lines[i].page)
                          .arg(lines[i].text())
                          .arg(lines[i - 1].page)
                          .arg(lines[i - 1].text());
        if (brokenEntry.match(lines[i].text()).hasMatch())
            faults << QStringLiteral("page %1: \"%2\" breaks an entry").arg(lines[i].page).arg(lines[i].text());
    }
}

// Every page of a cutting list names the material whose bars it shows, no
// heading ends a page, and a total stands under its material's last bar.
void cuttingFaults(const std::vector<PdfLine>& lines, QStringList& faults) {
    static const QRegularExpression total(QStringLiteral(R"(^Total Cutting for (\S+) = )"));
    enum { None, Heading, Cuts, Total } last = None;
    QString material;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PdfLine& l = lines[i];
        if (i > 0 && l.page != lines[i - 1].page) {
            if (last == Heading) faults << QStringLiteral("page %1 ends with its heading").arg(lines[i - 1].page);
            material.clear();
            last = None;
        }
        const QString text = l.text();
        if (l.words.size() > 2 && l.words[1] == QLatin1String(":")) {
            material = l.words[0];
            last = Heading;
        } else if (isCutLine(text)) {
            if (material.isEmpty()) faults << QStringLiteral("page %1: \"%2\" under no material").arg(l.page).arg(text);
            last = Cuts;
        } else if (const auto t = total.match(text); t.hasMatch()) {
            if (t.captured(1) != material || last != Cuts)
                faults << QStringLiteral("page %1: \"%2\" apart from its bars").arg(l.page).arg(text);
            material.clear();
            last = Total;
        }
    }
}

// What the report said on the screen is on the paper: each message, word
// for word, in the text of its pages.
void messageFaults(const std::vector<PdfLine>& lines, const QStringList& messages, QStringList& faults) {
    QStringList words;
    for (const PdfLine& l : lines) words << l.words;
    const QString printed = QLatin1Char(' ') + words.join(QLatin1Char(' ')) + QLatin1Char(' ');
    for (QString m : messages) {
        m = m.mid(m.indexOf(QLatin1Char(':')) + 1).simplified();
        if (!printed.contains(QLatin1Char(' ') + m + QLatin1Char(' ')))
            faults << QStringLiteral("the message \"%1\" is not on the paper").arg(m);
    }
}

struct OrderReport {
    QString order, kind, pdf;
    test::ToolResult result{0, {}};
};

// The faults of one printed report, each a line of text.
QStringList layoutFaults(const PdfWords& w) {
    QStringList faults;
    const int pages = int(w.pages.size());
    for (const Word& x : w.words)
        if (!QRectF(QPointF(0, 0), w.pages.at(std::size_t(x.page - 1))).contains(x.box))
            faults << QStringLiteral("page %1: \"%2\" outside the page").arg(x.page).arg(x.text);
    for (std::size_t i = 0; i < w.words.size(); ++i)
        for (std::size_t j = i + 1; j < w.words.size() && w.words[j].page == w.words[i].page; ++j) {
            const QRectF both = w.words[i].box.intersected(w.words[j].box);
            const double smaller = std::min(w.words[i].box.width() * w.words[i].box.height(),
                                            w.words[j].box.width() * w.words[j].box.height());
            if (both.width() * both.height() > smaller / 4)
                faults << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(w.words[i].page).arg(w.words[i].text, w.words[j].text);
        }
    const std::vector<PdfLine> lines = bodyLines(w);
    std::vector<int> perPage(std::size_t(pages) + 1, 0);
    for (const PdfLine& l : lines) ++perPage[std::size_t(l.page)];
    for (int p = 1; p <= pages; ++p)
        if (perPage[std::size_t(p)] == 0 || (pages > 1 && perPage[std::size_t(p)] < 3))
            faults << QStringLiteral("page %1 of %2: %3 lines of text").arg(p).arg(pages).arg(perPage[std::size_t(p)]);
    static const QRegularExpression dateCut(QStringLiteral(R"(^\d{1,2}-$)"));
    static const QRegularExpression bars(QStringLiteral(R"(No\. of Bars = [\d.]+ \(\d+\)$)"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PdfLine& l = lines[i];
        const QString text = l.text();
        const bool lastOfPage = i + 1 == lines.size() || lines[i + 1].page != l.page;
        if (lastOfPage && l.page < pages && isHeading(text))
            faults << QStringLiteral("page %1 ends with the heading \"%2\"").arg(l.page).arg(text);
        // Texts that fit their column stay on one line.
        for (const QString& word : l.words)
            if (dateCut.match(word).hasMatch())
                faults << QStringLiteral("page %1: a date cut after \"%2\"").arg(l.page).arg(word);
        for (const auto& [start, whole] : kWholeHeadings)
            if (text.startsWith(QLatin1String(start)) && text != QLatin1String(whole))
                faults << QStringLiteral("page %1: column headings \"%2\" cut").arg(l.page).arg(text);
        if (text.contains(QLatin1String("No. of Bars")) && !bars.match(text).hasMatch())
            faults << QStringLiteral("page %1: \"%2\" runs onto the next line").arg(l.page).arg(text);
    }
    return faults;
}

// Every report kind of the sample orders 1 to 4 as the workshop and the
// customer get it on paper.
TEST_F(SampleDocuments, EveryReportOfOrdersOneToFourPrintsCleanPages) {
    const QStringList kinds{QStringLiteral("quotation"), QStringLiteral("workorder"), QStringLiteral("wosummary"),
                            QStringLiteral("glass"),     QStringLiteral("georgian"),  QStringLiteral("labels"),
                            QStringLiteral("indglass"),  QStringLiteral("uvalue"),    QStringLiteral("uvalue-indv"),
                            QStringLiteral("uvalue-pic"), QStringLiteral("sales"),    QStringLiteral("detail"),
                            QStringLiteral("delivery"),  QStringLiteral("cutting"),   QStringLiteral("fdexcel"),
                            QStringLiteral("merged")};
    std::vector<OrderReport> reports;
    for (const QString& order : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
        for (const QString& kind : kinds)
            reports.push_back({order, kind, dir->filePath(QStringLiteral("o%1-%2.pdf").arg(order, kind))});
    // A few at a time: each run is a process of its own.
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t first = 0; first < reports.size(); first += kAtOnce) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (std::size_t i = first; i < std::min(reports.size(), first + kAtOnce); ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")),
                     {root, reports[i].order, reports[i].kind, QStringLiteral("--pdf"), reports[i].pdf});
            running.push_back(std::move(p));
        }
        for (std::size_t k = 0; k < running.size(); ++k) {
            QProcess& p = *running[k];
            p.waitForFinished(300000);
            OrderReport& r = reports[first + k];
            r.result.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
            for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split('\n'))
                if (line.startsWith(QLatin1String("qelreport:"))) r.result.messages << line;
        }
    }
    for (const OrderReport& r : reports) {
        const std::string name = QStringLiteral("order %1 %2").arg(r.order, r.kind).toStdString();
        // Order 2 lacks a material on purpose: its priced reports close themselves.
        if (r.result.exitCode != 0) {
            EXPECT_EQ(r.order, QStringLiteral("2")) << name << ": " << r.result.err().toStdString();
            EXPECT_TRUE(r.result.err().contains(QLatin1String("nothing written"))) << name;
            continue;
        }
        const PdfWords words = pdfWords(r.pdf);
        QStringList faults = layoutFaults(words);
        const std::vector<PdfLine> lines = bodyLines(words);
        if (r.kind == QLatin1String("workorder") || r.kind == QLatin1String("wosummary")) workOrderFaults(lines, faults);
        if (r.kind == QLatin1String("cutting")) cuttingFaults(lines, faults);
        messageFaults(lines, r.result.messages, faults);
        // The cutting list's material lines ("CODE : description") start their
        // codes in one column, with or without an icon before them.
        if (r.kind == QLatin1String("cutting")) {
            std::vector<double> codes;
            for (const PdfLine& l : bodyLines(words))
                if (l.words.size() > 2 && l.words[1] == QLatin1String(":")) codes.push_back(l.left);
            if (!codes.empty() && *std::max_element(codes.begin(), codes.end()) - *std::min_element(codes.begin(), codes.end()) > 1)
                faults << QStringLiteral("material codes start at %1 to %2")
                              .arg(*std::min_element(codes.begin(), codes.end()))
                              .arg(*std::max_element(codes.begin(), codes.end()));
        }
        EXPECT_TRUE(faults.isEmpty()) << name << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
}

// A card's picture stands beside its lines, never over them, whatever
// its shape and however the rows of a page were laid out.
TEST_F(SampleDocuments, CardPicturesLeaveEveryWordClear) {
    for (const QString& kind : {QStringLiteral("detail"), QStringLiteral("sales"), QStringLiteral("indglass")}) {
        SCOPED_TRACE(kind.toStdString());
        const PdfWords w = build(kind);
        ASSERT_FALSE(w.pages.empty());
        const auto pictures = pdfPictures(dir->filePath(kind + QStringLiteral(".pdf")), w.pages.front().height());
        ASSERT_EQ(pictures.size(), w.pages.size());
        // Pictures sized wrongly once cut the last page short: the report note went.
        if (kind == QLatin1String("indglass")) {
            EXPECT_TRUE(onOneLine(w, {QStringLiteral("Survey"), QStringLiteral("on")}));
        }
        std::size_t drawn = 0;
        for (const auto& page : pictures) drawn += page.size();
        EXPECT_GT(drawn, w.pages.size());  // more than the heading's picture
        for (const Word& x : w.words)
            for (const QRectF& picture : pictures[std::size_t(x.page - 1)])
                EXPECT_FALSE(picture.intersects(x.box.adjusted(0.5, 0.5, -0.5, -0.5)))
                    << "page " << x.page << ": " << x.text.toStdString() << " under the picture at "
                    << picture.x() << "," << picture.y() << " " << picture.width() << "x" << picture.height();
    }
}

}  // namespace
}  // namespace qel
