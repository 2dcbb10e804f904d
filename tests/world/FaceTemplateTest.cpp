/*
 * Checks the geometry of the two face pieces, the rectangular QuadFace and the L-shaped
 * LStyleFace, through their common base StairFace. A piece is built on one cube side, optionally
 * mirrored and turned in place, and only then converted to vertices and indices, which the helpers
 * here measure. FacingAreas shows whether triangles wind toward the side's normal, and Covers
 * shows which part of the side they fill. Both look up axes and normals by the piece's current
 * side, so they stay right after a mirror or turn has changed it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "world/Box.h"
#include "world/LStyleFace.h"
#include "world/QuadFace.h"

namespace {

// The order has to match the numeric values of CubeSide, because the tables below are indexed by
// that number. For Right, number 2, u is z, w is y and the plane axis is x.
constexpr CubeSide SIDES[] = {CubeSide::Front, CubeSide::Back, CubeSide::Right,
                              CubeSide::Left,  CubeSide::Top,  CubeSide::Bottom};
// In-plane axes (u, w) and plane axis per side.
constexpr int U[] = {0, 0, 2, 2, 0, 0}, W[] = {1, 1, 1, 1, 2, 2}, PLANE[] = {2, 2, 0, 0, 1, 1};

// Twice the area each triangle covers toward the side's normal; all positive when the piece winds outward.
std::vector<float> FacingAreas(const StairFace& f) {
  const glm::vec3 n = Box::normals[static_cast<int>(f.cubeSide)];
  std::vector<float> out;
  // Adding 2 to t instead of subtracting it from the size keeps the unsigned bound from wrapping
  // when there are no indices.
  for (size_t t = 0; t + 2 < f.indices.size(); t += 3) {
    const glm::vec3 a = f.vertices[f.indices[t]], b = f.vertices[f.indices[t + 1]],
                    c = f.vertices[f.indices[t + 2]];
    // The cross product's length is twice the triangle's area and its direction follows the
    // winding, so an inward triangle gives a negative number.
    out.push_back(glm::dot(glm::cross(b - a, c - a), n));
  }
  return out;
}

// Does a triangle of the piece cover the in-plane point (u, w)?
bool Covers(const StairFace& f, float u, float w) {
  const int s = static_cast<int>(f.cubeSide);
  for (size_t t = 0; t + 2 < f.indices.size(); t += 3) {
    // Dropping the plane axis turns the test into a flat point-in-triangle check.
    glm::vec2 p[3];
    for (int i = 0; i < 3; ++i) {
      const glm::vec3& v = f.vertices[f.indices[t + i]];
      p[i] = {v[U[s]], v[W[s]]};
    }
    // The sign tells on which side of the line from a to b the point q lies; zero means on the
    // line.
    auto edge = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
      return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    const float e0 = edge(p[0], p[1], {u, w}), e1 = edge(p[1], p[2], {u, w}), e2 = edge(p[2], p[0], {u, w});
    // Both signs count because an outward triangle looks counter-clockwise in (u, w) on Front but
    // clockwise on Right, where the axes are z and y. A point exactly on an edge counts as not
    // covered.
    if ((e0 > 0 && e1 > 0 && e2 > 0) || (e0 < 0 && e1 < 0 && e2 < 0)) return true;
  }
  return false;
}

}  // namespace

TEST(LStyleFace, AllTwentyFourRowsWindOutwardAndCoverThreeQuarters) {
  for (int s = 0; s < 6; ++s) {
    for (int c = 0; c < 4; ++c) {
      // The two bits of c pick the corner: c = 2 gives u 0, w 1.
      const int cu = c & 1, cw = c >> 1;
      glm::vec3 corner(0.0f);
      corner[U[s]] = static_cast<float>(cu);
      corner[W[s]] = static_cast<float>(cw);
      // The middle plane differs from every corner coordinate, so a vertex with mixed-up axes
      // shows in the plane check below.
      corner[PLANE[s]] = 0.5f;
      LStyleFace face(corner, SIDES[s]);
      face.ToVerticesAndIndices();
      SCOPED_TRACE("side " + std::to_string(s) + " corner " + std::to_string(cu) + "," + std::to_string(cw));
      ASSERT_EQ(face.vertices.size(), 6u);
      // Twelve indices are four triangles over six vertices.
      ASSERT_EQ(face.indices.size(), 12u);
      float area = 0;
      // Checking each sign as well as the sum matters: the sum alone could hide a flipped triangle
      // behind an overlapping one. The expected area is the unit side less one quarter, 1 - 0.25.
      for (float a : FacingAreas(face)) {
        EXPECT_GT(a, 0.0f);
        area += a / 2;
      }
      EXPECT_FLOAT_EQ(area, 0.75f);
      for (const auto& v : face.vertices) EXPECT_EQ(v[PLANE[s]], 0.5f);
      // Every quarter is covered except the one diagonally opposite the corner (sample points off the
      // fan's diagonals).
      for (int q = 0; q < 4; ++q) {
        const int qu = q & 1, qw = q >> 1;
        // For corner (0, 0) this is only quarter 3, the one with u and w both above 0.5.
        const bool opposite = qu != cu && qw != cw;
        for (glm::vec2 p : {glm::vec2(0.13f, 0.29f), glm::vec2(0.31f, 0.17f), glm::vec2(0.37f, 0.41f)})
          EXPECT_EQ(Covers(face, p.x + 0.5f * qu, p.y + 0.5f * qw), !opposite) << "quarter " << q;
      }
    }
  }
}

// With the corner at (0, 0, 1) the missing quarter is x and y above 0.5. The corner is stored
// last, as vertex 5, and every triangle starts from it; the areas 0.25, 0.125, 0.125 and 0.25 add
// up to 0.75.
TEST(LStyleFace, MatchesTheWorkedExample) {
  LStyleFace face({0, 0, 1}, CubeSide::Front);
  face.ToVerticesAndIndices();
  const std::vector<glm::vec3> vertices = {{1, 0, 1},    {1, 0.5f, 1}, {0.5f, 0.5f, 1},
                                           {0.5f, 1, 1}, {0, 1, 1},    {0, 0, 1}};
  EXPECT_EQ(face.vertices, vertices);
  EXPECT_EQ(face.indices, (std::vector<uint32_t>{5, 0, 1, 5, 1, 2, 5, 2, 3, 5, 3, 4}));
}

TEST(FaceTemplates, TransformsKeepPiecesFacingOutward) {
  // Each piece: canonical, then turned by every direction and mirrored both ways, in every combination.
  const auto quads = [] {
    // Returned by value from a call, so each combination starts from an untouched piece; the
    // transforms change a piece in place and would otherwise pile up.
    return std::vector<QuadFace>{
        {{1, 0, 1}, {0, 1, 1}, CubeSide::Front},  {{0, 0, 0.5f}, {0.5f, 0.5f, 0.5f}, CubeSide::Back},
        {{1, 0, 0}, {1, 1, 1}, CubeSide::Right},  {{0.5f, 0.5f, 1}, {0.5f, 1, 0}, CubeSide::Left},
        {{0, 1, 0}, {1, 1, 0.5f}, CubeSide::Top}, {{1, 0.5f, 0}, {0, 0.5f, 1}, CubeSide::Bottom},
        {{0, 0, 1}, {0, 1, 0}, CubeSide::Left},   {{1, 1, 1}, {1, 0, 0}, CubeSide::Right},
    };
  };
  for (size_t i = 0; i < quads().size(); ++i) {
    for (int d = 0; d < 4; ++d) {
      for (int m = 0; m < 4; ++m) {
        QuadFace q = quads()[i];
        // The L does not depend on the quad beyond i being odd or even, which switches it between
        // the near Front and the far Right.
        LStyleFace l(i % 2 ? glm::vec3(1, 0, 1) : glm::vec3(0, 0, 1),
                     i % 2 ? CubeSide::Right : CubeSide::Front);
        for (StairFace* f : {static_cast<StairFace*>(&q), static_cast<StairFace*>(&l)}) {
          // The two bits of m select the mirrors: 0 none, 1 right-left, 2 upside down, 3 both. The
          // turn comes last, so it acts on the already mirrored piece.
          if (m & 1) f->TransferRightLeft();
          if (m & 2) f->TransferUpsideDown();
          f->TransferDirection(static_cast<BlockDirection>(d));
          f->ToVerticesAndIndices();
          for (float a : FacingAreas(*f))
            EXPECT_GT(a, 0.0f) << "piece " << i << " dir " << d << " mirror " << m;
        }
      }
    }
  }
}

TEST(QuadFace, MirrorsMapCoordinatesToOneMinus) {
  struct Case {
    const char* name;
    QuadFace face;
    bool upsideDown;  // else right-left
    // These are the start and end corners of the piece and need not be ordered by value. A front
    // quad starts at the larger x, so mirroring x 0.5..0 gives 0.5..1, and the ends are then
    // swapped to 1..0.5 to keep it facing out.
    glm::vec3 min, max;
    CubeSide side;
  } cases[] = {
      {"left on the near plane",
       {{0, 0, 1}, {0, 1, 0}, CubeSide::Left},
       false,
       {1, 0, 0},
       {1, 1, 1},
       CubeSide::Right},
      {"left on the far plane",
       {{1, 0, 1}, {1, 1, 0}, CubeSide::Left},
       false,
       {0, 0, 0},
       {0, 1, 1},
       CubeSide::Right},
      {"right on the near plane",
       {{0, 0, 0}, {0, 1, 1}, CubeSide::Right},
       false,
       {1, 0, 1},
       {1, 1, 0},
       CubeSide::Left},
      {"right on the centre plane",
       {{0.5f, 0, 0}, {0.5f, 1, 1}, CubeSide::Right},
       false,
       {0.5f, 0, 1},
       {0.5f, 1, 0},
       CubeSide::Left},
      {"half-width front",
       {{0.5f, 0, 1}, {0, 1, 1}, CubeSide::Front},
       false,
       {1, 0, 1},
       {0.5f, 1, 1},
       CubeSide::Front},
      {"full-width front",
       {{1, 0, 1}, {0, 1, 1}, CubeSide::Front},
       false,
       {1, 0, 1},
       {0, 1, 1},
       CubeSide::Front},
      {"bottom on the far plane",
       {{0, 1, 0}, {1, 1, 1}, CubeSide::Bottom},
       true,
       {1, 0, 0},
       {0, 0, 1},
       CubeSide::Top},
      {"top on the centre plane",
       {{0, 0.5f, 0}, {1, 0.5f, 1}, CubeSide::Top},
       true,
       {1, 0.5f, 0},
       {0, 0.5f, 1},
       CubeSide::Bottom},
      {"lower-half front",
       {{1, 0, 1}, {0, 0.5f, 1}, CubeSide::Front},
       true,
       {1, 0.5f, 1},
       {0, 1, 1},
       CubeSide::Front},
  };
  // Taken by non-const reference because the mirrors modify the face itself.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.upsideDown)
      c.face.TransferUpsideDown();
    else
      c.face.TransferRightLeft();
    EXPECT_EQ(c.face.min, c.min);
    EXPECT_EQ(c.face.max, c.max);
    // The side flips whenever the mirror runs along the plane axis, even on the centre plane,
    // where the coordinate 0.5 maps to itself. Front stays Front under both mirrors.
    EXPECT_EQ(c.face.cubeSide, c.side);
  }
}

TEST(FaceTemplates, TurnsAndDegeneratePieces) {
  QuadFace front({1, 0, 1}, {0, 1, 1}, CubeSide::Front);
  // Both corners fit a quarter turn about the cube's centre, x' = z and z' = 1 - x: (1, 0, 1) goes
  // to (1, 0, 0), and (0, 1, 1) to (1, 1, 1).
  front.TransferDirection(BlockDirection::RIGHT);
  EXPECT_EQ(front.cubeSide, CubeSide::Right);
  EXPECT_EQ(front.min, glm::vec3(1, 0, 0));
  EXPECT_EQ(front.max, glm::vec3(1, 1, 1));

  QuadFace flat({0, 0, 1}, {1, 0, 1}, CubeSide::Front);
  // Both corners have y 0, so the piece has no height. Conversion still emits four vertices, so a
  // caller has to ask needToDraw() to skip such a piece.
  EXPECT_FALSE(flat.needToDraw());
  flat.ToVerticesAndIndices();
  EXPECT_EQ(flat.vertices.size(), 4u);
  EXPECT_TRUE(front.needToDraw());

  // An L on the far plane x = 1 mirrors onto the near plane and keeps facing out.
  LStyleFace l({1, 0, 1}, CubeSide::Right);
  l.TransferRightLeft();
  EXPECT_EQ(l.cubeSide, CubeSide::Left);
  // Only x is mirrored, from 1 to 0; the corner keeps its z and the L stays at the same end of the
  // side.
  EXPECT_EQ(l.corner, glm::vec3(0, 0, 1));
  l.ToVerticesAndIndices();
  for (const auto& v : l.vertices) EXPECT_EQ(v.x, 0.0f);
  for (float a : FacingAreas(l)) EXPECT_GT(a, 0.0f);
}
