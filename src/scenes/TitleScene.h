#pragma once
#include <memory>

#include "engine/Layer.h"
#include "game/GameRoomScene.h"

namespace engine {
class Scene;
}

// The logo while the settings and records load; after about two seconds the match screen replaces
// it. That is the only way out of the title.
class TitleScene : public engine::Layer {
  public:
    // Keeps `options` as the match options of the whole game (MatchStart), then builds the title.
    static std::unique_ptr<engine::Scene> scene(const GameRoomScene::Options& options);
    TitleScene();

    // Counts its calls: the first loads the records, the fourth opens the match screen.
    void tick(float dt);
    void startFetchInfos();
    void switchScene();
    int ticks() const { return _ticks; }

  private:
    int _ticks = 0;
};
