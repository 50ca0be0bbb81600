// The cost of one director step on a scene shaped like a match screen: 51 card sprites turned,
// scaled and faded with actions running, 40 TrueType labels and 8 atlas labels. Measured with the
// null backend (the step without drawing) and with the software renderer at 480 x 800.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;

// Times Director::step on a scene built in code from generated textures, so the cards and digits
// need no image files. Both benchmarks go through runFrames, which creates a director on the given
// backend, hands it the filled scene and repeats a fixed 1/60 s step; they differ only in the
// backend and the reported unit.
std::shared_ptr<Texture> pattern(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            p[0] = edge ? 20 : r;
            p[1] = edge ? 20 : g;
            p[2] = edge ? 20 : b;
            p[3] = 255;
        }
    return Texture::createFromPixels(w, h, px.data(), "bench");
}

// Positions, angles and scales come from the loop index alone, so each benchmark gets the same
// scene. The cards share one texture and the atlas labels another.
void buildMatchLikeScene(Scene* scene) {
    scene->addChild(ColorLayer::create({30, 90, 50, 255}));
    auto card = pattern(60, 96, 200, 40, 40);
    auto digits = pattern(200, 26, 250, 230, 90);
    for (int i = 0; i < 51; ++i) {
        auto* s = scene->addChild(Sprite::createWithTexture(card), i);
        s->setPosition(30.0f + float(i % 10) * 45, 120.0f + float(i / 10) * 120);
        s->setRotation(float(i * 7 % 30) - 15);
        s->setScale(0.6f + float(i % 3) * 0.1f);
        // The index stops at 50, so opacity runs from 180 to 230: it fits uint8_t and leaves no
        // card fully opaque.
        s->setOpacity(uint8_t(180 + i % 75));
        // The moves and turns cancel out: each 1.6 s cycle ends where it began, so cards do not
        // drift away however many iterations run.
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {10, 5}), RotateBy::create(0.3f, 10),
                             MoveBy::create(0.5f, {-10, -5}), RotateBy::create(0.3f, -10))));
    }
    for (int i = 0; i < 40; ++i) {
        // Odd labels mix digits with Hangul and even ones are plain ASCII. Four fit in a row, so
        // label 39 lands at x 390, y 715.
        auto* l = scene->addChild(
            Label::create(i % 2 ? "1억2345만냥" : "Score 12,050", "Roboto-Medium.ttf", 20), 100);
        if (l) l->setPosition(60.0f + float(i % 4) * 110, 40.0f + float(i / 4) * 75);
    }
    for (int i = 0; i < 8; ++i) {
        auto* a = scene->addChild(AtlasLabel::createWithTexture("12345+678*", digits, 20, 26, '*'), 200);
        if (a) a->setPosition(20, 760.0f - float(i) * 30);
    }
}

void runFrames(benchmark::State& state, std::unique_ptr<Backend> backend) {
    auto director = Director::create(std::move(backend));
    if (!director) {
        state.SkipWithError("no director");
        return;
    }
    auto scene = Scene::create();
    buildMatchLikeScene(scene.get());
    director->runWithScene(std::move(scene));
    director->step(1.0f / 60);  // first uploads outside the measurement
    for (auto _ : state) director->step(1.0f / 60);
}

void BM_StepNullBackend(benchmark::State& state) {
    runFrames(state, createNullBackend());
}
void BM_StepSoftwareRenderer(benchmark::State& state) {
    runFrames(state, createOffscreenBackend({480, 800}));
}

BENCHMARK(BM_StepNullBackend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
