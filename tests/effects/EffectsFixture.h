#pragma once

#include <gtest/gtest.h>

#include "effects/CloudsManager.h"
#include "effects/PaintingsManager.h"
#include "effects/ParticleItem.h"
#include "effects/ParticlesManager.h"
#include "effects/SkyBoxesManager.h"
#include "effects/VELights.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "frame/ObjectsPool.h"
#include "frame/VEConfiguration.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"
#include "world/WorldEffects.h"

// A cube type whose face rectangle i of variant v is (v, i / 8, 1, 1): a block particle's uv tells which
// variant and face it was cut from.
class EffectsTestCube : public CubeBlock {
 public:
  explicit EffectsTestCube(uint8_t id_, int variants = 2) {
    id = id_;
    for (int v = 0; v < variants; ++v) {
      BlockMeta meta(uint8_t(v), "variant");
      for (int i = 0; i < 6; ++i)
        meta.faces[size_t(i)] = engine::Rect(float(v), float(i) / 8.f, 1.f / 8.f, 1.f / 8.f);
      _blockMetas.push_back(meta);
    }
  }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

// An engine with the persistent root and the renderer pool the start-up makes, a controllable real-time
// clock and a seeded random source. The managers are made by the tests that need them.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(1234);
    engine::Time::SetRealtimeClock([this] { return now; });
    persistent = engine::SceneObject::Create("Persistent");
    engine::SceneObject::DontDestroyOnLoad(persistent);
    engine::Transform* renderers =
        &engine::SceneObject::Create("Renderers", &persistent->transform())->transform();
    ObjectsPool<RendererInstance>::instance().Create(renderers, 64, 16);
    engine::RenderSettings::Reset();
  }
  void TearDown() override {
    ParticlesManager::Reset();
    PaintingsManager::Reset();
    CloudsManager::Reset();
    SkyBoxesManager::Reset();
    VELights::Reset();
    MapsManager::activated = nullptr;
    BlocksManager::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    engine::Time::SetRealtimeClock({});
  }
  engine::Transform* root() { return &persistent->transform(); }

  double now = 100.0;
  engine::Engine engine;
  engine::SceneObject* persistent = nullptr;
};
