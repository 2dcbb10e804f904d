/*
 * Writes map containers to disk, reads them back through the MapDeSerializer routine, and checks
 * the resulting map, the timing of the progress reports and the outcome for faulty input.
 * Containers come from two sources: generated::WriteContainer goes through the map writer and
 * packer, while WriteRaw encodes a hand-made record that a test can damage first. Read starts the
 * routine on the fixture's host, steps the engine and collects the outcome in a Run. Drawn chunks
 * hold pooled renderers, which a test gives back with RecycleChunkRenderers.
 */
#include <functional>

#include "engine/assets/AssetContainerWriter.h"
#include "engine/storage/FileBytes.h"
#include "tests/world/maps/MapsFixture.h"
#include "world/MapDeSerializer.h"

namespace {

class MapReader : public MapsFixture {
 protected:
  // What one read reported. successFrame stays -1 and map stays null when the success callback
  // never comes. ended is set by a report of exactly 1 or by success, whichever is first.
  struct Run {
    std::vector<std::pair<int64_t, float>> progress;  // frame, value
    std::unique_ptr<MapData> map;
    int64_t successFrame = -1;
    bool ended = false;
  };

  // Reads the map to the end, recording progress and the frame of each report.
  Run Read(const WorldMapMeta& meta, bool withProgress = true) {
    // Both callbacks write into this local by reference, so the routine must have finished with
    // them before Read returns.
    Run run;
    std::function<void(float)> progress;
    if (withProgress)
      progress = [&run](float value) {
        run.progress.emplace_back(engine::Time::frameCount(), value);
        if (value == 1.0f) run.ended = true;
      };
    host->StartRoutine(MapDeSerializer::DeSerialize(meta, progress, [&run](std::unique_ptr<MapData> map) {
      run.map = std::move(map);
      run.successFrame = engine::Time::frameCount();
      run.ended = true;
    }));
    // With progress on, the report of 1 ends the wait before the map arrives, hence the further
    // steps below. Without it only success can end the wait, so a read that is expected to fail
    // needs progress.
    StepUntil([&] { return run.ended && (run.map != nullptr || !run.progress.empty()); });
    engine.Step(1.0f / 60.0f);  // a success may follow the last report
    engine.Step(1.0f / 60.0f);
    return run;
  }

  // A container written directly from a record and meshes (name, mesh).
  void WriteRaw(const std::string& name, const WorldData& world,
                const std::vector<std::pair<std::string, std::shared_ptr<engine::Mesh>>>& meshes,
                bool withMain = true) {
    engine::AssetContainerWriter writer;
    if (withMain) writer.SetMainAsset(MapsManager::serializer().Encode(world));
    for (const auto& [meshName, mesh] : meshes) ASSERT_TRUE(writer.AddMesh(meshName, *mesh));
    std::filesystem::create_directories(ContainerOf(name).parent_path());
    ASSERT_TRUE(writer.Save(ContainerOf(name)));
  }

  // A valid record of `chunks` chunks at the generated positions; chunk 0 is drawn with a 3-slot mesh.
  static WorldData Record(int chunks) {
    WorldData world;
    world.spawn = VDPositionF{1, 2, 3};
    for (int k = 0; k < chunks; ++k) {
      const ChunkPosition p = generated::PositionOf(k);
      VDChunk& chunk = world.chunks.emplace_back();
      chunk.p = VDPositionI{p.x, p.y, p.z};
      // 8192 bytes is the length the reader takes; the faulty cases try 8191 and 8193. The fill is
      // k, so the cells of chunk 0 read as block id 0.
      chunk.blocks = std::vector<uint8_t>(8192, uint8_t(k));
      // ChunkMesh builds three sub-meshes, so three materials are needed. The other chunks have
      // neither a mesh nor materials.
      if (k == 0) chunk.materials = std::vector<uint8_t>{0, 1, 2};
    }
    world.chests.push_back({1, VDPositionI{1, 1, 1}});
    world.paintings.push_back({0, VDPositionI{2, 2, 2}, VDPositionF{2, 2, 2}, "Sea"});
    return world;
  }
  static std::vector<std::pair<std::string, std::shared_ptr<engine::Mesh>>> MeshOfChunk0() {
    // A mesh is matched to its chunk by name, the grid index written in decimal. Six quads put two
    // in each of the three slots.
    return {{std::to_string(generated::PositionOf(0).ToIndex()), generated::ChunkMesh(0, 6)}};
  }
};

}  // namespace

