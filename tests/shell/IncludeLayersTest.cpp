/*
 * Checks the layering of the source tree's top-level folders from their #include lines.
 * readIncludes walks every .h and .cpp under src/, found through QEL_TEST_SOURCE_DIR, and records
 * one arrow per pair of distinct folders, kept with the first include line seen that makes it.
 * findCircle runs a depth-first search over those arrows. The fixture's tests forbid any arrow
 * into app, any circle of folders, and any arrow from platform or shell to another folder. The
 * last two tests feed hand-made graphs and a temporary tree, so the checks are shown to find what
 * they look for.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace qel::shell {
namespace {

// The folders of src/ and which of them each includes, read from the
// #include lines of every source (ui files too).
struct IncludeGraph {
    std::set<QString> folders;
    // from folder -> to folder -> the first include line that makes the arrow
    std::map<QString, std::map<QString, QString>> arrows;
};

// Returns empty when the variable is unset, which SetUp turns into a skip; otherwise it returns
// the src folder beside the tests folder, e.g. /repo/tests gives /repo/src.
QString sourceRoot() {
    const QString tests = qEnvironmentVariable("QEL_TEST_SOURCE_DIR");
    if (tests.isEmpty()) return {};
    return QDir::cleanPath(tests + QStringLiteral("/../src"));
}

IncludeGraph readIncludes(const QString& root) {
    IncludeGraph g;
    const QDir src(root);
    // Only the immediate subfolders of src count as folders; an include whose first path part is
    // anything else is dropped below.
    for (const QString& d : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) g.folders.insert(d);
    // Matches only quoted includes with a slash and captures their first path part; spaces around
    // # and include are allowed. Angle-bracket includes and quoted ones without a slash never
    // match.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/[^"]+")"));
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        const qsizetype slash = rel.indexOf(QLatin1Char('/'));
        if (slash < 0) continue;  // main.cpp stands above every folder
        const QString from = rel.left(slash);
        QFile f(path);
        // A file that cannot be opened is skipped without a failure.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const auto m = include.match(line);
            if (!m.hasMatch()) continue;
            const QString to = m.captured(1);
            // A folder including itself and includes into paths that are not folders of src make
            // no arrow.
            if (to == from || !g.folders.count(to)) continue;
            // try_emplace keeps the first line found for an arrow; which line is first follows
            // QDirIterator's traversal order.
            g.arrows[from].try_emplace(to, rel + QStringLiteral(": ") + line.trimmed());
        }
    }
    return g;
}

// A circle of folders, as the path that closes it; empty when there is none.
std::vector<QString> findCircle(const IncludeGraph& g) {
    std::map<QString, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<QString> path;
    std::vector<QString> circle;
    // A neighbour already on the path closes a circle: the path from that neighbour to the end,
    // plus the neighbour again, so the first and last names are equal. For example, a to b to c to
    // a gives a, b, c, a. state[to] inserts 0 for a folder not seen before.
    std::function<bool(const QString&)> visit = [&](const QString& at) {
        state[at] = 1;
        path.push_back(at);
        if (const auto a = g.arrows.find(at); a != g.arrows.end())
            for (const auto& [to, line] : a->second) {
                if (state[to] == 1) {
                    auto start = std::find(path.begin(), path.end(), to);
                    circle.assign(start, path.end());
                    circle.push_back(to);
                    return true;
                }
                if (state[to] == 0 && visit(to)) return true;
            }
        // On the way back the folder is marked done, so later searches never enter it again.
        path.pop_back();
        state[at] = 2;
        return false;
    };
    // Starts from each folder in sorted order and stops at the first circle found; a folder with
    // no arrows finishes at once.
    for (const QString& f : g.folders)
        if (state[f] == 0 && visit(f)) break;
    return circle;
}

class IncludeLayers : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the fixture's tests when the variable is unset or does not lead to a folder
        // holding app.
        root = sourceRoot();
        if (root.isEmpty() || !QDir(root).exists(QStringLiteral("app")))
            GTEST_SKIP() << "QEL_TEST_SOURCE_DIR does not lead to src/";
        graph = readIncludes(root);
    }
    QString root;
    IncludeGraph graph;
};

TEST_F(IncludeLayers, NoFolderIncludesTheMainWindowsFolder) {
    // readIncludes never records a folder's arrow to itself, so includes inside app itself never
    // show here.
    for (const auto& [from, arrows] : graph.arrows)
        if (const auto a = arrows.find(QStringLiteral("app")); a != arrows.end())
            ADD_FAILURE() << "only app/ may know app/: " << a->second.toStdString();
}

TEST_F(IncludeLayers, TheFoldersFormNoCircle) {
    const std::vector<QString> circle = findCircle(graph);
    if (circle.empty()) return;
    std::string text;
    // Each consecutive pair of the circle is an arrow, the closing pair included, because the path
    // was built along arrows; so at() finds a line for it.
    for (std::size_t i = 0; i + 1 < circle.size(); ++i)
        text += "\n  " + graph.arrows.at(circle[i]).at(circle[i + 1]).toStdString();
    ADD_FAILURE() << "a circle of folders:" << text;
}

TEST_F(IncludeLayers, TheShellAndThePlatformKnowNoSubsystem) {
    // platform and shell may include each other and themselves, and nothing else.
    const std::set<QString> below = {QStringLiteral("platform"), QStringLiteral("shell")};
    for (const QString& folder : below)
        if (const auto a = graph.arrows.find(folder); a != graph.arrows.end())
            for (const auto& [to, line] : a->second)
                if (!below.count(to)) ADD_FAILURE() << line.toStdString();
}

// The checks themselves find what they are for.
TEST(IncludeGraphCircle, IsFoundAndNamedByItsLines) {
    IncludeGraph g;
    g.folders = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    g.arrows[QStringLiteral("a")][QStringLiteral("b")] = QStringLiteral("a/x.cpp: #include \"b/y.h\"");
    g.arrows[QStringLiteral("b")][QStringLiteral("c")] = QStringLiteral("b/y.cpp: #include \"c/z.h\"");
    EXPECT_TRUE(findCircle(g).empty());
    g.arrows[QStringLiteral("c")][QStringLiteral("a")] = QStringLiteral("c/z.cpp: #include \"a/x.h\"");
    const std::vector<QString> circle = findCircle(g);
    // Three arrows make a circle of three folders, returned as four names.
    ASSERT_EQ(circle.size(), 4u);
    EXPECT_EQ(circle.front(), circle.back());
}

TEST(IncludeGraphRead, TakesUiFilesAndIgnoresIncludesOfTheSameFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    for (const char* d : {"low/ui", "high"}) root.mkpath(QLatin1String(d));
    const auto write = [&root](const char* name, const char* text) {
        QFile f(root.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The high include is written with spaces to exercise the pattern's \s*; the angle-bracket
    // include is ignored, and the include of low itself is skipped.
    write("low/ui/Dialog.cpp", "#include \"low/Core.h\"\n  #  include \"high/Top.h\"\n#include <QString>\n");
    // high includes low while low includes high, which closes the circle checked at the end.
    write("high/Top.cpp", "#include \"low/Core.h\"\n#include \"nowhere/X.h\"\n");
    const IncludeGraph g = readIncludes(dir.path());
    ASSERT_EQ(g.arrows.count(QStringLiteral("low")), 1u);
    EXPECT_EQ(g.arrows.at(QStringLiteral("low")).count(QStringLiteral("high")), 1u);
    EXPECT_EQ(g.arrows.at(QStringLiteral("low")).count(QStringLiteral("low")), 0u);
    EXPECT_EQ(g.arrows.at(QStringLiteral("high")).size(), 1u);  // nowhere/ is no folder of the tree
    EXPECT_FALSE(findCircle(g).empty());
}

}  // namespace
}  // namespace qel::shell
