/*
 * Tests the intersection of rays and segments with an axis-aligned box, and the validity check of
 * a mesh. The box tests run tables of cases against one unit cube, so expected distances and
 * points can be worked out by hand from its faces at 0 and 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Intersection.h"
#include "engine/mesh/Mesh.h"

using engine::AABB;
using engine::BoxHit;
using engine::Intersection;
using engine::Ray;
using engine::Segment;

namespace {

const AABB UNIT({0, 0, 0}, {1, 1, 1});

// One ray and its expected result. When hit is false the remaining fields are not compared. A
// start inside the box has distance 0, a zero normal and no entry axes, since no face was entered.
struct RayCase {
  const char* name;
  glm::vec3 origin, direction;
  bool hit;
  bool inside;
  float distance;
  glm::vec3 point, normal;
  uint8_t axes;
};

}  // namespace

TEST(Intersection, RayAgainstBox) {
  const float diag = std::sqrt(2.0f);
  // Distances are in world units whatever the length of the direction: going from (-1, 0.5, -1)
  // along (1, 0, 1) reaches the edge after the square root of 2. The x and z planes are met
  // together there, so both axes are flagged while the normal is that of x. Starting on a face
  // counts as an entry when heading inward and as a start inside when heading outward. Sliding
  // along the plane y = 1 is still a hit.
  const RayCase cases[] = {
      {"from above",
       {0.5f, 5.5f, 0.5f},
       {0, -1, 0},
       true,
       false,
       4.5f,
       {0.5f, 1, 0.5f},
       {0, 1, 0},
       BoxHit::AXIS_Y},
      {"from -x", {-2, 0.5f, 0.5f}, {1, 0, 0}, true, false, 2, {0, 0.5f, 0.5f}, {-1, 0, 0}, BoxHit::AXIS_X},
      {"through the x/z edge",
       {-1, 0.5f, -1},
       {1, 0, 1},
       true,
       false,
       diag,
       {0, 0.5f, 0},
       {-1, 0, 0},
       BoxHit::AXIS_X | BoxHit::AXIS_Z},
      {"pointing away", {0.5f, 2, 0.5f}, {0, 1, 0}, false, false, 0, {}, {}, 0},
      {"parallel outside", {2, 0.5f, -1}, {0, 0, 1}, false, false, 0, {}, {}, 0},
      {"start inside", {0.5f, 0.5f, 0.5f}, {0, 0, 1}, true, true, 0, {0.5f, 0.5f, 0.5f}, {}, 0},
      {"start on a face, inward",
       {0, 0.5f, 0.5f},
       {1, 0, 0},
       true,
       false,
       0,
       {0, 0.5f, 0.5f},
       {-1, 0, 0},
       BoxHit::AXIS_X},
      {"start on a face, outward", {0, 0.5f, 0.5f}, {-1, 0, 0}, true, true, 0, {0, 0.5f, 0.5f}, {}, 0},
      {"grazing a face", {-1, 1, 0.5f}, {1, 0, 0}, true, false, 1, {0, 1, 0.5f}, {-1, 0, 0}, BoxHit::AXIS_X},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Intersection::RayBox(Ray(c.origin, c.direction), UNIT);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!hit) continue;
    EXPECT_EQ(hit->startInside, c.inside);
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 1e-5f);
    EXPECT_EQ(hit->normal, c.normal);
    EXPECT_EQ(hit->entryAxes, c.axes);
  }
}

TEST(Intersection, EntryPointLiesExactlyOnTheEnteredPlane) {
  // Rounding of origin + t * direction must not leave the point off the face.
  const auto hit = Intersection::RayBox(Ray({-0.3f, 0.1f, 0.7f}, {0.7f, 0.13f, -0.21f}), UNIT);
  ASSERT_TRUE(hit);
  // The comparison is exact on purpose; a tolerance would hide the rounding this test is about.
  EXPECT_EQ(hit->point.x, 0.0f);
}

TEST(Intersection, SegmentStopsAtItsEnd) {
  struct Case {
    glm::vec3 start, end;
    bool hit;
    float distance;
  } cases[] = {
      {{-2, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, false, 0},  // ends short of the box
      {{-2, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, true, 2},       // ends on the face
      {{-2, 0.5f, 0.5f}, {3, 0.5f, 0.5f}, true, 2},       // passes through
      {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, true, 0},  // a point inside
      {{2, 2, 2}, {2, 2, 2}, false, 0},                   // a point outside
  };
  for (const auto& c : cases) {
    const auto hit = Intersection::SegmentBox(Segment(c.start, c.end), UNIT);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    }
  }
}

// Each broken state is set up alone, after the mesh has been seen to be valid, so every refusal
// has one cause.
TEST(Mesh, ValidityAndThirtyTwoBitIndices) {
  engine::Mesh mesh;
  mesh.vertices.resize(70000);
  mesh.subMeshCount(2);
  // Index 69999 is past the 16-bit limit of 65535 and would come back as 4463 if it were cut to 16
  // bits.
  mesh.SetTriangles({0, 1, 69999}, 1);
  EXPECT_TRUE(mesh.IsValid());
  EXPECT_EQ(mesh.GetTriangles(1)[2], 69999u);
  EXPECT_EQ(mesh.triangleCount(), 1u);

  mesh.SetTriangles({0, 1, 70000}, 0);  // names no vertex
  EXPECT_FALSE(mesh.IsValid());
  mesh.SetTriangles({0, 1}, 0);  // not whole triangles
  EXPECT_FALSE(mesh.IsValid());
  // Emptying the submesh removes the earlier fault, so only the 3 normals against 70000 vertices
  // can make the mesh invalid.
  mesh.SetTriangles({}, 0);
  mesh.normals.resize(3);  // not parallel to the vertices
  EXPECT_FALSE(mesh.IsValid());
}
