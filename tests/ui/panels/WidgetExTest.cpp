/*
 * Checks the helpers that compute rectangles and build widgets by reading back geometry, depth,
 * font and colour. A rectangle is its lower-left corner and size, measured from the centre of the
 * parent, and a created widget sits at the centre of its rectangle. Composite widgets stack their
 * parts above the depth passed in, so expected depths are offsets from that argument. The button
 * tests also tap what they built and count clicks.
 */
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "frame/HexColors.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;
using paneltest::PanelsFixture;

namespace {

// All table rows fail on these same lines, so what is needed to tell which row it was.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
  EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
  EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

// The tint of a disabled button's icon and captions: half brightness, full opacity.
const glm::vec4 GREY{0.5f, 0.5f, 0.5f, 1.f};
const glm::vec4 WHITE{1.f};

}  // namespace

TEST_F(PanelsFixture, RectOperationsWorkInTheWidgetsCentreOriginSpace) {
  engine::Widget* w = WidgetEx::CreateWidget(top(), 0, {-512, -384, 1024, 768});
  // An odd size puts the centre between whole units: 181 wide starts at -90.5, which must not be
  // rounded.
  engine::Widget* odd = WidgetEx::CreateWidget(top(), 0, {0, 0, 181, 81});
  struct Case {
    const char* what;
    Rect actual, expected;
  };
  // The four distances come in the order left, right, bottom, top. ShrinkRect measures each
  // inwards from its own edge; the one-sided forms measure both distances along their axis from
  // the named side. ShrinkTop(w, 10, 30, 80, 20) has its lower edge at 384 - 80 = 304, is 80 - 20
  // = 60 high and 1024 - 10 - 30 = 984 wide. ShrinkRight(w, 180, 12, 4, 4) starts at 512 - 180 =
  // 332 and is 168 wide.
  const std::vector<Case> cases = {
      {"full", WidgetEx::FullRect(w), {-512, -384, 1024, 768}},
      {"full of an odd size keeps the half unit", WidgetEx::FullRect(odd), {-90.5f, -40.5f, 181, 81}},
      {"inset on every side", WidgetEx::ShrinkRect(w, 12), {-500, -372, 1000, 744}},
      {"inset per side", WidgetEx::ShrinkRect(w, 1, 2, 3, 4), {-511, -381, 1021, 761}},
      {"middle ignores the size", WidgetEx::ShrinkMiddle(odd, 480, 40), {-240, -20, 480, 40}},
      {"top strip of 80", WidgetEx::ShrinkTop(w, 0, 0, 80, 0), {-512, 304, 1024, 80}},
      {"top band from 20 to 80 down", WidgetEx::ShrinkTop(w, 10, 30, 80, 20), {-502, 304, 984, 60}},
      {"bottom strip of 80", WidgetEx::ShrinkBottom(w, 0, 0, 0, 80), {-512, -384, 1024, 80}},
      {"bottom band from 10 to 38 up", WidgetEx::ShrinkBottom(w, 5, 5, 10, 38), {-507, -374, 1014, 28}},
      {"left strip of 180 leaving 4 at the bottom",
       WidgetEx::ShrinkLeft(w, 0, 180, 4, 0),
       {-512, -380, 180, 764}},
      {"left band from 12 to 180", WidgetEx::ShrinkLeft(w, 12, 180, 0, 6), {-500, -384, 168, 762}},
      {"right strip of 180", WidgetEx::ShrinkRight(w, 180, 0, 0, 0), {332, -384, 180, 768}},
      {"right band from 12 to 180 left of the edge",
       WidgetEx::ShrinkRight(w, 180, 12, 4, 4),
       {332, -380, 168, 760}},
  };
  for (const Case& c : cases) ExpectRect(c.actual, c.expected, c.what);

  // Placing a widget on a rectangle makes its own rectangle that one, moved to its centre.
  engine::Widget* placed =
      WidgetEx::CreateWidget(&w->sceneObject()->transform(), 0, WidgetEx::ShrinkTop(w, 0, 0, 80, 0));
  EXPECT_EQ(placed->width(), 1024);
  EXPECT_EQ(placed->height(), 80);
  // The strip starts at 304 and half its height is 40, so its centre is at 344. Measured from that
  // centre, its own rectangle starts at -40.
  EXPECT_FLOAT_EQ(placed->transform()->localPosition().y, 344.f);
  ExpectRect(WidgetEx::FullRect(placed), {-512, -40, 1024, 80}, "the placed strip's own rectangle");
}

