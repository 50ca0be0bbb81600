/*
 * Builds the title menu and settles the rewards that are claimed from it: the paid skill pack, the
 * install reward of a banner and the review reward. Host results come in through static callbacks
 * that do not need a live menu. A pack is granted on the spot, while an install report only marks
 * Player::bannerNum, and a one-second poll started by the banner tap pays it out. That number
 * carries the whole exchange: 0 to 3 is the slot drawn, 100 to 103 the same slot reported as
 * installed, 99 settled.
 */
#include "scenes/MenuScene.h"

#include <cstdlib>

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "platform/G.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/ShopCatalogue.h"
#include "player/StorePurchase.h"
#include "popups/GiftPopup.h"
#include "popups/HelpPopup.h"
#include "popups/RankingPopup.h"
#include "popups/SettingPopup.h"
#include "popups/ShopPopup.h"
#include "scenes/ScenesState.h"
#include "scenes/StoryKit.h"
#include "scenes/StoryRules.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

MenuScene*& gMenu = ScenesState::state.menu;  // in ScenesState::state

// The install reward flag of banner slot 0..3.
int* packageFlag(int slot) {
    // Player::bannerNum also takes the values 99 and 100 to 103, which give null here, so a caller
    // that has not bounded the slot must test the result.
    switch (slot) {
        case 0:
            return &Player::package1;
        case 1:
            return &Player::package2;
        case 2:
            return &Player::package3;
        case 3:
            return &Player::package4;
        default:
            return nullptr;
    }
}

bool isSuccess(const std::string& result) {
    // Searching backwards from position 0 can match only at the very start: "success:1" passes,
    // "unsuccess" does not.
    return result.rfind("success", 0) == 0;
}

// The menu when it is up, otherwise whatever scene is running. It can be null, and then the caller
// grants the goods without a message.
Node* noticeParent() {
    if (MenuScene* m = MenuScene::current()) return m;
    Director* d = Director::get();
    return d ? d->runningScene() : nullptr;
}

}  // namespace

// ==================================================================================== records ====

void MenuScene::attachStore() {
    // The callbacks capture nothing and call static methods, so they stay valid when the menu that
    // was up at the time of the purchase has gone.
    hostCallbacks().buySuccess1 = [](const std::string& result) { packBought(result); };
    hostCallbacks().packageSuccess = [](const std::string& result) { installReported(result); };
}

// True means the goods were added to the record in memory. A failed save does not change the
// answer; it only adds a line to the message.
bool MenuScene::packBought(const std::string& result) {
    if (!isSuccess(result)) return false;
    // Paid for: the goods reach the record and the disk whether or not the menu is still up.
    for (int* count : {&Player::takeAllCnt, &Player::takeKwangCnt, &Player::takePiCnt,
                       &Player::doubleBoardMoney, &Player::invalidRound})
        StorePurchase::addCount(*count, kPackSkills);
    StorePurchase::addCount(Player::pansu, kPackPlays);
    const bool saved = Prefs::savePlayerSetting();
    std::string text = G::getText("buy success");
    if (!saved) text += std::string("\n") + StoryKit::kNotSaved;
    if (Node* parent = noticeParent()) StoryKit::message(parent, text);
    return true;
}

void MenuScene::installReported(const std::string& result) {
    if (!isSuccess(result)) return;
    const int slot = Player::bannerNum;
    int* flag = packageFlag(slot);
    // Slot 2 becomes 102, which the poll reads as reported. A repeated report then finds no flag
    // for 102 and changes nothing, and a slot whose reward was already given is not marked at all.
    if (flag && *flag == 0) Player::bannerNum = 100 + slot;
}

// =================================================================================== building ====

std::unique_ptr<Scene> MenuScene::scene() {
    auto s = Scene::create();
    s->addChild(std::make_unique<MenuScene>());
    return s;
}

MenuScene* MenuScene::current() {
    return gMenu;
}

