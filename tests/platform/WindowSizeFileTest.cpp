// The remembered window size: only two believable sides are taken, whatever else sits in the file's
// place is left alone and ignored, and a saved size comes back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/desktop/WindowSizeFile.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using WindowSizeFile::Size;

// One input and the answer expected for it; nullopt marks a text that must be refused.
struct Text {
    const char* text;
    std::optional<Size> size;
};

TEST(WindowSizeFile, TakesOnlyTwoBelievableSides) {
    // Both limits are inclusive: 100 and 16384 pass, 99 and 16385 do not. The form is just as
    // strict: one space between the sides and at most one newline at the end, so a third number, a
    // doubled space or a second newline refuses the whole text.
    const std::vector<Text> cases = {
        {"480 800\n", Size{480, 800}},
        {"600 1000", Size{600, 1000}},
        {"100 16384\n", Size{100, 16384}},
        {"99 800\n", std::nullopt},
        {"480 16385\n", std::nullopt},
        {"480\n", std::nullopt},
        {"480 800 3\n", std::nullopt},
        {"480 800\n\n", std::nullopt},
        {"-480 800\n", std::nullopt},
        {"480  800\n", std::nullopt},
        {"4800000000000 800\n", std::nullopt},
        {"0x1e0 800\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Text& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WindowSizeFile::parse(c.text), c.size);
    }
    // Whatever format writes, parse must accept, or a saved size would be ignored at the next
    // start.
    EXPECT_EQ(WindowSizeFile::parse(WindowSizeFile::format({733, 1222})), (Size{733, 1222}));
}

// Gives each test an empty folder of its own and collects the log messages in a list, so a test
// can check what was said as well as what was returned.
class WindowSizeFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_support::makeScratchFolder("window_size");
        ASSERT_FALSE(folder.empty());
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // object is gone.
        previous =
            engine::setLogSink([this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override {
        engine::setLogSink(previous);
        fs::remove_all(folder);
    }
    std::string dir() const { return folder.string() + "/"; }
    fs::path file() const { return folder / WindowSizeFile::kFileName; }

    fs::path folder;
    engine::LogSink previous;
    std::vector<std::string> logged;
};

TEST_F(WindowSizeFolder, ASavedSizeComesBackAndReplacesTheOldOne) {
    EXPECT_EQ(WindowSizeFile::load(dir()), std::nullopt);
    EXPECT_TRUE(logged.empty()) << "a first start has no file, and nothing to say about it";
    ASSERT_TRUE(WindowSizeFile::save(dir(), {500, 833}));
    ASSERT_TRUE(WindowSizeFile::save(dir(), {432, 720}));
    EXPECT_EQ(WindowSizeFile::load(dir()), (Size{432, 720}));
    // The neighbour with the ending ".new" is where the text is written first; after a successful
    // save it must be gone.
    EXPECT_FALSE(fs::exists(file().string() + ".new"));
    // A leftover of a start killed while writing does not block the next save.
    std::ofstream(file().string() + ".new") << "half";
    ASSERT_TRUE(WindowSizeFile::save(dir(), {480, 800}));
    EXPECT_EQ(WindowSizeFile::load(dir()), (Size{480, 800}));
}

TEST_F(WindowSizeFolder, WhatSitsInItsPlaceIsIgnoredAndKept) {
    struct Place {
        const char* what;
        void (*make)(const fs::path&);
    };
    const Place places[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a huge file", [](const fs::path& p) { std::ofstream(p) << std::string(100000, '7'); }},
        {"words", [](const fs::path& p) { std::ofstream(p) << "big please\n"; }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        // Clears what the previous round made, be it a folder or a file, so that the next maker
        // finds the name free.
        fs::remove_all(file());
        logged.clear();
        place.make(file());
        // Looks at the entry without opening it or following a link, so the check itself cannot
        // hang on the FIFO.
        const auto type = fs::symlink_status(file()).type();
        // Opening a FIFO for reading normally waits for a writer, and there is none here, so that
        // round also shows that load does not block.
        EXPECT_EQ(WindowSizeFile::load(dir()), std::nullopt);
        // Fatal on purpose: the next check indexes the first message.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("ignored"), std::string::npos) << logged[0];
        EXPECT_EQ(fs::symlink_status(file()).type(), type) << "the reader changed what it found";
    }
}

TEST_F(WindowSizeFolder, AFolderItCannotWriteIsOnlyLogged) {
    // A plain file used as a folder makes the path impossible for every user, root included, which
    // permission bits would not.
    std::ofstream(folder / "plain") << "x";
    EXPECT_FALSE(WindowSizeFile::save(dir() + "plain/", {480, 800}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot write"), std::string::npos) << logged[0];
}

}  // namespace
