#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "world/MeshBuilder.h"

namespace {

using Indices = std::vector<uint32_t>;

const engine::Rect RECT(0.5f, 0.25f, 0.25f, 0.125f);

void AddQuad(MeshBuilder& b, int material) {
  b.AddFaceIndices(material);
  b.AddVertices(Box::unitVertices[0], glm::vec3(0.0f));
  b.AddFaceNormal(Box::normals[0]);
  b.AddTexCoords(RECT);
}

// Every triangle of every slot faces along its first vertex's normal (clockwise seen from outside).
void ExpectOutward(const MeshBuilder& b) {
  for (const auto& list : b.indices)
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
      const glm::vec3 a = b.vertices[list[t]], c1 = b.vertices[list[t + 1]], c2 = b.vertices[list[t + 2]];
      EXPECT_GT(glm::dot(glm::cross(c1 - a, c2 - a), b.normals[list[t]]), 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace

TEST(MeshBuilder, QuadIndicesComeBeforeTheirVertices) {
  MeshBuilder b;
  AddQuad(b, 0);
  AddQuad(b, 0);
  EXPECT_EQ(b.indices[0], (Indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(b.vertices.size(), 8u);
  EXPECT_EQ(b.normals.size(), 8u);
  EXPECT_EQ(b.texCoords.size(), 8u);
  ExpectOutward(b);

  MeshBuilder inv;
  AddQuad(inv, 0);
  inv.AddInvIndices(std::vector<int>{0, 1, 2, 0, 2, 3}, BlockMaterial::Diffuse);
  EXPECT_EQ(Indices(inv.indices[0].begin() + 6, inv.indices[0].end()), (Indices{7, 6, 4, 6, 5, 4}));
}

TEST(MeshBuilder, OnlyTheSixBlockMaterialSlotsTakeIndices) {
  struct Case {
    int slot;
    bool taken;
  } cases[] = {{-1, false}, {0, true}, {5, true}, {6, false}, {29, false}, {30, false}, {-2, false}};
  for (const auto& c : cases) {
    MeshBuilder b;
    b.AddFaceIndices(c.slot);
    size_t total = 0;
    for (const auto& list : b.indices) total += list.size();
    EXPECT_EQ(total, c.taken ? 6u : 0u) << "slot " << c.slot;
    // -1 is the documented "no face"; any other slot outside the materials is a refused face.
    EXPECT_EQ(b.refusedFaces, (c.taken || c.slot == -1) ? 0 : 1) << "slot " << c.slot;
  }
}

TEST(MeshBuilder, SubMeshesFollowTheUsedSlots) {
  MeshBuilder empty;
  EXPECT_EQ(empty.ToMesh(std::make_unique<engine::Mesh>()), nullptr);

  MeshBuilder b;
  AddQuad(b, 3);
  AddQuad(b, 1);
  auto reused = std::make_unique<engine::Mesh>();
  engine::Mesh* address = reused.get();
  const auto mesh = b.ToMesh(std::move(reused));
  ASSERT_EQ(mesh.get(), address);
  ASSERT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->GetTriangles(0), (Indices{4, 5, 6, 4, 6, 7}));  // slot 1 first
  EXPECT_EQ(mesh->GetTriangles(1), (Indices{0, 1, 2, 0, 2, 3}));
  EXPECT_TRUE(mesh->dynamic());
  EXPECT_TRUE(mesh->IsValid());
  const std::vector<std::string> materials = {"Atlas",        "Atlas(Alpha)", "Water",
                                              "Atlas(Unlit)", "Fire",         "Portal"};
  EXPECT_EQ(b.GetMaterials(materials), (std::vector<std::string>{"Atlas(Alpha)", "Atlas(Unlit)"}));
}

TEST(MeshBuilder, ChunkMeshesPastSixteenBitIndices) {
  MeshBuilder b;
  // 20,000 quads: 80,000 vertices, beyond what 16-bit indices can name.
  for (int i = 0; i < 20000; ++i) AddQuad(b, 0);
  const auto mesh = b.ToMesh(nullptr);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->GetTriangles(0).back(), 79999u);
  EXPECT_TRUE(mesh->IsValid());
}

TEST(MeshBuilder, LightColoursCarryLevelsTimesSeventeen) {
  struct Case {
    float block, sun;
    engine::Color32 color;
  } cases[] = {{0, 15, {0, 255, 0, 0}},
               {15, 0, {255, 0, 0, 0}},
               {1, 7, {17, 119, 0, 0}},
               {7.5f, 20, {128, 255, 0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(MeshBuilder::LightColor(c.block, c.sun), c.color);

  MeshBuilder b;
  AddQuad(b, 0);
  auto mesh = b.ToMesh(nullptr);
  EXPECT_TRUE(mesh->colors.empty());  // ToMesh leaves colours to the renderer
  b.colors.assign(3, MeshBuilder::LightColor(1, 15));
  EXPECT_FALSE(b.ApplyColors(*mesh));  // one short
  b.colors.push_back(MeshBuilder::LightColor(1, 15));
  EXPECT_TRUE(b.ApplyColors(*mesh));
  EXPECT_EQ(mesh->colors[3], engine::Color32(17, 255, 0, 0));
}

TEST(MeshBuilder, TextureCoordinates) {
  MeshBuilder b;
  b.AddTexCoords(RECT);
  b.AddTexCoord({0, 0}, RECT, 1);                      // flipped: (xMax, yMin)
  b.AddTexCoord({0, 0}, RECT, 2);                      // any other value maps plainly
  b.AddTexCoord({-1, 2}, RECT);                        // clamped to the edges
  b.AddTexCoord({1, 0}, RECT, BlockDirection::RIGHT);  // (u, v) -> (v, 1 - u) = (0, 0)
  const std::vector<glm::vec2> expected = {{0.5f, 0.25f},  {0.5f, 0.375f}, {0.75f, 0.375f}, {0.75f, 0.25f},
                                           {0.75f, 0.25f}, {0.5f, 0.25f},  {0.5f, 0.375f},  {0.5f, 0.25f}};
  EXPECT_EQ(b.texCoords, expected);
}

TEST(MeshBuilder, BoxesCoverTheirPlaceInTheCell) {
  MeshBuilder b;
  b.AddBox(Box::unitBox, LocalPosition(2, 3, 4), BlockMaterial::Diffuse, RECT);
  EXPECT_EQ(b.vertices.size(), 24u);
  EXPECT_EQ(b.indices[0].size(), 36u);
  EXPECT_EQ(b.normals.size(), 24u);
  for (const auto& v : b.vertices) {
    EXPECT_TRUE(v.x >= 2 && v.x <= 3 && v.y >= 3 && v.y <= 4 && v.z >= 4 && v.z <= 5);
  }
  for (int s = 0; s < 6; ++s) {  // each side spans the whole rectangle
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 4; ++i) {
      lo = glm::min(lo, b.texCoords[s * 4 + i]);
      hi = glm::max(hi, b.texCoords[s * 4 + i]);
    }
    EXPECT_EQ(lo, RECT.min());
    EXPECT_EQ(hi, RECT.max());
  }
  ASSERT_EQ(b.topology.size(), 1u);
  EXPECT_EQ(b.topology[0], BlockTopology(LocalPosition(2, 3, 4), BlockTopologyType::Vertex, 24, true));
  ExpectOutward(b);
}

TEST(MeshBuilder, BorderedBoxesPickTheirThinAxis) {
  const engine::Rect face(0, 0, 1, 1), border(2, 2, 1, 1);
  struct Case {
    const char* name;
    Box box;
    bool large[6];  // per side: drawn with `face`
  } cases[] = {
      {"cube: x on ties", Box::unitBox, {false, false, true, true, false, false}},
      {"thin in z", Box({0, 0, 0}, {1, 1, 0.125f}), {true, true, false, false, false, false}},
      {"thin in y", Box({0, 0, 0}, {1, 0.125f, 1}), {false, false, false, false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshBuilder b;
    b.AddBox(c.box, LocalPosition(0, 0, 0), BlockMaterial::Alpha, face, border);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(b.texCoords[s * 4].x < 2.0f, c.large[s]) << "side " << s;
  }
  // Thin in z: Top and Bottom turn a quarter, so u follows z.
  MeshBuilder b;
  b.AddBox(Box({0, 0, 0}, {1, 1, 0.125f}), LocalPosition(0, 0, 0), BlockMaterial::Alpha, face, border);
  const int top = 4 * 4;
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(b.texCoords[top + i].x, 2.0f + b.vertices[top + i].z);
}

// A face batch holds AddFace's faces and appends them later: whatever comes between them (other faces,
// boxes, single vertices, refused or index-less slots, a clear, more faces than it holds), the lists must
// end up exactly as without it.
TEST(MeshBuilder, FaceBatchesGiveTheListsOfPlainCalls) {
  // f: a face of material 0, w: of Water, r and s: refused slots, q: a face by the separate calls, b: a
  // box, v: one vertex, c: Clear, F: 150 faces (more than a batch holds) in two materials.
  const char* cases[] = {"f", "ffwf", "fqf", "fbwf", "fvf", "sfrf", "ffcfw", "F", "fFqF", "wqwbwswrwvw"};
  const auto run = [](MeshBuilder& b, const std::string& steps) {
    int k = 0;
    const auto face = [&](BlockMaterial m) {
      const glm::vec3 pos(static_cast<float>(k % 16), static_cast<float>(k / 16), 1.0f);
      const engine::Rect rect(0.0625f * static_cast<float>(k % 7), 0.125f, 0.0625f, 0.0625f);
      b.AddFace(m, Box::normals[k % 6], Box::unitVertices[k % 6], pos, rect);
      ++k;
    };
    for (char step : steps) {
      if (step == 'f') face(BlockMaterial::Diffuse);
      if (step == 'w') face(BlockMaterial::Water);
      if (step == 's') face(static_cast<BlockMaterial>(255));
      if (step == 'r') face(static_cast<BlockMaterial>(6));
      if (step == 'q') AddQuad(b, 3);
      if (step == 'b') b.AddBox(Box::unitBox, LocalPosition(1, 2, 3), BlockMaterial::Fire, RECT);
      if (step == 'v') b.AddVertex(glm::vec3(7.0f));
      if (step == 'c') b.Clear();
      if (step == 'F')
        for (int i = 0; i < 150; ++i) face(i % 3 == 0 ? BlockMaterial::Alpha : BlockMaterial::Diffuse);
    }
  };
  for (const char* steps : cases) {
    MeshBuilder plain, batched;
    run(plain, steps);
    {
      const MeshBuilder::FaceBatch batch(batched);
      run(batched, steps);
    }
    EXPECT_EQ(batched.vertices, plain.vertices) << steps;
    EXPECT_EQ(batched.normals, plain.normals) << steps;
    EXPECT_EQ(batched.texCoords, plain.texCoords) << steps;
    EXPECT_EQ(batched.indices, plain.indices) << steps;
    EXPECT_EQ(batched.refusedFaces, plain.refusedFaces) << steps;
    // A builder used after its batch closed takes plain calls again.
    AddQuad(plain, 0), AddQuad(batched, 0);
    EXPECT_EQ(batched.indices[0], plain.indices[0]) << steps;
  }
}
