#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <numeric>
#include <string>
#include <tuple>

#include "blocks/StairBlock.h"
#include "tests/blocks/ShapeFixtures.h"
#include "world/BlockDirectionUtils.h"

// Every stair face set, drawn on its own, must bound exactly the solid that the contact and ray queries
// use: the half slab plus the raised boxes. Checked from the triangles alone: every edge meets exactly one
// edge running the other way (closed, no overlap), every triangle has the solid just behind it and empty
// space just in front (winding outward, no inner faces), and the enclosed volume is that of the boxes.

namespace {

using Lattice = std::tuple<int, int, int>;

// Vertices lie on the half-cell lattice; doubled they are integers.
Lattice ToLattice(const glm::vec3& v) {
  return {static_cast<int>(std::lround(v.x * 2)), static_cast<int>(std::lround(v.y * 2)),
          static_cast<int>(std::lround(v.z * 2))};
}

struct Solid {
  std::vector<Box> boxes;
  bool Contains(const glm::vec3& p) const {
    for (const Box& b : boxes)
      if (p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y && p.z > b.min.z && p.z < b.max.z)
        return true;
    return false;
  }
  float Volume() const {
    float v = 0;
    for (const Box& b : boxes) v += b.size().x * b.size().y * b.size().z;
    return v;
  }
};

struct Case {
  const BaseStairData* shape;
  const char* name;
  BlockDirection dir;
  bool upsideDown;
  bool mirror;
  float volume;  // of the shape, by what it is: a half slab plus 2, 3 or 1 raised quarters
};

Solid ExpectedSolid(const Case& c, DataBlock data) {
  Solid s{{BaseStairData::HalfBox(data)}};
  if (c.shape == &StairBlock::slopStairData()) s.boxes.push_back(SlopStairData::GetStairOtherBox({}, data));
  if (c.shape == &StairBlock::dentStairData()) {
    s.boxes.push_back(DentStairData::GetStairOtherBox1({}, data));
    s.boxes.push_back(DentStairData::GetStairOtherBox2({}, data, c.mirror));
  }
  if (c.shape == &StairBlock::bulgeStairData())
    s.boxes.push_back(BulgeStairData::GetStairOtherBox({}, data, c.mirror));
  return s;
}

std::vector<Case> AllCases() {
  std::vector<Case> out;
  const std::tuple<const BaseStairData*, const char*, float> shapes[] = {
      {&StairBlock::slopStairData(), "straight", 0.75f},
      {&StairBlock::dentStairData(), "inner", 0.875f},
      {&StairBlock::bulgeStairData(), "outer", 0.625f}};
  for (const auto& [shape, name, volume] : shapes)
    for (int d = 0; d < 4; ++d)
      for (bool up : {false, true})
        for (bool mirror : {false, true})
          out.push_back({shape, name, static_cast<BlockDirection>(d), up, mirror, volume});
  return out;
}

}  // namespace

TEST(StairGeometry, EveryFaceSetEnclosesExactlyTheHalfSlabAndRaisedBoxes) {
  const std::vector<Case> cases = AllCases();
  ASSERT_EQ(cases.size(), 48u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " dir " + std::to_string(static_cast<int>(c.dir)) +
                 (c.upsideDown ? " upside-down" : " upright") + (c.mirror ? " mirrored" : ""));
    DataBlock data(53, 0);
    data.direction(c.dir);
    data.blockData1(c.upsideDown ? 1 : 0);
    BlockInstance alone;
    alone.data = data;
    const BlockMeta meta = TestVariants()[0];
    MeshBuilder b;
    c.shape->Build(b, alone, meta, c.mirror);
    ASSERT_EQ(b.normals.size(), b.vertices.size());
    ASSERT_EQ(b.texCoords.size(), b.vertices.size());
    const std::vector<uint32_t>& tris = b.indices[static_cast<int>(BlockMaterial::Diffuse)];
    ASSERT_FALSE(tris.empty());
    ASSERT_EQ(tris.size() % 3, 0u);
    const int runVertices = std::accumulate(b.topology.begin(), b.topology.end(), 0,
                                            [](int n, const BlockTopology& t) { return n + t.count; });
    EXPECT_EQ(runVertices, static_cast<int>(b.vertices.size()));

    const Solid solid = ExpectedSolid(c, data);
    EXPECT_FLOAT_EQ(solid.Volume(), c.volume);

    std::map<std::pair<Lattice, Lattice>, int> edges;
    double volume = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      const glm::vec3 p[3] = {b.vertices[tris[t]], b.vertices[tris[t + 1]], b.vertices[tris[t + 2]]};
      const glm::vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
      ASSERT_GT(glm::length(cross), 1e-6f) << "degenerate triangle " << t / 3;
      const glm::vec3 n = glm::normalize(cross);
      // The drawn normal agrees with the winding.
      EXPECT_NEAR(glm::dot(n, b.normals[tris[t]]), 1.0f, 1e-5f) << "triangle " << t / 3;
      // Probe points inside the triangle whose weights keep them off every half-cell plane but the
      // triangle's own, so none lands on a seam between two boxes.
      for (int k = 0; k < 3; ++k) {
        const glm::vec3 q = 0.6f * p[k] + 0.25f * p[(k + 1) % 3] + 0.15f * p[(k + 2) % 3];
        EXPECT_TRUE(solid.Contains(q - n * 1e-3f)) << "no solid behind triangle " << t / 3;
        EXPECT_FALSE(solid.Contains(q + n * 1e-3f)) << "solid in front of triangle " << t / 3;
      }
      volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0;
      // Each edge split into lattice steps, so an edge that meets several shorter ones still pairs.
      for (int e = 0; e < 3; ++e) {
        auto [ax, ay, az] = ToLattice(p[e]);
        auto [bx, by, bz] = ToLattice(p[(e + 1) % 3]);
        const int steps = std::gcd(std::gcd(std::abs(bx - ax), std::abs(by - ay)), std::abs(bz - az));
        ASSERT_GT(steps, 0);
        const int sx = (bx - ax) / steps, sy = (by - ay) / steps, sz = (bz - az) / steps;
        for (int k = 0; k < steps; ++k) {
          const Lattice from{ax + sx * k, ay + sy * k, az + sz * k};
          const Lattice to{ax + sx * (k + 1), ay + sy * (k + 1), az + sz * (k + 1)};
          ++edges[{from, to}];
        }
      }
    }
    EXPECT_NEAR(volume, c.volume, 1e-5);
    int unpaired = 0;
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      if (count != 1 || back == edges.end() || back->second != 1) ++unpaired;
    }
    EXPECT_EQ(unpaired, 0) << "edges without exactly one opposite partner";
  }
}

TEST(StairGeometry, RaisedPartLiesOppositeTheFront) {
  // The straight stair's raised half is at the back, away from its front (the low step).
  for (int d = 0; d < 4; ++d) {
    DataBlock data(53, 0);
    data.direction(static_cast<BlockDirection>(d));
    const glm::vec3 front = BlockDirectionUtils::TransformVector(glm::vec3(0, 0, 1), data.direction());
    const Box raised = SlopStairData::GetStairOtherBox({}, data);
    EXPECT_NEAR(glm::dot(raised.center() - glm::vec3(0.5f, 0.75f, 0.5f), front), -0.25f, 1e-6f) << d;
    EXPECT_FLOAT_EQ(raised.min.y, 0.5f);
  }
}
