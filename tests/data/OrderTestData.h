/*
 * Builds fully populated order records for the order and design tests: material lines, questions,
 * doors, pane records, a design item and a whole order, each with its fields set to distinct
 * values so that a lost or swapped field changes the result. sampleOrder holds two copies of
 * sampleDesignItem, which in turn holds a door from sampleDoor and lines from materialLine. The
 * four family item kinds get their shared fields from fillFamilyItem, and each kind then sets its
 * own. recordBytes and readRecord write and read one record's own fields through ArchiveWriter and
 * ArchiveReader, and readRecord throws if any input is left.
 */
#pragma once
// Records with something in every field, for the order and design tests.
#include <memory>
#include <string>

#include "data/DoorOrderObject.h"
#include "data/FamilyOrderItems.h"
#include "data/OrderMaterialObject.h"
#include "data/OrderObject.h"
#include "data/SystemSmallRecords.h"
#include "data/T9Object.h"
#include "platform/Archive.h"

namespace qel::test {

// Every field is derived from code and n, so two lines with different arguments differ everywhere;
// e.g. materialLine("PC01", 3) gives thickness 63, quantity 3, adjustment -3 and numberValue 19.5,
// and n = 1500 (the additional in-length line) gives thickness 1560 and numberValue 9750.
inline std::unique_ptr<COrderMaterialObject> materialLine(const QString& code, int n = 1) {
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = code;
    m->description = code + QStringLiteral(" description");
    m->pictureName = code + QStringLiteral(".bmp");
    m->category = QStringLiteral("Profile");
    m->thickness = 60 + n;
    m->quantity = n;
    m->adjustment = -n;
    m->textValue = QStringLiteral("each");
    m->numberValue = 6.5 * n;
    // emFlag is 1 for odd n and 0 for even n.
    m->emFlag = n % 2;
    return m;
}

// Adds exactly one piece question and one length question. The door, the design item and every
// family item use it, so all of them carry the same pair.
inline void addQuestions(Collection<CMatInPieceQObject>& piece, Collection<CMatInLenQObject>& len) {
    auto p = std::make_unique<CMatInPieceQObject>();
    p->question = QStringLiteral("Handle");
    p->answers = QStringLiteral("H1,H2");
    p->required = 1;
    p->quantity = 2;
    piece.add(std::move(p));
    auto l = std::make_unique<CMatInLenQObject>();
    l->question = QStringLiteral("Sill");
    l->answers = QStringLiteral("S1,S2");
    l->required = 1;
    l->top = 1;
    l->right = 1;
    l->size = 150;
    l->quantity = 1;
    l->adjustment = 12.5;
    len.add(std::move(l));
}

// paneNumber becomes doorNumber. Overlaps run 5 to 9 and stiles 95, 100 and 105, so swapping any
// two of them on a round trip changes a value.
inline std::unique_ptr<CDoorOrderObject> sampleDoor(const QString& paneNumber) {
    auto d = std::make_unique<CDoorOrderObject>();
    d->unequalDoor = 1;
    d->overrideMidRail = 1;
    d->doorType = 14;
    d->width = 1800;
    d->height = 2100;
    d->widthFromLeft = 900;
    d->midRailFromBottom = 950;
    d->verticalSectionsLeft = 2;
    d->verticalSectionsRight = 1;
    d->horizontalSectionsTop = 1;
    d->horizontalSectionsBottom = 2;
    d->bottomRail = 180;
    d->midRail = 120;
    d->topRail = 100;
    d->quantity = 2;
    d->labour = 3;
    d->midRailInDoor = 1100;
    d->midRailFromFrame = 1150;
    d->hingeStile = 95;
    d->lockStile = 100;
    d->strikeStile = 105;
    d->horizontalBarSize = 30;
    d->verticalBarSize = 31;
    d->topOverlap = 5;
    d->bottomOverlap = 6;
    d->leftOverlap = 7;
    d->rightOverlap = 8;
    d->leafOverlap = 9;
    // The counts match the non-zero entries below: two vertical positions and four horizontal
    // ones, with the remaining slots left at zero.
    d->leftLeaf.verticalCount = 2;
    d->leftLeaf.horizontalCount = 4;
    d->leftLeaf.midRailIndex = 2;
    d->leftLeaf.verticalFromFrame = {300, 600, 0, 0};
    d->leftLeaf.verticalInDoor = {290, 590, 0, 0};
    d->leftLeaf.horizontalFromFrame = {500, 1150, 1500, 1800, 0};
    d->leftLeaf.horizontalInDoor = {450, 1100, 1450, 1750, 0};
    d->leftLeaf.reserved = 77;
    // The right leaf starts as a copy of the left leaf, and only its vertical count is changed, so
    // the two leaves still differ.
    d->rightLeaf = d->leftLeaf;
    d->rightLeaf.verticalCount = 1;
    d->lowThresholdType = QStringLiteral("LT20");
    d->frameThickness = 20.5;
    d->frameAdjustment = -3.0;
    d->bottomOverlapCopy = 6.0;
    d->additionalNotes = QStringLiteral("Door notes");
    d->systemName = QStringLiteral("Door System A");
    d->doorNumber = paneNumber;
    d->reservedText = QStringLiteral("kept");
    d->doorGlass = QStringLiteral("G4 - 4mm toughened");
    d->doorTypeText = QStringLiteral("DDM OIRH");
    d->fixType = QStringLiteral("Screw");
    d->colour = QStringLiteral("Black");
    d->handleColour = QStringLiteral("Gold");
    d->hingeColour = QStringLiteral("Silver");
    d->generalAnswers.set(QStringLiteral("Lock"), QStringLiteral("Multi point"));
    d->doorAnswers.set(QStringLiteral("Closer"), QStringLiteral("Yes"));
    addQuestions(d->inPieceQuestions, d->inLengthQuestions);
    return d;
}

// Every int of a pane record different and non-zero.
inline PaneRecord samplePane(int seed) {
    // Each int is seed*100 + i + 1, so seed 2 gives 201, 202 and so on. The seeds used here (1 to
    // 3 and 11 to 13) give non-overlapping runs as long as kInts stays below 100.
    std::int32_t ints[PaneRecord::kInts];
    for (std::size_t i = 0; i < PaneRecord::kInts; ++i) ints[i] = seed * 100 + static_cast<std::int32_t>(i) + 1;
    PaneRecord p;
    p.fromInts(ints);
    // fromInts sets every int first, and the lines after it then override kind, fill and the dummy
    // counts. kind is 1 for odd seeds and 0 for even ones.
    p.kind = seed % 2;
    p.fill = 0;
    p.dummyMullionCount = 2;
    p.dummyTransomCount = 1;
    return p;
}

// Builds one design item with one mullion, one transom and three panes. Every scalar, string, bar
// table and nested list is set, and it holds one door, cut lengths, glass updates and a u-value.
inline CT9Object sampleDesignItem() {
    CT9Object t;
    t.width = 2400;
    t.height = 1570;
    t.mullionCount = 1;
    t.transomCount = 1;
    t.paneCount = 3;
    t.frozen = 1;
    t.drawnFrameWidth = 400;
    t.drawnOverallHeight = 260;
    t.drawnFrameHeight = 250;
    for (int i = 0; i < 2; ++i) {
        // For i = 0 the segment runs from y 10 to 135, and for i = 1 from 135 to 260, so the two
        // segments meet at the transom line and span frameRect from top to bottom.
        t.mullionSegments.push_back({1, 200, 10 + i * 125, 200, 135 + i * 125});
        // The transom segments run from x 0 to 200 and from 200 to 400, both at y 135.
        t.transomSegments.push_back({i, i * 200, 135, 200 + i * 200, 135});
    }
    for (int i = 0; i < 3; ++i) {
        t.panes.push_back(samplePane(i + 1));
        // The frozen panes use seeds 11 to 13, so their ints (1101 onwards) never equal the live
        // panes' ints (101 onwards).
        t.frozenPanes.push_back(samplePane(i + 11));
    }
    t.frameRect = {10, 10, 410, 260};
    t.cillRect = {4, 260, 416, 270};
    t.frozenFrameRect = {11, 12, 413, 264};
    t.frozenCillRect = {5, 264, 419, 272};
    // There is one mullion section and two transom sections, matching the counts set just below.
    t.mullionSections.push_back({1, 0, 0, 1, 200, 10, 200, 260, 1200, 1500, 1, 1, 60, 0});
    t.transomSections.push_back({1, 0, 0, 0, 10, 135, 200, 135, 750, 1200, 1, 2, 70, 1});
    t.transomSections.push_back({1, 0, 1, 1, 200, 135, 410, 135, 750, 1200, 2, 2, 70, 0});
    t.mullionSectionCount = 1;
    t.transomSectionCount = 2;
    t.addOnWidth = 25;
    t.cill = 70;
    t.casementType = 1;
    t.quantity = 3;
    t.dummyVent = 1;
    t.ventRC = 1;
    t.zTransom = 1;
    t.rcFixed = 1;
    t.addOnRight = 1;
    t.addOnTop = 1;
    t.addOnLeft = 1;
    t.addLip = 1;
    t.reservedDouble1 = 1.25;
    t.reservedDouble2 = -2.5;
    t.cillWidthAddition = 150.0;
    t.minimumGlassArea = 0.45;
    t.systemName = QStringLiteral("Casement 70");
    t.addOnMaterial = QStringLiteral("ADD25");
    t.cillMaterial = QStringLiteral("CILL150");
    t.pictureName = QStringLiteral("BMP12-3");
    t.secondPictureName = QStringLiteral("BMPRA12-3");
    t.reservedText1 = QStringLiteral("r1");
    t.reservedText2 = QStringLiteral("r2");
    t.reservedText3 = QStringLiteral("r3");
    t.colour = QStringLiteral("Rosewood");
    t.handleColour = QStringLiteral("Chrome");
    t.hingeColour = QStringLiteral("Brass");
    t.defaultFixedGlass = QStringLiteral("F24 - 24mm double glazed");
    t.defaultVentGlass = QStringLiteral("V24 - 24mm vent unit");
    t.reference = QStringLiteral("Kitchen");
    t.cutStyle = QStringLiteral("FHLM");
    t.breakHeightFlag = 1;
    t.breakHeights = {1000, 1100, 1200, 1300, 1400, 0, 0, 0, 0, 0};
    t.extensionGap = 4;
    t.georgianOn = 1;
    t.georgianVerticalCount = 3;
    t.georgianHorizontalCount = 2;
    t.georgianThickness = 18;
    t.georgianFrameOnly = 1;
    t.georgianReferencePane = QStringLiteral("FG1");
    for (int i = 0; i < CT9Object::kGeorgianBars; ++i) {
        // Each bar table entry is offset by its index so the entries differ. The vertical bars'
        // flag alternates between 0.0 and 1.0.
        t.georgianVerticalBars[i] = {100.0 + i, i % 2 ? 1.0 : 0.0};
        t.georgianHorizontalBars[i] = {200.0 + i, 0.0};
        t.rowMemberThickness[i] = 60 + i;
        t.columnMemberThickness[i] = 70 + i;
        t.rowLeftOffset[i] = 10 + i;
        t.columnTopOffset[i] = 20 + i;
        t.rowGlassInset[i] = 0.5 + i;
        t.columnGlassInset[i] = 1.5 + i;
    }
    // Per-pane positions for 25 panes; only the first 20 are kept in the file.
    t.paneVerticalPositions.resize(25);
    t.paneHorizontalPositions.resize(25);
    for (int p = 0; p < 25; ++p)
        for (int k = 0; k < CT9Object::kGeorgianBars; ++k) {
            // Each value encodes pane and bar, e.g. pane 3, bar 2 gives 3002.25 for the vertical
            // position and 3002.75 for the horizontal one, so a shifted row or column shows up.
            t.paneVerticalPositions[p][k] = p * 1000 + k + 0.25;
            t.paneHorizontalPositions[p][k] = p * 1000 + k + 0.75;
        }
    t.additionalLabour = 2.0;
    t.generalAnswers.set(QStringLiteral("Trickle"), QStringLiteral("Yes"));
    t.ventAnswers.set(QStringLiteral("Restrictor"), QStringLiteral("No"));
    t.outerAnswers.set(QStringLiteral("Bead"), QStringLiteral("Square"));
    {
        // The questions are built in temporary Collections because the design item stores only
        // their maps, which are copied across.
        Collection<CMatInPieceQObject> piece;
        Collection<CMatInLenQObject> len;
        addQuestions(piece, len);
        t.inPieceQuestions = piece.map;
        t.inLengthQuestions = len.map;
    }
    t.inLengthMaterials.add(materialLine(QStringLiteral("EXT10"), 1));
    t.inLengthMaterials.add(materialLine(QStringLiteral("EXT11"), 2));
    t.inPieceMaterials.add(materialLine(QStringLiteral("PC01"), 3));
    for (int k = 1; k <= 2; ++k) {
        auto len = std::make_unique<CLengthObject>();
        // k = 1 gives a Mullion named "Mullion - M1" with length 1501, and k = 2 gives an OuterTop
        // named "Outer Top 1" with length 1502. Each cut block starts at k*100 + 1.
        len->memberName = k == 1 ? QStringLiteral("Mullion - M1") : QStringLiteral("Outer Top 1");
        len->length = 1500 + k;
        len->position = 1200;
        len->endType = 1;
        len->kind = k == 1 ? CLengthObject::Mullion : CLengthObject::OuterTop;
        len->number = k;
        len->thickness = 60;
        len->reserved = 9;
        std::int32_t cut[CutBlock::kInts];
        for (std::size_t i = 0; i < CutBlock::kInts; ++i) cut[i] = k * 100 + static_cast<std::int32_t>(i) + 1;
        len->cut.fromInts(cut);
        len->materials.add(materialLine(QStringLiteral("M%1").arg(k), k));
        // The key is copied before the call, so it does not depend on the order in which the
        // arguments are evaluated, since the pointer is moved into the second argument.
        const QString name = len->memberName;
        t.cutLengths.insert(name, std::move(len));
    }
    t.doors.add(sampleDoor(QStringLiteral("2")));
    // Adds three glass updates keyed "0", "1" and "2", with uGlass 1.1, 2.1 and 3.1. The last two
    // leaf categories are left as empty strings.
    for (int i = 0; i < 3; ++i) {
        auto g = std::make_unique<CGlassUpdateObject>();
        g->kind = i;
        g->setByHand = 1;
        g->glass = QStringLiteral("G%1 - glass").arg(i);
        g->category = QStringLiteral("Glass");
        g->leafGlass = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        g->leafCategory = {QStringLiteral("Glass"), QStringLiteral("Glass"), QString(), QString()};
        g->uGlass = 1.1 + i;
        t.glass.insert(QString::number(i), std::move(g));
    }
    auto u = std::make_unique<CUValueObject>();
    u->condition = QStringLiteral("Fixed");
    u->jointCode = QStringLiteral("FMF");
    u->pictureName = QStringLiteral("u1.bmp");
    u->frameUValue = 1.4;
    u->linearUValue = 0.05;
    t.uValues.add(std::move(u));
    return t;
}

// Sets the fields shared by the folding door, secondary glazing, patio and vertical slider items.
// n separates items of the same kind; e.g. n = 2 gives 3002 by 2102, quantity 2, "Ref 2" and
// "System 2".
template <class R>
void fillFamilyItem(R& it, int n) {
    it.overrideDefault = 1;
    it.reservedWord = 7;
    it.width = 3000 + n;
    it.height = 2100 + n;
    it.quantity = n;
    it.labour = 2;
    it.cillThickness = 20;
    it.cillWidthAddition = 50.0;
    it.additionalLabour = 1.0;
    it.colour = QStringLiteral("Grey");
    it.handleColour = QStringLiteral("Black");
    it.hingeColour = QStringLiteral("White");
    it.reference = QStringLiteral("Ref %1").arg(n);
    it.doorGlass = QStringLiteral("G28 - triple");
    it.additionalNotes = QStringLiteral("notes");
    it.systemName = QStringLiteral("System %1").arg(n);
    it.cillMaterial = QStringLiteral("CILL");
    it.reservedText1 = QStringLiteral("x");
    it.reservedText2 = QStringLiteral("y");
    it.reservedText3 = QStringLiteral("z");
    addQuestions(it.inPieceQuestions, it.inLengthQuestions);
}

inline std::unique_ptr<COrderObject> sampleOrder() {
    auto o = std::make_unique<COrderObject>();
    // The address contains a CR LF pair, so multi-line text is part of the round trip.
    o->customerAddress = QStringLiteral("1 High Street\r\nTown");
    o->customerName = QStringLiteral("Smith & Sons");
    o->telephone = QStringLiteral("01234 567890");
    o->customerNote = QStringLiteral("Call first");
    o->supplierNote = QStringLiteral("Urgent");
    o->orderReference = QStringLiteral("Extension");
    o->orderDate = QStringLiteral("05-Mar-2022");
    o->reportNote = QStringLiteral("Note on reports");
    o->status = QStringLiteral("Order");
    // The two design items are separate heap copies of the same sampleDesignItem result.
    for (int i = 0; i < 2; ++i) o->designItems.add(std::make_unique<CT9Object>(sampleDesignItem()));
    // Each pass adds one item of every family kind, so the order ends with two of each, filled
    // with n = 1 and n = 2.
    for (int i = 1; i <= 2; ++i) {
        auto fd = std::make_unique<CFoldingDoorOrderObject>();
        fillFamilyItem(*fd, i);
        fd->styleCode = QStringLiteral("FD:3L");
        fd->bottomRail = 180;
        fd->midRail = 120;
        fd->topRail = 100;
        fd->reservedInt1 = 1;
        fd->reservedInt2 = 2;
        fd->reservedInt3 = 3;
        fd->midRailFromBottom = 900.0;
        fd->midRailChoice = QStringLiteral("Yes");
        fd->outerCutting = QStringLiteral("Mitre");
        fd->answers1.set(QStringLiteral("Q1"), QStringLiteral("A1"));
        fd->answers2.set(QStringLiteral("Q2"), QStringLiteral("A2"));
        o->foldingDoorItems.add(std::move(fd));

        auto sg = std::make_unique<CSecGlzOrderObject>();
        fillFamilyItem(*sg, i);
        sg->styleCode = QStringLiteral("SG:2");
        sg->bottomRail = 40;
        sg->topRail = 41;
        for (int k = 0; k < CSlidingOrderItem::kMullions; ++k) {
            // The mullion positions are 300, 600, 900 and so on, and the section widths 290, 291
            // and so on.
            sg->mullionPositions[k] = 300.0 * (k + 1);
            sg->sectionWidths[k] = 290.0 + k;
        }
        sg->generalAnswers.set(QStringLiteral("G"), QStringLiteral("1"));
        sg->ventAnswers.set(QStringLiteral("V"), QStringLiteral("2"));
        sg->outerAnswers.set(QStringLiteral("O"), QStringLiteral("3"));
        o->sliderItems.add(std::move(sg));

        auto p = std::make_unique<CPatioOrderObject>();
        fillFamilyItem(*p, i);
        p->styleCode = QStringLiteral("P:OXXO");
        p->mullionPositions[0] = 1500.0;
        p->sectionWidths[0] = 1500.0;
        p->outerAnswers.set(QStringLiteral("Track"), QStringLiteral("Flush"));
        o->patioItems.add(std::move(p));

        auto vs = std::make_unique<CVerSldrOrderObject>();
        fillFamilyItem(*vs, i);
        vs->styleCode = QStringLiteral("VS");
        vs->equalGlass = 0;
        vs->drop = 1000;
        vs->reservedInt1 = 11;
        vs->reservedInt2 = 12;
        vs->glassWeight = 32.5;
        vs->ventAnswers.set(QStringLiteral("Cord"), QStringLiteral("Spiral"));
        o->verticalSliderItems.add(std::move(vs));
    }
    o->additionalInLength.add(materialLine(QStringLiteral("AL1"), 1500));
    o->additionalInPiece.add(materialLine(QStringLiteral("AP1"), 4));
    o->additionalInPiece.add(materialLine(QStringLiteral("AP2"), 5));
    o->externalMaterials.add(materialLine(QStringLiteral("EX1"), 1));
    // The report parameters are held as text, including the signed price adjustments.
    o->quarterCut = QStringLiteral("YES");
    o->dualColour = QStringLiteral("NO");
    o->additionalDiscount = QStringLiteral("5");
    o->lengthPriceAdjustment = QStringLiteral("2");
    o->useSupplierCode = QStringLiteral("YES");
    o->piecePriceAdjustment = QStringLiteral("-3");
    o->labourPriceAdjustment = QStringLiteral("4");
    o->glassPriceAdjustment = QStringLiteral("1");
    o->customerType = QStringLiteral("Trade");
    o->pricePercent = QStringLiteral("10");
    o->overallColour = QStringLiteral("Oak");
    o->replacementMaterial = QStringLiteral("YES");
    o->reportFlag1 = 1;
    o->reportFlag2 = 2;
    o->colourOverride = 1;
    o->quotationFiltering = 1;
    // This is 0, as though report parameters had already been stored for the order.
    o->parametersNotYetSet = 0;
    o->reservedInt = 42;
    o->minimumPaintCharge = 45.0;
    o->paintFractionApplied = 0.5;
    return o;
}

// A record's own fields as it writes them, without a class tag.
template <class R>
std::string recordBytes(R& rec) {
    // Only the record's serialize output is written, with no class tag around it, so readRecord
    // can read the bytes straight back into a record of the same class.
    ArchiveWriter w;
    rec.serialize(w);
    return w.takeBytes();
}

// Reads a record's fields against those file versions; the whole input must be used.
template <class R>
void readRecord(R& rec, const std::string& bytes, const FileVersions& versions = FileVersions::current()) {
    // The versions default to the current ones. Passing older FileVersions reads the bytes as a
    // file of that version would be read. Any bytes left over mean the record read fewer fields
    // than were written, and an ArchiveError is thrown.
    ArchiveReader r(bytes);
    r.setVersions(versions);
    rec.serialize(r);
    if (!r.atEnd()) throw ArchiveError("bytes left over after the record");
}

}  // namespace qel::test
