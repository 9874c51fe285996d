/*
 * Reads RTF bytes into Content: the paragraphs, tables and pictures that insert later pastes into
 * a QTextDocument. Parser walks the bytes once, with a stack of group states that each '{' copies
 * and each '}' drops, so properties revert when a group ends. Control words are looked up in a
 * keyword table. handle then changes the top state, the row definition or the picture being read,
 * or ends a paragraph, cell or row. Paragraphs go to the output or into table cells, and a table
 * is flushed when a paragraph outside it arrives, or at the end.
 */
#include "reports/RtfReader.h"

#include <QTextCharFormat>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Cp1252.h"
#include "reports/RtfPictures.h"

namespace qel::rtf {
namespace {

// Put by \line and \nestrow; Qt breaks the line there but keeps one paragraph.
constexpr char16_t kLineSeparator = 0x2028;
// controlWord fails on a word of 33 letters or more. skipGroup instead stops reading the word
// there and goes on.
constexpr int kMaxKeywordLength = 32;
// Ten digits still fit in qint64 before readParam clamps the value to int; an eleventh digit is a
// failure.
constexpr int kMaxParamDigits = 10;
// 22 × 1440 twips.
constexpr int kMaxTwips = 31680;                   // 22 inches

// ---- properties carried by groups -----------------------------------------

struct CharProps {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int color = 0;
    int highlight = 0;
    int vshift = 0;  // 1 superscript, 2 subscript
    bool operator==(const CharProps&) const = default;
};

// pos is in twips from the paragraph's left.
struct TabStop {
    int pos = 0;
    int type = 0;  // 0 left, 1 centre, 2 right, 3 decimal
    bool operator==(const TabStop&) const = default;
};

// Lengths are in twips. pendingTabType holds the kind set by \tqr, \tqc or \tqdec until the next
// \tx takes it and resets it to 0. Equality lets blockFormat reuse the last block format.
struct ParaProps {
    int align = 0;  // 0 left, 1 centre, 2 right, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slmult = false;
    bool intbl = false;
    bool pageBreakBefore = false;
    bool keepWithNext = false;
    std::vector<TabStop> tabs;
    int pendingTabType = 0;
    bool operator==(const ParaProps&) const = default;
};

// Where a group's characters go: shown text, nowhere, a font or colour table entry, or picture
// data.
enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

struct GroupState {
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Text;
    int uc = 1;
    // Set by \* and cleared by the next control word, which is then read as an optional
    // destination.
    bool star = false;
};
// One cell of a row definition. Attributes given before a \cellx gather in RowDef::pending, and
// the \cellx copies them here with its right boundary in twips.
struct CellDef {
    int right = 0;
    Border top, left, bottom, rightBorder;
    QColor background;
    int valign = 0;
    bool vmergeFirst = false, vmergeContinue = false;
    bool hmergeFirst = false, hmergeContinue = false;
};

enum RowBorder { RbTop, RbLeft, RbBottom, RbRight, RbH, RbV, RbCount };

// Reset only by \trowd. finishRow keeps it, so rows without their own \trowd reuse the last
// definition. gap is in twips and becomes each cell's left and right padding as gap / 15 pixels;
// 108 gives 7.2.
struct RowDef {
    int left = 0;
    int gap = 108;
    Qt::Alignment align = Qt::AlignLeft;
    bool header = false;  // repeated at the top of every page the table runs onto
    std::vector<CellDef> cells;
    CellDef pending;
    std::array<Border, RbCount> rowBorders;
};

// Which border the following \brdr* words change. None makes them do nothing.
enum class BorderTarget { None, CellTop, CellLeft, CellBottom, CellRight, Row };

// ---- keywords ---------------------------------------------------------------

enum class Kw {
    Rtf, Deff, Uc, U, Par, Line, Tab, Page, Char, Pard, Plain,
    B, I, Ul, UlNone, Strike, V, Fs, F, Cf, Cb, Highlight, Super, Sub, NoSuperSub,
    Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tqr, Tqc, Tqdec, PageBb, KeepN, Intbl, Itap,
    Cell, Row, NestCell, NestRow,
    Trowd, Trgaph, Trleft, Trqc, Trqr, Trql, Trhdr, Cellx,
    ClBrdrT, ClBrdrL, ClBrdrB, ClBrdrR, TrBrdrT, TrBrdrL, TrBrdrB, TrBrdrR, TrBrdrH, TrBrdrV, ParaBorder,
    BrdrS, BrdrTh, BrdrDb, BrdrDot, BrdrDash, BrdrNone, BrdrW, BrdrCf,
    ClCbPat, ClVertT, ClVertC, ClVertB, ClVmgf, ClVmrg, ClMgf, ClMrg,
    Bin, Pict, PngBlip, JpegBlip, DibItem, WBitmap, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    WbmBitsPixel, WbmPlanes, WbmWidthBytes,
    FontTbl, ColorTbl, Red, Green, Blue,
    TextDest,  // a destination whose text is shown (field result, object result, shape picture)
    SkipDest,  // a destination whose content is never shown
    Ignore,
};

// Built once, on first call. Keys view string literals, so they live as long as the program.
// Lookups match case exactly, and a word not found becomes Kw::Ignore in controlWord.
const std::unordered_map<std::string_view, Kw>& keywords() {
    static const std::unordered_map<std::string_view, Kw> map = [] {
        std::unordered_map<std::string_view, Kw> m = {
            {"rtf", Kw::Rtf}, {"deff", Kw::Deff}, {"uc", Kw::Uc}, {"u", Kw::U},
            {"par", Kw::Par}, {"sect", Kw::Par}, {"line", Kw::Line}, {"tab", Kw::Tab}, {"page", Kw::Page},
            {"emdash", Kw::Char}, {"endash", Kw::Char}, {"bullet", Kw::Char}, {"lquote", Kw::Char},
            {"rquote", Kw::Char}, {"ldblquote", Kw::Char}, {"rdblquote", Kw::Char}, {"emspace", Kw::Char},
            {"enspace", Kw::Char}, {"qmspace", Kw::Char},
            {"pard", Kw::Pard}, {"plain", Kw::Plain},
            {"b", Kw::B}, {"i", Kw::I}, {"ul", Kw::Ul}, {"uld", Kw::Ul}, {"uldb", Kw::Ul}, {"ulw", Kw::Ul},
            {"uldash", Kw::Ul}, {"ulth", Kw::Ul}, {"ulwave", Kw::Ul}, {"ulnone", Kw::UlNone},
            {"strike", Kw::Strike}, {"striked", Kw::Strike}, {"v", Kw::V}, {"fs", Kw::Fs}, {"f", Kw::F},
            {"cf", Kw::Cf}, {"cb", Kw::Cb}, {"highlight", Kw::Highlight}, {"super", Kw::Super},
            {"sub", Kw::Sub}, {"nosupersub", Kw::NoSuperSub},
            {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr}, {"qj", Kw::Qj}, {"qd", Kw::Qj},
            {"li", Kw::Li}, {"lin", Kw::Li}, {"ri", Kw::Ri}, {"rin", Kw::Ri}, {"fi", Kw::Fi},
            {"sb", Kw::Sb}, {"sa", Kw::Sa}, {"sl", Kw::Sl}, {"slmult", Kw::SlMult},
            {"tx", Kw::Tx}, {"tqr", Kw::Tqr}, {"tqc", Kw::Tqc}, {"tqdec", Kw::Tqdec}, {"pagebb", Kw::PageBb}, {"keepn", Kw::KeepN},
            {"intbl", Kw::Intbl}, {"itap", Kw::Itap},
            {"cell", Kw::Cell}, {"row", Kw::Row}, {"nestcell", Kw::NestCell}, {"nestrow", Kw::NestRow},
            {"trowd", Kw::Trowd}, {"trgaph", Kw::Trgaph}, {"trleft", Kw::Trleft}, {"trqc", Kw::Trqc},
            {"trqr", Kw::Trqr}, {"trql", Kw::Trql}, {"trhdr", Kw::Trhdr}, {"cellx", Kw::Cellx},
            {"clbrdrt", Kw::ClBrdrT}, {"clbrdrl", Kw::ClBrdrL}, {"clbrdrb", Kw::ClBrdrB}, {"clbrdrr", Kw::ClBrdrR},
            {"trbrdrt", Kw::TrBrdrT}, {"trbrdrl", Kw::TrBrdrL}, {"trbrdrb", Kw::TrBrdrB},
            {"trbrdrr", Kw::TrBrdrR}, {"trbrdrh", Kw::TrBrdrH}, {"trbrdrv", Kw::TrBrdrV},
            {"brdrt", Kw::ParaBorder}, {"brdrb", Kw::ParaBorder}, {"brdrl", Kw::ParaBorder},
            {"brdrr", Kw::ParaBorder}, {"box", Kw::ParaBorder}, {"brdrbtw", Kw::ParaBorder},
            {"brdrs", Kw::BrdrS}, {"brdrsh", Kw::BrdrS}, {"brdrhair", Kw::BrdrS}, {"brdrth", Kw::BrdrTh},
            {"brdrdb", Kw::BrdrDb}, {"brdrdot", Kw::BrdrDot}, {"brdrdash", Kw::BrdrDash},
            {"brdrnone", Kw::BrdrNone}, {"brdrnil", Kw::BrdrNone}, {"brdrtbl", Kw::BrdrNone},
            {"brdrw", Kw::BrdrW}, {"brdrcf", Kw::BrdrCf},
            {"clcbpat", Kw::ClCbPat}, {"clvertalt", Kw::ClVertT}, {"clvertalc", Kw::ClVertC},
            {"clvertalb", Kw::ClVertB}, {"clvmgf", Kw::ClVmgf}, {"clvmrg", Kw::ClVmrg}, {"clmgf", Kw::ClMgf},
            {"clmrg", Kw::ClMrg},
            {"bin", Kw::Bin}, {"pict", Kw::Pict}, {"pngblip", Kw::PngBlip}, {"jpegblip", Kw::JpegBlip},
            {"dibitem", Kw::DibItem}, {"wbitmap", Kw::WBitmap}, {"wmetafile", Kw::OtherBlip},
            {"emfblip", Kw::OtherBlip}, {"macpict", Kw::OtherBlip}, {"pmmetafile", Kw::OtherBlip},
            {"picw", Kw::PicW}, {"pich", Kw::PicH}, {"picwgoal", Kw::PicWGoal}, {"pichgoal", Kw::PicHGoal},
            {"picscalex", Kw::PicScaleX}, {"picscaley", Kw::PicScaleY}, {"wbmbitspixel", Kw::WbmBitsPixel},
            {"wbmplanes", Kw::WbmPlanes}, {"wbmwidthbytes", Kw::WbmWidthBytes},
            {"fonttbl", Kw::FontTbl}, {"colortbl", Kw::ColorTbl}, {"red", Kw::Red}, {"green", Kw::Green},
            {"blue", Kw::Blue},
            {"fldrslt", Kw::TextDest}, {"result", Kw::TextDest}, {"shppict", Kw::TextDest},
            {"shprslt", Kw::TextDest},
        };
        // Each of these destinations is consumed whole, nested groups included, by skipGroup.
        for (const char* w : {"stylesheet", "info", "header", "footer", "headerl", "headerr", "headerf", "footerl",
                              "footerr", "footerf", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
                              "footnote", "annotation", "atnid", "atnauthor", "xe", "tc", "txe", "rxe", "fldinst",
                              "datafield", "template", "listtable", "listoverridetable", "revtbl", "filetbl",
                              "pgptbl", "objdata", "objclass", "objname", "nonshppict", "shpinst", "pn", "pnseclvl",
                              "bkmkstart", "bkmkend", "generator", "rsidtbl", "themedata", "colorschememapping",
                              "latentstyles", "datastore", "xmlnstbl", "mmathPr", "pgdsctbl", "protusertbl",
                              "operator", "author", "title", "subject", "keywords", "comment", "doccomm", "company",
                              "category", "creatim", "revtim", "printim", "buptim", "userprops", "docvar",
                              "private", "fchars", "lchars", "blipuid", "falt", "panose", "fontemb", "fontfile",
                              "mhtmltag", "htmltag", "ud", "objalias", "objsect", "objtime", "ftnalt", "picprop",
                              "sp", "sn", "sv", "do"})
            m.emplace(w, Kw::SkipDest);
        return m;
    }();
    return map;
}

// Called only for words mapped to Kw::Char, so the last return covers qmspace, the one word left.
char16_t namedChar(std::string_view w) {
    if (w == "emdash") return 0x2014;
    if (w == "endash") return 0x2013;
    if (w == "bullet") return 0x2022;
    if (w == "lquote") return 0x2018;
    if (w == "rquote") return 0x2019;
    if (w == "ldblquote") return 0x201C;
    if (w == "rdblquote") return 0x201D;
    if (w == "emspace") return 0x2003;
    if (w == "enspace") return 0x2002;
    return 0x2005;  // qmspace
}

// -1 for any other character; callers drop it.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// One entry per byte value, built once through fromCp1252. Text then decodes by table lookup
// rather than by a call per character.
const std::array<char16_t, 256>& cp1252Table() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        std::string all(256, '\0');
        for (int i = 0; i < 256; ++i) all[std::size_t(i)] = char(i);
        const QString text = fromCp1252(all);
        for (int i = 0; i < 256; ++i) t[std::size_t(i)] = text.at(i).unicode();
        return t;
    }();
    return table;
}

