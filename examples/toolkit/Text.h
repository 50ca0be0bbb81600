/*
 * Makes a label with a black outline in a given colour. If the label can't be created the result
 * is null, so callers test it before use.
 */
#pragma once
// The gallery's labels: one font, a few sizes.

#include <memory>
#include <string>

#include "engine/Label.h"

inline std::unique_ptr<engine::Label> galleryLabel(const std::string& text, float size,
                                                   engine::Color3B colour = engine::colors::white) {
    auto l = engine::Label::create(text, "Roboto-Medium.ttf", size);
    if (l) {
        l->setColor(colour);
        l->enableStroke(engine::colors::black, 1.5f);
    }
    return l;
}
