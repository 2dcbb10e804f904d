// The built-in maps as the build made them: each one whose script is in content/maps is read from the
// build's data folder through the registry and checked against its description, then drawn to PNGs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <queue>
#include <set>
#include <vector>

#include "authoring/MapMaker.h"
#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "tests/authoring/DrawnMapsFixture.h"
#include "world/Block.h"
#include "world/BlockFamily.h"
#include "world/BlocksManager.h"
#include "world/CharacterCollider.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

namespace {

// Cells of open floor a player must see straight ahead (+z) of a spawn.
constexpr int OPEN_AHEAD = 6;

const char* const MAP_NAMES[] = {"Lobby", "Hall", "SandStorm", "Dust", "Silo", "Temple", "Mirage"};

// Sizes in blocks (width, height) of the motives the built-in maps hang.
const std::map<std::string, std::pair<int, int>> MOTIVE_SIZES = {
    {"Kebab", {1, 1}},    {"Aztec", {1, 1}},    {"Wanderer", {1, 2}},  {"Vossel", {1, 2}},
    {"Pool", {2, 1}},     {"Maltrine", {2, 1}}, {"Sea", {2, 1}},       {"Creebet", {2, 1}},
    {"Match", {2, 2}},    {"Bust", {2, 2}},     {"Stage", {2, 2}},     {"Void", {2, 2}},
    {"Wither", {2, 2}},   {"Fighters", {4, 2}}, {"Orrelbeck", {4, 3}}, {"Pointer", {4, 4}},
    {"Pigscene", {4, 4}},
};

// A thin upright probe in the middle of a cell, from 0.2 to 0.8 above its floor: a cell that stops it is
// one a character cannot stand in.
class Probe : public CharacterCollider {
 public:
  Probe() : CharacterCollider(0.6f, 0.2f) {}
  glm::vec3 position() const override { return _at; }
  void position(const glm::vec3& p) override { _at = p; }
  void OnBlockContact(const glm::vec3&, const glm::vec3&) override {}
  glm::vec3 _at{0.f};
};

// Walking questions about one built map, asked in the map's own coordinates.
class Walker {
 public:
  Walker(const MapData& map, const WorldMapMeta& meta)
      : _map(map), _meta(meta), _ladder(MapMaker::BlockNames().at("ladder")) {}

  bool Inside(Vector3i p) const {
    return p.x >= _meta.minBlock.x && p.y >= _meta.minBlock.y && p.z >= _meta.minBlock.z &&
           p.x <= _meta.maxBlock.x && p.y <= _meta.maxBlock.y && p.z <= _meta.maxBlock.z;
  }
  DataBlock Cell(Vector3i p) const { return _map.GetBlock(_map.GetBlockPos(p)); }
  // Above the bounds is open sky; beside and below them nobody passes.
  bool Passable(Vector3i p) const {
    if (p.y > _meta.maxBlock.y && p.x >= _meta.minBlock.x && p.x <= _meta.maxBlock.x &&
        p.z >= _meta.minBlock.z && p.z <= _meta.maxBlock.z)
      return true;
    if (!Inside(p)) return false;
    const DataBlock cell = Cell(p);
    const Block* block = cell.block();
    if (block == nullptr || block->family() == BlockFamily::Fluid) return true;
    Probe probe;
    const Vector3i g = _map.GetBlockPos(p);
    probe._at = glm::vec3(g) + glm::vec3(0.5f, 0.2f, 0.5f);
    return !block->GetContactBlockCharacter(g, cell, probe).has_value();
  }
  bool Holds(Vector3i p) const {  // a ladder or water keeps a character up without a floor
    const DataBlock cell = Cell(p);
    const Block* block = cell.block();
    return cell.blockId == _ladder || (block != nullptr && block->family() == BlockFamily::Fluid);
  }
  bool Standable(Vector3i p) const {
    return Passable(p) && Passable(p + Vector3i{0, 1, 0}) && (!Passable(p - Vector3i{0, 1, 0}) || Holds(p));
  }

