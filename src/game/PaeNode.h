#pragma once
#include <functional>
#include <memory>

#include "engine/ActionInstant.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

// One card on the match table: in the pile, on the board, in a hand or in a capture pile.
//
// The node is a 102 x 150 box; the face, the two backs, the shadows, the hand marks and the cover are
// children laid out in it. A card comes to life closed (pile back up), untouchable, marks hidden.
// Its animations are handed out as actions so the match screen can put them into its own sequences.
//
// The face image is mirrored and an open card is seen "from behind" by the orbit camera: the flip then
// needs no image swap half-way, and the mirrored face reads the right way round.
class PaeNode : public engine::Sprite, public engine::TouchDelegate {
  public:
    static constexpr float kWidth = 102, kHeight = 150;

    // A card with its number and the touch priority it will use once it is the human's.
    static std::unique_ptr<PaeNode> create(int paeNo, int touchPriority);
    // Forgets the shared landing markers, so the next landing makes them on the new board layer.
    static void initShare();

    PaeNode(int paeNo, int touchPriority);
    ~PaeNode() override;

    int paeNo() const { return _paeNo; }
    void setPaeNo(int paeNo);
    bool isOpen() const { return _open; }
    void setOpen(bool open);
    void setGiriUp(bool up);
    bool isMyPae() const { return _myPae; }
    void setMyPae(bool mine);
    void setTouchEnabled(bool on);
    // Type 0 shows mark 0, type 1 mark 1; `cover` darkens a card that cannot capture.
    void setMarkType(int type, bool cover);
    void setDisable(bool cover);
    void setMission(bool mission);
    bool isMission() const { return _mission; }
    bool isCovered() const;
    int markShown() const;  // 0 or 1 for the visible mark, -1 for none
    bool isShadow() const { return _shadow; }
    bool isShadowBack() const { return _shadowBack; }
    void onClicked(std::function<void(PaeNode*)> handler) { _handler = std::move(handler); }
    bool touchHits(const engine::Vec2& world) const;
    // Where a card shown off for a moment (a shake) goes back to.
    void setHome(engine::Vec2 p) { _home = p; }
    engine::Vec2 getHome() const { return _home; }

    // ---- actions for the screen's sequences ----
    std::unique_ptr<engine::FiniteTimeAction> flipAction(float duration, bool toRight);
    std::unique_ptr<engine::FiniteTimeAction> flipAction2(float duration, bool toRight);
    std::unique_ptr<engine::FiniteTimeAction> openAction();
    std::unique_ptr<engine::FiniteTimeAction> giriUpAction();
    std::unique_ptr<engine::FiniteTimeAction> showShadow();
    std::unique_ptr<engine::FiniteTimeAction> hideShadow();
    std::unique_ptr<engine::FiniteTimeAction> showShadowBack();
    std::unique_ptr<engine::FiniteTimeAction> hideShadowBack();
    std::unique_ptr<engine::FiniteTimeAction> reZOrder();
    // The short marker shown where a card lands: on a card (true) or on an empty place. The action
    // lasts until the marker has gone (kPutOnSeconds, kPutEmptySeconds).
    std::unique_ptr<engine::FiniteTimeAction> throwEndEffect(bool onCard);
    static constexpr float kPutOnSeconds = 0.15f, kPutEmptySeconds = 3 * 0.08f;
    // How many of the shared landing markers show now (tests).
    static int landingMarkersShown();

    // Whether the host lets touches through now; the screen installs the host's answer.
    static std::function<bool()> isEventProcess;

    bool touchBegan(engine::Touch& touch) override;
    void onExit() override;

  private:
    void createSpecials();
    void setShadowFlag(bool back, bool on);

    int _paeNo;
    bool _myPae = false;
    bool _mission = false;
    bool _open = false;
    bool _shadow = false;
    bool _shadowBack = false;
    engine::Sprite* _face = nullptr;
    engine::Sprite* _giriBack = nullptr;
    engine::Sprite* _singleBack = nullptr;
    engine::Node* _dropShadow = nullptr;
    engine::Node* _liftShadow = nullptr;
    engine::Node* _cover = nullptr;
    engine::Sprite* _marks[3] = {nullptr, nullptr, nullptr};
    std::function<void(PaeNode*)> _handler;
    int _touchPriority;
    bool _touchOn = false;
    engine::Vec2 _home;
};
