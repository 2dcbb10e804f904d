/*
 * Drives the controls the way a player would, through queued pointer, key and text input, and
 * checks their values, events and looks. Queued input takes effect when a frame is stepped, so a
 * Step comes between a queued action and its check; setters called directly show their result at
 * once. The fixture supplies the root, the pointer helpers and Make.
 */
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

TEST_F(UiFixture, SliderFollowsPressAndDragAndClampsToItsEnds) {
  UISprite* background = Make<UISprite>(top(), "slider", {0, 0}, {400, 40}, 1);
  UISprite* fill =
      Make<UISprite>(&background->sceneObject()->transform(), "fill", {0, 0}, {392, 32}, 2, false);
  fill->SetAtlas(TestAtlas());
  fill->SetSpriteName("Box");
  fill->SetType(UISprite::Type::Sliced);
  auto* slider = background->sceneObject()->AddComponent<UISlider>();
  slider->SetForeground(fill);
  std::vector<float> changes;
  slider->onChange.Add([&](float v) { changes.push_back(v); });

  // The slider is 400 wide around 0, so x runs from -200 to 200: -100 gives 0.25 and 100 gives
  // 0.75.
  Down({-100, 0});  // a quarter along
  Step();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Move({100, 0});
  Step();
  Move({900, 0});  // far past the end
  Step();
  Up({900, 0});
  Step();
  EXPECT_EQ(slider->value(), 1.f);
  // The three changes are 0.25, 0.75 and 1. Releasing at the clamped end adds no fourth.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[1], 0.75f, 1e-4f);

  // A sliced fill shrinks from the right and keeps its left edge.
  slider->SetValue(0.5f);
  EXPECT_EQ(fill->width(), 196);
  // At half value the fill is 392 / 2 = 196 wide, so its centre has to move to -98 for the left
  // edge to stay at -196.
  EXPECT_NEAR(fill->transform()->localPosition().x - 98.f, -196.f, 1e-3f);
  slider->SetValue(0.5f);
  EXPECT_EQ(changes.size(), 4u) << "setting the same value raises nothing";
}

TEST_F(UiFixture, TogglesFlipOnClickAndGroupsKeepOneOn) {
  struct Made {
    UIToggle* toggle;
    Widget* mark;
  };
  auto make = [&](const std::string& name, float x, int group) {
    Widget* box = Make(top(), name, {x, 0}, {50, 50}, 1);
    Widget* mark = Make(&box->sceneObject()->transform(), "mark", {0, 0}, {50, 50}, 2, false);
    auto* toggle = box->sceneObject()->AddComponent<UIToggle>();
    toggle->SetActiveSprite(mark);
    toggle->SetGroup(group);
    return Made{toggle, mark};
  };
  // Group 0 means no group, so this toggle can be switched off by a second tap. The other two
  // share group 7, where a tap can move the choice but not clear it.
  Made check = make("check", -300, 0);
  Made left = make("left", 0, 7);
  Made right = make("right", 100, 7);
  std::vector<std::string> events;
  for (auto [name, made] : {std::pair{"check", check}, {"left", left}, {"right", right}})
    made.toggle->onChange.Add(
        [&events, name = name](bool on) { events.push_back(std::string(name) + (on ? " on" : " off")); });

  EXPECT_EQ(check.mark->alpha(), 0.f) << "starts off, its mark hidden";
  Tap({-300, 0});
  EXPECT_TRUE(check.toggle->value());
  EXPECT_EQ(check.mark->alpha(), 1.f);
  Tap({-300, 0});
  EXPECT_FALSE(check.toggle->value());

  Tap({0, 0});
  Tap({100, 0});
  Tap({100, 0});  // the one that is on stays on
  EXPECT_FALSE(left.toggle->value());
  EXPECT_TRUE(right.toggle->value());
  // The toggle that loses its place reports off before the new one reports on, and the repeated
  // tap on the right one reports nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"check on", "check off", "left on", "left off", "right on"}));
}

