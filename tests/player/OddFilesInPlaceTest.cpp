// Whatever lies in the data folder in place of a record file, the game starts: nothing aborts or
// waits, the other records load, and nothing is lost. One table: each kind of damaged or special file
// in place of each record file the start reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <sstream>

#include "RecordsFixture.h"
#include "player/SaveHealth.h"

namespace {

enum class Kind { folder, pipe, linkToZero, huge, empty, truncated, noise, unreadable };

const char* nameOf(Kind k) {
    switch (k) {
        case Kind::folder:
            return "a folder";
        case Kind::pipe:
            return "a pipe";
        case Kind::linkToZero:
            return "a link to /dev/zero";
        case Kind::huge:
            return "a 1 GiB file";
        case Kind::empty:
            return "an empty file";
        case Kind::truncated:
            return "a truncated record";
        case Kind::noise:
            return "noise";
        case Kind::unreadable:
            return "an unreadable record";
    }
    return "?";
}

constexpr off_t kHuge = off_t{1} << 30;  // sparse: no disk space is used

class OddFilesInPlace : public RecordsTest {
  protected:
    // The girl in play with her own money and opponent, the boy with his, settings of the player's
    // choice: every value differs from its default, so a record that did not load shows.
    void writeRecords() {
        Startup::loadRecords();
        Prefs::speed = 2;
        Prefs::sound = 0;
        ASSERT_TRUE(Prefs::saveGameSetting());
        Player::canUseGirl = 333;
        Player::boy = {9999, 0, 3, 0, 2, 0, 0};
        Player::useCharac = 1;
        Player::girl = {123456, 0, 4, 1, 2, 0, 0};
        Player::clearLevel = 4;
        Player::updateInfo(true);
        AIPlayer::init(4, false);
        AIPlayer::money = 777000;
        ASSERT_TRUE(Prefs::savePlayerSetting());
        writeBytes("opp_boy", xorWith("2,5555", AIPlayer::confuseKey));
        Startup::resetAllRecords();
        Prefs::setDataPath(dir);
        log.clear();
    }

    void damage(const std::string& file, Kind kind) {
        const std::string p = path(file);
        const std::string bytes = readBytes(file);
        if (kind != Kind::unreadable && kind != Kind::truncated && kind != Kind::empty)
            std::filesystem::remove(p);
        switch (kind) {
            case Kind::folder:
                std::filesystem::create_directory(p);
                writeBytes(file + "/inside", "keep me");
                break;
            case Kind::pipe:
                ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
                break;
            case Kind::linkToZero:
                std::filesystem::create_symlink("/dev/zero", p);
                break;
            case Kind::huge: {
                writeBytes(file, bytes);
                ASSERT_EQ(::truncate(p.c_str(), kHuge), 0);
                break;
            }
            case Kind::empty:
                writeBytes(file, "");
                break;
            // Cut before the last field starts: a cut inside the last number would still read as a
            // (smaller) number, which a format without a checksum cannot tell from a real one.
            case Kind::truncated:
                writeBytes(file, bytes.substr(0, bytes.size() / 4));
                break;
            case Kind::noise: {
                std::mt19937 rng(7);
                std::string n(200, '\0');
                for (char& c : n) c = static_cast<char>(rng());
                writeBytes(file, n);
                break;
            }
            case Kind::unreadable:
                ASSERT_EQ(::chmod(p.c_str(), 0), 0);
                break;
        }
    }

    // What a start finds wrong, in words; empty when all is well.
    std::vector<std::string> restartProblems(const std::string& file, Kind kind) {
        std::vector<std::string> problems;
        const auto expect = [&](bool ok, const std::string& what) {
            if (!ok) problems.push_back(what);
        };
        Startup::resetAllRecords();
        Prefs::setDataPath(dir);
        Startup::loadRecords();

        // The records that were not touched load.
        if (file != "game_setting") {
            expect(Prefs::speed == 2 && Prefs::sound == 0, "the settings did not load");
        }
        if (file != "player") {
            expect(Player::useCharac == 1, "the girl is no longer in play");
            expect(Player::money == 123456,
                   "the girl's money did not load: " + std::to_string(Player::money));
            expect(Player::boy.money == 9999,
                   "the boy's record changed: " + std::to_string(Player::boy.money));
            expect(Player::clearLevel == 4, "the ladder position did not load");
        }
        if (file != "opp_girl" && file != "player") {
            expect(AIPlayer::id == 4 && AIPlayer::money == 777000, "the girl's opponent did not load");
        }
        if (file == "player") {
            // A fresh player plays the boy, whose opponent file is whole.
            expect(AIPlayer::id == 2 && AIPlayer::money == 5555, "the boy's opponent did not load");
        }
        if (file == "opp_girl") expect(AIPlayer::id == 0 && AIPlayer::money == 50000, "no fresh opponent");

        if (kind == Kind::unreadable) {
            expect(!exists(file + ".bad.1"), "an unreadable file was moved aside");
            expect(logMentions("cannot be read"), "the log does not say the file cannot be read");
            expect(!SaveHealth::allSaved(), "the failure is not reported");
            expect(!Prefs::savePlayerSetting() || file == "game_setting",
                   "a save replaced the unreadable file");
            expect(!Prefs::saveGameSetting() || file != "game_setting",
                   "a save replaced the unreadable file");
        } else {
            expect(logMentions(file + ".bad.1"), "the log does not name the kept copy");
            expect(SaveHealth::allSaved(), "a save failed: " + SaveHealth::firstFailure());
            // A fresh record took the name, and the start reads it back.
            struct stat st {};
            expect(::lstat(path(file).c_str(), &st) == 0 && S_ISREG(st.st_mode),
                   "no fresh record in its place");
        }
        return problems;
    }

