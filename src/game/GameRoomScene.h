#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "game/BoardLayout.h"
#include "game/MatchSummary.h"
#include "rules/AutoAnswer.h"
#include "rules/MatchFlow.h"

class EffectLayer;
class PaeNode;
class MatchDisplays;
namespace engine {
class AtlasLabel;
class Scene;
class Sprite;
}  // namespace engine

// The match screen: one match at a time, dealt, played and settled on screen.
//
// The rules live in MatchFlow. Every process* step below calls the flow's step of the same name,
// animates what its report says (card moves, effects, questions, payments) and names the next step
// in the call-back of its last animation. Nothing waits or polls; at most one chain of steps is live.
//
// Index of the sources:
//   GameRoomScene.cpp        building the screen, options, starting a match, settlement, hooks
//   GameRoomDeal.cpp         the nine-step deal and the opening checks
//   GameRoomTurn.cpp         a turn: start, throw, flip, capture, pi, mission, end of turn
//   GameRoomEvents.cpp       the turn's events: bonus card, bbuk pile, choice, bomb, shake, jjok, bbuk, ...
//   GameRoomMotion.cpp       card sprites: vectors, board and pile layout, the throw, stack cycling
//   GameRoomDialogs.cpp      the questions to the human (dialogs or the auto-answer policy)
//   MatchDisplays.cpp        score, go count, multiplier, money, stake, level, badges, counts, mission
class GameRoomScene : public engine::Layer {
public:
    struct Options {
        long seed = 0;              // the match table's generator (0: the current time)
        bool autoAnswer = false;    // answer every question of the human with the auto policy
        bool autoPlay = false;      // play every card of the human with the auto policy
        int autoLevel = 1000;       // the policy's level: above 900 it never blunders
        bool autoPush = true;       // auto play takes the result screen's first push of a run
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

    MatchFlow& flow() { return _flow; }
    const MatchFlow& flow() const { return _flow; }
    bool isBusy() const { return _busy; }
    bool isHumanTurn() const;
    bool isWaitingForCard() const { return _waitingForCard; }
    bool isInMatch() const { return _inMatch; }  // from the deal to the result
    EffectLayer* effectLayer() const { return _effectLayer; }
    engine::Node* boardLayer() const { return _boardLayer; }
    int matchesFinished() const { return _matchesFinished; }
    int drawnDeals() const { return _drawnDeals; }
    int spritesCreatedInTurns() const { return _spritesCreatedInTurns; }
    PaeNode* hintHandNode() const { return _hintHandNode; }
    PaeNode* hintBoardNode() const { return _hintBoardNode; }
    const std::vector<PaeNode*>& handPot() const { return _handPot; }
    const std::vector<PaeNode*>& boardPot() const { return _boardPot; }
    const std::vector<PaeNode*>& eatPot(int player, int pot) const { return _eatPots[player][pot]; }
    const OORect& eatRect(int player, int pot) const { return _eatRects[player][pot]; }
    float speed() const { return _speed; }
    const Options& options() const { return _options; }
    MatchDisplays& displays() { return *_displays; }
    engine::Node* missionNode() const { return _missionNode; }
    engine::Node* openDialog() const { return _openDialog; }
    engine::Sprite* autoButton() const { return _autoButton; }
    int bombBlanksCreated() const { return _bombBlanksCreated; }
    // Random numbers of the screen's own (who plays first against a new opponent), never the match's.
    long screenRandom() {
        _screenRand = _screenRand * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long>((_screenRand >> 33) & 0x7fffffff);
    }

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

    // Touches on the screen itself: the capture-pile tip.
    bool touchBegan(engine::Touch& touch) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

private:
    friend class MatchDisplays;

    // ---- building ----
    void createUI();
    void clearTable();

    // ---- deal and opening (GameRoomDeal.cpp) ----
    void processDistribution();
    void dealFlights(int step);
    void processPreStage();

    // ---- the turn (GameRoomTurn.cpp) ----
    void runNext(FlowStep next);
    void processStartTurn();
    void showHint();
    void clearHint();
    void onHandClicked(PaeNode* node);
    void playHandPos(int pos);
    void processThrow(PaeNode* node);
    void processCheckThrow();
    void processOpenGiri();
    void processEat();
    void processTakePis();
    void processCheckMission();
    void processEndTurn();
    void processResult();
    void finishDeal(bool drawn);
    void noteEnd(const FlowReport& r);
    void afterReport(const FlowReport& r);

