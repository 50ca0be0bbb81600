#pragma once
// DetailPopup: NoticePopup's taller sibling, the panel "result/popup_detail.png" (400 x 440), for
// the score breakdown of the result screen. Filled the same way (setOnCreate, see FramedPopup).

#include <memory>

#include "popups/FramedPopup.h"

class DetailPopup : public FramedPopup {
  public:
    static std::unique_ptr<DetailPopup> create(bool reShowOnTouch, bool secondFlag, bool dim);

    bool init() override;

    DetailPopup(bool reShowOnTouch, bool secondFlag, bool dim)
        : FramedPopup(reShowOnTouch, secondFlag, dim) {}
};