MenuScene::MenuScene() {
    // Set here as well as in onEnter, so current() already answers while the rest of the menu is
    // being built.
    gMenu = this;
    setTouchPriority(OOPriorityManager::genPriority(true));
    // 1. The music and the back key.
    Prefs::mustResumeBGM = true;
    setKeypadEnabled(true);
    startMusic();

    // 2. The background with the two characters and the speaker.
    auto bg = Sprite::create("main/bg.png");
    // Everything below hangs on the background or follows it, so without its picture there are no
    // buttons, banner, review offer or new-day check.
    if (!bg) return;
    bg->setAnchorPoint({0, 0});
    // The buttons, figures and twinkles are children of the background and use its coordinates;
    // only the banner and the popups are added to the menu itself.
    _bg = addChild(std::move(bg));
    const Size bs = _bg->contentSize();
    if (auto boy = Sprite::create("audition_clear/boy.png")) {
        boy->setAnchorPoint({0.5f, 0});
        boy->setPosition(420, 0);
        _bg->addChild(std::move(boy));
    }
    if (auto girl = Sprite::create("audition_clear/girl.png")) {
        girl->setAnchorPoint({0.5f, 0});
        girl->setPosition(50, 0);
        _bg->addChild(std::move(girl));
    }
    if (auto speaker = Sprite::create("main/speaker.png")) {
        speaker->setAnchorPoint({0.5f, 0});
        speaker->setPosition(bs.width / 2, 6);
        _bg->addChild(std::move(speaker));
    }

    // 3. Three twinkles, each a short star animation every two seconds.
    std::vector<SpriteFrame> frames;
    // A frame that does not load is skipped, which shortens the twinkle instead of stopping it.
    for (int i = 1; i <= 8; ++i)
        if (auto t =
                Director::get()->textures().addImage(StoryKit::fileName("common/light/star2 (%d).png", i)))
            frames.push_back(SpriteFrame::whole(t));
    for (Vec2 at : {Vec2{129, 766}, Vec2{21, 732}, Vec2{460, 732}}) {
        if (frames.empty()) break;
        auto star = Sprite::create("common/light/star2 (1).png");
        if (!star) continue;
        star->setPosition(at);
        Animation anim;
        anim.frames = frames;
        anim.delayPerUnit = 0.1f;
        // With all eight frames one round lasts 2.8 seconds: a wait of 2, then 8 x 0.1 of
        // twinkling.
        if (auto a = Animate::create(anim))
            star->runAction(RepeatForever::create(Sequence::create(DelayTime::create(2), std::move(a))));
        _bg->addChild(std::move(star));
    }

    // 4. The buttons: shop, settings and help in a row, the ready button under them, the skill pack
    // above.
    const int level = OOPriorityManager::genPriority(false);
    // Makes a button on the background that calls the given menu method. It returns null when the
    // picture is missing, so the button members may be null.
    auto button = [&](const char* file, Vec2 at, void (MenuScene::*action)(),
                      bool breathing = false) -> OOButton* {
        auto b = OOButton::create(file, level, breathing);
        if (!b) return nullptr;
        b->setPosition(at);
        b->onClicked([this, action] { (this->*action)(); });
        return _bg->addChild(std::move(b));
    };
    const float cx = bs.width / 2, cy = bs.height / 2;
    _shop = button("main/btn_shop.png", {cx, cy + 70}, &MenuScene::openShop);
    _setting = button("main/btn_setting.png", {cx - 140, cy + 70}, &MenuScene::openSettings);
    _help = button("main/btn_help.png", {cx + 140, cy + 70}, &MenuScene::openHelp);
    _ready = button("main/btn_ready.png", {cx, cy - 70}, &MenuScene::ready, true);
    _pack = button("shop/banner/banner_pack_b.png", {cx, cy + 180}, &MenuScene::offerPack);
    // The online screens, between the two characters.
    _gifts = button("main/btn_gift.png", {cx - 50, cy - 170}, &MenuScene::openGifts);
    _ranking = button("main/btn_ranking.png", {cx + 50, cy - 170}, &MenuScene::openRanking);

    // 5. The cross-promotion banner of a random slot, unless its install reward was given.
    buildBanner();

    // 6. The review offer, due after a match while no review reward was given.
    if (Player::review == 0 && Player::reviewOK == 1) offerReview();

    // 7. A new day refills the free plays at the first ready tap.
    _newDay = StoryRules::isNewDay(Player::logintime, HostBridge::getTimeOfDay());
}

MenuScene::~MenuScene() {
    // A new menu can be built before the old one is destroyed. The test keeps the old one from
    // wiping out the pointer to its successor.
    if (gMenu == this) gMenu = nullptr;
}

