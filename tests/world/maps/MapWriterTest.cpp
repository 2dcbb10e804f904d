/*
 * Writes a small in-memory map to disk with MapSerializer, then checks the files by decoding them
 * again and by counting directory entries. The fixture builds a map of three chunks, and the tests
 * call Serialize on it, some of them twice to see what a second or failing write does to the
 * earlier output. The last tests move on to the path and name rules and to MapPacker, which turns
 * the written folder into one container. The tests share no map: each gets its own from SetUp,
 * inside fresh temporary folders.
 */
#include "engine/storage/FileBytes.h"
#include "tests/world/maps/MapsFixture.h"
#include "world/MeshExporter.h"

namespace fs = std::filesystem;

namespace {

// Holds one chunk of each kind the writer must tell apart: cells without a renderer, a renderer
// with a live instance, and a renderer whose instance went back to the pool.
class MapWriter : public MapsFixture {
 protected:
  void SetUp() override {
    MapsFixture::SetUp();
    map = std::make_unique<MapData>(meta);
    map->grid.GetChunkInstance(0, 0, 0)->SetBlock(1, 2, 3, DataBlock(9, 1));  // no renderer
    Chunk* drawn = map->grid.GetChunkInstance(1, 2, 3);
    drawn->chunkRenderer = new ChunkRenderer(drawn->position, generated::ChunkMesh(3, 4));
    drawn->chunkRenderer->meshMaterials({0, 2, 5}, MapsManager::blockMaterials());
    Chunk* recycled = map->grid.GetChunkInstance(5, 0, 0);  // a renderer without an instance
    recycled->chunkRenderer = new ChunkRenderer(recycled->position, generated::ChunkMesh(5, 4));
    recycled->chunkRenderer->RecyleChunkRenderer();
    // This is the one light entry set here, on the chunk at (5, 0, 0), so the test can look for it
    // in slot 5 of the written index.
    map->sunLightmap.lightmap.SetLight(9, ChunkPosition::ToIndex(5, 0, 0), 7);
  }
  void TearDown() override {
    // The renderers must give their instances back before the map goes, and both steps must come
    // before the base TearDown, which drops the pool.
    map->RecycleChunkRenderers();
    map.reset();
    MapsFixture::TearDown();
  }

  WorldData ReadData(const fs::path& root) const {
    // The checks in this helper are EXPECT because ASSERT needs a void function. After a failed
    // read or decode the caller therefore gets an empty WorldData and its own checks run on that.
    auto bytes = engine::FileBytes::Read(root / "Assetbundle" / "data.bytes", 1u << 28);
    EXPECT_TRUE(bytes);
    auto world = MapsManager::serializer().Decode<WorldData>(bytes ? *bytes : std::vector<uint8_t>{});
    EXPECT_TRUE(world);
    return world ? *world : WorldData{};
  }
  // Follows pointers without testing them, so it may be asked only about a chunk with a live
  // renderer instance, here (1, 2, 3). The result is null when the object carries no MeshExporter.
  const MeshExporter* MarkerOf(int x, int y, int z) const {
    return map->grid.Get(x, y, z)->chunkRenderer->normalRenderer->sceneObject()->GetComponent<MeshExporter>();
  }

  // The bounds span 1024 x 256 x 1024 cells. Spread over the 65536 chunk slots checked below, that
  // is 4096 cells per chunk, or 16 along each edge.
  WorldMapMeta meta{"Written", Vector3i(0, 0, 0), Vector3i(1023, 255, 1023)};
  // A pointer rather than a plain member, so that TearDown can destroy the map while the pool
  // still exists.
  std::unique_ptr<MapData> map;
};

}  // namespace

