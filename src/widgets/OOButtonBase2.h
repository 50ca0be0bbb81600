#pragma once
// OOButtonBase2: the plain widgets (OOButton2, OOCheckBox): a hit test and nothing else; no press
// animation and no host question, for places that must answer even while the host is busy.

#include "widgets/OOTouchWidget.h"

class OOButtonBase2 : public OOTouchWidget {
  public:
    bool touchBegan(engine::Touch& touch) override;

  protected:
    using OOTouchWidget::OOTouchWidget;
};