// ---- the parser -------------------------------------------------------------

class Parser {
public:
    // Keeps pointers into bytes, which must outlive the parser; read keeps its argument alive for
    // the whole run.
    explicit Parser(const QByteArray& bytes)
        : m_begin(bytes.constData()), m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

    ReadResult run();

private:
    // input
    bool fail(const QString& text) {
        // The first error wins and later ones are dropped. Returning false lets callers write
        // return fail(...).
        if (m_error.isEmpty()) m_error = text;
        return false;
    }
    qint64 offset() const { return m_p - m_begin; }
    bool parseGroupContent();
    bool controlWord();
    bool skipGroup();
    bool readParam(bool& has, int& value);

    // output
    GroupState& top() { return m_stack.back(); }
    void putChar(char16_t c);
    void putText();
    QString& openRun();
    void putByte(unsigned char b) { putChar(cp1252Table()[b]); }
    void endParagraph(bool cellEnd);
    void endCell();
    void finishRow();
    void flushTable();
    void finishPicture();
    void commitFont();
    void commitColor();
    QTextCharFormat charFormat(const CharProps& c);
    QTextBlockFormat blockFormat(const ParaProps& p);
    QTextBlockFormat makeBlockFormat(const ParaProps& p) const;
    Border* borderTarget();
    bool handle(std::string_view word, Kw kw, bool hasParam, int param);

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    QString m_error;
    std::vector<GroupState> m_stack;
    // run pushes it back after the stack empties, so text after the last \par ends with the
    // document's closing properties.
    GroupState m_final;  // the document group's state when it closed
    // Reset at every '{' and '}', so fallback characters never reach across a group boundary.
    int m_skipChars = 0;  // characters still to drop after \u
    std::u16string m_text;  // plain text being put, reused

