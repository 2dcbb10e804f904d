/*
 * Sets up a small map, a handful of block types and a renderer pool for the authoring tests. Block
 * types, pool, materials and dispatcher are process-wide state, so the fixture resets them around
 * each test and lends the registry its own members only in between. A test fills the map through
 * Cell, starts build or light tasks and calls Finish, which runs their main-thread part on the
 * calling thread.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"
#include "world/RendererInstance.h"

// Cube-shaped test types with the light properties the light model tells apart.
class LightCube : public CubeBlock {
 public:
  // Every face gets its own texture rectangle, with the variant as x and the face as y: face 3 of
  // variant 1 has its corner at (1, 3). A test can thus read from the coordinates which face was
  // used.
  LightCube(uint8_t id_, BlockMaterial material, int step_, int glow_, int variants = 2)
      : step(step_), glow(glow_) {
    id = id_;
    for (int v = 0; v < variants; ++v) {
      BlockMeta meta(static_cast<uint8_t>(v), "variant");
      for (int i = 0; i < 6; ++i)
        meta.faces[i] = engine::Rect(static_cast<float>(v), static_cast<float>(i), 1, 1);
      meta.material = material;
      _blockMetas.push_back(meta);
    }
  }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
  int LightStep() const override { return step; }
  int Glow() const override { return glow; }

  int step;
  int glow;
};

// Records the editing hooks it is called with; refuses placements when told to.
class HookCube : public LightCube {
 public:
  // Keeps a reference to the journal, which therefore has to outlive the block. Several blocks can
  // share one journal, and the entries then show the order of calls across them.
  HookCube(uint8_t id_, std::vector<std::string>& journal_)
      : LightCube(id_, BlockMaterial::Diffuse, 2, 1), journal(journal_) {}
  bool CanCreateBlock(Vector3i) const override { return !refuse; }
  // The hooks are const, yet may append: constness does not reach through the reference member.
  void OnBlockCreate(Vector3i, BlockDirection) const override {
    journal.push_back("create " + std::to_string(id));
  }
  void OnBlockDestroy(Vector3i) const override { journal.push_back("destroy " + std::to_string(id)); }
  void OnNeighborBlockChanged(Vector3i, Vector3i) const override {
    journal.push_back("neighbour " + std::to_string(id));
  }
  std::vector<std::string>& journal;
  bool refuse = false;
};

// Emits one face run that claims more vertices than it adds: the light pass must refuse it.
class OverclaimingBlock : public LightCube {
 public:
  explicit OverclaimingBlock(uint8_t id_) : LightCube(id_, BlockMaterial::Diffuse, 2, 1) {}
  using CubeBlock::Build;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override {
    builder.AddFaceIndices(0);
    builder.AddVertex(glm::vec3(instance.localPos));
    builder.AddNormals(glm::vec3(0, 1, 0), 1);
    builder.AddTexCoords(std::vector<glm::vec2>{{0, 0}});
    // Claims four vertices where one was added above, so a reader trusting the count would run
    // three past the end.
    builder.topology.emplace_back(instance.localPos, BlockTopologyType::TopFace, 4);
  }
};

enum TestId : uint8_t { STONE = 1, GLASS = 2, PLANT = 3, GLOWSTONE = 4, TORCH = 5, LAMP = 6, OVERCLAIM = 7 };

// A map with the test types registered and a renderer pool, main-thread tasks pumped on demand.
class AuthoringTest : public ::testing::Test {
 protected:
  // The fixture's members, the engine among them, are already constructed when this runs.
  void SetUp() override {
    BlocksManager::Reset();
    const Block* types[] = {&stone, &glass, &plant, &glowstone, &torch, &lamp, &overclaim};
    for (const Block* type : types) BlocksManager::SetBlock(type);
    ObjectsPool<RendererInstance>::ResetInstance();
    auto* container = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&container->transform(), 16, 16);
    MapBuilder::blockMaterials.clear();
    for (int i = 0; i < 6; ++i)
      MapBuilder::blockMaterials.push_back(
          engine::Material::Create("m" + std::to_string(i), engine::ShaderKind::Diffuse));
  }
  // The order matters: the dispatcher goes first so that its tasks are out of the way, then the
  // map gives up its renderers while their pool still exists, and the block types are unregistered
  // before the members behind them are destroyed.
  void TearDown() override {
    engine::Dispatcher::Reset();
    ClearMap();
    ObjectsPool<RendererInstance>::ResetInstance();
    MapBuilder::blockMaterials.clear();
    BlocksManager::Reset();
  }

  // Drops every chunk with its renderer, and all light.
  void ClearMap() {
    for (auto& chunk : map.grid.chunks) {
      // Slots may be empty. The renderer is detached while its chunk still exists.
      if (chunk) MapBuilder::ReplaceChunkRenderer(*chunk, nullptr);
      chunk.reset();
    }
    map.sunLightmap = SunLightmap();
    map.glowLightmap = GlowLightmap();
  }

  // Pumps the main thread until every task has finished (bounded).
  static void Finish(const std::vector<std::shared_ptr<BuildTask>>& tasks) {
    // At least 2 seconds of sleeping in all (20000 times 100 microseconds) before giving up.
    for (int i = 0; i < 20000; ++i) {
      engine::Dispatcher::Pump();
      bool all = true;
      // A null task counts as finished, since a light task is null for a renderer without a mesh.
      // Finished includes faulted, so callers check the outcome themselves.
      for (const auto& t : tasks) all = all && (!t || t->IsFinished());
      if (all) return;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Ends only this function; the calling test carries on after it.
    FAIL() << "tasks did not finish";
  }

  static DataBlock Cell(uint8_t id, int category = 0) {
    DataBlock cell(id, 0);
    cell.category(category);
    return cell;
  }

  // Declared first and so destroyed last, after the map and the blocks.
  engine::Engine engine;
  LightCube stone{STONE, BlockMaterial::Diffuse, 2, 1};
  LightCube glass{GLASS, BlockMaterial::Alpha, 2, 1};
  LightCube plant{PLANT, BlockMaterial::Alpha, 1, 1};
  LightCube glowstone{GLOWSTONE, BlockMaterial::Diffuse, 2, 15};
  LightCube torch{TORCH, BlockMaterial::Alpha, 1, 14};
  LightCube lamp{LAMP, BlockMaterial::Diffuse, 2, 9};
  OverclaimingBlock overclaim{OVERCLAIM};
  // 48 cells along each axis, three chunks of 16. It has to stand before `map`, which is
  // initialised from it.
  WorldMapMeta meta{"Test", {0, 0, 0}, {47, 47, 47}};
  MapData map{meta};
};