TEST_F(PanelsFixture, CreatorsNameSizeAndLayerWhatTheyMake) {
  engine::Transform* parent = top();
  parent->sceneObject()->SetLayer(22);
  engine::Widget* w = WidgetEx::CreateWidget(parent, 5, {0, 0, 200, 100});
  EXPECT_EQ(w->sceneObject()->name(), "W");
  EXPECT_EQ(w->sceneObject()->layer(), 22) << "children take the parent's layer";
  EXPECT_EQ(w->depth(), 5);
  EXPECT_FLOAT_EQ(w->transform()->localPosition().x, 100.f);

  // A collider only where asked; re-fitting a widget without one adds none.
  WidgetEx::ReCalcCollider(w);
  EXPECT_EQ(w->sceneObject()->GetComponent<engine::UIBoxCollider>(), nullptr);
  // The returned pointer stays valid over a re-fit, because ReCalcCollider resizes the existing
  // collider instead of replacing it.
  engine::UIBoxCollider* collider = WidgetEx::AttackCollider(w);
  w->SetDimensions(300, 50);
  WidgetEx::ReCalcCollider(w);
  EXPECT_EQ(collider->size(), glm::vec3(300, 50, 0));

  // Simple sprites: atlas size with margins, or the longer side at the given height.
  engine::UISprite* native = WidgetEx::CreateSimpleSprite(parent, 3, "TestWide");
  EXPECT_EQ(native->sceneObject()->name(), "S");
  EXPECT_EQ(native->type(), engine::UISprite::Type::Simple);
  EXPECT_EQ(glm::ivec2(native->width(), native->height()), glm::ivec2(40, 20));
  engine::UISprite* wide = WidgetEx::CreateSimpleSprite(parent, 3, "TestWide", 60, {7, 8});
  // The longer side becomes 60 and the other keeps the ratio, so 40 x 20 turns into 60 x 30. The
  // tall sprite below gets its 60 as height.
  EXPECT_EQ(glm::ivec2(wide->width(), wide->height()), glm::ivec2(60, 30));
  EXPECT_EQ(wide->transform()->localPosition(), glm::vec3(7, 8, 0));
  engine::UISprite* tall = WidgetEx::CreateSimpleSprite(parent, 3, "TestTall", 60);
  EXPECT_EQ(glm::ivec2(tall->width(), tall->height()), glm::ivec2(30, 60));

  engine::UISprite* sliced = WidgetEx::CreateSlicedSprite(parent, 4, "PanelStyle4", {-10, -10, 20, 20});
  EXPECT_EQ(sliced->type(), engine::UISprite::Type::Sliced);
  EXPECT_NE(sliced->sprite(), nullptr) << "the shared atlas holds the game's sprite names";

  engine::UISprite* spinner = WidgetEx::CreateAnimatedSprite(parent, 4, "LoadingStyle2", 16, 1.6f);
  EXPECT_EQ(spinner->sceneObject()->name(), "A");
  EXPECT_EQ(spinner->transform()->localScale(), glm::vec3(1.6f));
  // The name passed in is a prefix: the sprite starts on a frame that adds 00 to it, and several
  // frames must share it.
  EXPECT_EQ(spinner->spriteName(), "LoadingStyle200");
  auto* animation = spinner->sceneObject()->GetComponent<engine::UISpriteAnimation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->framesPerSecond(), 16);
  EXPECT_GT(animation->frameCount(), 1);

  EXPECT_EQ(WidgetEx::CreateTexture(parent, 2, {0, 0, 10, 10})->sceneObject()->name(), "T");
}

