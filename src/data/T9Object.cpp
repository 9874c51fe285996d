/*
 * Reads and writes the order-file design item and its parts. Fixed-size int records (segments,
 * panes, sections, cut blocks) list their fields once in a visit function, and that list gives
 * both their int layout and their store order. The design item's regions are always written at
 * full capacity with zero padding. On load they are cut back to the last record holding content,
 * or kept at least as long as the item's own counts. Counts are checked against capacities as soon
 * as they are read. Older item versions get narrower records, half-size Georgian arrays,
 * interleaved segments, or glass rebuilt from the panes. Copying an item renames its picture names
 * and copies the picture files.
 */
#include "data/T9Object.h"

#include "data/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>

#include "data/RecordChecks.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

// ---------------------------------------------------------------- records

namespace {
// Visits the ints of a record in store order.
template <class F>
void eachInt(F&& f, std::int32_t& v) {
    // A single int field is visited once.
    f(v);
}
template <class F, std::size_t N>
void eachInt(F&& f, std::array<std::int32_t, N>& a) {
    // An array field is visited element by element, in index order.
    for (auto& v : a) f(v);
}
template <class F, class... T>
void eachInts(F&& f, T&... fields) {
    (eachInt(f, fields), ...);
}

// Writer and reader of one record through its visit function.
template <class R>
void recordToInts(const R& r, std::int32_t* out) {
    std::size_t i = 0;
    // The cast is needed only because visit is non-const; the lambda just reads each field. out
    // must have room for every visited int.
    const_cast<R&>(r).visit([&](std::int32_t& v) { out[i++] = v; });
}
template <class R>
void recordFromInts(R& r, const std::int32_t* in, std::size_t n) {
    std::size_t i = 0;
    r.visit([&](std::int32_t& v) {
        // Fields past the n stored ints become zero; for example, a pane read with a stride of 47
        // gets zeros in its last fields.
        v = i < n ? in[i] : 0;
        ++i;
    });
}
}  // namespace

// fromInts caps n at kInts, so a region stride wider than the record cannot write past its fields.
#define QEL_RECORD_INTS(Type)                                                                                 \
    void Type::toInts(std::int32_t* out) const { recordToInts(*this, out); }                                  \
    void Type::fromInts(const std::int32_t* in, std::size_t n) { recordFromInts(*this, in, std::min(n, kInts)); }

template <class F>
void SegmentRecord::visit(F&& f) {
    eachInts(f, present, x1, y1, x2, y2);
}
QEL_RECORD_INTS(SegmentRecord)

template <class F>
void PaneRecord::visit(F&& f) {
    // The order of names is the stored pane layout; a new field can only go at the end, because
    // older panes are read as shorter prefixes.
    eachInts(f, kind, c1, c2, r1, r2, x1, y1, x2, y2, ventType, fill, dummyMullionCount, dummyTransomCount,
             dummyMullionFromFrame, dummyTransomFromFrame, number, dummyMullionInSash, dummyTransomInSash, width,
             height, horizontalSides, verticalSides, doorType, leftSide, rightSide, topSide, bottomSide, leftMember,
             rightMember, topMember, bottomMember, openingWidth, openingHeight, glassWidth, glassHeight,
             brickworkWidth, reserved, frameTrickleVents, trickleVent);
}
QEL_RECORD_INTS(PaneRecord)

template <class F>
void SectionRecord::visit(F&& f) {
    eachInts(f, present, line, first, last, x1, y1, x2, y2, position, length, number, endType, thickness,
             thicknessDiffers);
}
QEL_RECORD_INTS(SectionRecord)

template <class F>
void CutBlock::visit(F&& f) {
    // Old files hold only the first 10 or 12 ints of this list, so these leading fields must keep
    // their positions.
    eachInts(f, x1, y1, x2, y2, sectionLength, kind, endType, sectionNumber, nonStandardMember, aboveDoor, transom100,
             lowThresholdAdjustment, fixedLengthMark, reserved1, reserved2);
}
QEL_RECORD_INTS(CutBlock)

