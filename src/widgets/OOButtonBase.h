#pragma once
// OOButtonBase: the widgets with a press animation that also ask the host whether input may be
// handled now (OOButton, OORadio, OOToggle).
//
// Touch-began claims the touch only when, in this order, the widget itself is visible, it is
// enabled, the host allows events (HostBridge::isEventProcess) and the touch hits it. A claimed
// touch squashes and bounces the widget; the animation always plays to its end.

#include "widgets/OOTouchWidget.h"

class OOButtonBase : public OOTouchWidget {
  public:
    bool touchBegan(engine::Touch& touch) override;

    // Whether the host lets input through now (true when no host can be asked).
    static bool isEventProcessJNI();

  protected:
    using OOTouchWidget::OOTouchWidget;
};
