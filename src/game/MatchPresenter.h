#pragma once
#include <functional>
#include <memory>

#include "game/CardMotions.h"
#include "rules/AutoAnswer.h"
#include "rules/H2Effect.h"
#include "rules/MatchFlow.h"

class EffectLayer;
class OpponentSeat;
class PaeNode;
class TableView;
namespace engine {
class Node;
}

// The presenter of a match: runs the flow's steps and turns each report into what the player sees
// and hears (card motions on the table, effects, sounds) and into the questions the human answers.
//
// Each process* step runs the flow's step of the same name, animates its report and hands the report
// to the scene's chain (Links::next) from the call-back of its last animation. Nothing waits or polls;
// at most one chain of steps is live. The presenter is the only part of the screen that drives the
// flow; the table and the effects read the match through a MatchView.
//
// Index of the sources:
//   MatchPresenterDeal.cpp     the nine-step deal and the opening checks
//   MatchPresenterTurn.cpp     a turn: start, throw, flip, capture, pi, mission, end of turn
//   MatchPresenterEvents.cpp   the turn's events: bonus card, bbuk pile, bomb, shake, jjok, bbuk, ... skills
//   MatchPresenterDialogs.cpp  the questions to the human (dialogs or the auto-answer policy), notices
class MatchPresenter {
  public:
    // What the presenter asks of the scene that holds it.
    struct Links {
        // The chain: runs the step the report names next (or ends the deal).
        std::function<void(const FlowReport&)> next;
        // A rewarded-video offer (2 jackpot mission): true when it is shown; `resume` then runs once.
        std::function<bool(int purpose, std::function<void()> resume)> videoOffer;
        // Called before each step of the flow (and each answer), once the screen's last step has played.
        std::function<void(FlowStep next)> beforeStep;
        // Called after each step of the flow, each answer and each skill with its report, and with null
        // after each deal of cards into the hands (what the table shows around the cards follows it).
        std::function<void(const FlowReport* report)> afterStep;
    };
    struct Policy {
        bool autoAnswer = false;  // the human's questions are answered by the auto policy
        bool autoPlay = false;    // the human's cards are played by the auto policy
        int autoLevel = 1000;
    };

    // `stage` holds the dialogs and the one-shot timers (the match screen as a node).
    MatchPresenter(engine::Node& stage, MatchFlow& flow, TableView& table, EffectLayer& effects,
                   Policy policy, Links links);
    ~MatchPresenter();

    // ---- a match ----
    // The table is empty and the flow has a new match: the deal starts.
    void startMatch();
    // The match is over (its result step is next): no card is asked for any more.
    void endMatch();
    // Runs the flow's next step (the scene's own steps use it too, so every step passes the check).
    const FlowReport& step();

    // ---- the steps ----
    void processDistribution();
    void processPreStage();
    void processStartTurn();
    void processThrow(PaeNode* node);
    void processCheckThrow();
    void processJokerEnd();
    void processThrowEvent();
    void processOpenGiri();
    void processGiriEvent();
    void processEat();
    void processTakePis();
    void processCheckMission();
    void processJokboEvent();
    void process9P();
    void processEndTurn();

    // ---- the human ----
    // A tap on a hand card; played only while the human chooses, nothing moves and it rests in its slot.
    void onHandClicked(PaeNode* node);
    // A playing key (engine/KeyNames.h): a hand card, the hinted card, or the answer to the open
    // question. True when it did something.
    bool onKey(const std::string& key);
    // Plays the hinted card for the human.
    void AutoThrowPae();
    // The item skills (1 pi, 2 kwang, 3 everything) while the human chooses; false when nothing moved.
    bool runSkill(int skill);
    // Taking everything with a skill: the turn goes on this long after the cards set off.
    static constexpr float kTakeAllSeconds = 0.35f;
    // The speed factor of the settings; a human turn showing its hint gets a fresh one.
    void applySpeed(float speed);
    // The computer's cards leave from and come back to the fan of backs at its seat.
    void seatAt(OpponentSeat* seat) { _motions.setSeat(seat); }

    bool isBusy() const { return _busy; }
    bool isWaitingForCard() const { return _waitingForCard; }
    bool humanMayAct() const;
    engine::Node* openDialog() const { return _openDialog; }
    EndReason lastEnd() const { return _lastEnd; }
    float speed() const { return _motions.speed(); }
    bool missionJustDone() const { return _missionJustDone; }

  private:
    float S(float seconds) const { return _motions.S(seconds); }
    void afterReport(const FlowReport& r) { _links.next(r); }
    void stepped(const FlowReport* r) {
        if (_links.afterStep) _links.afterStep(r);
    }
    // Answers the flow's open question (passing the same check as a step).
    const FlowReport& answer(int value);
    void noteEnd(const FlowReport& r);
    void showHint();
    void playHandPos(int pos);
    void throwCard(PaeNode* node, int slot, bool bonus, std::function<void()> then, bool fromHand = true);
    void dealFlights(int step);
    void runBomb(std::function<void()> then);
    void runShake(std::function<void()> then);
    void runMove9P(int player, std::function<void()> then);
    // Plays the report's effects one after another, with an instant-payment notice after the first.
    void playEffects(const FlowReport& r, std::function<void()> then);
    void playEffectsFrom(std::shared_ptr<FlowReport> r, int i, std::function<void()> then);
    void applyPayment(const FlowReport& r);
    void askHuman(const FlowReport& r);
    void answerHuman(int value);
    void showPaymentNotice(const Payment& p, std::function<void()> then);

    engine::Node& _stage;
    MatchFlow& _flow;
    TableView& _table;
    EffectLayer& _effects;
    CardMotions _motions;
    Policy _policy;
    Links _links;
    std::unique_ptr<AutoAnswer> _autoAnswer;

    std::shared_ptr<FlowReport> _checkThrowReport;  // the played card's check, read by the throw event
    std::shared_ptr<FlowReport> _questionReport;    // the open card question of the human's turn
    EndReason _lastEnd = EndReason::None;
    int _eventCode = H2E_NONE;
    int _throwSlot = 0;
    int _dealStep = -1;
    engine::Node* _openDialog = nullptr;
    PaeNode* _thrownNode = nullptr;
    bool _busy = true;
    bool _waitingForCard = false;
    bool _handRegistered = false;
    bool _missionJustDone = false;
    static constexpr float _dealSpeed = 0.45f;
};