TEST_F(MapReader, RoundTripGivesBackCellsLightEntitiesSpawnAndMeshes) {
  const WorldMapMeta meta("Trip", Vector3i(0, 0, 0), Vector3i(1023, 255, 1023));
  auto original =
      generated::Generate(meta, {.chunks = 12, .meshEvery = 2, .litEvery = 3, .quadsPerMesh = 20});
  ASSERT_TRUE(generated::WriteContainer(*original, scratch.path(), ContainerOf("Trip")));
  Run run = Read(meta);
  ASSERT_TRUE(run.map) << (logLines.empty() ? "" : logLines.back());
  const MapData& read = *run.map;

  EXPECT_EQ(read.spawnPosition, original->spawnPosition);
  EXPECT_EQ(read.sunLightmap.raymap.rays, original->sunLightmap.raymap.rays);
  EXPECT_EQ(read.sunLightmap.lightmap.serialize().values, original->sunLightmap.lightmap.serialize().values);
  EXPECT_EQ(read.sunLightmap.lightmap.serialize().indexes,
            original->sunLightmap.lightmap.serialize().indexes);
  EXPECT_EQ(read.glowLightmap.lightmap.serialize().values,
            original->glowLightmap.lightmap.serialize().values);
  int drawn = 0;
  for (int i = 0; i < ChunkGrid::ARRAY_SIZE; ++i) {
    const Chunk* a = original->grid.Get(i);
    const Chunk* b = read.grid.Get(i);
    // Both must be null or both set, so a chunk the reader adds fails just like one it loses. The
    // test has to stop here, as both pointers are dereferenced next.
    ASSERT_EQ(a == nullptr, b == nullptr) << i;
    if (a == nullptr) continue;
    EXPECT_EQ(a->blocks, b->blocks) << i;
    ASSERT_EQ(a->chunkRenderer == nullptr, b->chunkRenderer == nullptr) << i;
    if (a->chunkRenderer == nullptr) continue;
    ++drawn;
    const engine::Mesh& ma = *a->chunkRenderer->normalRenderer->sharedMesh();
    const engine::Mesh& mb = *b->chunkRenderer->normalRenderer->sharedMesh();
    EXPECT_EQ(mb.name, std::to_string(i));
    EXPECT_EQ(ma.vertices, mb.vertices);
    EXPECT_EQ(ma.normals, mb.normals);
    EXPECT_EQ(ma.uv, mb.uv);
    EXPECT_EQ(ma.colors, mb.colors);
    ASSERT_EQ(ma.subMeshCount(), mb.subMeshCount());
    for (int s = 0; s < ma.subMeshCount(); ++s) EXPECT_EQ(ma.GetTriangles(s), mb.GetTriangles(s));
    EXPECT_EQ(b->chunkRenderer->meshMaterials(MapsManager::blockMaterials()),
              (std::vector<uint8_t>{0, 1, 2}));
    // A renderer stands at its chunk's grid position times 16: the chunk in slot 3, 0, 1 is drawn
    // at 48, 0, 16.
    EXPECT_EQ(b->chunkRenderer->normalRenderer->position(), glm::vec3(Vector3i(b->position) * 16));
    EXPECT_TRUE(b->chunkRenderer->normalRenderer->isVisible()) << "new renderers start visible";
  }
  EXPECT_EQ(drawn, 6);

  ASSERT_EQ(read.mapEntities.at(MapEntityType::Chest).size(), 2u);
  EXPECT_EQ(read.mapEntities.at(MapEntityType::Chest)[1]->blockPos, Vector3i(-4, 5, 6));
  EXPECT_EQ(read.mapEntities.at(MapEntityType::EnderChest)[0]->face, 3);
  const auto& sign = static_cast<const MapEntitySign&>(*read.mapEntities.at(MapEntityType::Sign)[0]);
  EXPECT_EQ(sign.text, "first line\nsecond");
  EXPECT_EQ(sign.blockPos, Vector3i(10, 11, 12));
  const auto& painting =
      static_cast<const MapEntityPainting&>(*read.mapEntities.at(MapEntityType::Painting)[0]);
  EXPECT_EQ(painting.motive, "Kebab");
  EXPECT_EQ(painting.modelPos, glm::vec3(13.5f, 14, 15.06f));
  EXPECT_EQ(painting.face, 2);

  original->RecycleChunkRenderers();
  run.map->RecycleChunkRenderers();
}

