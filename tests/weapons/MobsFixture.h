#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include "content/skins/SkinsArt.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "frame/ObjectsPool.h"
#include "tests/TempDir.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "world/RendererInstance.h"

// An engine with the persistent root and the renderer pool, data and user folders of its own holding
// the built-in skins, and the character pools made as at start-up.
class MobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VE_DATA_DIR", data.path().c_str(), 1);
    setenv("VE_USER_DIR", user.path().c_str(), 1);
    ASSERT_TRUE(skins_art::WriteAll(data.path()));
    persistent = engine::SceneObject::Create("Persistent");
    engine::SceneObject::DontDestroyOnLoad(persistent);
    engine::Transform* renderers =
        &engine::SceneObject::Create("Renderers", &persistent->transform())->transform();
    ObjectsPool<RendererInstance>::instance().Create(renderers, 1024, 256);
    if (initPools) MobsManager::InitMobsManager(&persistent->transform());
  }
  void TearDown() override {
    MobsManager::Reset();
    MobSkinsManager::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
  }

  bool initPools = true;
  TempDir data;
  TempDir user;
  engine::Engine engine;
  engine::SceneObject* persistent = nullptr;
};