TEST_F(PanelsFixture, LabelsTakeTheirFontAndAShadowOfTwoUpToSize26AndThreeAbove) {
  struct Case {
    engine::UILabel* label;
    // Held by reference, so it must refer to a shared_ptr that outlives the table.
    const std::shared_ptr<engine::Font>& font;
    float shadow;  // 0: none
    float spacing;
  };
  const Rect rect{0, 0, 100, 40};
  // Sizes 26 and 27 sit on either side of the step from a shadow of 2 to one of 3. Labels with
  // texture fonts have no shadow and get 2 units of letter spacing instead.
  const std::vector<Case> cases = {
      {WidgetEx::CreateLabel(top(), 2, 26, rect), PanelResources::fontDynamicRegular(), 2, 0},
      {WidgetEx::CreateLabel(top(), 2, 27, rect), PanelResources::fontDynamicRegular(), 3, 0},
      {WidgetEx::CreateBoldLabel(top(), 2, 20, rect), PanelResources::fontDynamicArcade(), 2, 0},
      {WidgetEx::CreateBoldLabel(top(), 2, 40, rect), PanelResources::fontDynamicArcade(), 3, 0},
      {WidgetEx::CreateNormalLabel(top(), 2, 28, rect), PanelResources::fontTextureNormalText(), 0, 2},
      {WidgetEx::CreateNormalBoldLabel(top(), 2, 34, rect), PanelResources::fontTextureNormalBoldText(), 0,
       2},
      {WidgetEx::CreateHeaderLabel(top(), 2, 30, rect), PanelResources::fontTextureHeadTitle(), 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->sceneObject()->name(), "L");
    EXPECT_EQ(c.label->font(), c.font);
    // Without this check a font that failed to load would pass, since two null pointers compare
    // equal.
    ASSERT_NE(c.font, nullptr);
    if (c.shadow > 0) {
      EXPECT_EQ(c.label->effect(), engine::UILabel::Effect::Shadow);
      EXPECT_EQ(c.label->effectDistance(), glm::vec2(c.shadow)) << c.label->fontSize();
      EXPECT_EQ(c.label->effectColor(), glm::vec4(0.2f, 0.2f, 0.2f, 1.f));
    } else {
      EXPECT_EQ(c.label->effect(), engine::UILabel::Effect::None);
    }
    EXPECT_FLOAT_EQ(c.label->spacingX(), c.spacing);
  }
  engine::Widget* strip = WidgetEx::CreateWidget(top(), 1, {-100, 0, 200, 80});
  // The title fills its strip, 200 x 80, so it takes no rectangle of its own.
  engine::UILabel* title = WidgetEx::CreateTitleLabel(strip, 9);
  EXPECT_EQ(title->sceneObject()->parent(), strip->sceneObject());
  EXPECT_EQ(glm::ivec3(title->width(), title->height(), title->fontSize()), glm::ivec3(200, 80, 36));
}

TEST_F(PanelsFixture, OutsideTextNeverOpensAColour) {
  const std::string hostile = "[FF0000]admin[-]";
  engine::UILabel* markup = WidgetEx::CreateNormalLabel(top(), 2, 28, {0, 0, 300, 40});
  // The typed markup is escaped and the caller's colour goes in front, so the colour passed here
  // is the one that takes effect.
  WidgetEx::SetOutsideText(markup, hostile, HexColors::YELLOW);
  EXPECT_EQ(HexColors::VisibleText(markup->text()), hostile) << "shows exactly what was typed";
  // A backward search from position 0 can match only at the start, so this is a starts-with test.
  EXPECT_EQ(markup->text().rfind("[FFFF55]", 0), 0u);
  engine::UILabel* plain = WidgetEx::CreatePlainLabel(top(), 2, 28, {0, 0, 300, 40});
  EXPECT_FALSE(plain->supportEncoding());
  // With encoding off brackets are plain characters, so the text is stored without escapes.
  WidgetEx::SetOutsideText(plain, hostile);
  EXPECT_EQ(plain->text(), hostile);
}

