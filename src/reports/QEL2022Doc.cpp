#include "reports/QEL2022Doc.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QSet>
#include <QTextBlock>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "platform/LongWork.h"
#include "reports/pages/ReportPages.h"

namespace qel {
namespace {

constexpr QTextDocument::FindFlags kFindFlags = QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords;

QString lineBreaksAsParagraphs(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

// The character format text inserted into a cell takes: the cell's first
// character, or its paragraph mark when it is empty.
QTextCharFormat firstCharFormat(const QTextBlock& b) {
    auto it = b.begin();
    if (!it.atEnd()) {
        QTextCharFormat f = it.fragment().charFormat();
        if (f.isImageFormat()) {
            QTextCharFormat plain = b.charFormat();
            return plain;
        }
        return f;
    }
    return b.charFormat();
}

bool isWordChar(QChar c) { return c.isLetterOrNumber(); }

// Each whole word of a text, from and to, as a search for whole words tells them.
template <typename F>
void forEachWord(const QString& text, F&& word) {
    for (int i = 0; i < text.size();) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < text.size() && isWordChar(text.at(end))) ++end;
        word(i, end);
        i = end;
    }
}

// A text of this many paragraphs and cells is walked once for every word of
// its template still sought, rather than once per word.
constexpr int kWalkOnceFrom = 1000;

// While a report is built nothing needs laying out; a document without any
// layout would not report its changes, which the find cache relies on.
class BuildingLayout final : public QAbstractTextDocumentLayout {
public:
    explicit BuildingLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc) {}
    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// The innermost table holding a position, read from the characters that
// open and close cells and tables. While an edit is open the document's
// tree of frames lacks the tables made in it, so QTextCursor::currentTable
// cannot be asked.
constexpr char16_t kFrameStart = 0xfdd0;  // begins a frame and each table cell
constexpr char16_t kFrameEnd = 0xfdd1;

QTextTable* tableAt(QTextDocument& doc, int position) {
    QTextBlock b = doc.findBlock(position);
    while (b.isValid() && b.position() > 0) {
        const QChar before = doc.characterAt(b.position() - 1);
        if (before != kFrameStart && before != kFrameEnd) {
            b = b.previous();
            continue;
        }
        auto* frame = qobject_cast<QTextFrame*>(doc.objectForFormat(b.charFormat()));
        if (!frame) return nullptr;
        if (before == kFrameStart) {
            if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
        }
        // A closed table or frame before the position, or a plain frame
        // around it: go on before its start.
        b = doc.findBlock(frame->firstPosition() - 1);
    }
    return nullptr;
}

// Qt puts each cell of one insertion before those it put in already, moving
// them all along its list of cells: a long run of rows goes in steps of a
// few thousand cells (each step makes Qt rebuild the table's grid once).
void insertRowsInSteps(QTextTable& table, int at, int count) {
    constexpr int kCellsPerStep = 8192;
    const int step = std::max(1, kCellsPerStep / std::max(1, table.columns()));
    for (int done = 0; done < count; done += step) table.insertRows(at + done, std::min(step, count - done));
}
}  // namespace

class CQEL2022Doc::OwnEdit {
public:
    explicit OwnEdit(CQEL2022Doc& d) : m_d(d) {
        m_d.m_layout.reset();
        if (m_d.m_ownEdits++ == 0) m_d.beginBuildEdit();
    }
    ~OwnEdit() {
        if (--m_d.m_ownEdits == 0) {
            m_d.m_ownLength = m_d.m_doc->characterCount();
            m_d.withinBudget();
        }
    }
    OwnEdit(const OwnEdit&) = delete;
    OwnEdit& operator=(const OwnEdit&) = delete;

private:
    CQEL2022Doc& m_d;
};

CQEL2022Doc::CQEL2022Doc() : m_doc(std::make_unique<QTextDocument>()), m_lineWidths(std::make_unique<CardLineWidths>()) {
    m_doc->setUndoRedoEnabled(false);
    m_doc->setDocumentLayout(new BuildingLayout(m_doc.get()));
    QObject::connect(m_doc.get(), &QTextDocument::contentsChange, m_doc.get(), [this](int, int removed, int added) {
        // Any change, of text or of format, makes a kept layout stale.
        m_layout.reset();
        if (m_ownEdits == 0 && (removed || added)) forgetFound();
    });
}

void CQEL2022Doc::keepLayout(std::unique_ptr<LaidOutReport> layout) { m_layout = std::move(layout); }

CQEL2022Doc::~CQEL2022Doc() {
    // The document is left whole, never inside an open edit.
    endBuildEdit();
}

void CQEL2022Doc::beginBuildEdit() {
    if (m_buildEditOpen) {
        // Edited through text() while the edit was open: found words may
        // have moved behind new ones.
        if (m_doc->characterCount() != m_ownLength) forgetFound();
        return;
    }
    m_buildEdit = QTextCursor(m_doc.get());
    m_buildEdit.beginEditBlock();
    m_buildEditOpen = true;
}

void CQEL2022Doc::endBuildEdit() const {
    auto* self = const_cast<CQEL2022Doc*>(this);
    if (!self->m_buildEditOpen) return;
    const bool foreign = m_doc->characterCount() != m_ownLength;
    self->m_buildEditOpen = false;
    // The document reports all the edit's changes now: they are our own.
    ++self->m_ownEdits;
    self->m_buildEdit.endEditBlock();
    --self->m_ownEdits;
    self->m_buildEdit = QTextCursor();
    if (foreign) self->forgetFound();
}

void CQEL2022Doc::takeText() const {
    flushRows();
    endBuildEdit();
    // The fonts measured with belong to this thread; the text may go to another.
    *const_cast<CQEL2022Doc*>(this)->m_lineWidths = CardLineWidths();
}

void CQEL2022Doc::moveToThread(QThread* thread) {
    takeText();
    m_doc->moveToThread(thread);
}

void CQEL2022Doc::setTextBudget(std::int64_t characters, std::int64_t blocks) {
    m_budgets[0].restart(characters);
    m_budgets[1].restart(blocks);
    // The text there is already is no item's.
    m_budgeted[0] = m_doc->characterCount() + m_pendingSize[0];
    m_budgeted[1] = m_doc->blockCount() + m_pendingSize[1];
    for (int i = 0; i < 2; ++i) m_budgets[i].add(m_budgeted[i], nullptr);
}

