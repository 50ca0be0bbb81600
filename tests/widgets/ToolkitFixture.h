#pragma once
// A headless director over the generated resources, with every process-wide value reset,
// for tests that tap, press the back key and step time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "platform/ProcessState.h"
#include "player/Prefs.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopup.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

namespace toolkit_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousSink =
            engine::setLogSink([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
        director = engine::Director::create(engine::createNullBackend());
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/"});
        auto s = engine::Scene::create();
        scene = s.get();
        director->runWithScene(std::move(s));
        // The records and settings of a fresh start (sound on), the toolkit's levels and stack,
        // no host and no host answers in flight.
        resetProcessState();
    }
    void TearDown() override {
        HostBridge::install(nullptr);
        resetHostCallbacks();
        director.reset();
        EXPECT_TRUE(OOPopupManager::isEmpty()) << "a popup stayed on the stack after its scene went";
        engine::setLogSink(previousSink);
    }

    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) director->step(kFrame);
    }
    void tap(engine::Vec2 at) {
        director->postTap(at);
        steps();
    }
    // Effects asked of the audio engine so far.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& r : director->audio().requests())
            if (r.kind == engine::AudioRequest::Kind::PlayEffect) out.push_back(r.path);
        return out;
    }
    int logged(const std::string& part) const {
        int n = 0;
        for (const auto& m : log) n += m.find(part) != std::string::npos;
        return n;
    }

    std::unique_ptr<engine::Director> director;
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
    engine::LogSink previousSink;
};

// The smallest popup: the base alone.
class PlainPopup : public OOPopup {
  public:
    static std::unique_ptr<PlainPopup> create() {
        auto p = std::make_unique<PlainPopup>();
        if (!p->init()) return nullptr;
        return p;
    }
};

// A button that counts its clicks, at `at` on `parent`, at the current level.
inline OOButton* countingButton(engine::Node* parent, engine::Vec2 at, int* clicks,
                                const char* image = "popup/btn_ok.png") {
    auto* b = parent->addChild(OOButton::create(image, OOPriorityManager::genPriority(false)));
    if (!b) return nullptr;
    b->setPosition(at);
    b->onClicked([clicks] { ++*clicks; });
    return b;
}

}  // namespace toolkit_test