#undef QEL_RECORD_INTS

// ---------------------------------------------------------------- regions

namespace {
// One scratch area per thread for a region on its way in or out.
std::int32_t* scratchInts(std::size_t n) {
    // The buffer grows and is never shrunk or cleared, and it is shared by later calls on the same
    // thread, so each caller has to finish with it before asking again.
    thread_local std::vector<std::int32_t> buf;
    if (buf.size() < n) buf.resize(n);
    return buf.data();
}

// The number of records up to the last one holding a non-zero int.
std::size_t recordsHolding(const std::int32_t* p, std::size_t records, std::size_t stride) {
    std::size_t n = records * stride;
    constexpr std::size_t kBlock = 32;
    // Whole 32-int blocks of zeros are skipped from the end first, then single trailing zeros are
    // dropped.
    while (n >= kBlock) {
        std::int32_t any = 0;
        for (std::size_t k = n - kBlock; k < n; ++k) any |= p[k];
        if (any) break;
        n -= kBlock;
    }
    while (n && p[n - 1] == 0) --n;
    // The count is rounded up to whole records; for example, with stride 5 and the last non-zero
    // int at index 22, n becomes 23 and the result is 5 records.
    return (n + stride - 1) / stride;
}

template <class R>
void buildRecords(std::vector<R>& out, const std::int32_t* p, std::size_t capacity, std::size_t stride,
                  std::size_t keepAtLeast) {
    // The item's own count, capped at capacity, is kept even if its last records are all zero; for
    // example, 4 panes holding content with a pane count of 6 gives 6 records.
    const std::size_t n = std::max(recordsHolding(p, capacity, stride), std::min(keepAtLeast, capacity));
    out.assign(n, R{});
    for (std::size_t i = 0; i < n; ++i) out[i].fromInts(p + i * stride, stride);
}

// Judged in place: only the records up to the last one holding content are
// copied, once, into their place.
template <class R>
void readRecords(CArchive& ar, const char* name, std::vector<R>& out, std::size_t capacity, std::size_t stride,
                 std::size_t keepAtLeast) {
    const std::size_t strideBytes = stride * sizeof(std::int32_t);
    // When the archive can hand over the region's raw bytes, records are copied from them
    // directly; otherwise the ints are read into the scratch buffer.
    if (const char* bytes = ar.inPlace(name, capacity * strideBytes)) {
        // Zero is zero whatever the byte order: a record holds content when
        // any of its bytes does.
        const std::size_t holding = (ar.contentLength(bytes, capacity * strideBytes) + strideBytes - 1) / strideBytes;
        const std::size_t n = std::max(holding, std::min(keepAtLeast, capacity));
        out.assign(n, R{});
        // Sized for a full record; the callers here pass a stride no larger than R::kInts, so one
        // stored record fits.
        std::int32_t ints[R::kInts];
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(ints, bytes + i * strideBytes, strideBytes);
            out[i].fromInts(ints, stride);
        }
        return;
    }
    std::int32_t* p = scratchInts(capacity * stride);
    // The fallback reads the whole region, then trims it the same way.
    ar.i32s(name, p, capacity * stride, NumberKind::Offset);
    buildRecords(out, p, capacity, stride, keepAtLeast);
}

// The records held, then zeros for the rest of the region.
template <class R>
void writeRecords(CArchive& ar, const char* name, const char* emptyName, const std::vector<R>& recs,
                  std::size_t capacity) {
    // Records past capacity are dropped.
    const std::size_t n = std::min(recs.size(), capacity);
    std::int32_t* p = scratchInts(n * R::kInts);
    for (std::size_t i = 0; i < n; ++i) recs[i].toInts(p + i * R::kInts);
    // Every record is written at its current full width, whatever width the file originally had.
    ar.i32s(name, p, n * R::kInts, NumberKind::Offset);
    // Zeros pad the region, so on disk it is always capacity records long.
    ar.zeros(emptyName, (capacity - n) * R::kInts * sizeof(std::int32_t));
}