  // Walking, stepping one cell up, dropping any height, climbing ladders and swimming up.
  bool Reachable(Vector3i from, Vector3i to) const {
    std::set<std::array<int, 3>> seen;
    std::queue<Vector3i> open;
    auto visit = [&](Vector3i p) {
      if (seen.insert({p.x, p.y, p.z}).second) open.push(p);
    };
    visit(from);
    const Vector3i sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    while (!open.empty()) {
      const Vector3i p = open.front();
      open.pop();
      if (p == to) return true;
      if (Holds(p) && Standable(p + Vector3i{0, 1, 0})) visit(p + Vector3i{0, 1, 0});
      for (const Vector3i side : sides) {
        const Vector3i n = p + side;
        if (Passable(p + Vector3i{0, 2, 0}) && Standable(n + Vector3i{0, 1, 0})) visit(n + Vector3i{0, 1, 0});
        if (!Passable(n) || !Passable(n + Vector3i{0, 1, 0})) continue;
        for (Vector3i down = n; down.y >= _meta.minBlock.y && Passable(down); down.y -= 1)
          if (Standable(down)) {
            visit(down);
            break;
          }
      }
    }
    return false;
  }

 private:
  const MapData& _map;
  const WorldMapMeta& _meta;
  int _ladder;
};

class BuiltInMapsTest : public DrawnMapsFixture {
 protected:
  void SetUp() override {
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    DrawnMapsFixture::SetUp();
    ASSERT_TRUE(StartRegistry());
  }
  MapData* Build(const std::string& name) {
    return BuildThroughRegistry(name) == MapBuildResult::Built ? MapsManager::GetGameMapData(name) : nullptr;
  }

  // Draws the shown map from an eye (grid coordinates) toward a point; the mean brightness, or -1
  // without a device that draws.
  float Render(const glm::vec3& eye, const glm::vec3& target, float fov, const std::string& file) {
    auto* camera = engine::SceneObject::Create("Eye");
    camera->transform().SetPosition(eye);
    camera->transform().SetForward(target - eye);
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = fov;
    lens->farClipPlane = 4000.f;
    engine.Step(1.f / 60.f);
    const auto picture = engine::SceneRenderer::RenderToTexture(480, 320);
    engine::SceneObject::Destroy(camera);
    engine.Step(1.f / 60.f);
    if (!picture) return -1.f;
    std::filesystem::create_directories(std::filesystem::path(VE_BINARY_DIR) / "maps");
    picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "maps" / file);
    double sum = 0;
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 480; ++x) {
        const engine::Color32 c = picture->GetPixel(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
      }
    return float(sum / (480 * 320));
  }
};

// The cells a spawned player may land on: the spawn cell plus a point in a disc of radius 2.
std::vector<Vector3i> SpawnDisc(Vector3i centre) {
  std::vector<Vector3i> cells;
  for (int dz = -2; dz <= 2; ++dz)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx * dx + dz * dz <= 5) cells.push_back(centre + Vector3i{dx, 0, dz});
  return cells;
}

}  // namespace

