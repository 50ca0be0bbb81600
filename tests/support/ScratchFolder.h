#pragma once
// A scratch folder for one test, made fresh and unique (mkdtemp) under the test framework's
// temporary folder.
//
// Why not a fixed name such as "online_" + the test's name: ctest runs every test in a process of
// its own and many at once, tests of different suites share names, and other builds on the same
// machine run the very same tests in the very same /tmp. A fixed folder was then removed or
// rewritten by another process while a test (and the server it had started) was using it, and the
// test failed now and then with "cannot open the database file".

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace test_support {

// A new empty folder "<prefix>-<suite>.<test>-XXXXXX"; empty when none could be made. The caller
// removes it when done.
inline std::filesystem::path makeScratchFolder(const std::string& prefix) {
    std::string name = prefix;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += "-" + std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised names carry '/', which would nest folders; keep one plain, short file name.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') c = '_';
    if (name.size() > 120) name.resize(120);
    std::string folder = (std::filesystem::path(::testing::TempDir()) / (name + "-XXXXXX")).string();
    if (!::mkdtemp(folder.data())) return {};
    return folder;
}

}  // namespace test_support
