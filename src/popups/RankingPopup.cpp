/*
 * Shows the server's ranking lists on a panel, with the player's own row fixed below them. Data
 * flows through Prefs: fetchRanking puts a provisional own entry in Prefs::myRank and empties
 * Prefs::ranks, onFetched chains the list request onto the answer about the own place, and
 * updateRanking builds the rows from what Prefs then holds. The list view is thrown away and
 * rebuilt on an update, while the own row is built once in init and then changed in place. Closing
 * the profile editor rebuilds from local data without a new request.
 */
#include "popups/RankingPopup.h"

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/OrbitCamera.h"
#include "engine/Sprite.h"
#include "net/WWW.h"
#include "platform/G.h"
#include "platform/util/OddUtil.h"
#include "player/Player.h"
#include "popups/InfoEditPopup.h"
#include "popups/OnlineParts.h"
#include "popups/OnlineText.h"
#include "popups/PopupsState.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OOScrollableMenu.h"
#include "widgets/ScrollBar.h"

// Index
//   1. Rows: one entry of a list
//   2. Building and opening
//   3. Lists: switching, fetching, rebuilding
//   4. The own row

using namespace engine;

// Bound to the shared state, so PopupsState::reset() makes the next visit count as the first one
// again.
int& RankingPopup::_fetchCount = PopupsState::state.rankingFetches;

namespace {

// Light on the dark plate of the others' rows, dark on the gold plate of the player's own.
constexpr Color3B kRowText{232, 232, 232};
constexpr Color3B kOwnText{107, 64, 29};
constexpr float kOwnRowRelease = 1.02f;
// The own row's money stops short of its edit button (44 wide, 6 from the plate's right end).
constexpr float kOwnMoneyRight = 300;

struct ListKind {
    const char* rankType;
    const char* title;
};
// switchList picks from this table with the tap count modulo 3: the first tap gives own_asset, the
// second honor_edifice, and the third wraps round to week_best.
constexpr ListKind kLists[3] = {{"week_best", "ranking/week_best.png"},
                                {"own_asset", "ranking/own_asset.png"},
                                {"honor_edifice", "ranking/honour_edifice.png"}};

// ---- 1. Rows ------------------------------------------------------------------------------------

std::unique_ptr<AtlasLabel> rankNumber(int rank) {
    auto n = AtlasLabel::create(std::to_string(rank), "ranking/number.png", 16, 30, '0');
    if (n) {
        n->setAnchorPoint({0.5f, 0.5f});
        n->setScale(0.9f);
    }
    return n;
}

// Places other than 1 to 3 give null, and fillRow then draws no medal.
const char* medalOf(int rank) {
    switch (rank) {
        case 1:
            return "ranking/gold_medal.png";
        case 2:
            return "ranking/silver_medal.png";
        case 3:
            return "ranking/bronze_medal.png";
        default:
            return nullptr;
    }
}

// The avatar frame with the avatar in it (an empty frame while none is chosen).
std::unique_ptr<Sprite> avatarFrame(int avatar) {
    auto frame = Sprite::create("ranking/avatar_bg.png");
    if (!frame) return nullptr;
    frame->setAnchorPoint({0, 0});
    frame->setPosition(82, 4);
    // refreshOwnRow replaces the avatar inside this frame with the same scale and centring, so a
    // change to either has to be made in both places.
    if (auto a = OnlineParts::avatarSprite(avatar)) {
        a->setScale(0.52f);
        a->setPosition(frame->contentSize().width / 2, frame->contentSize().height / 2);
        frame->addChild(std::move(a));
    }
    return frame;
}

// Everything of a row but its plate, on `plate`: medal, place, avatar, nickname, money.
void fillRow(Node* plate, const RankItem& entry, Color3B colour, float moneyRight, AtlasLabel** rankOut,
             Sprite** avatarOut, Label** nameOut, Label** moneyOut) {
    // Each part is added only if it could be created, so a missing picture costs the row that part
    // and not the rest. Heights are measured from the plate's own height, since y runs upwards.
    const float h = plate->contentSize().height;
    if (const char* medal = medalOf(entry.rank)) {
        if (auto m = Sprite::create(medal)) {
            m->setAnchorPoint({0.5f, 1});
            m->setPosition(40, h + 1);
            plate->addChild(std::move(m));
        }
    }
    if (auto n = rankNumber(entry.rank)) {
        n->setPosition(40, h / 2);
        AtlasLabel* raw = plate->addChild(std::move(n));
        // List rows pass null for these outputs; the own row keeps the pointers so that
        // refreshOwnRow can change the values later. The plate owns the nodes either way.
        if (rankOut) *rankOut = raw;
    }
    if (auto f = avatarFrame(entry.avatar)) {
        Sprite* raw = plate->addChild(std::move(f));
        if (avatarOut) *avatarOut = raw;
    }
    if (auto name = OnlineParts::label(entry.nickname, 22, {180, 30}, TextHAlign::Left, colour)) {
        name->setAnchorPoint({0, 1});
        name->setPosition(155, h - 5);
        Label* raw = plate->addChild(std::move(name));
        if (nameOut) *nameOut = raw;
    }
    // The box is as wide as the space from x = 155, where the nickname starts, to moneyRight: 335
    // gives 180 for a list row, 300 gives 145 for the own row.
    if (auto money = OnlineParts::label(OddUtil::getKMoney(entry.score, false, false), 24,
                                        {moneyRight - 155, 35}, TextHAlign::Right, colour)) {
        money->setAnchorPoint({1, 1});
        money->setPosition(moneyRight, h - 35);
        Label* raw = plate->addChild(std::move(money));
        if (moneyOut) *moneyOut = raw;
    }
}

std::unique_ptr<MenuItem> createRankItem(const RankItem& entry, bool own) {
    auto plate = Sprite::create(own ? "common/plate_h.png" : "common/plate_n.png");
    if (!plate) return nullptr;
    fillRow(plate.get(), entry, own ? kOwnText : kRowText, 335, nullptr, nullptr, nullptr, nullptr);
    // Read before the plate is moved into the item, because the pointer is empty afterwards.
    const Size s = plate->contentSize();
    auto item = MenuItemSprite::create(std::move(plate), nullptr, nullptr, &RankingPopup::onSelectItem);
    if (item) item->setContentSize(s);
    return item;
}

// The entry the player's own row shows: the local profile and money, with the server's place.
RankItem ownEntry(int rank) {
    return RankItem{Player::name, OnlineText::withoutBrackets(Player::message), rank, Player::avatarID,
                    Player::money};
}

}  // namespace

