// Every number every record of every data file stores has its kind declared
// where its serialize() lists it: the number checks judge a value by that
// kind alone.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <map>

#include "app/DataFiles.h"
#include "platform/Archive.h"
#include "platform/Document.h"
#include "platform/FileVersions.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {
namespace {

// Every record class a data file can hold.
constexpr const char* kRecordClasses[] = {
    "CBalanceRuleObject",     "CCOParamObject",        "CColourReportParamObject", "CCustomerObject",
    "CDoorOrderObject",       "CDoorSystemObject",     "CFoldingDoorOrderObject",  "CFoldingDoorSystemObject",
    "CGlassRuleCategoryObject", "CGlassRuleObject",    "CGlassUpdateObject",       "CLenAdjRuleCatgObject",
    "CLenAdjRuleObject",      "CLengthObject",         "CLibraryObject",           "CMatInLenQObject",
    "CMatInPieceQObject",     "CMatLowThresholdQObject", "CMatRuleCategoryObject", "CMatRuleObject",
    "CMaterialColourObject",  "CMaterialObject",       "COrderMaterialObject",     "COrderObject",
    "CPatioOrderObject",      "CPatioSystemObject",    "CReportObject",            "CRuleCategoryObject",
    "CRuleObject",            "CSecGlzOrderObject",    "CSecGlzSystemObject",      "CSystemObject",
    "CT9Object",              "CUValueObject",         "CVerSldrOrderObject",      "CVerSldrSystemObject",
    "CWOParamObject",
};

// Reads a document as if from a file in which every list holds one record
// of each class it accepts and every number is 1, noting each number's
// path and declared kind on the way.
class KindRecorder final : public CArchive {
public:
    // The file's leading version, read as this program writes it.
    explicit KindRecorder(std::int32_t version) : CArchive(false), m_version(version) {}

    struct Seen {
        QString path;
        NumberKind kind;
    };
    std::vector<Seen> numbers;
    QSet<QString> classesMet;

    void i32(const char* n, std::int32_t& v) override {
        // Versions as this program writes them, so that no gated field is missed.
        const std::string_view name(n);
        v = name == "version" ? m_version : name == "itemVersion" ? kDesignItemVersion : 1;
        note(n);
    }
    void u32(const char* n, std::uint32_t& v) override {
        v = 1;
        note(n);
    }
    void u16(const char* n, std::uint16_t& v) override {
        v = 1;
        note(n);
    }
    void u8(const char* n, std::uint8_t& v) override {
        v = 1;
        note(n);
    }
    void f64(const char* n, double& v) override {
        v = 1.0;
        note(n);
    }
    void str(const char*, QString& v) override { v = QStringLiteral("1"); }
    void raw(const char*, void* data, std::size_t size) override { std::memset(data, 0, size); }
    void i32s(const char* n, std::int32_t* v, std::size_t count) override {
        std::fill(v, v + count, 1);
        note(n);
    }
    void f64s(const char* n, double* v, std::size_t count) override {
        std::fill(v, v + count, 1.0);
        note(n);
    }
    void count(const char*, std::uint32_t& n) override { n = 1; }
    void map(const char* n, ObjectMap& m) override {
        if (m_path.size() > 6) return;  // each kind is met long before
        for (const char* c : kRecordClasses) {
            std::unique_ptr<CObject> rec = ClassRegistry::create(QByteArray(c));
            if (!rec || !m.accepts(*rec)) continue;
            classesMet.insert(QLatin1String(c));
            m_path << QStringLiteral("%1/%2").arg(QLatin1String(n), QLatin1String(c));
            rec->serialize(*this);
            m_path.removeLast();
            m.set(QString::number(m.size() + 1), std::move(rec));
        }
    }
    void map(const char*, TextMap&) override {}
    void object(const char*, std::unique_ptr<CObject>&) override {}

private:
    void note(const char* n) { numbers.push_back({(m_path + QStringList{QLatin1String(n)}).join(QLatin1Char(' ')), declaredKind()}); }
    QStringList m_path;
    std::int32_t m_version;
};

TEST(DeclaredKinds, EveryNumberOfEveryRecordOfEveryDataFile) {
    QSet<QString> met;
    std::map<QString, NumberKind> byPath;
    for (const DataFileRow& row : dataFiles()) {
        SCOPED_TRACE(row.fileName);
        std::unique_ptr<CDocument> doc = row.make();
        KindRecorder r(row.versioned                               ? row.versioned->written
                       : row.kind == DataFileKind::Company ? kCompanyFileVersion
                                                                 : kLibraryFileVersion);
        doc->serialize(r);
        EXPECT_FALSE(r.numbers.empty());
        for (const KindRecorder::Seen& s : r.numbers) {
            EXPECT_NE(s.kind, NumberKind::None) << "no kind declared for " << s.path.toStdString();
            byPath[QLatin1String(row.fileName) + QLatin1Char(' ') + s.path] = s.kind;
        }
        met += r.classesMet;
    }
    // Records a file holds as single objects rather than in lists.
    for (const char* c : kRecordClasses) {
        if (met.contains(QLatin1String(c))) continue;
        std::unique_ptr<CObject> rec = ClassRegistry::create(QByteArray(c));
        ASSERT_TRUE(rec) << c;
        KindRecorder r(kSystemFileVersion);
        rec->serialize(r);
        for (const KindRecorder::Seen& s : r.numbers)
            EXPECT_NE(s.kind, NumberKind::None) << "no kind declared for " << c << " " << s.path.toStdString();
    }

    // The same record in two lists: the order's own in-length lines keep a
    // length in `quantity`, every other list a count of pieces.
    int lines = 0;
    for (const auto& [path, kind] : byPath) {
        if (!path.endsWith(QLatin1String("COrderMaterialObject quantity"))) continue;
        ++lines;
        const bool orderLengths = path.contains(QLatin1String("COrderObject additionalInLength/"));
        EXPECT_EQ(kind, orderLengths ? NumberKind::Length : NumberKind::Pieces) << path.toStdString();
    }
    EXPECT_GT(lines, 2);
}

}  // namespace
}  // namespace qel
