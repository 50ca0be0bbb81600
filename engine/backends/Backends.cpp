/*
 * Forwards each backend factory to a static maker of SdlBackend or NullBackend, so callers hold a
 * Backend pointer without including either class's header.
 */
#include "engine/Backends.h"

#include "engine/backends/NullBackend.h"
#include "engine/backends/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> createWindowBackend(const std::string& title, Size design, int windowWidth,
                                             int windowHeight) {
    return SdlBackend::createWindow(title, design, windowWidth, windowHeight);
}

std::unique_ptr<Backend> createPlacedWindowBackend(const std::string& title, Size design,
                                                   std::optional<Size> wanted) {
    return SdlBackend::createPlacedWindow(title, design, wanted);
}

std::string noDisplayReason() {
    return SdlBackend::noDisplayReason();
}

std::unique_ptr<Backend> createOffscreenBackend(Size design, float scale) {
    return SdlBackend::createOffscreen(design, scale);
}

// Needs no window or display: NullBackend::create just allocates an object whose frame methods are
// empty.
std::unique_ptr<Backend> createNullBackend() {
    return NullBackend::create();
}

}  // namespace engine
