#pragma once
// A director on the null backend with an empty running scene, for tests that step time.

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/backends/NullBackend.h"

namespace engine::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director = Director::create(NullBackend::create());
        ASSERT_NE(director, nullptr);
        auto s = Scene::create();
        scene = s.get();
        director->runWithScene(std::move(s));
    }
    void TearDown() override { director.reset(); }

    void steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director->step(dt);
    }

    std::unique_ptr<Director> director;
    Scene* scene = nullptr;
};

// A node that reports its destruction.
class Watched : public Node {
  public:
    explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
    ~Watched() override { *destroyed_ = true; }

  private:
    bool* destroyed_;
};

}  // namespace engine::test
