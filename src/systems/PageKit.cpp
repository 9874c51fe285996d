/*
 * Converts between a system record's fields and the text its editor pages show, checking typed
 * text before storing it and building drop-down lists. MaterialListRows buffers a record's
 * material list: load it first, then add or remove rows, then write it back, and write does
 * nothing unless both happened. It also forms picture file names and images, and keeps the
 * registry of sheet descriptions. WorkingCopy pairs the record being edited with its stored copy
 * in the systems map, and holds pasted pictures in memory until writePictures saves them to the
 * system folder.
 */
#include "systems/PageKit.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/MaterialObject.h"
#include "data/PictureFile.h"
#include "data/RecordRows.h"
#include "data/SystemDoc.h"
#include "platform/PictureUtils.h"
#include "systems/SystemFamilies.h"

namespace qel::systems {

namespace {

QString decimalText(double v) {
    // The shortest of 15 or 17 digits that reads back as the same value.
    const QString shortText = QString::number(v, 'g', 15);
    // For example, 0.1 reads back equal at 15 digits and stays "0.1"; a value that 15 digits
    // cannot reproduce gets all 17.
    return shortText.toDouble() == v ? shortText : QString::number(v, 'g', 17);
}

// The label without its trailing " : " for messages.
QString bareLabel(const FieldDesc& f) {
    // Every "&" is removed, and an empty result falls back to the field's name, so "&Width :"
    // becomes "Width".
    QString l = f.label.trimmed();
    while (l.endsWith(QLatin1Char(':'))) l.chop(1);
    l = l.trimmed();
    l.remove(QLatin1Char('&'));
    return l.isEmpty() ? f.name : l;
}

// Returns the pointer only when the field's reference holds exactly a T*; any other alternative
// gives nullptr, with no conversion.
template <class T>
T* refAs(const FieldDesc& f, CObject& rec) {
    const FieldRef r = f.ref(rec);
    if (auto* p = std::get_if<T*>(&r)) return *p;
    return nullptr;
}

// Only the int32, uint16 and double alternatives have a value here; a text reference reads as 0.0.
double numericValue(const FieldRef& r) {
    if (auto* p = std::get_if<std::int32_t*>(&r)) return **p;
    if (auto* p = std::get_if<std::uint16_t*>(&r)) return **p;
    if (auto* p = std::get_if<double*>(&r)) return **p;
    return 0.0;
}

// Only the alternative the reference holds is written; whole targets get the value truncated
// toward zero by the cast.
void setNumeric(const FieldRef& r, double v) {
    if (auto* p = std::get_if<std::int32_t*>(&r)) **p = static_cast<std::int32_t>(v);
    if (auto* p = std::get_if<std::uint16_t*>(&r)) **p = static_cast<std::uint16_t>(v);
    if (auto* p = std::get_if<double*>(&r)) **p = v;
}

}  // namespace

// ------------------------------------------------------------------ fields

std::optional<std::int64_t> wholeNumber(const QString& text) {
    // Blank text counts as 0, not as a failure, and "12.5" fails. The result is 64-bit so callers
    // can range-check it.
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Blank text counts as 0.0, and any result that is not finite is refused.
std::optional<double> decimalNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// DecimalAsWhole truncates toward zero, so 2.9 shows "2" and -2.9 shows "-2". Other numeric kinds
// are cast straight to a whole number.
QString fieldText(const FieldDesc& f, CObject& rec) {
    const FieldRef r = f.ref(rec);
    if (auto* p = std::get_if<QString*>(&r)) return **p;
    switch (f.kind) {
    case FieldKind::Decimal: return decimalText(numericValue(r));
    case FieldKind::DecimalAsWhole: return QString::number(static_cast<std::int64_t>(std::trunc(numericValue(r))));
    default: return QString::number(static_cast<std::int64_t>(numericValue(r)));
    }
}

// Whole and DecimalAsWhole must fit in int32, Short must fall in 0 to 65535, and Decimal must be
// finite. Blank text passes as 0, and kinds not listed always pass.
std::optional<QString> fieldProblem(const FieldDesc& f, const QString& text) {
    switch (f.kind) {
    case FieldKind::Whole:
    case FieldKind::DecimalAsWhole: {
        const auto v = wholeNumber(text);
        if (!v || *v < INT32_MIN || *v > INT32_MAX)
            return QStringLiteral("Enter a whole number in \"%1\".!!!").arg(bareLabel(f));
        return std::nullopt;
    }
    case FieldKind::Short: {
        const auto v = wholeNumber(text);
        if (!v || *v < 0 || *v > 65535)
            return QStringLiteral("Enter a whole number from 0 to 65535 in \"%1\".!!!").arg(bareLabel(f));
        return std::nullopt;
    }
    case FieldKind::Decimal:
        if (!decimalNumber(text)) return QStringLiteral("Enter a number in \"%1\".!!!").arg(bareLabel(f));
        return std::nullopt;
    default: return std::nullopt;
    }
}

// Unparsable text is stored as 0, so check it with fieldProblem first. DecimalAsWhole goes through
// wholeNumber, where "2.5" is refused and becomes 0. The written hook runs only after the value is
// stored.
void writeField(const FieldDesc& f, CObject& rec, const QString& text) {
    const FieldRef r = f.ref(rec);
    if (auto* p = std::get_if<QString*>(&r)) {
        **p = text;
    } else if (f.kind == FieldKind::Decimal) {
        setNumeric(r, decimalNumber(text).value_or(0.0));
    } else {
        setNumeric(r, static_cast<double>(wholeNumber(text).value_or(0)));
    }
    if (f.written) f.written(rec);
}

// The fixed choices come first, then any copy-dependent entry not already present, ignoring case.
// Choices {"Oak"} and entries {"oak","Pine"} give {"Oak","Pine"}. The sort is case-insensitive and
// stable, so entries that differ only by case keep their order.
QStringList dropDownEntries(const FieldDesc& f, const WorkingCopy& copy) {
    QStringList out = f.choices;
    if (f.entries) {
        for (const QString& e : f.entries(copy)) {
            const bool present = std::any_of(out.begin(), out.end(), [&](const QString& have) {
                return have.compare(e, Qt::CaseInsensitive) == 0;
            });
            if (!present) out << e;
        }
    }
    if (f.sorted) std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

// The match is exact and case-sensitive, and the first match wins: stored "oak" against entry
// "Oak" gives -1.
int dropDownIndex(const QStringList& entries, const QString& stored) {
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i] == stored) return i;
    return -1;
}

// ----------------------------------------------------------- material lists

std::vector<ListColumnDesc> materialListColumns(const MaterialListDesc& list) {
    const bool length = list.kind == ListKind::InLength;
    // Without its own width, the description takes 205 when an Adj column follows and 218
    // otherwise. The BMP column has zero width, and the column order matches materialRowTexts.
    const int description = list.descriptionWidth > 0 ? list.descriptionWidth : list.adjustment ? 205 : 218;
    std::vector<ListColumnDesc> c = {{QStringLiteral("Material Name"), 90},
                                     {length ? QStringLiteral("Thickness") : QStringLiteral("Qty"), 45},
                                     {QStringLiteral("Desc"), description},
                                     {QStringLiteral("BMP"), 0},
                                     {QStringLiteral("Category"), list.categoryWidth}};
    if (list.adjustment) c.push_back({QStringLiteral("Adj"), 30});
    return c;
}

QStringList materialRowTexts(const MaterialListDesc& list, const COrderMaterialObject& l) {
    // Length lists show thickness in the second column; count lists show quantity there.
    QStringList t = {l.code, QString::number(list.kind == ListKind::InLength ? l.thickness : l.quantity),
                     l.description, l.pictureName, l.category};
    if (list.adjustment) t << QString::number(l.adjustment);
    return t;
}

void MaterialListRows::load(CObject& record) {
    // Replaces any rows held before and clears the changed flag, so a later write stores nothing
    // until the rows are edited.
    m_rows = rowsOf(m_desc->list(record));
    m_loaded = true;
    m_changed = false;
}

std::optional<double> MaterialListRows::add(const std::vector<const CMaterialObject*>& materials,
                                            std::int32_t quantity, std::int32_t adjustment) {
    // Count lists refuse quantities below 1 and add nothing, returning nullopt; they otherwise
    // return 0. Length lists ignore quantity and return the summed truncated thicknesses.
    // Thicknesses 12.7 and 6 add rows of 12 and 6 and return 18.
    const bool length = m_desc->kind == ListKind::InLength;
    if (!length && quantity < 1) return std::nullopt;
    double grown = 0.0;
    for (const CMaterialObject* m : materials) {
        COrderMaterialObject line;
        line.code = m->code;
        line.description = m->description;
        line.pictureName = m->pictureName;
        line.category = m->surchargeCategory;
        if (length) {
            // The picker shows the thickness as a whole number.
            line.thickness = static_cast<std::int32_t>(m->thickness);
            if (m_desc->adjustment) line.adjustment = adjustment;
            grown += line.thickness;
        } else {
            line.quantity = quantity;
        }
        m_rows.push_back(std::move(line));
        m_changed = true;
    }
    return grown;
}

double MaterialListRows::remove(int row) {
    // An out-of-range row changes nothing and returns 0. The removed thickness is returned only
    // for length lists with removeSubtracts, for the caller to take off a total.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return 0.0;
    const double shrunk = m_desc->kind == ListKind::InLength && m_desc->removeSubtracts
                              ? m_rows[static_cast<std::size_t>(row)].thickness
                              : 0.0;
    m_rows.erase(m_rows.begin() + row);
    m_changed = true;
    return shrunk;
}

void MaterialListRows::write(CObject& record) const {
    // The record's list is left untouched unless rows were loaded and then changed.
    if (!m_loaded || !m_changed) return;
    storeRows(m_desc->list(record), m_rows);
}

QString addToTotal(FieldKind kind, const QString& current, double delta) {
    // A Decimal total keeps fractions. Otherwise the delta is truncated toward zero before it is
    // added, so "10" plus 2.7 gives "12". An unparsable current total counts as 0.
    if (kind == FieldKind::Decimal) return decimalText(decimalNumber(current).value_or(0.0) + delta);
    const std::int64_t base = wholeNumber(current).value_or(0);
    return QString::number(base + static_cast<std::int64_t>(delta));
}

// ----------------------------------------------------------------- pictures

QImage fitPicture(const QImage& picture, int limit) {
    // Only shrinks, keeping the aspect ratio: 400x200 with a limit of 100 becomes 100x50, and
    // smaller pictures come back unchanged.
    if (picture.isNull() || limit < 1) return {};
    if (picture.width() <= limit && picture.height() <= limit) return picture;
    return picture.scaled(limit, limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString fileNamePart(const QString& systemName) {
    // Path separators, colons and control characters become "_", so "A/B:C" gives "A_B_C"; every
    // other character is kept.
    QString out = systemName;
    for (QChar& c : out)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    // "." and ".." lead nowhere but up; a leading dot hides the file.
    if (out.startsWith(QLatin1Char('.'))) out[0] = QLatin1Char('_');
    return out;
}

QString stylePictureName(const QString& systemName, const QString& style) {
    // For example, "Sys1" and style "Oak" give "Sys1_Oak.bmp".
    return fileNamePart(systemName) + QLatin1Char('_') + style + QStringLiteral(".bmp");
}

QString singlePictureName(const QString& systemName) { return fileNamePart(systemName) + QStringLiteral("_WOPic.bmp"); }

QImage stylePicture(const QImage& pasted, QSize size) {
    // Each side is only shrunk, never enlarged, and drawn at the top left. A 300x50 paste into
    // 200x100 covers 200x50, and the rest stays white.
    if (pasted.isNull() || size.isEmpty()) return {};
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    // Each side on its own: a wide picture keeps its height.
    const QImage scaled = pasted.scaled(std::min(pasted.width(), size.width()),
                                        std::min(pasted.height(), size.height()), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.drawImage(0, 0, scaled);
    return out;
}

void renameStylePictures(const StylePicturePageDesc& desc, CObject& record, const QString& folder,
                         const QString& oldName) {
    // The record's current name gives the new file names; oldName forms the source name only when
    // no file is stored. A single picture's stored name is always replaced. Per style, the map is
    // updated only where a name was stored.
    const QString name = desc.systemName(record);
    if (desc.styles.isEmpty()) {
        if (!desc.singlePicture) return;
        QString& file = desc.singlePicture(record);
        const QString formed = singlePictureName(name);
        copySystemPicture(folder, file.isEmpty() ? singlePictureName(oldName) : file, formed);
        file = formed;
        return;
    }
    TextMap& pictures = desc.pictures(record);
    for (const QString& style : desc.styles) {
        const QString* stored = pictures.find(style);
        const QString from = stored ? *stored : stylePictureName(oldName, style);
        const QString formed = stylePictureName(name, style);
        copySystemPicture(folder, from, formed);
        if (stored) pictures.set(style, formed);
    }
}

// ------------------------------------------------------------------- pages

const FieldDesc* PageDesc::field(const QString& n) const {
    // The first field whose name matches exactly, or nullptr.
    for (const FieldDesc& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

namespace {
std::vector<const SheetDesc& (*)()>& sheetRegistry() {
    // A function-local static exists before first use, so registrations made during other files'
    // static initialization find it ready.
    static std::vector<const SheetDesc& (*)()> all;
    return all;
}
}  // namespace

void registerSheetDesc(const SheetDesc& (*desc)()) { sheetRegistry().push_back(desc); }

std::vector<const SheetDesc*> sheetDescs() {
    std::vector<const SheetDesc*> out;
    // Each registered function is called again on every call, and the results keep registration
    // order.
    for (auto fn : sheetRegistry()) out.push_back(&fn());
    return out;
}

const SheetDesc* sheetDesc(const QString& familyCode) {
    for (const SheetDesc* s : sheetDescs())
        if (s->familyCode == familyCode) return s;
    return nullptr;
}

// ------------------------------------------------------------- working copy

WorkingCopy::WorkingCopy(const SystemFamily& family, CObject& record, QString key, Sources sources)
    : m_family(family), m_record(record), m_key(std::move(key)), m_sources(std::move(sources)) {}

// Returns null when there is no systems source, or when the map's record under the key is the
// edited record itself. Returning null there keeps saveAtOnce from applying its change twice to
// one object.
CObject* WorkingCopy::stored() const {
    if (!m_sources.systems) return nullptr;
    CObject* s = m_family.map(*m_sources.systems).get(m_key);
    return s == &m_record ? nullptr : s;
}

void WorkingCopy::setPicture(const QString& fileName, const QImage& picture) {
    // A later picture under the same file name replaces the pending one.
    m_pictures[fileName] = picture;
    m_changed = true;
}

std::optional<QString> WorkingCopy::writePictures() {
    // Stops at the first failure and returns that file name; it and any later pictures stay
    // pending. Written pictures are erased, so a retry writes only what is left.
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        const QString path = fileInFolder(m_sources.systemFolder, it->first);
        const QByteArray dib = DDBToDIB(it->second, kDibRgb, nullptr, it->second.width(), it->second.height());
        if (path.isEmpty() || dib.isEmpty() || !WriteDIB(path, dib)) return it->first;
        it = m_pictures.erase(it);
    }
    return std::nullopt;
}

void WorkingCopy::saveAtOnce(const std::function<void(CObject&)>& fn) {
    // With a separate stored record, the change is applied to it too and the systems are saved at
    // once. Otherwise only the edited record changes and nothing is saved.
    fn(m_record);
    if (CObject* s = stored()) {
        fn(*s);
        if (m_sources.saveSystems) m_sources.saveSystems();
    }
}

bool WorkingCopy::nameTaken(const QString& name) const {
    // Without services, no name counts as taken.
    return m_sources.services && m_family.nameTaken(*m_sources.services, name);
}

std::optional<QString> systemNameProblem(const WorkingCopy& copy, const QString& typedName) {
    // A typed name equal to the stored record's own name is accepted even though that record holds
    // it. The comparison is exact and uses the untrimmed typed text.
    if (typedName.trimmed().isEmpty()) return QStringLiteral("Enter System Name");
    const CObject* stored = copy.stored();
    if (stored && copy.family().name(*stored) == typedName) return std::nullopt;
    if (copy.nameTaken(typedName)) return QStringLiteral("System Name not unique.!!!");
    return std::nullopt;
}

}  // namespace qel::systems
