/*
 * Prints and edits the saved records of a data folder. Arguments are parsed into assignments
 * against a table that ties each field name to the address of a variable of the game; the records
 * are then loaded, changed in memory and saved. Printing, assigning and checking all go through
 * that one table. They also share the same global Player, AIPlayer and Prefs state, so the order
 * is fixed: choose the folder, load, apply, rehearse the save in a scratch folder, and only then
 * write the real one.
 */
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Startup.h"

// matgo-sim records: the saved records of a data folder, one "Owner::field=value" line each, and
// changes to them through the game's own save code.
//
// Index
//   1. The fields: every saved value (and the working copies of the character in play)
//   2. Reading and checking assignments
//   3. The command

namespace {

const char* kRecordsHelp =
    "usage: matgo-sim records [--data-dir D] --show\n"
    "       matgo-sim records [--data-dir D] --set Owner::field=value [Owner::field=value ...] [--show]\n"
    "\n"
    "Reads the records of D (default: the game's own data folder) as the game does when it starts (a\n"
    "folder without records gets the first-run records, and they are written).\n"
    "  --show  prints every saved field, one line each: Player::ruby=550, Player::boy.money=30000,\n"
    "          AIPlayer::id=3, Prefs::sound=1, ... Player::money, ::gameMode, ::passedCnt, ::winner\n"
    "          and ::everMeet are the character in play's (Player::useCharac: 0 the boy, 1 the girl).\n"
    "          Ranking::... lines follow once a match has been played: the summary of the last match\n"
    "          the game writes (read only).\n"
    "  --set   changes the named fields and saves the records through the game's save code. Every\n"
    "          assignment is checked first (known field, a number in its range, a text without\n"
    "          control characters) and the records are written to a scratch folder and read back;\n"
    "          only when all of that passes is the data folder written. Otherwise nothing changes\n"
    "          and the command exits with 2.\n";

// ---- 1. The fields --------------------------------------------------------------------------------

enum class Kind { Int, Int64, Text };
// When an assignment is applied: the character records before the working copies are read from
// them, the opponent after the character in play is known, the settings last.
enum class Stage { Record, Working, Opponent, Setting };

// One row of the table. The kind must match the real type behind the pointer (int, int64_t or
// std::string), because valueOf and apply cast the void pointer by kind alone and the compiler
// cannot catch a mismatch.
struct Field {
    std::string name;
    Kind kind;
    void* value;
    // Both bounds are inclusive and are checked only in parseAssignment. Text fields ignore them,
    // which is why their rows carry 0, 0.
    int64_t lo, hi;
    Stage stage;
};

// Numbers are parsed as 64-bit and narrowed later, so these bounds are what makes the narrowing
// lossless: 2147483648 parses, but is above the upper bound and is refused before any cast.
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min(),
                  kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min(),
                  kI64Max = std::numeric_limits<int64_t>::max();
// The shared ceiling of gameMode, passedCnt, clearLevel and the opponent's id, used together with
// a lower bound of 0.
constexpr int64_t kLadderMax = 1000000;

Field intField(std::string name, int* v, Stage stage = Stage::Record, int64_t lo = kIntMin,
               int64_t hi = kIntMax) {
    return {std::move(name), Kind::Int, v, lo, hi, stage};
}
// Takes no range: any value that fits in 64 bits is accepted, negative ones included, so only an
// overflow while parsing is refused.
Field moneyField(std::string name, int64_t* v, Stage stage = Stage::Record) {
    return {std::move(name), Kind::Int64, v, kI64Min, kI64Max, stage};
}

// Stores the addresses of members of c, so c must live as long as the table; the callers pass the
// static Player::boy and Player::girl. With who = "boy" the first row is named Player::boy.money.
void addCharacter(std::vector<Field>& f, const std::string& who, CharacRecord& c) {
    const std::string p = "Player::" + who + ".";
    f.push_back(moneyField(p + "money", &c.money));
    f.push_back(intField(p + "gameMode", &c.gameMode, Stage::Record, 0, kLadderMax));
    f.push_back(intField(p + "passedCnt", &c.passedCnt, Stage::Record, 0, kLadderMax));
    f.push_back(intField(p + "winner", &c.winner, Stage::Record, 0, 1));
    f.push_back(intField(p + "everMeet", &c.everMeet, Stage::Record, 0, 2));
    f.push_back(moneyField(p + "moneyBeforeBreak", &c.moneyBeforeBreak));
    f.push_back(intField(p + "isBroke", &c.isBroke, Stage::Record, 0, 1));
}

// Built once, on the first call, and never changed after that, so pointers to its rows stay valid
// and an Assignment can keep one. The row order is the order of the --show output, and
// firstDifference relies on it being the same each time.
const std::vector<Field>& fields() {
    static const std::vector<Field> all = [] {
        std::vector<Field> f;
        f.push_back({"Player::name", Kind::Text, &Player::name, 0, 0, Stage::Record});
        f.push_back({"Player::message", Kind::Text, &Player::message, 0, 0, Stage::Record});
        f.push_back(intField("Player::avatarID", &Player::avatarID));
        f.push_back(intField("Player::ruby", &Player::ruby));
        f.push_back(intField("Player::takeAllCnt", &Player::takeAllCnt));
        f.push_back(intField("Player::takeKwangCnt", &Player::takeKwangCnt));
        f.push_back(intField("Player::takePiCnt", &Player::takePiCnt));
        f.push_back(intField("Player::doubleBoardMoney", &Player::doubleBoardMoney));
        f.push_back(intField("Player::invalidRound", &Player::invalidRound));
        f.push_back(moneyField("Player::takeMaxMoney", &Player::takeMaxMoney));
        f.push_back(intField("Player::canUseGirl", &Player::canUseGirl));
        // -1 is accepted besides the 0 and 1 that the help text explains.
        f.push_back(intField("Player::useCharac", &Player::useCharac, Stage::Record, -1, 1));
        addCharacter(f, "boy", Player::boy);
        addCharacter(f, "girl", Player::girl);
        f.push_back(intField("Player::version", &Player::version));
        f.push_back(intField("Player::review", &Player::review));
        f.push_back(intField("Player::package1", &Player::package1));
        f.push_back(intField("Player::package2", &Player::package2));
        f.push_back(intField("Player::package3", &Player::package3));
        f.push_back(intField("Player::package4", &Player::package4));
        f.push_back(intField("Player::pansu", &Player::pansu));
        f.push_back(intField("Player::logintime", &Player::logintime));
        f.push_back(intField("Player::clearLevel", &Player::clearLevel, Stage::Record, 0, kLadderMax));
        // These rows belong to the Working stage because applyAll refreshes the working copies
        // from the character records first; applied any earlier, an assignment to them would be
        // overwritten.
        f.push_back(moneyField("Player::money", &Player::money, Stage::Working));
        f.push_back(intField("Player::gameMode", &Player::gameMode, Stage::Working, 0, kLadderMax));
        f.push_back(intField("Player::passedCnt", &Player::passedCnt, Stage::Working, 0, kLadderMax));
        f.push_back(intField("Player::winner", &Player::winner, Stage::Working, 0, 1));
        f.push_back(intField("Player::everMeet", &Player::everMeet, Stage::Working, 0, 2));
        f.push_back(intField("AIPlayer::id", &AIPlayer::id, Stage::Opponent, 0, kLadderMax));
        f.push_back(moneyField("AIPlayer::money", &AIPlayer::money, Stage::Opponent));
        f.push_back(intField("Prefs::vibration", &Prefs::vibration, Stage::Setting));
        f.push_back(intField("Prefs::sound", &Prefs::sound, Stage::Setting));
        f.push_back(intField("Prefs::speed", &Prefs::speed, Stage::Setting));
        f.push_back(intField("Prefs::background", &Prefs::background, Stage::Setting));
        f.push_back(intField("Prefs::isFirstPlay", &Prefs::isFirstPlay, Stage::Setting));
        return f;
    }();
    return all;
}

std::string valueOf(const Field& f) {
    switch (f.kind) {
        case Kind::Int:
            return std::to_string(*static_cast<int*>(f.value));
        case Kind::Int64:
            return std::to_string(*static_cast<int64_t*>(f.value));
        case Kind::Text:
            return *static_cast<std::string*>(f.value);
    }
    // Not reached while each Kind has its case above.
    return {};
}

// Also serves as the snapshot that roundTrips compares, so a field without a row in the table is
// neither shown nor verified. Each record ends in a newline, which firstDifference needs to find
// its lines.
std::string showAll() {
    std::string out;
    for (const Field& f : fields()) out += f.name + "=" + valueOf(f) + "\n";
    return out;
}

// The plain summary of the last match ("player_ranking"), which only the game writes: shown as
// it stands, one Ranking:: line a value, and nothing when there is none yet.
std::string showRanking() {
    // Matched to the values by position, so this order must follow the order in which the file
    // holds them.
    static const char* const names[] = {"clearLevel", "winCount",       "loseCount",
                                        "lastWinner", "lastTotalScore", "lastMoney"};
    const auto text = Prefs::getData(Prefs::getDataPath() + "player_ranking");
    if (!text) return {};
    std::string out, value;
    size_t n = 0;
    // Runs one step past the end and treats that position as a comma, so the last value is flushed
    // even without a closing separator. The text "3,10,4" gives clearLevel=3, winCount=10 and
    // loseCount=4, and the names left over are not printed. Values beyond the sixth are ignored.
    for (size_t i = 0; i <= text->size() && n < std::size(names); ++i) {
        const char c = i < text->size() ? (*text)[i] : ',';
        if (c == ',' || c == '\n') {
            out += std::string("Ranking::") + names[n++] + "=" + value + "\n";
            value.clear();
            // Only the first line counts. Carriage returns are dropped below, so a file with CRLF
            // line ends gives the same values.
            if (c == '\n') break;
        } else if (c != '\r') {
            value.push_back(c);
        }
    }
    return out;
}

// ---- 2. Assignments -------------------------------------------------------------------------------

struct Assignment {
    // Points into the static table, so copying an Assignment is cheap and safe to keep. Only one
    // of number and text carries the value, depending on the field's kind.
    const Field* field;
    int64_t number = 0;
    std::string text;
};

// Checks one word without touching any game state, which lets the command refuse a bad list before
// it loads a single record. On failure it fills error and returns nothing; on success error is
// left as it was.
std::optional<Assignment> parseAssignment(const std::string& word, std::string& error) {
    // Only the first equals sign separates, so a text may contain more of them: Player::name=a=b
    // stores "a=b". An empty value clears a text field but is refused for a number.
    const size_t eq = word.find('=');
    if (eq == std::string::npos) {
        error = "'" + word + "' is not Owner::field=value";
        return std::nullopt;
    }
    const std::string name = word.substr(0, eq), value = word.substr(eq + 1);
    const Field* field = nullptr;
    // The match is exact and case-sensitive. The names in the table are unique, so running on
    // after a hit changes nothing.
    for (const Field& f : fields())
        if (f.name == name) field = &f;
    if (!field) {
        error = "no saved field '" + name + "' (matgo-sim records --show lists them)";
        return std::nullopt;
    }
    Assignment a{field, 0, {}};
    if (field->kind == Kind::Text) {
        // Read as unsigned so that the bytes of UTF-8 letters, which are 0x80 and above, do not
        // turn negative and fall under the 0x20 limit.
        for (unsigned char c : value)
            if (c < 0x20 || c == 0x7f) {
                error = name + ": control characters cannot be saved";
                return std::nullopt;
            }
        a.text = value;
        return a;
    }
    // from_chars accepts no leading blank or plus sign and reports an overflow through ec. It
    // stops quietly at the first foreign character, so the end pointer must be compared too: "12x"
    // yields 12 with end on the x, and is refused.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), a.number);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || a.number < field->lo ||
        a.number > field->hi) {
        error = name + ": '" + value + "' is not a whole number in [" + std::to_string(field->lo) + ", " +
                std::to_string(field->hi) + "]";
        return std::nullopt;
    }
    return a;
}