bool CQEL2022Doc::withinBudget(std::int64_t extraCharacters, std::int64_t extraBlocks) {
    if (overBudget()) return false;
    const std::int64_t size[2] = {m_doc->characterCount() + m_pendingSize[0], m_doc->blockCount() + m_pendingSize[1]};
    const std::int64_t extra[2] = {extraCharacters, extraBlocks};
    for (int i = 0; i < 2 && !overBudget(); ++i) {
        if (size[i] > m_budgeted[i]) {
            if (m_growingSource.isEmpty())
                m_budgets[i].add(size[i] - m_budgeted[i], walkedItem());
            else
                m_budgets[i].addFrom(size[i] - m_budgeted[i], m_growingSource);
            m_budgeted[i] = size[i];
        }
        // Rows about to go in are counted once they are in, unless they
        // would take the text past the budget.
        if (extra[i] > 0 && m_budgeted[i] + extra[i] > m_budgets[i].limit()) m_budgets[i].add(extra[i], walkedItem());
    }
    return !overBudget();
}

void CQEL2022Doc::clear() {
    m_pending.clear();
    m_pendingSize[0] = m_pendingSize[1] = 0;
    m_layout.reset();
    // Emptied outside the build's edit: the document forgets its old ranges.
    endBuildEdit();
    ++m_ownEdits;
    forgetFound();
    m_scaledNames.clear();
    m_picturesByContent.clear();
    m_namesByKey.clear();
    m_templateWords.clear();
    *m_lineWidths = CardLineWidths();
    m_doc->clear();
    --m_ownEdits;
    setTextBudget(m_budgets[0].limit(), m_budgets[1].limit());
}

bool CQEL2022Doc::loadTemplate(const QString& path, QString* error) {
    clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open the report template %1: %2").arg(path, f.errorString());
        return false;
    }
    if (f.size() > rtf::kMaxFileBytes) {
        if (error) *error = QStringLiteral("The report template %1 is too large.").arg(path);
        return false;
    }
    QString why;
    if (!readTemplate(f.readAll(), QStringLiteral("the report template %1").arg(QFileInfo(path).fileName()), &why)) {
        if (error) *error = QStringLiteral("The report template %1 cannot be read. %2").arg(path, why);
        return false;
    }
    return true;
}

bool CQEL2022Doc::loadRtf(const QByteArray& rtfBytes, QString* error) {
    return readTemplate(rtfBytes, QStringLiteral("the report template"), error);
}

bool CQEL2022Doc::readTemplate(const QByteArray& rtfBytes, const QString& source, QString* error) {
    clear();
    const rtf::ReadResult r = rtf::read(rtfBytes);
    if (!r.ok()) {
        if (error) *error = r.error;
        return false;
    }
    // A template too large for a report is the template's fault, not the
    // order's: its growth is counted as the template's when the edit ends.
    m_growingSource = source;
    const struct Blamed {
        QString& growing;
        ~Blamed() { growing.clear(); }
    } blamed{m_growingSource};
    OwnEdit e(*this);
    QTextCursor c(m_doc.get());
    rtf::insert(r.content, c);
    // One copy of each paragraph's text (a block's text() is made anew at
    // every call); a word is looked up in place and copied only when new.
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        const QString t = b.text();
        forEachWord(t, [&](int from, int to) {
            const QString word = QString::fromRawData(t.constData() + from, to - from);
            if (!m_templateWords.contains(word)) m_templateWords.insert(QString(word.constData(), word.size()));
        });
    }
    return true;
}

int CQEL2022Doc::appendBlock(const rtf::Content& block, bool newPage) {
    flushRows();
    if (overBudget()) return std::max(0, m_doc->characterCount() - 1);
    // Text added after the end cannot come before a first occurrence.
    OwnEdit e(*this);
    QTextCursor c(m_doc.get());
    c.movePosition(QTextCursor::End);
    // A block whose last paragraph has no paragraph mark (an edited
    // template) leaves text there: the next copy must not run on from it,
    // nor take it onto its page.
    if (c.block().length() > 1) c.insertBlock();
    const int start = c.position();
    rtf::insert(block, c);
    if (newPage) {
        QTextCursor first(m_doc.get());
        first.setPosition(start);
        QTextBlockFormat f;
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        first.mergeBlockFormat(f);
    }
    return start;
}

QTextCursor CQEL2022Doc::find(const QString& word, Occurrence which) {
    if (word.isEmpty()) return {};
    // Edited through text() while the build's edit was open.
    if (m_buildEditOpen && m_ownEdits == 0 && m_doc->characterCount() != m_ownLength) forgetFound();
    if (which == Occurrence::Last) {
        return m_doc->find(word, m_doc->characterCount(), kFindFlags | QTextDocument::FindBackward);
    }
    auto it = m_found.find(word);
    if (it != m_found.end()) {
        const QTextCursor& c = it.value();
        // Still the word, still whole?
        if (c.hasSelection() && c.selectedText() == word) {
            const QTextBlock b = c.block();
            const QString t = b.text();
            const int start = c.selectionStart() - b.position();
            const int end = c.selectionEnd() - b.position();
            if (start >= 0 && end <= t.size() && (start == 0 || !isWordChar(t.at(start - 1))) &&
                (end == t.size() || !isWordChar(t.at(end))))
                return c;
        }
        m_found.erase(it);
    }
    const auto from = m_searchFrom.constFind(word);
    if (from == m_searchFrom.cend() && m_doc->blockCount() >= kWalkOnceFrom && m_templateWords.contains(word)) {
        findTemplateWords();
        return m_found.value(word);
    }
    QTextCursor c = m_doc->find(word, from == m_searchFrom.cend() ? 0 : from->position(), kFindFlags);
    if (!c.isNull()) m_found.insert(word, c);
    return c;
}

