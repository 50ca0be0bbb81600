#pragma once
// The notices both shops show: a question or a message on the stone panel, with one button (OK)
// or two (yes and no). Every button closes the notice first and then runs its action; the back
// key does what the last button does (no, or OK).

#include <functional>
#include <string>
#include <vector>

class NoticePopup;
namespace engine {
class Node;
}

struct ShopNoticeButton {
    const char* image;  // "popup/btn_yes.png", "popup/btn_no.png", "popup/btn_ok.png"
    std::function<void()> action;
};

// Opens the notice over `parent`: `title` on top (with a stroke when `strokeTitle`), then up to
// three lines of text. Null when the panel cannot be built.
NoticePopup* openShopNotice(engine::Node* parent, const std::string& title,
                            const std::vector<std::string>& lines, std::vector<ShopNoticeButton> buttons,
                            bool strokeTitle = false);

// The texts of an open notice, in order (title first), for tests and scripted checks.
std::vector<std::string> shopNoticeTexts(const NoticePopup* notice);