TEST_F(BuiltInMapsTest, EveryScriptedMapFitsItsDescriptionAndIsALitArena) {
  int checked = 0;
  for (const char* name : MAP_NAMES) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(std::filesystem::path(VE_SOURCE_DIR) / "content/maps" /
                                 (std::string(name) + ".map")))
      continue;
    ++checked;
    WorldMapMeta* meta = MapsManager::GetGameMapMeta(name);
    ASSERT_NE(meta, nullptr);
    MapData* map = Build(name);
    ASSERT_NE(map, nullptr) << "the build's data folder has no readable map";
    const Walker walk(*map, *meta);

    // Every cell holds a registered type and lies inside the bounds.
    const Vector3i origin = map->GetBlockPos(Vector3i{0, 0, 0});
    int outside = 0, unknown = 0;
    for (const auto& chunk : map->grid.chunks) {
      if (!chunk) continue;
      const Vector3i base = Vector3i(chunk->position) * 16 - origin;
      for (int y = 0; y < 16; ++y)
        for (int z = 0; z < 16; ++z)
          for (int x = 0; x < 16; ++x) {
            const DataBlock cell = chunk->GetBlock(x, y, z);
            if (cell.IsEmpty()) continue;
            unknown += cell.block() == nullptr;
            outside += !walk.Inside(base + Vector3i{x, y, z});
          }
    }
    EXPECT_EQ(unknown, 0) << "cells of unregistered types";
    EXPECT_EQ(outside, 0) << "cells outside the bounds";

    // Spawns: a floor under the whole disc and three free cells above each of its cells.
    std::vector<std::pair<std::string, Vector3i>> spawns;
    if (auto* game = dynamic_cast<GameMapMeta*>(meta)) {
      spawns = {{"team1", game->team1SpawnPos}, {"team2", game->team2SpawnPos}};
    } else {
      const glm::vec3 at = map->spawnPosition - glm::vec3(origin);
      spawns = {{"spawn", Vector3i(int(std::floor(at.x)), int(std::floor(at.y)), int(std::floor(at.z)))}};
    }
    for (const auto& [label, centre] : spawns) {
      for (const Vector3i c : SpawnDisc(centre)) {
        EXPECT_FALSE(walk.Passable(c - Vector3i{0, 1, 0}))
            << label << " has no floor under (" << c.x << ", " << c.y << ", " << c.z << ")";
        for (int up = 0; up < 3; ++up)
          EXPECT_TRUE(walk.Passable(c + Vector3i{0, up, 0}))
              << label << " has no headroom at (" << c.x << ", " << c.y + up << ", " << c.z << ")";
      }
    }
    // A player faces +z after the reset: open floor ahead (at most a short drop down), no wall in the face.
    for (const auto& [label, centre] : spawns)
      for (int ahead = 1; ahead <= OPEN_AHEAD; ++ahead) {
        const Vector3i c = centre + Vector3i{0, 0, ahead};
        bool floor = false;
        for (int drop = 0; drop <= 4 && !floor; ++drop) floor = walk.Standable(c - Vector3i{0, drop, 0});
        EXPECT_TRUE(floor && walk.Passable(c) && walk.Passable(c + Vector3i{0, 1, 0}) &&
                    walk.Passable(c + Vector3i{0, 2, 0}))
            << label << " faces no open floor at (" << c.x << ", " << c.y << ", " << c.z << ")";
      }
    if (spawns.size() == 2) {
      EXPECT_TRUE(walk.Reachable(spawns[0].second, spawns[1].second)) << "team 1 cannot walk to team 2";
      EXPECT_TRUE(walk.Reachable(spawns[1].second, spawns[0].second)) << "team 2 cannot walk to team 1";
    }

    // Pictures: the wall behind every cell they cover, free cells in front.
    for (const PaintingInstance& p : meta->paintings) {
      ASSERT_TRUE(MOTIVE_SIZES.count(p.motive)) << p.motive;
      const auto [w, h] = MOTIVE_SIZES.at(p.motive);
      const Vector3i normal(int(p.normal.x), int(p.normal.y), int(p.normal.z));
      const Vector3i along = normal.z != 0 ? Vector3i{1, 0, 0} : Vector3i{0, 0, 1};
      const Vector3i anchor = p.position - Vector3i{0, 3, 0};
      for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
          const Vector3i wall = anchor + Vector3i{along.x * i, j, along.z * i};
          const Block* block = walk.Cell(wall).block();
          EXPECT_TRUE(block != nullptr && block->IsSolid())
              << p.motive << " at (" << p.position.x << ", " << p.position.y << ", " << p.position.z
              << ") has no wall at (" << wall.x << ", " << wall.y << ", " << wall.z << ")";
          EXPECT_TRUE(walk.Cell(wall + normal).IsEmpty())
              << p.motive << " at (" << p.position.x << ", " << p.position.y << ", " << p.position.z
              << ") is covered at (" << wall.x + normal.x << ", " << wall.y << ", " << wall.z + normal.z
              << ")";
        }
    }

    // The map's icon as the registry shows it, copied beside the views for a person to look at.
    if (const auto icon = engine::Texture2D::Load(std::filesystem::path(VE_TEST_DATA_DIR) / "GameMaps" /
                                                  name / "Icon.jpg")) {
      std::filesystem::create_directories(std::filesystem::path(VE_BINARY_DIR) / "maps");
      icon->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "maps" / (std::string(name) + "-icon.png"));
    }

    // Pictures for a person: the whole map from above a corner, and the view from each spawn.
    MapsManager::ShowChunkRenderers(map);
    const glm::vec3 lo(map->GetBlockPos(meta->minBlock)), hi(map->GetBlockPos(meta->maxBlock));
    const glm::vec3 centre = (lo + hi) * 0.5f, size = hi - lo;
    const float reach = std::max(size.x, size.z);
    const float overview = Render(centre + glm::vec3(-0.45f * reach, 0.5f * reach + size.y, -0.45f * reach),
                                  centre, 50.f, std::string(name) + "-oblique.png");
    if (overview >= 0.f) {
      EXPECT_GT(overview, 60.f) << "the overview is dark";
    }
    for (size_t s = 0; s < spawns.size(); ++s) {
      const glm::vec3 eye = glm::vec3(map->GetBlockPos(spawns[s].second)) + glm::vec3(0.5f, 1.6f, 0.5f);
      const glm::vec3 target =
          spawns.size() == 2 ? glm::vec3(map->GetBlockPos(spawns[1 - s].second)) + glm::vec3(0.5f, 1.6f, 0.5f)
                             : eye + glm::vec3(0.f, -0.1f, 1.f);
      const float view = Render(eye, target, 70.f, std::string(name) + "-" + spawns[s].first + ".png");
      if (view >= 0.f) {
        EXPECT_GT(view, 50.f) << "the view from " << spawns[s].first << " is dark";
      }
      if (spawns.size() == 2)  // what a player sees first: straight ahead along +z
        Render(eye, eye + glm::vec3(0.f, -0.1f, 1.f), 70.f,
               std::string(name) + "-" + spawns[s].first + "-ahead.png");
    }
    MapsManager::HideChunkRenderers(map);
  }
  EXPECT_GE(checked, 3);
}