// Pane records grew twice: 47 ints up to version 9, 49 up to 15, then 51.
// The oldest layout (version 2 and lower) already had 51.
std::size_t paneIntsForVersion(std::int32_t v) {
    if (v <= 2) return PaneRecord::kInts;
    if (v <= 9) return 47;
    if (v <= 15) return 49;
    // For example, version 12 gives 49 ints, and version 16 or higher gives the full record.
    return PaneRecord::kInts;
}

void serializeRect(CArchive& ar, const char* name, RectRecord& r) {
    // The rectangle travels as four ints in the order left, top, right, bottom; on store the
    // values come back unchanged.
    std::int32_t v[4] = {r.left, r.top, r.right, r.bottom};
    ar.i32s(name, v, 4, NumberKind::Offset);
    r = {v[0], v[1], v[2], v[3]};
}

// Twenty (position, mark) pairs; old items hold the first n doubles.
void serializeBars(CArchive& ar, const char* name, std::array<GeorgianBar, CT9Object::kGeorgianBars>& bars,
                   std::size_t stored) {
    // The doubles are zero-initialised, so on load any pairs past the stored count become {0, 0}.
    double d[2 * CT9Object::kGeorgianBars] = {};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        d[2 * i] = bars[i].position;
        d[2 * i + 1] = bars[i].mark;
    }
    // stored counts doubles, not pairs; with half-size arrays, 20 doubles fill the first 10 bars.
    ar.f64s(name, d, stored, NumberKind::Offset);
    if (ar.isLoading())
        for (std::size_t i = 0; i < bars.size(); ++i) bars[i] = {d[2 * i], d[2 * i + 1]};
}

void serializeDoubles(CArchive& ar, const char* name, std::array<double, CT9Object::kGeorgianBars>& a,
                      std::size_t stored) {
    // Cleared first, so entries past the stored count read as zero.
    if (ar.isLoading()) a.fill(0.0);
    ar.f64s(name, a.data(), stored, NumberKind::Offset);
}

// The test compares bits, so only +0.0 counts as empty; -0.0 counts as content.
bool isZero(double d) { return std::bit_cast<std::uint64_t>(d) == 0; }

using PanePositions = std::vector<std::array<double, CT9Object::kGeorgianBars>>;

// The per-pane positions of the first stored panes; old items hold fewer doubles.
void serializePanePositions(CArchive& ar, const char* name, const char* emptyName, PanePositions& panes,
                            std::size_t storedDoubles) {
    constexpr std::size_t perPane = CT9Object::kGeorgianBars;
    constexpr std::size_t capacity = CT9Object::kStoredGeorgianPanes * perPane;
    if (ar.isStoring()) {
        // At most kStoredGeorgianPanes panes are written, followed by zero padding up to the full
        // region.
        const std::size_t n = std::min<std::size_t>(panes.size(), CT9Object::kStoredGeorgianPanes);
        double d[capacity];
        for (std::size_t i = 0; i < n; ++i) std::copy(panes[i].begin(), panes[i].end(), d + i * perPane);
        ar.f64s(name, d, n * perPane, NumberKind::Offset);
        ar.zeros(emptyName, (capacity - n * perPane) * sizeof(double));
        return;
    }
    double d[capacity] = {};
    ar.f64s(name, d, storedDoubles, NumberKind::Offset);
    std::size_t used = storedDoubles;
    while (used && isZero(d[used - 1])) --used;
    const std::size_t count = (used + perPane - 1) / perPane;
    panes.assign(count, {});
    for (std::size_t i = 0; i < count; ++i) std::copy_n(d + i * perPane, perPane, panes[i].begin());
}
}  // namespace