// ---- 2. Building and opening ----------------------------------------------------------------------

std::unique_ptr<RankingPopup> RankingPopup::create() {
    auto p = std::make_unique<RankingPopup>();
    if (!p->init()) return nullptr;
    return p;
}

// Gives null without a parent or when create() fails, so the caller has to check the result before
// setting a start action on it.
RankingPopup* RankingPopup::open(Node* parent) {
    if (!parent) return nullptr;
    RankingPopup* r = parent->addChild(create());
    if (r) OOPopup::runModalEntrance(r);
    return r;
}

// The panel, the title button and the own row are required, and init fails without them. The time
// band, its text, the start button and the waiting dots are left out if they cannot be made.
bool RankingPopup::init() {
    if (!OOPopup::init()) return false;
    useModalExit();
    setBackHandler([this] { close(); });
    // Taken before the buttons are made, because the start, title and edit buttons share this
    // priority.
    _level = OOPriorityManager::genPriority(false);
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    addChild(ColorLayer::create({0, 0, 0, 150}, win.width, win.height));

    // 1. The panel and the time band.
    auto panel = Sprite::create("common/panel.png");
    if (!panel) return false;
    panel->setPosition(win.width / 2, win.height / 2 - 5);
    _panel = addChild(std::move(panel));
    if (auto band = Sprite::create("ranking/time_band.png")) {
        band->setAnchorPoint({0, 0});
        band->setPosition(242, 415);  // its tip short of the panel's frame
        _timeBand = _panel->addChild(std::move(band));
    }
    const std::string finish = "8:28:20";
    if (auto t = OnlineParts::label(OnlineText::fill(G::getText("finish after"), &finish, 1, 0), 17,
                                    {180, 30}, TextHAlign::Left, colors::white)) {
        t->setAnchorPoint({0, 0});
        t->setPosition(257, 415);
        _panel->addChild(std::move(t));
    }

    // 2. The start button, under the panel.
    if (auto start = OOButton::create("common/start.png", _level)) {
        start->setPosition(win.width / 2, 105);
        start->onClicked([this] {
            // Tested at the moment of the tap, so the opener may call setOnStart after open() has
            // returned.
            if (_onStart)
                _onStart();
            else
                close();
        });
        _startButton = addChild(std::move(start));
    }

    // 3. The title: it switches the list.
    auto title = OOButton::create("ranking/win_money_title.png", _level);
    if (!title) return false;
    const Size ts = title->contentSize();
    // Half the button's size is added because the position is that of its centre; the lower left
    // corner comes to (45, 427).
    title->setPosition(45 + ts.width / 2, 427 + ts.height / 2);
    title->onClicked([this] { switchList(); });
    _title = _panel->addChild(std::move(title));

    // 4. The waiting dots, pulsing one after the other for ever.
    if (auto bg = Sprite::create("ranking/pass_bg.png")) {
        bg->setAnchorPoint({0, 0});
        bg->setPosition(170, 440);
        const Size bs = bg->contentSize();
        for (int k = 1; k <= 3; ++k) {
            auto dot = Sprite::create("ranking/pass_dot.png");
            if (!dot) continue;
            dot->setPosition(static_cast<float>(k) * bs.width / 4, bs.height / 2);
            dot->setScale(0.25f);
            // The delays round the pulse give every dot the same cycle of 0.9 s, which keeps the
            // three in step for ever. Dot 1 pulses for 0.3 s and waits 0.6, dot 2 waits 0.3 on
            // both sides, dot 3 waits 0.6 and then pulses.
            const float before = 0.3f * static_cast<float>(k - 1), after = 0.3f * static_cast<float>(3 - k);
            FiniteActionList steps;
            if (before > 0) steps.push_back(DelayTime::create(before));
            // Doubling and then halving brings the scale from 0.25 to 0.5 and back, so repeating
            // it does not make the dot grow or shrink.
            steps.push_back(ScaleBy::create(0.15f, 2));
            steps.push_back(ScaleBy::create(0.15f, 0.5f));
            if (after > 0) steps.push_back(DelayTime::create(after));
            dot->runAction(RepeatForever::create(Sequence::create(std::move(steps))));
            bg->addChild(std::move(dot));
        }
        _waiting = _panel->addChild(std::move(bg));
    }
    buildOwnRow();
    // buildOwnRow returns nothing; a null _ownRow is how its failure shows.
    return _ownRow != nullptr;
}