    // font and colour tables
    std::unordered_map<int, QString> m_fonts;
    int m_defaultFont = -1;
    int m_fontIndex = -1;
    QString m_fontName;
    // Each ';' of the colour table appends one entry, so an index in \cf, \cb, \brdrw or \clcbpat
    // counts entries from 0. An entry without red, green or blue is an invalid QColor.
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    // Searched linearly. Past 64 entries, new formats are still built but no longer cached.
    std::vector<std::pair<CharProps, QTextCharFormat>> m_formatCache;
    std::optional<std::pair<ParaProps, QTextBlockFormat>> m_lastBlockFormat;  // paragraphs mostly repeat it

    PictState m_pict;

    // what is being built
    Content m_out;
    Paragraph m_para;
    bool m_paraHasContent = false;
    // False forces the next character into a new run. A picture run or a paragraph end clears it,
    // so text after a picture never lands in the picture's run.
    bool m_runOpen = false;
    CharProps m_runProps;
    // Set by \page, and moved onto the next paragraph that ends, or onto the table it begins.
    bool m_pageBreakNext = false;
    Table m_table;
    bool m_tablePageBreak = false;
    std::vector<Cell> m_rowCells;
    Cell m_cell;
    bool m_cellOpen = false;
    RowDef m_rowDef;
    BorderTarget m_borderTarget = BorderTarget::None;
    RowBorder m_rowBorder = RbTop;
};

ReadResult Parser::run() {
    ReadResult result;
    // The size limit is checked before any byte is read.
    if (m_end - m_begin > kMaxFileBytes) {
        result.error = QStringLiteral("The rich-text file is larger than %1 MB.").arg(kMaxFileBytes / (1024 * 1024));
        return result;
    }
    while (m_p < m_end && (*m_p == ' ' || *m_p == '\r' || *m_p == '\n' || *m_p == '\t')) ++m_p;
    if (m_end - m_p < 5 || std::string_view(m_p, 5) != "{\\rtf") {
        result.error = QStringLiteral("This is not a rich-text file (it does not begin with {\\rtf).");
        return result;
    }
    // Only the '{' is consumed, with the document state pushed for it. parseGroupContent then
    // reads \rtf as an ordinary control word and returns at the matching '}'.
    ++m_p;
    m_stack.push_back(GroupState{});
    if (!parseGroupContent()) {
        result.error = m_error;
        return result;
    }
    // Text after the last paragraph mark is a paragraph of its own.
    m_final.dest = Dest::Text;
    // The stack is empty once the document group closes, and top() is needed by endParagraph and
    // charFormat.
    m_stack.push_back(m_final);
    // Order matters: the last paragraph first, then an open cell, then the pending table, so each
    // lands in the thing that holds it.
    if (m_paraHasContent) endParagraph(false);
    if (m_cellOpen || !m_cell.paragraphs.empty()) endCell();
    flushTable();
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    result.content = std::move(m_out);
    return result;
}