// ---------------------------------------------------------------- cut length and glass

void CLengthObject::serialize(CArchive& ar) {
    // This record is gated on the order file version, not on the design item's version.
    const std::int32_t v = ar.versions().order;
    ar.map("materials", materials.map);
    ar.str("memberName", memberName);
    ar.i32("length", length, NumberKind::Length);
    ar.i32("position", position, NumberKind::Offset);
    ar.i32("endType", endType, NumberKind::Choice);
    ar.i32("kind", kind, NumberKind::Choice);
    ar.i32("number", number, NumberKind::Choice);
    ar.i32("thickness", thickness, NumberKind::Length);
    ar.i32("reserved", reserved, NumberKind::Unused);
    ar.i32("lastMaterialNumber", materials.counter, NumberKind::Unused);
    // The cut block grew from ten ints to twelve (version 7) and fifteen (24).
    std::size_t n = CutBlock::kInts;
    // For example, version 10 reads 12 ints, and fromInts zeroes the three fields after them.
    if (ar.isLoading()) n = v >= 24 ? CutBlock::kInts : v >= 7 ? 12 : 10;
    std::int32_t block[CutBlock::kInts] = {};
    if (ar.isStoring()) cut.toInts(block);
    // Storing always writes all kInts ints.
    ar.i32s("cut", block, n, NumberKind::Offset);
    if (ar.isLoading()) cut.fromInts(block, n);
}

void CGlassUpdateObject::serialize(CArchive& ar) {
    ar.i32("kind", kind, NumberKind::Choice);
    ar.u16("setByHand", setByHand, NumberKind::Choice);
    ar.str("glass", glass);
    // One entry per leaf, all under the same name, with the count fixed by the array size.
    for (auto& g : leafGlass) ar.str("leafGlass", g);
    ar.str("category", category);
    for (auto& c : leafCategory) ar.str("leafCategory", c);
    if (ar.gate(ar.versions().order > 5)) ar.f64("uGlass", uGlass, NumberKind::UValue);
}

// ---------------------------------------------------------------- design item

void CT9Object::checkCounts(CArchive& ar) const {
    // Counts are widened to 64 bits, so the products below cannot overflow; negative values fail
    // too.
    const auto fits = [](std::int64_t n, std::int64_t cap) { return n >= 0 && n <= cap; };
    const std::int64_t m = mullionCount, t = transomCount;
    // Both segment grids must fit; for example, 3 mullions and 2 transoms need 9 vertical and 8
    // horizontal segments.
    if (!fits(m, kMaxSegments) || !fits(t, kMaxSegments) || !fits((t + 1) * m, kMaxSegments) ||
        !fits(t * (m + 1), kMaxSegments))
        refuseMalformed(ar, "a design item has more mullions and transoms than its grid holds");
    if (!fits(paneCount, kMaxPanes)) refuseMalformed(ar, "a design item has more panes than it holds");
}

