#pragma once
// HelpPopup: five pages of help, paged with previous/next buttons: an introduction, the fees, the
// paid items, how to reach us, and the game rating (a picture instead of text).
//
// The titles and body texts come from the dictionary ("help title N", "help body N"), so the
// product's wording and contact details are changed there, not in the code.

#include <memory>

#include "widgets/OOPopup.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class OOButton;

class HelpPopup : public OOPopup {
  public:
    static constexpr int kPages = 5;

    static std::unique_ptr<HelpPopup> create();

    bool init() override;
    // Shows page 0..4.
    void updateHelp(int page);
    int page() const { return _page; }

    OOButton* prevButton() const { return _prev; }
    OOButton* nextButton() const { return _next; }
    engine::Label* bodyLabel() const { return _body; }
    engine::Sprite* pageImage() const { return _image; }

  private:
    int _page = 0;
    engine::Sprite* _frame = nullptr;
    engine::Sprite* _image = nullptr;
    engine::Label* _title = nullptr;
    engine::Label* _body = nullptr;
    engine::Label* _pageNumber = nullptr;
    OOButton* _prev = nullptr;
    OOButton* _next = nullptr;
};