// Reads from just after the outer '{' to its closing '}'.
bool Parser::parseGroupContent() {
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '{') {
            ++m_p;
            // The depth counts groups already open; the '{' itself is consumed before the failure.
            if (int(m_stack.size()) >= kMaxGroupDepth)
                return fail(QStringLiteral("The rich-text file nests groups more than %1 deep (at byte %2).")
                                .arg(kMaxGroupDepth)
                                .arg(offset()));
            // The new group starts as a copy of its parent. Only the pending \* is not inherited.
            GroupState s = top();
            s.star = false;
            m_stack.push_back(std::move(s));
            m_skipChars = 0;
        } else if (c == '}') {
            ++m_p;
            const Dest closing = top().dest;
            // The last font entry may lack its ';', so closing the table commits it.
            if (closing == Dest::FontTable) commitFont();
            if (m_stack.size() == 1) m_final = m_stack.back();
            m_stack.pop_back();
            m_skipChars = 0;
            if (m_stack.empty()) return true;
            // A picture is decoded only when the outermost \pict group closes. Subgroups inside it
            // inherit Dest::Picture and end nothing.
            if (closing == Dest::Picture && top().dest != Dest::Picture) finishPicture();
        } else if (c == '\\') {
            ++m_p;
            if (!controlWord()) return false;
            if (m_stack.empty()) return true;  // the document group itself was skipped
        } else {
            ++m_p;
            // CR, LF and NUL carry no meaning in any destination.
            if (c == '\r' || c == '\n' || c == '\0') continue;
            const Dest d = top().dest;
            // Pairs of hex digits make one byte each; spaces and other non-hex characters between
            // them are skipped. A final odd nibble is lost when m_pict is reset.
            if (d == Dest::Picture) {
                const int v = hexValue(c);
                if (v < 0) continue;
                if (m_pict.highNibble < 0) {
                    m_pict.highNibble = v;
                } else {
                    if (m_pict.data.size() >= kMaxPictureBytes)
                        return fail(QStringLiteral("A picture in the rich-text file is larger than %1 MB.")
                                        .arg(kMaxPictureBytes / (1024 * 1024)));
                    m_pict.data.append(char((m_pict.highNibble << 4) | v));
                    m_pict.highNibble = -1;
                }
                continue;
            }
            if (m_skipChars > 0) {
                --m_skipChars;
                continue;
            }
            if (d == Dest::Text) {
                // Stepping back lets putText read this character together with the rest of its
                // run.
                --m_p;
                putText();
                continue;
            }
            // Font and colour tables take characters one at a time, so that a ';' ends an entry.
            if (c == '\t') {
                putChar(u'\t');
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20) continue;
            putByte(static_cast<unsigned char>(c));
        }
        if (!m_error.isEmpty()) return false;
    }
    return fail(QStringLiteral("The rich-text file ends before all of its groups are closed."));
}

// Examples: "-12" gives has true and value -12. A '-' not followed by a digit is left unread, with
// has false and value 0. An eleventh digit fails. Values are clamped to ±2147483647.
bool Parser::readParam(bool& has, int& value) {
    has = false;
    value = 0;
    bool negative = false;
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && *(m_p + 1) >= '0' && *(m_p + 1) <= '9') {
        negative = true;
        ++m_p;
    }
    qint64 v = 0;
    int digits = 0;
    while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
        if (++digits > kMaxParamDigits)
            return fail(QStringLiteral("The rich-text file is damaged: a number is too long (at byte %1).").arg(offset()));
        v = v * 10 + (*m_p - '0');
        ++m_p;
    }
    if (digits == 0) return true;
    has = true;
    v = std::clamp<qint64>(negative ? -v : v, -2147483647LL, 2147483647LL);
    value = int(v);
    return true;
}

bool Parser::controlWord() {
    if (m_p >= m_end) return fail(QStringLiteral("The rich-text file ends inside a control word."));
    const char c = *m_p;
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // A control symbol is a backslash and one non-letter.
    if (!alpha) {
        ++m_p;
        const Dest d = top().dest;
        if (c == '*') {
            top().star = true;
            return true;
        }
        if (c == '\'') {
            if (m_end - m_p < 2) return fail(QStringLiteral("The rich-text file ends inside a character code."));
            const int hi = hexValue(m_p[0]), lo = hexValue(m_p[1]);
            m_p += 2;
            if (hi < 0 || lo < 0) return true;
            if (m_skipChars > 0) {
                --m_skipChars;
                return true;
            }
            if (d == Dest::Text || d == Dest::FontTable) putByte(static_cast<unsigned char>((hi << 4) | lo));
            return true;
        }
        // The other control symbols also count as one fallback character each.
        if (m_skipChars > 0) {
            --m_skipChars;
            return true;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}': putChar(char16_t(c)); break;
        case '~': putChar(0x00A0); break;
        case '_': putChar(0x2011); break;
        // A backslash before a line end is a paragraph mark, but only in shown text.
        case '\r':
        case '\n':
            if (d == Dest::Text) endParagraph(false);
            break;
        default: break;  // \- optional hyphen, \: index entry, \| formula
        }
        return true;
    }
    const char* start = m_p;
    while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z'))) {
        ++m_p;
        if (m_p - start > kMaxKeywordLength)
            return fail(
                QStringLiteral("The rich-text file is damaged: a control word is too long (at byte %1).").arg(offset()));
    }
    const std::string_view word(start, std::size_t(m_p - start));
    bool hasParam = false;
    int param = 0;
    if (!readParam(hasParam, param)) return false;
    // One space after a control word is its delimiter, not text.
    if (m_p < m_end && *m_p == ' ') ++m_p;

    const auto& map = keywords();
    const auto it = map.find(word);
    Kw kw = it == map.end() ? Kw::Ignore : it->second;

    // \bin carries raw bytes, which must be consumed whatever else happens.
    if (kw == Kw::Bin) {
        // \bin without a positive count carries no bytes.
        if (!hasParam || param <= 0) return true;
        if (param > m_end - m_p)
            return fail(QStringLiteral("The rich-text file is damaged: binary data runs past its end."));
        // The bytes are kept only inside a picture; elsewhere they are stepped over.
        if (top().dest == Dest::Picture) {
            if (m_pict.data.size() + param > kMaxPictureBytes)
                return fail(QStringLiteral("A picture in the rich-text file is larger than %1 MB.")
                                .arg(kMaxPictureBytes / (1024 * 1024)));
            m_pict.data.append(m_p, param);
        }
        m_p += param;
        return true;
    }

    if (top().star) {
        top().star = false;
        // An optional destination we do not know is skipped whole.
        if (kw != Kw::TextDest) kw = Kw::SkipDest;
    }
    // skipGroup consumes up to the '}' that closes the current group and pops it. Everything after
    // this word in its group is dropped.
    if (kw == Kw::SkipDest) {
        top().dest = Dest::Skip;
        return skipGroup();
    }
    if (m_skipChars > 0 && kw != Kw::U) {
        --m_skipChars;
        return true;
    }
    return handle(word, kw, hasParam, param);
}

