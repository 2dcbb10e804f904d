/*
 * Sets up what a map test needs around MapsManager and takes it down again, so that no test sees
 * the registry, pool, log sink or environment of another. SetUp redirects the data folder first,
 * resets the shared state, then builds the pool, the materials and the host. The helpers write
 * containers into that data folder, step the engine and look at the pool and the captured log. A
 * derived fixture must call the base SetUp before its own work and the base TearDown after it.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "frame/ObjectsPool.h"
#include "tests/TempDir.h"
#include "tests/world/maps/GeneratedMap.h"
#include "world/MapHandler.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

// An engine with a renderer pool, the six block materials, a private read-only data folder and a
// captured log; the map registry starts empty.
class MapsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string at once, because the pointer from getenv may stop being valid when
    // setenv changes the variable.
    if (const char* old = ::getenv("VE_DATA_DIR")) oldDataDir = old;
    ::setenv("VE_DATA_DIR", dataDir.path().c_str(), 1);
    MapsManager::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    auto* container = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&container->transform(), 8, 8);
    ChunkRenderer::Materials materials;
    // The order matters: chunk meshes refer to these materials by index, 0 for Atlas up to 5 for
    // Portal.
    for (const char* name : {"Atlas", "Atlas(Alpha)", "Water", "Atlas(Unlit)", "Fire", "Portal"})
      materials.push_back(engine::Material::Create(name, engine::ShaderKind::Diffuse));
    MapsManager::SetBlockMaterials(materials);
    // The sink captures this, so TearDown must remove it before the fixture dies.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view subject, std::string_view message) {
      logLines.push_back(std::string(subject) + ": " + std::string(message));
    });
    host = engine::SceneObject::Create("Host")->AddComponent<MapHandler>();
    host->InitVEComponent();
  }
  void TearDown() override {
    // Goes first, so that nothing logged by the resets below reaches logLines.
    engine::Log::SetSink({});
    MapsManager::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    // An unset variable is removed again rather than left as an empty string.
    oldDataDir ? ::setenv("VE_DATA_DIR", oldDataDir->c_str(), 1) : ::unsetenv("VE_DATA_DIR");
  }

  // Builds the path and creates nothing on disk.
  std::filesystem::path ContainerOf(const std::string& name) const {
    return dataDir.path() / "GameMaps" / name / "Assets.assetbundle";
  }
  // Generates a map under the description and packs it as that map's container.
  void WriteMap(const WorldMapMeta& meta, const generated::Options& options) {
    auto map = generated::Generate(meta, options);
    // A failed ASSERT leaves this helper but not the calling test, which runs on.
    ASSERT_TRUE(generated::WriteContainer(*map, scratch.path() / meta.name, ContainerOf(meta.name)));
    // Hands the instances back to the pool, so that ActiveInstances does not count those of the
    // generated map.
    map->RecycleChunkRenderers();
  }

  int ActiveInstances() const {
    const auto& cache = ObjectsPool<RendererInstance>::instance().cache();
    return static_cast<int>(
        std::count_if(cache.begin(), cache.end(), [](RendererInstance* r) { return r->active(); }));
  }
  // Matches a whole line in the form "subject: message"; part of a line is not found.
  bool Logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }
  // Steps frames until the condition holds (at most limit frames); false when it never did.
  template <class Done>
  bool StepUntil(Done done, int limit = 200) {
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // called once more after the loop, which lets the last frame count and means that Done must
    // bear repeated calls. 200 frames are about 3.3 simulated seconds.
    for (int i = 0; i < limit && !done(); ++i) engine.Step(1.0f / 60.0f);
    return done();
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::Engine engine;
  TempDir dataDir;
  TempDir scratch;
  std::optional<std::string> oldDataDir;
  std::vector<std::string> logLines;
  MapHandler* host = nullptr;
};
