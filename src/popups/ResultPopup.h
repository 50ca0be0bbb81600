#pragma once
// ResultPopup: the result of a settled match over the board, and the way on from it.
//
// It shows the winner's points, doubles, total score, the stake and the money won or lost, plays the
// win or lose animation, and then:
//   - the opponent is ruined: the ruin animation, and the next opponent is set up (the level rises);
//   - the player is ruined: a revival with 50 000;
//   - the player won: a push may void the match and replay it for a doubled stake (five at most);
//   - the player lost: a rewarded video may have the computer push instead;
//   - otherwise the next match against the same opponent.
// The money transfer is done before it opens (the match screen settles); this screen only undoes it
// for a push and restores the opponent for a revival. The arithmetic is the records' (Ladder,
// MatchMoney) and the doubling breakdown the rules' (H2::doubleFactors): this screen only shows them.
//
// The match screen opens it with the match state and its hooks; the popup never knows the screen.

#include <cstdint>
#include <functional>
#include <memory>

#include "popups/PopupsState.h"
#include "widgets/OOPopup.h"

struct H2;
namespace engine {
class AtlasLabel;
class Sprite;
}  // namespace engine
class OOButton;

class ResultPopup : public OOPopup {
  public:
    struct Hooks {
        std::function<void()> startNextMatch;        // the match screen's initGame
        std::function<bool(int purpose)> isVideoAd;  // the match screen asks the host (purpose 1)
        std::function<void()> quit;                  // ends the application
        std::function<long()> random;                // the match table's generator (who starts next)
    };

    static std::unique_ptr<ResultPopup> create(H2& match, Hooks hooks);
    ResultPopup(H2& match, Hooks hooks);
    ~ResultPopup() override;

    // The popup on screen, for the host's video call-back and the notices opened from it.
    static ResultPopup* current() { return _current; }

    // What the result screens of this run led to, for a headless run's summary.
    using Tally = PopupsState::ResultTally;
    static Tally& tally;  // in PopupsState::state

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // ---- what the buttons do (public for the tests and the host's answers) ----
    void confirm();
    void pushPressed();
    // Opens the detail popup over the screen; returns it (null when it cannot be built).
    OOPopup* showDetail();
    // The ways the result screen is left (the values of `disappear`'s argument).
    enum DisappearWay {
        DISAPPEAR_NEXT_MATCH = 0,    // the next match on the same screen
        DISAPPEAR_OUT = 1,           // the out button or the back key: revival, or the quit question
        DISAPPEAR_NEW_OPPONENT = 3,  // the next match, against the opponent that was just set up
    };
    void disappear(int way);
    void runPush();
    // A push: one more on the side that pushed (Ladder), the transfer undone, then the replay.
    void pushByPlayer();
    void pushByComputer();
    void runRevival();
    void showComPushVideoPopup();
    void onVideoAdCompletedSchedule2();

    bool busy() const { return _busy; }
    bool revived() const { return _revived; }
    OOButton* pushButton() const { return _pushButton; }
    OOButton* outButton() const { return _outButton; }
    OOButton* detailButton() const { return _detailButton; }
    OOButton* confirmButton() const { return _confirmButton; }
    engine::Sprite* panel() const { return _panel; }
    // The player's money and the band it lies on.
    engine::AtlasLabel* playerMoneyLabel() const { return _myMoney; }
    engine::Sprite* playerMoneyBand() const { return _myBand; }
    int pushBadge() const { return _pushBadge; }
    // The money shown for the match: what moved, not what the score was worth.
    engine::AtlasLabel* moneyLabel() const { return _moneyLabel; }
    engine::Sprite* opponentRuinImage() const { return _oppBreak; }

    // The detail popup's two columns.
    static const char* getDetailString(int i);
    int getDetailNumber(int i) const;
    static const char* getDetail2String(int i);
    int64_t getDetail2Number(int i) const;

  private:
    void playResult(bool normal);
    void levelUpAni();
    void processAIBreak();
    void actionEnd();
    void createConfirmButton();
    void createPushButton();
    void createDetailButton();
    void showQuitQuestion();
    void playSound(const char* name);

    H2& _h;
    Hooks _hooks;
    bool _busy = false;
    bool _revived = false;
    int _pushBadge = 0;
    engine::Sprite* _panel = nullptr;
    engine::Sprite* _oppBreak = nullptr;
    engine::Sprite* _myBreak = nullptr;
    engine::Sprite* _winLose = nullptr;
    engine::AtlasLabel* _myMoney = nullptr;
    engine::AtlasLabel* _moneyLabel = nullptr;
    OOButton* _pushButton = nullptr;
    OOButton* _outButton = nullptr;
    OOButton* _detailButton = nullptr;
    OOButton* _confirmButton = nullptr;
    engine::Sprite* _myBand = nullptr;

    static ResultPopup*& _current;  // in PopupsState::state
};