// The walking check itself, on small maps: a floor split by a ridge along x = 7 that a walker must
// cross from x 2 to x 12.
TEST_F(BuiltInMapsTest, WalkingCrossesOneCellStepsAndLaddersButNotWalls) {
  const auto& ids = MapMaker::BlockNames();
  const DataBlock stone(uint8_t(ids.at("stone")), 0);
  DataBlock ladder(uint8_t(ids.at("ladder")), 0);
  ladder.category(3);  // on the -x side of its cell: against the ridge's face toward the walker
  struct Case {
    const char* name;
    int ridgeHeight;  // cells of stone on the floor at x = 7, across the map
    bool withLadder;  // a ladder up the ridge's near face at z 2
    bool reachable;
  };
  const Case cases[] = {
      {"flat floor", 0, false, true},
      {"one-cell step", 1, false, true},
      {"two-cell wall", 2, false, false},
      {"two-cell wall with a ladder", 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldMapMeta meta("Walk", 0, 0, 0, 15, 18, 15);
    MapData map(meta);
    for (int z = 0; z <= 15; ++z)
      for (int x = 0; x <= 15; ++x) {
        map.SetBlock(map.GetBlockPos(Vector3i{x, 0, z}), stone);
        for (int y = 1; y <= c.ridgeHeight; ++y)
          if (x >= 7) map.SetBlock(map.GetBlockPos(Vector3i{x, y, z}), stone);
      }
    if (c.withLadder)
      for (int y = 1; y <= c.ridgeHeight; ++y) map.SetBlock(map.GetBlockPos(Vector3i{6, y, 2}), ladder);
    const Walker walk(map, meta);
    const Vector3i from{2, 1, 2}, to{12, 1 + c.ridgeHeight, 2};
    ASSERT_TRUE(walk.Standable(from));
    ASSERT_TRUE(walk.Standable(to));
    EXPECT_EQ(walk.Reachable(from, to), c.reachable);
    EXPECT_TRUE(walk.Reachable(to, from)) << "any drop is walkable";
  }
}

// One view of the lobby's village per texture pack, near and far in one picture, written to
// build/test/packs/: the packs must tell apart at playing distance.
TEST_F(BuiltInMapsTest, EveryTexturePackDrawsTheLobbyInItsOwnLook) {
  MapData* map = Build("Lobby");
  ASSERT_NE(map, nullptr);
  WorldMapMeta* meta = MapsManager::GetGameMapMeta("Lobby");
  MapsManager::ShowChunkRenderers(map);
  const glm::vec3 lo(map->GetBlockPos(meta->minBlock)), hi(map->GetBlockPos(meta->maxBlock));
  const glm::vec3 centre = (lo + hi) * 0.5f, size = hi - lo;
  const glm::vec3 eye = centre + glm::vec3(-0.1f * size.x, 0.2f * size.y + 6.f, -0.45f * size.z);
  std::vector<std::optional<engine::Texture2D>> pictures;
  // The choice is stored: the pack in use comes back afterwards, so other pictures keep theirs.
  struct Restore {
    std::string name = BlocksManager::texture->Value();
    ~Restore() {
      BlocksManager::texture->Value(name);
      BlocksManager::RefreshTexturePack();
    }
  } restore;
  for (const auto& pack : BlocksManager::tps) {
    SCOPED_TRACE(pack->name);
    BlocksManager::texture->Value(pack->name);
    BlocksManager::RefreshTexturePack();
    std::filesystem::create_directories(std::filesystem::path(VE_BINARY_DIR) / "packs");
    const std::string file = "../packs/" + pack->id + ".png";
    if (Render(eye, centre + glm::vec3(0.f, -4.f, 0.f), 60.f, file) < 0.f)
      GTEST_SKIP() << "no drawing device";
    pictures.push_back(
        engine::Texture2D::Load(std::filesystem::path(VE_BINARY_DIR) / "packs" / (pack->id + ".png")));
    ASSERT_TRUE(pictures.back());
  }
  MapsManager::HideChunkRenderers(map);
  // Two sheets for a person: every view at half size, and every pack's icon, seven to a row.
  const int vw = pictures[0]->width() / 2, vh = pictures[0]->height() / 2;
  const engine::Texture2D& firstIcon = *BlocksManager::tps[0]->icon;
  engine::Texture2D views(7 * vw, 2 * vh), icons(7 * firstIcon.width(), 2 * firstIcon.height());
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int col = int(i % 7), row = 1 - int(i / 7);  // the first row on top
    for (int y = 0; y < vh; ++y)
      for (int x = 0; x < vw; ++x)
        views.SetPixel(col * vw + x, row * vh + y, pictures[i]->GetPixel(2 * x, 2 * y));
    const engine::Texture2D& icon = *BlocksManager::tps[i]->icon;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x)
        icons.SetPixel(col * icon.width() + x, row * icon.height() + y, icon.GetPixel(x, y));
  }
  views.SavePNG(std::filesystem::path(VE_BINARY_DIR) / "packs" / "all-views.png");
  icons.SavePNG(std::filesystem::path(VE_BINARY_DIR) / "packs" / "all-icons.png");
  // Every two packs differ on average by a clear step per pixel over the whole view.
  for (size_t a = 0; a < pictures.size(); ++a)
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      double sum = 0;
      for (int y = 0; y < pictures[a]->height(); ++y)
        for (int x = 0; x < pictures[a]->width(); ++x) {
          const engine::Color32 p = pictures[a]->GetPixel(x, y), q = pictures[b]->GetPixel(x, y);
          sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
      const double mean = sum / (pictures[a]->width() * pictures[a]->height());
      EXPECT_GT(mean, 18.0) << BlocksManager::tps[a]->name << " and " << BlocksManager::tps[b]->name
                            << " look alike";
    }
}
