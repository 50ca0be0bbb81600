#include "scenes/SelCharacterScene.h"

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Director.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/Ladder.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/ShopCatalogue.h"
#include "popups/ShopPansu.h"
#include "popups/ShopPopup.h"
#include "scenes/ScenesState.h"
#include "scenes/StoryKit.h"
#include "scenes/StoryRules.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

SelCharacterScene*& gSelect = ScenesState::state.select;  // in ScenesState::state

// Sits in a popup and reports when the popup leaves the screen.
class LeaveWatcher : public Node {
  public:
    explicit LeaveWatcher(std::function<void()> fn) : _fn(std::move(fn)) {}
    void onExit() override {
        Node::onExit();
        if (auto fn = std::move(_fn)) fn();
        _fn = nullptr;
    }

  private:
    std::function<void()> _fn;
};

std::unique_ptr<FiniteTimeAction> entrance(float delay) {
    return Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, 1.2f),
                            ScaleTo::create(0.1f, 0.95f), ScaleTo::create(0.15f, 1.05f),
                            ScaleTo::create(0.2f, 1.0f));
}

std::unique_ptr<AtlasLabel> moneyLabel(int64_t money) {
    return AtlasLabel::create(OddUtil::getKMoney(money, true, false), "result/num_m.png", 15, 28, '*');
}

}  // namespace

// ============================================================================== the card ====

std::unique_ptr<CharacterRadio> CharacterRadio::create(const std::string& onImage,
                                                       const std::string& offImage, bool state,
                                                       int priority) {
    auto r = std::make_unique<CharacterRadio>(onImage, offImage, priority);
    if (!r->initWithImage(offImage) || !r->initWithImage(onImage)) return nullptr;
    r->setToggle(state);
    r->setTouchEnabled(true);
    return r;
}

void CharacterRadio::touchEnded(Touch& touch) {
    if (!touchHits(touch)) return;
    if (auto fn = _tapped) fn();
}

// ============================================================================== building ====

std::unique_ptr<Scene> SelCharacterScene::scene() {
    auto s = Scene::create();
    s->addChild(create());
    return s;
}

std::unique_ptr<SelCharacterScene> SelCharacterScene::create() {
    return std::make_unique<SelCharacterScene>();
}

SelCharacterScene* SelCharacterScene::current() {
    return gSelect;
}

SelCharacterScene::SelCharacterScene() {
    gSelect = this;
    setTouchPriority(OOPriorityManager::genPriority(true));
    setKeypadEnabled(true);
    const Size win{480, 800};
    if (auto bg = Sprite::create("sel_charac/bg.png")) {
        bg->setAnchorPoint({0, 0});
        addChild(std::move(bg));
    }
    const int level = OOPriorityManager::genPriority(false);
    if (auto boy = CharacterRadio::create("sel_charac/boy_color.png", "sel_charac/boy_gray.png",
                                          Player::useCharac == 0, level)) {
        boy->setPosition(win.width / 2, 0.7f * win.height);
        boy->onTapped([this] { tapBoy(); });
        boy->setScale(0.4f);
        boy->runAction(entrance(0));
        _boy = addChild(std::move(boy));
        if (auto m = moneyLabel(Player::boy.money)) {
            m->setAnchorPoint({1, 0.5f});
            m->setPosition(350, 30);
            _boyMoney = _boy->addChild(std::move(m));
        }
    }
    if (auto girl = CharacterRadio::create("sel_charac/girl_color.png", "sel_charac/girl_gray.png",
                                           Player::useCharac == 1, level)) {
        // Centred under the boy's: both cards are the same size, and one pushed aside leaves a wide
        // margin on one side and almost none on the other.
        girl->setPosition(win.width / 2, 0.32f * win.height);
        girl->onTapped([this] { tapGirl(); });
        girl->setScale(0.4f);
        girl->runAction(entrance(0.1f));
        _girl = addChild(std::move(girl));
        // Both cards hold their money box at the same place. A locked girl has no money to show,
        // and her lock stands where the figure would be.
        if (auto m = moneyLabel(Player::girl.money)) {
            m->setAnchorPoint({1, 0.5f});
            m->setPosition(350, 30);
            m->setVisible(Player::canUseGirl == 333);
            _girlMoney = _girl->addChild(std::move(m));
        }
        if (Player::canUseGirl != 333) {
            if (auto lock = Sprite::create("sel_charac/lock.png")) {
                lock->setAnchorPoint({1, 0});
                lock->setPosition(_girl->contentSize().width - 60, 30);
                _girl->addChild(std::move(lock), 1, kLockTag);
            }
        }
    }
    if (_boy && _girl) {
        _boy->addBrother(_girl);
        _girl->addBrother(_boy);
    }
    if (auto check = Sprite::create("sel_charac/checked.png")) _check = addChild(std::move(check), 2);
    if (auto button = OOButton::create("common/start.png", level, true)) {
        button->setPosition(win.width / 2, 50);
        button->onClicked([this] { start(); });
        _start = addChild(std::move(button));
    }
    if (auto back = OOButton::create("sel_charac/back.png", level)) {
        back->setAnchorPoint({0, 0.5f});
        back->setPosition(15, 50);
        back->onClicked([this] {
            if (!_gone) StoryKit::go(StoryKit::Screen::Menu);
        });
        _back = addChild(std::move(back));
    }
    moveCheck();
}

