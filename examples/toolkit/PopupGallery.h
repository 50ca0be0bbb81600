#pragma once
// PopupGallery: the popups of the toolkit example, filled as the game fills them.

namespace engine {
class Node;
}
class NoticePopup;
class DetailPopup;

// A dimmed yes/no notice; its buttons and the back key close it.
NoticePopup* openNotice(engine::Node* parent, const char* title, const char* body);
// The score-breakdown frame with an OK button.
DetailPopup* openDetail(engine::Node* parent, bool dim);
// Runs the loading indicator over everything for `seconds`.
void runLoading(engine::Node* parent, float seconds);