TEST_F(MapReader, ProgressComesInTheSpecifiedStepsOneFrameApart) {
  struct Case {
    int chunks;
    std::vector<float> expected;
  };
  // Two fixed reports, twenty from the loop and the final 1. The loop reports at every fifth of
  // the 100 chunks with 0.5 + 0.5 * i / 100 for i = 0, 5 ... 95, so its last value is 0.975.
  std::vector<float> hundred = {0.3f, 0.5f};
  for (int b = 0; b < 20; ++b) hundred.push_back(0.5f + 0.025f * static_cast<float>(b));
  hundred.push_back(1.0f);
  // No chunks means no loop reports. Five chunks report at elements 0 and 4, giving 0.5 and 0.5 +
  // 0.5 * 4 / 5 = 0.9, so the second 0.5 belongs to element 0 and is not a repeat.
  const std::vector<Case> cases = {
      {0, {0.3f, 0.5f, 1.0f}}, {5, {0.3f, 0.5f, 0.5f, 0.9f, 1.0f}}, {100, hundred}};
  for (const Case& c : cases) {
    const std::string name = "P" + std::to_string(c.chunks);
    const WorldMapMeta meta(name, Vector3i(0, 0, 0), Vector3i(1023, 255, 1023));
    // The mesh is stored even for the map of 0 chunks, since a container without meshes is
    // refused.
    WriteRaw(name, Record(c.chunks), MeshOfChunk0());
    Run run = Read(meta);
    ASSERT_TRUE(run.map) << name;
    ASSERT_EQ(run.progress.size(), c.expected.size()) << name;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(run.progress[i].second, c.expected[i], 1e-6) << name << " report " << i;
      if (i > 0) {
        EXPECT_EQ(run.progress[i].first, run.progress[i - 1].first + 1) << name << " report " << i;
      }
    }
    EXPECT_EQ(run.successFrame, run.progress.back().first + 1) << "success one frame after 1";
    run.map->RecycleChunkRenderers();
  }
}

TEST_F(MapReader, WithoutProgressOnlyTheBatchesWaitAndSuccessFollowsTheLoopAtOnce) {
  const WorldMapMeta meta("Quiet", Vector3i(0, 0, 0), Vector3i(1023, 255, 1023));
  WriteRaw("Quiet", Record(5), MeshOfChunk0());
  const int64_t start = engine::Time::frameCount();
  Run run = Read(meta, false);
  ASSERT_TRUE(run.map);
  // The waits that go with the 0.3, 0.5 and 1 reports fall away with the callback, which leaves
  // the two batch waits.
  EXPECT_EQ(run.successFrame, start + 2) << "waits after elements 0 and 4 only";
  run.map->RecycleChunkRenderers();
}

TEST_F(MapReader, AMeshIsFoundOnlyUnderItsPlainDecimalIndex) {
  const WorldMapMeta meta("Names", Vector3i(0, 0, 0), Vector3i(1023, 255, 1023));
  WorldData world = Record(1);
  world.chunks[0].p = VDPositionI{1, 2, 3};
  // Neither name may count for the chunk at 1, 2, 3: one is padded with a zero and the other is a
  // different number. A mesh without a chunk is no error, and the map still loads.
  WriteRaw("Names", world, {{"03201", generated::ChunkMesh(0, 3)}, {"1", generated::ChunkMesh(1, 3)}});
  Run run = Read(meta);
  ASSERT_TRUE(run.map);
  const Chunk* chunk = run.map->grid.Get(1, 2, 3);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->chunkRenderer, nullptr);
  EXPECT_EQ(chunk->blocks[0].blockId, 0) << "its cells are still read";
}

