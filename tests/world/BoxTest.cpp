/*
 * Checks the geometry that block meshes are made from: boxes, quarter turns about the vertical
 * axis, box faces and items extruded from pictures. Winding is tested by taking a triangle's cross
 * product and requiring it to point the same way as the face normal. Turns are checked with fixed
 * examples and then by comparing the vector, side and inverse functions with each other. The
 * builder tests read the raw vertex, index and coordinate lists, so they depend on the order in
 * which corners are added.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "world/BlockDirectionUtils.h"
#include "world/BoxBuilder.h"
#include "world/Dim2Builder.h"

namespace {

// Listed in clockwise order. The neighbour test steps through the array by index, so changing the
// order would break its expectations.
constexpr BlockDirection DIRS[] = {BlockDirection::FORWARD, BlockDirection::RIGHT, BlockDirection::BACKWARD,
                                   BlockDirection::LEFT};

// (b - a) x (c - a) of a triangle.
glm::vec3 Facing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // The result is not normalised, so callers use only the sign of its dot product with a normal.
  // For the front face, (0, 1, 0) x (-1, 1, 0) gives (0, 0, 1), which points outward.
  return glm::cross(b - a, c - a);
}

}  // namespace

TEST(Box, CentreAndSizeSetters) {
  Box box = Box::CenterSize({0.5f, 0.5f, 0.5f}, {1, 1, 1});
  EXPECT_EQ(box, Box::unitBox);
  // Setting the centre keeps the size, so each axis becomes 2 - 0.5 to 2 + 0.5.
  box.center({2, 2, 2});
  EXPECT_EQ(box, Box({1.5f, 1.5f, 1.5f}, {2.5f, 2.5f, 2.5f}));
  Box wide = Box::unitBox;
  // Setting the size keeps the centre: x stays centred on 0.5 and grows by 1 each way, to -0.5 and
  // 1.5.
  wide.size({2, 1, 1});
  EXPECT_EQ(wide, Box({-0.5f, 0, 0}, {1.5f, 1, 1}));
}

TEST(Box, EveryUnitFaceWindsTowardItsNormal) {
  const std::array<glm::vec3, 4> front = {{{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}};
  // Fixes the exact starting corner of side 0; the loop below would also accept the same winding
  // begun at another corner.
  EXPECT_EQ(Box::unitVertices[0], front);
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    const auto& f = Box::unitVertices[s];
    const glm::vec3 n = Box::normals[s];
    EXPECT_GT(glm::dot(Facing(f[0], f[1], f[2]), n), 0.0f);
    // A quad is drawn as triangles 0 1 2 and 0 2 3, so the second one is checked as well; a
    // swapped last corner would pass the first test alone.
    EXPECT_GT(glm::dot(Facing(f[0], f[2], f[3]), n), 0.0f);
    for (const auto& v : f) EXPECT_EQ(glm::dot(v - glm::vec3(0.5f), n), 0.5f);  // on the face's plane
    EXPECT_EQ(glm::vec3(Box::directions[s]), n);
  }
}

TEST(BlockDirectionUtils, RotationByDirection) {
  struct Case {
    BlockDirection dir;
    glm::vec3 vertex, turnedVertex;
    CubeSide front;  // where the Front side goes
    Box turnedBox;   // of the box (0, 0, 0)..(0.5, 1, 0.25)
  } cases[] = {
      {BlockDirection::FORWARD, {1, 0, 1}, {1, 0, 1}, CubeSide::Front, {{0, 0, 0}, {0.5f, 1, 0.25f}}},
      {BlockDirection::RIGHT, {1, 0, 1}, {1, 0, 0}, CubeSide::Right, {{0, 0, 0.5f}, {0.25f, 1, 1}}},
      {BlockDirection::BACKWARD, {1, 0, 1}, {0, 0, 0}, CubeSide::Back, {{0.5f, 0, 0.75f}, {1, 1, 1}}},
      {BlockDirection::LEFT, {1, 0, 1}, {0, 0, 1}, CubeSide::Left, {{0.75f, 0, 0}, {1, 1, 0.5f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    EXPECT_EQ(BlockDirectionUtils::TransformBlockVertex(c.vertex, c.dir), c.turnedVertex);
    EXPECT_EQ(BlockDirectionUtils::TransformCubeSide(CubeSide::Front, c.dir), c.front);
    // A turn can swap the ends of an axis: for RIGHT, x from 0 to 0.5 becomes z from 1 down to
    // 0.5. The result must be sorted back into minimum and maximum, here 0.5 and 1.
    EXPECT_EQ(BlockDirectionUtils::TransformBox(Box({0, 0, 0}, {0.5f, 1, 0.25f}), c.dir), c.turnedBox);
  }
}

TEST(BlockDirectionUtils, TurnsAgreeForEverySideAndDirection) {
  for (BlockDirection d : DIRS) {
    for (int s = 0; s < 6; ++s) {
      const auto side = static_cast<CubeSide>(s);
      const CubeSide turned = BlockDirectionUtils::TransformCubeSide(side, d);
      // The side's normal turned is the turned side's normal, for float and integer vectors.
      EXPECT_EQ(BlockDirectionUtils::TransformVector(Box::normals[s], d),
                Box::normals[static_cast<int>(turned)]);
      EXPECT_EQ(BlockDirectionUtils::TransformVector(Box::directions[s], d),
                Box::directions[static_cast<int>(turned)]);
      // The inverse takes a side of the turned block back to the block's own side, so applying it
      // after the turn must return the side started from.
      EXPECT_EQ(BlockDirectionUtils::InvTransformCubeSide(turned, d), side);
    }
  }
  EXPECT_EQ(BlockDirectionUtils::InvTransformCubeSide(CubeSide::Right, BlockDirection::RIGHT),
            CubeSide::Front);
}

TEST(BlockDirectionUtils, NeighbouringDirections) {
  using BD = BlockDirectionUtils;
  // A value that names none of the four directions; both functions must still return a fixed
  // direction for it.
  const auto outside = static_cast<BlockDirection>(7);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(BD::GetClockwiseDirection(DIRS[i]), DIRS[(i + 1) % 4]);
    // Adding 3 modulo 4 is one step back without a negative remainder: from index 0 it reaches 3,
    // LEFT.
    EXPECT_EQ(BD::GetAnticlockwiseDirection(DIRS[i]), DIRS[(i + 3) % 4]);
  }
  EXPECT_EQ(BD::GetClockwiseDirection(outside), BlockDirection::FORWARD);
  EXPECT_EQ(BD::GetAnticlockwiseDirection(outside), BlockDirection::BACKWARD);
  EXPECT_TRUE(BD::IsIntersect(BlockDirection::FORWARD, BlockDirection::RIGHT));
  EXPECT_TRUE(BD::IsIntersect(BlockDirection::LEFT, BlockDirection::BACKWARD));
  // Opposite directions do not intersect; only neighbours at a right angle do.
  EXPECT_FALSE(BD::IsIntersect(BlockDirection::FORWARD, BlockDirection::BACKWARD));
  EXPECT_FALSE(BD::IsIntersect(BlockDirection::RIGHT, BlockDirection::LEFT));
}

TEST(BoxBuilder, FacesWindOutwardAndBackFacesMirror) {
  // Three different edge lengths, so that mixing up two axes cannot go unnoticed as it might on a
  // cube.
  const glm::vec3 a(0, 0, 0), b(1, 2, 3);
  const engine::Rect uv(0.25f, 0.5f, 0.25f, 0.125f);
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    BoxBuilder single(false);
    single.BuildBoxFace(a, b, uv, false, static_cast<BoxSide>(s));
    ASSERT_EQ(single._vertices.size(), 4u);
    const auto& v = single._vertices;
    EXPECT_GT(glm::dot(Facing(v[0], v[1], v[2]), BoxBuilder::normals[s]), 0.0f);
    EXPECT_GT(glm::dot(Facing(v[0], v[2], v[3]), BoxBuilder::normals[s]), 0.0f);

    BoxBuilder twin(true);
    twin.BuildBoxFace(a, b, uv, false, static_cast<BoxSide>(s));
    ASSERT_EQ(twin._vertices.size(), 8u);
    EXPECT_EQ(twin._indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    for (int i = 0; i < 4; ++i) {
      // The back face repeats the corners in reverse, 4 equal to 3 up to 7 equal to 0. The same
      // index pattern then winds the other way, and the texture coordinates are reversed too, so
      // each corner keeps its part of the picture.
      EXPECT_EQ(twin._vertices[4 + i], twin._vertices[3 - i]);
      EXPECT_EQ(twin._uvCoords[4 + i], twin._uvCoords[3 - i]);
      EXPECT_EQ(twin._normals[4 + i], -BoxBuilder::normals[s]);
    }
  }
}

TEST(BoxBuilder, FlipStartsAtTheMirroredCorner) {
  const engine::Rect uv(0.25f, 0.5f, 0.25f, 0.125f);
  // In numbers, minMin is (0.25, 0.5), maxMin is (0.5, 0.5) and minMax is (0.25, 0.625).
  const glm::vec2 minMin(uv.xMin(), uv.yMin()), maxMin(uv.xMax(), uv.yMin()), minMax(uv.xMin(), uv.yMax());
  struct Case {
    BoxSide side;
    bool flip;
    glm::vec2 first;
  } cases[] = {{BoxSide::Right, false, maxMin},
               {BoxSide::Right, true, minMin},
               {BoxSide::Front, false, minMin},
               {BoxSide::Front, true, maxMin},
               {BoxSide::Bottom, true, minMax}};
  for (const auto& c : cases) {
    // A new builder for each case, because faces are appended and element 0 must belong to the
    // face under test.
    BoxBuilder builder(false);
    builder.BuildBoxFace({0, 0, 0}, {1, 1, 1}, uv, c.flip, c.side);
    EXPECT_EQ(builder._uvCoords[0], c.first) << static_cast<int>(c.side) << " flip " << c.flip;
  }
  BoxBuilder builder(false);
  builder.BuildBoxFace({0, 0, 0}, {1, 1, 1}, uv, false, BoxSide::Top);
  const auto mesh = builder.CreateMesh();
  EXPECT_EQ(mesh->subMeshCount(), 1);
  // No colours were supplied, so the mesh must come out with one white entry per vertex.
  EXPECT_EQ(mesh->colors, std::vector<engine::Color32>(4, engine::Color32::White()));
  EXPECT_TRUE(mesh->IsValid());
}

TEST(Dim2Builder, ExtrudesOpaquePixelsOnly) {
  struct Case {
    const char* name;
    int size;
    std::vector<glm::ivec2> opaque;
    glm::ivec4 region;  // xMin, yMin, width, height
    // Two large faces plus the pixel edges: a lone pixel adds 4, while two side by side add 8 less
    // the 2 edges they share.
    size_t faces;
    float extent;  // half the item's width
  } cases[] = {
      {"one lone pixel", 16, {{5, 7}}, {0, 0, 16, 16}, 6, 0.5f},
      {"two side by side share no face", 16, {{5, 7}, {6, 7}}, {0, 0, 16, 16}, 2 + 6, 0.5f},
      {"size in whole tiles", 20, {}, {0, 0, 20, 20}, 2, 0.5f},
      // The region's bottom row looks below the region; its top row always gets a Top face.
      {"region bottom row, pixel below opaque", 16, {{3, 4}, {3, 3}}, {0, 4, 8, 1}, 2 + 3, 0.5f},
      {"region top row", 16, {{3, 4}, {3, 5}}, {0, 4, 8, 1}, 2 + 4, 0.5f},
      {"region outside the picture", 16, {{5, 7}}, {10, 10, 8, 8}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<glm::vec4> pixels(static_cast<size_t>(c.size * c.size), glm::vec4(0.0f));
    // Pixels lie row by row, so (5, 7) in a picture 16 wide is element 7 * 16 + 5 = 117.
    for (const auto& p : c.opaque) pixels[static_cast<size_t>(p.y * c.size + p.x)] = glm::vec4(1.0f);
    const Dim2Builder builder(c.size, c.size, pixels);
    const auto mesh = builder.BuildItemMesh(c.region.x, c.region.y, c.region.z, c.region.w, 1.0f);
    EXPECT_EQ(mesh->vertices.size(), c.faces * 4);
    // An empty mesh has no extent to compare. Otherwise the item spans one unit and is 1/16 thick,
    // so its front lies at 0.03125.
    if (c.faces > 0) {
      EXPECT_EQ(mesh->GetBounds().max, glm::vec3(c.extent, c.extent, 0.03125f));
    }
  }
}