TEST_F(UiFixture, ButtonsTintWhenPressedAndDisabledAndDisabledOnesDoNotClick) {
  UISprite* sprite = Make<UISprite>(top(), "button", {0, 0}, {180, 80}, 1);
  sprite->SetAtlas(TestAtlas());
  sprite->SetSpriteName("Box");
  auto* button = sprite->sceneObject()->AddComponent<UIButton>();
  button->SetPressedSprite("Bar");
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Down({0, 0});
  Step();
  EXPECT_EQ(sprite->spriteName(), "Bar");
  EXPECT_LT(sprite->color().r, 1.f);
  Up({0, 0});
  Step();
  EXPECT_EQ(sprite->spriteName(), "Box");
  // An exact comparison: one step after the release the tint must be gone completely.
  EXPECT_EQ(sprite->color(), glm::vec4(1.f));
  EXPECT_EQ(clicks, 1);
  button->SetIsEnabled(false);
  // Checked without a Step, so the disabled colour has to be applied by the setter itself.
  EXPECT_EQ(sprite->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  button->SetIsEnabled(true);
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, InputsTakeValidatedTextUpToTheirLimitAndSubmitOnReturn) {
  Widget* field = Make(top(), "field", {0, 0}, {300, 50}, 1);
  UILabel* label = Make<UILabel>(&field->sceneObject()->transform(), "L", {0, 0}, {280, 40}, 2, false);
  label->SetSupportEncoding(true);
  auto* input = field->sceneObject()->AddComponent<UIInput>();
  input->SetLabel(label);
  input->SetCharacterLimit(6);
  std::vector<std::string> submitted;
  input->onSubmit.Add([&](const std::string& v) { submitted.push_back(v); });

  // This text must be dropped and not kept for later, or it would turn up in the value once the
  // field is selected.
  Input::QueueText("ignored");  // not selected yet
  Step();
  EXPECT_EQ(input->value(), "");
  Tap({0, 0});
  EXPECT_TRUE(input->isSelected());
  EXPECT_FALSE(label->supportEncoding()) << "typed brackets show as typed";

  Input::QueueText("[ab]\x01é");
  Step();
  EXPECT_EQ(input->value(), "[ab]é") << "control characters refused";
  // The value has five characters but six bytes, as é takes two in UTF-8. A limit counted in bytes
  // would refuse the x as well.
  Input::QueueText("xyz");
  Step();
  EXPECT_EQ(input->value(), "[ab]éx") << "six characters, counted as characters, not bytes";
  Input::QueueKey(KeyCode::Backspace, true);
  Step();
  Input::QueueKey(KeyCode::Backspace, false);
  EXPECT_EQ(input->value(), "[ab]é");
  // The label shows a caret after the text while the field is selected; it is not part of the
  // value.
  EXPECT_EQ(label->text(), "[ab]é|");
  Input::QueueKey(KeyCode::Return, true);
  Step();
  Input::QueueKey(KeyCode::Return, false);
  Step();
  EXPECT_EQ(submitted, (std::vector<std::string>{"[ab]é"}));
  EXPECT_FALSE(input->isSelected());
  EXPECT_TRUE(label->supportEncoding()) << "markup back as it was";

  struct Case {
    UIInput::Validation validation;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {UIInput::Validation::Integer, "-12-a3", "-123"},
      {UIInput::Validation::Float, "1.5.2", "1.52"},
      {UIInput::Validation::Alphanumeric, "a b_9!", "ab9"},
      {UIInput::Validation::Username, "Bo_b 7", "bo_b7"},
      {UIInput::Validation::Name, "Ann O'B1", "Ann O'B"},
  };
  // 0 lifts the limit. The expected name below has seven characters and would be cut by the
  // earlier limit of 6.
  input->SetCharacterLimit(0);
  // Characters are judged one at a time, and a refused one is skipped without ending the text. A
  // minus counts only at the start, so -12-a3 becomes -123, and a second point is dropped.
  // Username turns capitals into small letters instead of refusing them.
  for (const Case& c : cases) {
    input->SetValue("");
    input->SetValidation(c.validation);
    input->Insert(c.typed);
    EXPECT_EQ(input->value(), c.expected) << c.typed;
  }
  input->SetValidation(UIInput::Validation::None);
  // A validator returns the character to insert, or 0 to refuse it.
  input->SetValidator([](const std::string&, char32_t c) { return c == U'x' ? char32_t(0) : c; });
  input->SetValue("");
  input->Insert("axbx");
  EXPECT_EQ(input->value(), "ab");

  input->SetInputType(UIInput::InputType::Password);
  input->SetValue("pässword");
  // One star per character: pässword has eight characters in nine bytes.
  EXPECT_EQ(label->text(), "********");
  input->SetCharacterLimit(3);
  EXPECT_EQ(input->value(), "päs") << "a lower limit cuts the value";
}

TEST_F(UiFixture, ScrollViewsClipTheirItemsAndScrollWithinTheirContent) {
  // A 300-high view showing 100-high items stacked downwards from its top: items 0..2 are visible.
  Widget* frame = Make(top(), "frame", {0, 0}, {200, 300}, 1, false);
  SceneObject* viewObject = SceneObject::Create("ScrollView", &frame->sceneObject()->transform());
  auto* panel = viewObject->AddComponent<UIPanel>();
  panel->SetDepth(1);
  panel->SetClipping(UIPanel::Clipping::SoftClip);
  panel->SetClipRegion({0, 0}, {200, 300});
  auto* view = viewObject->AddComponent<UIScrollView>();
  // Off at first, so that the positions after a drag are exact and do not drift on.
  view->SetMomentum(false);
  for (int i = 0; i < 6; ++i) {
    Widget* item = Make(&viewObject->transform(), "item" + std::to_string(i), {0, 100.f - 100.f * float(i)},
                        {200, 100}, 2);
    item->sceneObject()->AddComponent<UIDragScrollView>();
  }
  auto hitName = [&](glm::vec2 at) {
    UIBoxCollider* hit = UIRoot::Raycast(Pixel(at));
    return hit ? hit->sceneObject()->name() : std::string("none");
  };
  // The view reaches from -150 to 150. item0 covers 50 to 150, while item3 covers -250 to -150 and
  // so lies below the clip.
  EXPECT_EQ(hitName({0, 120}), "item0");
  EXPECT_EQ(hitName({0, -200}), "none") << "item3 is clipped away";

  // Drag the content up by 150: item1 is at the top, item4 comes into the view.
  Stroke({{0, -100}, {0, -90}, {0, 50}});
  EXPECT_NEAR(viewObject->transform().localPosition().y, 150.f, 1e-3f);
  // The clip offset moves against the content by the same amount, which keeps the visible window
  // still on the screen. item1 now covers 100 to 200 and item4 -200 to -100.
  EXPECT_NEAR(panel->clipOffset().y, -150.f, 1e-3f);
  EXPECT_EQ(hitName({0, 120}), "item1");
  EXPECT_EQ(hitName({0, -140}), "item4");

  // Dragging far beyond either end stops at it.
  view->MoveRelative({0, 1000, 0});
  EXPECT_NEAR(viewObject->transform().localPosition().y, 300.f, 1e-3f)
      << "the last item's bottom at the bottom";
  view->MoveRelative({0, -5000, 0});
  EXPECT_NEAR(viewObject->transform().localPosition().y, 0.f, 1e-3f);
  view->MoveRelative({40, 0, 0});
  EXPECT_EQ(viewObject->transform().localPosition().x, 0.f) << "vertical only";

  // With momentum the content glides on after a quick flick, slower each frame, and stops at the end.
  view->SetMomentum(true);
  Stroke({{0, 0}, {0, 20}, {0, 40}});
  const float released = viewObject->transform().localPosition().y;
  EXPECT_GT(released, 40.f) << "already gliding in the release frame";
  Step();
  const float next = viewObject->transform().localPosition().y;
  Step();
  EXPECT_GT(next, released);
  EXPECT_LT(viewObject->transform().localPosition().y - next, next - released) << "slowing down";
  for (int i = 0; i < 60; ++i) Step();
  // An exact zero: the glide has to come to a real stop within 60 frames and not just become ever
  // slower.
  EXPECT_EQ(view->velocity(), glm::vec3(0.f));
  EXPECT_LE(viewObject->transform().localPosition().y, 300.f + 1e-3f);
}
