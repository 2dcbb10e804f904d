/*
 * Checks how VEComponent and TransformEx attach objects to each other and turn them, using real
 * scene objects under a local engine. A small component that creates one child in its init step
 * serves as the subject, so that layer changes can be followed down to a grandchild. Each test
 * sets a pose or layer first and then reads back what parenting, child creation or rotation made
 * of it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "frame/TransformEx.h"
#include "frame/VEComponent.h"

using engine::SceneObject;
using engine::Transform;

namespace {

class Part : public VEComponent {
 public:
  // The base init runs before the child is made. Until this method has been called head stays
  // null, which the tests use to tell whether a component was initialised.
  void InitVEComponent() override {
    VEComponent::InitVEComponent();
    head = CreateChild("Head");
  }
  Transform* head = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f) << actual.x << "," << actual.y << "," << actual.z;
}

}  // namespace

TEST(VEComponent, ParentNormalisesAndTakesTheLayerWhileSimpleParentKeepsPoseAndLayer) {
  engine::Engine engine;
  Transform* hall = &SceneObject::Create("Hall")->transform();
  hall->SetPosition({10, 0, 0});
  hall->sceneObject()->SetLayer(14);
  Part* part = SceneObject::Create("Part")->AddComponent<Part>();
  part->InitVEComponent();
  part->position({1, 2, 3});
  part->euler({0, 45, 0});
  part->scale({3, 3, 3});
  part->head->sceneObject()->SetActive(false);

  // The world pose must survive although the new parent stands 10 units along x, and the layer
  // stays 0 instead of becoming 14.
  part->simpleParent(hall);
  EXPECT_EQ(part->parent(), hall);
  ExpectNear(part->position(), {1, 2, 3});
  ExpectNear(part->euler(), {0, 45, 0});
  EXPECT_EQ(part->layer(), 0);

  part->parent(hall);
  EXPECT_EQ(part->localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(part->scale(), glm::vec3(1.0f));
  ExpectNear(part->localEuler(), {0, 0, 0});
  EXPECT_EQ(part->layer(), 14);
  EXPECT_EQ(part->head->sceneObject()->layer(), 14);  // inactive child too

  part->layer(9);
  EXPECT_EQ(part->head->sceneObject()->layer(), 9);
  EXPECT_EQ(hall->sceneObject()->layer(), 14);
  EXPECT_EQ(static_cast<Transform*>(*part), &part->sceneObject()->transform());
  EXPECT_EQ(part->firstChild(), part->head);
  EXPECT_EQ(TransformEx::CreateChild(part->head, "Eye")->parent()->sceneObject()->name(), "Head");
  EXPECT_EQ(part->head->GetChild(0)->sceneObject()->layer(), 9);
}

TEST(VEComponent, CreateChildVariantsNameLayerAndPlaceTheChild) {
  engine::Engine engine;
  Part* owner = SceneObject::Create("Owner")->AddComponent<Part>();
  owner->InitVEComponent();
  owner->layer(12);
  owner->scale({2, 2, 2});

  Part* unnamed = owner->CreateChild<Part>();
  EXPECT_EQ(unnamed->sceneObject()->name(), "C");
  EXPECT_EQ(unnamed->sceneObject()->layer(), 12);
  EXPECT_EQ(unnamed->sceneObject()->transform().localScale(), glm::vec3(1.0f));
  unnamed->InitVEComponent();  // not initialised by CreateChild
  EXPECT_NE(unnamed->head, nullptr);

  Part* named = owner->CreateChild<Part>("Arm");
  EXPECT_EQ(named->sceneObject()->name(), "Arm");
  Part* placed = TransformEx::CreateChild<Part>(*owner, "Leg", glm::vec3(0, -1, 0));
  placed->InitVEComponent();
  // The offset is local to the owner, whose scale is 2, so -1 on y lands at -2 in the world.
  ExpectNear(placed->position(), {0, -2, 0});
  EXPECT_EQ(TransformEx::CreateChild(*owner, "Tag", {1, 0, 0})->localPosition(), glm::vec3(1, 0, 0));

  placed->forward({-1, 0, 0});
  ExpectNear(placed->forward(), {-1, 0, 0});
  // Turning forward from +z to -x is a quarter turn about y, and the same turn carries right from
  // +x to +z.
  ExpectNear(placed->right(), {0, 0, 1});
  placed->up({1, 0, 0});
  ExpectNear(placed->up(), {1, 0, 0});
  placed->rotation(glm::quat(1, 0, 0, 0));
  placed->RotateArroundSelf({0, 90, 0});
  placed->RotateArroundSelf({0, 0, 90});  // about the turned forward axis
  // The yaw takes right to -z and forward to +x; the roll about that new forward then lifts right
  // to +y and leaves forward alone.
  ExpectNear(placed->right(), {0, 1, 0});
  ExpectNear(placed->forward(), {1, 0, 0});

  VEComponent* bare = owner->CreateChild<VEComponent>("Bare");
  bare->InitVEComponent();
  EXPECT_EQ(bare->firstChild(), nullptr);
}