void CQEL2022Doc::findTemplateWords() {
    // A template's words are whole words by themselves: each one's first
    // occurrence is its first word of the text that equals it.
    QSet<QString> sought;
    for (const QString& w : std::as_const(m_templateWords))
        if (!m_found.contains(w) && !m_searchFrom.contains(w)) sought.insert(w);
    for (QTextBlock b = m_doc->begin(); b.isValid() && !sought.isEmpty(); b = b.next()) {
        const QString t = b.text();
        forEachWord(t, [&](int from, int to) {
            const QString w = t.mid(from, to - from);
            if (!sought.remove(w)) return;
            QTextCursor c(m_doc.get());
            c.setPosition(b.position() + from);
            c.setPosition(b.position() + to, QTextCursor::KeepAnchor);
            m_found.insert(w, c);
        });
    }
}

void CQEL2022Doc::forgetFound() {
    m_found.clear();
    m_searchFrom.clear();
}

bool CQEL2022Doc::contains(const QString& word) const {
    flushRows();
    return !word.isEmpty() && !m_doc->find(word, 0, kFindFlags).isNull();
}

void CQEL2022Doc::inserted(const QString& text, int at) {
    if (text.isEmpty()) return;
    for (auto it = m_found.begin(); it != m_found.end();) {
        if (text.contains(it.key()))
            it = m_found.erase(it);
        else
            ++it;
    }
    // Text inserted at a known place after a search start leaves it valid.
    for (auto it = m_searchFrom.begin(); it != m_searchFrom.end();) {
        if (text.contains(it.key()) && (at < 0 || at < it->position()))
            it = m_searchFrom.erase(it);
        else
            ++it;
    }
}

bool CQEL2022Doc::replaceWord(const QString& word, Occurrence which,
                              const std::function<void(QTextCursor&, const QTextCharFormat&)>& put) {
    flushRows();
    if (overBudget()) return false;
    QTextCursor c = find(word, which);
    if (c.isNull()) return false;
    OwnEdit e(*this);
    // The format of the word's first character. Set, not moved, there:
    // moving a cursor gives its paragraph a line layout that stays with it
    // (some 260 bytes a paragraph; 40 MB over 9,000 pages of labels).
    QTextCursor first(m_doc.get());
    first.setPosition(c.selectionStart() + 1);
    const QTextCharFormat f = first.charFormat();
    m_found.remove(word);
    put(c, f);
    return true;
}

bool CQEL2022Doc::ReplaceString(const QString& word, const QString& value, Occurrence which) {
    return replaceWord(word, which, [&](QTextCursor& c, const QTextCharFormat& f) {
        const QString v = lineBreaksAsParagraphs(value);
        c.insertText(v, f);
        inserted(v);
    });
}

CQEL2022Doc::PlacedPicture CQEL2022Doc::placedPicture(const QImage& picture) {
    if (picture.isNull()) return {};
    // The same picture again (a report's pictures are kept per name): its
    // pixels need no hashing.
    const auto same = m_namesByKey.constFind(picture.cacheKey());
    if (same != m_namesByKey.cend()) return {*same, picture.size()};
    const size_t hash = qHashBits(picture.constBits(), size_t(picture.sizeInBytes()),
                                  qHash(picture.width()) ^ qHash(picture.height()) ^ qHash(int(picture.format())));
    for (auto it = m_picturesByContent.constFind(hash); it != m_picturesByContent.cend() && it.key() == hash; ++it) {
        const QVariant known = m_doc->resource(QTextDocument::ImageResource, QUrl(it.value()));
        if (known.typeId() == QMetaType::QImage && known.value<QImage>() == picture) {
            m_namesByKey.insert(picture.cacheKey(), it.value());
            return {it.value(), picture.size()};
        }
    }
    const QString name = QStringLiteral("qelimg:%1").arg(picture.cacheKey());
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), QVariant(picture));
    m_picturesByContent.insert(hash, name);
    m_namesByKey.insert(picture.cacheKey(), name);
    return {name, picture.size()};
}

QTextImageFormat CQEL2022Doc::imageFormat(const PlacedPicture& picture, const QTextCharFormat& base) {
    QTextImageFormat f;
    f.merge(base);
    f.setName(picture.name);
    f.setWidth(picture.size.width());
    f.setHeight(picture.size.height());
    return f;
}

bool CQEL2022Doc::deleteFromWordToEnd(const QString& word) {
    flushRows();
    // Selections across tables need the document's tree of frames whole.
    endBuildEdit();
    const QTextCursor found = find(word, Occurrence::First);
    if (found.isNull()) return false;
    forgetFound();
    QTextCursor from(m_doc.get());
    from.setPosition(found.selectionStart());
    QTextTable* table = from.currentTable();
    if (table) {
        const int row = table->cellAt(from).row();
        QTextCursor after = table->lastCursorPosition();
        after.movePosition(QTextCursor::NextCharacter);
        after.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        after.removeSelectedText();
        table->removeRows(row, table->rows() - row);
        return true;
    }
    from.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    from.removeSelectedText();
    return true;
}

bool CQEL2022Doc::deleteTableOf(const QString& word) {
    flushRows();
    // Selections across tables need the document's tree of frames whole.
    endBuildEdit();
    const QTextCursor found = find(word, Occurrence::First);
    if (found.isNull()) return false;
    QTextCursor at(m_doc.get());
    at.setPosition(found.selectionStart());
    QTextTable* table = at.currentTable();
    if (!table) return false;
    forgetFound();
    int from = table->firstPosition() - 1;
    const QTextBlock heading = m_doc->findBlock(from - 1);
    if (heading.isValid() && !QTextCursor(heading).currentTable() &&
        heading.blockFormat().boolProperty(rtf::kKeepWithNext))
        from = heading.position();
    QTextCursor cut(m_doc.get());
    cut.setPosition(from);
    cut.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    return true;
}

