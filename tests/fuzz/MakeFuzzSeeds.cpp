// Writes the fuzz targets' seed inputs from our own files: NBT and asset containers as our writers make
// them, and the world data of every built-in map of the data folder.
//   make_fuzz_seeds DATA_DIR OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetContainerReader.h"
#include "engine/assets/AssetContainerWriter.h"
#include "engine/nbt/NbtWriter.h"
#include "engine/storage/FileBytes.h"
#include "world/VoxelDataSerializer.h"
#include "world/WorldData.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr size_t MAX_SEED_BYTES = 65536;  // the map target's input length

bool Put(const fs::path& file, std::span<const uint8_t> bytes) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  return FileBytes::Write(file, bytes);
}

// A chunk column the way the region import reads them: nested compounds, lists and arrays.
NbtTag Chunk(int x, int z) {
  NbtTag section = NbtTag::Compound();
  section.Add("Y", NbtTag::Byte(0));
  section.Add("Blocks", NbtTag::ByteArray(std::vector<uint8_t>(64, uint8_t(x + z))));
  section.Add("BlockLight", NbtTag::ByteArray(std::vector<uint8_t>(32, 0x0f)));
  NbtTag sections = NbtTag::List(NbtTagType::Compound);
  sections.Add(std::move(section));
  NbtTag level = NbtTag::Compound();
  level.Add("xPos", NbtTag::Int(x));
  level.Add("zPos", NbtTag::Int(z));
  level.Add("LastUpdate", NbtTag::Long(123456789));
  level.Add("HeightMap", NbtTag::IntArray(std::vector<int32_t>(16, 64)));
  level.Add("Sections", std::move(sections));
  level.Add("Name", NbtTag::String("Sample"));
  level.Add("Scale", NbtTag::Float(0.5f));
  level.Add("Time", NbtTag::Double(1.25));
  level.Add("Marks", NbtTag::LongArray({1, 2, 3}));
  level.Add("Short", NbtTag::Short(-2));
  NbtTag root = NbtTag::Compound();
  root.Add("Level", std::move(level));
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path data = argv[1], out = argv[2];
  bool ok = true;
  ok &= Put(out / "NbtReadFuzz" / "chunk.nbt", NbtWriter::Write(Chunk(1, -2)));
  ok &= Put(out / "NbtReadFuzz" / "empty.nbt", NbtWriter::Write(NbtTag::Compound()));

  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh.colors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}};
  mesh.subMeshCount(2);
  mesh.SetTriangles({0, 1, 2}, 0);
  mesh.SetTriangles({0, 2, 3}, 1);
  AssetContainerWriter writer;
  const std::vector<uint8_t> main = {1, 2, 3, 4, 5, 6, 7, 8};
  writer.SetMainAsset(main);
  writer.AddMesh("Quad", mesh);
  ok &= Put(out / "AssetContainerFuzz" / "quad.bin", writer.ToBytes());

  // The world data of each built-in map, as the map decoder reads it out of its container: whole maps
  // are megabytes, so each seed keeps the spawn, the entities and a few chunks of its map.
  std::error_code error;
  const VoxelDataSerializer serializer;
  for (const auto& entry : fs::directory_iterator(data / "GameMaps", error)) {
    const auto reader = AssetContainerReader::Load(entry.path() / "Assets.assetbundle");
    if (!reader || !reader->mainAssetIsRaw()) continue;
    std::optional<WorldData> world = serializer.Decode<WorldData>(reader->mainAsset());
    if (!world) {
      std::fprintf(stderr, "the world data of %s does not decode\n", entry.path().c_str());
      ok = false;
      continue;
    }
    world->rayLights.reset();
    world->sunLights.reset();
    world->glowLights.reset();
    for (size_t keep : {size_t(0), size_t(1), size_t(3)}) {
      // Chunks from the middle of the map, where its buildings are, not the empty corners.
      WorldData part = *world;
      const size_t middle = part.chunks.size() / 2;
      part.chunks.clear();
      for (size_t i = middle; i < world->chunks.size() && part.chunks.size() < keep; ++i)
        part.chunks.push_back(world->chunks[i]);
      const std::vector<uint8_t> bytes = serializer.Encode(part);
      if (bytes.size() > MAX_SEED_BYTES) continue;
      ok &= Put(
          out / "MapDecodeFuzz" / (entry.path().filename().string() + "-" + std::to_string(keep) + ".bin"),
          bytes);
    }
  }
  fs::create_directories(out / "MapDecodeFuzz", error);
  return ok ? 0 : 1;
}