// Writes straight into the game's variable without checking again; it relies on parseAssignment
// having enforced the field's range.
void apply(const Assignment& a) {
    switch (a.field->kind) {
        case Kind::Int:
            *static_cast<int*>(a.field->value) = static_cast<int>(a.number);
            break;
        case Kind::Int64:
            *static_cast<int64_t*>(a.field->value) = a.number;
            break;
        case Kind::Text:
            *static_cast<std::string*>(a.field->value) = a.text;
            break;
    }
}

// Makes one pass per stage, so the order of the words matters only when a field is named twice,
// where the later one wins. With the boy in play, Player::money=5 Player::boy.money=9 first sets
// the record to 9, copies that to the working money, sets the working money to 5 and writes 5 back
// to the record.
void applyAll(const std::vector<Assignment>& assignments) {
    // Remembered before the Record stage, which may itself switch the character.
    const int charac = Player::useCharac;
    for (Stage stage : {Stage::Record, Stage::Working, Stage::Opponent, Stage::Setting}) {
        if (stage == Stage::Working) {
            // The working copies come from the character records, so a changed record shows in
            // them, and an assignment to a working copy wins over its record.
            Player::updateInfo(true);
        }
        // Loading replaces the opponent in memory, so it has to come after the character switch
        // and before the opponent's own assignments, which it would otherwise undo.
        if (stage == Stage::Opponent && Player::useCharac != charac) AIPlayer::load();  // the other file
        for (const Assignment& a : assignments)
            if (a.field->stage == stage) apply(a);
        // And back into the record of the character in play, as saving does.
        if (stage == Stage::Working) Player::updateInfo(false);
    }
}

