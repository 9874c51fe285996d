#pragma once
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "reports/ItemCard.h"
#include "reports/ReportBudget.h"
#include "reports/RtfReader.h"

namespace qel {

class LaidOutReport;

// Which occurrence of a word a primitive works on: the first from the start
// of the text, or the last (the block of the item being written).
enum class Occurrence { First, Last };

// A table row as a report placed it: the marker above which it went and
// its cell texts (headless builds list them).
struct PlacedRow {
    QString marker;
    QStringList cells;
};

// How a card is laid out in a cell with room logical pixels inside (0: no
// limit): its lines each on one line at their own size where they can be,
// the picture smaller when the lines need its room.
struct CardLayout {
    QSize picture;
    int textWidth = 0;
    double fontHeight = 0;
    bool wholeLines = true;  // false: even the smallest size leaves a line too long
};
CardLayout cardLayout(const ItemCard& card, double room);
CardLayout cardLayout(const CardGeometry& geometry, const QStringList& lines, const CardStyle& style, double room);

// Card lines measured once per font and line: a report repeats most of its
// cards' lines (once per label or item), and measuring them was most of
// placing a card.
class CardLineWidths {
public:
    // The room the widest line takes at a height.
    double width(const QStringList& lines, const CardStyle& style, double height);
    // width(lines, style, height) > room, measuring lines only until one is
    // too wide.
    bool wider(const QStringList& lines, const CardStyle& style, double height, double room);

private:
    struct Font {
        std::optional<QFontMetricsF> metrics;
        QHash<QString, double> advances;  // by line
    };
    Font& font(const CardStyle& style, double height);
    static double advance(Font& font, const QString& line);
    QHash<QString, Font> m_fonts;  // by face, pixel size and weight
};
CardLayout cardLayout(const CardGeometry& geometry, const QStringList& lines, const CardStyle& style, double room,
                      CardLineWidths& widths);

// The text of one report window: a rich-text template, filled by the report
// view through the primitives below, then laid out into pages. It is never
// stored. Words are found whole and case-sensitive.
class CQEL2022Doc {
public:
    CQEL2022Doc();
    ~CQEL2022Doc();
    CQEL2022Doc(const CQEL2022Doc&) = delete;
    CQEL2022Doc& operator=(const CQEL2022Doc&) = delete;

    // Hands the text to the thread that shows it (a text built on a worker);
    // called on the thread that has it.
    void moveToThread(QThread* thread);

    // The whole text, every gathered row in it and the build's edit ended,
    // for any other reader or writer.
    QTextDocument& text() {
        takeText();
        return *m_doc;
    }
    const QTextDocument& text() const {
        takeText();
        return *m_doc;
    }
    // The text's length so far (QTextDocument::characterCount), without
    // ending the build's edit.
    int characterCount() const {
        flushRows();
        return m_doc->characterCount();
    }
    QString plainText() const { return text().toPlainText(); }

    // Replaces the whole text by a template. On failure the text is empty and
    // *error says why (file missing, or not a readable rich-text file).
    bool loadTemplate(const QString& path, QString* error = nullptr);
    bool loadRtf(const QByteArray& rtf, QString* error = nullptr);
    void clear();

    // Appends one copy of a template block at the end of the text, from a
    // paragraph of its own; with newPage that paragraph begins a new printed
    // page. Returns where the copy begins.
    int appendBlock(const rtf::Content& block, bool newPage = false);

    // Replaces the occurrence of word by value (the value takes the word's
    // format). False when the word is absent.
    bool ReplaceString(const QString& word, const QString& value, Occurrence which = Occurrence::First);

    // Inserts one table row directly above the row that holds the marker.
    // Text k goes into the row's k-th cell; every new cell takes the format,
    // paragraph format and character format of the marker row's cell in the
    // same column. Empty texts leave their cells empty; texts beyond the last
    // cell are dropped. With the picture flag on and the picture marker, the
    // row carries the row picture as CopyLineAndReplace does. False when the
    // marker is absent (nothing changes). A marker outside any table gets a
    // paragraph above it with the texts separated by tabs. A row kept with
    // the next prints on the same page as the row after it (a material's
    // row with its first cut lengths).
    bool AddLineAndReplace(const QString& marker, const QStringList& cells, Occurrence which = Occurrence::First,
                           bool keepWithNext = false);

    // The same row with a picture at the start of its first cell, followed by
    // one space and the first text.
    bool CopyLineAndReplace(const QString& marker, const QImage& picture, const QStringList& cells,
                            Occurrence which = Occurrence::First);

    // The same row with an item card at the start of its first cell, the
    // first text below it.
    bool CopyLineAndReplace(const QString& marker, const ItemCard& card, const QStringList& cells,
                            Occurrence which = Occurrence::First);

    // Replaces the occurrence of the word by an item card (the card takes
    // the word's format). False when the word is absent. A word in a card
    // column (cardColumns) takes the card's lines, the cell before it its
    // picture; elsewhere the card is a table of its own.
    bool ReplaceWithCard(const QString& word, const ItemCard& card, Occurrence which = Occurrence::First);

