#pragma once
// WidgetGallery: the scene of the toolkit example: every widget, a scrolling list with its bar,
// a grey sprite beside its coloured original, and buttons that open the popups.

#include <functional>

#include "engine/ScrollView.h"

namespace engine {
class Scene;
}
class ScrollBar;

struct GalleryActions {
    std::function<void()> notice, detail, stack, loading, hostMenu;
};

// Lives as long as the scene: it is the list's delegate, refreshing the bar on every scroll.
struct WidgetGallery : engine::ScrollViewDelegate {
    engine::ScrollView* list = nullptr;
    ScrollBar* bar = nullptr;
    void scrollViewDidScroll(engine::ScrollView* view) override;
};

void buildWidgetGallery(WidgetGallery& gallery, engine::Scene* scene, const GalleryActions& actions);
