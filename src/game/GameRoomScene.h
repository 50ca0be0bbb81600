#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "game/MatchSummary.h"
#include "game/ScreenRandom.h"
#include "game/TableView.h"
#include "rules/MatchFlow.h"

class EffectLayer;
class MatchPresenter;
class OpponentSeat;
namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The match screen: one match at a time, dealt, played and settled on screen.
//
// It is three parts along the way the data flows. The match table (MatchFlow) holds the rules and the
// state; the presenter (MatchPresenter) runs its steps and turns each report into card motions,
// effects, sounds and questions; the table view (TableView: the card sprites, the hint marks and the
// displays) and the effect layer read the match through a MatchView and never change it. This scene
// holds them, the step chain (each report's next step is run from here), the start and the settlement
// of a match, and the hooks: the buttons, the back key, the result screen and the host's call-backs.
//
// Index of the sources:
//   GameRoomScene.cpp          building the screen, the chain, starting a match, settlement, input, settings
//   MatchPresenter*.cpp        the steps of a match (deal, turn, events, dialogs)
//   TableView.cpp              where every card sprite lies; CardMotions.cpp the motions that take it there
//   MatchDisplays.cpp          score, go count, multiplier, money, stake, level, badges, counts, mission
class GameRoomScene : public engine::Layer {
  public:
    struct Options {
        long seed = 0;                // the match table's generator (0: the current time)
        bool autoAnswer = false;      // answer every question of the human with the auto policy
        bool autoPlay = false;        // play every card of the human with the auto policy
        int autoLevel = 1000;         // the policy's level: above 900 it never blunders
        bool autoPush = true;         // auto play takes the result screen's first push of a run
        float nextMatchDelay = 1.5f;  // pause between a result and the next deal (until the result screen)
        int speedOverride = -1;       // 0..2 replaces the speed setting for this run (not saved)
        std::function<void(const MatchSummary&)> onMatchEnd;  // copied into the screen's onMatchEnd
    };

    static std::unique_ptr<engine::Scene> scene(const Options& options);
    static std::unique_ptr<GameRoomScene> create(const Options& options);
    explicit GameRoomScene(const Options& options);
    ~GameRoomScene() override;

    // The live match screen, for the host's call-backs (null when none is up).
    static GameRoomScene* current();

    // ---- what others may ask or hook ----
    // Called at the end of every match that had a result (not for a drawn deal), after the settlement.
    std::function<void(const MatchSummary&)> onMatchEnd;
    // The result screen: called by processResult after the settlement; it must eventually call
    // initGame() for the next match. The default opens the result screen (ResultScreen::show).
    std::function<void(GameRoomScene&)> showResult;
    // The pause (0) and skill (1) buttons, pressed while the human may play and auto play is off:
    // the host's menu and item list open from here.
    std::function<void(int button)> onMenuButton;
    // The back key while the human may play; the popup stack's back handling goes first.
    std::function<void()> onBackKey;
    // Called before every step of the match table, once the screen has played out the one before
    // (checks of the whole match state hang here).
    std::function<void(FlowStep next)> onStep;

    MatchFlow& flow() { return _flow; }
    const MatchFlow& flow() const { return _flow; }
    TableView& table() { return _table; }
    const TableView& table() const { return _table; }
    MatchDisplays& displays() { return _table.displays(); }
    EffectLayer* effectLayer() const { return _effectLayer; }
    // The opponent at the table: portrait, name, level, hand backs and the turn cue.
    const OpponentSeat& seat() const { return *_seat; }
    // The computer calls something out: its portrait talks.
    void opponentSpeaks();
    const engine::Sprite* pauseButton() const { return _pauseButton; }
    const engine::Sprite* cornerMark() const { return _bgMark; }
    const Options& options() const { return _options; }
    bool isBusy() const;
    bool isHumanTurn() const;
    bool isWaitingForCard() const;
    bool isInMatch() const { return _inMatch; }  // from the deal to the result
    engine::Node* openDialog() const;
    engine::Sprite* autoButton() const { return _autoButton; }
    float speed() const;
    int matchesFinished() const { return _matchesFinished; }
    int drawnDeals() const { return _drawnDeals; }
    // Random numbers of the screen's own (who plays first against a new opponent), never the match's.
    long screenRandom() { return _screenRandom.next(); }

    // Starts a match: spends a play unless the last deal was drawn, resets the table and deals.
    void initGame();
    // Auto play on or off (the auto button); on is accepted only while the human may play.
    void setAutoPlay(bool on);
    // Plays the hinted card for the human.
    void AutoThrowPae();
    // The item skills (1 pi, 2 kwang, 3 everything), used from the host's item list.
    bool runSkill(int skill);
    // Applies the settings: background, stake label, speed; restarts a human turn for a fresh hint.
    void updateSetting();

    // Whether the human may act now: the human's card choice, nothing moving, no effect.
    bool humanMayAct() const;

    // Touches on the screen itself: the buttons and the capture-pile tip.
    bool touchBegan(engine::Touch& touch) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

  private:
    void createUI();
    // The chain: runs the step a report names next.
    void afterReport(const FlowReport& r);
    void runNext(FlowStep next);
    void processResult();
    void finishDeal(bool drawn);
    void openEatTip(int player, int pot);

    Options _options;
    MatchFlow _flow;
    TableView _table;
    std::unique_ptr<MatchPresenter> _presenter;
    std::unique_ptr<OpponentSeat> _seat;
    EffectLayer* _effectLayer = nullptr;

    engine::Sprite* _background = nullptr;
    engine::Sprite* _bgMark = nullptr;
    engine::Sprite* _autoButton = nullptr;
    engine::Sprite* _pauseButton = nullptr;
    engine::Sprite* _skillButton = nullptr;

    int _touchLevel = 0;
    bool _chargePansu = true;
    bool _offerJackpotScore = true;  // the jackpot-score offer may still be made in this match
    bool _inMatch = false;
    int _matchesFinished = 0;
    int _drawnDeals = 0;
    ScreenRandom _screenRandom;
};