TEST_F(MapWriter, WritesChunksInGridOrderMaterialsOnlyForDrawablesAndEveryLightEntry) {
  const fs::path root = scratch.path() / "project" / "Assets" / "maps";
  fs::create_directories(root);
  const MapSerializer::Result result = MapSerializer::Serialize(root, *map);
  ASSERT_TRUE(result) << result.error;
  // Three chunks are written but one mesh, because only (1, 2, 3) has an instance to export.
  EXPECT_EQ(result.meshes, 1);
  const WorldData world = ReadData(root);
  ASSERT_EQ(world.chunks.size(), 3u) << "empty slots write nothing";
  // Grid order is by slot index, x + 64 * y + 1024 * z, and not by creation: the slots are 0, 5
  // and 1 + 128 + 3072 = 3201, so (5, 0, 0) comes before (1, 2, 3) although it was created last.
  EXPECT_EQ(world.chunks[0].p, (VDPositionI{0, 0, 0}));
  EXPECT_EQ(world.chunks[1].p, (VDPositionI{5, 0, 0}));
  EXPECT_EQ(world.chunks[2].p, (VDPositionI{1, 2, 3}));
  EXPECT_FALSE(world.chunks[0].materials) << "no renderer: cells only";
  EXPECT_FALSE(world.chunks[1].materials) << "a renderer without an instance: cells only";
  EXPECT_EQ(world.chunks[2].materials, (std::vector<uint8_t>{0, 2, 5}));
  // 4096 cells with two entries each.
  EXPECT_EQ(world.chunks[0].blocks->size(), 8192u);
  EXPECT_TRUE(world.chests.empty() && world.enderChests.empty() && world.signs.empty() &&
              world.paintings.empty());
  ASSERT_TRUE(world.sunLights && world.glowLights);
  // The index has one element per chunk slot, 64 * 16 * 64 = 65536, however few chunks hold light.
  EXPECT_EQ(world.sunLights->indexes.size(), 65536u);
  EXPECT_EQ(world.glowLights->indexes.size(), 65536u);
  // The single lit chunk adds 2048 values, and its slot holds 2048 rather than 0.
  EXPECT_EQ(world.sunLights->indexes[5], 2048);
  EXPECT_EQ(world.sunLights->values.size(), 2048u);
  EXPECT_EQ(world.rayLights->size(), static_cast<size_t>(SunRayMap::SIZE));

  // The file name is the slot index of the chunk.
  EXPECT_TRUE(fs::is_regular_file(root / "Assetbundle" / "Meshes" / "3201.asset"));
  // Counting the entries proves that the chunks without an instance left no mesh file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "Assetbundle" / "Meshes"), fs::directory_iterator()),
            1);
  ASSERT_NE(MarkerOf(1, 2, 3), nullptr);
  // The saved path starts at the Assets folder above the root, not at the root itself.
  EXPECT_EQ(MarkerOf(1, 2, 3)->savePath, "Assets/maps/Assetbundle/Meshes/3201.asset");
  EXPECT_EQ(map->grid.Get(0, 0, 0)->chunkRenderer, nullptr);
}

TEST_F(MapWriter, ASecondWriteReplacesTheOutputAndAFailedOneKeepsIt) {
  const fs::path root = scratch.path() / "plain";
  fs::create_directories(root);
  ASSERT_TRUE(MapSerializer::Serialize(root, *map));
  EXPECT_EQ(MarkerOf(1, 2, 3)->savePath, "Assetbundle/Meshes/3201.asset")
      << "no Assets folder: from the root";
  ASSERT_TRUE(engine::FileBytes::Write(root / "Assetbundle" / "stray.txt", std::vector<uint8_t>{1}));
  ASSERT_TRUE(MapSerializer::Serialize(root, *map));
  // The second write replaces the whole output folder instead of merging into it, so a file it did
  // not produce is gone.
  EXPECT_FALSE(fs::exists(root / "Assetbundle" / "stray.txt"));

  const auto before = engine::FileBytes::Read(root / "Assetbundle" / "data.bytes", 1u << 28);
  // A mesh that cannot be written (an index past its vertices) fails the call before anything moves.
  auto mesh = map->grid.Get(1, 2, 3)->chunkRenderer->normalRenderer->sharedMesh();
  mesh->SetTriangles({0, 1, 999}, 0);
  // Changes the cells so that a data file written by the failing call would differ from the bytes
  // kept in before. Without this the comparison could not tell a kept file from a rewritten one.
  map->grid.Get(0, 0, 0)->SetBlock(0, DataBlock(7, 7));
  const MapSerializer::Result failed = MapSerializer::Serialize(root, *map);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(failed.error.empty());
  EXPECT_EQ(engine::FileBytes::Read(root / "Assetbundle" / "data.bytes", 1u << 28), before);
  EXPECT_TRUE(fs::is_regular_file(root / "Assetbundle" / "Meshes" / "3201.asset"));
  // Assetbundle is the one entry allowed under the root, so any temporary folder beside it would
  // raise the count to 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1) << "no staging left";
}

