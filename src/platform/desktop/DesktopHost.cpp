/*
 * Plays the host's part on a desktop: menus, shop, videos and interstitials become overlays on the
 * running scene, and the player's choices go back through the exported call-backs. Overlays are
 * made by open() and end in choose(), which runs the chosen row's report, or in overlayGone(),
 * which runs the dismiss report; choose() cancels the latter, so one overlay does not report both.
 * At most one overlay is up, and opening another dismisses it first. Links, the day stamp and the
 * device id need no overlay.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL.h>

#include <cctype>
#include <ctime>
#include <memory>
#include <random>
#include <sstream>

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "platform/G.h"
#include "platform/HostCallbacks.h"
#include "platform/desktop/HostOverlay.h"
#include "platform/desktop/SimulatedStore.h"
#include "platform/desktop/SmallFile.h"
#include "platform/util/OddUtil.h"
#include "player/Player.h"
#include "player/SkillItems.h"

// Index
//   1. Overlays: opening, choosing, dismissing
//   2. The match screen's hooks: menu, items, back key, vibration, ranking, message
//   3. Videos and interstitials
//   4. Store
//   5. Links, time, device

using namespace engine;

namespace {

// Null without a director; open() and vibrate() both cope with that.
engine::Node* runningScene() {
    Director* d = Director::get();
    return d ? d->runningScene() : nullptr;
}

// A product id comes from the game; it is shown, so keep it short and printable.
std::string printable(const std::string& s) {
    // Keeps ASCII 0x20 to 0x7e and stops at 40 characters. Bytes of multi-byte characters are all
    // dropped, so the cut cannot split one.
    std::string out;
    for (unsigned char c : s)
        if (c >= ' ' && c < 0x7f && out.size() < 40) out.push_back(char(c));
    return out;
}

// Accepts exactly 32 hex digits, the form getDeviceID() writes, so a shortened or garbled file
// leads to a new id.
bool isDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    // Unsigned, because isxdigit() is undefined for negative values other than EOF.
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

}  // namespace

DesktopHost::DesktopHost(DesktopSettings settings, std::string dataFolder)
    : _settings(std::move(settings)), _dataFolder(std::move(dataFolder)) {}

DesktopHost::~DesktopHost() {
    // Nobody is left to report to; the overlay goes quietly.
    _onDismiss = nullptr;
    // The overlay's call-backs capture `this`, so it must not outlive the host.
    if (_overlay) {
        HostOverlay* o = _overlay;
        _overlay = nullptr;
        o->removeFromParent();
    }
}

// ---- 1. Overlays -----------------------------------------------------------------------------------

HostOverlay* DesktopHost::open(const std::string& title, const std::string& body, std::vector<Row> rows,
                               std::function<void()> onDismiss) {
    // Runs the old overlay's dismiss report before the new one opens, so the flow behind it gets
    // its answer and is not left waiting.
    if (_overlay) dismiss();
    // Each row's report is wrapped in choose(), which closes the overlay before reporting. A row
    // with a null report only closes it.
    std::vector<HostOverlay::Row> shown;
    for (Row& r : rows)
        shown.push_back({r.text, r.enabled, [this, report = std::move(r.report)] { choose(report); }});
    _overlay = HostOverlay::open(runningScene(), title, body, std::move(shown), [this] { overlayGone(); });
    if (!_overlay) {
        // No scene to draw on: the host cannot show anything, which counts as dismissed at once.
        if (onDismiss) onDismiss();
        return nullptr;
    }
    // Stored only now: set before the dismiss() above, it would run as the old overlay's report.
    _onDismiss = std::move(onDismiss);
    return _overlay;
}

void DesktopHost::choose(const std::function<void()>& report) {
    auto keep = report;  // the overlay that holds `report` is about to go
    // Cleared before the removal, or overlayGone() would report a dismissal on top of the choice.
    _onDismiss = nullptr;
    if (_overlay) _overlay->removeFromParent();
    // Runs last, when the old overlay is gone, so a report may open the next one.
    if (keep) keep();
}

void DesktopHost::dismiss() {
    if (_overlay) _overlay->removeFromParent();  // overlayGone reports
}

void DesktopHost::overlayGone() {
    _overlay = nullptr;
    // Taken out and cleared before the call, since the report may open another overlay that stores
    // its own.
    if (auto fn = std::move(_onDismiss)) {
        _onDismiss = nullptr;
        fn();
    }
}

void DesktopHost::showNote(const std::string& title, const std::string& body) {
    open(title, body, {{"확인", true, nullptr}}, nullptr);
}

// ---- 2. The match screen's hooks -------------------------------------------------------------------

void DesktopHost::showMenu(int) {
    // The same list is shown whatever menu number was asked for. A row only queues its choice; the
    // game's handler runs on a later frame.
    auto menu = [](int choice) {
        return [choice] { Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(choice); };
    };
    open("일시 정지", "",
         {{"계속하기", true, menu(1)},
          {"그만하기", true, menu(2)},
          {"설정", true, menu(3)},
          {"랭킹", true, menu(5)},
          {"자랑하기", true, menu(6)},
          {"상점", true, menu(kMenuShop)},
          {"메인 메뉴", true, menu(kMenuMainMenu)}},
         menu(1));  // closing the menu any other way is a resume
}

void DesktopHost::showItem() {
    struct Skill {
        int number;
        const char* textKey;
    };
    const Skill skills[] = {{1, "take pi"}, {2, "take kwang"}, {3, "take all"}};
    std::vector<Row> rows;
    for (const Skill& s : skills) {
        // This count is a snapshot for the label and the enabled flag; the row reads it again when
        // it is tapped.
        const int owned = *SkillItems::count(s.number);
        std::string text = std::string(G::getText(s.textKey)) + "  (" + std::to_string(owned) + ")";
        // The list only reports the choice: the match spends the item once the skill has taken
        // something, so a skill with nothing to take costs nothing.
        rows.push_back({text, owned > 0, [s] {
                            if (*SkillItems::count(s.number) <= 0) return;  // spent meanwhile
                            Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(s.number);
                        }});
    }
    rows.push_back({"닫기", true, nullptr});
    // Without a dismiss report, closing the list sends the match nothing.
    open("아이템", "", std::move(rows), nullptr);
}

void DesktopHost::onBackPressed() {
    // Back first closes what is up and runs its dismiss report: the pause menu resumes, a video
    // counts as skipped, a purchase is cancelled. The quit question comes only when no overlay is
    // open.
    if (_overlay) {
        dismiss();
        return;
    }
    open("종료", "게임을 종료할까요?",
         {{"종료하기", true,
           [] {
               if (Director* d = Director::get()) d->end();
           }},
          {"계속하기", true, nullptr}},
         nullptr);
}

void DesktopHost::vibrate() {
    Node* scene = runningScene();
    if (!scene) return;
    // A shake that starts while another runs begins again from the rest position, so shakes in a
    // row (one per card of a shake) never walk the picture away.
    if (!scene->getActionByTag(kShakeTag)) _shakeRest = scene->position();
    Vec2 rest = _shakeRest;
    scene->stopActionByTag(kShakeTag);
    // A stopped shake leaves the scene off its place, and the moves below are relative to where it
    // stands.
    scene->setPosition(rest);
    // The offsets cancel out (6 - 12 + 12 - 12 + 6 = 0) over 0.21 seconds, and Place then sets the
    // exact rest position, so rounding cannot add up.
    scene->runAction(tagged(Sequence::create(MoveBy::create(0.03f, {6, 0}), MoveBy::create(0.05f, {-12, 0}),
                                             MoveBy::create(0.05f, {12, 0}), MoveBy::create(0.05f, {-12, 0}),
                                             MoveBy::create(0.03f, {6, 0}), Place::create(rest)),
                            kShakeTag));
}

void DesktopHost::showRanking() {
    Player::updateInfo(false);
    std::ostringstream board;
    std::string name = Player::name.empty() ? std::string("나") : Player::name;
    board << name << "\n";
    board << "소년  " << OddUtil::getKMoney(Player::boy.money, false, false) << "\n";
    board << "소녀  " << OddUtil::getKMoney(Player::girl.money, false, false) << "\n";
    board << "최고 한판  " << OddUtil::getKMoney(Player::takeMaxMoney, false, false) << "\n";
    board << Player::winCount << "승 " << Player::loseCount << "패 · 단계 " << Player::clearLevel;
    open("내 기록 (이 컴퓨터)", board.str(), {{"닫기", true, nullptr}}, nullptr);
}

void DesktopHost::sendMessage() {
    std::string brag = "맞고 한판 어때? 지금 내 돈은 " + OddUtil::getKMoney(Player::money, false, false) +
                       ", 한판 최고 " + OddUtil::getKMoney(Player::takeMaxMoney, false, false) + "!";
    // SDL returns 0 on success. The error text is logged before the note opens, as a later SDL
    // call could replace it.
    if (SDL_SetClipboardText(brag.c_str()) == 0) {
        showNote("자랑하기", "자랑 문구를 클립보드에 복사했습니다.\n붙여 넣어 친구에게 보내 보세요.");
    } else {
        logWarning("host: clipboard unavailable (%s)", SDL_GetError());
        showNote("자랑하기", "클립보드를 쓸 수 없어 복사하지 못했습니다.");
    }
}

// ---- 3. Videos and interstitials -------------------------------------------------------------------

bool DesktopHost::isVideoAd(int) {
    // The same answer for every purpose; showUnityAds() tests the setting again, so a caller that
    // did not ask still gets its skip.
    return _settings.videoAds;
}

void DesktopHost::showUnityAds(int purpose) {
    auto skipped = [purpose] { Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdSkipped(purpose); };
    if (!_settings.videoAds) {
        skipped();  // nothing to show; the waiting flow must still go on
        return;
    }
    auto body = [](int left) { return "광고 영상 (모의)\n" + std::to_string(left) + "초 남음"; };
    // The button and any other way of closing both report a skip; choose() sees to it that only
    // one is sent.
    HostOverlay* o =
        open("동영상 광고", body(_settings.videoSeconds), {{"건너뛰기 (보상 없음)", true, skipped}}, skipped);
    // With no scene, open() has already reported the skip.
    if (!o) return;
    // Shared, so every copy of the timer function counts down the same number.
    auto left = std::make_shared<int>(_settings.videoSeconds);
    o->schedule(
        "countdown",
        [this, o, left, body, purpose](float) {
            // With videoSeconds at 3, the first two ticks show 2 and 1, and the third pays the
            // reward. A setting of 0 or less pays on the first tick.
            if (--*left > 0) {
                o->setBody(body(*left));
                return;
            }
            // Going through choose() drops the pending skip report, so a watched video is not
            // reported as skipped too. Purpose 1 answers the result screen, the others the match
            // screen.
            choose([purpose] {
                if (purpose == 1)
                    Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompletedResult();
                else
                    Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompleted();
            });
        },
        1.0f);
}

void DesktopHost::interstitial(const char* which) {
    if (!_settings.interstitials) {
        logInfo("host: %s skipped (interstitials are off)", which);
        return;
    }
    HostOverlay* o =
        open("광고", "전면 광고 자리 (모의)\n실제 광고는 없습니다.", {{"닫기", true, nullptr}}, nullptr);
    // Closes by itself after 3 seconds. No call-back tells the game that an interstitial was
    // closed or left out, so no flow may wait for one.
    if (o)
        o->scheduleOnce(
            "close", [this](float) { dismiss(); }, 3.0f);
}

void DesktopHost::showad() {
    interstitial("showad");
}
void DesktopHost::showad2() {
    interstitial("showad2");
}

void DesktopHost::setLevelInfo() {
    logInfo("host: level info: clear level %d", Player::clearLevel);
}

// ---- 4. Store -------------------------------------------------------------------------------------

namespace {
// An unknown id is shown through printable(); the notice that no real payment takes place follows
// in either case.
std::string offer(const std::string& id, const std::optional<SimulatedStore::Product>& p) {
    std::string head = p ? p->name + "\n" + OddUtil::getK3Price(p->priceWon, true) + "원"
                         : "알 수 없는 상품 " + printable(id);
    return head + "\n\n연습용 상점입니다.\n실제 결제는 일어나지 않습니다.";
}
}  // namespace

void DesktopHost::purchaseAll() {
    // The returned pointer is good only until the next such call, so the id is copied into a
    // string at once.
    std::string id = Java_com_vorlek_game_vodavuvizad01_nativeProductID();
    auto product = SimulatedStore::find(id);
    auto report = [](const char* result) {
        return [r = std::string(result)] {
            Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback(r.c_str());
        };
    };
    std::vector<Row> rows;
    // Without a product there is no buy row, so an unknown id can only end in a cancel.
    if (product) rows.push_back({"구매 (모의)", true, report("success")});
    rows.push_back({"취소", true, report("cancel")});
    // Closing the shop by the back key, or by another overlay, also counts as a cancel, so the
    // purchase does not stay open.
    open("모의 상점", offer(id, product), std::move(rows), report("cancel"));
}

void DesktopHost::purchasePack1() {
    // The pack has a fixed id, so the shop's productID handler is not asked, and the outcome goes
    // to the pack's own call-back.
    auto product = SimulatedStore::find(SimulatedStore::kPackId);
    auto report = [](const char* result) {
        return [r = std::string(result)] {
            Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback1(r.c_str());
        };
    };
    open("모의 상점", offer(SimulatedStore::kPackId, product),
         {{"구매 (모의)", true, report("success")}, {"취소", true, report("cancel")}}, report("cancel"));
}

// ---- 5. Links, time, device -----------------------------------------------------------------------

void DesktopHost::openLink(const std::string& what, const std::string& url) {
    if (url.empty()) {
        logInfo("host: %s has no address set", what.c_str());
        return;
    }
    if (!_settings.openLinks) {
        logInfo("host: %s -> %s (not opened: links are off)", what.c_str(), url.c_str());
        return;
    }
    logInfo("host: opening %s -> %s", what.c_str(), url.c_str());
    // Success means that the system took the request, not that a page has opened.
    if (SDL_OpenURL(url.c_str()) != 0)
        logWarning("host: could not open %s (%s)", url.c_str(), SDL_GetError());
}

void DesktopHost::bannerURL(int n) {
    // Banners count from 1 and the array from 0; any other number would index outside it.
    if (n < 1 || n > 4) return;
    openLink("banner " + std::to_string(n), _settings.bannerUrls[size_t(n - 1)]);
}

void DesktopHost::openURL() {
    openLink("store page", _settings.storeUrl);
}

int64_t DesktopHost::getTimeOfDay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Packs the local date as year, month, day in decimal: tm_year 100, tm_mon 2 and tm_mday 5
    // give 20000305. Later days give larger numbers, but the difference of two stamps is not a
    // count of days.
    return int64_t(local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string DesktopHost::getDeviceID() {
    // Once set, the id stays the same for this host's lifetime, even if it could not be saved.
    if (!_deviceId.empty()) return _deviceId;
    const std::string path = _dataFolder + kDeviceIdFile;
    const SmallFile file = SmallFile::read(path, 256);
    // Only the first line counts; without a line break find() gives npos and the whole text is
    // taken.
    const std::string stored = file.text.substr(0, file.text.find('\n'));
    if (file.status == SmallFile::Status::ok && isDeviceId(stored)) return _deviceId = stored;
    // First run (or a damaged file): a fresh random identifier, kept for the next runs.
    std::random_device rd;
    static const char hex[] = "0123456789abcdef";
    std::string id;
    // The low four bits of each random number pick one digit (10 gives 'a'), so 32 rounds make a
    // 128-bit id that passes isDeviceId() on the next run.
    for (int i = 0; i < 32; ++i) id.push_back(hex[rd() & 15u]);
    if (file.status == SmallFile::Status::notRegular)  // writing to a FIFO would hang as well
        logWarning("host: %s; the device id lasts only this run", file.error.c_str());
    else if (!FileUtils::writeFile(path, id + "\n"))
        logWarning("host: could not keep the device id in %s", path.c_str());
    return _deviceId = id;
}