CQEL2022Doc::PlacedPicture CQEL2022Doc::placedPicture(const QImage& picture, QSize size) {
    if (picture.size() == size) return placedPicture(picture);
    const QString key = QStringLiteral("%1:%2x%3").arg(picture.cacheKey()).arg(size.width()).arg(size.height());
    const auto known = m_scaledNames.constFind(key);
    if (known != m_scaledNames.cend()) return *known;
    const PlacedPicture made = placedPicture(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_scaledNames.insert(key, made);
    return made;
}

CQEL2022Doc::PlacedCard CQEL2022Doc::placedCard(const ItemCard& card) {
    PlacedCard out;
    out.geometry = card.geometry();
    out.pictureName = placedPicture(card.picture, out.geometry.picture).name;
    out.lines = card.lines;
    out.style = card.style;
    return out;
}

CQEL2022Doc::PendingRow CQEL2022Doc::pendingRow(const QStringList& cells, const QImage* picture,
                                                const ItemCard* card) {
    PendingRow row;
    row.cells = cells;
    if (picture) row.picture = placedPicture(*picture);
    if (card) row.card = std::make_shared<const PlacedCard>(placedCard(*card));
    return row;
}

bool CQEL2022Doc::ReplaceWithCard(const QString& word, const ItemCard& card, Occurrence which) {
    return replaceWord(word, which, [&](QTextCursor& c, const QTextCharFormat& f) {
        c.removeSelectedText();
        QTextCursor at(m_doc.get());
        at.setPosition(c.position());
        const int place = at.position();
        insertCard(at, placedCard(card), f);
        // That was the first occurrence: none lies before where it stood.
        if (which == Occurrence::First) {
            QTextCursor from(m_doc.get());
            from.setPosition(place);
            m_searchFrom.insert(word, from);
        }
    });
}

bool CQEL2022Doc::appendTableRows(const QString& wordInTable, int count, const QStringList& cells) {
    flushRows();
    const QTextCursor found = find(wordInTable, Occurrence::First);
    if (found.isNull()) return false;
    QTextTable* table = tableAt(*m_doc, found.selectionStart());
    if (!table) return false;
    if (count < 1) return true;
    std::int64_t rowCharacters = table->columns() + 1;
    for (const QString& cell : cells) rowCharacters += cell.size();
    if (!withinBudget(count * rowCharacters, count * std::int64_t(table->columns()))) return false;
    OwnEdit e(*this);
    const int first = table->rows();
    const int wordRow = table->cellAt(found.selectionStart()).row();
    // Each new row looks like the word's: its cells' borders, padding and
    // paragraph formats.
    std::vector<std::pair<QTextCharFormat, QTextBlockFormat>> looks;
    for (int k = 0; k < table->columns(); ++k) {
        const QTextTableCell src = table->cellAt(wordRow, k);
        looks.emplace_back(src.format(), src.firstCursorPosition().blockFormat());
    }
    insertRowsInSteps(*table, first, count);
    for (int row = first; row < first + count; ++row)
        for (int k = 0; k < table->columns(); ++k) {
            QTextTableCell cell = table->cellAt(row, k);
            cell.setFormat(looks[std::size_t(k)].first);
            QTextCursor cc = cell.firstCursorPosition();
            cc.setBlockFormat(looks[std::size_t(k)].second);
            if (k >= cells.size() || cells[k].isEmpty()) continue;
            const int at = cc.position();
            cc.insertText(cells[k]);
            inserted(cells[k], at);
        }
    return true;
}

bool CQEL2022Doc::insertPictureAt(const QString& marker, const QImage& picture, Occurrence which) {
    flushRows();
    if (overBudget()) return false;
    QTextCursor c = find(marker, which);
    if (c.isNull() || picture.isNull()) return !c.isNull();
    OwnEdit e(*this);
    QTextCursor at(m_doc.get());
    at.setPosition(c.selectionStart());
    at.insertImage(imageFormat(placedPicture(picture), firstCharFormat(at.block())));
    return true;
}

bool CQEL2022Doc::insertCardAt(const QString& marker, const ItemCard& card, Occurrence which) {
    flushRows();
    if (overBudget()) return false;
    QTextCursor c = find(marker, which);
    if (c.isNull()) return false;
    OwnEdit e(*this);
    QTextCursor at(m_doc.get());
    at.setPosition(c.selectionStart());
    insertCard(at, placedCard(card), firstCharFormat(at.block()));
    return true;
}

bool CQEL2022Doc::AddLineAndReplace(const QString& marker, const QStringList& cells, Occurrence which,
                                    bool keepWithNext) {
    const bool withPicture = m_pictureFlag && marker == kPictureMarker && !m_rowPicture.isNull();
    return logged(placeRow(marker, withPicture ? &m_rowPicture : nullptr, cells, which, nullptr, keepWithNext),
                  marker, cells);
}

bool CQEL2022Doc::CopyLineAndReplace(const QString& marker, const QImage& picture, const QStringList& cells,
                                     Occurrence which) {
    return logged(placeRow(marker, picture.isNull() ? nullptr : &picture, cells, which), marker, cells);
}

bool CQEL2022Doc::CopyLineAndReplace(const QString& marker, const ItemCard& card, const QStringList& cells,
                                     Occurrence which) {
    QStringList logCells = cells;
    if (!logCells.isEmpty()) logCells[0] = (card.lines + QStringList{cells[0]}).join(QStringLiteral(" / "));
    return logged(placeRow(marker, nullptr, cells, which, &card), marker, logCells);
}

namespace {
// Logical pixels: about one line of the reports' text.
constexpr qreal kRowIconSize = 20;
// Card lines keep their own font when the whole text takes another.
constexpr int kCardFamily = QTextFormat::UserProperty + 71;
constexpr int kCardHeight = QTextFormat::UserProperty + 72;
}  // namespace

namespace {

// A table cell that holds the picture of the card whose lines are in the
// cell to its right.
constexpr int kCardPictureCell = QTextFormat::UserProperty + 73;

// The room inside a table cell (logical pixels), when its columns have
// fixed widths; 0 when it is not known.
double cellRoom(const QTextTable& table, const QTextTableCell& cell) {
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    double room = 0;
    for (int c = cell.column(); c < cell.column() + std::max(1, cell.columnSpan()); ++c) {
        if (c >= widths.size() || widths[c].type() != QTextLength::FixedLength) return 0;
        room += widths[c].rawValue();
    }
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    const double pad = table.format().cellPadding();
    room -= (f.hasProperty(QTextFormat::TableCellLeftPadding) ? f.leftPadding() : pad) +
            (f.hasProperty(QTextFormat::TableCellRightPadding) ? f.rightPadding() : pad);
    return std::max(0.0, room);
}

// While the text is built in one edit the document has not yet found the
// frames of new tables: ask the text around the cursor.
QTextTable* tableAtCursor(const QTextCursor& at) {
    QTextTable* table = at.currentTable();
    return table ? table : tableAt(*at.document(), at.position());
}

double cellRoom(const QTextCursor& at) {
    const QTextTable* table = tableAtCursor(at);
    return table ? cellRoom(*table, table->cellAt(at)) : 0;
}

constexpr int kCardGap = 6;  // between the picture and the lines

// The room a line takes at an advance, with a little to spare: printers lay
// text out at their own resolution.
double spared(double advance) { return std::ceil(advance * 1.06) + 2; }

}  // namespace

CardLineWidths::Font& CardLineWidths::font(const CardStyle& style, double height) {
    const int pixels = std::max(1, int(std::lround(height)));
    const QString key = QStringLiteral("%1/%2/%3").arg(style.fontFamily).arg(pixels).arg(style.fontWeight);
    Font& f = m_fonts[key];
    if (!f.metrics) {
        QFont face(style.fontFamily);
        face.setPixelSize(pixels);
        face.setWeight(QFont::Weight(style.fontWeight));
        f.metrics.emplace(face);
    }
    return f;
}

double CardLineWidths::advance(Font& f, const QString& line) {
    const auto known = f.advances.constFind(line);
    if (known != f.advances.cend()) return *known;
    const double a = f.metrics->horizontalAdvance(line);
    f.advances.insert(line, a);
    return a;
}

double CardLineWidths::width(const QStringList& lines, const CardStyle& style, double height) {
    Font& f = font(style, height);
    double w = 0;
    for (const QString& line : lines) w = std::max(w, advance(f, line));
    return spared(w);
}

bool CardLineWidths::wider(const QStringList& lines, const CardStyle& style, double height, double room) {
    if (spared(0) > room) return true;
    Font& f = font(style, height);
    // The lines measured before first: one of them often settles it.
    for (const QString& line : lines) {
        const auto known = f.advances.constFind(line);
        if (known != f.advances.cend() && spared(*known) > room) return true;
    }
    for (const QString& line : lines)
        if (spared(advance(f, line)) > room) return true;
    return false;
}

namespace {


// Makes the lines' size smaller, down to three quarters of the style's,
// while they are wider than room; text is their width at that size. A size
// they are still too wide at is judged by its first line too wide.
void shrinkLines(const QStringList& lines, const CardStyle& style, double room, double& height, double& text,
                 CardLineWidths& widths) {
    const double least = style.fontHeight * 0.75;
    while (text > room && height > least) {
        height = std::max(least, height - 0.5);
        if (height > least && widths.wider(lines, style, height, room)) continue;
        text = widths.width(lines, style, height);
    }
}

// The picture's size within a width, never larger than drawn.
QSize pictureWithin(QSize picture, double width) {
    if (width <= 0 || picture.width() <= width) return picture;
    return QSizeF(picture).scaled(width, 1e9, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
}

}  // namespace

CardLayout cardLayout(const ItemCard& card, double room) {
    return cardLayout(card.geometry(), card.lines, card.style, room);
}

CardLayout cardLayout(const CardGeometry& g, const QStringList& lines, const CardStyle& style, double room) {
    CardLineWidths widths;
    return cardLayout(g, lines, style, room, widths);
}

CardLayout cardLayout(const CardGeometry& g, const QStringList& lines, const CardStyle& style, double room,
                      CardLineWidths& widths) {
    CardLayout out;
    out.picture = g.picture;
    out.fontHeight = style.fontHeight;
    double text = std::max<double>(g.textWidth(), widths.width(lines, style, out.fontHeight));
    if (room > 0 && out.picture.width() + kCardGap + text > room) {
        // The lines keep their length; the picture gives way, down to a
        // quarter of the cell, then the lines' size, down to three quarters.
        const double least = std::min<double>(out.picture.width(), room / 4);
        out.picture = pictureWithin(out.picture, std::max(least, room - kCardGap - text));
        shrinkLines(lines, style, room - kCardGap - out.picture.width(), out.fontHeight, text, widths);
    }
    out.textWidth = int(text);
    out.wholeLines = room <= 0 || out.picture.width() + kCardGap + text <= room;
    return out;
}

void CQEL2022Doc::insertCard(QTextCursor& at, const PlacedCard& card, const QTextCharFormat& base) {
    if (insertCardInCells(at, card, base)) return;
    // A picture that gives way is drawn smaller from the same resource.
    const CardLayout g = cardLayout(card.geometry, card.lines, card.style, cellRoom(at), *m_lineWidths);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    // Each line of a card stays one line: the picture gives way to them.
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, g.picture.width() + kCardGap),
                                  QTextLength(QTextLength::FixedLength, std::max(1, g.textWidth))});
    QTextTable* t = at.insertTable(1, 2, tf);
    QTextCursor pc = t->cellAt(0, 0).firstCursorPosition();
    pc.insertImage(imageFormat({card.pictureName, g.picture}, base));
    QTextCursor lc = t->cellAt(0, 1).firstCursorPosition();
    insertCardLines(lc, card, g, base);
    at = t->lastCursorPosition();
    at.movePosition(QTextCursor::NextBlock);
}