void MenuScene::startMusic() {
    Director* d = Director::get();
    // Music already playing is left alone, so coming back to the menu does not start the tune
    // again.
    if (!d || d->audio().isMusicPlaying()) return;
    if (Prefs::sound != 0 && Prefs::sound != 1) return;
    // With sound 0 the tune still starts, at volume zero; any value other than 0 or 1 has returned
    // above and starts nothing.
    d->audio().setMusicVolume(Prefs::sound == 1 ? 0.3f : 0.0f);
    d->audio().playMusic("bgm/main_bgm.ogg", true);
}

void MenuScene::buildBanner() {
    // The draw also resets the number after an earlier exchange left it at 99. It stays at the
    // drawn slot even when no banner is shown.
    Player::bannerNum = int(std::rand() % 4);
    const int* flag = packageFlag(Player::bannerNum);
    if (!flag || *flag != 0) return;
    const int level = OOPriorityManager::genPriority(false);
    auto b = OOButton::create(StoryKit::fileName("main/banner/%d.png", Player::bannerNum + 1), level);
    if (!b) return;
    const Size s = b->contentSize();
    // Puts the banner's upper edge at 800. A banner 120 high is centred at 740, the height
    // bannerMove brings it back to.
    b->setPosition(240, 800 - s.height / 2);
    b->onClicked([this] {
        // The poll starts with the first tap and runs until the install is settled or the menu is
        // left, so later taps must not schedule it again.
        if (!isScheduled("packageON"))
            schedule(
                "packageON", [this](float dt) { packageON(dt); }, 1.0f);
        goBannerGame();
    });
    _banner = addChild(std::move(b), 5);
    // Two invisible handles at the lower left and upper right corners slide the banner away and back;
    // made after the banner, so they are served before it.
    const int handleLevel = OOPriorityManager::genPriority(false);
    const Vec2 corners[2] = {{0, 0}, {s.width, s.height}};
    for (int i = 0; i < 2; ++i) {
        auto h = OOButton::create("common/none.png", handleLevel);
        if (!h) continue;
        // The handles are children of the banner, so these are its own corners and the handles
        // travel with it when it slides.
        h->setPosition(corners[i]);
        h->onClicked([this] { bannerMove(); });
        _slide[i] = _banner->addChild(std::move(h));
    }
}

void MenuScene::offerReview() {
    // Player::reviewOK moves from 1, due, to 0 when declined, or through 2 to 3 once paid. Both
    // answers take it off 1, which is also what frees the back key again. The call reviewOK() is
    // the menu's method, not that field.
    StoryKit::notice(this, "", "이벤트", "리뷰를 적으시면\n50루비를 드립니다.",
                     {{"popup/btn_yes.png",
                       [this] {
                           Player::reviewOK = 2;
                           HostBridge::openURL();
                           reviewOK();
                       }},
                      {"popup/btn_no.png", [] { Player::reviewOK = 0; }}});
}

void MenuScene::onEnter() {
    Layer::onEnter();
    // onExit clears the pointer, so a menu that is entered again has to register itself anew.
    gMenu = this;
}

void MenuScene::onExit() {
    unschedule("packageON");
    // As in the destructor, only the menu's own registration is cleared, never that of a menu that
    // has taken over.
    if (gMenu == this) gMenu = nullptr;
    Layer::onExit();
    // Leaving the scene empties the popup stack: its popups leave with it.
    OOPopupManager::init();
}

// ================================================================================ the buttons ====

void MenuScene::ready() {
    if (!_leave) return;
    // The first tap of a new day only refills the plays and says so. loginReset lowers _newDay, so
    // the next tap goes on to the selection.
    if (_newDay) {
        loginReset();
        StoryKit::message(this, "오늘의 무료 판수가\n충전되었습니다.");
        return;
    }
    // Lowered before the change of screen, so a second tap cannot ask for it twice.
    _leave = false;
    StoryKit::go(StoryKit::Screen::Select);
}

// Raises the plays to the daily number but never lowers them: with a refill of 10, 3 plays become
// 10 and 25 stay 25. The stamp is stored with them, so a menu opened later the same day finds the
// refill done.
void MenuScene::loginReset() {
    _newDay = false;
    Player::logintime = StoryRules::recordDayStamp(HostBridge::getTimeOfDay());
    // The refill tops the plays up to the daily number; plays bought on top are kept.
    if (Player::pansu < Player::refillPansu) Player::pansu = Player::refillPansu;
    Player::save();
}

