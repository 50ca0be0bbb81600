/*
 * Shows the waiting gifts and accepts them through requests to the server. Entering the scene
 * schedules a fetch, whose successful answer builds the rows from Prefs::gifts. A tap on a row or
 * on the button below sends an accept request, and only its successful answer applies the gifts
 * and rebuilds the list. All of these share the one WWW request slot, so WWW::_running blocks new
 * accepts and closing, and delays a fetch.
 */
#include "popups/GiftPopup.h"

#include "engine/AtlasLabel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "net/WWW.h"
#include "platform/G.h"
#include "player/PrefsOnline.h"
#include "popups/GiftBox.h"
#include "popups/OnlineParts.h"
#include "popups/OnlineText.h"
#include "popups/PopupsState.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OOScrollableMenu.h"
#include "widgets/ScrollBar.h"

using namespace engine;

int& GiftPopup::_acceptingPosition = PopupsState::state.giftAccepting;

namespace {

constexpr Size kViewSize{360, 355};
constexpr float kListWidth = 355;

// A gift's row at `scale`: the plate, the gift's picture, how many of that skill the player owns
// and the sender's words.
std::unique_ptr<Sprite> createItemState(const GiftItem& gift, float scale) {
    auto plate = Sprite::create("common/plate_n.png");
    if (!plate) return nullptr;
    const float h = plate->contentSize().height;
    if (auto picture = Sprite::create(GiftBox::imageOf(gift.kind))) {
        picture->setAnchorPoint({0, 0.5f});
        picture->setPosition(10, h / 2);
        plate->addChild(std::move(picture));
    }
    const int* owned = GiftBox::counterOf(gift.kind);
    // '/' is the start character and comes just before '0' in ASCII, so the sign and the digits
    // follow one another in the sheet. With 3 owned the text is "/3".
    if (auto n =
            AtlasLabel::create("/" + std::to_string(owned ? *owned : 0), "gift/number.png", 10, 17, '/')) {
        n->setAnchorPoint({0, 0.5f});
        n->setPosition(58, h / 2);
        plate->addChild(std::move(n));
    }
    const std::string text =
        OnlineText::giftSent(gift.sender, G::getText(GiftBox::textKeyOf(gift.kind)), gift.count);
    // The words start close after the count and run to the plate's end: a narrow box far to the
    // right left a gap in the row and broke short texts onto two lines.
    constexpr float kTextX = 100;
    // The box starts at 100 and is 110 narrower than the plate, which leaves 10 free at the right
    // end.
    if (auto l = OnlineParts::label(text, 20, {plate->contentSize().width - kTextX - 10, 50},
                                    TextHAlign::Left, {210, 210, 210})) {
        l->setAnchorPoint({0, 0.5f});
        l->setPosition(kTextX, h / 2);
        plate->addChild(std::move(l));
    }
    plate->setScale(scale);
    return plate;
}

}  // namespace

std::unique_ptr<GiftPopup> GiftPopup::create() {
    auto p = std::make_unique<GiftPopup>();
    if (!p->init()) return nullptr;
    return p;
}

GiftPopup* GiftPopup::open(Node* parent) {
    if (!parent) return nullptr;
    GiftPopup* g = parent->addChild(create());
    if (g) OOPopup::runModalEntrance(g);
    return g;
}

bool GiftPopup::init() {
    if (!OOPopup::init()) return false;
    useModalExit();
    setBackHandler([this] { close(); });
    // Kept for the popup's fixed buttons; the list takes a fresh level of its own when it is
    // built.
    _level = OOPriorityManager::genPriority(false);
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    // 1. The backdrop and the panel.
    addChild(ColorLayer::create({0, 0, 0, 150}, win.width, win.height));
    auto panel = Sprite::create("common/panel.png");
    if (!panel) return false;
    panel->setPosition(win.width / 2, win.height / 2 - 30);
    _panel = addChild(std::move(panel));
    const Size ps = _panel->contentSize();
    // 2. The title and the close button.
    if (auto title = Sprite::create("gift/title.png")) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(ps.width / 2, ps.height - 35);
        _panel->addChild(std::move(title));
    }
    if (auto close = OOButton::create("common/close.png", _level)) {
        const Size s = close->contentSize();
        close->setPosition(390 + s.width / 2, 420 + s.height / 2);
        close->setClickSound(OnlineParts::closeSound());
        close->onClicked([this] { this->close(); });
        _closeButton = _panel->addChild(std::move(close));
    }
    // 3. Accepting all.
    if (auto all = OOButton::create("gift/receive_all.png", _level)) {
        all->setPosition(win.width / 2, 100);  // clear of the panel's edge
        all->onClicked([this] { acceptAll(); });
        _acceptAll = addChild(std::move(all));
    }
    return true;
}

void GiftPopup::onEnter() {
    OOPopup::onEnter();
    scheduleOnce(
        "GiftPopup::fetch", [this](float) { fetchGifts(); }, 0.5f);
}

void GiftPopup::close() {
    // 4. Never while a request runs, and only from the top of the stack.
    if (WWW::_running || !OOPopupManager::isTop(this)) return;
    OOPopup::close();
}