void CQEL2022Doc::insertCardLines(QTextCursor& at, const PlacedCard& card, const CardLayout& g,
                                  const QTextCharFormat& base) {
    QTextCharFormat lf = base;
    lf.setFontFamilies(QStringList{card.style.fontFamily});
    lf.setFontPointSize(g.fontHeight * 72.0 / 96.0);
    lf.setFontWeight(QFont::Weight(card.style.fontWeight));
    lf.setProperty(kCardFamily, card.style.fontFamily);
    lf.setProperty(kCardHeight, g.fontHeight);
    QTextBlockFormat bf = at.blockFormat();
    bf.setLineHeight(card.style.lineSpacing, QTextBlockFormat::FixedHeight);
    bf.setNonBreakableLines(g.wholeLines);
    at.setBlockFormat(bf);
    // One paragraph of lines: a paragraph costs the text far more memory than a line break.
    const QString lines = card.lines.join(QChar::LineSeparator);
    at.insertText(lines, lf);
    inserted(lines);
}

bool CQEL2022Doc::insertCardInCells(QTextCursor& at, const PlacedCard& card, const QTextCharFormat& base) {
    QTextTable* table = tableAtCursor(at);
    if (!table) return false;
    const QTextTableCell cell = table->cellAt(at);
    if (!cell.isValid() || cell.column() == 0) return false;
    const QTextTableCell pictureCell = table->cellAt(cell.row(), cell.column() - 1);
    if (pictureCell.row() != cell.row() || !pictureCell.format().boolProperty(kCardPictureCell) ||
        pictureCell.firstPosition() != pictureCell.lastPosition())
        return false;
    // The lines take their size from their own cell; the picture fits its column.
    const CardStyle& style = card.style;
    const double room = cellRoom(*table, cell);
    CardLayout g;
    g.fontHeight = style.fontHeight;
    double text = m_lineWidths->width(card.lines, style, g.fontHeight);
    if (room > 0) shrinkLines(card.lines, style, room, g.fontHeight, text, *m_lineWidths);
    g.textWidth = int(text);
    g.wholeLines = room <= 0 || text <= room;
    g.picture = pictureWithin(card.geometry.picture, cellRoom(*table, pictureCell) - kCardGap);
    insertCardLines(at, card, g, base);
    QTextCursor pc = pictureCell.firstCursorPosition();
    pc.insertImage(imageFormat({card.pictureName, g.picture}, base));
    return true;
}

