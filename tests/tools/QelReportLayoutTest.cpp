// The printed documents of the sample set as a customer sees them: every
// word of each page read back from the PDF with its box. Nothing lies
// outside its page, no word lies over another, and the texts that must
// stay whole (codes, card lines, labels) are not broken.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "support/SampleData.h"
#include "tools/QelReportRun.h"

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
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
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
    for (const QString kind : {QStringLiteral("sales"), QStringLiteral("detail")}) {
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

}  // namespace
}  // namespace qel
