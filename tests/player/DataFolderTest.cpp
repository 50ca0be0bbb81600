// The one answer to "where are the player's files": the --data-dir option, then the XDG rules, then
// a folder in the working folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "player/DataFolder.h"

namespace {

// One row holds the three inputs of resolve and the folder it must give. An empty `given` means no
// option; a null and an empty environment value are separate rows, since both must fall through to
// the next rule.
struct FolderCase {
    const char* what;
    std::string given;        // --data-dir
    const char* xdgDataHome;  // null: unset
    const char* home;         // null: unset
    std::string expected;
};

TEST(DataFolder, GivenFolderThenAbsoluteXdgThenHomeThenWorkingFolder) {
    // The first usable source wins, and the result ends in exactly one slash: "/xdg" and "/xdg/"
    // both give "/xdg/matgo/".
    const FolderCase cases[] = {
        {"--data-dir wins over everything", "/data/d", "/xdg", "/home/p", "/data/d/"},
        {"--data-dir keeps its slash", "/data/d/", "/xdg", "/home/p", "/data/d/"},
        {"a relative --data-dir is the user's own choice", "rel/d", "/xdg", "/home/p", "rel/d/"},
        {"an absolute XDG_DATA_HOME", "", "/xdg", "/home/p", "/xdg/matgo/"},
        {"an absolute XDG_DATA_HOME with its slash", "", "/xdg/", "/home/p", "/xdg/matgo/"},
        {"a relative XDG_DATA_HOME is ignored", "", "xdg", "/home/p", "/home/p/.local/share/matgo/"},
        {"a dot-relative XDG_DATA_HOME is ignored", "", "./xdg", "/home/p", "/home/p/.local/share/matgo/"},
        {"an empty XDG_DATA_HOME is ignored", "", "", "/home/p", "/home/p/.local/share/matgo/"},
        {"an unset XDG_DATA_HOME", "", nullptr, "/home/p/", "/home/p/.local/share/matgo/"},
        {"no HOME either", "", nullptr, nullptr, "./matgo-data/"},
        {"an empty HOME and a relative XDG_DATA_HOME", "", "xdg", "", "./matgo-data/"},
        {"no HOME but an absolute XDG_DATA_HOME", "", "/xdg", nullptr, "/xdg/matgo/"},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(DataFolder::resolve(c.given, c.xdgDataHome, c.home), c.expected) << c.what;
}

TEST(DataFolder, ReadsThisProcesssEnvironment) {
    // setenv may invalidate what getenv returned, so the value is copied first; later the pointer
    // only tells whether the variable was set.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string keep = oldXdg ? oldXdg : "";
    // HOME stays unchanged and feeds both sides of the first check, which therefore holds even
    // where HOME is unset.
    const char* home = std::getenv("HOME");
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    EXPECT_EQ(DataFolder::fromEnvironment(""), DataFolder::resolve("", "relative/share", home));
    EXPECT_EQ(DataFolder::fromEnvironment("/given"), "/given/");
    ::setenv("XDG_DATA_HOME", "/abs/share", 1);
    EXPECT_EQ(DataFolder::fromEnvironment(""), "/abs/share/matgo/");
    // EXPECT failures do not leave the test, so this restore still runs. A variable that was unset
    // is unset again, not left empty.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