void RankingPopup::onEnter() {
    OOPopup::onEnter();
    // The list kept from the last visit shows at once on the first visit of a run; every later
    // visit, and a first one with nothing kept, asks the server.
    scheduleOnce(
        "RankingPopup::enter",
        [this](float) {
            if (_fetchCount > 0 || Prefs::ranks.empty())
                fetchRanking();
            else
                updateRanking();
            // Raised after the test above, so the first visit still sees 0 and may use the kept
            // list.
            ++_fetchCount;
        },
        0.5f);
}

// ---- 3. Lists ---------------------------------------------------------------------------------------

void RankingPopup::switchList() {
    ++_titleTaps;
    const ListKind& kind = kLists[_titleTaps % 3];
    // Set before the flip starts, ahead of the fetch that runs at its halfway point.
    Prefs::rankType = kind.rankType;
    if (_title) {
        // This sprite serves to load the picture: the button takes over its texture, and the
        // sprite itself is dropped.
        auto replacement = Sprite::create(kind.title);
        if (replacement) _title->setTexture(replacement->texture());
    }
    // The panel turns edge-on, then comes round showing the new list while it is fetched.
    _panel->stopAllActions();
    // The first orbit turns from 0 to 90 degrees and the second from 270 to 360, so the panel ends
    // facing front. Stopping the old actions first means that a second tap during a flip also
    // drops a fetch that the earlier flip had not started yet.
    _panel->runAction(Sequence::create(OrbitCamera::create(0.15f, 1, 0, 0, 90, 0, 0),
                                       Spawn::create(OrbitCamera::create(0.15f, 1, 0, 270, 90, 0, 0),
                                                     CallFunc::create([this] { fetchRanking(); }))));
}