QStringList CQEL2022Doc::cardColumns(const QString& word, const CardGeometry& geometry, const QStringList& lines,
                                     const CardStyle& style) {
    flushRows();
    // Columns go in with the document's tree of frames whole.
    endBuildEdit();
    const QTextCursor found = find(word, Occurrence::First);
    if (found.isNull()) return {};
    QTextTable* table = tableAt(*m_doc, found.selectionStart());
    if (!table) return {};
    OwnEdit e(*this);
    forgetFound();
    const int row = table->cellAt(found.selectionStart()).row();
    for (int col = table->columns() - 1; col >= 0; --col) {
        const QTextTableCell cell = table->cellAt(row, col);
        if (cell.row() != row || cell.column() != col || cell.rowSpan() != 1) continue;
        QTextCursor inside = cell.firstCursorPosition();
        inside.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        if (inside.selectedText() != word) continue;
        // The picture's column: as wide as the widest picture, unless the
        // lines need the room (as a card in one cell gives way).
        const double room = cellRoom(*table, cell);
        const int pictureWidth = cardLayout(geometry, lines, style, room, *m_lineWidths).picture.width() + kCardGap;
        QList<QTextLength> widths = table->format().columnWidthConstraints();
        QTextTableCellFormat lf = cell.format().toTableCellFormat();
        table->insertColumns(col, 1);
        // Rows other than the word's keep their cells across both columns.
        for (int r = 0; r < table->rows(); ++r) {
            const QTextTableCell other = table->cellAt(r, col);
            const QTextTableCell next = table->cellAt(r, col + 1);
            if (r == row || other.row() != r || other.column() != col || next.row() != r) continue;
            table->mergeCells(r, col, next.rowSpan(), 1 + std::max(1, next.columnSpan()));
        }
        const double pad = table->format().cellPadding();
        const double left = lf.hasProperty(QTextFormat::TableCellLeftPadding) ? lf.leftPadding() : pad;
        QTextTableCellFormat pf = lf;
        pf.setRightPadding(0);
        pf.setLeftPadding(left);
        pf.setRightBorder(0);
        pf.setProperty(kCardPictureCell, true);
        table->cellAt(row, col).setFormat(pf);
        lf.setLeftPadding(0);
        lf.setLeftBorder(0);
        table->cellAt(row, col + 1).setFormat(lf);
        if (col < widths.size()) {
            const QTextLength whole = widths[col];
            const bool fixed = whole.type() == QTextLength::FixedLength;
            widths.insert(col, QTextLength(QTextLength::FixedLength, left + pictureWidth));
            if (fixed) widths[col + 1] = QTextLength(QTextLength::FixedLength,
                                                     std::max(1.0, whole.rawValue() - left - pictureWidth));
            QTextTableFormat tf = table->format();
            tf.setColumnWidthConstraints(widths);
            table->setFormat(tf);
        }
    }
    QStringList texts;
    for (int col = 0; col < table->columns(); ++col) {
        const QTextTableCell cell = table->cellAt(row, col);
        QTextCursor inside = cell.firstCursorPosition();
        inside.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        texts << (cell.column() == col ? inside.selectedText() : QString());
    }
    return texts;
}

bool CQEL2022Doc::logged(bool placed, const QString& marker, const QStringList& cells) {
    if (placed && m_rowLog) m_rowLog->push_back({marker, cells});
    return placed;
}

void CQEL2022Doc::placeParagraph(const QTextCursor& found, const PlacedPicture& picture, const QStringList& cells,
                                 const PlacedCard* card, bool keepWithNext) {
    const QTextBlock b = found.block();
    const QTextCharFormat f = firstCharFormat(b);
    QTextCursor c(b);
    c.insertBlock(b.blockFormat(), b.charFormat());
    c.movePosition(QTextCursor::PreviousBlock);
    if (keepWithNext) {
        QTextBlockFormat kept = c.blockFormat();
        kept.setProperty(rtf::kKeepWithNext, true);
        c.setBlockFormat(kept);
    }
    if (card) {
        insertCard(c, *card, f);
    } else if (!picture.isNull()) {
        c.insertImage(imageFormat(picture, f));
        c.insertText(QStringLiteral(" "), f);
    }
    const QString text = lineBreaksAsParagraphs(cells.join(u'\t'));
    c.insertText(text, f);
    inserted(text);
}

