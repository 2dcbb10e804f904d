/*
 * Packs two small meshes and a seven-byte main asset into one buffer with the writer, then has the
 * reader open it whole, through a file, cut short, patched at chosen offsets or randomly damaged.
 * SampleContainer fixes the order of the entries and the damage table computes its offsets from
 * that order, so a change to the sample means checking those offsets too. Refusal can come at two
 * stages: Open checks the structure, while a bad index value is found only by LoadAllMeshes, so a
 * damaged buffer has to go through both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/assets/AssetContainerReader.h"
#include "engine/assets/AssetContainerWriter.h"
#include "engine/storage/FileBytes.h"
#include "tests/TempDir.h"

using engine::AssetContainerReader;
using engine::AssetContainerWriter;
using engine::Mesh;
namespace F = engine::AssetContainerFormat;

namespace {

// Gives the normal, uv and colour arrays one element per vertex and makes the values differ, so a
// skipped array, a swapped channel or a wrong stride shows up when the mesh is compared after
// loading.
Mesh FullMesh() {
  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}};
  mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {1, 0, 0}};
  mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
  mesh.colors = {{255, 17, 0, 255}, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  mesh.subMeshCount(3);
  mesh.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  mesh.SetTriangles({}, 1);  // an empty slot between two used ones
  mesh.SetTriangles({4, 1, 0}, 2);
  return mesh;
}

// Carries positions only, so arrays that are absent must also come back absent. With three
// vertices the highest valid index is 2, which the tests that plant index 3 or 5 rely on.
Mesh BareMesh() {
  Mesh mesh;
  mesh.vertices = {{2, 2, 2}, {3, 2, 2}, {3, 3, 2}};
  mesh.subMeshCount(1);
  mesh.SetTriangles({0, 1, 2}, 0);
  return mesh;
}

// Entry 0 is the main asset, entry 1 the full mesh and entry 2 the bare one, whose indices end the
// buffer; the damage cases patch by these positions. Seven main bytes are no multiple of 16, so
// the data after them is aligned only if the writer pads. The checks are EXPECT because an ASSERT
// cannot leave a function that returns a value.
std::vector<uint8_t> SampleContainer() {
  AssetContainerWriter writer;
  const std::vector<uint8_t> main = {1, 2, 3, 4, 5, 6, 7};
  writer.SetMainAsset(main);
  EXPECT_TRUE(writer.AddMesh("3201", FullMesh()));
  EXPECT_TRUE(writer.AddMesh("7", BareMesh()));
  return writer.ToBytes();
}

// Overwrites four bytes in the host's byte order. memcpy accepts an unaligned position, but
// nothing checks the range: the caller must keep at + 4 within the buffer.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}
void Put64(std::vector<uint8_t>& bytes, size_t at, uint64_t value) {
  std::memcpy(bytes.data() + at, &value, 8);
}
uint64_t Get64(const std::vector<uint8_t>& bytes, size_t at) {
  uint64_t value;
  std::memcpy(&value, bytes.data() + at, 8);
  return value;
}

// Compares contents only; the sample meshes have no name set, so names are checked by the tests
// themselves. The ASSERT on the count leaves just this function, before the loop can ask b for a
// slot it lacks, and the calling test carries on.
void ExpectSameMesh(const Mesh& a, const Mesh& b) {
  EXPECT_EQ(a.vertices, b.vertices);
  EXPECT_EQ(a.normals, b.normals);
  EXPECT_EQ(a.uv, b.uv);
  EXPECT_EQ(a.colors, b.colors);
  ASSERT_EQ(a.subMeshCount(), b.subMeshCount());
  for (int s = 0; s < a.subMeshCount(); ++s) EXPECT_EQ(a.GetTriangles(s), b.GetTriangles(s)) << s;
}

}  // namespace

TEST(AssetContainer, RoundTripsTheMainAssetAndNamedMeshesWithAlignedEntries) {
  std::vector<uint8_t> bytes = SampleContainer();
  std::string error;
  auto reader = AssetContainerReader::Open(bytes, &error);
  ASSERT_TRUE(reader) << error;
  ASSERT_TRUE(reader->mainAssetIsRaw());
  EXPECT_EQ(std::vector<uint8_t>(reader->mainAsset().begin(), reader->mainAsset().end()),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
  for (const auto& entry : reader->entries()) EXPECT_EQ(entry.offset % 16, 0u) << entry.name;
  auto meshes = reader->LoadAllMeshes(&error);
  ASSERT_TRUE(meshes) << error;
  ASSERT_EQ(meshes->size(), 2u);
  EXPECT_EQ((*meshes)[0]->name, "3201");
  EXPECT_EQ((*meshes)[1]->name, "7");
  ExpectSameMesh(*(*meshes)[0], FullMesh());
  ExpectSameMesh(*(*meshes)[1], BareMesh());

  // Unloading drops the file's bytes and keeps the meshes taken.
  reader->Unload();
  EXPECT_TRUE(reader->mainAsset().empty());
  EXPECT_FALSE(reader->LoadAllMeshes());
  EXPECT_EQ((*meshes)[0]->vertices.size(), 5u);

  // Saved and loaded through a file; a missing file is no container.
  TempDir dir;
  // No main asset is set on this writer, so the loaded container must report that it has none.
  AssetContainerWriter writer;
  writer.AddMesh("0", BareMesh());
  ASSERT_TRUE(writer.Save(dir.path() / "a.assetbundle"));
  auto loaded = AssetContainerReader::Load(dir.path() / "a.assetbundle");
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->hasMainAsset());
  EXPECT_FALSE(AssetContainerReader::Load(dir.path() / "missing"));
  EXPECT_FALSE(AssetContainerReader::Load(dir.path())) << "a folder is not a file";
}

// A container loaded from a file is read from a map of it: the same entries, main asset and meshes as
// from the bytes in memory, kept valid when the reader moves, and every file cut short refused.
TEST(AssetContainer, LoadedFromAFileReadsAsFromItsBytes) {
  const std::vector<uint8_t> bytes = SampleContainer();
  TempDir dir;
  const auto file = dir.path() / "sample.assetbundle";
  ASSERT_TRUE(engine::FileBytes::Write(file, bytes));
  std::string error;
  auto fromBytes = AssetContainerReader::Open(bytes);
  auto loaded = AssetContainerReader::Load(file, &error);
  ASSERT_TRUE(fromBytes);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->byteSize(), bytes.size());
  ASSERT_EQ(loaded->entries().size(), fromBytes->entries().size());
  for (size_t i = 0; i < loaded->entries().size(); ++i) {
    EXPECT_EQ(loaded->entries()[i].name, fromBytes->entries()[i].name);
    EXPECT_EQ(loaded->entries()[i].offset, fromBytes->entries()[i].offset);
  }
  std::optional<AssetContainerReader> moved = std::move(loaded);
  // Destroys the moved-from reader before anything is read, so a view still tied to the old object
  // would show.
  loaded.reset();
  EXPECT_EQ(std::vector<uint8_t>(moved->mainAsset().begin(), moved->mainAsset().end()),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
  auto meshes = moved->LoadAllMeshes(&error);
  ASSERT_TRUE(meshes) << error;
  moved->Unload();
  EXPECT_TRUE(moved->mainAsset().empty());
  ASSERT_EQ(meshes->size(), 2u);
  ExpectSameMesh(*(*meshes)[0], FullMesh());  // the meshes own their arrays once the map is gone
  ExpectSameMesh(*(*meshes)[1], BareMesh());

  // The lengths cover an empty file, a single byte, both sides of 64, the middle and one byte
  // short. Unload has already let go of the map by the time the same file is overwritten.
  for (size_t length : {size_t(0), size_t(1), size_t(63), size_t(64), bytes.size() / 2, bytes.size() - 1}) {
    ASSERT_TRUE(engine::FileBytes::Write(file, std::span(bytes).first(length)));
    EXPECT_FALSE(AssetContainerReader::Load(file)) << length;
  }
}

// A refused mesh must leave no trace: after one success and four refusals the count is still 1.
// The name of 2000 characters is neither empty nor repeated, so its length alone is the reason.
TEST(AssetContainer, WriterRefusesRepeatedOrEmptyNamesAndInvalidMeshes) {
  AssetContainerWriter writer;
  EXPECT_TRUE(writer.AddMesh("1", BareMesh()));
  EXPECT_FALSE(writer.AddMesh("1", BareMesh()));
  EXPECT_FALSE(writer.AddMesh("", BareMesh()));
  EXPECT_FALSE(writer.AddMesh(std::string(2000, 'x'), BareMesh()));
  Mesh broken = BareMesh();
  broken.SetTriangles({0, 1, 3}, 0);  // names a vertex the mesh does not have
  EXPECT_FALSE(writer.AddMesh("2", broken));
  EXPECT_EQ(writer.meshCount(), 1u);
}

TEST(AssetContainer, EveryTruncationIsRefused) {
  const std::vector<uint8_t> bytes = SampleContainer();
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(AssetContainerReader::Open(std::move(part))) << length;
  }
  // One surplus byte must fail too: the size stated in the container has to equal the buffer's
  // length, not merely fit inside it.
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(AssetContainerReader::Open(longer)) << "a stated size of another length";
}

TEST(AssetContainer, DamagedHeadersTablesAndMeshesAreRefused) {
  const std::vector<uint8_t> good = SampleContainer();
  const size_t meshEntry = F::HEADER_SIZE + F::ENTRY_SIZE;  // entry 1, the full mesh
  // The data offset sits 16 bytes into the entry. Reading it from the good buffer lets the mesh
  // cases follow the blob wherever padding places it.
  const size_t blob = Get64(good, meshEntry + 16);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    bool opens;  // the structure holds; only loading the meshes finds the fault
  };
  // Several values are chosen to pass one check and fail another. ~0ull - 15 is 2^64 - 16, still a
  // multiple of 16, so alignment accepts it and the range check must allow for the sum wrapping.
  // Index 5 goes into the last four bytes, which belong to the bare mesh with its three vertices.
  const std::vector<Case> cases = {
      {"magic", [](auto& b) { b[0] = 'X'; }, false},
      {"version", [](auto& b) { Put32(b, 4, 2); }, false},
      {"entry count past the table", [](auto& b) { Put32(b, 12, 0xFFFFFFF0u); }, false},
      {"main entry past the table", [](auto& b) { Put32(b, 16, 9); }, false},
      {"names area past the end", [](auto& b) { Put64(b, 40, 1ull << 40); }, false},
      {"unknown kind", [&](auto& b) { Put32(b, meshEntry, 7); }, false},
      {"data past the end", [&](auto& b) { Put64(b, meshEntry + 24, 1ull << 62); }, false},
      {"offset wrapping round", [&](auto& b) { Put64(b, meshEntry + 16, ~0ull - 15); }, false},
      {"unaligned data", [&](auto& b) { Put64(b, meshEntry + 16, blob + 4); }, false},
      {"name past the names", [&](auto& b) { Put32(b, meshEntry + 4, 900); }, false},
      {"repeated mesh name",
       [&](auto& b) {
         // An entry holds its name's length at +4 and its offset at +8. Length 4 at offset 0
         // selects "3201", so two meshes share a name although the names area itself is unchanged.
         Put32(b, meshEntry + F::ENTRY_SIZE + 4, 4);  // the last mesh takes the first one's name
         Put64(b, meshEntry + F::ENTRY_SIZE + 8, 0);
       },
       false},
      {"vertex count beyond the bytes", [&](auto& b) { Put32(b, blob, 0x40000000u); }, false},
      {"sub-mesh count beyond the limit", [&](auto& b) { Put32(b, blob + 4, 100000); }, false},
      {"unknown attribute", [&](auto& b) { Put32(b, blob + 8, 8); }, false},
      {"index count not whole triangles", [&](auto& b) { Put32(b, blob + 16, 5); }, false},
      {"index naming no vertex", [&](auto& b) { Put32(b, b.size() - 4, 5); }, true},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so a refusal is owed to that one edit.
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    auto reader = AssetContainerReader::Open(bytes);
    EXPECT_EQ(reader.has_value(), c.opens) << c.what;
    if (reader) {
      EXPECT_FALSE(reader->LoadAllMeshes()) << c.what;
    }
  }
}

TEST(AssetContainer, RandomBytesAndFlippedBitsNeverCrash) {
  const std::vector<uint8_t> good = SampleContainer();
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = good;
    if (round % 3 == 0) {
      bytes.resize(random() % 400);
      for (auto& b : bytes) b = static_cast<uint8_t>(random());
      // Stamping the magic lets random bytes get past the first check and reach the fields behind
      // it. Buffers under four bytes are left alone, as the copy would run past their end.
      if (bytes.size() >= 4) std::memcpy(bytes.data(), F::MAGIC, 4);
    } else {
      // Gives one to four flips; round 7, for example, makes 1 + 3 = 4. Two flips may hit the same
      // bit and cancel out, so a buffer that opens is no failure here.
      for (int flips = 0; flips < 1 + round % 4; ++flips)
        bytes[random() % bytes.size()] ^= uint8_t(1u << (random() % 8));
    }
    if (auto reader = AssetContainerReader::Open(bytes)) {
      (void)reader->mainAsset();
      if (auto meshes = reader->LoadAllMeshes()) {
        // Damage can leave a readable container; what is required then is that each mesh handed
        // out is valid.
        for (const auto& mesh : *meshes) EXPECT_TRUE(mesh->IsValid());
      }
    }
  }
}