void CT9Object::serialize(CArchive& ar) {
    const bool loading = ar.isLoading();
    // An inspecting archive keeps the item's own version; otherwise storing stamps the current
    // item version.
    if (ar.isStoring() && !ar.inspects()) itemVersion = kDesignItemVersion;
    ar.i32("itemVersion", itemVersion, NumberKind::Unused);
    // The gates below use the item's version, not the file's.
    const std::int32_t v = itemVersion;
    ar.i32("width", width, NumberKind::Length);
    ar.i32("height", height, NumberKind::Length);
    ar.i32("mullionCount", mullionCount, NumberKind::Quantity);
    ar.i32("transomCount", transomCount, NumberKind::Quantity);
    ar.i32("paneCount", paneCount, NumberKind::Quantity);
    // The counts are checked right after they are read, before they set region sizes or loop
    // bounds.
    if (loading) checkCounts(ar);
    ar.i32("frozen", frozen, NumberKind::Choice);
    ar.i32("drawnFrameWidth", drawnFrameWidth, NumberKind::Length);
    ar.i32("drawnOverallHeight", drawnOverallHeight, NumberKind::Length);
    ar.i32("drawnFrameHeight", drawnFrameHeight, NumberKind::Length);

    // The fixed regions.
    // Only used when reading, after the counts were checked.
    const std::int64_t m = mullionCount, t = transomCount;
    // These values are computed only when loading, after the counts were checked, so the casts
    // cannot wrap.
    const std::size_t verticalSegments = loading ? static_cast<std::size_t>((t + 1) * m) : 0;
    const std::size_t horizontalSegments = loading ? static_cast<std::size_t>(t * (m + 1)) : 0;
    const std::size_t usedPanes = loading ? static_cast<std::size_t>(paneCount) : 0;
    if (!loading) {
        // The write order matches the read branches below: mullion segments, transom segments,
        // then panes.
        writeRecords(ar, "mullionSegments", "mullionSegmentsEmpty", mullionSegments, kMaxSegments);
        writeRecords(ar, "transomSegments", "transomSegmentsEmpty", transomSegments, kMaxSegments);
        writeRecords(ar, "panes", "panesEmpty", panes, kMaxPanes);
    } else if (v <= 2) {
        // The oldest items interleave the two segment arrays field by field.
        constexpr std::size_t n = kMaxSegments * SegmentRecord::kInts;
        std::vector<std::int32_t> both(2 * n), mull(n), trans(n);
        ar.i32s("segments", both.data(), both.size(), NumberKind::Offset);
        for (std::size_t i = 0; i < n; ++i) {
            mull[i] = both[2 * i];
            // Even ints belong to mullion segments and odd ints to transom segments.
            trans[i] = both[2 * i + 1];
        }
        buildRecords(mullionSegments, mull.data(), kMaxSegments, SegmentRecord::kInts, verticalSegments);
        buildRecords(transomSegments, trans.data(), kMaxSegments, SegmentRecord::kInts, horizontalSegments);
    } else {
        readRecords(ar, "mullionSegments", mullionSegments, kMaxSegments, SegmentRecord::kInts, verticalSegments);
        readRecords(ar, "transomSegments", transomSegments, kMaxSegments, SegmentRecord::kInts, horizontalSegments);
    }
    // Pane width depends on the item version.
    if (loading) readRecords(ar, "panes", panes, kMaxPanes, paneIntsForVersion(v), usedPanes);
    serializeRect(ar, "frameRect", frameRect);
    serializeRect(ar, "cillRect", cillRect);
    serializeRect(ar, "frozenFrameRect", frozenFrameRect);
    serializeRect(ar, "frozenCillRect", frozenCillRect);
    if (loading) {
        readRecords(ar, "mullionSections", mullionSections, kMaxSections, SectionRecord::kInts, 0);
        readRecords(ar, "transomSections", transomSections, kMaxSections, SectionRecord::kInts, 0);
        readRecords(ar, "frozenPanes", frozenPanes, kMaxPanes, paneIntsForVersion(v), usedPanes);
        for (const auto* list : {&panes, &frozenPanes})
            for (std::size_t i = 0; i < usedPanes; ++i) {
                const PaneRecord& p = (*list)[i];
                if (p.dummyMullionCount < 0 || p.dummyMullionCount > PaneRecord::kMaxDummyBars ||
                    p.dummyTransomCount < 0 || p.dummyTransomCount > PaneRecord::kMaxDummyBars)
                    refuseMalformed(ar, "a pane of a design item has more dummy bars than it holds");
            }
    } else {
        writeRecords(ar, "mullionSections", "mullionSectionsEmpty", mullionSections, kMaxSections);
        writeRecords(ar, "transomSections", "transomSectionsEmpty", transomSections, kMaxSections);
        writeRecords(ar, "frozenPanes", "frozenPanesEmpty", frozenPanes, kMaxPanes);
    }

    ar.i32("addOnWidth", addOnWidth, NumberKind::Length);
    ar.i32("cill", cill, NumberKind::Length);
    ar.i32("casementType", casementType, NumberKind::Choice);
    ar.i32("quantity", quantity, NumberKind::Quantity);
    ar.i32("lastInLengthMaterial", inLengthMaterials.counter, NumberKind::Unused);
    ar.i32("lastInPieceMaterial", inPieceMaterials.counter, NumberKind::Unused);
    ar.i32("mullionSectionCount", mullionSectionCount, NumberKind::Quantity);
    ar.i32("transomSectionCount", transomSectionCount, NumberKind::Quantity);
    if (loading) {
        if (mullionSectionCount < 0 || mullionSectionCount > kMaxSections || transomSectionCount < 0 ||
            transomSectionCount > kMaxSections)
            refuseMalformed(ar, "a design item has more sections than it holds");
        // The section lists only grow, to the stored counts, so every index below a count is
        // valid.
        if (mullionSections.size() < static_cast<std::size_t>(mullionSectionCount))
            mullionSections.resize(static_cast<std::size_t>(mullionSectionCount));
        if (transomSections.size() < static_cast<std::size_t>(transomSectionCount))
            transomSections.resize(static_cast<std::size_t>(transomSectionCount));
    }
    ar.i32("lastDoorNumber", doors.counter, NumberKind::Unused);
    // Each flag here is present only above the item version shown.
    if (ar.gate(v > 4)) ar.i32("dummyVent", dummyVent, NumberKind::Choice);
    if (ar.gate(v > 10)) ar.i32("ventRC", ventRC, NumberKind::Choice);
    if (ar.gate(v > 16)) ar.i32("zTransom", zTransom, NumberKind::Choice);
    if (ar.gate(v > 17)) ar.i32("rcFixed", rcFixed, NumberKind::Choice);
    ar.i32("addOnRight", addOnRight, NumberKind::Choice);
    ar.i32("addOnTop", addOnTop, NumberKind::Choice);
    ar.i32("addOnLeft", addOnLeft, NumberKind::Choice);
    if (ar.gate(v > 13)) ar.i32("addLip", addLip, NumberKind::Choice);
    ar.f64("reservedDouble1", reservedDouble1, NumberKind::Unused);
    ar.f64("reservedDouble2", reservedDouble2, NumberKind::Unused);
    ar.f64("cillWidthAddition", cillWidthAddition, NumberKind::Offset);
    ar.f64("minimumGlassArea", minimumGlassArea, NumberKind::Area);
    ar.str("systemName", systemName);
    ar.str("addOnMaterial", addOnMaterial);
    ar.str("cillMaterial", cillMaterial);
    ar.str("pictureName", pictureName);
    ar.str("secondPictureName", secondPictureName);
    ar.str("reservedText1", reservedText1);
    ar.str("reservedText2", reservedText2);
    ar.str("colour", colour);
    if (ar.gate(v > 18)) {
        ar.str("handleColour", handleColour);
        ar.str("hingeColour", hingeColour);
    }
    ar.str("reservedText3", reservedText3);
    ar.str("defaultFixedGlass", defaultFixedGlass);
    ar.str("defaultVentGlass", defaultVentGlass);
    ar.str("reference", reference);
    ar.str("cutStyle", cutStyle);
    ar.i32("breakHeightFlag", breakHeightFlag, NumberKind::Choice);
    ar.i32s("breakHeights", breakHeights.data(), breakHeights.size(), NumberKind::Length);
    if (ar.gate(v > 1)) ar.i32("extensionGap", extensionGap, NumberKind::Offset);

    if (ar.gate(v > 5)) {
        ar.i32("georgianOn", georgianOn, NumberKind::Choice);
        ar.i32("georgianVerticalCount", georgianVerticalCount, NumberKind::Quantity);
        ar.i32("georgianHorizontalCount", georgianHorizontalCount, NumberKind::Quantity);
        ar.i32("georgianThickness", georgianThickness, NumberKind::Length);
        // The bar counts are checked before anything sized by them is used.
        if (loading && (georgianVerticalCount < 0 || georgianVerticalCount > kGeorgianBars ||
                        georgianHorizontalCount < 0 || georgianHorizontalCount > kGeorgianBars))
            refuseMalformed(ar, "a design item has more Georgian bars than it holds");
        if (ar.gate(v > 12)) {
            ar.i32("georgianFrameOnly", georgianFrameOnly, NumberKind::Choice);
            ar.str("georgianReferencePane", georgianReferencePane);
        }
        // Items of version 6 and 7 hold the first half of each array.
        const std::size_t n = loading && v <= 7 ? kGeorgianBars / 2 : kGeorgianBars;
        serializeBars(ar, "georgianVerticalBars", georgianVerticalBars, 2 * n);
        serializeBars(ar, "georgianHorizontalBars", georgianHorizontalBars, 2 * n);
        serializeDoubles(ar, "rowMemberThickness", rowMemberThickness, n);
        serializeDoubles(ar, "columnMemberThickness", columnMemberThickness, n);
        serializeDoubles(ar, "rowLeftOffset", rowLeftOffset, n);
        serializeDoubles(ar, "columnTopOffset", columnTopOffset, n);
        serializeDoubles(ar, "rowGlassInset", rowGlassInset, n);
        serializeDoubles(ar, "columnGlassInset", columnGlassInset, n);
        // Version 7 brought the first five panes of each; version 8 the first twenty.
        if (ar.gate(v >= 7)) {
            // At version 7 the stream holds 100 doubles, five panes of twenty; later versions hold
            // the full region.
            const std::size_t d = loading && v == 7 ? 100 : kStoredGeorgianPanes * kGeorgianBars;
            serializePanePositions(ar, "paneVerticalPositions", "paneVerticalPositionsEmpty", paneVerticalPositions,
                                   d);
            serializePanePositions(ar, "paneHorizontalPositions", "paneHorizontalPositionsEmpty",
                                   paneHorizontalPositions, d);
        }
    }
    if (ar.gate(v > 11)) ar.f64("additionalLabour", additionalLabour, NumberKind::Price);
    if (ar.gate(v > 14)) ar.i32("lastUValueNumber", uValues.counter, NumberKind::Unused);
    ar.map("generalAnswers", generalAnswers);
    ar.map("ventAnswers", ventAnswers);
    ar.map("outerAnswers", outerAnswers);
    ar.map("inPieceQuestions", inPieceQuestions);
    // Items at version 8 or lower read this map with the system version held at no less than 50
    // inside this scope.
    if (loading && v <= 8) {
        // Old items wrote these questions in the layout of system file 50.
        FileVersions raised = ar.versions();
        raised.system = std::max(raised.system, 50);
        const ScopedVersions scope(ar, raised);
        ar.map("inLengthQuestions", inLengthQuestions);
    } else {
        ar.map("inLengthQuestions", inLengthQuestions);
    }
    ar.map("inLengthMaterials", inLengthMaterials.map);
    ar.map("inPieceMaterials", inPieceMaterials.map);
    ar.map("cutLengths", cutLengths);
    ar.map("doors", doors.map);
    // Items up to version 3 have no glass map, so one is built from the panes.
    if (ar.gate(v > 3))
        ar.map("glass", glass);
    else
        rebuildGlassForOldItem();
    if (ar.gate(v > 14)) ar.map("uValues", uValues.map);
}

