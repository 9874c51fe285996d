#include <gtest/gtest.h>

#include <limits>

#include "data/DoorSystemObject.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/WinSystemObject.h"
#include "support/AllAtOnce.h"
#include "takeoff/NumberChecks.h"

namespace qel {
namespace {

// The notes are written on workers, and two works may overlap: threads
// naming the numbers of every family's system at once name each as the
// sheet shows it, the same on every thread and as one thread alone does.
TEST(FieldPlaces, ThreadsNamingAtOnceAgree) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    CSystemObject window;
    window.vent.dummyLabour = kInf;
    CDoorSystemObject door;
    door.hingeLockStile = kInf;
    CFoldingDoorSystemObject folding;
    folding.memberBlock(QStringLiteral("H"))->overlap = kInf;
    const CObject* const records[] = {&window, &door, &folding};
    const auto texts = test::onThreadsAtOnce(4, [&](std::size_t) {
        QStringList said;
        for (int round = 0; round < 20; ++round)
            for (const CObject* r : records) {
                const auto p = recordNumberProblem(*r);
                said << (p ? p->text() : QString());
            }
        return said;
    });
    QStringList alone;
    for (int round = 0; round < 20; ++round)
        for (const CObject* r : records) alone << recordNumberProblem(*r)->text();
    EXPECT_TRUE(alone[0].contains(QLatin1String("Dummy Vent Labour too large (System Dialog, page \"System Table\"")))
        << alone[0].toStdString();
    EXPECT_TRUE(alone[2].contains(QLatin1String("Folding Door System Dialog, page \"H Length Material\"")))
        << alone[2].toStdString();
    for (const QStringList& said : texts) EXPECT_EQ(said, alone);
}

}  // namespace
}  // namespace qel
