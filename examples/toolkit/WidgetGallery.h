#pragma once
// WidgetGallery: the scene of the toolkit example: every widget, a scrolling list with its bar,
// a grey sprite beside its coloured original, and buttons that open the popups.

#include <functional>

namespace engine {
class Scene;
}
class OOScrollView;

struct GalleryActions {
    std::function<void()> notice, detail, stack, loading, hostMenu;
};

struct WidgetGallery {
    OOScrollView* list = nullptr;
};

WidgetGallery buildWidgetGallery(engine::Scene* scene, const GalleryActions& actions);
