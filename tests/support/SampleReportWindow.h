#pragma once
#include "support/SampleData.h"
#include "support/SmallQuotationWindow.h"

namespace qel::test {

// The report windows over the sample data set on disk; `order` loaded (none
// for reports that stand on the merge list).
inline void openSampleRoot(ReportWindowFixture& f, const QString& order) {
    f.openRoot(
        [](const QString& root) {
            QString error;
            ASSERT_TRUE(sample::writeSampleDataSet(root, &error)) << error.toStdString();
        },
        order);
}

}  // namespace qel::test