void CT9Object::rebuildGlassForOldItem() {
    const QString kGlass = QStringLiteral("Glass");
    // Keys are the pane indices "0" to paneCount-1; an index that already has an entry is left as
    // it is.
    for (std::int32_t i = 0; i < paneCount; ++i) {
        const QString key = QString::number(i);
        if (glass.contains(key)) continue;
        auto g = std::make_unique<CGlassUpdateObject>();
        // The frozen panes, not the working panes, decide each glass kind.
        const PaneRecord& p = at(frozenPanes, static_cast<std::size_t>(i));
        // Kind 1 or fill 4 takes the default vent glass, fill 6 takes door glass, and anything
        // else takes the default fixed glass.
        if (p.kind == 1 || p.fill == 4) {
            g->kind = p.kind == 1 ? CGlassUpdateObject::VentGlass : CGlassUpdateObject::DummyCasementGlass;
            g->glass = defaultVentGlass;
            g->category = kGlass;
        } else if (p.fill == 6) {
            g->kind = CGlassUpdateObject::DoorGlass;
            const QString number = QString::number(p.number);
            // The first door in the map's order with the pane's number.
            for (const QString& doorKey : doors.map.keys()) {
                const CDoorOrderObject* door = doors.map.get(doorKey);
                if (door->doorNumber != number) continue;
                g->leafGlass.fill(door->doorGlass);
                g->leafCategory.fill(kGlass);
                break;
            }
        } else {
            g->kind = CGlassUpdateObject::FixedGlass;
            g->glass = defaultFixedGlass;
            g->category = kGlass;
        }
        glass.insert(key, std::move(g));
    }
}

