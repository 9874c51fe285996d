/*
 * Builds the folding-door report and its workbook together. For each usable folding door, fill
 * appends a copy of the item block from the Reports folder, places the door's picture and
 * production lines, copies the door's style sheet from its system's workbook into one new
 * WorkbookWriter, and fills that sheet's cells. Each system workbook is opened at most once per
 * run and cached by system name, so an unreadable one repeats its error for every door on that
 * system. After the doors, the writer's initial sheet is dropped if any sheet was copied, save
 * writes the book when an Excel folder is set, and workbook() hands out the bytes of the last
 * run's book.
 */
#include "reports/fdexcel/FDExcelRecipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <new>

#include "costing/ItemNumbers.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/OrderFamilies.h"
#include "data/OrderObject.h"
#include "data/PictureFile.h"
#include "data/ReportParameters.h"
#include "orderentry/OrderSheet.h"
#include "platform/Services.h"
#include "reports/CostedReportHost.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportTemplates.h"
#include "reports/RtfReader.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/workorder/FamilySections.h"
#include "reports/workorder/WorkOrderRecipe.h"
#include "reports/workorder/WorkOrderText.h"
#include "takeoff/StylePictures.h"
#include "takeoff/TakeoffServices.h"
#include "workbook/WorkbookReader.h"
#include "workbook/WorkbookWriter.h"

