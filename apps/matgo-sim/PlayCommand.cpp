/*
 * Plays one match from a seed and prints what happens in it, either as a readable log or as one
 * JSON object a line. playCommand checks the options, picks one of two observers and hands it to
 * HeadlessRunner. The observers get the start, each step report and the end through the
 * FlowObserver calls, and format them from the report and the rules state in MatchFlow. They
 * change nothing in the match, so the choice of log does not affect the play.
 */
#include <cstdio>
#include <set>
#include <string>

#include "Args.h"
#include "CardText.h"
#include "Commands.h"
#include "rules/HeadlessRunner.h"

namespace {

const char* kPlayHelp =
    "usage: matgo-sim play --seed S [--level0 A] [--level1 B] [--deck C0,C1,...,C50] [--json]\n"
    "\n"
    "Plays one match (drawn deals are dealt again until a result) and prints its log: the deal,\n"
    "every step with its card moves, events, questions and answers, payments, and the result.\n"
    "  --seed S      the match table's random seed (required)\n"
    "  --level0 A    level of the computer player answering for the human (default 19)\n"
    "  --level1 B    level of the computer opponent (default 0)\n"
    "  --deck ...    the 51 card numbers 0..50 of the shuffled deck, each once; the missions are\n"
    "                still drawn from the seed\n"
    "  --json        one JSON object per line instead of the readable log:\n"
    "                "
    "{\"type\":\"start\",\"seed\",\"first\",\"mission\":{...},\"hands\":[[..],[..]],\"board\",\"pile\"}\n"
    "                "
    "{\"type\":\"step\",\"step\",\"player\",\"event\",\"moves\":[{\"card\",\"from\",\"to\",\"player\","
    "\"slot\"}],\n"
    "                 "
    "\"effects\":[{\"effect\",\"name\",\"arg\"}],\"question\",\"questionValue\",\"answer\",\n"
    "                 \"payment\":{\"payee\",\"multiple\",\"notice\"},\"end\",\"winner\",\"score\":[p0,p1]}\n"
    "                "
    "{\"type\":\"result\",\"winner\",\"reason\",\"points\",\"go\",\"doubles\",\"totalScore\",\n"
    "                 \"eachScore\":[[..],[..]],\"checkDoubles\":[[..],[..]],\"drawnDeals\"}\n";

// The switch has no default, so a compiler that checks enum switches can point out a new zone
// without a name. The last return covers a value outside the enum. These words are also part of
// the JSON output, so changing one changes what a reader of it must expect.
const char* zoneName(Zone z) {
    switch (z) {
        case Zone::Pile:
            return "pile";
        case Zone::Hand:
            return "hand";
        case Zone::Board:
            return "board";
        case Zone::Captured:
            return "captured";
        case Zone::Gone:
            return "gone";
    }
    return "?";
}

// Works like zoneName: no default, and "?" for a value outside the enum. Both logs print these
// words.
const char* questionName(Question q) {
    switch (q) {
        case Question::None:
            return "none";
        case Question::ChooseCard:
            return "choose-card";
        case Question::SamePae:
            return "same-month-choice";
        case Question::GoStop:
            return "go-stop";
        case Question::President:
            return "four-of-a-kind";
        case Question::Move9P:
            return "card-32";
    }
    return "?";
}

// The form without spaces is also a valid JSON array, which JsonLog relies on. With n of 0 the
// result is "[]".
std::string intList(const int* v, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}

// The readable log.
class TextLog : public FlowObserver {
  public:
    // The seed is kept only to be printed; the log draws no random numbers.
    explicit TextLog(long seed) : _seed(seed) {}

    void onMatchStart(const MatchFlow& f) override {
        const H2& h = f.h;
        // At the start of a match h.winner holds the player who begins, not a result.
        std::printf("== deal (seed %ld): %s plays first\n", _seed, h.winner == 0 ? "human" : "computer");
        // Only the first card of the month mission is looked up, and its month stands for the
        // mission. A nonzero selMission means the set mission is in force, but both are printed
        // with their multipliers.
        std::printf("mission in force: %s; month %d x%d, set %s x%d\n", h.selMission ? "set" : "month",
                    h.month(h.mainMission[0][0]), h.missionDoubles[0],
                    cardListText(h, &h.subMission[0][0], 1).c_str(), h.missionDoubles[1]);
        std::printf("  set mission cards %d,%d,%d\n", h.subMission[0][0], h.subMission[1][0],
                    h.subMission[2][0]);
        for (int p = 0; p < 2; ++p)
            std::printf("hand %d: %s\n", p, cardListText(h, h.playerPaes[p], 10).c_str());
        std::printf("board: ");
        // A board slot fills from place 0, so an empty first place means there is nothing to
        // print. The slot number is printed with the cards, because skipped slots would otherwise
        // shift the count.
        for (int s = 0; s < 12; ++s)
            if (h.boardPaes[s][0] != cards::NONE)
                std::printf("%d:%s ", s, cardListText(h, h.boardPaes[s], 7).c_str());
        std::printf("\npile: %s\n", cardListText(h, h.giriPaes, 23).c_str());
    }