void MenuScene::openShop() {
    ShopPopup::open(this);
}

void MenuScene::openGifts() {
    GiftPopup::open(this);
}

void MenuScene::openRanking() {
    // Its start button leads on as the menu's own ready button does.
    if (RankingPopup* r = RankingPopup::open(this)) r->setOnStart([this] { ready(); });
}

void MenuScene::openSettings() {
    // The popup goes into the tree first, which hands over its ownership and gives back the plain
    // pointer that the entrance animation needs.
    SettingPopup* s = addChild(SettingPopup::create(true));
    if (s) OOPopup::runModalEntrance(s, 1);
}

void MenuScene::openHelp() {
    HelpPopup* h = addChild(HelpPopup::create());
    if (h) OOPopup::runModalEntrance(h);
}

// Yes only starts the purchase with the host. Nothing is granted here; the goods come through
// packBought when the host reports success.
void MenuScene::offerPack() {
    StoryKit::notice(
        this, "", "스킬팩 250", "구매하시겠습니까?\n55,000원",
        {{"popup/btn_yes.png", [] { HostBridge::purchasePack1(); }}, {"popup/btn_no.png", nullptr}});
}

void MenuScene::goBannerGame() {
    // Slots count from 0 and the host's banners from 1, as the picture files do: slot 2 shows
    // 3.png and asks for banner 3.
    HostBridge::bannerURL(Player::bannerNum + 1);
}

// State 0 is the resting place at 740, 1 is slid up to 830, and each tap on a handle swaps the
// two. State 2 hides the banner and has no way back.
void MenuScene::bannerMove() {
    if (!_banner) return;
    const float x = _banner->position().x;
    if (_bannerState == 0) {
        _banner->runAction(MoveTo::create(0.5f, {x, 830}));
        _bannerState = 1;
    } else if (_bannerState == 1) {
        _banner->runAction(MoveTo::create(0.5f, {x, 740}));
        _bannerState = 0;
    } else {
        _banner->setVisible(false);
    }
}

// Runs each second after a banner tap and acts once the host's report has moved the number to 100
// or more. For 102 it checks the flag of slot 2, pays the plays, sets the flag and saves before
// telling the player.
void MenuScene::packageON(float) {
    const int n = Player::bannerNum;
    if (n >= 0 && n <= 99) return;  // not reported yet
    // The bounds keep the slot within 0 to 3, where packageFlag gives a real flag, so the result
    // is used without a null test.
    if (n >= 100 && n <= 103) {
        int* flag = packageFlag(n - 100);
        // The flag is what makes the reward a single one per slot; when it is already set, the
        // number is settled below without paying.
        if (*flag == 0) {
            StorePurchase::addCount(Player::pansu, kInstallPlays);
            *flag = 1;
            Player::save();
            packageOK();
        }
    }
    // 99 falls in the waiting range above, so the number cannot be taken for a report again.
    Player::bannerNum = 99;
    unschedule("packageON");
}

void MenuScene::packageOK() {
    // State 2 makes the call below hide the banner instead of sliding it.
    _bannerState = 2;
    bannerMove();
    // The number of plays is written out in the text, so a change of kInstallPlays has to be made
    // here too.
    StoryKit::message(this, "설치 보상으로\n20판 을 받았습니다.");
}

void MenuScene::reviewOK() {
    StorePurchase::addCount(Player::ruby, kReviewRubies);
    // This flag keeps the offer from coming back on later menus. It is saved together with the
    // rubies, and a save that fails is told to the player in the same message.
    Player::review = 1;
    Player::reviewOK = 3;
    const bool saved = Player::save();
    StoryKit::message(this, std::string("리뷰 보상으로\n50루비를 받았습니다.") +
                                (saved ? "" : std::string("\n") + StoryKit::kNotSaved));
}

void MenuScene::keyBackClicked() {
    // The review offer waits for its answer.
    if (Player::review == 0 && Player::reviewOK == 1) return;
    // An open popup takes the key; only with none left to close does the key ask whether to quit.
    if (OOPopupManager::back()) return;
    StoryKit::notice(this, "popup/title_confirm_exit.png", "", "게임을 종료하시겠습니까?",
                     {{"popup/btn_yes.png",
                       [] {
                           if (Director* d = Director::get()) d->end();
                       }},
                      {"popup/btn_no.png", nullptr}});
}
