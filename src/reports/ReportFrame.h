#pragma once
#include <QByteArray>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/Problems.h"
#include "platform/Services.h"
#include "reports/ReportKinds.h"
#include "reports/RtfReader.h"

namespace qel {

class COrderObject;
class CQEL2022Doc;
class CostedReportHost;
class TakeoffServices;

// What the report frame needs to know of an order.
struct ReportOrder {
    QString number;
    QString customerName;
    QString reference;
    QString date;        // as stored in the order
    QString reportNote;  // the note Insert Note edits, printed bold at the end
    // A report over the merge list: the orders it stands on, in list order
    // (number is then these joined by ", "); empty for one order.
    QStringList merged;
};

// What a report window needs from the program that hosts it (the main
// window): the loaded order, the order's report note, the common notes of
// the system file, the Reports folder and the program version.
class ReportHost {
public:
    virtual ~ReportHost() = default;
    // The order document's current order number; empty when none is loaded.
    virtual QString currentOrderNumber() const = 0;
    // The order with that number, or nothing when the order file lacks it.
    virtual std::optional<ReportOrder> findOrder(const QString& number) const = 0;
    // Stores an edited report note in the order (in memory; saved with the order file).
    virtual void setReportNote(const QString& number, const QString& note) = 0;
    // The common report notes kept in the system file, in key order.
    virtual QStringList commonNotes() const = 0;
    virtual void setCommonNotes(const QStringList& notes) = 0;
    virtual QString reportsFolder() const = 0;
    virtual QString programVersion() const = 0;
    // The company's name and telephone (the company file) and the data
    // root, for the page lines that show them; empty when unknown.
    virtual QString companyName() const { return {}; }
    virtual QString companyTelephone() const { return {}; }
    virtual QString dataRoot() const { return {}; }
    // What priced reports need besides (the order record, the take-off
    // services); null for a host that offers none.
    virtual CostedReportHost* costing() { return nullptr; }
    // What the reports read beyond the order's texts: the take-off services
    // over the open documents; null when the host has none.
    virtual const TakeoffServices* services() const { return nullptr; }
    // The Order folder (item pictures); empty when unknown.
    virtual QString orderFolder() const { return {}; }
    // The Excel folder (workbooks the reports write); empty when unknown.
    virtual QString excelFolder() const { return {}; }
    // The order numbers chosen for the merged quotation, in the order chosen.
    virtual QStringList mergeList() const { return {}; }
};

// The footer lines, one row each of the table in ReportText.
enum class FooterStyle {
    Quotation,         // " %s Ref: %s ONo: %s ODate: %s Pg: %d  %s QELVer:%s"
    Customer,          // "   Customer : %s  Order Ref : %s  Order No : %s  Page : %d  %s"
    Cutting,           // " Customer: %s  Ref: %s  ONo: %s  ODate: %s Pg: %d  %s"
    CustomerWithRoot,  // the customer line, two spaces and the data root
    Merged,            // "   Merged Orders %s :   Page : %d : %s", the orders as "No : 1, 2"
    None,              // no footer line, no rule
};

// What stands at the top of every printed page.
enum class PageHeader {
    Picture,      // the header picture band
    TextLine,     // the format's header text with a rule under it
    CompanyLine,  // "   Company Name : %s     Tel No. : %s" when the company has a name, ruled under
    None,
};

// How a report looks on paper.
struct ReportFormat {
    // The whole room between header and footer, for reports whose pages are
    // cut only where they are full.
    static constexpr double kWholePage = 100;
    double pageHeightInches = 9.2;             // the most text one page holds
    QMarginsF marginsTwips{720, 2160, 720, 720};  // left, top, right, bottom
    QString fontFamily = QStringLiteral("Verdana");
    double fontHeight = 14;  // logical units; 0 keeps the template's fonts
    FooterStyle footer = FooterStyle::Quotation;
    PageHeader header = PageHeader::Picture;
    QString headerText;  // for PageHeader::TextLine
    bool reportNote = true;  // the order's report note printed at the end

