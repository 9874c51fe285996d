#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "reports/QEL2022Doc.h"
#include "reports/ReportFrame.h"

namespace qel {

struct ReportKind;

// A report built without a window, as its window builds it (the same host
// and recipe, the frame's steps), for qelreport and the benchmarks.
struct HeadlessReport {
    enum Status { Built = 0, CannotBuild = 1, WouldClose = 2 };
    Status status = CannotBuild;
    QString error;          // one line, when it cannot be built
    QStringList messages;   // what the window would have shown, in order
    std::unique_ptr<ReportRecipe> recipe;
    std::unique_ptr<CQEL2022Doc> doc;
    std::vector<PlacedRow> rows;  // every table row placed
    std::optional<ReportOrder> order;
    std::vector<int> pageStarts;
};

// Builds the report of the entry for the order (a report that stands on
// the merge list takes the host's list instead). Message boxes of the build
// are collected into messages, never shown.
HeadlessReport buildHeadlessReport(ReportHost& host, const ReportKind& entry, const QString& orderNumber);

// What to write of a built report; empty paths are skipped.
struct ReportOutputs {
    QString pdf;
    QString rtf;
    QString rows;  // JSON: [{"marker": ..., "cells": [...]}, ...]
    QString xlsx;  // the workbook of a report that makes one
};

// Writes every output asked for, all of them whole or none: when one
// cannot be written, no output changes.
bool writeReportOutputs(const HeadlessReport& report, const ReportHost& host, const ReportOutputs& outputs,
                        QString* error);

}  // namespace qel