void RankingPopup::fetchRanking() {
    // 1-2. Place 100 stands until the server answers for this list.
    Prefs::myRank = ownEntry(kUnknownRank);
    // Until the server has answered for this list, updateRanking must not take any row for the
    // player's.
    _ownRankFromServer = false;
    // The rows on screen are not touched here; they stay until updateRanking replaces them.
    Prefs::ranks.clear();
    WWW* www = WWW::getInstance();
    // A refused request is tried again after 0.5 s only while another one is running. If nothing
    // is running, the attempt ends here instead of repeating for ever. The retry goes through the
    // whole function, so the provisional entry is set afresh.
    if (!www->run(WWW_GET_MYRANK, this, -1)) {
        // Another request (the score report after a match) is still out: ask again a little later.
        if (WWW::_running)
            scheduleOnce(
                "RankingPopup::retry", [this](float) { fetchRanking(); }, 0.5f);
        return;
    }
    // Set once run() has accepted the request, so that a refused attempt does not replace the
    // callback of the request still out.
    www->setCallback([this](int action, int code) { onFetched(action, code); });
}

// Handles both answers. The own place comes first and starts the list request with this same
// handler; the list's answer, or a failure of either, goes to WWW::reportOutcome.
void RankingPopup::onFetched(int action, int code) {
    WWW* www = WWW::getInstance();
    if (action == WWW_GET_MYRANK && (code == 0 || code == 1)) {
        // A device the server does not know yet (1) still sees the list, from place 100.
        _ownRankFromServer = code == 0;
        logInfo("-------WWW ended : action:[%d], code:[%d]", action, code);
        // Code 1 brings no place, so the row goes back to 100 and, as the flag is false, no list
        // row is highlighted.
        if (code == 1) Prefs::myRank.rank = kUnknownRank;
        if (www->run(WWW_GET_RANK, this, -1)) www->setCallback([this](int a, int c) { onFetched(a, c); });
        return;
    }
    WWW::reportOutcome(action, code);
    // Other codes leave the panel as it was, with the rows it already showed.
    if (action == WWW_GET_RANK && code == 0) updateRanking();
}

// Rebuilds the list from Prefs without asking the server. It serves a finished fetch, the list
// kept from an earlier visit and the end of a profile edit.
void RankingPopup::updateRanking() {
    // 1. The own entry always shows the local profile and money, with the server's place.
    Prefs::myRank = ownEntry(Prefs::myRank.rank);
    // 2. The old list goes.
    if (_scrollView) {
        _scrollView->removeFromParent();
        // Cleared at once, since the removed node must not be reached through this pointer again.
        _scrollView = nullptr;
    }
    if (_scrollBar) {
        _scrollBar->removeFromParent();
        _scrollBar = nullptr;
    }
    _ownListRow = -1;
    // 3. The list.
    const int n = static_cast<int>(Prefs::ranks.size());
    // With an empty list no view is made, and the function goes straight on to the own row.
    if (n > 0) {
        auto view = ScrollView::create({360, 284});
        if (!view) return;
        view->setDirection(ScrollDirection::Vertical);
        view->setTouchPriority(OOPriorityManager::genPriority(true));
        view->setPosition(43, 119);
        _scrollView = _panel->addChild(std::move(view));
        _scrollView->setContentSize({kListWidth, kRowPitch * static_cast<float>(n)});
        auto* menu = _scrollView->container()->addChild(OOScrollableMenu::create());
        menu->setTouchPriority(OOPriorityManager::genPriority(true));
        for (int i = 0; i < n; ++i) {
            RankItem& entry = Prefs::ranks[static_cast<size_t>(i)];
            // The test on _ownListRow stops at the first match, so one row at most is highlighted
            // even if a place occurs twice.
            const bool own = _ownRankFromServer && _ownListRow < 0 && entry.rank == Prefs::myRank.rank;
            if (own) {
                // entry is a reference, so the local name, avatar and money also replace the
                // server's copy in Prefs::ranks.
                entry = Prefs::myRank;
                _ownListRow = i;
            }
            auto item = createRankItem(entry, own);
            if (!item) continue;
            item->setAnchorPoint({0.5f, 0});
            // y runs upwards, so the first entry gets the highest position: with 10 rows, row 0
            // stands at 71 * 9 = 639 and row 9 at 0. A row that could not be made leaves its gap,
            // because the position depends on i.
            item->setPosition(item->contentSize().width / 2, kRowPitch * static_cast<float>(n - 1 - i));
            menu->addItem(std::move(item), 0, kRowTag + i);
        }
        // Brings the top of the list to the top of the view. Ten rows are 710 high and need an
        // offset of -426, four rows fill the 284 exactly with 0, and two rows need +142 to be
        // lifted to the top.
        _scrollView->setContentOffset({0, 284 - kRowPitch * static_cast<float>(n)});
        _scrollBar = ScrollBar::creatScrollbar(_scrollView, 1);
        if (_scrollBar) _scrollBar->setCanFadeBar(true);
        // Attached last, so setting the offset above does not call back into scrollViewDidScroll.
        _scrollView->setDelegate(this);
    }
    // 4. The own row.
    refreshOwnRow();
}

