/*
 * Gives each records test its own temporary data folder, default records and a captured log, and
 * adds helpers to read, forge and unscramble the files in it. SetUp points the save layer at the
 * folder; TearDown undoes the process-wide hooks and deletes it. Startup::resetAllRecords() clears
 * memory but not the data path, so a test can call it again to act out a restart on the same
 * files.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "player/AIPlayer.h"
#include "player/Confuser.h"
#include "player/Log.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/RecordFormat.h"
#include "player/Records.h"
#include "player/SaveCommit.h"
#include "player/SaveFile.h"
#include "player/SaveHealth.h"
#include "player/Startup.h"

// Every records test starts from the defaults in a fresh, empty data folder, with the log captured.
class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/matgo-records-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        Startup::resetAllRecords();
        Prefs::setDataPath(dir);
        PlayerLog::setSink([this](std::string_view m) { log.emplace_back(m); });
    }

    void TearDown() override {
        // The sink captures this fixture and the test limits would outlive it, so they must be
        // cleared before the next test runs.
        PlayerLog::setSink({});
        SaveCommit::setWriteLimitForTests(std::nullopt);
        SaveCommit::setCrashAfterStepsForTests(std::nullopt);
        Prefs::setDataPath("");
        std::filesystem::remove_all(dir);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    // A missing file reads as an empty string, so use exists() to tell the two apart.
    std::string readBytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void writeBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    // XOR with the same key both scrambles and unscrambles, so this also serves to forge files.
    static std::string xorWith(std::string bytes, const std::string& key) {
        Confuser::run(bytes.data(), bytes.size(), key.data(), key.size());
        return bytes;
    }

    // The plain line inside a scrambled file.
    std::string unscrambled(const std::string& name, const std::string& key) const {
        return xorWith(readBytes(name), key);
    }

    // The names in the data folder, sorted.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A temporary file of a save is left in the folder.
    bool anyTempLeft() const {
        for (const auto& n : folderNames())
            if (n.find(".tmp.") != std::string::npos) return true;
        return false;
    }

    bool logMentions(const std::string& text) const {
        for (const auto& m : log)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }

    std::string dir;
    std::vector<std::string> log;
};
