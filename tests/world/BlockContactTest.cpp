/*
 * Checks the collision geometry in tables of named cases: the push that frees a capsule from a
 * box, the choice between two contacts, the point where a ray meets a unit cube, and the final
 * position of a character on a map. The first three tests call the geometry functions directly.
 * The last one registers blocks, places one in a map and lets MapPhysical move a FakeCollider, so
 * it also covers how single contacts are combined into a movement.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "FakeBlocks.h"
#include "TestCubes.h"
#include "world/BlocksManager.h"
#include "world/MapPhysical.h"

namespace {

constexpr float R = 0.4f;  // the collider's default radius; its axis runs 0.4..1.25 above the foot

// delta is the push that takes the capsule out of the box; it is compared only when contact is
// true.
struct ContactCase {
  const char* name;
  glm::vec3 boxMin, boxMax, foot;
  bool contact;
  glm::vec3 delta;
};

}  // namespace

TEST(Contact, CapsuleAgainstBox) {
  const glm::vec3 o(0.0f), one(1.0f);
  // Touching at exactly one radius is no contact. When the axis itself enters the box, the nearest
  // face decides: a foot at (0.9, 0.2, 0.5) puts the axis end at y = 0.6, which is 0.4 below the
  // top but 0.1 from the side x = 1, so the push is 0.1 + 0.4 along x. In the ceiling case the
  // axis ends at 0.8 + 1.25 = 2.05, which is 0.05 inside, so the push is 0.45 down.
  const ContactCase cases[] = {
      {"axis 0.3 from a side", o, one, {1.3f, 0, 0.5f}, true, {0.1f, 0, 0}},
      {"axis a radius from a side", {R, 0, 0}, {1, 1, 1}, {0, 0, 0.5f}, false, {}},
      {"sphere 0.1 into the top", o, one, {0.5f, 0.9f, 0.5f}, true, {0, 0.1f, 0}},
      // The axis point reaches the box: out through the face of least penetration, plus the radius.
      {"axis end on the top face", o, one, {0.5f, 0.6f, 0.5f}, true, {0, R, 0}},
      {"axis end sunk into a floor", o, one, {0.5f, 0.5f, 0.5f}, true, {0, 0.1f + R, 0}},
      {"sunk deeper than a side is near", o, one, {0.9f, 0.2f, 0.5f}, true, {0.1f + R, 0, 0}},
      {"head in a ceiling", {0, 2, 0}, {1, 3, 1}, {0.5f, 0.8f, 0.5f}, true, {0, -(0.05f + R), 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCollider collider(c.foot);
    const auto contact = Block::GetContactBlockCharacter(c.boxMin, c.boxMax, collider);
    ASSERT_EQ(contact.has_value(), c.contact);
    if (!contact) continue;
    EXPECT_NEAR(glm::distance(contact->delta(), c.delta), 0.0f, 1e-5f);
    EXPECT_NEAR(contact->sqrDistance(), glm::dot(c.delta, c.delta), 1e-5f);
  }
}

// Contacts are ranked by depth first. At equal depth both Max and Min take the higher block point,
// and in a full tie both return the second argument, so there the order of arguments matters.
TEST(Contact, MaxAndMinTies) {
  const Contact deep({0, 0, 0}, {0, -0.3f, 0});
  const Contact shallowHigh({0, 2, 0}, {0, 1.9f, 0});
  const Contact shallowLow({5, 1, 0}, {5, 0.9f, 0});
  const Contact shallowLowTwin({7, 1, 0}, {7, 0.9f, 0});  // equal depth and height, elsewhere
  struct Case {
    const char* name;
    const Contact &a, &b, &max, &min;
  } cases[] = {
      {"deeper wins Max, shallower Min", deep, shallowHigh, deep, shallowHigh},
      {"the same, swapped", shallowHigh, deep, deep, shallowHigh},
      {"equal depth: higher block point", shallowLow, shallowHigh, shallowHigh, shallowHigh},
      {"equal depth, swapped", shallowHigh, shallowLow, shallowHigh, shallowHigh},
      {"full tie: the second", shallowLow, shallowLowTwin, shallowLowTwin, shallowLowTwin},
      {"full tie, swapped", shallowLowTwin, shallowLow, shallowLow, shallowLow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Contact::Max(c.a, c.b).blockPoint, c.max.blockPoint);
    EXPECT_EQ(Contact::Min(c.a, c.b).blockPoint, c.min.blockPoint);
  }
  // An empty optional loses to a contact, so a running maximum can start out empty.
  EXPECT_EQ(Contact::Max(std::optional<Contact>(), std::optional<Contact>(deep))->blockPoint,
            deep.blockPoint);
  // Coinciding points have no direction; the normal is zero instead of the NaN that normalizing a
  // zero vector would give.
  EXPECT_EQ(Contact({1, 1, 1}, {1, 1, 1}).normal(), glm::vec3(0.0f));
}

TEST(Block, RayAgainstTheUnitCube) {
  const PlainCube cube(1);
  WorldMapMeta meta{"Ray", {0, 0, 0}, {15, 15, 15}};
  const MapData map(meta);
  // In the edge cases the ray reaches two faces at the same moment, and the order x, z, y settles
  // which normal is reported. A start inside the cube gives no hit, but a start on a face does, at
  // the starting point itself.
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    bool hit;
    glm::vec3 position, normal;
  } cases[] = {
      {"from above", {0.5f, 5.5f, 0.5f}, {0, -1, 0}, true, {0.5f, 1, 0.5f}, {0, 1, 0}},
      {"start inside", {0.5f, 0.5f, 0.5f}, {0, -1, 0}, false, {}, {}},
      {"x/z edge: x first", {-1, 0.5f, -1}, {1, 0, 1}, true, {0, 0.5f, 0}, {-1, 0, 0}},
      {"z/y edge: z before y", {0.5f, -1, -1}, {0, 1, 1}, true, {0.5f, 0, 0}, {0, 0, -1}},
      {"start on a face, leaving", {1, 0.5f, 0.5f}, {1, 0, 0}, true, {1, 0.5f, 0.5f}, {1, 0, 0}},
      {"miss", {2, 2, 2}, {1, 0, 0}, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit =
        cube.GetIntersectionOfRay(map, {0, 0, 0}, DataBlock(1, 0), engine::Ray(c.origin, c.direction));
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!hit) continue;
    EXPECT_TRUE(hit->isRaycasted);
    EXPECT_NEAR(glm::distance(hit->position, c.position), 0.0f, 1e-5f);
    EXPECT_EQ(hit->normal, c.normal);
  }
}

// The box rule inside the character resolution: walls push sideways, low edges lift, and a fall faster
// than the radius per step still lands on the floor.
TEST(Block, CapsuleResolutionAgainstCubes) {
  PlainCube stone(1);
  FakeBoxBlock slab(44, glm::vec3(1.0f, 0.5f, 1.0f));
  // Both blocks are locals registered by pointer; the Reset at the end clears the manager before
  // they are destroyed.
  BlocksManager::SetBlock(&stone);
  BlocksManager::SetBlock(&slab);
  // The wall at x = 11 is 0.3 from the axis, so the foot moves back 0.1 to 10.6. On the slab the
  // lower sphere comes to rest on the edge at height 10.5: its centre is sqrt(0.4² - 0.3²) =
  // sqrt(0.07) above the edge, and the foot is 0.4 below the centre. In the falls the axis starts
  // 0.1 or 0.4 under the floor's top, still nearer than the sides at 0.5, so both end at y = 10.
  struct Case {
    const char* name;
    Vector3i cell;
    uint8_t id;
    glm::vec3 foot, expected;
  } cases[] = {
      {"into a wall", {11, 10, 10}, 1, {10.7f, 10, 10.5f}, {10.6f, 10, 10.5f}},
      {"onto a low edge",
       {11, 10, 10},
       44,
       {10.7f, 10, 10.5f},
       {10.7f, 10.5f - 0.4f + std::sqrt(0.07f), 10.5f}},
      {"fast fall, axis sunk", {10, 9, 10}, 1, {10.5f, 9.5f, 10.5f}, {10.5f, 10, 10.5f}},
      {"fast fall, axis deep", {10, 9, 10}, 1, {10.5f, 9.2f, 10.5f}, {10.5f, 10, 10.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new map per case keeps the block of the previous case out of the way.
    WorldMapMeta meta{"Contact", {0, 0, 0}, {63, 63, 63}};
    MapData map(meta);
    map.SetBlock(c.cell, DataBlock(c.id, 0));
    FakeCollider collider(c.foot);
    MapPhysical::CheckCollisionWithCharacter(map, collider);
    EXPECT_NEAR(glm::distance(collider.foot, c.expected), 0.0f, 1e-4f)
        << collider.foot.x << " " << collider.foot.y << " " << collider.foot.z;
    EXPECT_FALSE(collider.points.empty());
  }
  BlocksManager::Reset();
}
