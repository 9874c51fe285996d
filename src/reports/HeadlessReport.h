#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "reports/QEL2022Doc.h"
#include "reports/ReportFrame.h"

namespace qel {

struct PdfPass;
struct ReportKind;

// A report built without a window, as its window builds it (the same host
// and recipe, the frame's steps), for qelreport and the benchmarks.
struct HeadlessReport {
    // NoteOnly: the text went past a budget and is only its note.
    enum Status { Built = 0, CannotBuild = 1, WouldClose = 2, NoteOnly = 4 };
    Status status = CannotBuild;
    QString error;          // one line, when it cannot be built
    QStringList messages;   // what the window would have shown, in order
    std::unique_ptr<ReportRecipe> recipe;
    std::unique_ptr<CQEL2022Doc> doc;
    std::vector<PlacedRow> rows;  // every table row placed
    std::optional<ReportOrder> order;
    // {0, start of page 2, ..., end of text}: from the build, or, when the
    // build left them to the PDF, once writeReportOutputs wrote it.
    std::vector<int> pageStarts;
};

// Builds the report of the entry for the order (a report that stands on
// the merge list takes the host's list instead). Message boxes of the build
// are collected into messages, never shown. A build whose PDF is written
// next leaves the count to it (PageCount::InPdf): each window is then laid
// out once, as it is painted.
HeadlessReport buildHeadlessReport(ReportHost& host, const ReportKind& entry, const QString& orderNumber,
                                   PageCount count = PageCount::InBuild);

// What to write of a built report; empty paths are skipped.
struct ReportOutputs {
    QString pdf;
    QString rtf;
    QString rows;  // JSON: [{"marker": ..., "cells": [...]}, ...]
    QString xlsx;  // the workbook of a report that makes one
    // When given, what the PDF's pass learns (with a clock: the time its
    // layout took, apart from the painting).
    PdfPass* pdfPass = nullptr;
};

// Writes every output asked for, all of them whole or none: when one
// cannot be written, no output changes. A written PDF fills in the page
// starts the build left to it.
bool writeReportOutputs(HeadlessReport& report, const ReportHost& host, const ReportOutputs& outputs,
                        QString* error);

}  // namespace qel