namespace qel {
namespace {

// Markers inside each appended item block; Occurrence::Last makes every write land in the block of
// the current door.
const QString kPicture = QStringLiteral("WOPIC");
const QString kEnd = QStringLiteral("WindowEnd");
// The most characters each part of the workbook name keeps.
constexpr int kNamePart = 80;

// Each character other than a letter, digit, blank, "-", "_" or "." becomes "_". Leading dots and
// blanks are then dropped, and the result is cut to kNamePart characters. For example, "..A/B 1"
// gives "A_B 1", and an empty part stays empty, so two empty parts give "Ord__.xlsx".
QString safePart(const QString& text) {
    QString out;
    for (QChar c : text)
        out += c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.' ? c : QChar(u'_');
    while (!out.isEmpty() && (out.front() == u'.' || out.front() == u' ')) out.remove(0, 1);
    return out.left(kNamePart);
}

// A system's workbook, read once per run.
struct SystemWorkbook {
    QString path;   // the file read, or where it was looked for
    QString error;  // the message of a door on this system; empty when read
    workbook::WorkbookReader reader;
};

// Always returns a workbook record. On failure its error is set, and its path tells where the file
// was looked for.
std::unique_ptr<SystemWorkbook> openSystemWorkbook(const QString& reportsFolder, const QString& system) {
    auto out = std::make_unique<SystemWorkbook>();
    // The .xlsm path is named in the missing-file message, whichever extensions were tried.
    const QString shown = QDir(reportsFolder).filePath(system + QStringLiteral(".xlsm"));
    const auto missing = [&] {
        out->path = shown;
        out->error = QStringLiteral("System File %1 not present.!!!\n\nCannot Generate Excel report.!!!")
                         .arg(QDir::toNativeSeparators(shown));
        return std::move(out);
    };
    // The system's name names a file of the Reports folder only as a bare name.
    if (reportsFolder.isEmpty() || !isBareFileName(system + QStringLiteral(".xlsx"))) return missing();
    QString path;
    // .xlsx is tried first, so when both files exist the .xlsm is never read.
    for (const char* ext : {".xlsx", ".xlsm"}) {
        const QString p = reportFilePath(reportsFolder, system + QLatin1String(ext));
        if (QFileInfo(p).isFile()) {
            path = p;
            break;
        }
    }
    if (path.isEmpty()) return missing();
    out->path = path;
    QString why;
    // A file that exists but will not open keeps its path and gets a read error carrying the
    // reader's reason.
    if (!out->reader.open(path, &why))
        out->error = QStringLiteral("System File %1 cannot be read (%2).!!!\n\nCannot Generate Excel report.!!!")
                         .arg(QDir::toNativeSeparators(path), why);
    return out;
}

// Each titled row goes in before the last kEnd, which is inside the block of the door being
// written.
void display(CQEL2022Doc& doc, const QString& title, const QString& text) {
    for (const TitledRow& r : titledRows(title, text)) doc.AddLineAndReplace(kEnd, {r.title, r.text}, Occurrence::Last);
}

}  // namespace

void writeFoldingDoorCells(workbook::WorkbookWriter& book, int sheet, const FoldingDoorSections& fd,
                           const QString& customer, const QString& colour) {
    const FamilyHeader& h = fd.header;
    book.setText(sheet, 1, 2, customer);
    book.setInteger(sheet, 2, 8, h.width);
    book.setInteger(sheet, 2, 9, h.height);
    book.setInteger(sheet, 2, 10, h.cillHeight);
    book.setText(sheet, 3, 2, colour);
    book.setText(sheet, 2, 1, QStringLiteral("System:"));
    book.setText(sheet, 2, 2, h.systemName);
    book.setReal(sheet, 20, 2, fd.outerWidth);
    book.setReal(sheet, 20, 3, fd.outerHeight);
    book.setText(sheet, 20, 4, fd.cutStyle);
    for (const FamilyLeaf& l : fd.leaves) {
        // Each leaf's row is 21 plus its number, e.g. leaf 3 goes to row 24.
        const int row = 21 + l.number;
        book.setInteger(sheet, row, 2, qint64(l.railLength));
        book.setReal(sheet, row, 3, l.height);
        book.setText(sheet, row, 4, l.members());
    }
    if (fd.midRail) {
        // With a mid rail, rows 32 and 33 both get the glass text, width and leaf count, and
        // differ only in the top and bottom glass height.
        for (const auto& [row, height] : {std::pair{32, fd.topGlassHeight}, std::pair{33, fd.bottomGlassHeight}}) {
            book.setText(sheet, row, 1, h.glassText);
            book.setReal(sheet, row, 2, fd.glassWidth);
            book.setReal(sheet, row, 3, height);
            book.setInteger(sheet, row, 4, h.leaves);
        }
    } else {
        // Without a mid rail, row 30 gets the glass label and text, row 31's first cell is
        // blanked, and only row 32 carries the sizes.
        book.setText(sheet, 30, 1, QStringLiteral("Glass"));
        book.setText(sheet, 30, 2, h.glassText);
        book.setText(sheet, 31, 1, QString());
        book.setReal(sheet, 32, 2, fd.glassWidth);
        book.setReal(sheet, 32, 3, fd.glassHeight);
        book.setInteger(sheet, 32, 4, h.leaves);
    }
}

QString orderWorkbookName(const QString& orderNumber, const QString& customer) {
    return QStringLiteral("Ord_%1_%2.xlsx").arg(safePart(orderNumber), safePart(customer));
}

FDExcelRecipe::FDExcelRecipe(ReportHost& host) : m_host(host) {}
FDExcelRecipe::~FDExcelRecipe() = default;

ReportFormat FDExcelRecipe::format() const {
    ReportFormat f;
    f.marginsTwips = QMarginsF(1080, 720, 720, 720);
    f.fontFamily = QStringLiteral("Verdana");
    f.fontHeight = 14;
    f.footer = FooterStyle::Quotation;
    f.header = PageHeader::TextLine;
    f.headerText = m_header;
    return f;
}

bool FDExcelRecipe::fill(CQEL2022Doc& doc, const ReportOrder& reportOrder, ReportMessages& messages) {
    // Nothing of an earlier run carries over: its workbook, sheet or path.
    m_book.reset();
    m_savedPath.clear();
    CostedReportHost* costing = m_host.costing();
    const COrderObject* order = findReportOrder(costing, reportOrder.number, messages);
    // With no order, fill returns true without creating a workbook, so workbook() then reports an
    // error.
    if (!order) return true;
    // format() copies m_header into the page header, so the header shows the order filled last.
    m_header = WorkOrderRecipe::headerText(order->customerName, order->orderReference, joinLines(order->customerNote));
    doc.clear();
    const auto doors = familyItems<ItemFamily::FoldingDoor>(*order).map.inKeyOrder();
    // With no folding doors, no workbook is made and save is never reached.
    if (doors.empty()) {
        messages.add(QStringLiteral("Order does not have Folding Doors.!!!"));
        return true;
    }

    // The item block is read once and appended for each door. A read failure stops the report
    // before any workbook exists.
    const rtf::ReadResult block = readItemBlock(m_host.reportsFolder());
    if (!block.ok()) {
        messages.add(block.error);
        return false;
    }

    const ReportParameters parameters = parametersOf(*order);
    const TakeoffServices& services = costing->takeoffServices();
    m_book = std::make_unique<workbook::WorkbookWriter>();
    // Keyed by system name. operator[] inserts a null entry for a name not seen yet, and that
    // entry is opened once below.
    QHash<QString, std::shared_ptr<SystemWorkbook>> workbooks;
    bool firstBlock = true, systemMissing = false;
    int copied = 0;

    ItemNumberCheck numbers(services);
    bool close = false;
    numbers.forEachUsable(familyItems<ItemFamily::FoldingDoor>(*order), messages, close, [&](const QString& key,
                                                                       const CFoldingDoorOrderObject& door,
                                                                       std::int32_t) {
        const CFoldingDoorOrderObject* item = &door;
        std::shared_ptr<SystemWorkbook>& source = workbooks[item->systemName];
        if (!source) source = openSystemWorkbook(m_host.reportsFolder(), item->systemName);
        // A door on a failed system only repeats the message; it gets no block in the document and
        // no sheet.
        if (!source->error.isEmpty()) {
            messages.add(source->error);
            return;
        }
        // The door's style sheet, after the sheets of the doors before it.
        const QString style = orderentry::bareStyle(item->styleCode);
        int sheet = -1;
        if (const workbook::Worksheet* s = source->reader.sheet(style)) {
            try {
                // Each copy is appended after the sheets already in the book, so the sheets follow
                // the order in which doors are visited.
                sheet = m_book->copySheet(*s, source->reader.styles(), m_book->sheetCount());
                ++copied;
            } catch (const std::bad_alloc&) {
                // One oversized sheet costs its door, not the report or the program.
                messages.add(QStringLiteral("Sheet %1 of %2 is too large to copy; door %3 is left out of the workbook.")
                                 .arg(style, QDir::toNativeSeparators(source->path), key));
            }
        } else {
            // A missing style sheet still lets the door's block and lines be written; only its
            // cells are skipped, because sheet stays -1.
            messages.add(QStringLiteral("No sheet %1 in %2").arg(style, QDir::toNativeSeparators(source->path)));
        }

        // The flag is false only for the first door's block.
        doc.appendBlock(block.content, !firstBlock);
        firstBlock = false;
        // Only the exact text "Yes" counts as a mid rail and selects picture variant 1; any other
        // value selects variant 0.
        const bool midRail = item->midRailChoice == QLatin1String("Yes");
        // The built-in picture only: no picture file is tried.
        const QImage picture = GetFDoorBMP(style, midRail ? 1 : 0);
        // A style for which isNotAFoldingDoor is true gets a card instead of the picture. A null
        // picture for a folding door leaves the marker to be cleared below.
        if (isNotAFoldingDoor(style))
            doc.insertCardAt(kPicture, notAFoldingDoorCard(picture), Occurrence::Last);
        else if (!picture.isNull())
            doc.insertPictureAt(kPicture, picture, Occurrence::Last);
        if (!item->additionalNotes.trimmed().isEmpty()) {
            QString note = item->additionalNotes.trimmed();
            // Later lines of the note are indented by a tab under the title's text.
            note.replace(QLatin1Char('\n'), QStringLiteral("\n\t"));
            display(doc, QStringLiteral("Order Note"), note);
        }
        const CFoldingDoorSystemObject* system = services.GetFDSystemObject(item->systemName);
        // A missing system still leaves the door's block with its picture and note, and makes fill
        // return false.
        if (!system) {
            messages.add(QStringLiteral("System Not Found..!!! Ignore the Report..!!!"));
            systemMissing = true;
        } else {
            // A nonzero colour override replaces the item's colour in the sections, while the
            // sheet still receives the item's own colour.
            const QString colour = parameters.colourOverride != 0 ? parameters.overallColour : item->colour;
            Problems problems;
            const FoldingDoorSections fd = foldingDoorSections(*item, *system, services, colour, problems);
            for (const SectionLine& l : fd.lines) display(doc, l.title, l.text);
            if (sheet >= 0) writeFoldingDoorCells(*m_book, sheet, fd, order->customerName, item->colour);
            for (const QString& text : problems.texts()) messages.add(text);
        }
        // Clearing both markers here means the next door's Occurrence::Last writes can only reach
        // its own block.
        doc.ReplaceString(kPicture, QString(), Occurrence::Last);
        doc.ReplaceString(kEnd, QString(), Occurrence::Last);
    });
    // The new workbook's own empty sheet goes once a door's sheet is in.
    if (copied > 0) m_book->removeSheet(0);
    // The book is saved even when some doors were left out; if no sheet was copied, it keeps its
    // initial empty sheet.
    save(reportOrder.number, order->customerName, messages);
    return !systemMissing;
}

void FDExcelRecipe::save(const QString& orderNumber, const QString& customer, ReportMessages& messages) {
    // With no Excel folder or no book, nothing is written and savedPath stays empty.
    if (m_saving.excelFolder.isEmpty() || !m_book) return;
    const QString path = QDir(m_saving.excelFolder).filePath(orderWorkbookName(orderNumber, customer));
    QString why;
    // On a failed save, savedPath stays empty and nothing is opened.
    if (!m_book->save(path, &why)) {
        messages.add(QStringLiteral("Error exporting xlsx as pdf file.!!!\n%1: %2").arg(QDir::toNativeSeparators(path), why));
        return;
    }
    m_savedPath = path;
    // The file is opened only when asked. If opening fails, the saved file stays and only a
    // message is added.
    if (m_saving.openWithDesktop && !platform::programs().openFile(path))
        messages.add(QStringLiteral("The workbook is saved as %1; no program on this computer opens it.")
                         .arg(QDir::toNativeSeparators(path)));
}

QByteArray FDExcelRecipe::workbook(QString* error) const {
    // m_book is null before the first fill, and after a run that stopped before the book was made.
    if (!m_book) {
        if (error) *error = QStringLiteral("no workbook was made: the order has no folding doors");
        return {};
    }
    return m_book->toBytes(error);
}

}  // namespace qel
