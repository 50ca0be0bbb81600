#include "player/RecordFormat.h"

#include "player/RecordText.h"

namespace RecordFormat {

namespace {

using RecordText::readInt;
using RecordText::readInt64;

constexpr int kPlayerFieldCount = 35;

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
    explicit FieldReader(std::string_view line) : _fields(RecordText::split(line)) {}

    size_t count() const { return _fields.size(); }
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    std::string text() { return std::string(next()); }

    int integer(const char* what, int lo = INT32_MIN, int hi = INT32_MAX) {
        const size_t at = _next;
        const auto v = readInt(next(), lo, hi);
        if (!v) fail(what, at);
        return v.value_or(0);
    }

    int64_t money(const char* what) {
        const size_t at = _next;
        const auto v = readInt64(next());
        if (!v) fail(what, at);
        return v.value_or(0);
    }

    CharacRecord character(const char* who) {
        CharacRecord c;
        c.money = money(who);
        c.gameMode = integer(who, 0, kMaxLadderCount);
        c.passedCnt = integer(who, 0, kMaxLadderCount);
        c.winner = integer(who, 0, 1);
        c.everMeet = integer(who, 0, 2);
        c.isBroke = integer(who, 0, 1);
        c.moneyBeforeBreak = money(who);
        return c;
    }

  private:
    std::string_view next() { return _next < _fields.size() ? _fields[_next++] : std::string_view(); }

    void fail(const char* what, size_t at) {
        if (_error.empty())
            _error = "field " + std::to_string(at + 1) + " (" + what + ") is not a valid number";
    }

    std::vector<std::string_view> _fields;
    size_t _next = 0;
    std::string _error;
};

void appendCharacter(std::vector<std::string>& f, const CharacRecord& c) {
    for (const int64_t v : {c.money, int64_t(c.gameMode), int64_t(c.passedCnt), int64_t(c.winner),
                            int64_t(c.everMeet), int64_t(c.isBroke), c.moneyBeforeBreak}) {
        f.push_back(str(v));
    }
}

template <class T>
Parsed<T> failed(std::string why) {
    return Parsed<T>{std::nullopt, std::move(why)};
}

}  // namespace

std::string formatPlayer(const PlayerFields& p, int writtenVersion) {
    std::vector<std::string> f;
    f.reserve(kPlayerFieldCount);
    f.push_back(RecordText::clean(p.name));
    f.push_back(RecordText::clean(p.message));
    for (const int64_t v :
         {int64_t(p.avatarID), int64_t(p.ruby), int64_t(p.takeAllCnt), int64_t(p.takeKwangCnt),
          int64_t(p.takePiCnt), int64_t(p.doubleBoardMoney), int64_t(p.invalidRound), p.takeMaxMoney,
          int64_t(p.canUseGirl), int64_t(p.useCharac)}) {
        f.push_back(str(v));
    }
    appendCharacter(f, p.boy);
    appendCharacter(f, p.girl);
    for (const int v : {writtenVersion, p.review, p.package1, p.package2, p.pansu, p.logintime, p.package3,
                        p.package4, p.clearLevel}) {
        f.push_back(str(v));
    }
    return join(f, ",");
}

std::string formatOpp(const OppFields& o) {
    return str(o.id) + "," + str(o.money);
}

// The settings line has a comma and five spaces between its values.
std::string formatSetting(const SettingFields& s) {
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
    p.name = in.text();
    p.message = in.text();
    p.avatarID = in.integer("avatar");
    p.ruby = in.integer("rubies");
    p.takeAllCnt = in.integer("items");
    p.takeKwangCnt = in.integer("items");
    p.takePiCnt = in.integer("items");
    p.doubleBoardMoney = in.integer("items");
    p.invalidRound = in.integer("items");
    p.takeMaxMoney = in.money("largest gain");
    p.canUseGirl = in.integer("girl opened");
    p.useCharac = in.integer("character in use", -1, 1);
    p.boy = in.character("boy");
    p.girl = in.character("girl");
    p.version = in.integer("version");
    p.review = in.integer("review");
    p.package1 = in.integer("banner reward");
    p.package2 = in.integer("banner reward");
    p.pansu = in.integer("plays left");
    p.logintime = in.integer("refill day");
    p.package3 = in.integer("banner reward");
    p.package4 = in.integer("banner reward");
    p.clearLevel = in.integer("ladder position", 0, kMaxLadderCount);
    for (size_t i = kPlayerFieldCount; i < in.count(); ++i) p.oddItems.push_back(in.integer("extra item"));
    if (!in.ok()) return failed<PlayerFields>(in.error());
    return {std::move(p), {}};
}

Parsed<OppFields> parseOpp(std::string_view line) {
    FieldReader in(line);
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
    s.vibration = in.integer("vibration");
    s.sound = in.integer("sound");
    s.speed = in.integer("speed");
    s.background = in.integer("background");
    s.isFirstPlay = in.integer("first play");
    if (!in.ok()) return failed<SettingFields>(in.error());
    return {s, {}};
}

}  // namespace RecordFormat