SelCharacterScene::~SelCharacterScene() {
    if (gSelect == this) gSelect = nullptr;
}

void SelCharacterScene::onExit() {
    _gone = true;
    if (gSelect == this) gSelect = nullptr;
    Layer::onExit();
}

void SelCharacterScene::keyBackClicked() {
    if (OOPopupManager::back()) return;
    if (!_gone) StoryKit::go(StoryKit::Screen::Menu);
}

void SelCharacterScene::moveCheck() {
    const bool chosen = Player::useCharac == 0 || Player::useCharac == 1;
    if (_check) {
        // The same corner of either card, the upper right, clear of the portrait.
        CharacterRadio* chosenCard = Player::useCharac == 0 ? _boy : Player::useCharac == 1 ? _girl : nullptr;
        if (chosenCard)
            _check->setPosition(chosenCard->position().x + 139, chosenCard->position().y + 86);
        else
            _check->setPosition(-100, -100);
    }
    if (_start) {
        _start->setEnabled(chosen);
        _start->setOpacity(chosen ? 255 : 110);
    }
}

void SelCharacterScene::refreshMoney() {
    if (_boyMoney) _boyMoney->setString(OddUtil::getKMoney(Player::boy.money, true, false));
    if (_girlMoney) _girlMoney->setString(OddUtil::getKMoney(Player::girl.money, true, false));
}

// ======================================================================= choosing a character ====

void SelCharacterScene::choose(int charac) {
    // The working copies belong to the character in play: they go back into its record before the
    // other one's are read, so neither record takes the other's progress.
    Player::updateInfo(false);
    Player::useCharac = charac;
    Player::updateInfo(true);
    (charac == 1 ? _girl : _boy)->setToggle(true);
    moveCheck();
    StoryKit::playVoice("voice_select_char", charac == 1);
    StoryKit::playSound("button_1");
}

void SelCharacterScene::tapBoy() {
    if (Player::useCharac == 0) {
        start();
        return;
    }
    choose(0);
}

void SelCharacterScene::tapGirl() {
    if (Player::canUseGirl != 333) {
        StoryKit::notice(this, "popup/title_open_char.png", "", "오픈하시겠습니까?",
                         {{"popup/btn_yes.png", [this] { openGirl(); }}, {"popup/btn_no.png", nullptr}});
        return;
    }
    if (Player::useCharac == 1) {
        start();
        return;
    }
    choose(1);
}

void SelCharacterScene::openGirl() {
    if (Player::ruby < kOpenPrice) {
        StoryKit::message(this, "루비가 부족합니다.",
                          [this] { ShopPopup::open(this, ShopCatalogue::ITEM_RUBY); });
        return;
    }
    // The character in play (and its opponent) is written first: its ladder position lives in its
    // own opponent file and comes back when it is chosen again.
    Player::updateInfo(false);
    Prefs::savePlayerSetting();
    Ladder::openGirl();  // the girl starts afresh at the foot of the ladder
    AIPlayer::init(0, false);
    const bool saved = Prefs::savePlayerSetting();
    if (_girl) {
        _girl->setToggle(true);
        _girl->removeChildByTag(kLockTag);
    }
    if (_girlMoney) _girlMoney->setVisible(true);
    refreshMoney();
    moveCheck();
    StoryKit::playSound("button_1");
    StoryKit::message(
        this, std::string("캐릭터를 오픈했습니다.") + (saved ? "" : std::string("\n") + StoryKit::kNotSaved));
}