TEST_F(PanelsFixture, InputsSlidersTogglesAndScrollViews) {
  engine::UIInput* input = WidgetEx::CreateInput(top(), 6, {-200, -20, 400, 40}, "PanelStyle10");
  EXPECT_EQ(input->value(), "");
  EXPECT_EQ(input->characterLimit(), 128);
  input->Insert(std::string(200, 'x'));
  EXPECT_EQ(input->value().size(), 128u);
  ASSERT_NE(input->label(), nullptr);
  EXPECT_EQ(input->label()->depth(), 7);
  EXPECT_EQ(input->label()->width(), 400 - 24);
  EXPECT_EQ(input->label()->maxLineCount(), 1);
  EXPECT_EQ(input->label()->font(), PanelResources::fontDynamicRegular());
  // Switched off by hand first, so the check below proves that SetInputValue turns it on again, as
  // the colour codes in the value require.
  input->label()->SetSupportEncoding(false);
  WidgetEx::SetInputValue(input, "[55FF55]me[-]");
  EXPECT_TRUE(input->label()->supportEncoding());

  engine::UISlider* slider = WidgetEx::CreateSlider(top(), 3, {-100, -10, 200, 20});
  ASSERT_NE(slider->foreground(), nullptr);
  EXPECT_EQ(slider->foreground()->depth(), 4);
  EXPECT_EQ(slider->foreground()->color(), HexColors::hexToColor("55FF55"));
  slider->SetValue(0.5f);
  // An inset of 4 on both sides leaves 200 - 8 = 192, and half of that is 96.
  EXPECT_EQ(slider->foreground()->width(), 96) << "the green fill inset by 4 follows the value";

  engine::UIToggle* toggle =
      WidgetEx::CreateSimpleToggle(top(), 3, {0, 0, 40, 40}, "PanelStyle10", "IconYes");
  EXPECT_FALSE(toggle->value());
  ASSERT_NE(toggle->activeSprite(), nullptr);
  EXPECT_EQ(toggle->activeSprite()->depth(), 4);
  EXPECT_EQ(toggle->activeSprite()->width(), 40);
  EXPECT_NE(toggle->sceneObject()->GetComponent<engine::UIBoxCollider>(), nullptr);

  // A scroll view over a widget on a panel of depth 3 clips at depth 4; its items forward drags.
  engine::SceneObject* holder = engine::SceneObject::Create("Holder", top());
  holder->AddComponent<engine::UIPanel>()->SetDepth(3);
  engine::Widget* area = WidgetEx::CreateWidget(&holder->transform(), 2, {-150, -100, 300, 200});
  engine::Transform* view = WidgetEx::CreateScrollView(area);
  EXPECT_EQ(view->sceneObject()->name(), "ScrollView");
  auto* clip = view->sceneObject()->GetComponent<engine::UIPanel>();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->depth(), 4);
  EXPECT_EQ(clip->clipping(), engine::UIPanel::Clipping::SoftClip);
  EXPECT_EQ(clip->clipSize(), glm::vec2(300, 200));
  EXPECT_EQ(view->sceneObject()->GetComponent<engine::UIScrollView>()->movement(),
            engine::UIScrollView::Movement::Vertical);
  engine::Widget* item = WidgetEx::CreateScrollViewItem(view, {-150, 40, 300, 60}, view);
  EXPECT_EQ(item->sceneObject()->name(), "C");
  EXPECT_EQ(item->sceneObject()->GetComponent<engine::UIDragScrollView>()->scrollView(),
            view->sceneObject()->GetComponent<engine::UIScrollView>());
}

