#include <string>
#include <vector>

#include "engine/ui/UIEventListener.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Records the notifications an object receives.
struct Journal {
  std::vector<std::string> lines;
  void Watch(Widget* widget) {
    const std::string name = widget->sceneObject()->name();
    auto* listener = UIEventListener::Get(widget->sceneObject());
    listener->onPress.Add(
        [this, name](const TouchEvent&, bool down) { lines.push_back(name + (down ? " down" : " up")); });
    listener->onClick.Add([this, name](const TouchEvent&) { lines.push_back(name + " click"); });
    listener->onDrag.Add([this, name](const TouchEvent& t) {
      lines.push_back(name + " drag " + std::to_string(int(t.delta.x)) + "," +
                      std::to_string(int(t.delta.y)) + " units " + std::to_string(int(t.virtualDelta.x)) +
                      "," + std::to_string(int(t.virtualDelta.y)));
    });
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(UiFixture, TouchesGoToTheHighestRootThenPanelDepthThenWidgetDepth) {
  // Two overlapping widgets on the lower root, one on a higher root, and panels reordering.
  Widget* low = Make(top(), "low", {0, 0}, {200, 200}, 5);
  Widget* high = Make(top(), "high", {0, 0}, {100, 100}, 9);
  Journal journal;
  journal.Watch(low);
  journal.Watch(high);

  struct Case {
    const char* what;
    glm::vec2 at;
    const char* expected;
  };
  const Case cases[] = {
      {"the deeper widget wins where both are", {0, 0}, "high"},
      {"only the larger one is there", {80, 80}, "low"},
      {"nothing is there", {300, 300}, nullptr},
  };
  for (const Case& c : cases) {
    UIBoxCollider* hit = UIRoot::Raycast(Pixel(c.at));
    if (c.expected == nullptr)
      EXPECT_EQ(hit, nullptr) << c.what;
    else
      ASSERT_TRUE(hit && hit->sceneObject()->name() == c.expected) << c.what;
  }

  // A panel of higher depth lifts a low-depth widget over the others.
  SceneObject* raised = SceneObject::Create("raised", top());
  raised->AddComponent<UIPanel>()->SetDepth(3);
  Make(&raised->transform(), "onPanel", {0, 0}, {50, 50}, 0);
  EXPECT_EQ(UIRoot::Raycast(Pixel({0, 0}))->sceneObject()->name(), "onPanel");

  // Panels of equal depth stack in tree order, whatever the depths of the widgets on them: the later
  // one draws on top, so it takes the touch.
  SceneObject* first = SceneObject::Create("first", top());
  first->AddComponent<UIPanel>()->SetDepth(3);
  Make(&first->transform(), "deepOnFirst", {0, 0}, {50, 50}, 50);
  SceneObject* second = SceneObject::Create("second", top());
  second->AddComponent<UIPanel>()->SetDepth(3);
  Make(&second->transform(), "shallowOnSecond", {0, 0}, {50, 50}, 1);
  EXPECT_EQ(UIRoot::Raycast(Pixel({0, 0}))->sceneObject()->name(), "shallowOnSecond");
  first->SetActive(false);
  second->SetActive(false);

  // Invisible (alpha 0.001 or less) and inactive widgets take nothing.
  raised->GetComponent<UIPanel>()->SetAlpha(0.001f);
  EXPECT_EQ(UIRoot::Raycast(Pixel({0, 0}))->sceneObject()->name(), "high");
  high->sceneObject()->SetActive(false);
  EXPECT_EQ(UIRoot::Raycast(Pixel({0, 0}))->sceneObject()->name(), "low");
  high->sceneObject()->SetActive(true);

  // A higher root takes the touch even with a lower widget depth; an untouchable root does not.
  UIRoot* over = MakeRoot("Over", 2);
  Make(&over->sceneObject()->transform(), "cover", {0, 0}, {40, 40}, 0);
  EXPECT_EQ(UIRoot::Raycast(Pixel({0, 0}))->sceneObject()->name(), "cover");
  over->SetTouchable(false);
  EXPECT_EQ(UIRoot::Raycast(Pixel({0, 0}))->sceneObject()->name(), "high");
  over->SetTouchable(true);
  EXPECT_EQ(UIRoot::Raycast(Pixel({100, 0}))->sceneObject()->name(), "low")
      << "outside the cover it falls through";

  over->SetTouchable(false);
  Tap({0, 0});
  EXPECT_EQ(journal.Take(), (Lines{"high down", "high up", "high click"}));
}

TEST_F(UiFixture, PressDragAndClickFollowTheTouch) {
  Screen::SetSize(2048, 1536);  // two pixels per interface unit
  Widget* pad = Make(top(), "pad", {0, 0}, {300, 300}, 1);
  Widget* other = Make(top(), "other", {400, 0}, {100, 100}, 1);
  Journal journal;
  journal.Watch(pad);
  journal.Watch(other);

  // Drags arrive with pixel and unit deltas once the touch passed the drag threshold, on the pressed
  // object even outside it; releasing elsewhere is no click.
  Stroke({{0, 0}, {1, 0} /* 2 pixels: under the threshold */, {11, 0}, {11, 15}, {400, 0}});
  EXPECT_EQ(journal.Take(), (Lines{"pad down", "pad drag 20,0 units 10,0", "pad drag 0,30 units 0,15",
                                   "pad drag 778,-30 units 389,-15", "pad up"}));

  // A touch that wanders and comes back is no click either (past the click threshold).
  Stroke({{0, 0}, {100, 0}, {0, 0}});
  EXPECT_EQ(journal.Take(),
            (Lines{"pad down", "pad drag 200,0 units 100,0", "pad drag -200,0 units -100,0", "pad up"}));

  // Press and release in the same frame still give press, release and click, in order; two fingers
  // press two objects independently.
  Down({0, 0});
  Up({0, 0});
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"pad down", "pad up", "pad click"}));
  Down({0, 0}, 1);
  Down({400, 0}, 2);
  Step();
  Up({400, 0}, 2);
  Step();
  Up({0, 0}, 1);
  Step();
  EXPECT_EQ(journal.Take(),
            (Lines{"pad down", "other down", "other up", "other click", "pad up", "pad click"}));
  EXPECT_NEAR(UIRoot::lastWorldPosition().x, 0.f, 0.01f);
}

