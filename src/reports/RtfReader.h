#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTextFormat>

#include <variant>
#include <vector>

class QTextCursor;

namespace qel::rtf {

// What a rich-text file holds, parsed once and inserted into a text document
// as often as needed (a report repeats an item block per item).

struct Run {
    QString text;
    QTextCharFormat format;
    int picture = -1;  // index into Content::pictures; the run is then that picture alone
};

struct Paragraph {
    QTextBlockFormat format;
    QTextCharFormat markFormat;  // the paragraph mark: sets the height of an empty paragraph
    std::vector<Run> runs;

    Paragraph() = default;
    Paragraph(const Paragraph&) = default;
    Paragraph& operator=(const Paragraph&) = default;
    // Formats are shared, so moving never throws; a growing list then moves
    // its paragraphs instead of copying them.
    Paragraph(Paragraph&&) noexcept = default;
    Paragraph& operator=(Paragraph&&) noexcept = default;
};

struct Border {
    double width = 0;  // 1/96 inch; 0: no border
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QColor color;
};

struct Cell {
    std::vector<Paragraph> paragraphs;
    int left = 0;   // twips, cell boundaries as the row defines them
    int right = 0;
    Border top, leftBorder, bottom, rightBorder;
    QColor background;
    int verticalAlign = 0;  // 0 top, 1 middle, 2 bottom
    bool vmergeFirst = false;
    bool vmergeContinue = false;
    double padding = 0;  // left and right, 1/96 inch
};

struct Row {
    std::vector<Cell> cells;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool header = false;  // \trhdr: a column heading row, repeated on every page
};

struct Table {
    std::vector<Row> rows;
};

struct Picture {
    QImage image;
    QString name;   // resource name, derived from the picture's bytes
    double width = 0;   // shown size, 1/96 inch
    double height = 0;
};

using Item = std::variant<Paragraph, Table>;

struct Content {
    std::vector<Item> items;
    std::vector<Picture> pictures;
};

// Merges format into every character format of the content: its runs',
// pictures' and paragraph marks' (which are also its cells').
void mergeCharFormat(Content& content, const QTextCharFormat& format);

struct ReadResult {
    Content content;
    QString error;  // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// A paragraph (\keepn) that prints on the same page as what follows it:
// headings and the rows a total closes. A bool block property.
constexpr int kKeepWithNext = QTextFormat::UserProperty + 80;

// Limits that keep a damaged or hostile file from exhausting the program.
constexpr qsizetype kMaxFileBytes = 64 * 1024 * 1024;
constexpr qsizetype kMaxPictureBytes = 32 * 1024 * 1024;
constexpr int kMaxGroupDepth = 200;
constexpr int kMaxColumns = 256;
// Font sizes in half points: 1 to 144 points. A damaged size of hundreds
// of points would make a few lines as tall as a book.
constexpr int kMinFontHalfPoints = 2;
constexpr int kMaxFontHalfPoints = 288;

// Reads a rich-text file. Nothing outside the bytes is ever loaded: field
// instructions are dropped (their shown result stays), embedded objects keep
// only their picture. Malformed input gives an error text, never a crash.
ReadResult read(const QByteArray& bytes);

// Inserts the content at the cursor; the first paragraph goes into the
// cursor's block when that block is empty. Pictures become resources of the
// cursor's document. The cursor ends after the inserted content.
void insert(const Content& content, QTextCursor& cursor);

}  // namespace qel::rtf