    // Gathers everything about one step into a single string and prints it once, so a step is one
    // line whatever parts it has. Parts that don't apply are left out.
    void onReport(const MatchFlow& f, const FlowReport& r, int answer) override {
        const H2& h = f.h;
        std::string line = std::string(flowStepName(r.step)) + " p" + std::to_string(r.player);
        // A negative answer means that none was given for this step; 0 is a real answer and is
        // shown.
        if (answer >= 0) line += " answer=" + std::to_string(answer);
        if ((r.step == FlowStep::CheckThrow || r.step == FlowStep::OpenGiri) && r.eventCode != H2E_NONE)
            line += std::string(" event=") + effectName(r.eventCode);
        for (int i = 0; i < r.moveCount; ++i) {
            const CardMove& m = r.moves[i];
            line += " | " + cardName(h, m.card) + " " + zoneName(m.from) + "->" + zoneName(m.to);
            // 99 marks a move without a slot worth showing; other numbers are added as "#3".
            if (m.slot != 99) line += "#" + std::to_string(m.slot);
            if (m.to == Zone::Captured) line += " by p" + std::to_string(m.player);
        }
        for (int i = 0; i < r.effectCount; ++i)
            line += std::string(" | effect ") + effectName(r.effects[i].effect) + "(" +
                    std::to_string(r.effects[i].arg) + ")";
        if (r.question != Question::None)
            line += std::string(" | asks ") + questionName(r.question) +
                    " value=" + std::to_string(r.questionValue);
        // The report names only the payee. With players 0 and 1 the payer is 1 - payee, so payee 0
        // prints as "p1 pays p0".
        if (r.hasPayment)
            line += " | p" + std::to_string(1 - r.payment.payee) + " pays p" +
                    std::to_string(r.payment.payee) + " " + std::to_string(r.payment.multiple) + "x stake";
        if (r.missionCompleted) line += " | mission completed";
        if (r.end != EndReason::None) line += std::string(" | end: ") + endReasonName(r.end);
        // The running score and pi counts are added only at these two steps, which keeps the other
        // lines short. They come from the rules state, not from the report.
        if (r.step == FlowStep::EndTurn || r.step == FlowStep::TakePis)
            line += " | score " + std::to_string(h.score[0][0]) + ":" + std::to_string(h.score[1][0]) +
                    " pi " + std::to_string(h.getPiEatCount(0)) + ":" + std::to_string(h.getPiEatCount(1));
        std::printf("%s\n", line.c_str());
    }

    void onMatchEnd(const MatchFlow& f, const MatchOutcome& o) override {
        const H2& h = f.h;
        std::printf("== result: %s wins by %s after %d drawn deal(s)\n", o.winner == 0 ? "human" : "computer",
                    endReasonName(o.reason), o.drawnDeals);
        // The order must match the second index of eachScore, because the loop below uses one
        // index for both. The "-" holds the place of index 8, so that "four-of-a-kind" stays at 9.
        static const char* kCategories[10] = {"kwang", "godori", "chongdan", "hongdan", "chodan",
                                              "yol",   "tti",    "pi",       "-",       "four-of-a-kind"};
        for (int p = 0; p < 2; ++p) {
            std::printf("player %d: points %d go %d doubles %lld |", p, h.score[p][0], h.goCount[p],
                        static_cast<long long>(h.doubles[p]));
            // Categories that brought no points are skipped, so a player without any shows only
            // the totals and the factors.
            for (int i = 0; i < 10; ++i)
                if (h.eachScore[p][i]) std::printf(" %s %d", kCategories[i], h.eachScore[p][i]);
            std::printf(" | factors %s\n", intList(h.checkDoubles[p], H2D_COUNT).c_str());
            // The first three counters each have a list of their own, but counters 3, 4 and 5
            // share eatPi. Counts of 6, 1 and 0 therefore mean that 7 entries of eatPi are read.
            std::printf("  captured kwang %s yol %s tti %s pi %s\n",
                        cardListText(h, h.eatKwang[p], h.eatCounts[p][0]).c_str(),
                        cardListText(h, h.eatYol[p], h.eatCounts[p][1]).c_str(),
                        cardListText(h, h.eatO[p], h.eatCounts[p][2]).c_str(),
                        cardListText(h, h.eatPi[p], h.eatCounts[p][3] + h.eatCounts[p][4] + h.eatCounts[p][5])
                            .c_str());
        }
        // Prints the total the outcome carries beside the parts it is made of; nothing is
        // calculated here. With 7 points, 2 go and doubles of 4 the line reads 36 = (7 + 2 go) x
        // 4.
        std::printf("total score %lld = (%d + %d go) x %lld\n", static_cast<long long>(o.totalScore),
                    o.points, o.goCount, static_cast<long long>(o.doubles));
    }