// Consumes the rest of the current group, which is never shown.
bool Parser::skipGroup() {
    // Counts braces to find the group's end. Control words are read with their parameters, and
    // \bin data is jumped over, so braces inside binary bytes are not counted. A control symbol
    // skips its next character, so an escaped brace is not counted either.
    int depth = 1;
    while (m_p < m_end) {
        const char c = *m_p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                // Closes the group as parseGroupContent does, but a skipped group commits no font
                // and finishes no picture.
                if (m_stack.size() == 1) m_final = m_stack.back();
                m_stack.pop_back();
                m_skipChars = 0;
                return true;
            }
        } else if (c == '\\' && m_p < m_end) {
            if ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z')) {
                const char* start = m_p;
                while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z')) &&
                       m_p - start <= kMaxKeywordLength)
                    ++m_p;
                const std::string_view word(start, std::size_t(m_p - start));
                bool has = false;
                int n = 0;
                if (!readParam(has, n)) return false;
                if (m_p < m_end && *m_p == ' ') ++m_p;
                if (word == "bin" && has && n > 0) {
                    if (n > m_end - m_p)
                        return fail(QStringLiteral("The rich-text file is damaged: binary data runs past its end."));
                    m_p += n;
                }
            } else {
                ++m_p;
            }
        }
    }
    return fail(QStringLiteral("The rich-text file ends before all of its groups are closed."));
}

// Null unless a \clbrdr* or \trbrdr* word is current, so \brdr* words after a paragraph border are
// ignored.
Border* Parser::borderTarget() {
    switch (m_borderTarget) {
    case BorderTarget::CellTop: return &m_rowDef.pending.top;
    case BorderTarget::CellLeft: return &m_rowDef.pending.left;
    case BorderTarget::CellBottom: return &m_rowDef.pending.bottom;
    case BorderTarget::CellRight: return &m_rowDef.pending.rightBorder;
    case BorderTarget::Row: return &m_rowDef.rowBorders[m_rowBorder];
    case BorderTarget::None: break;
    }
    return nullptr;
}

// Lengths beyond two pages either way are damage, not layout.
int twipsArg(int v) { return std::clamp(v, -kMaxTwips, kMaxTwips); }

