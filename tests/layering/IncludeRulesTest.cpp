// The layering the build promises, checked on the sources' #include lines: the project's tree obeys
// it, and a bad include planted in a scratch tree is named by file, line and include.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IncludeRules.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

// The project's own table, as the root CMakeLists.txt states it.
Rules projectRules() {
    // The three lists come in as comma-separated macros, in the order of the fields of Rules.
    // Using the build's own lists means the test has no second copy to keep in step.
    return {splitList(MATGO_FOLDER_ORDER), splitList(MATGO_STANDARD_LIBRARY_ONLY),
            splitList(MATGO_SELF_CONTAINED)};
}

// Joins the findings one per line for a failure message, so that a failing test names every
// offending include at once.
std::string report(const std::vector<Violation>& found) {
    std::string text;
    for (const auto& v : found) text += describe(v) + "\n";
    return text;
}

// Runs the check on the real tree. The scratch-tree tests below show that this check can fail,
// which an empty result here could not show by itself.
TEST(Layering, TheProjectsSourcesIncludeOnlyWhatTheirFolderMayUse) {
    const auto found = check(MATGO_SOURCE_DIR, projectRules());
    EXPECT_TRUE(found.empty()) << report(found);
}

TEST(Layering, EveryLibraryFolderIsInTheTable) {
    // A folder missing from the list would escape the check (and the build's order).
    const Rules rules = projectRules();
    // A directory under src counts as a library folder when it holds a CMakeLists.txt, so a plain
    // subfolder without one needs no entry and belongs to its parent.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MATGO_SOURCE_DIR) / "src")) {
        if (entry.path().filename() != "CMakeLists.txt") continue;
        // Brought to the form the table uses, relative to the root with forward slashes: the
        // CMakeLists.txt of src/game gives "src/game".
        const std::string folder =
            entry.path().parent_path().lexically_relative(MATGO_SOURCE_DIR).generic_string();
        EXPECT_NE(std::find(rules.order.begin(), rules.order.end(), folder), rules.order.end()) << folder;
    }
    // The engine lies outside src, so the walk above cannot notice its absence from the table; it
    // is asked for by name, together with the two lowest folders.
    for (const char* lower : {"src/rules", "src/player", "engine"})
        EXPECT_NE(std::find(rules.order.begin(), rules.order.end(), lower), rules.order.end()) << lower;
}

// Looks at the whole text of the engine's sources, so a comment or a string literal that names the
// game fails as well as an include would.
TEST(Layering, TheEngineNeverNamesTheGame) {
    const auto found = mentions(MATGO_SOURCE_DIR, "engine", "matgo");
    EXPECT_TRUE(found.empty()) << report(found);
}

