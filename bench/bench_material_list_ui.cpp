// The material list on a large database whose every material has its icon
// file: 1 to 4999 maker materials, the rest user materials (5000 on), as a
// database of years looks. Opening to the first painted screen, and
// closing, which mirrors the user materials' icons into CustMat. Time per
// material should stay flat from 10,000 to 50,000 materials.
// QEL_BENCH_MATERIALS caps the count (the CI smoke run keeps it small).
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "BenchWidgets.h"
#include "data/MaterialDoc.h"
#include "data/MaterialIcons.h"
#include "data/MaterialTransfer.h"
#include "data/ui/ViewMaterialDlg.h"
#include "platform/AtomicFile.h"
#include "platform/LongWork.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"

using namespace qel;

namespace {


int cappedCount(std::int64_t wanted) {
    const QByteArray cap = qgetenv("QEL_BENCH_MATERIALS");
    const int limit = cap.isEmpty() ? 1 << 30 : std::max(10, cap.toInt());
    return static_cast<int>(std::min<std::int64_t>(wanted, limit));
}

struct Database {
    QTemporaryDir root;
    QString material = root.filePath(QStringLiteral("Material/"));
    QString custMat = root.filePath(QStringLiteral("CustMat/"));
    CMaterialDoc doc;
    int count = 0;