TEST_F(UiFixture, AWidgetHiddenOrDestroyedWhilePressedGetsNoClick) {
  Widget* button = Make(top(), "button", {0, 0}, {100, 100}, 1);
  Journal journal;
  journal.Watch(button);
  Down({0, 0});
  Step();
  button->sceneObject()->SetActive(false);
  Up({0, 0});
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"button down"}));
  button->sceneObject()->SetActive(true);
  Down({0, 0});
  Step();
  SceneObject::Destroy(button->sceneObject());
  Step();
  Up({0, 0});
  Step();  // nothing to deliver to; must not touch the freed object
  EXPECT_EQ(journal.Take(), (Lines{"button down"}));
}

TEST(InputState, KeysAndTouchesChangeOnlyWhenAFrameAppliesTheQueue) {
  Input::Reset();
  Input::QueueKey(KeyCode::W, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "queued, not applied";
  Input::Update();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  Input::Update();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "down only in its frame";
  Input::QueueKey(KeyCode::W, false);
  Input::QueueText("hé");
  Input::Update();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_EQ(Input::inputString(), "hé");

  Input::QueueTouch(3, TouchPhase::Moved, {5, 5});  // not down: dropped
  Input::QueueTouch(3, TouchPhase::Began, {10, 10});
  Input::QueueTouch(3, TouchPhase::Moved, {14, 13});
  Input::Update();
  ASSERT_EQ(Input::touchEvents().size(), 2u);
  ASSERT_EQ(Input::touches().size(), 1u);
  EXPECT_EQ(Input::touches()[0].deltaPosition, glm::vec2(4, 3));
  Input::Update();
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
  Input::QueueTouch(3, TouchPhase::Ended, {14, 13});
  Input::Update();
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended) << "a lifted finger stays listed for its frame";
  Input::Update();
  EXPECT_TRUE(Input::touches().empty());
  Input::Reset();
}