// A scratch tree with the project's folder names, removed afterwards.
class PlantedTree : public ::testing::Test {
  protected:
    // The process id and the test's name go into the path, so tests running at the same time in
    // different processes do not share a tree.
    void SetUp() override {
        root = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind; a stale source
        // would show up as an extra finding.
        fs::remove_all(root);
        // Headers that relative includes can reach.
        for (const char* f : {"engine/Node.h", "assets/gen/Canvas.h", "tests/game/Fixture.h",
                              "engine/examples/ExampleArt.h", "src/platform/desktop/DesktopHost.h"})
            put(f, "#pragma once\n");
    }
    // Runs after a failed ASSERT too, since that returns from the test body alone.
    void TearDown() override { fs::remove_all(root); }
    // Parent directories are made first because an ofstream does not create them. The stream is a
    // temporary, closed at the end of its statement, so the text is on disk before a check reads
    // it.
    void put(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

// One include line and the outcome it should have. A refusal is given as the start of its report,
// which lets a case stop before the long list of permitted folders.
struct Planted {
    const char* file;
    const char* include;   // the line planted as line 2
    const char* expected;  // the start of the report; "" when the include is allowed
};

// The cases use the project's real table on a tree that holds little more than the planted file.
// Most included headers do not exist there and are placed by prefix; those written with "../" or
// as a bare name need the headers from SetUp, as they are found beside the file.
TEST_F(PlantedTree, ABadIncludeIsNamedByFileLineAndInclude) {
    const Planted cases[] = {
        {"src/rules/Bad.h", "#include \"engine/Node.h\"",
         "src/rules/Bad.h:2: forbidden #include \"engine/Node.h\": reaches engine; src/rules may use only "
         "its "
         "own folder and the standard library"},
        {"src/rules/Bad.cpp", "#include \"player/Prefs.h\"",
         "src/rules/Bad.cpp:2: forbidden #include \"player/Prefs.h\": reaches src/player;"},
        {"src/rules/Bad.cpp", "  #  include \"../../engine/Node.h\"",
         "src/rules/Bad.cpp:2: forbidden #include \"../../engine/Node.h\": reaches engine;"},
        {"src/player/Bad.cpp", "#include \"rules/H2.h\"",
         "src/player/Bad.cpp:2: forbidden #include \"rules/H2.h\": reaches src/rules; src/player may use "
         "only"},
        {"src/player/Bad.cpp", "#include <SDL.h>",
         "src/player/Bad.cpp:2: forbidden #include <SDL.h>: not the standard library;"},
        {"src/player/Bad.cpp", "#include \"game/PaeNode.h\"",
         "src/player/Bad.cpp:2: forbidden #include \"game/PaeNode.h\": reaches src/game;"},
        {"engine/Bad.cpp", "#include \"rules/H2.h\"",
         "engine/Bad.cpp:2: forbidden #include \"rules/H2.h\": reaches src/rules; engine may use only its "
         "own "
         "folder and system libraries"},
        {"engine/backends/Bad.cpp", "#include \"widgets/OOButton.h\"",
         "engine/backends/Bad.cpp:2: forbidden #include \"widgets/OOButton.h\": reaches src/widgets;"},
        {"engine/Bad.cpp", "#include \"../assets/gen/Canvas.h\"",
         "engine/Bad.cpp:2: forbidden #include \"../assets/gen/Canvas.h\": reaches assets;"},
        {"engine/Bad.cpp", "#include \"MatchSummary.h\"",
         "engine/Bad.cpp:2: forbidden #include \"MatchSummary.h\": no header of engine nor of any library"},
        {"src/platform/util/Bad.cpp", "#include \"platform/HostBridge.h\"",
         "src/platform/util/Bad.cpp:2: forbidden #include \"platform/HostBridge.h\": reaches src/platform;"},
        {"src/game/Bad.cpp", "#include \"scenes/TitleScene.h\"",
         "src/game/Bad.cpp:2: forbidden #include \"scenes/TitleScene.h\": reaches src/scenes, listed after "
         "src/game; src/game may use only its own folder and the folders above it (src/rules, src/player, "
         "engine,"},
        {"src/widgets/Bad.cpp", "#include \"popups/ResultPopup.h\"",
         "src/widgets/Bad.cpp:2: forbidden #include \"popups/ResultPopup.h\": reaches src/popups, listed "
         "after"},
        {"src/game/Bad.cpp", "#include \"../../tests/game/Fixture.h\"",
         "src/game/Bad.cpp:2: forbidden #include \"../../tests/game/Fixture.h\": outside every library "
         "folder "
         "(tests/game/Fixture.h)"},
        // Allowed: own folder, the standard and system libraries, folders above, files beside.
        {"src/rules/Good.cpp", "#include \"rules/H2.h\"", ""},
        {"src/rules/Good.cpp", "#include <vector>", ""},
        {"src/player/Good.cpp", "#include <unistd.h>", ""},
        {"src/player/Good.cpp", "#include <sys/file.h>", ""},
        {"engine/Good.cpp", "#include <SDL.h>", ""},
        {"engine/Good.cpp", "#include \"engine/backends/SdlBackend.h\"", ""},
        {"engine/examples/good.cpp", "#include \"ExampleArt.h\"", ""},
        {"src/game/Good.cpp", "#include \"popups/ResultPopup.h\"", ""},
        {"src/game/Good.cpp", "#include \"rules/H2.h\"", ""},
        {"src/platform/Good.cpp", "#include \"platform/util/MoneyText.h\"", ""},
        {"src/platform/Good.cpp", "#include \"desktop/DesktopHost.h\"", ""},
        {"apps/matgo/Good.cpp", "#include \"scenes/TitleScene.h\"", ""},
    };
    const Rules rules = projectRules();
    for (const Planted& c : cases) {
        // Many cases reuse a name such as src/rules/Bad.cpp. Removing a file that is not there is
        // no error, so the first case needs no exception.
        fs::remove(root / c.file);
        put(c.file, std::string("// planted\n") + c.include + "\n");
        const auto found = check(root, rules);
        // Removed before anything is asserted, so neither the continue nor a failure leaves the
        // file in the tree. A Bad.h left behind would give the next case two findings in place of
        // one.
        fs::remove(root / c.file);
        if (c.expected[0] == '\0') {
            EXPECT_TRUE(found.empty()) << c.file << ": " << c.include << "\n" << report(found);
            continue;
        }
        // Has to stop the test, because found[0] below does not exist when the list is empty.
        // Exactly one finding also shows that the headers from SetUp add none.
        ASSERT_EQ(found.size(), 1u) << c.file << ": " << c.include << "\n" << report(found);
        const std::string text = describe(found[0]);
        // rfind from position 0 tests that the report starts with the expected text and lets
        // anything follow it.
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
        EXPECT_EQ(found[0].line, 2);
    }
}

TEST_F(PlantedTree, AnEngineSourceThatNamesTheGameIsReported) {
    put("engine/Title.cpp", "// a window\nconst char* title = \"MatGo\";\n");
    const auto found = mentions(root, "engine", "matgo");
    ASSERT_EQ(found.size(), 1u) << report(found);
    EXPECT_EQ(describe(found[0]), "engine/Title.cpp:2: names \"matgo\": const char* title = \"MatGo\";");
}

}  // namespace
}  // namespace layering