  private:
    long _seed;
};

// One JSON object per line.
class JsonLog : public FlowObserver {
  public:
    // As in TextLog, the seed is only printed, here in the start object.
    explicit JsonLog(long seed) : _seed(seed) {}

    void onMatchStart(const MatchFlow& f) override {
        const H2& h = f.h;
        // The card is in place 0 of each row, so the cards don't lie next to each other in memory.
        // They are copied into flat arrays because intList walks through consecutive ints.
        int sub[3] = {h.subMission[0][0], h.subMission[1][0], h.subMission[2][0]};
        int main4[4] = {h.mainMission[0][0], h.mainMission[1][0], h.mainMission[2][0], h.mainMission[3][0]};
        std::string board = "[";
        // Each of the 12 slots is written with all 7 places, empty ones included, so the position
        // in the array is the slot number. TextLog leaves the empty slots out.
        for (int s = 0; s < 12; ++s) board += (s ? "," : "") + intList(h.boardPaes[s], 7);
        board += "]";
        // The strings made by intList are temporaries that live until the end of this statement,
        // so their c_str() pointers hold through the printf. Keeping such a pointer for a later
        // statement would leave it dangling.
        std::printf(
            "{\"type\":\"start\",\"seed\":%ld,\"first\":%d,\"mission\":{\"inForce\":%d,\"month\":%s,"
            "\"monthMultiplier\":%d,\"set\":%s,\"setMultiplier\":%d},\"hands\":[%s,%s],\"board\":%s,"
            "\"pile\":%s}\n",
            _seed, h.winner, h.selMission, intList(main4, 4).c_str(), h.missionDoubles[0],
            intList(sub, 3).c_str(), h.missionDoubles[1], intList(h.playerPaes[0], 10).c_str(),
            intList(h.playerPaes[1], 10).c_str(), board.c_str(), intList(h.giriPaes, 23).c_str());
    }

    // Writes codes as plain numbers where TextLog hides them: an event of H2E_NONE, a slot of 99
    // and a negative answer all appear as they are. A reader of the output has to know these
    // marks.
    void onReport(const MatchFlow& f, const FlowReport& r, int answer) override {
        std::string s = std::string("{\"type\":\"step\",\"step\":\"") + flowStepName(r.step) +
                        "\",\"player\":" + std::to_string(r.player) +
                        ",\"event\":" + std::to_string(r.eventCode) + ",\"moves\":[";
        for (int i = 0; i < r.moveCount; ++i) {
            const CardMove& m = r.moves[i];
            // The comma goes before each entry but the first, so no list ends in a comma, which
            // JSON forbids. The std::string around the choice makes the + a string concatenation
            // and not pointer arithmetic.
            s += std::string(i ? "," : "") + "{\"card\":" + std::to_string(m.card) + ",\"from\":\"" +
                 zoneName(m.from) + "\",\"to\":\"" + zoneName(m.to) +
                 "\",\"player\":" + std::to_string(m.player) + ",\"slot\":" + std::to_string(m.slot) + "}";
        }
        s += "],\"effects\":[";
        for (int i = 0; i < r.effectCount; ++i)
            s += std::string(i ? "," : "") + "{\"effect\":" + std::to_string(r.effects[i].effect) +
                 ",\"name\":\"" + effectName(r.effects[i].effect) +
                 "\",\"arg\":" + std::to_string(r.effects[i].arg) + "}";
        s += std::string("],\"question\":\"") + questionName(r.question) +
             "\",\"questionValue\":" + std::to_string(r.questionValue) +
             ",\"answer\":" + std::to_string(answer);
        // The payment key is present only when a payment was made; the other keys are written at
        // each step.
        if (r.hasPayment)
            s += ",\"payment\":{\"payee\":" + std::to_string(r.payment.payee) +
                 ",\"multiple\":" + std::to_string(r.payment.multiple) +
                 ",\"notice\":" + std::to_string(r.payment.notice) + "}";
        s += std::string(",\"end\":\"") + endReasonName(r.end) + "\",\"winner\":" + std::to_string(r.winner) +
             ",\"score\":[" + std::to_string(f.h.score[0][0]) + "," + std::to_string(f.h.score[1][0]) + "]}";
        std::printf("%s\n", s.c_str());
    }

