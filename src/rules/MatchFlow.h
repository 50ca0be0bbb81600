#pragma once
#include "rules/FlowReport.h"
#include "rules/H2.h"
#include "rules/MatgoAI.h"
#include "rules/MatgoPlay.h"
#include "rules/Rand48.h"

// One match table: the match state, its random generator, the rule object and the computer opponent,
// and the turn order as a chain of steps.
//
// Each call to step() performs one step's change of the match state and reports what happened and
// which step comes next. When the report carries a question for the human, the caller answers it with
// answer() before calling step() again. The computer's decisions are made inside the steps, exactly
// where the match screen makes them, so the screen and the headless runner play the same match from
// the same seed and the same answers.
//
// A match: startMatch(), then dealAll() (or distribute(0..6) and sortHumanHand() one by one for an
// animated deal), then step() from FlowStep::PreStage until a report's `next` is FlowStep::Done.
class MatchFlow {
  public:
    struct MatchSetup {
        int firstPlayer = 0;  // the winner of the previous match plays first
        int pushCount[2] = {0, 0};
        int aiLevel = 0;
        int aiPushCount = 0;  // the opponent blunders more once it has pushed
    };

    explicit MatchFlow(long seed = 0);

    H2 h;
    Rand48 rand;
    MatgoPlay play;
    MatgoAI ai;

    // ---- starting a match ----
    // The reset, the mission draws, the shuffle, the push counts carried into the doubles.
    void startMatch(const MatchSetup& setup);
    void distribute(int step) { play.distributeH2(step); }
    void sortHumanHand() { play.sortHumanHand(); }
    void dealAll();

    // ---- running it ----
    FlowStep nextStep() const { return _next; }
    const FlowReport& step();             // runs nextStep(); the report stays valid until the next call
    const FlowReport& answer(int value);  // answers the pending question of the last report
    // Runs step() after step() until a question is asked or the match is over, and returns the last
    // report: the same steps in the same order, for a driver that reads only the questions.
    const FlowReport& run();
    bool waitingForAnswer() const { return _pending != Question::None; }
    // The events of this deal so far, and how it ended (None while it goes on); reset by startMatch.
    const FlowTally& tally() const { return _tally; }
    EndReason endReason() const { return _end; }
    Question pendingQuestion() const { return _pending; }

    // The hinted card for the human: the hand position the computer's choice would play, and the board
    // slot it would go to (99 none). Callable at any moment; changes nothing and draws no random number.
    struct Hint {
        int handPos = 99;
        int boardSlot = 99;
    };
    Hint hint() const;
    // Whether the human's turn starts with its move codes in checkPossibleEat and the ChooseCard
    // report carries the hinted card in `questionValue` (the default: the screen shows both). A driver
    // that shows neither (the headless runner with nobody watching) turns it off and asks
    // pendingHint() only when it wants the card: half of its human answers are blunders that never
    // look at the hint. The choice is the same either way.
    bool reportHints = true;
    // While the human is asked for a card: the hinted hand position (99 none), the value the report
    // carries when reportHints is on.
    int pendingHint() const;

    // ---- between matches ----
    // After a drawn match the next match is doubled; the result screen clears that when it closes.
    void clearDrawnMatchDouble();
    // The multiplier a watched video gives the mission (10..99), drawn from the match's generator.
    int drawJackpotMultiplier() { return 10 + static_cast<int>(rand.lrand48() % 90); }
    // The jackpot of a watched video: draws the multiplier and gives it to the mission in force.
    // After the human completed the mission its multiple becomes the drawn one; at the result of a
    // match the human won while nobody completed the mission, the mission also counts as the
    // human's. Returns the multiplier drawn.
    enum class Jackpot { MissionCompleted, MatchWon };
    int rewardJackpot(Jackpot kind) {
        const int r = drawJackpotMultiplier();
        if (kind == Jackpot::MissionCompleted)
            h.changeMissionMultiple(r);
        else
            h.forceMissionOK(r);
        return r;
    }
    // A skill has moved cards: the next end of turn resumes the same player's turn.
    void setSkillTurn() {
        _skillTurn = true;
        _scoresFresh = false;
    }