TEST_F(MapWriter, RefusesRootsThatAreLinksMissingOrOutsideTheOutputTree) {
  const fs::path tree = scratch.path() / "tree";
  const fs::path inside = tree / "Assets";
  const fs::path outside = scratch.path() / "elsewhere";
  fs::create_directories(inside);
  fs::create_directories(outside / "Assetbundle");
  ASSERT_TRUE(engine::FileBytes::Write(outside / "Assetbundle" / "keep", std::vector<uint8_t>{1}));
  fs::create_directory_symlink(outside, tree / "link");
  // Here the root is a real folder and the link sits one level lower, at the place where the
  // output would go.
  fs::create_directory_symlink(outside / "Assetbundle", inside / "Assetbundle");
  struct Case {
    fs::path root;
    const char* what;
  };
  for (const Case& c : {Case{tree / "link", "a symbolic link"}, Case{outside, "outside the tree"},
                        Case{tree / "missing", "missing"}, Case{inside, "its output folder is a link"}}) {
    // The third argument names the tree that the root must lie in.
    EXPECT_FALSE(MapSerializer::Serialize(c.root, *map, tree)) << c.what;
  }
  EXPECT_TRUE(fs::exists(outside / "Assetbundle" / "keep")) << "nothing behind a link is touched";
  // Removes the link and not its target. The same root is accepted afterwards, which shows that
  // the link was the sole reason for the refusal.
  fs::remove(inside / "Assetbundle");
  EXPECT_TRUE(MapSerializer::Serialize(inside, *map, tree));
}

TEST(MapWriterPaths, AssetsMatchesOnlyAWholeComponentAndMeshNamesArePlainIndexes) {
  struct Case {
    const char* path;
    const char* expected;
  };
  for (const Case& c :
       {Case{"/p/Assets/m/Assetbundle/Meshes/1.asset", "Assets/m/Assetbundle/Meshes/1.asset"},
        Case{"/p/MyAssets/Assetbundle/Meshes/1.asset", "Assetbundle/Meshes/1.asset"},
        Case{"/p/AssetsX/Assets/a", "Assets/a"}, Case{"/p/Assets/q/Assets/r", "Assets/q/Assets/r"}}) {
    // The second argument is the fallback base, used when no component is exactly Assets: MyAssets
    // does not match, so that path is cut after /p/MyAssets. With two matches the first one wins,
    // as in Assets/q/Assets/r.
    EXPECT_EQ(MapSerializer::ProjectRelative(c.path, "/p/MyAssets"), c.expected) << c.path;
  }
  // Valid names are the slot indexes 0 to 65535 in plain decimal.
  for (const char* name : {"0", "7", "3201", "65535"}) EXPECT_TRUE(MapPacker::IsMeshName(name)) << name;
  // A leading zero is refused because 03201 and 3201 would name the same slot; 65536 is the first
  // index past the grid.
  for (const char* name : {"", "03201", "00", "65536", "99999", "12a", "-1", "+1", "123456"})
    EXPECT_FALSE(MapPacker::IsMeshName(name)) << name;
}

TEST_F(MapWriter, ThePackerRefusesForeignFilesAmongTheMeshes) {
  const fs::path root = scratch.path() / "pack";
  fs::create_directories(root);
  ASSERT_TRUE(MapSerializer::Serialize(root, *map));
  ASSERT_TRUE(MapPacker::Pack(root / "Assetbundle", ContainerOf("Packed")));
  // Differs from the valid 3201.asset by its leading zero alone, so the refusal below comes from
  // the name check.
  ASSERT_TRUE(
      engine::FileBytes::Write(root / "Assetbundle" / "Meshes" / "03201.asset", std::vector<uint8_t>{1}));
  // Taken after the good pack and before the refused one, to compare the container byte for byte.
  const auto packed = engine::FileBytes::Read(ContainerOf("Packed"), 1u << 28);
  EXPECT_FALSE(MapPacker::Pack(root / "Assetbundle", ContainerOf("Packed")));
  EXPECT_EQ(engine::FileBytes::Read(ContainerOf("Packed"), 1u << 28), packed) << "the old container stays";
}
