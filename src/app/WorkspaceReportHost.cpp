/*
 * Answers report windows from the documents the workspace holds: each read goes to the order,
 * system or company document and gives an empty result (nullopt, empty list or string, nullptr)
 * when that document is absent. Writes change only the documents in memory and reach disk with the
 * owning file's next save. Common notes live in the system document as entries keyed "1", "2", and
 * so on, with lastNoteNumber holding their count, so setCommonNotes and commonNotes round-trip a
 * list in order.
 */
#include "app/WorkspaceReportHost.h"

#include <algorithm>
#include <vector>

#include "app/CommandTable.h"
#include "data/CompanyDoc.h"
#include "data/OrderDoc.h"
#include "data/DefaultColours.h"
#include "data/SystemDoc.h"

namespace qel::app {

QString WorkspaceReportHost::currentOrderNumber() const { return m_ws.currentOrderKey(); }

std::optional<ReportOrder> WorkspaceReportHost::findOrder(const QString& number) const {
    const COrderDoc* doc = m_ws.orders();
    const COrderObject* order = doc ? doc->orders.map.get(number) : nullptr;
    if (!order) return std::nullopt;
    // The record's fields are copied out, so later edits through the window do not reach the order
    // until setReportNote writes them back.
    return ReportOrder{number, order->customerName, order->orderReference, order->orderDate, order->reportNote, {}};
}

void WorkspaceReportHost::setReportNote(const QString& number, const QString& note) {
    COrderDoc* doc = m_ws.orders();
    if (COrderObject* order = doc ? doc->orders.map.get(number) : nullptr) {
        order->reportNote = note;  // written with the order file's next save
    }
}

QStringList WorkspaceReportHost::commonNotes() const {
    QStringList out;
    const auto* sys = m_ws.document<CSystemDoc>(DataFileKind::System);
    if (!sys) return out;
    // In key order, "1", "2", ...; other keys are never listed.
    std::vector<std::pair<long long, QString>> numbered;
    sys->reportNotes.forEach([&](const QString& key, const QString& text) {
        // A key whose number comes out as 0 is skipped.
        if (const long long n = walkKeyNumber(key)) numbered.emplace_back(n, text);
    });
    // Sorting by number rather than by key text keeps note 2 before note 10.
    std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [n, text] : numbered) out.append(text);
    return out;
}

void WorkspaceReportHost::setCommonNotes(const QStringList& notes) {
    auto* sys = m_ws.document<CSystemDoc>(DataFileKind::System);
    if (!sys) return;
    // Clearing first drops notes the user removed: with five stored and three given, keys "4" and
    // "5" would otherwise remain.
    sys->reportNotes.clear();
    // Numbering starts at 1 and follows list order, so commonNotes returns the same list.
    for (qsizetype i = 0; i < notes.size(); ++i) sys->reportNotes.set(QString::number(i + 1), notes[i]);
    sys->lastNoteNumber = static_cast<std::int32_t>(notes.size());  // written with the system file's next save
}

QStringList WorkspaceReportHost::mergeList() const {
    const COrderDoc* doc = m_ws.orders();
    return doc ? doc->mergeList : QStringList();
}

QString WorkspaceReportHost::reportsFolder() const { return m_ws.folders().reports; }

QString WorkspaceReportHost::companyName() const {
    const CCompanyDoc* c = m_ws.company();
    return c ? c->companyName : QString();
}

QString WorkspaceReportHost::companyTelephone() const {
    const CCompanyDoc* c = m_ws.company();
    return c ? c->telephone : QString();
}

// The version date is given as it stands, dashes included, unlike the About box.
QString WorkspaceReportHost::programVersion() const { return QLatin1String(shell::kVersionDate); }

// Unlike findOrder, this hands out the live record, so changes made through it land in the
// workspace's order document.
COrderObject* WorkspaceReportHost::orderRecord(const QString& number) {
    COrderDoc* doc = m_ws.orders();
    return doc ? doc->orders.map.get(number) : nullptr;
}

QList<CustomerTypeAdjustments> WorkspaceReportHost::customerTypes() const {
    const auto* sys = m_ws.document<CSystemDoc>(DataFileKind::System);
    return sys ? customerTypesOf(sys->customerTypes) : QList<CustomerTypeAdjustments>{};
}

// The names come from the built-in defaults, not from any loaded document.
QStringList WorkspaceReportHost::colourNames() const { return defaultColourNames(); }

}  // namespace qel::app