    // Makes the cells of the first occurrence's table row that hold just the
    // word card columns: each gets a column before it for a card's picture,
    // as wide as a picture of the given geometry drawn beside the lines (the
    // picture giving way as a card in one cell does), taken from the cell's
    // own width. Rows appended to the table keep that shape. A table per
    // card costs the text several times the memory of its two cells. Returns
    // the row's texts after the split (empty cells before the words), none
    // when the word is absent or not in a table.
    QStringList cardColumns(const QString& word, const CardGeometry& geometry, const QStringList& lines,
                            const CardStyle& style);

    // Appends count rows at the end of the table holding the first
    // occurrence of the word, text k in each row's k-th cell, each cell
    // formatted as the word's row's cell above it. False when the word is
    // absent or not in a table. Rows are added in one go: Qt rebuilds the
    // table's cell grid after each addition.
    bool appendTableRows(const QString& wordInTable, int count, const QStringList& cells);
    bool appendTableRow(const QString& wordInTable, const QStringList& cells) {
        return appendTableRows(wordInTable, 1, cells);
    }

    // Places a picture just before the marker word (the marker stays).
    bool insertPictureAt(const QString& marker, const QImage& picture, Occurrence which = Occurrence::First);
    // Places an item card (its picture with its lines beside it) just
    // before the marker word.
    bool insertCardAt(const QString& marker, const ItemCard& card, Occurrence which = Occurrence::First);

    // The row picture and the picture flag of the report view.
    static inline const QString kPictureMarker = QStringLiteral("MaterialEnd");
    void setRowPicture(const QImage& picture) { m_rowPicture = picture; }
    const QImage& rowPicture() const { return m_rowPicture; }
    void setPictureFlag(bool on) { m_pictureFlag = on; }
    bool pictureFlag() const { return m_pictureFlag; }

    // Gives the whole text one font face and size (height in logical units,
    // that is pixels at 96 per inch). Bold, italic and colours of the
    // template stay, so its headings keep their emphasis.
    void setWholeFont(const QString& family, double pixelHeight);
    // The format setWholeFont merges into every run and paragraph mark.
    static QTextCharFormat wholeFont(const QString& family, double pixelHeight);

    // Every paragraph that begins with prefix is a heading the report wrote
    // into a table: it prints on the same page as what follows it, and its
    // cell takes the empty cells to its right, so that it stays on one line.
    void headingRows(const QString& prefix);
    // Every table cell whose text begins with prefix takes the empty cells
    // to its right (a caption wider than its column).
    void spanRight(const QString& prefix, bool keepWithNext = false);

    // Appends a paragraph of plain text at the end (the report messages).
    void appendText(const QString& text);
    // Appends two line breaks and the note, the note in bold.
    void appendNote(const QString& note);

    // Deletes from the first occurrence of the word to the end of the text;
    // a word in a table takes its row and the rows below with it. False
    // when the word is absent.
    bool deleteFromWordToEnd(const QString& word);

    // Deletes the table holding the first occurrence of the word, with the
    // heading right above it (a paragraph kept with the table). False when
    // the word is absent or not in a table.
    bool deleteTableOf(const QString& word);

    bool contains(const QString& word) const;

    // The text laid out into pages, kept for printing it again while the
    // text stays as it is: any edit drops it.
    LaidOutReport* keptLayout() const { return m_layout.get(); }
    void keepLayout(std::unique_ptr<LaidOutReport> layout);

    // The text is bounded as it grows, in characters and in paragraphs and
    // table cells (what its memory grows with): past either budget every
    // primitive that adds to it does nothing and returns false, and
    // budgetNote() names the item the report's walk had in hand when the
    // text went past it (walkedItem()). Rows about to be added in one go
    // are counted before they go in. clear() starts the count again. At the
    // budgets a report's text holds some 1.5 GB; 9,000 pages of glass labels
    // hold about 29 million characters in 330,000 table cells.
    static constexpr std::int64_t kTextCharacters = 48'000'000;
    static constexpr std::int64_t kTextBlocks = 2'500'000;
    void setTextBudget(std::int64_t characters, std::int64_t blocks);
    bool overBudget() const { return m_budgets[0].exceeded() || m_budgets[1].exceeded(); }
    const QString& budgetNote() const { return m_budgets[0].exceeded() ? m_budgets[0].note() : m_budgets[1].note(); }

    // Every row placed from now on is also appended to log (null: none).
    void setRowLog(std::vector<PlacedRow>* log) { m_rowLog = log; }

private:
    // Whether merging font into the text would change any paragraph's or
    // run's format.
    bool fontChanges(const QTextCharFormat& font) const;
    // An item card as the text keeps it: the picture already a resource at
    // the size drawn, so that no decoded source picture is held.
    struct PlacedCard {
        QString pictureName;
        CardGeometry geometry;
        QStringList lines;
        CardStyle style;
    };
    // A picture as the text keeps it: its resource and the size drawn.
    struct PlacedPicture {
        QString name;
        QSize size;
        bool isNull() const { return name.isEmpty(); }
    };