bool Parser::handle(std::string_view word, Kw kw, bool hasParam, int param) {
    GroupState& g = top();
    CharProps& chr = g.chr;
    ParaProps& para = g.para;
    // A toggle is on when it has no parameter or a nonzero one: \b and \b1 set bold, \b0 clears
    // it.
    const bool on = !hasParam || param != 0;
    const int p = hasParam ? param : 0;
    // A styled border gets width 1 if it has none; thick and double borders get at least 2.
    auto setBorderStyle = [&](QTextFrameFormat::BorderStyle style, bool doubleWidth) {
        if (Border* b = borderTarget()) {
            b->style = style;
            if (b->width <= 0) b->width = 1.0;
            if (doubleWidth) b->width = std::max(b->width, 2.0);
        }
    };
    switch (kw) {
    case Kw::Rtf:
    case Kw::Ignore:
    case Kw::SkipDest:
    case Kw::Bin: break;
    case Kw::Deff:
        m_defaultFont = p;
        chr.font = p;
        break;
    case Kw::Uc: g.uc = std::clamp(p, 0, 10); break;
    case Kw::U: {
        int v = p;
        if (v < 0) v += 65536;
        if (v >= 0 && v <= 0xFFFF) putChar(char16_t(v));
        m_skipChars = g.uc;
        break;
    }
    case Kw::Par:
        if (g.dest == Dest::Text) endParagraph(false);
        break;
    case Kw::Line: putChar(kLineSeparator); break;
    case Kw::Tab: putChar(u'\t'); break;
    case Kw::Page:
        if (g.dest == Dest::Text) {
            endParagraph(false);
            m_pageBreakNext = true;
        }
        break;
    case Kw::Char: putChar(namedChar(word)); break;
    // \pard also clears \intbl, so text after it leaves the table unless \intbl comes again.
    case Kw::Pard: para = ParaProps{}; break;
    case Kw::Plain:
        chr = CharProps{};
        // \plain keeps the \deff font rather than no font.
        chr.font = m_defaultFont;
        break;
    case Kw::B: chr.bold = on; break;
    case Kw::I: chr.italic = on; break;
    case Kw::Ul: chr.underline = on; break;
    case Kw::UlNone: chr.underline = false; break;
    case Kw::Strike: chr.strike = on; break;
    case Kw::V: chr.hidden = on; break;
    case Kw::Fs:
        if (hasParam) chr.halfPoints = std::clamp(p, kMinFontHalfPoints, kMaxFontHalfPoints);
        break;
    case Kw::F:
        // In the font table, \f starts a new entry and commits the one before it.
        if (g.dest == Dest::FontTable) {
            commitFont();
            m_fontIndex = p;
        } else {
            chr.font = p;
        }
        break;
    case Kw::Cf: chr.color = p; break;
    // Both set the same background index.
    case Kw::Cb:
    case Kw::Highlight: chr.highlight = p; break;
    case Kw::Super: chr.vshift = 1; break;
    case Kw::Sub: chr.vshift = 2; break;
    case Kw::NoSuperSub: chr.vshift = 0; break;
    case Kw::Ql: para.align = 0; break;
    case Kw::Qc: para.align = 1; break;
    case Kw::Qr: para.align = 2; break;
    case Kw::Qj: para.align = 3; break;
    case Kw::Li: para.li = twipsArg(p); break;
    case Kw::Ri: para.ri = twipsArg(p); break;
    case Kw::Fi: para.fi = twipsArg(p); break;
    case Kw::Sb: para.sb = twipsArg(p); break;
    case Kw::Sa: para.sa = twipsArg(p); break;
    case Kw::Sl: para.sl = twipsArg(p); break;
    case Kw::SlMult: para.slmult = p != 0; break;
    case Kw::Tqr: para.pendingTabType = 2; break;
    case Kw::Tqc: para.pendingTabType = 1; break;
    case Kw::Tqdec: para.pendingTabType = 3; break;
    case Kw::Tx:
        // At most 256 stops per paragraph, and negative positions become 0. Each \tx takes the
        // pending kind and resets it to left.
        if (para.tabs.size() < 256) para.tabs.push_back({std::max(0, twipsArg(p)), para.pendingTabType});
        para.pendingTabType = 0;
        break;
    case Kw::PageBb: para.pageBreakBefore = on; break;
    case Kw::KeepN: para.keepWithNext = on; break;
    case Kw::Intbl: para.intbl = on; break;
    case Kw::Itap: para.intbl = p > 0; break;
    case Kw::Cell:
        if (g.dest == Dest::Text) {
            endParagraph(true);
            endCell();
        }
        break;
    case Kw::Row:
        if (g.dest == Dest::Text) {
            // Text written since the last \cell becomes the row's last cell, so a row may end
            // without a closing \cell.
            if (m_paraHasContent) {
                endParagraph(true);
                endCell();
            }
            finishRow();
        }
        break;
    case Kw::NestCell: putChar(u'\t'); break;
    case Kw::NestRow: putChar(kLineSeparator); break;
    // A new row definition also forgets any pending border target.
    case Kw::Trowd:
        m_rowDef = RowDef{};
        m_borderTarget = BorderTarget::None;
        break;
    // At most one inch of gap.
    case Kw::Trgaph: m_rowDef.gap = std::clamp(p, 0, 1440); break;
    case Kw::Trleft: m_rowDef.left = twipsArg(p); break;
    case Kw::Trqc: m_rowDef.align = Qt::AlignHCenter; break;
    case Kw::Trqr: m_rowDef.align = Qt::AlignRight; break;
    case Kw::Trql: m_rowDef.align = Qt::AlignLeft; break;
    case Kw::Trhdr: m_rowDef.header = true; break;
    // The attributes gathered since the last \cellx belong to this cell.
    case Kw::Cellx:
        if (int(m_rowDef.cells.size()) >= kMaxColumns)
            return fail(QStringLiteral("A table row in the rich-text file has more than %1 cells.").arg(kMaxColumns));
        m_rowDef.pending.right = twipsArg(p);
        m_rowDef.cells.push_back(m_rowDef.pending);
        m_rowDef.pending = CellDef{};
        m_borderTarget = BorderTarget::None;
        break;
    case Kw::ClBrdrT: m_borderTarget = BorderTarget::CellTop; break;
    case Kw::ClBrdrL: m_borderTarget = BorderTarget::CellLeft; break;
    case Kw::ClBrdrB: m_borderTarget = BorderTarget::CellBottom; break;
    case Kw::ClBrdrR: m_borderTarget = BorderTarget::CellRight; break;
    // The comma operator sets both the target and the row border.
    case Kw::TrBrdrT: m_borderTarget = BorderTarget::Row, m_rowBorder = RbTop; break;
    case Kw::TrBrdrL: m_borderTarget = BorderTarget::Row, m_rowBorder = RbLeft; break;
    case Kw::TrBrdrB: m_borderTarget = BorderTarget::Row, m_rowBorder = RbBottom; break;
    case Kw::TrBrdrR: m_borderTarget = BorderTarget::Row, m_rowBorder = RbRight; break;
    case Kw::TrBrdrH: m_borderTarget = BorderTarget::Row, m_rowBorder = RbH; break;
    case Kw::TrBrdrV: m_borderTarget = BorderTarget::Row, m_rowBorder = RbV; break;
    // Paragraph borders are not drawn; the target is cleared so their \brdr* words change nothing.
    case Kw::ParaBorder: m_borderTarget = BorderTarget::None; break;
    case Kw::BrdrS: setBorderStyle(QTextFrameFormat::BorderStyle_Solid, false); break;
    case Kw::BrdrTh: setBorderStyle(QTextFrameFormat::BorderStyle_Solid, true); break;
    case Kw::BrdrDb: setBorderStyle(QTextFrameFormat::BorderStyle_Double, true); break;
    case Kw::BrdrDot: setBorderStyle(QTextFrameFormat::BorderStyle_Dotted, false); break;
    case Kw::BrdrDash: setBorderStyle(QTextFrameFormat::BorderStyle_Dashed, false); break;
    case Kw::BrdrNone:
        if (Border* b = borderTarget()) *b = Border{};
        break;
    case Kw::BrdrW:
        // Twips to pixels, between 0.75 and 10: \brdrw30 gives 2.
        if (Border* b = borderTarget()) b->width = std::clamp(p / 15.0, 0.75, 10.0);
        break;
    case Kw::BrdrCf:
        // Index 0 is never used, so such a border keeps its colour unset.
        if (Border* b = borderTarget(); b && p > 0 && p < int(m_colors.size())) b->color = m_colors[std::size_t(p)];
        break;
    case Kw::ClCbPat:
        if (p > 0 && p < int(m_colors.size())) m_rowDef.pending.background = m_colors[std::size_t(p)];
        break;
    case Kw::ClVertT: m_rowDef.pending.valign = 0; break;
    case Kw::ClVertC: m_rowDef.pending.valign = 1; break;
    case Kw::ClVertB: m_rowDef.pending.valign = 2; break;
    case Kw::ClVmgf: m_rowDef.pending.vmergeFirst = true; break;
    case Kw::ClVmrg: m_rowDef.pending.vmergeContinue = true; break;
    case Kw::ClMgf: m_rowDef.pending.hmergeFirst = true; break;
    case Kw::ClMrg: m_rowDef.pending.hmergeContinue = true; break;
    // A new picture starts empty. Its group's characters become picture data until the group
    // closes.
    case Kw::Pict:
        g.dest = Dest::Picture;
        m_pict = PictState{};
        break;
    case Kw::PngBlip: m_pict.kind = PictState::Png; break;
    case Kw::JpegBlip: m_pict.kind = PictState::Jpeg; break;
    case Kw::DibItem: m_pict.kind = PictState::Dib; break;
    case Kw::WBitmap: m_pict.kind = PictState::Ddb; break;
    case Kw::OtherBlip: m_pict.kind = PictState::Other; break;
    // Pixel sizes are capped at 100000 each; imageFromDdb caps their product as well.
    case Kw::PicW: m_pict.picw = std::clamp(p, 0, 100000); break;
    case Kw::PicH: m_pict.pich = std::clamp(p, 0, 100000); break;
    case Kw::PicWGoal: m_pict.goalw = std::max(0, twipsArg(p)); break;
    case Kw::PicHGoal: m_pict.goalh = std::max(0, twipsArg(p)); break;
    case Kw::PicScaleX: m_pict.scalex = p; break;
    case Kw::PicScaleY: m_pict.scaley = p; break;
    case Kw::WbmBitsPixel: m_pict.bpp = p; break;
    case Kw::WbmPlanes: m_pict.planes = p; break;
    case Kw::WbmWidthBytes: m_pict.widthBytes = p; break;
    case Kw::FontTbl: g.dest = Dest::FontTable; break;
    case Kw::ColorTbl:
        g.dest = Dest::ColorTable;
        m_colorSet = false;
        break;
    // Each component is clamped to 0..255 and marks the pending colour as given.
    case Kw::Red: m_red = std::clamp(p, 0, 255), m_colorSet = true; break;
    case Kw::Green: m_green = std::clamp(p, 0, 255), m_colorSet = true; break;
    case Kw::Blue: m_blue = std::clamp(p, 0, 255), m_colorSet = true; break;
    case Kw::TextDest:
        // A result inside a skipped destination stays hidden.
        if (g.dest == Dest::Skip) break;
        g.dest = Dest::Text;
        break;
    }
    return m_error.isEmpty();
}

