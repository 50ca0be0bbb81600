/*
 * Turns the player, opponent and settings records into comma-separated lines and back, and the
 * ranking record into a line only. One walk, forEachPlayerField, serves the player record in both
 * directions: given a FieldWriter it collects texts for join(), given a FieldFiller it pulls
 * values from a FieldReader. The reader keeps its first error and goes on, so each parser checks
 * the field count, reads everything, and asks ok() once before it hands out a record.
 */
#include "player/RecordFormat.h"

#include "player/RecordText.h"

namespace RecordFormat {

namespace {

using RecordText::readInt;
using RecordText::readInt64;

// Must equal the number of fields the walk takes from the reader: parsePlayer() treats whatever
// follows that many as extra items.
constexpr int kPlayerFieldCount = 35;

// No separator follows the last field; split() would read one as a further, empty field.
std::string join(const std::vector<std::string>& fields, std::string_view separator) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        line += fields[i];
    }
    return line;
}

std::string str(int64_t v) {
    return std::to_string(v);
}

// Reads the fields of a line one after another, remembering the first one that fails.
class FieldReader {
  public:
    // The fields are views into the line, so its characters must outlive the reader.
    explicit FieldReader(std::string_view line) : _fields(RecordText::split(line)) {}

    size_t count() const { return _fields.size(); }
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    std::string text() { return std::string(next()); }

    // A bad field yields 0 and sets the error, so the result means nothing until ok() has been
    // asked. The position is taken before next() moves on, so that the message names the right
    // field.
    int integer(const char* what, int lo = INT32_MIN, int hi = INT32_MAX) {
        const size_t at = _next;
        const auto v = readInt(next(), lo, hi);
        if (!v) fail(what, at);
        return v.value_or(0);
    }

    int64_t money(const char* what, int64_t lo = INT64_MIN, int64_t hi = INT64_MAX) {
        const size_t at = _next;
        const auto v = readInt64(next(), lo, hi);
        if (!v) fail(what, at);
        return v.value_or(0);
    }

  private:
    // Past the last field this gives an empty view, which a number read rejects and a text read
    // takes as an empty text.
    std::string_view next() { return _next < _fields.size() ? _fields[_next++] : std::string_view(); }

    void fail(const char* what, size_t at) {
        if (_error.empty())
            _error =
                "field " + std::to_string(at + 1) + " (" + what + ") is not a valid number or out of range";
    }

    std::vector<std::string_view> _fields;
    size_t _next = 0;
    std::string _error;
};

// Walks the field list to write a record: numbers in decimal, texts cleaned of commas.
class FieldWriter {
  public:
    explicit FieldWriter(int writtenVersion) : _version(writtenVersion) {}

    void text(const std::string& t, const char*) { _fields.push_back(RecordText::clean(t)); }
    // The range is not checked on writing: a value outside it is written as it stands.
    void integer(int v, const char*, int, int) { _fields.push_back(str(v)); }
    void money(int64_t v, const char*, int64_t, int64_t) { _fields.push_back(str(v)); }
    void version(int) { _fields.push_back(str(_version)); }

    const std::vector<std::string>& fields() const { return _fields; }

  private:
    int _version;
    std::vector<std::string> _fields;
};

// Walks the field list to read a record; each field is checked against its range.
class FieldFiller {
  public:
    explicit FieldFiller(FieldReader& in) : _in(in) {}

    void text(std::string& t, const char*) { t = _in.text(); }
    void integer(int& v, const char* what, int lo, int hi) { v = _in.integer(what, lo, hi); }
    void money(int64_t& v, const char* what, int64_t lo, int64_t hi) { v = _in.money(what, lo, hi); }
    void version(int& v) { v = _in.integer("version", 0, INT32_MAX); }

  private:
    FieldReader& _in;
};

template <class T>
Parsed<T> failed(std::string why) {
    return Parsed<T>{std::nullopt, std::move(why)};
}

}  // namespace

std::string formatPlayer(const PlayerFields& p, int writtenVersion) {
    FieldWriter out(writtenVersion);
    forEachPlayerField(p, out);
    return join(out.fields(), ",");
}

std::string formatOpp(const OppFields& o) {
    return str(o.id) + "," + str(o.money);
}

// The settings line has a comma and five spaces between its values.
std::string formatSetting(const SettingFields& s) {
    // readInt() strips the blanks around a number, so parseSetting() reads these spaces without
    // special care.
    return join({str(s.vibration), str(s.sound), str(s.speed), str(s.background), str(s.isFirstPlay)},
                ",     ");
}

std::string formatRanking(const RankingFields& r) {
    return join({str(r.clearLevel), str(r.winCount), str(r.loseCount), str(r.lastWinner),
                 str(r.lastTotalScore), str(r.lastMoney)},
                ",");
}

Parsed<PlayerFields> parsePlayer(std::string_view line) {
    FieldReader in(line);
    if (in.count() < kPlayerFieldCount) {
        return failed<PlayerFields>("it has " + std::to_string(in.count()) + " fields, a player record has " +
                                    std::to_string(kPlayerFieldCount));
    }
    PlayerFields p;
    FieldFiller fill(in);
    forEachPlayerField(p, fill);
    // Here i only counts; the reader's own position picks the field. A line of 37 fields adds
    // fields 36 and 37 to oddItems, and an extra item that is not an int rejects the whole record.
    for (size_t i = kPlayerFieldCount; i < in.count(); ++i) p.oddItems.push_back(in.integer("extra item"));
    if (!in.ok()) return failed<PlayerFields>(in.error());
    return {std::move(p), {}};
}

Parsed<OppFields> parseOpp(std::string_view line) {
    FieldReader in(line);
    // split() returns at least one field, so an empty line is reported as having 1.
    if (in.count() != 2)
        return failed<OppFields>("it has " + std::to_string(in.count()) + " fields instead of 2");
    OppFields o;
    o.id = in.integer("opponent", 0, kMaxLadderCount);
    o.money = in.money("opponent money");
    if (!in.ok()) return failed<OppFields>(in.error());
    return {o, {}};
}

Parsed<SettingFields> parseSetting(std::string_view line) {
    FieldReader in(line);
    if (in.count() != 5)
        return failed<SettingFields>("it has " + std::to_string(in.count()) + " fields instead of 5");
    SettingFields s;
    // Only values the game offers: anything else would ask for pictures and timings that do not exist.
    s.vibration = in.integer("vibration", 0, 1);
    s.sound = in.integer("sound", 0, 1);
    s.speed = in.integer("speed", 0, 2);
    s.background = in.integer("background", 0, 1);
    s.isFirstPlay = in.integer("first play", 0, 1);
    if (!in.ok()) return failed<SettingFields>(in.error());
    return {s, {}};
}

}  // namespace RecordFormat
