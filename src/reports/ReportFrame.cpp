/*
 * Builds a report's text in a reused document. buildReportText finds the order, either one order
 * or the merge list's orders joined into one, loads the recipe's template, and lets the recipe
 * fill it. If a budget was passed, it replaces the text with the budget's note. It then appends
 * the messages, sets the whole-text font, fits numbers to their cells, adds the report note and,
 * when asked, counts page starts using the header and footer from reportPageDecor. buildReport is
 * the same build followed at once by its message boxes. The findReportOrder overloads look up the
 * raw order record for recipes through either host.
 */
#include "reports/ReportFrame.h"

#include "data/OrderDoc.h"
#include "platform/Services.h"
#include "reports/CostedReportHost.h"
#include "reports/NumberCells.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportTemplates.h"
#include "reports/ReportText.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {
// Both lookups go through here, so a miss adds the same message whichever host was asked.
const COrderObject* foundOrSaid(const COrderObject* order, ReportMessages& messages) {
    if (!order) messages.add(QStringLiteral("Order not found.!!!"));
    return order;
}
}  // namespace

const COrderObject* findReportOrder(CostedReportHost* costing, const QString& number, ReportMessages& messages) {
    // A host with no costing counts as an order not found.
    return foundOrSaid(costing ? costing->orderRecord(number) : nullptr, messages);
}

const COrderObject* findReportOrder(const TakeoffServices* services, const QString& number,
                                    ReportMessages& messages) {
    // Missing services or a missing order document also end in the not-found message.
    const COrderDoc* orders = services ? services->sources().orders : nullptr;
    return foundOrSaid(orders ? orders->orders.map.get(number) : nullptr, messages);
}

// A header of PageHeader::None, or a company line with no company name, leaves the page without
// header text or picture.
PageDecor reportPageDecor(const ReportHost& host, const ReportOrder& order, const ReportFormat& format) {
    PageDecor d;
    if (format.header == PageHeader::Picture) {
        d.header = loadHeaderPicture(host.reportsFolder());
        // A Reports folder without one (a data root the program never opened)
        // prints the installation's own, as start-up would have put there.
        if (d.header.isNull()) d.header = defaultHeaderPicture();
    } else if (format.header == PageHeader::TextLine) {
        d.headerText = format.headerText;
    } else if (format.header == PageHeader::CompanyLine) {
        const QString name = host.companyName();
        if (!name.isEmpty()) d.headerText = companyLine(name, host.companyTelephone());
    }
    if (format.footer != FooterStyle::None) {
        // The date is read once, when the decor is made, so every page of one print shows the same
        // date.
        const FooterValues values{platform::now().date(), host.programVersion(), host.dataRoot()};
        // The footer style reaches footerLine as a plain int taken from the FooterStyle value.
        const int style = int(format.footer);
        // The lambda holds its own copies of the order and the values, so it stays usable after
        // this function returns.
        d.footer = [order, values, style](int page) { return footerLine(style, order, page, values); };
    }
    return d;
}

// The numbers stay in merge-list order, and the other fields of the merged order stay empty: a
// list of 1 and 2 gives number "1, 2".
std::optional<ReportOrder> mergedReportOrder(const ReportHost& host) {
    ReportOrder merged;
    for (const QString& number : host.mergeList())
        if (host.findOrder(number)) merged.merged.append(number);  // one no longer in the file is skipped
    if (merged.merged.isEmpty()) return std::nullopt;
    merged.number = merged.merged.join(QStringLiteral(", "));
    return merged;
}

rtf::ReadResult ReportRecipe::readItemBlock(const QString& reportsFolder) const {
    rtf::ReadResult block = readTemplateBlock(reportsFolder, templateName());
    // A font height of 0, or a block that failed to read, leaves the template's own fonts.
    if (const ReportFormat f = format(); block.ok() && f.fontHeight > 0)
        rtf::mergeCharFormat(block.content, CQEL2022Doc::wholeFont(f.fontFamily, f.fontHeight));
    return block;
}

ReportBuild buildReport(CQEL2022Doc& doc, ReportRecipe& recipe, const ReportHost& host, const QString& orderNumber) {
    const ReportBuild out = buildReportText(doc, recipe, host, orderNumber);
    showReportMessages(out);
    return out;
}

void showReportMessages(const ReportBuild& build) {
    for (const QString& text : build.messages) platform::messageBox(text, platform::MsgButtons::Ok, build.messageIcon);
}

ReportBuild buildReportText(CQEL2022Doc& doc, ReportRecipe& recipe, const ReportHost& host,
                            const QString& orderNumber, PageCount count) {
    ReportBuild out;
    // Read before filling and compared with the tally after it, to tell whether any budget on this
    // thread was passed during this build.
    const std::uint64_t budgetsPassed = ReportBudget::exceededOnThisThread();
    // The document is reused between builds, so text, picture flag and row picture from the last
    // report are cleared first.
    doc.clear();
    doc.setPictureFlag(false);
    doc.setRowPicture(QImage());

    // A merge-list recipe ignores orderNumber; an empty number counts as not found without asking
    // the host.
    const std::optional<ReportOrder> order = recipe.subject() == ReportSubject::MergeList ? mergedReportOrder(host)
                                             : orderNumber.isEmpty()                       ? std::nullopt
                                                                                           : host.findOrder(orderNumber);
    // The window is asked to close, and filled stays false.
    if (!order) {
        out.messages.append(QStringLiteral("Order not found.!!!"));
        out.closeRequested = true;
        return out;
    }

    QString error;
    // An empty template name means the recipe writes into an empty text. A load failure returns
    // with an error icon but without a close request.
    if (!recipe.templateName().isEmpty() &&
        !doc.loadTemplate(reportTemplatePath(host.reportsFolder(), recipe.templateName()), &error)) {
        out.messages.append(error);
        out.messageIcon = platform::MsgIcon::Error;
        return out;
    }

    // The template takes the report's font before it is filled: the rows
    // and words put in take their formats from it, so the whole text
    // mostly has the font already when it is given it at the end. (The
    // rest of the format may hang on what the filling reads.)
    if (const ReportFormat early = recipe.format(); early.fontHeight > 0)
        doc.setWholeFont(early.fontFamily, early.fontHeight);
    ReportMessages messages;
    const bool ok = recipe.fill(doc, *order, messages);
    platform::workStep();
    // The partly filled text is dropped, and only the note remains as the report's text.
    if (doc.overBudget()) {
        // Past what one report prints: none of the text is kept, the note says why.
        const QString note = doc.budgetNote();
        doc.clear();
        messages.add(note);
    }
    out.noteOnly = ReportBudget::exceededOnThisThread() != budgetsPassed;
    // The messages are both returned for message boxes and printed at the end of the text.
    if (!messages.isEmpty()) {
        out.messages.append(messages.text());
        doc.appendText(messages.text());
    }
    const ReportFormat format = recipe.format();
    // Applied after the messages are appended, so their text gets the report font too.
    if (format.fontHeight > 0) doc.setWholeFont(format.fontFamily, format.fontHeight);
    fitNumbersToCells(doc.text());
    if (format.reportNote) doc.appendNote(order->reportNote);
    out.filled = true;
    // A failed fill still keeps its text and counts as filled; only the window closes.
    out.closeRequested = !ok;
    out.order = order;
    // With PageCount::InPdf the page start table stays empty.
    if (count == PageCount::InBuild) out.pageStarts = defaultPageStarts(doc, format, reportPageDecor(host, *order, format));
    return out;
}

}  // namespace qel