// Runs on ';', on the next \f and when the table group closes. A name cut short by the
// 256-character cap in putChar is still stored. At most 4096 fonts are stored, and a repeated
// index replaces the earlier name.
void Parser::commitFont() {
    if (m_fontIndex >= 0) {
        QString name = m_fontName.trimmed();
        if (name.endsWith(u';')) name.chop(1);
        if (!name.isEmpty() && m_fonts.size() < 4096) m_fonts[m_fontIndex] = name;
    }
    m_fontName.clear();
    m_fontIndex = -1;
}

// Each ';' adds one entry, even one with no components. Past 4096 entries, more are dropped.
void Parser::commitColor() {
    if (m_colors.size() >= 4096) return;
    m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colorSet = false;
}

// Routes one character by the group's destination: nowhere, into a font name, a colour table
// separator, or a run of shown text.
void Parser::putChar(char16_t c) {
    GroupState& g = top();
    switch (g.dest) {
    case Dest::Skip:
    case Dest::Picture: return;
    case Dest::FontTable:
        if (c == u';') {
            commitFont();
        } else if (m_fontName.size() < 256) {
            m_fontName.append(QChar(c));
        }
        return;
    case Dest::ColorTable:
        if (c == u';') commitColor();
        return;
    case Dest::Text: break;
    }
    if (g.chr.hidden) return;
    openRun().append(QChar(c));
    m_paraHasContent = true;
}

// Runs are compared by CharProps, not by built formats. Equal properties keep appending to the
// open run.
QString& Parser::openRun() {
    const CharProps& chr = top().chr;
    if (!m_runOpen || !(m_runProps == chr)) {
        Run r;
        r.format = charFormat(chr);
        m_para.runs.push_back(std::move(r));
        m_runProps = chr;
        m_runOpen = true;
    }
    return m_para.runs.back().text;
}

// Plain text up to the next group or control word, in one piece: the
// character format is looked at once, not per character.
void Parser::putText() {
    // Reads up to the next '{', '}' or '\' and leaves m_p on it. Hidden text is still consumed.
    const char* start = m_p;
    while (m_p < m_end && *m_p != '{' && *m_p != '}' && *m_p != '\\') ++m_p;
    if (top().chr.hidden) return;
    const auto& table = cp1252Table();
    m_text.clear();
    for (const char* q = start; q < m_p; ++q) {
        const auto b = static_cast<unsigned char>(*q);
        // Bytes below 0x20 other than tab, such as line ends, are dropped.
        if (b >= 0x20 || b == '\t') m_text.push_back(table[b]);
    }
    if (m_text.empty()) return;
    openRun().append(QStringView(m_text.data(), qsizetype(m_text.size())));
    m_paraHasContent = true;
}

// The font falls back from the run's \f to \deff, and then to Times New Roman when neither is in
// the font table.
QTextCharFormat Parser::charFormat(const CharProps& c) {
    for (const auto& [props, fmt] : m_formatCache)
        if (props == c) return fmt;
    QTextCharFormat f;
    auto font = m_fonts.find(c.font);
    if (font == m_fonts.end()) font = m_fonts.find(m_defaultFont);
    f.setFontFamilies(QStringList{font != m_fonts.end() ? font->second : QStringLiteral("Times New Roman")});
    // Half-points to points: \fs24 gives 12 pt.
    f.setFontPointSize(c.halfPoints / 2.0);
    // Plain is what an absent property means. Every property left out is
    // one less to copy each time Qt's table layout copies a cell's format
    // (a cell's format is its first paragraph mark's).
    if (c.bold) f.setFontWeight(QFont::Bold);
    if (c.italic) f.setFontItalic(true);
    if (c.underline) f.setFontUnderline(true);
    if (c.strike) f.setFontStrikeOut(true);
    // Index 0 and invalid entries leave the colour unset.
    if (c.color > 0 && c.color < int(m_colors.size()) && m_colors[std::size_t(c.color)].isValid())
        f.setForeground(m_colors[std::size_t(c.color)]);
    if (c.highlight > 0 && c.highlight < int(m_colors.size()) && m_colors[std::size_t(c.highlight)].isValid())
        f.setBackground(m_colors[std::size_t(c.highlight)]);
    if (c.vshift == 1) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (c.vshift == 2) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (m_formatCache.size() < 64) m_formatCache.emplace_back(c, f);
    return f;
}

// Only the last paragraph's properties are remembered, so a run of equal paragraphs builds one
// format.
QTextBlockFormat Parser::blockFormat(const ParaProps& p) {
    if (!m_lastBlockFormat || !(m_lastBlockFormat->first == p)) m_lastBlockFormat.emplace(p, makeBlockFormat(p));
    return m_lastBlockFormat->second;
}

QTextBlockFormat Parser::makeBlockFormat(const ParaProps& p) const {
    QTextBlockFormat f;
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // align only ever holds 0..3, as the \q* words set it.
    f.setAlignment(kAlign[p.align]);
    // Twips to pixels, at 15 twips per pixel. Margins below zero become 0. The first-line indent
    // may stay negative, which gives a hanging indent.
    if (p.li) f.setLeftMargin(std::max(0.0, p.li / 15.0));
    if (p.ri) f.setRightMargin(std::max(0.0, p.ri / 15.0));
    if (p.fi) f.setTextIndent(p.fi / 15.0);
    if (p.sb) f.setTopMargin(std::max(0.0, p.sb / 15.0));
    if (p.sa) f.setBottomMargin(std::max(0.0, p.sa / 15.0));
    // \slmult counts 240ths of a line: 360 gives 150%. Otherwise a positive \sl is a minimum
    // height and a negative one a fixed height: -300 gives exactly 20 pixels.
    if (p.sl != 0) {
        if (p.slmult)
            f.setLineHeight(std::clamp(p.sl * 100.0 / 240.0, 50.0, 500.0), QTextBlockFormat::ProportionalHeight);
        else if (p.sl > 0)
            f.setLineHeight(std::min(p.sl / 15.0, 500.0), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(std::min(-p.sl / 15.0, 500.0), QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop& t : p.tabs) {
            // A decimal tab aligns on '.' as Qt's delimiter tab.
            static constexpr QTextOption::TabType kType[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                             QTextOption::RightTab, QTextOption::DelimiterTab};
            tabs.append(QTextOption::Tab(std::max(0.0, t.pos / 15.0), kType[t.type],
                                         t.type == 3 ? QChar(u'.') : QChar()));
        }
        f.setTabPositions(tabs);
    }
    if (p.pageBreakBefore) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.keepWithNext) f.setProperty(kKeepWithNext, true);
    return f;
}

