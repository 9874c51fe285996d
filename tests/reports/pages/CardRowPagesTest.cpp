#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "reports/ItemCard.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"

using namespace qel;
using namespace qel::test;

namespace {

// The sales template with n card rows; row i's card lines are "Card i
// line 1" to "Card i line 7", its first cell text "Item i".
void buildCards(CQEL2022Doc& doc, int n, int pictureHeight) {
    QFile t(QStringLiteral(":/reports/SalesView.rtf"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    ASSERT_TRUE(doc.loadRtf(t.readAll()));
    for (int i = 1; i <= n; ++i) {
        QStringList lines;
        for (int l = 1; l <= 7; ++l) lines << QStringLiteral("Card %1 line %2").arg(i, 3, 10, QLatin1Char('0')).arg(l);
        const ItemCard card = makeItemCard(solidImage(600, pictureHeight, Qt::darkCyan), lines, CardStyle::salesStyle());
        ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("WindowEnd"), card,
                                           {QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("10.00"),
                                            QStringLiteral("2"), QStringLiteral("20.00")}));
    }
    doc.setWholeFont(QStringLiteral("Verdana"), 13);
}

PageDecor footerOnly() {
    PageDecor d;
    d.footer = [](int page) { return QStringLiteral("Footer %1").arg(page); };
    return d;
}

// The page (from 1) that holds each text, by the PDF's own page breaks; 0
// when absent or on more than one page.
int pageOf(const QStringList& pages, const QString& text) {
    int found = 0;
    for (int p = 0; p < pages.size(); ++p)
        if (pages[p].contains(text)) {
            if (found) return 0;
            found = p + 1;
        }
    return found;
}

}  // namespace

// A row with an item card moves to the next page whole: its picture and
// all its lines print on one page, however the rows fall.
TEST(CardRows, ACardsRowIsNeverCutAcrossPages) {
    ASSERT_PDF_TOOLS();
    for (const int pictureHeight : {300, 420, 540}) {
        SCOPED_TRACE(pictureHeight);
        CQEL2022Doc doc;
        buildCards(doc, 24, pictureHeight);
        ReportFormat format;
        format.pageHeightInches = 9.4;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
        QString error;
        ASSERT_TRUE(writeReportPdf(doc.text(), format, footerOnly(), pdf, &error)) << error.toStdString();
        const QStringList pages = pdfText(pdf).split(u'\f');
        ASSERT_GT(pages.size(), 3);
        for (int i = 1; i <= 24; ++i) {
            const QString card = QStringLiteral("Card %1 line ").arg(i, 3, 10, QLatin1Char('0'));
            const int first = pageOf(pages, card + QLatin1Char('1'));
            ASSERT_GT(first, 0) << i;
            EXPECT_EQ(pageOf(pages, card + QLatin1Char('7')), first) << i;
            EXPECT_EQ(pageOf(pages, QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0'))), first) << i;
        }

    }
}

// A card taller than a page still prints every line once.
TEST(CardRows, ACardTallerThanAPageIsCutBetweenLines) {
    ASSERT_PDF_TOOLS();
    CQEL2022Doc doc;
    QFile t(QStringLiteral(":/reports/SalesView.rtf"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    ASSERT_TRUE(doc.loadRtf(t.readAll()));
    QStringList lines;
    for (int l = 1; l <= 120; ++l) lines << QStringLiteral("Tall line %1").arg(l, 3, 10, QLatin1Char('0'));
    const ItemCard card = makeItemCard(solidImage(600, 300, Qt::darkCyan), lines, CardStyle::salesStyle());
    ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("WindowEnd"), card, {QStringLiteral("Tall item")}));
    doc.setWholeFont(QStringLiteral("Verdana"), 13);
    ReportFormat format;
    format.pageHeightInches = 9.4;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tall.pdf"));
    QString error;
    ASSERT_TRUE(writeReportPdf(doc.text(), format, footerOnly(), pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_GT(text.count(u'\f'), 1);
    for (int l = 1; l <= 120; ++l)
        EXPECT_EQ(text.count(QStringLiteral("Tall line %1").arg(l, 3, 10, QLatin1Char('0'))), 1) << l;
}