    // The human's item skills, used while the human is asked for a card: 1 takes all the computer's
    // pi, 2 all its kwang, 3 every captured card (kwang, yol, ribbons, then pi). The report lists the
    // cards moved. When something moved, the turn goes on with the mission and announcement checks and
    // comes back to the same human turn with a fresh hint; when nothing could be taken, or it is not
    // the human's choice now, nothing changes and the question stays open.
    const FlowReport& runSkill(int skill);

    // Sets the step to run next, with the event code it should see: for tests that build a position
    // field by field and for a driver that restores a saved position.
    void setNextStep(FlowStep step, int eventCode = H2E_NONE) {
        _next = step;
        _eventCode = eventCode;
        _pending = Question::None;
        _scoredValid = false;
        _doubledValid = false;
        _checkedValid[0] = _checkedValid[1] = false;
    }

    // Checks that every card 0..50 is in exactly one place; writes a reason and returns false if not.
    bool checkInvariants(const char** why = nullptr) const;

  private:
    FlowReport& begin(FlowStep step);
    void dispatch(FlowReport& r);  // runs the step r.step names
    // One link of run()'s chain: runs step s into the report, sets r and next; false on a question.
    template <void (MatchFlow::*Body)(FlowReport&)>
    bool chain(FlowStep s, FlowReport*& r, FlowStep& next);
    void finishMatch(FlowReport& r, int winner, EndReason reason);
    void passTurn(FlowReport& r);
    void callGo(FlowReport& r, int player);
    void takeCardOutOfHand(int pos);
    void askChoice(FlowReport& r, int slot, int* stayField, FlowStep next);
    void scoreBoth();
    void showPresident(FlowReport& r, int player) {
        r.addEffect(H2E_CHONGTONG, player);
        ++_tally.president;
    }
    void doubleBoth();

    void stepPreStage(FlowReport& r);
    void stepStartTurn(FlowReport& r);
    void stepThrow(FlowReport& r);
    void stepCheckThrow(FlowReport& r);
    void stepJokerEnd(FlowReport& r);
    void stepThrowEvent(FlowReport& r);
    void stepOpenGiri(FlowReport& r);
    void stepGiriEvent(FlowReport& r);
    void stepEat(FlowReport& r);
    void stepTakePis(FlowReport& r);
    void stepCheckMission(FlowReport& r);
    void stepJokboEvent(FlowReport& r);
    void stepCard9P(FlowReport& r);
    void stepEndTurn(FlowReport& r);
    void stepResult(FlowReport& r);

    FlowReport _report;
    FlowTally _tally;
    EndReason _end = EndReason::None;
    FlowStep _next = FlowStep::PreStage;
    FlowStep _askedBy = FlowStep::PreStage;  // the step whose question is pending
    Question _pending = Question::None;
    int* _stayField = nullptr;  // where a SamePae answer goes
    int _eventCode = H2E_NONE;
    bool _skillTurn = false;
    bool _scoresFresh = false;   // the scores were computed after the last change of the captures
    bool _presidentAsk = false;  // the pending GoStop question is a four-of-a-kind one
    bool _inFlight = false;      // the played card has left the hand but not yet reached the board
    bool _scoredValid = false;   // the points were computed at capture count _scoredStamp
    uint32_t _scoredStamp = 0;
    // What both players' doubles were last computed from (they follow from these alone).
    struct DoubleInputs {
        int factors[2 * H2D_COUNT];  // checkDoubles, row after row
        int goCount[2];
        int missionDoubles[2];
    };
    DoubleInputs _doubledFrom{};
    bool _doubledValid = false;
    // Each player's mission and announcement check was last made at capture count _checkedStamp.
    bool _checkedValid[2] = {false, false};
    uint32_t _checkedStamp[2] = {0, 0};
};
