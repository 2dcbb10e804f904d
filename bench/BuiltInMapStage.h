#pragma once

#include <cstdlib>
#include <string>

#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

// What the benchmarks that play on a built-in map share: the block registry, the map registry and one
// built map shown, stepped on the engine the caller owns. Aborts when the data folder has no such map.
class BuiltInMapStage {
 public:
  engine::SceneObject* persistent = nullptr;
  MapData* map = nullptr;

  BuiltInMapStage(engine::Engine& engine, const std::string& mapName) {
    engine::Dispatcher::Start(2);
    auto* renderers = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&renderers->transform(), 512, 256);
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
    auto* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
    persistent = engine::SceneObject::Create("Persistent");
    bool ready = false;
    host->StartRoutine([](engine::Transform* root, bool* done) -> engine::Routine {
      co_await MapsManager::InitMapsManager(root);
      *done = true;
    }(&persistent->transform(), &ready));
    for (int i = 0; i < 600 && !ready; ++i) engine.Step(1.f / 60.f);
    bool built = false;
    host->StartRoutine(MapsManager::BuildGameMap(
        mapName, nullptr, [&](MapBuildResult r) { built = r == MapBuildResult::Built; }));
    for (int i = 0; i < 3000 && !built; ++i) engine.Step(1.f / 60.f);
    map = MapsManager::GetGameMapData(mapName);
    if (map == nullptr) std::abort();  // the data folder has no built map of that name
    MapsManager::activated = map;
  }

 private:
  class Host : public engine::Component {};
};
