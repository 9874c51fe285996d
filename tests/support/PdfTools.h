#pragma once
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

namespace qel::test {

inline bool havePdfTools() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

}  // namespace qel::test

// The tests read the PDFs they make back with pdftotext; scripts/deps.sh
// installs it, so a machine without it fails them rather than skips them.
#define ASSERT_PDF_TOOLS() \
    ASSERT_TRUE(::qel::test::havePdfTools()) << "pdftotext is missing: scripts/deps.sh installs poppler-utils"
