#pragma once
#include <QStringList>
#include <ostream>

#include "costing/TakeoffSink.h"

// Readable failures for the text tables of these tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qel::test {

// Writes every call down as one line of text, so that a table of expected
// lines shows each term of a pass. Quantities are "order/unit".
class RecordingSink : public TakeoffSink {
public:
    QStringList calls;

    void beginItem(const ItemContext& item) override {
        TakeoffSink::beginItem(item);
        calls << QStringLiteral("begin %1 %2").arg(item.itemMark(), item.colour);
    }
    void endItem(const ItemContext& item) override { calls << QStringLiteral("end %1").arg(item.itemMark()); }
    void addLength(const ItemContext&, const LengthCall& c) override {
        calls << QStringLiteral("L %1 %2 %3/%4%5 [%6]")
                     .arg(c.code)
                     .arg(c.length)
                     .arg(c.orderQuantity)
                     .arg(c.unitQuantity)
                     .arg(c.noCut ? QStringLiteral(" nocut") : QString(), c.section);
    }
    void addPieces(const ItemContext&, const PieceCall& c) override {
        calls << QStringLiteral("P %1 %2/%3 [%4]").arg(c.code).arg(c.orderQuantity).arg(c.unitQuantity).arg(c.section);
    }
    void addLabour(const ItemContext&, const LabourCall& c) override {
        calls << QStringLiteral("W %1 %2 %3/%4 %5")
                     .arg(c.name)
                     .arg(c.unitPrice)
                     .arg(c.orderQuantity)
                     .arg(c.unitQuantity)
                     .arg(c.unitText);
    }
    void addGlass(const ItemContext&, const GlassPaneCall& c) override {
        calls << QStringLiteral("G %1 %2 %3 x %4 %5/%6 min %7")
                     .arg(c.printedName, c.glassCode)
                     .arg(c.width)
                     .arg(c.height)
                     .arg(c.orderQuantity)
                     .arg(c.unitQuantity)
                     .arg(c.minimumArea);
    }
    // The calls that start with a prefix ("L ", "P ", ...).
    QStringList only(const QString& prefix) const {
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(prefix)) out << c;
        return out;
    }
};

// A recording sink of a report that prices one unit of each item: the
// family builders feed the item's lists from every pass.
class PerItemRecordingSink : public RecordingSink {
public:
    bool itemListsFromEveryPass() const override { return true; }
};

}  // namespace qel::test
