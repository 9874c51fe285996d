#pragma once
// The sample data set written to a data root and opened as qelreport opens
// it, and every report kind of qelreport built on it in this process, for
// the tests that feed hostile numbers through every report.
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <variant>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "support/SampleData.h"
#include "support/SampleWorkspace.h"

namespace qel::test {

// What one report left: its status, messages and every text it shows.
struct BuiltReport {
    const char* kind = "";
    HeadlessReport::Status status = HeadlessReport::CannotBuild;
    QStringList messages;
    QString text;  // the document's text and every placed row's cells
    std::size_t pages = 0;
};

class SampleReports : public SampleWorkspace {
public:
    COrderObject& order(const QString& number) { return *workspace->orders()->orders.map.get(number); }
    CSystemDoc& systems() { return *workspace->services().sources().systems; }
    CMaterialDoc& materials() { return *workspace->services().sources().materials; }

    BuiltReport build(const ReportKind& entry, const QString& orderNumber) {
        COrderDoc& orders = *workspace->orders();
        orders.InitMergeOrdersList();
        orders.mergeList << orderNumber;
        workspace->setCurrentOrderKey(orderNumber);
        const HeadlessReport r = buildHeadlessReport(*host, entry, orderNumber);
        BuiltReport out;
        out.kind = entry.name;
        out.status = r.status;
        out.messages = r.messages;
        if (!r.error.isEmpty()) out.messages << r.error;
        if (r.doc) out.text = r.doc->plainText();
        for (const PlacedRow& row : r.rows) out.text += QLatin1Char('\n') + row.cells.join(QLatin1Char('\t'));
        out.pages = r.pageStarts.size();
        return out;
    }
};

// A suite whose tests share one sample set, written and opened once.
class SampleSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared() = std::make_unique<SampleReports>(); }
    static void TearDownTestSuite() { shared().reset(); }
    static SampleReports& sampleSet() { return *shared(); }

private:
    static std::unique_ptr<SampleReports>& shared() {
        static std::unique_ptr<SampleReports> s;
        return s;
    }
};

// A stored number of the sample set, to be changed for one test.
using Slot = std::variant<double*, std::int32_t*>;

// The first record of a map (in its own order) that pick accepts.
template <class T, class F>
T& firstIn(RecordMap<T>& map, F&& pick) {
    T* found = nullptr;
    map.forEachRecord([&](const QString&, T& rec) {
        if (!found && pick(rec)) found = &rec;
    });
    if (!found) throw std::runtime_error("no such record in the sample set");
    return *found;
}
template <class T>
T& firstIn(RecordMap<T>& map) {
    return firstIn(map, [](const T&) { return true; });
}
template <class T>
T& named(Collection<T>& c, const QString& name) {
    return firstIn(c.map, [&](const T& r) { return r.name == name; });
}

// Sets the field to the value; the old one comes back on leaving.
class ChangedNumber {
public:
    ChangedNumber(Slot slot, double value) : m_slot(slot) {
        std::visit(
            [&](auto* p) {
                m_old = double(*p);
                *p = static_cast<std::remove_pointer_t<decltype(p)>>(value);
            },
            m_slot);
    }
    ~ChangedNumber() {
        std::visit([&](auto* p) { *p = static_cast<std::remove_pointer_t<decltype(p)>>(m_old); }, m_slot);
    }

private:
    Slot m_slot;
    double m_old = 0.0;
};

// "nan", "inf", "-nan", "infinity" as printed words, in any case.
inline bool printsNonFinite(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// A number no real order has, printed: "nan", "inf", or the ends of what a
// stored int or double holds.
inline bool printsBadNumber(const QString& text) {
    return printsNonFinite(text) || text.contains(QLatin1String("2147483647")) ||
           text.contains(QLatin1String("1e+308"));
}

// How many messages hold the text.
inline qsizetype messagesNaming(const QStringList& messages, const QString& text) {
    qsizetype n = 0;
    for (const QString& m : messages) n += m.contains(text) ? 1 : 0;
    return n;
}

// How many messages refuse a number by its range, in any of the words a
// note uses for it (takeoff/NumberChecks.h, rangeText).
inline qsizetype rangeNotes(const QStringList& messages) {
    qsizetype n = 0;
    for (const QString& m : messages)
        n += m.contains(QLatin1String(" out of range")) || m.contains(QLatin1String(" too large")) ||
                     m.contains(QLatin1String(" too small")) || m.contains(QLatin1String(" not a number"))
                 ? 1
                 : 0;
    return n;
}

// A report short enough to be a report and not a runaway take-off.
constexpr std::size_t kMostPages = 200;

}  // namespace qel::test