    // ---- events (GameRoomEvents.cpp) ----
    void processJokerEnd();
    void processThrowEvent();
    void runBomb(std::function<void()> then);
    void runShake(std::function<void()> then);
    void processGiriEvent();
    void processJokboEvent();
    void process9P();
    void runMove9P(int player, std::function<void()> then);
    // Plays the report's effects one after another, with an instant-payment notice after the first.
    void playEffects(const FlowReport& r, std::function<void()> then);
    void playEffectsFrom(std::shared_ptr<FlowReport> r, int i, std::function<void()> then);
    void applyPayment(const FlowReport& r);
    void afterQuestionReport(const FlowReport& r);

    // ---- dialogs (GameRoomDialogs.cpp) ----
    void askHuman(const FlowReport& r);
    void answerHuman(int value);
    void showPaymentNotice(const Payment& p, std::function<void()> then);
    void openEatTip(int player, int pot);

    // ---- sprites (GameRoomMotion.cpp) ----
    PaeNode* newPae(int card);
    std::vector<PaeNode*>* potOf(PaeNode* node);
    PaeNode* findPaeAnywhere(int card);
    PaeNode* findPaeInPot(const std::vector<PaeNode*>& pot, int card) const;
    PaeNode* sendPae(std::vector<PaeNode*>& to, PaeNode* node);
    std::vector<PaeNode*>& eatPotFor(int player, int card);
    std::vector<PaeNode*>& handOf(int player) { return player == 0 ? _handPot : _oppHandPot; }
    engine::Vec2 eatDest(int player, int card);  // where a card goes once added to its pile
    void arrangeEatPot(std::vector<PaeNode*>& pot, EatPot kind, bool all);
    void arrangeEatPots(int player);
    void updateBoardPot();
    void updateHandPaePos();
    void updateHandPae();
    void updateEatArea();
    int stackPlaceOf(int slot, int card) const;
    void runThrowPae(PaeNode* node, int slot, bool bonus, std::function<void()> then);
    // A card rises off the pile, turns face up and waits; `then` runs when it is ready to travel.
    void liftFromPile(PaeNode* node, std::function<void()> then);
    void flyToPile(PaeNode* node, int player, float duration, std::function<void()> then);
    void switchBoardPae(float dt);
    float S(float seconds) const { return seconds * _speed; }
    void sound(const char* name);
    void voice(const char* name);
    int nextZ() { return ++_zCounter; }

    Options _options;
    MatchFlow _flow;
    std::unique_ptr<AutoAnswer> _autoAnswer;
    std::shared_ptr<FlowReport> _checkThrowReport;  // the played card's check, read by the throw event
    std::shared_ptr<FlowReport> _questionReport;    // the open card question of the human's turn
    EndReason _lastEnd = EndReason::None;
    int _eventCode = H2E_NONE;
    int _throwSlot = 0;
    int _cycleOffset = 0;
    engine::Node* _openDialog = nullptr;
    int _bombBlanksCreated = 0;

    std::vector<PaeNode*> _giriPot, _boardPot, _handPot, _oppHandPot, _gonePot;
    std::vector<PaeNode*> _eatPots[2][4];
    OORect _eatRects[2][4];
    PaeNode* _thrownNode = nullptr;
    PaeNode* _hintHandNode = nullptr;
    PaeNode* _hintBoardNode = nullptr;
    engine::Node* _hintBoardMark = nullptr;

    engine::Sprite* _background = nullptr;
    engine::Sprite* _bgMark = nullptr;
    engine::Sprite* _autoButton = nullptr;
    engine::Sprite* _pauseButton = nullptr;
    engine::Sprite* _skillButton = nullptr;
    engine::Node* _missionNode = nullptr;
    engine::Node* _boardLayer = nullptr;
    engine::Node* _upperLayer = nullptr;
    EffectLayer* _effectLayer = nullptr;
    std::unique_ptr<MatchDisplays> _displays;

    int _touchLevel = 0;
    int _zCounter = 0;
    bool _busy = true;
    bool _waitingForCard = false;
    bool _handRegistered = false;
    bool _chargePansu = true;
    bool _missionJustDone = false;
    bool _offerJackpotScore = true;  // the jackpot-score offer may still be made in this match
    bool _inMatch = false;
    int _dealStep = -1;
    float _speed = 1.4f;
    static constexpr float _dealSpeed = 0.45f;
    int _matchesFinished = 0;
    int _drawnDeals = 0;
    int _spritesCreatedInTurns = 0;
    bool _inTurn = false;
    unsigned long long _screenRand = 88172645463325252ULL;
};
