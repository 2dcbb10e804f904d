/*
 * Checks rotation conventions and the parent and child arithmetic of transforms with small poses
 * whose results can be worked out by hand. Each hierarchy test creates an Engine first and then
 * its scene objects, which are not handed the engine explicitly. Poses are set on one level and
 * read on another, so a cached world pose or inverse that was not refreshed shows up as a wrong
 * number. The steps inside a test build on each other, and moving one changes the expected values
 * after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Orientation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

using engine::Orientation;
using engine::SceneObject;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1; the
// absolute value accepts both.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const char* what) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << what;
}

}  // namespace

TEST(Orientation, AxesAndEulerOrderFollowTheLeftHandedFrame) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 axis;
    glm::vec3 expected;
    const char* what;
  };
  // Forward is +z and right is +x. In the fourth case the 45 degree roll about z leaves forward
  // alone, the -90 pitch lifts it to up, and the yaw about y cannot move it any more; another
  // order would give another axis. In the last, the pitch leaves right alone and the yaw then
  // swings it to -z.
  const Case cases[] = {
      {{0, 90, 0}, Orientation::FORWARD, Orientation::RIGHT, "yaw right"},
      {{90, 0, 0}, Orientation::FORWARD, {0, -1, 0}, "pitch down"},
      {{0, 0, 90}, Orientation::RIGHT, Orientation::UP, "roll"},
      // z first, then x, then y: the roll keeps forward, the pitch lifts it, the yaw swings it.
      {{-90, 90, 45}, Orientation::FORWARD, Orientation::UP, "pitch up wins over yaw"},
      {{0, 90, 90}, Orientation::RIGHT, Orientation::UP, "roll then yaw keeps up"},
      {{90, 90, 0}, Orientation::RIGHT, {0, 0, -1}, "pitch then yaw turns right backwards"},
  };
  for (const Case& c : cases) ExpectNear(Orientation::FromEuler(c.euler) * c.axis, c.expected, c.what);
}

TEST(Orientation, EulerReadsBackInZeroTo360) {
  // Negative angles have to come back as their equivalents in range, such as -30 as 330. Pitches
  // of 90 and 270 are the poles, where yaw and roll turn about the same line and many angle
  // triples mean one rotation.
  const glm::vec3 cases[] = {{10, 20, 30}, {-30, 200, -10}, {80, 359, 1},
                             {0, 0, 0},    {90, 45, 0},     {270, 10, 0}};
  for (const glm::vec3& euler : cases) {
    const glm::quat q = Orientation::FromEuler(euler);
    const glm::vec3 back = Orientation::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The upper end is excluded, so a tiny negative angle must not round up to exactly 360.
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares rotations and not angles, as a different triple may be just as right.
    ExpectSameRotation(Orientation::FromEuler(back), q, "round trip");
  }
}

TEST(Transform, WorldPoseComposesThroughTheHierarchyAndFollowsParentChanges) {
  engine::Engine engine;
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* child = SceneObject::Create("Child", &root->transform());
  // The child's local (0, 0, 1) is doubled to (0, 0, 2), turned by the yaw to (2, 0, 0) and
  // shifted by the parent to (12, 0, 0).
  root->transform().SetLocalPose({10, 0, 0}, Orientation::FromEuler({0, 90, 0}), {2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(child->transform().position(), {12, 0, 0}, "forward 1 of a yawed, doubled parent");
  ExpectNear(child->transform().forward(), Orientation::RIGHT, "child inherits the yaw");

  // The cached world pose of the child must follow a later change of the parent.
  root->transform().SetPosition({0, 5, 0});
  ExpectNear(child->transform().position(), {2, 5, 0}, "after moving the parent");

  // Undoes the parent: the offset from (0, 5, 0) is (0, 0, -4), which the inverse yaw turns to (4,
  // 0, 0) and the scale halves to (2, 0, 0).
  child->transform().SetPosition({0, 5, -4});
  ExpectNear(child->transform().localPosition(), {2, 0, 0}, "world position set through the parent");
  // The local rotation has to cancel the parent's yaw of 90, so it is -90, read back as 270.
  child->transform().SetRotation(glm::quat(1, 0, 0, 0));
  ExpectNear(child->transform().localEulerAngles(), {0, 270, 0}, "world identity under a yawed parent");
}

// The cached inverse and the skipped refresh of an unchanged value must never serve a stale pose.
TEST(Transform, CachedInverseAndUnchangedSetsFollowEveryChange) {
  engine::Engine engine;
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* middle = SceneObject::Create("Middle", &root->transform());
  SceneObject* leaf = SceneObject::Create("Leaf", &middle->transform());
  middle->transform().SetLocalPosition({1, 0, 0});
  // This call makes the inverse be computed once, so that there is an old one to go stale when the
  // root changes next.
  ExpectNear(middle->transform().InverseTransformPoint({1, 0, 0}), {0, 0, 0}, "first inverse");
  root->transform().SetLocalPose({0, 3, 0}, Orientation::FromEuler({0, 90, 0}), {2, 2, 2});
  // A transform's own world position is its local origin whatever its ancestors do; an inverse
  // from before the move would give something else.
  ExpectNear(middle->transform().InverseTransformPoint(middle->transform().position()), {0, 0, 0},
             "inverse after the grandparent moved");
  // Setting a world position converts it through the parent's inverse, here the one of middle.
  leaf->transform().SetPosition({5, 5, 5});
  ExpectNear(leaf->transform().position(), {5, 5, 5}, "world position through a cached inverse");
  // Setting the same values again keeps the pose; a later real change still reaches the leaf.
  const glm::vec3 before = leaf->transform().position();
  // Writes back exactly what is stored, on all three parts of the pose.
  middle->transform().SetLocalPosition(middle->transform().localPosition());
  middle->transform().SetLocalRotation(middle->transform().localRotation());
  middle->transform().SetLocalScale(middle->transform().localScale());
  ExpectNear(leaf->transform().position(), before, "unchanged sets");
  // Local y rises by 1 and the root's scale doubles it, so the leaf moves up by 2 although it was
  // not touched itself.
  middle->transform().SetLocalPosition({1, 1, 0});
  ExpectNear(leaf->transform().position(), before + glm::vec3(0, 2, 0), "a change after unchanged sets");
  // Negative and positive zero compare equal, so the second set may count as unchanged; both must
  // leave middle at the root's (0, 3, 0).
  middle->transform().SetLocalPosition({-0.f, 0, 0});
  middle->transform().SetLocalPosition({0, 0, 0});
  ExpectNear(middle->transform().position(), {0, 3, 0}, "zero of either sign");
}

TEST(Transform, ReparentKeepsOrResetsTheWorldPose) {
  engine::Engine engine;
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  SceneObject* item = SceneObject::Create("Item", &a->transform());
  a->transform().SetPosition({1, 2, 3});
  b->transform().SetLocalPose({-5, 0, 0}, Orientation::FromEuler({0, 180, 0}), {0.5f, 0.5f, 0.5f});
  item->transform().SetLocalPosition({1, 0, 0});

  // Keeping the world pose rewrites the local one. The offset from b is (7, 2, 3), the half turn
  // makes it (-7, 2, -3), and dividing by the scale of 0.5 gives a local position of (-14, 4, -6).
  item->transform().SetParent(&b->transform(), true);
  EXPECT_EQ(item->parent(), b);
  ExpectNear(item->transform().position(), {2, 2, 3}, "world position stays");
  ExpectNear(item->transform().lossyScale(), {1, 1, 1}, "world scale stays");
  ExpectSameRotation(item->transform().rotation(), glm::quat(1, 0, 0, 0), "world rotation stays");

  // The local position computed for b is carried over as it is, so under a, at (1, 2, 3), the
  // world position becomes (-13, 6, -3).
  item->transform().SetParent(&a->transform(), false);
  ExpectNear(item->transform().localPosition(), {-14, 4, -6}, "local kept, so world moves");
  EXPECT_EQ(a->childCount(), 1);
  EXPECT_EQ(b->childCount(), 0);

  // A move under its own descendant is refused; a move to the top makes a root.
  a->transform().SetParent(&item->transform());
  EXPECT_EQ(a->parent(), nullptr);
  // Counted after the refused move, so the difference of one comes from the item alone.
  const int roots = engine.rootCount();
  // With the second argument left out, the world pose is kept.
  item->transform().SetParent(nullptr);
  EXPECT_EQ(engine.rootCount(), roots + 1);
  ExpectNear(item->transform().position(), {-13, 6, -3}, "root keeps its world pose");
}

TEST(Transform, FindsByPathAndTurnsAxesOntoDirections) {
  engine::Engine engine;
  SceneObject* body = SceneObject::Create("Body");
  // The inner Create puts Neck under Body, and Head goes under that.
  SceneObject* head =
      SceneObject::Create("Head", &SceneObject::Create("Neck", &body->transform())->transform());
  EXPECT_EQ(body->transform().Find("Neck/Head"), &head->transform());
  EXPECT_EQ(body->transform().Find("Neck/Tail"), nullptr);
  // A path starts at the direct children and names every level, so a bare grandchild's name finds
  // nothing.
  EXPECT_EQ(body->transform().Find("Head"), nullptr);

  engine::Transform& t = head->transform();
  // The direction need not have unit length. It is horizontal, so up can stay exactly as it was.
  t.SetForward({1, 0, 1});
  ExpectNear(t.forward(), glm::normalize(glm::vec3(1, 0, 1)), "forward set");
  ExpectNear(t.up(), Orientation::UP, "forward set keeps up");
  t.SetUp({0, 0, -1});
  ExpectNear(t.up(), {0, 0, -1}, "up set");
  t.SetRight({0, 1, 0});
  ExpectNear(t.right(), {0, 1, 0}, "right set");

  t.SetRotation(glm::quat(1, 0, 0, 0));
  t.Rotate({0, 90, 0});
  // After the yaw, forward is +x and right is -z. Pitching about that right axis tips forward
  // straight down; pitching about the world's x axis would have left it at +x.
  t.Rotate({90, 0, 0});  // about its own (already turned) right axis
  ExpectNear(t.forward(), {0, -1, 0}, "rotations about own axes");
  ExpectNear(t.right(), {0, 0, -1}, "own right after the yaw");
}