// Both saves run before the results are combined; joining the calls directly with && would skip
// the records when the settings fail.
bool saveAll() {
    const bool settings = Prefs::saveGameSetting();
    const bool records = Prefs::savePlayerSetting();
    return settings && records;
}

// The first line of `a` that `b` does not have, as "Owner::field=value (read back: ...)".
std::string firstDifference(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const size_t ea = a.find('\n', i), eb = b.find('\n', j);
        const std::string la = a.substr(i, ea - i), lb = b.substr(j, eb - j);
        if (la != lb) return la + " (it reads " + lb + ")";
        i = ea + 1;
        j = eb + 1;
    }
    return "the records";
}

// Saves into a scratch folder and reads it back with the game's loaders: true when every field
// comes back as it was set. The data folder has not been touched yet.
bool roundTrips(const std::string& expected, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The process id keeps two commands running at the same time out of each other's scratch
    // folder.
    const fs::path scratch = fs::temp_directory_path(ec) / ("matgo-records-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that old files cannot pass
    // for the ones written now.
    fs::remove_all(scratch, ec);
    const std::string dataDir = Prefs::getDataPath();
    Prefs::setDataPath(scratch.string());
    bool ok = saveAll();
    if (ok) {
        // The loaders overwrite the records in memory. When the comparison succeeds, the listed
        // fields hold the expected values again and the caller can save them as they are; when it
        // fails, the caller must exit without saving.
        Prefs::loadGameSetting();
        Prefs::loadPlayerSetting();
        const std::string back = showAll();
        ok = back == expected;
        if (!ok) error = "the game would not read back " + firstDifference(expected, back);
    } else {
        error = "the records could not be written";
    }
    // Restored on success and failure alike, since the caller's next save goes to whatever folder
    // is set here.
    Prefs::setDataPath(dataDir);
    fs::remove_all(scratch, ec);
    return ok;
}

}  // namespace