    // The kept copy is what was put there.
    void expectKept(const std::string& file, Kind kind, const std::string& original) {
        const std::string copy = path(file + ".bad.1");
        struct stat st {};
        ASSERT_EQ(::lstat(copy.c_str(), &st), 0) << "no copy kept";
        switch (kind) {
            case Kind::folder:
                EXPECT_EQ(readBytes(file + ".bad.1/inside"), "keep me");
                break;
            case Kind::pipe:
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
                break;
            case Kind::linkToZero:
                EXPECT_EQ(std::filesystem::read_symlink(copy), "/dev/zero");
                break;
            case Kind::huge:
                EXPECT_EQ(st.st_size, kHuge);
                break;
            case Kind::empty:
                EXPECT_EQ(st.st_size, 0);
                break;
            case Kind::truncated:
                EXPECT_EQ(readBytes(file + ".bad.1"), original.substr(0, original.size() / 4));
                break;
            case Kind::noise:
                EXPECT_EQ(st.st_size, 200);
                break;
            case Kind::unreadable:
                break;
        }
    }

    // Runs restartProblems in a child that cannot override file permissions (a root test run drops
    // to the nobody user there), and hands its findings back.
    std::vector<std::string> restartProblemsUnprivileged(const std::string& file) {
        if (::geteuid() == 0) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
                if (::lchown(e.path().c_str(), 65534, 65534) != 0) return {"cannot hand the folder over"};
            if (::chown(dir.c_str(), 65534, 65534) != 0) return {"cannot hand the folder over"};
        }
        int fds[2];
        if (::pipe(fds) != 0) return {"no pipe"};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            std::string out;
            for (const auto& p : restartProblems(file, Kind::unreadable)) out += p + "\n";
            const ssize_t n = ::write(fds[1], out.data(), out.size());
            ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 4);
        }
        ::close(fds[1]);
        std::string out;
        char buf[512];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::vector<std::string> problems;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            problems.push_back("the start in the child failed");
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);) problems.push_back(l);
        return problems;
    }
};

TEST_F(OddFilesInPlace, EveryKindInPlaceOfEveryRecordFile) {
    const Kind kinds[] = {Kind::folder, Kind::pipe,      Kind::linkToZero, Kind::huge,
                          Kind::empty,  Kind::truncated, Kind::noise,      Kind::unreadable};
    for (const char* file : {"player", "opp_girl", "game_setting"}) {
        for (const Kind kind : kinds) {
            SCOPED_TRACE(std::string(nameOf(kind)) + " in place of '" + file + "'");
            std::filesystem::remove_all(dir);
            std::filesystem::create_directory(dir);
            writeRecords();
            const std::string original = readBytes(file);
            damage(file, kind);
            const auto problems =
                kind == Kind::unreadable ? restartProblemsUnprivileged(file) : restartProblems(file, kind);
            for (const auto& p : problems) ADD_FAILURE() << p;
            if (kind == Kind::unreadable) {
                EXPECT_EQ(readBytes(file), original) << "the unreadable record changed";
            } else {
                expectKept(file, kind, original);
            }
        }
    }
}

}  // namespace

namespace {

// The same kinds in place of the commit list and of the lock: the start neither aborts nor waits,
// the records load, and what was there is kept or left alone.
TEST_F(OddFilesInPlace, EveryKindInPlaceOfTheCommitListAndTheLock) {
    const Kind kinds[] = {Kind::folder, Kind::pipe, Kind::linkToZero, Kind::huge, Kind::noise};
    for (const char* file : {SaveCommit::kJournalName, "lock"}) {
        for (const Kind kind : kinds) {
            SCOPED_TRACE(std::string(nameOf(kind)) + " in place of '" + file + "'");
            std::filesystem::remove_all(dir);
            std::filesystem::create_directory(dir);
            writeRecords();
            writeBytes(file, "x");
            damage(file, kind);
            Startup::resetAllRecords();
            Prefs::setDataPath(dir);
            Startup::loadRecords();
            EXPECT_EQ(Player::money, 123456) << "the records did not load";
            EXPECT_EQ(AIPlayer::money, 777000);
            EXPECT_EQ(Prefs::speed, 2);
            if (std::string(file) == SaveCommit::kJournalName) {
                expectKept(file, kind, "");
                EXPECT_TRUE(SaveHealth::allSaved()) << SaveHealth::firstFailure();
            } else if (!SaveHealth::allSaved()) {
                // A lock that cannot be taken: nothing is saved, and the player is told.
                EXPECT_NE(SaveHealth::firstFailure().find("data folder"), std::string::npos);
                EXPECT_FALSE(Prefs::savePlayerSetting());
            }
        }
    }
}

}  // namespace
