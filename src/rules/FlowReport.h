#pragma once
#include <cstdint>

#include "rules/H2Effect.h"

// What one step of the match flow did, for whoever drives it: the screen animates it, the headless
// runner logs it. Fixed-size lists, so a step never allocates.

// The steps of a match, in the order a turn runs them.
enum class FlowStep : uint8_t {
    PreStage,      // opening checks after the deal: bonus cards on the board, gathering, four of a kind
    StartTurn,     // the player to move chooses a card (the computer at once, the human is asked)
    Throw,         // the chosen card leaves the hand
    CheckThrow,    // the played card lands (or a bonus card is captured and replaced)
    JokerEnd,      // after a bonus card from the hand: a new four of a kind? then the same player again
    ThrowEvent,    // the played card's event: bbuk pile, choice, bomb, shake
    OpenGiri,      // flip the top card of the pile
    GiriEvent,     // the flipped card's event: jjok, bbuk and its payments, ddadak, choice
    Eat,           // capture from the board, then the sweep test
    TakePis,       // collect the pi owed by the opponent
    CheckMission,  // the mission and the set announcements
    JokboEvent,    // one due announcement at a time
    Card9P,        // card 32: yol or double pi
    EndTurn,       // scores, go/stop, the turn passes, a drawn match
    Result,        // the final score
    Done,          // the match is over (a result or a drawn match)
};

const char* flowStepName(FlowStep step);

// Where a card is.
enum class Zone : uint8_t { Pile, Hand, Board, Captured, Gone };

struct CardMove {
    int card;
    Zone from;
    Zone to;
    int player;  // whose hand or capture pile (or who moved it, for the board)
    int slot;    // the board slot for Board moves, the hand position for Hand moves; else 99
};

struct EffectCall {
    int effect;  // an H2Effect
    int arg;     // the player, a board slot for the bbuk-pile effects, or -1
};

// A question the flow cannot answer itself: it asks the human (player 0), and decides for the computer.
enum class Question : uint8_t {
    None,
    ChooseCard,  // which hand card to play; `value` is the hinted hand position (99 none)
    SamePae,     // which of two board cards stays: answer 0 or 1 (the index of the card left behind)
    GoStop,      // a GoStopAnswer: go or stop; `value` is the number shown (points plus goes)
    President,   // a GoStopAnswer: four of a kind, go on or stop and win; `value` is the number shown
    Move9P,      // card 32: double pi (1) or keep it a yol (0)
};

// An instant payment during a match, in units of the board stake: the opponent pays `payee`.
struct Payment {
    int payee;
    int multiple;
    int notice;  // 0 none, 1..3 the first/second/third-cycle bbuk notice, 4 the first-cycle ddadak notice
};

enum class EndReason : uint8_t { None, Stop, LastCycle, ThreeBbuk, President, Nagari };
const char* endReasonName(EndReason reason);

// The events of the current deal, counted by the flow where they happen, for a driver that does not
// read every report (the headless runner's statistics). The reports tell the same events one by one.
struct FlowTally {
    int steps = 0;  // steps run and questions answered
    int jjok = 0, bbuk = 0, ddadak = 0, sweep = 0, bomb = 0, shake = 0, bbukPileEaten = 0, president = 0;
    int64_t instantStake[2] = {0, 0};  // instant payments received, in board stakes (net)
};

struct FlowReport {
    // The fields every step starts afresh, together at the front, so that starting a report is one
    // copy of a block (see MatchFlow::begin); the lists behind them are valid up to their counts only.
    FlowStep step = FlowStep::PreStage;  // the step that produced this report
    FlowStep next = FlowStep::PreStage;  // the step to run next (after the question is answered)
    Question question = Question::None;
    EndReason end = EndReason::None;
    bool hasPayment = false;
    bool missionCompleted = false;  // the human completed the mission in force this turn
    int player = 0;                 // the player to move during this step
    int eventCode = H2E_NONE;       // the throw or flip check's event code, for those steps
    int moveCount = 0;
    int effectCount = 0;
    int questionPlayer = 0;
    int questionValue = 99;
    int questionSlot = 99;  // the board slot of a SamePae question
    Payment payment{0, 0, 0};
    int winner = 99;

    static constexpr int MAX_MOVES = 48;
    CardMove moves[MAX_MOVES];
    static constexpr int MAX_EFFECTS = 6;
    EffectCall effects[MAX_EFFECTS];

    void addMove(int card, Zone from, Zone to, int who, int slot = 99) {
        if (moveCount < MAX_MOVES) moves[moveCount++] = {card, from, to, who, slot};
    }
    void addEffect(int effect, int arg) {
        if (effectCount < MAX_EFFECTS) effects[effectCount++] = {effect, arg};
    }
};