bool CQEL2022Doc::placeRow(const QString& marker, const QImage* picture, const QStringList& cells,
                           Occurrence which, const ItemCard* card, bool keepWithNext) {
    // Rows for the same occurrence of a marker are gathered and go into the
    // table in one insertion (a table row insertion costs as much as the
    // table is long); any other primitive puts them in first.
    if (overBudget()) return false;
    if (!m_pending.empty() && (m_pendingMarker != marker || m_pendingWhich != which)) flushRows();
    if (m_pending.empty()) {
        QTextCursor found = find(marker, which);
        if (found.isNull()) return false;
        if (!tableAt(*m_doc, found.selectionStart())) {
            OwnEdit e(*this);
            const PendingRow row = pendingRow(cells, picture, card);
            placeParagraph(found, row.picture, cells, row.card.get(), keepWithNext);
            return true;
        }
        m_pendingMarker = marker;
        m_pendingWhich = which;
        m_pendingAt = found;
    }
    m_pending.push_back(pendingRow(cells, picture, card));
    m_pending.back().keepWithNext = keepWithNext;
    m_pendingSize[0] += cells.size() + 1;
    m_pendingSize[1] += cells.size();
    for (const QString& c : cells) m_pendingSize[0] += c.size();
    if (card) {
        // A card is its picture's cell and one paragraph of lines.
        for (const QString& line : card->lines) m_pendingSize[0] += line.size() + 1;
        m_pendingSize[1] += 2;
    }
    withinBudget();
    // A row whose text holds the marker may become the occurrence asked for.
    for (const QString& c : cells)
        if (c.contains(marker)) {
            flushRows();
            break;
        }
    return true;
}

void CQEL2022Doc::flushRows() const {
    auto* self = const_cast<CQEL2022Doc*>(this);
    if (self->m_pending.empty()) return;
    std::vector<PendingRow> rows = std::move(self->m_pending);
    self->m_pending.clear();
    self->m_pendingSize[0] = self->m_pendingSize[1] = 0;
    OwnEdit e(*self);
    self->insertRows(self->m_pendingAt, rows);
}

void CQEL2022Doc::insertRows(const QTextCursor& found, const std::vector<PendingRow>& rows) {
    QTextTable* table = tableAt(*m_doc, found.selectionStart());
    if (!table || rows.empty()) return;
    const int first = table->cellAt(found.selectionStart()).row();
    const int count = int(rows.size());
    // Each step goes in above the marker row, and so copies its formats.
    insertRowsInSteps(*table, first, count);
    const int markerRow = first + count;
    const int cols = table->columns();

    // What a new cell copies of the marker row's cell in its column, read
    // once for all the rows: each read copies formats out of the document.
    struct MarkerCell {
        bool own = false;  // the marker row's own cell starts here (not one from above)
        int span = 1;
        QTextCharFormat cell;
        QTextBlockFormat block;
        QTextCharFormat text;
    };
    std::vector<MarkerCell> marker(static_cast<std::size_t>(cols));
    for (int col = 0; col < cols; ++col) {
        const QTextTableCell src = table->cellAt(markerRow, col);
        MarkerCell& m = marker[std::size_t(col)];
        m.own = src.row() == markerRow && src.column() == col;
        m.span = std::max(1, src.column() + src.columnSpan() - col);
        m.cell = src.format();
        const QTextBlock srcBlock = src.firstCursorPosition().block();
        m.block = srcBlock.blockFormat();
        m.text = firstCharFormat(srcBlock);
    }

    // By column, a new cell's format index already found to be the one it
    // should have: Qt gives the new cells of a column the same few formats,
    // and comparing two formats costs as much as copying them.
    std::vector<int> rightFormat(static_cast<std::size_t>(cols), -1);

    // No cell from above reaches into the marker row: then every new cell is
    // a cell of its own row, spanning what the marker row's cell spans, and
    // Qt need not be asked where each starts (a search of the table a cell).
    bool ownRow = true;
    for (int col = 0; col < cols; col += marker[std::size_t(col)].span) ownRow = ownRow && marker[std::size_t(col)].own;

    // The texts put in, told to the found words once: no word a search
    // finds holds a paragraph separator, so none runs from one into the next.
    QString placed;
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        const PendingRow& pending = rows[std::size_t(i)];
        // The new row takes the marker row's horizontal spans.
        for (int col = 0; col < cols;) {
            const MarkerCell& src = marker[std::size_t(col)];
            if (src.own && src.span > 1) {
                bool free = true;
                for (int k = col; k < col + src.span && free && !ownRow; ++k) {
                    const QTextTableCell n = table->cellAt(row, k);
                    free = n.row() == row && n.rowSpan() == 1 && n.columnSpan() == 1;
                }
                if (free) table->mergeCells(row, col, 1, src.span);
            }
            col += src.span;
        }

        int k = 0;
        // From cell to cell, each found at its first column (merges are
        // rectangles): asking a cell for its column searches the table.
        for (int col = 0, span = 1; col < cols; col += span) {
            QTextTableCell cell = table->cellAt(row, col);
            if (ownRow) {
                span = marker[std::size_t(col)].span;
            } else {
                span = std::max(1, cell.columnSpan());
                if (cell.row() != row) continue;  // covered by a cell from above
            }
            const MarkerCell& src = marker[std::size_t(col)];
            const int madeIndex = cell.tableCellFormatIndex();
            if (madeIndex != rightFormat[std::size_t(col)]) {
                // The cell format is also the character format of the cell's
                // first paragraph mark; the spans stay those of the new cell.
                QTextCharFormat cf = src.cell;
                const QTextCharFormat made = cell.format();
                cf.setTableCellRowSpan(made.tableCellRowSpan());
                cf.setTableCellColumnSpan(made.tableCellColumnSpan());
                // A new cell often has it already, from the row it went in above.
                if (cf != made)
                    cell.setFormat(cf);
                else
                    rightFormat[std::size_t(col)] = madeIndex;
            }
            QTextCursor cc = cell.firstCursorPosition();
            QTextBlockFormat bf = src.block;
            if (pending.keepWithNext) bf.setProperty(rtf::kKeepWithNext, true);
            cc.setBlockFormat(bf);
            const QTextCharFormat& f = src.text;
            if (k == 0 && pending.card) {
                insertCard(cc, *pending.card, f);
                const QString text = QStringLiteral(" ") + lineBreaksAsParagraphs(pending.cells.value(0));
                cc.insertText(text, f);
                placed += text + QChar::ParagraphSeparator;
            } else if (k == 0 && !pending.picture.isNull()) {
                // A material's icon stands centred beside its code, no taller
                // than a line, and the code stays whole on the icon's line.
                QTextImageFormat icon = imageFormat(pending.picture, f);
                const QSizeF shown = QSizeF(pending.picture.size).scaled(kRowIconSize, kRowIconSize, Qt::KeepAspectRatio);
                icon.setWidth(std::min<qreal>(icon.width(), shown.width()));
                icon.setHeight(std::min<qreal>(icon.height(), shown.height()));
                icon.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                QTextBlockFormat whole = cc.blockFormat();
                whole.setNonBreakableLines(true);
                cc.setBlockFormat(whole);
                cc.insertImage(icon);
                const QString text = QStringLiteral(" ") + lineBreaksAsParagraphs(pending.cells.value(0));
                cc.insertText(text, f);
                placed += text + QChar::ParagraphSeparator;
            } else if (k < pending.cells.size() && !pending.cells[k].isEmpty()) {
                const QString text = lineBreaksAsParagraphs(pending.cells[k]);
                cc.insertText(text, f);
                placed += text + QChar::ParagraphSeparator;
            }
            ++k;
        }
    }
    inserted(placed);
}

