// desktop_host.txt and device_id from outside: a '#' inside a value stays, and whatever sits at a
// file's place (a FIFO, a directory, a device, a huge file) is refused at once, leaving the defaults
// (and, for the device id, a fresh one for this run, with the special file left as it is).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopSettings.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Puts awkward content at the paths of the settings file and the device id file and checks what
// DesktopSettings and DesktopHost make of it. The fixture gives each test a scratch folder and a
// log sink that collects messages in `logged`, so a refusal can be recognised by its one message.
// That sink captures the fixture, so TearDown has to put the previous one back before the object
// goes away. The tests that loop over special files remove the last one and clear the log before
// each case.
class DesktopSettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_support::makeScratchFolder("host_file");
        ASSERT_FALSE(folder.empty());
        previous =
            engine::setLogSink([this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override {
        engine::setLogSink(previous);
        fs::remove_all(folder);
    }
    fs::path file() const { return folder / DesktopSettings::kFileName; }
    std::string dir() const { return folder.string() + "/"; }

    fs::path folder;
    std::vector<std::string> logged;
    engine::LogSink previous;
};

// A '#' cuts the line only at its start or after white space. In "a#b#c # the shop" the first two
// belong to the address and the third, after a space, begins the comment.
TEST_F(DesktopSettingsFile, AHashStartsACommentOnlyWhereAWordCould) {
    struct Case {
        const char* line;
        const char* storeUrl;  // what store_url holds after the line
    };
    const std::vector<Case> cases = {
        {"store_url = https://example.com/#frag", "https://example.com/#frag"},
        {"store_url = https://example.com/a#b#c # the shop", "https://example.com/a#b#c"},
        {"store_url = https://example.com/\t# after a tab", "https://example.com/"},
        {"# store_url = https://example.com/", ""},
        {"   # store_url = https://example.com/", ""},
        {"store_url = # https://example.com/", ""},  // an empty value: refused, the default stays
        {"store_url=https://example.com/#x", "https://example.com/#x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        DesktopSettings s;
        s.loadText(c.line);
        EXPECT_EQ(s.storeUrl, c.storeUrl);
    }
}

// Opening a FIFO to read can block until a writer appears, and /dev/zero has no end, so the kind
// of file must be settled before anything is read. A loader that got this wrong would hang here
// and not merely fail.
TEST_F(DesktopSettingsFile, WhatCannotBeASettingsFileIsRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* logHas;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"symlink to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"too large",
         [](const fs::path& p) {
             std::ofstream out(p);
             // The padding alone fills the limit, so the first line takes the file over it. That
             // line is a valid setting at the very front: videoSeconds staying at its default
             // shows that nothing of an oversized file is applied.
             out << "video_seconds = 9\n" << std::string(DesktopSettings::kMaxFileBytes, '#');
         },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all copes with whatever the last case left, a directory included, and with
        // nothing being there. It removes a symlink itself and not its target.
        fs::remove_all(file());
        logged.clear();
        c.make(file());
        DesktopSettings s;
        EXPECT_FALSE(s.loadFile(dir()));
        EXPECT_EQ(s.videoSeconds, DesktopSettings().videoSeconds);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.logHas), std::string::npos) << logged[0];
    }
}

TEST_F(DesktopSettingsFile, AFileAtTheLimitIsRead) {
    const std::string line = "video_seconds = 9\n";
    // The padding is shortened by the length of the first line, so the size is exactly
    // kMaxFileBytes: the limit itself is still accepted.
    std::ofstream(file()) << line << std::string(DesktopSettings::kMaxFileBytes - line.size(), '\n');
    ASSERT_EQ(fs::file_size(file()), DesktopSettings::kMaxFileBytes);
    DesktopSettings s;
    EXPECT_TRUE(s.loadFile(dir()));
    EXPECT_EQ(s.videoSeconds, 9);
    EXPECT_TRUE(logged.empty());
}

TEST_F(DesktopSettingsFile, ASpecialFileInPlaceOfTheDeviceIdIsNeitherReadNorWritten) {
    const fs::path idFile = folder / DesktopHost::kDeviceIdFile;
    struct Case {
        const char* name;
        int (*make)(const char* path);
        // fs::status follows symlinks, so the link to /dev/zero shows up as a character device. If
        // the host had replaced the link with a file of its own, the type would be regular.
        fs::file_type stays;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const char* p) { return ::mkfifo(p, 0600); }, fs::file_type::fifo},
        {"symlink to /dev/zero", [](const char* p) { return ::symlink("/dev/zero", p); },
         fs::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(idFile);
        logged.clear();
        ASSERT_EQ(c.make(idFile.c_str()), 0);
        const std::string id = DesktopHost(DesktopSettings(), dir()).getDeviceID();
        // The host still has to supply a well-formed id although it can neither load nor store
        // one.
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(fs::status(idFile).type(), c.stays);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("is not a regular file"), std::string::npos) << logged[0];
    }
}

}  // namespace