TEST_F(PanelsFixture, ButtonsWithPriceAndIconCaption) {
  engine::UIButton* priced = WidgetEx::CreateButtonWithPrice(top(), 10, 250, {-90, -40, 180, 80});
  engine::UISprite* background = WidgetEx::ButtonSprite(priced);
  EXPECT_EQ(background->spriteName(), "PanelStyle4");
  EXPECT_EQ(priced->pressedSprite(), "PanelStyle10");
  EXPECT_EQ(priced->tweenTarget(), background);
  auto sprites = priced->sceneObject()->GetComponentsInChildren<engine::UISprite>();
  ASSERT_EQ(sprites.size(), 2u);
  // The icon is found by its place after the background, so a sprite created between the two would
  // break this lookup and those in the tests below.
  engine::UISprite* coins = sprites[1];
  EXPECT_EQ(coins->spriteName(), "IconCoins");
  EXPECT_EQ(glm::ivec3(coins->width(), coins->height(), coins->depth()), glm::ivec3(40, 38, 11));
  // The icon is centred 33 from the left edge and is 40 wide, so it covers 13 to 53. The price
  // gets 180 - 57 - 4 = 119 units.
  EXPECT_FLOAT_EQ(coins->transform()->localPosition().x, -90.f + 33.f);
  auto* price = priced->sceneObject()->GetComponentInChildren<engine::UILabel>();
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->text(), "250");
  EXPECT_EQ(price->depth(), 12);
  EXPECT_EQ(price->width(), 180 - 57 - 4);
  EXPECT_EQ(price->color(), HexColors::hexToColor("FFFF55"));

  int clicks = 0;
  engine::UIButton* icon = WidgetEx::CreateButtonWithIconLabel(
      top(), 20, {-90, -60, 180, 120}, "PanelStyle4", "PanelStyle10", "TestWide", "Play", [&] { ++clicks; });
  auto* caption = icon->sceneObject()->GetComponentInChildren<engine::UILabel>();
  EXPECT_EQ(glm::ivec3(caption->height(), caption->depth(), caption->fontSize()), glm::ivec3(38, 21, 26));
  // The caption is a strip 38 high on the bottom edge, so its centre is 19 above -60, at -41.
  EXPECT_FLOAT_EQ(caption->transform()->localPosition().y, -60.f + 19.f);
  engine::UISprite* image = icon->sceneObject()->GetComponentsInChildren<engine::UISprite>()[1];
  EXPECT_EQ(image->depth(), 22);
  EXPECT_EQ(image->height(), 120 - 38 - 24);
  // 58 * 36 / 20 = 104.4, kept as the whole number 104. The 40 x 20 size with margins would give
  // 116.
  EXPECT_EQ(image->width(), 104) << "58 x 36 / 20: the aspect without the margins";
  // The space above the caption runs from -22 to 60, and its middle is 19.
  EXPECT_FLOAT_EQ(image->transform()->localPosition().y, 19.f);
  // Both buttons cover the origin, and the one with the higher depth, 20 against 10, takes the
  // tap. A single UIClick shows that the other did not answer as well.
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Played("UIClick"), 1);

  // The collider must grow with the sprite, or the new outer parts would be visible but not
  // respond to taps. The picture is placed from the button's centre, so going from 180 to 300 wide
  // leaves it at 0, 19.
  WidgetEx::ResizeButton(icon, {-150, -60, 300, 120});
  EXPECT_EQ(WidgetEx::ButtonSprite(icon)->width(), 300);
  EXPECT_EQ(icon->sceneObject()->GetComponent<engine::UIBoxCollider>()->size().x, 300.f);
  EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, 0.f);
  EXPECT_FLOAT_EQ(image->transform()->localPosition().x, 0.f);
  EXPECT_FLOAT_EQ(image->transform()->localPosition().y, 19.f);
}

TEST_F(PanelsFixture, DisablingAButtonGreysItsIconAndCaptionButNotItsBackground) {
  int clicks = 0;
  engine::UIButton* button = WidgetEx::CreateButtonWithIconLabel(
      top(), 2, {-90, -60, 180, 120}, "PanelStyle4", "PanelStyle10", "IconYes", "Buy", [&] { ++clicks; });
  engine::UISprite* background = WidgetEx::ButtonSprite(button);
  engine::UISprite* icon = button->sceneObject()->GetComponentsInChildren<engine::UISprite>()[1];
  auto* caption = button->sceneObject()->GetComponentInChildren<engine::UILabel>();
  // A second caption, made inactive, because the tint must also reach labels that are not showing
  // at the time.
  auto* hidden = WidgetEx::CreateButtonLabel(button);
  hidden->sceneObject()->SetActive(false);

  WidgetEx::SetIsEnabled(button, false);
  Step();
  EXPECT_EQ(icon->color(), GREY);
  EXPECT_EQ(caption->color(), GREY);
  EXPECT_EQ(hidden->color(), GREY) << "inactive captions too";
  EXPECT_EQ(background->color(), WHITE);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(background->color(), WHITE) << "the toolkit's disabled tint leaves the background";

  WidgetEx::SetIsEnabled(button, true);
  // Enabling does not bring the earlier colour back, so a caption that needs one other than white
  // must be given it again after this call.
  EXPECT_EQ(caption->color(), WHITE) << "the yellow caption turns white";
  Tap({0, 0});
  // A count of 1 also shows that the tap made while disabled was dropped, not kept for later.
  EXPECT_EQ(clicks, 1);
}