void RankingPopup::scrollViewDidScroll(ScrollView* view) {
    // The bar may be missing, when creatScrollbar gave none.
    if (_scrollBar) _scrollBar->setBarRefresh(view);
}

// ---- 4. The own row -----------------------------------------------------------------------------------

void RankingPopup::buildOwnRow() {
    auto row = OOButton::create("common/plate_h.png", OOPriorityManager::genPriority(false));
    if (!row) return;
    const Size s = row->contentSize();
    row->setPosition(43 + s.width / 2, 45 + s.height / 2);
    row->setReleaseDuration(kOwnRowRelease);
    // A stored place of 0 or less counts as unknown and becomes 100.
    const RankItem me = ownEntry(Prefs::myRank.rank > 0 ? Prefs::myRank.rank : kUnknownRank);
    // Place 7 gives tag 10007, the same as list position 7. The two do not clash, because the list
    // rows are children of the scrolling menu and this row belongs to the panel.
    row->setTag(kRowTag + me.rank);
    // The four pointers filled here are what refreshOwnRow works on; any of them stays null if its
    // part could not be made.
    fillRow(row.get(), me, kOwnText, kOwnMoneyRight, &_ownRank, &_ownAvatar, &_ownName, &_ownMoney);
    if (auto edit = OOButton::create("ranking/btn_edit_info.png", _level)) {
        edit->setPosition(s.width - 6 - edit->contentSize().width / 2, 15);
        edit->onClicked([this] { openEditor(); });
        _editButton = row->addChild(std::move(edit));
    }
    _ownRow = _panel->addChild(std::move(row));
}

// Changes the existing labels rather than building a new row, which keeps the edit button and its
// handler in place.
void RankingPopup::refreshOwnRow() {
    if (!_ownRow) return;
    const RankItem& me = Prefs::myRank;
    _ownRow->setTag(kRowTag + me.rank);
    if (_ownRank) _ownRank->setString(std::to_string(me.rank));
    if (_ownName) _ownName->setString(me.nickname);
    if (_ownMoney) _ownMoney->setString(OddUtil::getKMoney(me.score, false, false));
    if (_ownAvatar) {
        // The frame holds nothing but the avatar, so clearing all its children is enough before
        // the new one goes in.
        _ownAvatar->removeAllChildren();
        if (auto a = OnlineParts::avatarSprite(me.avatar)) {
            a->setScale(0.52f);
            a->setPosition(_ownAvatar->contentSize().width / 2, _ownAvatar->contentSize().height / 2);
            _ownAvatar->addChild(std::move(a));
        }
    }
}

void RankingPopup::openEditor() {
    InfoEditPopup* editor = addChild(InfoEditPopup::create());
    if (!editor) return;
    // The rebuild takes name, avatar and money from Player, so a finished edit shows up without a
    // request to the server.
    editor->setOnDone([this] { updateRanking(); });
    OOPopup::runModalEntrance(editor);
}
