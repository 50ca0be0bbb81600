/*
 * Each execute makes one immediate change to the target node, or calls a stored function;
 * InstantAction::update triggers it when progress reaches 1. startWithTarget must have set target_
 * first.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

void Show::execute() {
    target_->setVisible(true);
}
void Hide::execute() {
    target_->setVisible(false);
}
void ToggleVisibility::execute() {
    target_->setVisible(!target_->isVisible());
}
void Place::execute() {
    target_->setPosition(pos_);
}

void FlipX::execute() {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipX(flipped_);
}
void FlipY::execute() {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipY(flipped_);
}

void CallFunc::execute() {
    // Copy first: the call may stop the action that owns fn_.
    auto fn = fn_;
    if (fn) fn();
}

void CallFuncN::execute() {
    // Copied for the same reason as in CallFunc.
    auto fn = fn_;
    if (fn) fn(target_);
}

void RemoveSelf::execute() {
    target_->removeFromParent(true);
}

}  // namespace engine