void Parser::endParagraph(bool cellEnd) {
    const GroupState& g = top();
    m_para.format = blockFormat(g.para);
    m_para.markFormat = charFormat(g.chr);
    const bool inTable = cellEnd || g.para.intbl;
    if (m_pageBreakNext) {
        // A page break just before a table's first paragraph goes to the table as a whole, and
        // flushTable puts it on the first cell.
        if (inTable && m_rowCells.empty() && m_cell.paragraphs.empty() && m_table.rows.empty())
            m_tablePageBreak = true;
        else
            m_para.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakNext = false;
    }
    if (inTable) {
        m_cell.paragraphs.push_back(std::move(m_para));
        m_cellOpen = true;
    } else {
        // A paragraph outside the table first flushes any pending table, so the table precedes it
        // in the output.
        flushTable();
        m_out.items.emplace_back(std::move(m_para));
    }
    m_para = Paragraph{};
    m_paraHasContent = false;
    m_runOpen = false;
}

void Parser::endCell() {
    m_rowCells.push_back(std::move(m_cell));
    m_cell = Cell{};
    m_cellOpen = false;
}

// The row has as many cells as the larger of its written cells and its \cellx definitions. Extra
// definitions give empty cells, and extra written cells repeat the width of the cell before them.
void Parser::finishRow() {
    if (m_cellOpen) endCell();
    const std::size_t n = m_rowCells.size();
    const std::size_t m = m_rowDef.cells.size();
    const std::size_t count = std::max(n, m);
    if (count == 0) return;
    if (count > std::size_t(kMaxColumns)) {
        fail(QStringLiteral("A table row in the rich-text file has more than %1 cells.").arg(kMaxColumns));
        return;
    }
    const auto& rb = m_rowDef.rowBorders;
    Row row;
    row.alignment = m_rowDef.align;
    row.header = m_rowDef.header;
    int left = m_rowDef.left;
    // One inch, the width used when no cell before has set one.
    int lastWidth = 1440;
    for (std::size_t i = 0; i < count; ++i) {
        Cell c = i < n ? std::move(m_rowCells[i]) : Cell{};
        // Every cell has at least one paragraph; insert reads the first paragraph's mark format as
        // the cell's format.
        if (c.paragraphs.empty()) c.paragraphs.emplace_back();
        c.left = left;
        c.padding = m_rowDef.gap / 15.0;
        if (i < m) {
            const CellDef& d = m_rowDef.cells[i];
            c.right = d.right;
            // A cell's own border wins. Otherwise the row's outer border applies when it has a
            // width, else the inside border between rows. Left and right sides work the same way,
            // with the inside vertical border between cells.
            c.top = d.top.style != QTextFrameFormat::BorderStyle_None ? d.top : (rb[RbTop].width > 0 ? rb[RbTop] : rb[RbH]);
            c.bottom = d.bottom.style != QTextFrameFormat::BorderStyle_None
                           ? d.bottom
                           : (rb[RbBottom].width > 0 ? rb[RbBottom] : rb[RbH]);
            c.leftBorder = d.left.style != QTextFrameFormat::BorderStyle_None ? d.left : (i == 0 ? rb[RbLeft] : rb[RbV]);
            c.rightBorder = d.rightBorder.style != QTextFrameFormat::BorderStyle_None
                                ? d.rightBorder
                                : (i + 1 == m ? rb[RbRight] : rb[RbV]);
            c.background = d.background;
            c.verticalAlign = d.valign;
            c.vmergeFirst = d.vmergeFirst;
            c.vmergeContinue = d.vmergeContinue;
            // A \clmrg cell is folded into the cell before it: that cell widens to this right
            // boundary, and this cell's text is dropped.
            if (d.hmergeContinue && !row.cells.empty()) {
                Cell& prev = row.cells.back();
                prev.right = std::max(prev.right, c.right);
                left = prev.right;
                continue;
            }
        } else {
            c.right = left + lastWidth;
        }
        // Boundaries must grow from left to right.
        if (c.right <= c.left) c.right = c.left + 720;
        lastWidth = c.right - c.left;
        left = c.right;
        row.cells.push_back(std::move(c));
    }
    // m_rowDef is kept for the next row.
    m_rowCells.clear();
    m_table.rows.push_back(std::move(row));
}

// Closes any open cell and row, then moves the finished table to the output. A call with nothing
// pending does nothing.
void Parser::flushTable() {
    if (m_cellOpen || !m_cell.paragraphs.empty()) endCell();
    if (!m_rowCells.empty()) finishRow();
    if (m_table.rows.empty()) return;
    Table t = std::move(m_table);
    m_table = Table{};
    if (m_tablePageBreak) {
        // Carried by the first paragraph of the first cell.
        t.rows.front().cells.front().paragraphs.front().format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_tablePageBreak = false;
    }
    m_out.items.emplace_back(std::move(t));
}

// m_pict is reset before decoding. A picture outside shown text, in hidden text, or one that
// cannot be decoded adds nothing.
void Parser::finishPicture() {
    PictState p = std::move(m_pict);
    m_pict = PictState{};
    if (top().dest != Dest::Text || top().chr.hidden) return;
    Picture pic;
    if (!decodePicture(p, pic)) return;
    Run r;
    // The run refers to the picture by its index in m_out.pictures, which insert uses to find it.
    r.picture = int(m_out.pictures.size());
    r.format = charFormat(top().chr);
    m_out.pictures.push_back(std::move(pic));
    m_para.runs.push_back(std::move(r));
    m_runOpen = false;
    m_paraHasContent = true;
}

}  // namespace

// The Parser lives only for one call, so no state reaches from one read to the next.
ReadResult read(const QByteArray& bytes) { return Parser(bytes).run(); }

}  // namespace qel::rtf
