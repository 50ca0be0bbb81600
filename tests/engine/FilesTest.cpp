// Resource lookup order, the writable folder, whole-file reads and the missing-resource report;
// the command line of the application.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/FileUtils.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class FilesTests : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. The removal that follows clears what a crashed run with the same id may have
        // left.
        root = fs::temp_directory_path() / ("engine-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"a/images", "a/fonts", "b/images", "a/common"})
            fs::create_directories(root / d);
    }
    void TearDown() override { fs::remove_all(root); }
    // Writes `text` under the root, making missing folders on the way. A failed ASSERT leaves only
    // this helper: the calling test runs on with the failure recorded.
    void put(const fs::path& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        ASSERT_TRUE(FileUtils::writeFile((root / rel).string(), text));
    }
    fs::path root;
};

TEST_F(FilesTests, SearchPathsComeFirstInOrderThenTheRoots) {
    put("a/images/x.png", "images");
    put("a/fonts/x.png", "fonts");
    put("b/images/only-b.png", "b");
    put("a/common/plain.png", "plain");
    put("a/fonts/common/plain.png", "in fonts");
    FileUtils f;
    f.setResourceRoots({(root / "a").string(), (root / "b").string()});
    // Folders may be listed with or without the closing slash, and ones found in no root, such as
    // sounds/, are passed over.
    f.setSearchPaths({"images", "fonts/", "sounds/", "texts/", "pref/"});
    // Both a/images and a/fonts hold x.png, and images wins because it is listed first. only-b.png
    // is in the second root alone, so the lookup has to go on past the first.
    EXPECT_EQ(f.readText("x.png"), "images");
    EXPECT_EQ(f.readText("only-b.png"), "b");
    EXPECT_EQ(f.readText("common/plain.png"), "in fonts") << "a search path wins over the bare root";
    EXPECT_EQ(f.fullPathForFilename((root / "a/images/x.png").string()), (root / "a/images/x.png").string());
    EXPECT_TRUE(f.missingResources().empty());
    // Two different calls miss the same name, which is what shows that the report keeps no
    // duplicates.
    EXPECT_FALSE(f.readFile("nowhere.png").has_value());
    EXPECT_FALSE(f.fullPathForFilename("nowhere.png").has_value());
    EXPECT_FALSE(f.findFile("quiet.png").has_value());
    EXPECT_EQ(f.missingResources(), (std::vector<std::string>{"nowhere.png"}))
        << "recorded once; findFile is quiet";
}

TEST_F(FilesTests, WritableFolderIsTheProgramsChoiceWhateverTheEnvironmentSays) {
    // The engine knows no program's name, so the environment's data folders mean nothing to it:
    // without a folder from the program it writes into the working folder.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may overwrite or free the text that getenv points to.
    const std::string keep = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    {
        FileUtils f;
        EXPECT_EQ(f.writablePath(), "./");
        f.setWritablePath((root / "given").string());
        EXPECT_EQ(f.writablePath(), (root / "given").string() + "/");
        EXPECT_TRUE(fs::is_directory(root / "given"));
        EXPECT_TRUE(FileUtils::writeFile(f.writablePath() + "player", std::string("saved")));
        EXPECT_EQ(f.readText(f.writablePath() + "player"), "saved");
        // A closing slash is added when the given folder lacks one and not doubled when it is
        // there, so a file name can be appended directly.
        f.setWritablePath((root / "with-slash/").string());
        EXPECT_EQ(f.writablePath(), (root / "with-slash/").string());
    }
    EXPECT_FALSE(fs::exists(root / "xdg"));
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(AppOptions, ParsesTheEngineFlagsAndKeepsTheRest) {
    // Twelve entries and no closing null pointer, so the parser has to stop at the count it is
    // given. It must also leave the strings unwritten, since the const_cast hands it literals.
    const char* argv[] = {"matgo",  "--screenshot", "out.png", "--at",  "2.5", "--data-dir",
                          "/tmp/d", "--res",        "r1",      "--res", "r2",  "--auto"};
    std::string error;
    auto o = parseAppOptions(12, const_cast<char**>(argv), &error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->mode, AppOptions::Mode::Offscreen);
    EXPECT_EQ(o->screenshotPath, "out.png");
    EXPECT_EQ(o->screenshotAt, 2.5);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->resourceRoots, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(o->rest, (std::vector<std::string>{"--auto"}));
    const char* bad[] = {"matgo", "--at", "soon"};
    EXPECT_FALSE(parseAppOptions(3, const_cast<char**>(bad), &error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::test