    QTextCursor find(const QString& word, Occurrence which);
    // The first occurrences of the template's words not known yet, in one
    // walk of the text.
    void findTemplateWords();
    // Replaces the word's occurrence: put gets it selected, with the format
    // of its first character, inside one edit of the report's own; false
    // when it is not there.
    bool replaceWord(const QString& word, Occurrence which,
                     const std::function<void(QTextCursor&, const QTextCharFormat&)>& put);
    bool placeRow(const QString& marker, const QImage* picture, const QStringList& cells, Occurrence which,
                  const ItemCard* card = nullptr, bool keepWithNext = false);
    PlacedCard placedCard(const ItemCard& card);
    void insertCard(QTextCursor& at, const PlacedCard& card, const QTextCharFormat& base);
    // In a card column: the lines at the cursor, the picture in the cell
    // before. False (nothing done) anywhere else.
    bool insertCardInCells(QTextCursor& at, const PlacedCard& card, const QTextCharFormat& base);
    void insertCardLines(QTextCursor& at, const PlacedCard& card, const CardLayout& layout,
                         const QTextCharFormat& base);
    bool logged(bool placed, const QString& marker, const QStringList& cells);
    void placeParagraph(const QTextCursor& found, const PlacedPicture& picture, const QStringList& cells,
                        const PlacedCard* card = nullptr, bool keepWithNext = false);
    // The picture as a resource of the text, added once per distinct
    // picture: reports repeat an item's picture on every copy of the item.
    PlacedPicture placedPicture(const QImage& picture);
    // The same drawn at another size (scaled once per source and size).
    PlacedPicture placedPicture(const QImage& picture, QSize size);
    static QTextImageFormat imageFormat(const PlacedPicture& picture, const QTextCharFormat& base);
    void inserted(const QString& text, int at = -1);
    void forgetFound();
    // Counts what the text (and the rows gathered for it) has grown by
    // since the last count; false once past a budget. Rows about to go in
    // (characters, blocks) are counted when they would pass it.
    bool withinBudget(std::int64_t extraCharacters = 0, std::int64_t extraBlocks = 0);
    // loadRtf() with the template named as its budget's note names it.
    bool readTemplate(const QByteArray& rtf, const QString& source, QString* error);

    struct PendingRow {
        QStringList cells;
        PlacedPicture picture;
        std::shared_ptr<const PlacedCard> card;
        bool keepWithNext = false;
    };
    PendingRow pendingRow(const QStringList& cells, const QImage* picture, const ItemCard* card);
    // Rows gathered for one marker; every other use of the text puts them in first.
    void flushRows() const;
    void insertRows(const QTextCursor& found, const std::vector<PendingRow>& rows);

    // The primitives' edits go into one edit of the document that lasts
    // until someone else takes the text: the document rescans all its
    // frames at the end of every edit, so one edit per row or block would
    // make building a report grow with the square of its tables.
    void beginBuildEdit();
    void endBuildEdit() const;
    // Gathered rows in, the build's edit ended and what the build kept for
    // itself let go.
    void takeText() const;

    class OwnEdit;
    std::unique_ptr<QTextDocument> m_doc;
    QTextCursor m_buildEdit;
    bool m_buildEditOpen = false;
    // The length the primitives left: another length at the next primitive
    // means someone edited the text meanwhile.
    int m_ownLength = 0;
    QImage m_rowPicture;
    bool m_pictureFlag = false;
    // First occurrences found so far; the cursors move with the text. Own
    // edits drop a word when the inserted text holds it; any other edit
    // drops them all.
    QHash<QString, QTextCursor> m_found;
    // Where the search for a word may start: it has no occurrence before.
    // Set where a card replaced the word's first occurrence.
    QHash<QString, QTextCursor> m_searchFrom;
    // The whole words of the template the text was loaded from.
    QSet<QString> m_templateWords;
    // Resource names by source picture and size drawn, and by the hash of
    // the pixels they hold.
    QHash<QString, PlacedPicture> m_scaledNames;
    QMultiHash<size_t, QString> m_picturesByContent;
    QHash<qint64, QString> m_namesByKey;  // by the picture's QImage::cacheKey
    int m_ownEdits = 0;
    std::vector<PendingRow> m_pending;
    QString m_pendingMarker;
    Occurrence m_pendingWhich = Occurrence::First;
    QTextCursor m_pendingAt;
    std::vector<PlacedRow>* m_rowLog = nullptr;
    std::unique_ptr<LaidOutReport> m_layout;
    // Characters, then paragraphs and table cells.
    ReportBudget m_budgets[2] = {
        {kTextCharacters, QStringLiteral("characters"), QStringLiteral("the report"),
         QStringLiteral("the report is not written")},
        {kTextBlocks, QStringLiteral("paragraphs and table cells"), QStringLiteral("the report"),
         QStringLiteral("the report is not written")}};
    std::int64_t m_budgeted[2] = {0, 0};  // the size counted so far
    QString m_growingSource;  // what the text grows by, when no item: a template being read
    std::int64_t m_pendingSize[2] = {0, 0};  // of the rows gathered, not yet in the text
    // Widths of card lines measured while the text is built; dropped when
    // the text is taken.
    std::unique_ptr<CardLineWidths> m_lineWidths;
};

}  // namespace qel