// ---------------------------------------------------------------- copies and pictures

namespace {
QString renamedPicture(const QString& name, const QString& numberText, bool renumber, const char* prefix) {
    // An empty name stays empty.
    if (name.isEmpty()) return name;
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    // Renumbering keeps the text up to and including the first dash; for example, "BMP12-3" with
    // "7" gives "BMP12-7". Without a dash the result is just "7".
    if (renumber) return name.left(dash + 1) + numberText;
    // Otherwise the prefix and number replace the text before the dash; for example, "BMP12-3"
    // with "7" gives "BMP7-3". Without a dash the whole name is appended.
    return QLatin1String(prefix) + numberText + (dash >= 0 ? name.mid(dash) : name);
}

void copyPicture(const QString& from, const QString& to, const QString& sourceFolder, const QString& targetFolder) {
    const QString src = pictureFile(sourceFolder, from);
    const QString dst = pictureFile(targetFolder, to);
    // Nothing is copied for an empty path or a missing source.
    if (src.isEmpty() || dst.isEmpty() || !QFileInfo::exists(src)) return;
    // A copy onto the same file is skipped.
    if (QFileInfo(src).absoluteFilePath() == QFileInfo(dst).absoluteFilePath()) return;
    copyFileReplacing(src, dst);
}
}  // namespace

std::unique_ptr<CT9Object> CT9Object::renamedCopy(const QString& numberText, bool renumber) const {
    // The copy takes every field of the item, and only the two picture names are changed after it.
    auto copy = std::make_unique<CT9Object>(*this);
    copy->pictureName = renamedPicture(pictureName, numberText, renumber, "BMP");
    copy->secondPictureName = renamedPicture(secondPictureName, numberText, renumber, "BMPRA");
    return copy;
}

std::unique_ptr<CT9Object> copyDesignItem(const CT9Object& source, const QString& numberText,
                                          const QString& sourceFolder, bool renumber, const QString& targetFolder) {
    auto copy = source.renamedCopy(numberText, renumber);
    // An empty target folder means the pictures stay in the source folder.
    const QString target = targetFolder.isEmpty() ? sourceFolder : targetFolder;
    // Each picture is copied from its old name to its new one.
    copyPicture(source.pictureName, copy->pictureName, sourceFolder, target);
    copyPicture(source.secondPictureName, copy->secondPictureName, sourceFolder, target);
    return copy;
}

}  // namespace qel