    explicit Database(int n) : count(n) {
        QDir().mkpath(material);
        QDir().mkpath(custMat);
        QImage icon(kMaterialIconSize, kMaterialIconSize, QImage::Format_RGB32);
        for (int i = 1; i <= n; ++i) {
            const int number = i;  // maker numbers stop at 4999; the rest are user numbers
            auto m = std::make_unique<CMaterialObject>();
            m->code = QStringLiteral("QX%1").arg(number, 6, 10, QLatin1Char('0'));
            m->description = QStringLiteral("Outer frame 70 mm, series %1").arg((number * 7919) % 997);
            m->pictureName = QStringLiteral("MAT%1").arg(number);
            m->surchargeCategory = QStringLiteral("Cat%1").arg(number % 40);
            m->materialCategory = QStringLiteral("Outer");
            m->unit = QStringLiteral("Bar");
            m->barLength = 6500.0;
            m->sellingPrice = 13.33 + number % 50;
            m->addDefaultColours();
            icon.fill(QColor::fromHsv(number % 360, 160, 200));
            icon.save(material + m->pictureName + QStringLiteral(".bmp"), "BMP");
            doc.materials.insert(QString::number(number), std::move(m));
        }
        doc.nextMakerNumber = std::min(n + 1, kFirstUserMaterialNumber);
        doc.nextUserNumber = std::max(n + 1, kFirstUserMaterialNumber);
    }
};

// One database per size, made once (writing the icon files takes a while).
Database& database(int n) {
    static std::map<int, std::unique_ptr<Database>> made;
    auto& d = made[n];
    if (!d) d = std::make_unique<Database>(n);
    return *d;
}

void perMaterial(benchmark::State& state, int count) {
    state.counters["materials"] = count;
    state.counters["seconds_per_material"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// "&Material Database": made, filled (timer 50) and the first screen
// painted, icons and their size checks included.
void BM_MaterialListOpenToFirstPaint(benchmark::State& state) {
    Database& d = database(cappedCount(state.range(0)));
    bench::ImmediateTimers timers;
    platform::setTimerService(&timers);
    for (auto _ : state) {
        sharedMaterialIconCache().clear();  // as the run's first opening
        MaterialListContext ctx;
        ctx.doc = &d.doc;
        ctx.materialFolder = d.material;
        CViewMaterialDlg dlg(std::move(ctx));
        dlg.show();
        dlg.findChild<QTableView*>(QStringLiteral("materialTable"))->viewport()->repaint();
        benchmark::DoNotOptimize(dlg.icons().reads());
        dlg.hide();
    }
    platform::setTimerService(nullptr);
    perMaterial(state, d.count);
}

// Closing with no icon changed since the last closing: every user icon
// compared, none copied.
void BM_MaterialListCloseUnchanged(benchmark::State& state) {
    Database& d = database(cappedCount(state.range(0)));
    CMaterialCustDoc copies;
    mirrorUserMaterials(d.doc, copies, d.material, d.custMat);  // the last closing
    for (auto _ : state) {
        const UserMaterialMirror out = mirrorUserMaterials(d.doc, copies, d.material, d.custMat);
        if (out.copied != 0 || !out.failed.isEmpty()) {
            state.SkipWithError("icons copied that had not changed");
            break;
        }
    }
    perMaterial(state, d.count);
}

// Closing after ten icons were edited: those ten copied.
void BM_MaterialListCloseTenEdited(benchmark::State& state) {
    Database& d = database(cappedCount(state.range(0)));
    CMaterialCustDoc copies;
    mirrorUserMaterials(d.doc, copies, d.material, d.custMat);
    QImage icon(kMaterialIconSize, kMaterialIconSize, QImage::Format_RGB32);
    static int round = 0;  // every run writes new bytes
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        icon.fill(QColor(round & 0xFF, (round >> 8) & 0xFF, 77));  // a colour no earlier run wrote
        for (int i = 0; i < 10; ++i)
            icon.save(d.material + QStringLiteral("MAT%1.bmp").arg(kFirstUserMaterialNumber + i), "BMP");
        state.ResumeTiming();
        const UserMaterialMirror out = mirrorUserMaterials(d.doc, copies, d.material, d.custMat);
        if (out.copied != 10) {
            state.SkipWithError("not the ten edited icons copied");
            break;
        }
    }
    perMaterial(state, d.count);
}

// The first closing after an upgrade: CustMat is empty and every user
// icon is copied into it (45,001 of them at 50,000 materials).
void BM_MaterialListCloseFirstAfterUpgrade(benchmark::State& state) {
    Database& d = database(cappedCount(state.range(0)));
    std::int64_t copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir custMat(d.custMat);
        custMat.removeRecursively();
        QDir().mkpath(d.custMat);
        CMaterialCustDoc copies;
        state.ResumeTiming();
        const UserMaterialMirror out = mirrorUserMaterials(d.doc, copies, d.material, d.custMat);
        copied = out.copied;
        if (!out.failed.isEmpty()) {
            state.SkipWithError("icons not copied");
            break;
        }
    }
    state.counters["copied"] = static_cast<double>(copied);
    perMaterial(state, d.count);
}

// The yardstick of the first closing: the same icons copied by the one
// write path with a sync of each file, as the mirror did before.
void BM_IconsCopiedSyncingEachFile(benchmark::State& state) {
    Database& d = database(cappedCount(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(d.custMat).removeRecursively();
        QDir().mkpath(d.custMat);
        std::vector<FileToWrite> files;
        for (const QString& name : QDir(d.material).entryList(QDir::Files)) {
            if (name.mid(3).chopped(4).toInt() < kFirstUserMaterialNumber) continue;  // "MAT<n>.bmp": makers stay
            files.push_back({d.custMat + name, [from = d.material + name](QFileDevice& out, QString*) {
                                 QFile in(from);
                                 return in.open(QIODevice::ReadOnly) && out.write(in.readAll()) == in.size();
                             }});
        }
        state.ResumeTiming();
        const std::vector<bool> made = writeFilesAtomically(files, Together::EachAlone);
        state.counters["copied"] = static_cast<double>(std::count(made.begin(), made.end(), true));
    }
    perMaterial(state, d.count);
}

// The first closing over a CustMat of another program version: every copy
// there is compared by content once and takes its source's time.
void BM_MaterialListCloseOverOtherCopies(benchmark::State& state) {
    Database& d = database(cappedCount(state.range(0)));
    CMaterialCustDoc copies;
    mirrorUserMaterials(d.doc, copies, d.material, d.custMat);
    const QDateTime other = QDateTime::currentDateTime().addDays(-1);
    for (auto _ : state) {
        state.PauseTiming();
        copies.materials.forEachRecord([&](const QString&, CMaterialObject& m) {
            QFile f(d.custMat + m.pictureName + QStringLiteral(".bmp"));
            if (f.open(QIODevice::ReadWrite)) f.setFileTime(other, QFileDevice::FileModificationTime);
        });
        state.ResumeTiming();
        const UserMaterialMirror out = mirrorUserMaterials(d.doc, copies, d.material, d.custMat);
        if (out.copied != 0) {
            state.SkipWithError("icons of equal content copied");
            break;
        }
    }
    perMaterial(state, d.count);
}

// The seams of an import through "Update CP": every question answered Yes,
// the file and "UPDATE EXISTING MATERIALS" chosen, and the work waited for
// blocking, its end noted: what follows it is the window's thread alone.
struct ImportSeams : platform::MessageService, platform::WorkWaiter {
    QString file;
    QElapsedTimer clock;
    qint64 workEnded = 0;
    platform::MessageService* oldMessages = platform::setMessageService(this);
    platform::WorkWaiter* oldWaiter = platform::setWorkWaiter(this);
    platform::ModalHandler oldModal = platform::setModalHandler([this](QDialog& dlg) {
        dlg.findChild<QLineEdit*>(QStringLiteral("fileEdit"))->setText(file);
        auto* mode = dlg.findChild<QComboBox*>(QStringLiteral("importModeCombo"));
        mode->setCurrentIndex(mode->findText(QStringLiteral("UPDATE EXISTING MATERIALS")));
        return int(QDialog::Accepted);
    });
    ~ImportSeams() override {
        platform::setModalHandler(oldModal);
        platform::setWorkWaiter(oldWaiter);
        platform::setMessageService(oldMessages);
    }
    platform::MsgResult show(const QString&, platform::MsgButtons, platform::MsgIcon, const QString&) override {
        return platform::MsgResult::Yes;
    }
    void run(platform::LongTask& task) override {
        task.start();
        task.waitBlocking();
        workEnded = clock.nsecsElapsed();
    }
};

// A whole-database import (every line an existing material) through the
// list's "Update CP": timed is only the window's thread after the work,
// from the records' swap to the list and its choices shown again.
void BM_MaterialListAfterImport(benchmark::State& state) {
    Database& d = database(cappedCount(state.range(0)));
    bench::ImmediateTimers timers;
    platform::setTimerService(&timers);
    ImportSeams seams;
    seams.file = d.root.filePath(QStringLiteral("import.csv"));
    if (!exportMaterials(d.doc.materials, seams.file)) state.SkipWithError("no import file");
    MaterialListContext ctx;
    ctx.doc = &d.doc;
    ctx.materialFolder = d.material;
    CViewMaterialDlg dlg(std::move(ctx));
    dlg.show();
    auto* table = dlg.findChild<QTableView*>(QStringLiteral("materialTable"));
    auto* codes = dlg.findChild<QComboBox*>(QStringLiteral("codeCombo"));
    // Both lists looked through once, as a user finding a code does.
    codes->showPopup();
    codes->hidePopup();
    codes->lineEdit()->setText(QStringLiteral("QX0001"));
    codes->completer()->complete();
    codes->completer()->popup()->hide();
    for (auto _ : state) {
        seams.clock.start();
        dlg.updatePrices();
        table->viewport()->repaint();
        state.SetIterationTime(double(seams.clock.nsecsElapsed() - seams.workEnded) / 1e9);
    }
    state.counters["choices"] = codes->count();
    if (const QByteArray shots = qgetenv("QEL_SHOT_DIR"); !shots.isEmpty())
        dlg.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("i70-import-50000.png")));
    dlg.hide();
    platform::setTimerService(nullptr);
    perMaterial(state, d.count);
}

BENCHMARK(BM_MaterialListOpenToFirstPaint)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialListAfterImport)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_MaterialListCloseUnchanged)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialListCloseTenEdited)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialListCloseFirstAfterUpgrade)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_IconsCopiedSyncingEachFile)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaterialListCloseOverOtherCopies)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return qel::bench::runWidgetBenchmarks(argc, argv); }