QTextCharFormat CQEL2022Doc::wholeFont(const QString& family, double pixelHeight) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    f.setFontPointSize(pixelHeight * 72.0 / 96.0);
    return f;
}

void CQEL2022Doc::setWholeFont(const QString& family, double pixelHeight) {
    flushRows();
    endBuildEdit();
    OwnEdit e(*this);
    const QTextCharFormat f = wholeFont(family, pixelHeight);
    QFont d = m_doc->defaultFont();
    d.setFamilies(QStringList{family});
    d.setPointSizeF(pixelHeight * 72.0 / 96.0);
    m_doc->setDefaultFont(d);
    // A text whose every format has the font already is left as it is:
    // merging into a whole long text costs Qt a format look-up a run, and
    // a template given the font before it is filled passes it on.
    if (!fontChanges(f)) return;
    QTextCursor all(m_doc.get());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(f);
    all.mergeBlockCharFormat(f);
    // The card lines' formats, by index: a fragment is told by its index
    // without copying its format out, and a text without cards is not walked.
    QSet<int> cardFormats;
    const QList<QTextFormat> formats = m_doc->allFormats();
    for (int i = 0; i < formats.size(); ++i)
        if (formats[i].hasProperty(kCardFamily)) cardFormats.insert(i);
    int blocks = 0;
    for (QTextBlock b = m_doc->begin(); b.isValid() && !cardFormats.isEmpty(); b = b.next()) {
        if (++blocks % 1000 == 0) platform::workStep();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!cardFormats.contains(frag.charFormatIndex())) continue;
            const QTextCharFormat cf = frag.charFormat();
            QTextCursor own(m_doc.get());
            own.setPosition(frag.position());
            own.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            QTextCharFormat back;
            back.setFontFamilies(QStringList{cf.stringProperty(kCardFamily)});
            back.setFontPointSize(cf.doubleProperty(kCardHeight) * 72.0 / 96.0);
            own.mergeCharFormat(back);
        }
    }
}

bool CQEL2022Doc::fontChanges(const QTextCharFormat& font) const {
    // Told by format index: each format is merged once, not each run.
    const QList<QTextFormat> formats = m_doc->allFormats();
    std::vector<signed char> changes(std::size_t(formats.size()), -1);
    const auto changed = [&](int index) {
        if (index < 0 || index >= formats.size()) return true;
        signed char& known = changes[std::size_t(index)];
        if (known < 0) {
            QTextFormat merged = formats[index];
            merged.merge(font);
            known = merged != formats[index];
        }
        return known != 0;
    };
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        if (changed(b.charFormatIndex())) return true;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (changed(it.fragment().charFormatIndex())) return true;
    }
    return false;
}

void CQEL2022Doc::headingRows(const QString& prefix) { spanRight(prefix, true); }

void CQEL2022Doc::spanRight(const QString& prefix, bool keepWithNext) {
    flushRows();
    // Cell merges need the document's tree of frames whole; then they go in
    // as one edit, since the document rescans all its frames at the end of
    // each (one scan per heading made a long report's headings quadratic).
    // Merges add or remove no frame, so the tree stays whole meanwhile.
    endBuildEdit();
    OwnEdit e(*this);
    forgetFound();
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(prefix)) continue;
        QTextCursor at(b);
        if (keepWithNext) {
            QTextBlockFormat f = b.blockFormat();
            f.setProperty(rtf::kKeepWithNext, true);
            at.setBlockFormat(f);
        }
        QTextTable* table = at.currentTable();
        if (!table) continue;
        const QTextTableCell cell = table->cellAt(at);
        int span = cell.columnSpan();
        while (cell.column() + span < table->columns()) {
            const QTextTableCell next = table->cellAt(cell.row(), cell.column() + span);
            if (next.row() != cell.row() || next.rowSpan() != 1 || next.firstPosition() != next.lastPosition()) break;
            span += next.columnSpan();
        }
        if (span > cell.columnSpan()) table->mergeCells(cell.row(), cell.column(), 1, span);
    }
}

void CQEL2022Doc::appendText(const QString& text) {
    flushRows();
    OwnEdit e(*this);
    QTextCursor c(m_doc.get());
    c.movePosition(QTextCursor::End);
    QTextCharFormat f = c.charFormat();
    f.setFontWeight(QFont::Normal);
    if (c.block().length() > 1) c.insertBlock();
    c.insertText(lineBreaksAsParagraphs(text), f);
}

void CQEL2022Doc::appendNote(const QString& note) {
    flushRows();
    OwnEdit e(*this);
    QTextCursor c(m_doc.get());
    c.movePosition(QTextCursor::End);
    QTextCharFormat f = c.charFormat();
    if (f.isImageFormat()) f = c.block().charFormat();
    f.setFontWeight(QFont::Normal);
    c.insertText(QStringLiteral("\n\n"), f);
    f.setFontWeight(QFont::Bold);
    c.insertText(lineBreaksAsParagraphs(note), f);
}

}  // namespace qel