TEST_F(MapReader, FaultyContainersEndWithTheLogLineProgressOneAndEveryRendererBack) {
  using Damage = std::function<void(WorldData&)>;
  struct Case {
    const char* what;
    Damage damage;
  };
  // Each case breaks one rule in a record that is otherwise valid. An x of 257 would turn into 1
  // if it were cut to a byte before the range check, and so land on the grid. Damage to
  // chunks.back() hits chunk 2, behind the drawn chunk 0, so a renderer may already be in use when
  // the read stops.
  const std::vector<Case> cases = {
      {"no spawn", [](WorldData& w) { w.spawn.reset(); }},
      {"chunk x past the grid", [](WorldData& w) { w.chunks.back().p->x = 64; }},
      {"chunk x that wraps onto the grid as a byte", [](WorldData& w) { w.chunks.back().p->x = 257; }},
      {"negative chunk y", [](WorldData& w) { w.chunks.back().p->y = -1; }},
      {"chunk without a position", [](WorldData& w) { w.chunks.back().p.reset(); }},
      {"short cells", [](WorldData& w) { w.chunks.back().blocks->resize(8191); }},
      {"long cells", [](WorldData& w) { w.chunks.back().blocks->resize(8193); }},
      {"chunk stored twice", [](WorldData& w) { w.chunks.push_back(w.chunks.front()); }},
      {"fewer materials than sub-meshes",
       [](WorldData& w) {
         w.chunks.front().materials = {{0, 1}};
       }},
      {"material past the list",
       [](WorldData& w) {
         // Three entries match the three sub-meshes, so the count passes and only the 6 is wrong.
         w.chunks.front().materials = {{0, 6, 1}};
       }},
      {"light entry of another length",
       [](WorldData& w) {
         w.sunLights.emplace().indexes.assign(65536, 0);
         // An entry is either 0, for no stored light, or 2048, for a stored block of that length;
         // 1000 is neither.
         w.sunLights->indexes[3] = 1000;
       }},
      {"light entries without their values",
       [](WorldData& w) {
         w.glowLights.emplace().indexes.assign(65536, 0);
         w.glowLights->indexes[3] = 2048;
       }},
      {"too many light entries", [](WorldData& w) { w.sunLights.emplace().indexes.assign(65537, 0); }},
      {"ray map past the grid",
       [](WorldData& w) { w.rayLights = std::vector<uint8_t>(SunRayMap::SIZE + 1); }},
      {"chest without a position", [](WorldData& w) { w.chests.front().p.reset(); }},
      {"painting without a model position", [](WorldData& w) { w.paintings.front().pf.reset(); }},
      {"sign without a position", [](WorldData& w) { w.signs.push_back({}); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "Bad" + std::to_string(n++);
    WorldData world = Record(3);
    c.damage(world);
    WriteRaw(name, world, MeshOfChunk0());
    logLines.clear();
    Run run = Read(WorldMapMeta(name, Vector3i(0, 0, 0), Vector3i(1023, 255, 1023)));
    EXPECT_EQ(run.map, nullptr) << c.what;
    ASSERT_FALSE(run.progress.empty()) << c.what;
    EXPECT_EQ(run.progress.back().second, 1.0f) << c.what;
    EXPECT_TRUE(Logged("MapsManager: The asset bundle of map: " + name + " is invalid.")) << c.what;
    EXPECT_EQ(ActiveInstances(), 0) << c.what << ": a failed read keeps no pooled renderer";
  }
}

TEST_F(MapReader, MissingEmptyOrForeignContainersReportOnlyProgressOne) {
  std::filesystem::create_directories(ContainerOf("Garbage").parent_path());
  const std::vector<uint8_t> garbage(300, 0x5A);
  ASSERT_TRUE(engine::FileBytes::Write(ContainerOf("Garbage"), garbage));
  // A valid record with no mesh at all, then a mesh with no main record: with either half missing
  // the container is refused.
  WriteRaw("NoMeshes", Record(0), {});
  WriteRaw("NoMain", Record(1), MeshOfChunk0(), false);
  for (const char* name : {"Missing", "Garbage", "NoMeshes", "NoMain", "../Garbage"}) {
    Run run = Read(WorldMapMeta(name, Vector3i(0, 0, 0), Vector3i(15, 15, 15)));
    EXPECT_EQ(run.map, nullptr) << name;
    // Exactly one report: these fail before the 0.3 step, whereas a faulty record may have
    // reported some progress first.
    ASSERT_EQ(run.progress.size(), 1u) << name;
    EXPECT_EQ(run.progress[0].second, 1.0f) << name;
    EXPECT_TRUE(Logged(std::string("MapsManager: The asset bundle of map: ") + name + " is invalid."))
        << name;
  }
}