    // The page of the reports that print an item card on each row: 9.4 in
    // of text under the header picture, narrow right and bottom margins.
    static ReportFormat cardPage(double fontHeight, FooterStyle footer) {
        ReportFormat f;
        f.marginsTwips = QMarginsF(720, 2160, 360, 360);
        f.pageHeightInches = 9.4;
        f.fontFamily = QStringLiteral("Verdana");
        f.fontHeight = fontHeight;
        f.footer = footer;
        return f;
    }
};

// The non-fatal problems of a report run, the take-off's included, each
// once; shown in one box at the end and printed.
using ReportMessages = Problems;

// The order record a recipe fills from, found through the priced reports'
// host or the take-off services; null, with "Order not found.!!!" among the
// messages, when there is none under that number.
const COrderObject* findReportOrder(CostedReportHost* costing, const QString& number, ReportMessages& messages);
const COrderObject* findReportOrder(const TakeoffServices* services, const QString& number,
                                    ReportMessages& messages);

// What a report stands on: the loaded order, or the orders of the merge list.
enum class ReportSubject { LoadedOrder, MergeList };

// The template and report kind of one form of a recipe that serves
// several kinds, in a table by form; the title is the kind's.
struct ReportKindTexts {
    const char* templateFile;
    ReportId kind;
    QString templateName() const { return QLatin1String(templateFile); }
};

// One report: its template and how it fills it.
class ReportRecipe {
public:
    virtual ~ReportRecipe() = default;
    virtual ReportSubject subject() const { return ReportSubject::LoadedOrder; }
    // The template's file name in the Reports folder, e.g. "QuotView.rtf";
    // empty for a report written into an empty text.
    virtual QString templateName() const = 0;
    // The kind of report it makes (its row of the table of kinds).
    virtual ReportId reportId() const = 0;
    // The window's caption: the row's title.
    QString title() const { return reportTitle(reportId()); }
    virtual ReportFormat format() const { return {}; }
    // Fills the loaded template for the order. Returns false on a fatal
    // problem (the report window then closes itself).
    virtual bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) = 0;
    // A report that also makes a workbook gives the bytes of its last one;
    // others give none.
    virtual QByteArray workbook(QString* error) const {
        if (error) *error = QStringLiteral("the report makes no workbook");
        return {};
    }

protected:
    // The template read as the block pasted once per item or door, in the
    // report's font: the text each copy adds has it already, and the font
    // is not merged again into the whole long text at the end. The error
    // names the file.
    rtf::ReadResult readItemBlock(const QString& reportsFolder) const;
};

struct ReportBuild {
    bool filled = false;          // the template was read and filled
    bool closeRequested = false;  // the close flag: the window closes itself
    // A budget was passed: the text is its note (what stands in for the report).
    bool noteOnly = false;
    std::vector<int> pageStarts;  // {0, start of page 2, ..., end of text}
    std::optional<ReportOrder> order;  // what the report was built on
    // The build's message boxes, in order, for the window to show after it
    // (the build may run on a worker, which shows nothing).
    QStringList messages;
    platform::MsgIcon messageIcon = platform::MsgIcon::None;
};

// The orders of the host's merge list that the order file still holds, as
// one report order; none when no order of the list is left.
std::optional<ReportOrder> mergedReportOrder(const ReportHost& host);

// Rebuilds the whole report text from its template: order look-up (the
// loaded order, or the merge list for a recipe that stands on it; "Order
// not found.!!!"), template, the recipe's filling, the report messages (one
// message, then appended), the whole-text font, the bold report note,
// the page start table on the default page (A4).
ReportBuild buildReport(CQEL2022Doc& doc, ReportRecipe& recipe, const ReportHost& host, const QString& orderNumber);
// Whether a build counts its pages, or leaves them to the PDF written
// after it, which counts them as it paints (no page start table then).
enum class PageCount { InBuild, InPdf };
// The same without a message box: the messages stay in the result (for a
// build on a worker); showReportMessages() shows them afterwards.
ReportBuild buildReportText(CQEL2022Doc& doc, ReportRecipe& recipe, const ReportHost& host,
                            const QString& orderNumber, PageCount count = PageCount::InBuild);
void showReportMessages(const ReportBuild& build);

}  // namespace qel
