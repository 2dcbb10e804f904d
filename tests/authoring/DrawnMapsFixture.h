#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "world/BlocksManager.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

// Carries the registry's routines in tests.
class MapsRoutineHost : public engine::Component {};

// What building, reading and drawing maps needs: the scene renderer on an offscreen window (a device
// that draws nothing where OpenGL is missing), the dispatcher, the renderer pool and the block registry.
// The data folder is the caller's to choose before SetUp.
class DrawnMapsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static engine::Window* window = engine::Window::Open("maps", 480, 320, true).release();
    if (window != nullptr) device = engine::CreateGLDevice(*window);
    if (!device) device = engine::CreateNullDevice();
    engine::SceneRenderer::Init(device.get());
    engine::Dispatcher::Start(2);
    auto* renderers = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&renderers->transform(), 256, 256);
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
  }
  void TearDown() override {
    MapsManager::Reset();
    engine::Dispatcher::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    BlocksManager::Reset();
    BlocksCatalogue::Reset();
    engine::SceneRenderer::Shutdown();
  }

  // Registers the built-in descriptions as start-up does; false when that does not finish.
  bool StartRegistry() {
    host = engine::SceneObject::Create("Host")->AddComponent<MapsRoutineHost>();
    auto* persistent = engine::SceneObject::Create("Persistent");
    bool ready = false;
    host->StartRoutine([](engine::Transform* root, bool* done) -> engine::Routine {
      co_await MapsManager::InitMapsManager(root);
      *done = true;
    }(&persistent->transform(), &ready));
    for (int i = 0; i < 600 && !ready; ++i) engine.Step(1.f / 60.f);
    return ready;
  }
  // Reads a registered map through the registry as the game does; how it ended, or none when it did not.
  std::optional<MapBuildResult> BuildThroughRegistry(const std::string& name) {
    std::optional<MapBuildResult> built;
    host->StartRoutine(MapsManager::BuildGameMap(name, nullptr, [&](MapBuildResult r) { built = r; }));
    for (int i = 0; i < 3000 && !built; ++i) engine.Step(1.f / 60.f);
    return built;
  }

  engine::Engine engine;
  std::unique_ptr<engine::GraphicsDevice> device;
  MapsRoutineHost* host = nullptr;
};