void GiftPopup::fetchGifts() {
    // Emptied before asking, so a failed fetch does not leave gifts of an earlier one in the list.
    Prefs::gifts.clear();
    WWW* www = WWW::getInstance();
    // A refused start is tried again only while another request is the cause; otherwise the popup
    // stays without rows.
    if (!www->run(WWW_GET_GIFT, this, -1)) {
        // Another request (the score report after a match) is still out: ask again a little later.
        if (WWW::_running)
            scheduleOnce(
                "GiftPopup::retry", [this](float) { fetchGifts(); }, 0.5f);
        return;
    }
    // Set only after run has accepted the request, so a refused attempt leaves the call-back of
    // the request in progress alone.
    www->setCallback([this](int action, int code) {
        WWW::reportOutcome(action, code);
        if (action == WWW_GET_GIFT && code == 0) updateGifts();
    });
}

// Rebuilds the list from scratch. It runs after the fetch and after each successful accept,
// because removing a gift shifts the places the row tags stand for and accepting one changes the
// owned counts on the rows.
void GiftPopup::updateGifts() {
    // 1. The old list goes; an empty box shows none.
    if (_scrollView) {
        _scrollView->removeFromParent();
        _scrollView = nullptr;
    }
    if (_scrollBar) {
        _scrollBar->removeFromParent();
        _scrollBar = nullptr;
    }
    // These pointers refer to items inside the view just removed, so they must not be kept.
    _rows.clear();
    std::vector<int> shown;
    // Collects places in Prefs::gifts, not row numbers, since unknown gifts get no row. With a
    // known, an unknown and a known gift, `shown` is {0, 2} and the rows are tagged 10000 and
    // 10002.
    for (size_t i = 0; i < Prefs::gifts.size(); ++i)
        if (GiftBox::isKnown(Prefs::gifts[i])) shown.push_back(static_cast<int>(i));
    if (shown.empty()) return;
    // 2-3. One row per known gift, the first on top.
    const int n = static_cast<int>(shown.size());
    auto view = ScrollView::create(kViewSize);
    if (!view) return;
    view->setDirection(ScrollDirection::Vertical);
    view->setTouchPriority(OOPriorityManager::genPriority(false));
    view->setPosition(42, 48);
    _scrollView = _panel->addChild(std::move(view));
    _scrollView->setContentSize({kListWidth, kRowPitch * static_cast<float>(n)});
    auto* menu = _scrollView->container()->addChild(OOScrollableMenu::create());
    // A fresh level for the rows, while the view around them stays at the level current before it.
    menu->setTouchPriority(OOPriorityManager::genPriority(true));
    for (int k = 0; k < n; ++k) {
        const GiftItem& gift = Prefs::gifts[static_cast<size_t>(shown[static_cast<size_t>(k)])];
        auto item = MenuItemSprite::create(createItemState(gift, 1.0f), createItemState(gift, 1.01f), nullptr,
                                           [this](MenuItem* it) { onSelectGift(it); });
        // The row's slot then stays empty; the other rows keep their places, as y depends on k
        // alone.
        if (!item) continue;
        const Size s = item->normalImage()->contentSize();
        item->setContentSize(s);
        // Counted from the bottom: with three rows the first starts at 71 * 2 = 142 and the last
        // at 0.
        item->setPosition(s.width / 2, kRowPitch * static_cast<float>(n - 1 - k) + s.height / 2);
        _rows.push_back(static_cast<MenuItem*>(
            menu->addItem(std::move(item), 0, kRowTag + shown[static_cast<size_t>(k)])));
    }
    // 4. Scrolled to the first gifts, with its bar.
    _scrollView->setContentOffset({0, kViewSize.height - kRowPitch * static_cast<float>(n)});
    _scrollBar = ScrollBar::creatScrollbar(_scrollView, 1);
    if (_scrollBar) _scrollBar->setCanFadeBar(false);
    _scrollView->setDelegate(this);
}

void GiftPopup::onSelectGift(MenuItem* item) {
    if (!item || WWW::_running) return;
    // Undoes the tag given in updateGifts. The range check keeps a row from reaching past the end
    // of the current list.
    const int position = item->tag() - kRowTag;
    if (position < 0 || position >= static_cast<int>(Prefs::gifts.size())) return;
    // Remembered for the answer, which arrives later and carries only an action and a code.
    _acceptingPosition = position;
    WWW* www = WWW::getInstance();
    if (!www->run(WWW_ACCEPT_GIFT, this, Prefs::gifts[static_cast<size_t>(position)].id)) return;
    www->setCallback([this](int action, int code) {
        WWW::reportOutcome(action, code);
        if (action != WWW_ACCEPT_GIFT || code != 0) return;
        // The gift is applied and removed first, so that the rebuilt rows show the new counts and
        // places.
        GiftBox::acceptGifts(_acceptingPosition);
        _acceptingPosition = -1;
        updateGifts();
    });
}

void GiftPopup::acceptAll() {
    if (WWW::_running) return;
    WWW* www = WWW::getInstance();
    // Here -1 takes the place of a single gift's id, and the answer then applies the whole local
    // list.
    if (!www->run(WWW_ACCEPT_GIFT, this, -1)) return;
    www->setCallback([this](int action, int code) {
        WWW::reportOutcome(action, code);
        if (action != WWW_ACCEPT_GIFT || code != 0) return;
        GiftBox::acceptGifts(-1);
        updateGifts();
        close();
    });
}

std::vector<MenuItem*> GiftPopup::rows() const {
    return _rows;
}

void GiftPopup::scrollViewDidScroll(ScrollView* view) {
    if (_scrollBar) _scrollBar->setBarRefresh(view);
}