// ---- 3. The command -------------------------------------------------------------------------------

int recordsCommand(int argc, char** argv) {
    // Returns 2 for bad arguments or a failed rehearsal, 1 when writing the data folder fails, and
    // 0 otherwise.
    std::string dataDir, error;
    bool show = false, set = false;
    std::vector<std::string> words;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::fputs(kRecordsHelp, stdout);
            return 0;
        } else if (a == "--show") {
            show = true;
        } else if (a == "--data-dir") {
            if (i + 1 >= argc) {
                error = "--data-dir needs a value";
                break;
            }
            dataDir = argv[++i];
        } else if (a == "--set") {
            // Takes every following word up to the next one that starts with two dashes, so a
            // negative value such as Player::money=-5 is no obstacle. Repeated --set options add
            // to the same list.
            set = true;
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) words.emplace_back(argv[++i]);
            if (words.empty()) error = "--set needs Owner::field=value";
        } else {
            error = "unknown argument '" + a + "'";
        }
        if (!error.empty()) break;
    }
    if (error.empty() && !show && !set) error = "nothing to do: --show or --set";
    std::vector<Assignment> assignments;
    // The whole list is parsed before anything is loaded, and the first bad word ends it.
    for (const std::string& w : words) {
        if (!error.empty()) break;
        if (auto a = parseAssignment(w, error)) assignments.push_back(*a);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "matgo-sim records: %s\ntry: matgo-sim records --help\n", error.c_str());
        return 2;
    }
    // Must come before loading, because loading, saving and the ranking summary all use this path.
    Prefs::setDataPath(dataDir);
    Startup::loadRecords();
    if (set) {
        applyAll(assignments);
        // Taken after all stages, so the rehearsal verifies every listed field, including working
        // copies and records that changed only as a consequence of an assignment.
        const std::string expected = showAll();
        if (!roundTrips(expected, error)) {
            std::fprintf(stderr, "matgo-sim records: %s; nothing was changed\n", error.c_str());
            return 2;
        }
        // The two saves behind this are separate, so one may have succeeded when this fails; the
        // message therefore does not promise that nothing changed.
        if (!saveAll()) {
            std::fprintf(stderr, "matgo-sim records: the records could not be saved in %s\n",
                         Prefs::getDataPath().c_str());
            return 1;
        }
    }
    // Printed last wherever --show stood among the arguments, so after --set it shows the new
    // values.
    if (show) std::fputs((showAll() + showRanking()).c_str(), stdout);
    return 0;
}