    // Gives the same result as the text log but leaves the numbers unnamed: eachScore has 10
    // entries a player, in the order of kCategories above, and checkDoubles has H2D_COUNT.
    void onMatchEnd(const MatchFlow& f, const MatchOutcome& o) override {
        const H2& h = f.h;
        std::printf(
            "{\"type\":\"result\",\"winner\":%d,\"reason\":\"%s\",\"points\":%d,\"go\":%d,\"doubles\":%lld,"
            "\"totalScore\":%lld,\"eachScore\":[%s,%s],\"checkDoubles\":[%s,%s],\"drawnDeals\":%d}\n",
            o.winner, endReasonName(o.reason), o.points, o.goCount, static_cast<long long>(o.doubles),
            static_cast<long long>(o.totalScore), intList(h.eachScore[0], 10).c_str(),
            intList(h.eachScore[1], 10).c_str(), intList(h.checkDoubles[0], H2D_COUNT).c_str(),
            intList(h.checkDoubles[1], H2D_COUNT).c_str(), o.drawnDeals);
    }

  private:
    long _seed;
};

}  // namespace

int playCommand(int argc, char** argv) {
    Args args(argc, argv, 2);
    if (args.flag("help")) {
        std::fputs(kPlayHelp, stdout);
        return 0;
    }
    // Read once as text only to learn whether the option is there, since integer() returns 0 both
    // for "--seed 0" and for no seed. The second reading marks the same words again, which changes
    // nothing.
    auto seedText = args.text("seed");
    const int64_t seed = args.integer("seed", 0, INT32_MIN, INT32_MAX);
    const int level0 = static_cast<int>(args.integer("level0", 19, 0, 1000));
    const int level1 = static_cast<int>(args.integer("level1", 0, 0, 1000));
    const std::vector<int> deck = args.cardList("deck");
    const bool json = args.flag("json");
    // Printed only when no other error is waiting: "--seed" without a value also leaves seedText
    // empty, but has already set a message of its own.
    if (args.ok() && !seedText) std::fputs("matgo-sim play: --seed is required\n", stderr);
    // finish() has to follow the last option read, or that option would count as unknown. It runs
    // before the seed test, so leftover words are reported even when the seed is missing.
    if (!args.finish() || !seedText) {
        if (!args.ok()) std::fprintf(stderr, "matgo-sim play: %s\n", args.error().c_str());
        std::fputs("try: matgo-sim play --help\n", stderr);
        return 2;
    }
    if (!deck.empty()) {
        // cardList has already limited the numbers to 0..50, so 51 distinct ones must be the full
        // deck. A list of 51 with one card twice gives 50 distinct and is refused.
        std::set<int> unique(deck.begin(), deck.end());
        if (deck.size() != 51 || unique.size() != 51) {
            std::fprintf(
                stderr,
                "matgo-sim play: --deck needs each card 0..50 exactly once (got %zu numbers, %zu distinct)\n",
                deck.size(), unique.size());
            return 2;
        }
    }
    TextLog text(static_cast<long>(seed));
    JsonLog jsonLog(static_cast<long>(seed));
    HeadlessRunner::Options options;
    options.level0 = level0;
    options.level1 = level1;
    // Turns on the rule checks whose failures are counted and reported after the match.
    options.check = true;
    // The runner gets a bare pointer into the vector, so deck must stay alive and unchanged while
    // the runner is in use. A null pointer means that the cards are shuffled from the seed.
    options.deck = deck.empty() ? nullptr : deck.data();
    // A fixed deck deals the same cards every time; a drawn deal would repeat for ever.
    if (!deck.empty()) options.maxDrawnDeals = 1;
    // Both logs exist, but only the chosen one is called. The cast gives the two branches a common
    // type, which the conditional operator cannot find between two sibling classes.
    options.observer = json ? static_cast<FlowObserver*>(&jsonLog) : &text;
    HeadlessRunner runner(static_cast<long>(seed), options);
    MatchOutcome outcome = runner.playMatch();
    // A winner of 99 means the match ended without one. The remark is not JSON, so it is left out
    // when the output must be one object a line.
    if (outcome.winner == 99 && !json) std::printf("== the prearranged deck gives a drawn deal\n");
    // A failed check gives exit status 1 even though the match was played and its log printed; the
    // message goes to stderr, apart from the log.
    if (runner.invariantFailures() > 0) {
        std::fprintf(stderr, "matgo-sim play: invariant check failed: %s\n", runner.lastInvariantFailure());
        return 1;
    }
    return 0;
}
