/*
 * Imports well-formed region data and compares the resulting cells, light, rays and entities with
 * what was written. RunImport covers the whole path, from files in a directory through a routine
 * and worker tasks to the finished map, while the later tests enter at one region or one column.
 * Two coordinate systems meet in the checks: cells, light, rays and chests are in world cells
 * counted from the map's anchor, whereas signs and paintings keep map coordinates. Worker results
 * need the dispatcher to be pumped, so nothing may be checked before the routine or the tasks have
 * ended.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "authoring/anvil/MapLoader.h"
#include "authoring/anvil/RegionWriter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/TempDir.h"
#include "tests/authoring/anvil/AnvilFixture.h"
#include "world/MapEntityChest.h"
#include "world/MapEntityEnderChest.h"
#include "world/MapEntityPainting.h"
#include "world/MapEntitySign.h"

using engine::NbtTag;
using engine::NbtTagType;

namespace {

// Has no behaviour of its own; it is there because a routine is started on a component.
class Importer : public engine::Component {};

// Makes a sign tag whose lines become Text1, Text2 and so on, counted from 1. The lines are passed
// with their inner quotes, as they are stored in the tag.
NbtTag Sign(int x, int y, int z, std::vector<std::string> lines) {
  NbtTag sign = NbtTag::Compound();
  sign.Add("id", NbtTag::String("Sign"))
      .Add("x", NbtTag::Int(x))
      .Add("y", NbtTag::Int(y))
      .Add("z", NbtTag::Int(z));
  for (size_t i = 0; i < lines.size(); ++i)
    sign.Add("Text" + std::to_string(i + 1), NbtTag::String(lines[i]));
  return sign;
}

// Binary mode matters: in text mode some platforms would expand newline bytes and shift every
// sector after them.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Finds an id without a block type, searching down from 255. 54 and 130 are left out because the
// import turns them into chest entities, so they would not behave like an unknown id. Returns 0,
// the empty cell, if every id is taken, which the caller has to rule out.
int UnregisteredId() {
  for (int id = 255; id > 0; --id) {
    if (!BlocksManager::GetBlock(id) && id != 54 && id != 130) return id;
  }
  return 0;
}

// Runs the import routine frame by frame, pumping the worker results, until it ends (bounded).
bool RunImport(MapData& map, const std::filesystem::path& dir, std::vector<float>& progress) {
  engine::Engine engine;
  auto* importer = engine::SceneObject::Create("Importer")->AddComponent<Importer>();
  // The callback keeps a reference to the caller's vector, which therefore has to outlive the
  // routine.
  const engine::RoutineHandle routine = importer->StartRoutine(
      MapLoader::LoadWorldData(map, dir, [&progress](float p) { progress.push_back(p); }));
  // Each frame first delivers finished worker results and then steps the routine that waits for
  // them; the short sleep gives the workers time. After 3000 frames the loop gives up and the
  // function returns false.
  for (int frame = 0; frame < 3000 && routine.IsRunning(); ++frame) {
    engine::Dispatcher::Pump();
    engine.Step(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return !routine.IsRunning();
}

}  // namespace

class MapLoaderTest : public AnvilFixture {};

// Map bounds x -32..47, y 16..63, z 16..600: anchor (-32, 16, 16), sections 1..3, regions x -1..0 and
// z 0..1, of which only r.0.0 and r.-1.0 exist. Column (1, 1) lands on world x 48..63, z 0..15, and its
// section 1 on world y 0..15.
TEST_F(MapLoaderTest, ImportsCellsLightRaysAndEntitiesOfTheColumnsInsideTheBounds) {
  const int unknown = UnregisteredId();
  ASSERT_NE(unknown, 0);

  // The bounds cover sections 1 to 3, so of these only main may be imported. The stones in the
  // other two are markers that must not appear.
  SectionCells below{.y = 0}, main{.y = 1}, above{.y = 4};
  below.Set(0, 0, 0, 1, 0, 0, 0);
  above.Set(0, 0, 0, 1, 0, 0, 0);
  // The last two numbers are glow and sky level. Cells 0 to 5 differ in type and light so that
  // each lighting rule can be checked by its world x, 48 to 53.
  main.Set(0, 0, 0, 1, 0, 3, 7);
  main.Set(1, 0, 0, 35, 14, 5, 12);
  main.Set(2, 0, 0, 18, 1, 0, 9);
  main.Set(3, 0, 0, 31, 1, 0, 9);
  // An empty cell with light of its own, which has to be kept although there is no block.
  main.Set(4, 0, 0, 0, 0, 6, 11);
  main.Set(5, 0, 0, unknown, 2, 2, 8);
  main.Set(6, 0, 0, 54, 3, 0, 0);
  main.Set(7, 0, 0, 130, 5, 0, 0);
  main.Set(8, 1, 2, 68, 3, 0, 0);
  // A plain stone where the second sign tag points: that tag must not become a sign.
  main.Set(9, 1, 2, 1, 0, 0, 0);
  std::vector<int32_t> heights(256, 40);
  // Heights are indexed x + z * 16. This one entry differs from the rest, so swapping x and z
  // would show up in the ray check.
  heights[3 + 5 * 16] = 20;

  NbtTag tiles = NbtTag::List(NbtTagType::Compound);
  // Only the first sign stands on a sign block: map (24, 17, 18) is cell (8, 1, 2) of section 1 in
  // column (1, 1). The second lies on stone, and the third at x 100 belongs to chunk 6.
  tiles
      .Add(Sign(24, 17, 18,
                {"\"Top\"",
                 "\"\xC2\xA7"
                 "aGo\"",
                 "\"null\"", "\"\""}))
      .Add(Sign(25, 17, 18, {"\"not on a sign\""}))
      .Add(Sign(100, 17, 18, {"\"another column\""}));
  // A chest tag without a position. Chests are made from the blocks, so it must neither add a
  // second one nor stop the import.
  NbtTag chest = NbtTag::Compound();
  chest.Add("id", NbtTag::String("Chest"));
  tiles.Add(std::move(chest));
  NbtTag pos = NbtTag::List(NbtTagType::Double);
  // These values are exact in float as well as double, which allows the plain equality check on
  // modelPos.
  pos.Add(NbtTag::Double(20.5)).Add(NbtTag::Double(18.5)).Add(NbtTag::Double(16.0625));
  NbtTag painting = NbtTag::Compound();
  painting.Add("id", NbtTag::String("Painting"))
      .Add("TileX", NbtTag::Int(20))
      .Add("TileY", NbtTag::Int(18))
      .Add("TileZ", NbtTag::Int(16))
      .Add("Facing", NbtTag::Byte(2))
      .Add("Pos", std::move(pos))
      .Add("Motive", NbtTag::String("Kebab"));
  // An entity kind that fills none of the lists checked below; it must be passed over without
  // disturbing the painting.
  NbtTag pig = NbtTag::Compound();
  pig.Add("id", NbtTag::String("Pig"));
  NbtTag entities = NbtTag::List(NbtTagType::Compound);
  entities.Add(std::move(painting)).Add(std::move(pig));

  // Holds a chest, so importing either outside column would also raise the chest count above 1.
  SectionCells outside{.y = 1};
  outside.Set(0, 0, 0, 54, 1, 0, 0);
  RegionWriter east;
  east.SetColumn(1, 1, Column({below, main, above}, heights, std::move(tiles), std::move(entities)));
  east.SetColumn(5, 1, Column({outside}, std::vector<int32_t>(256, 1)));  // x 80..95: outside the bounds
  SectionCells wool{.y = 2};
  wool.Set(0, 0, 0, 35, 5, 0, 15);
  RegionWriter west;
  // Stored as gzip, while the other file uses the writer's default. Column 31 of region -1 is
  // chunk -1, so x -16 less the anchor's -32 gives world x 16, the cell checked below.
  west.SetColumn(31, 2, Column({wool}, std::vector<int32_t>(256, 50)), engine::Compression::Format::Gzip);
  west.SetColumn(29, 2, Column({outside}, std::vector<int32_t>(256, 1)));  // chunk x -3: outside

  TempDir dir;
  WriteFile(dir.path() / "r.0.0.mca", east.Build());
  WriteFile(dir.path() / "r.-1.0.mca", west.Build());

  // Given bounds move 3 cells down in the description: these give the bounds (-32, 16, 16)..(47, 63, 600).
  const WorldMapMeta meta("Imported", Vector3i(-32, 19, 16), Vector3i(47, 66, 600));
  MapData map(meta);
  std::vector<float> progress;
  ASSERT_TRUE(RunImport(map, dir.path(), progress));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);

  // Cells through each type's import rule; unregistered ids and out-of-range sections leave nothing.
  EXPECT_EQ(map.GetBlock(48, 0, 0), BlocksManager::GetBlock(1)->CreateBlockData(0));
  EXPECT_EQ(map.GetBlock(49, 0, 0), BlocksManager::GetBlock(35)->CreateBlockData(14));
  EXPECT_EQ(map.GetBlock(49, 0, 0).category(), 14);
  EXPECT_TRUE(map.GetBlock(53, 0, 0).IsEmpty());
  EXPECT_EQ(map.GetBlock(56, 1, 2).blockId, 68);
  // Data 3 becomes category 1 in the cell, while the sign entity made from the same cell reports
  // face 0.
  EXPECT_EQ(map.GetBlock(56, 1, 2).category(), 1);
  EXPECT_TRUE(map.GetBlock(48, 48, 0).IsEmpty()) << "section 4 lies above the bounds";
  EXPECT_EQ(map.GetBlock(16, 16, 16), BlocksManager::GetBlock(35)->CreateBlockData(5));
  // Chunk 5 less the anchor's chunk -2 is 7, and z 1 - 1 is 0.
  EXPECT_EQ(map.grid.Get(7, 0, 0), nullptr) << "column 5 lies outside the bounds";

  // Stored light: leaves lose the sky, tall grass halves it, empty and unknown cells keep theirs.
  const CommonLightmap& sun = map.sunLightmap.lightmap;
  const CommonLightmap& glow = map.glowLightmap.lightmap;
  const struct {
    int x, sun, glow;
  } light[] = {{48, 7, 3}, {49, 12, 5}, {50, 0, 0}, {51, 4, 0}, {52, 11, 6}, {53, 8, 2}};
  // At x 51 the sky level 9 is halved to 4, rounding down. At x 50 the same 9 becomes 0.
  for (const auto& l : light) {
    EXPECT_EQ(sun.GetLight(Vector3i(l.x, 0, 0)), l.sun) << l.x;
    EXPECT_EQ(glow.GetLight(Vector3i(l.x, 0, 0)), l.glow) << l.x;
  }
  // Section 4 would start at world y 64 - 16 = 48. It was not imported, so the lookup reports a
  // missing level and not darkness.
  EXPECT_EQ(sun.GetLight(Vector3i(48, 48, 0)), CommonLightmap::MISSING_LEVEL);

  // Rays: the height map minus the anchor's y.
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(48, 0), 24);
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(51, 5), 4);
  // World (31, 31) is the last cell of the western column, whose height 50 less 16 gives 34.
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(31, 31), 34);
  // Inside the bounds, but the region file has no column there, so the ray stays 0.
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(64, 0), 0);

  // Entities: chests at their world cell with the data as face, the sign and painting in map blocks.
  ASSERT_EQ(map.mapEntities[MapEntityType::Chest].size(), 1u);
  // x is 48 + 6, the cell's place in the row; that it equals the block id 54 is chance.
  EXPECT_EQ(map.mapEntities[MapEntityType::Chest][0]->blockPos, Vector3i(54, 0, 0));
  EXPECT_EQ(map.mapEntities[MapEntityType::Chest][0]->face, 3);
  ASSERT_EQ(map.mapEntities[MapEntityType::EnderChest].size(), 1u);
  EXPECT_EQ(map.mapEntities[MapEntityType::EnderChest][0]->blockPos, Vector3i(55, 0, 0));
  EXPECT_EQ(map.mapEntities[MapEntityType::EnderChest][0]->face, 5);
  ASSERT_EQ(map.mapEntities[MapEntityType::Sign].size(), 1u);
  const auto& sign = static_cast<const MapEntitySign&>(*map.mapEntities[MapEntityType::Sign][0]);
  EXPECT_EQ(sign.blockPos, Vector3i(24, 17, 18));
  EXPECT_EQ(sign.face, 0);
  // A line with text starts with a colour: 000000 when it names none, and 55FF55 for the code a.
  // The quotes are removed, and both "null" and an empty string leave an empty line, so four lines
  // give three line breaks.
  EXPECT_EQ(sign.text, "[000000]Top\n[55FF55]Go\n\n");
  ASSERT_EQ(map.mapEntities[MapEntityType::Painting].size(), 1u);
  const auto& art = static_cast<const MapEntityPainting&>(*map.mapEntities[MapEntityType::Painting][0]);
  EXPECT_EQ(art.blockPos, Vector3i(20, 18, 16));
  EXPECT_EQ(art.face, 2);
  EXPECT_EQ(art.modelPos, glm::vec3(20.5f, 18.5f, 16.0625f));
  EXPECT_EQ(art.motive, "Kebab");
}

TEST_F(MapLoaderTest, BoundsWithoutRegionFilesEndAtOnceWithFullProgress) {
  TempDir dir;
  const WorldMapMeta meta("Empty", Vector3i(0, 0, 0), Vector3i(15, 15, 15));
  MapData map(meta);
  std::vector<float> progress;
  EXPECT_TRUE(RunImport(map, dir.path(), progress));
  // Exactly one report is expected: with nothing to load, no intermediate progress may be sent.
  EXPECT_EQ(progress, std::vector<float>{1.0f});
}

// Many columns at once on the workers: each lands whole in its own chunks, and every column's chest and
// sign reach the shared entity lists exactly once.
TEST_F(MapLoaderTest, ColumnsOfAWholeRegionLoadTogether) {
  RegionWriter writer;
  for (int x = 0; x < 8; ++x) {
    for (int z = 0; z < 8; ++z) {
      SectionCells section{.y = 0};
      // The row's height and depth come from the column's own x and z, so a column written into a
      // neighbour's chunks would fail the check. x + z is at most 14, so the mask never changes
      // it.
      for (int i = 0; i < 16; ++i) section.Set(i, x, z, 35, (x + z) & 15, 0, 15);
      // The chest and sign sit at y 15, clear of the wool rows, which reach only y 7.
      section.Set(15, 15, 15, 54, 2, 0, 0);
      section.Set(14, 15, 15, 68, 5, 0, 0);
      NbtTag tiles = NbtTag::List(NbtTagType::Compound);
      tiles.Add(Sign(x * 16 + 14, 15, z * 16 + 15, {"\"x\""}));
      writer.SetColumn(x, z, Column({section}, std::vector<int32_t>(256, x + z), std::move(tiles)));
    }
  }
  const WorldMapMeta meta("Region", Vector3i(0, 0, 0), Vector3i(127, 15, 127));
  MapData map(meta);
  const auto tasks =
      MapLoader::LoadRegionData(map, 0, 0, std::make_shared<const std::vector<uint8_t>>(writer.Build()));
  ASSERT_EQ(tasks.size(), 64u);
  WaitFor(tasks);
  for (int x = 0; x < 8; ++x) {
    for (int z = 0; z < 8; ++z) {
      EXPECT_EQ(map.GetBlock(x * 16 + 3, x, z * 16 + z).category(), (x + z) & 15);
      EXPECT_EQ(map.sunLightmap.raymap.GetRay(x * 16 + 5, z * 16 + 9), x + z);
    }
  }
  EXPECT_EQ(map.mapEntities[MapEntityType::Chest].size(), 64u);
  // Workers finish in any order and add to the same lists. A lost or doubled entry would change
  // the count from 64.
  ASSERT_EQ(map.mapEntities[MapEntityType::Sign].size(), 64u);
  // The order of the list is not fixed, but all the signs have the same data, so the first one
  // will do.
  EXPECT_EQ(map.mapEntities[MapEntityType::Sign][0]->face, 3);  // data 5: the fourth wall side
}

// Every type built on the slab shape is written to the developer log, whatever its import rule: the
// slabs and also the cake and the daylight sensor; a double slab is a full cube and is not.
TEST_F(MapLoaderTest, TypesOfTheSlabShapeAreLogged) {
  std::vector<std::string> lines;
  // The level is global to the log, so it is remembered here and put back once the column has
  // loaded.
  const engine::LogLevel before = engine::Log::MinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
  engine::Log::SetSink(
      [&lines](engine::LogLevel, std::string_view, std::string_view line) { lines.emplace_back(line); });
  SectionCells section{.y = 0};
  const int ids[] = {44, 126, 92, 151, 43};
  for (int i = 0; i < 5; ++i) section.Set(i, 0, 0, ids[i], 0, 0, 15);
  MapData map(WorldMapMeta("Slabs", Vector3i(0, 0, 0), Vector3i(15, 15, 15)));
  MapLoader::Entities entities;
  // Loads the column directly on this thread, so there is no task to wait for and all log lines
  // are there when the call returns.
  ASSERT_TRUE(MapLoader::LoadChunkColumnData(map, Column({section}, std::vector<int32_t>(256, 1)), 0, 0, 0, 0,
                                             entities));
  engine::Log::SetSink({});
  engine::Log::SetMinimumLevel(before);
  std::string log;
  for (const std::string& line : lines) log += line + "\n";
  // The search text includes the words before the type name, so an entry for DoubleStoneSlabBlock
  // could not pass as StoneSlabBlock. One cell of each type was placed, hence the count of 1.
  for (const char* type : {"StoneSlabBlock", "WoodSlabBlock", "CakeBlock", "DaylightSensorBlock"})
    EXPECT_NE(log.find(std::string("slab type ") + type + ": 1 cells"), std::string::npos) << type << "\n"
                                                                                           << log;
  EXPECT_EQ(log.find("DoubleStoneSlabBlock"), std::string::npos) << log;
}