// =================================================================================== starting ====

void SelCharacterScene::start() {
    if (Player::useCharac != 0 && Player::useCharac != 1) return;
    auto goOn = [this] {
        const CharacRecord& r = Player::current();
        if (r.isBroke != 1 && r.money > 0)
            startPlay();
        else
            popupRevival();
    };
    if (!Player::save()) {
        // Reading the file back now would bring back an older record over what is in memory.
        StoryKit::message(this, std::string(StoryKit::kNotSaved) + "\n저장 공간을 확인해 주세요.", goOn);
        return;
    }
    Player::load();
    goOn();
}

void SelCharacterScene::startPlay() {
    if (_gone) return;
    if (Player::pansu <= 0) {
        StoryKit::notice(
            this, "", "안 내",
            "판수가 모두 소진되었습니다.\n무료판수는 매일 밤 12시에 충전됩니다.\n유료판수를 구매하시면\n바로 "
            "게임 진행이 가능합니다.",
            {{"popup/btn_ok.png", [this] { ShopPansu::open(this); }}});
        return;
    }
    if (!_startFlag) return;
    _startFlag = false;
    Player::updateInfo(true);
    // The opponent file of this character holds its place on the ladder; without one, the
    // opponent is rebuilt from the position in the player file.
    if (AIPlayer::load())
        Player::clearLevel = AIPlayer::id;
    else
        AIPlayer::init(Player::clearLevel, Player::gameMode != 0);
    Player::genBoardMoney(false);
    StoryKit::Screen next = StoryKit::Screen::Versus;
    switch (StoryRules::afterStart(Player::everMeet, Player::gameMode, Player::passedCnt)) {
        case StoryRules::AfterStart::Prologue:
            Player::everMeet = 1;
            next = StoryKit::Screen::Prologue;
            break;
        case StoryRules::AfterStart::Audition:
            Player::everMeet = 1;
            next = StoryKit::Screen::Audition;
            break;
        case StoryRules::AfterStart::Versus:
            break;
    }
    Prefs::savePlayerSetting();
    StoryKit::go(next);
}

// ==================================================================================== revival ====

void SelCharacterScene::popupRevival() {
    StoryKit::notice(this, "popup/title_revival.png", "", "부활하시겠습니까?",
                     {{"popup/btn_yes.png", [this] { runRevival(); }},
                      {"popup/btn_no.png", [this] {
                           StoryKit::notice(this, "popup/title_first_revival.png", "", "부활하시겠습니까?",
                                            {{"popup/btn_yes.png", [this] { runRevival(); }},
                                             {"popup/btn_no.png", [this] { startOver(); }}});
                       }}});
}

void SelCharacterScene::runRevival() {
    if (Player::ruby < kRevivalPrice) {
        StoryKit::message(this, "루비가 부족합니다.",
                          [this] { ShopPopup::open(this, ShopCatalogue::ITEM_RUBY); });
        return;
    }
    StoryKit::playSound("revive");
    Ladder::reviveOnSelection();
    // Written again to learn whether it reached the disk.
    const bool saved = Prefs::savePlayerSetting();
    refreshMoney();
    StoryKit::message(this,
                      std::string("부활하였습니다.") + (saved ? "" : std::string("\n") + StoryKit::kNotSaved),
                      [this] {
                          ShopPopup* shop = ShopPopup::open(this, ShopCatalogue::ITEM_MONEY);
                          if (!shop) {
                              startPlay();
                              return;
                          }
                          shop->addChild(std::make_unique<LeaveWatcher>([this] {
                              if (!_gone) startPlay();
                          }));
                      });
}

void SelCharacterScene::startOver() {
    // A fresh 30 000 where the character stands: the opponent is the one of its ladder position,
    // so the stake and the opponent agree and the position is kept, as the player chose to keep
    // playing rather than to revive.
    Ladder::startOver();
    AIPlayer::init(Player::clearLevel, Player::gameMode != 0);
    Prefs::savePlayerSetting();
    if (!_gone) StoryKit::go(StoryKit::Screen::Menu);
}
