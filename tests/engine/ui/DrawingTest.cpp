/*
 * Checks interface geometry and layout on the CPU, with no graphics device. Each test builds
 * widgets under the fixture's root, asks them for vertices or a layout, and compares the numbers
 * with values worked out by hand. Geometry is a plain list of triangles, six vertices to a quad,
 * which Area turns into a single figure. Within a test the same widget or atlas is reconfigured
 * step after step, so a check depends on the settings left by the lines above it.
 */
#include <cmath>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Sums the triangle areas as half the absolute cross product, so winding does not matter.
// Overlapping triangles count twice, which lets a too large sum reveal an overlap.
float Area(const UIGeometry& g) {
  float area = 0.f;
  // Written as i + 2 < size rather than i < size - 2, because the unsigned subtraction would wrap
  // around for empty geometry.
  for (size_t i = 0; i + 2 < g.positions.size(); i += 3) {
    const glm::vec2 a = g.positions[i], b = g.positions[i + 1], c = g.positions[i + 2];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// The function-local static loads the font on the first call, and later calls share that result,
// even a null one. The test therefore asserts the pointer before using it.
std::shared_ptr<Font> Sans() {
  static std::shared_ptr<Font> font = Font::Load(std::string(VE_TEST_DATA_DIR) + "/Fonts/DejaVuSans.ttf", 32);
  return font;
}

}  // namespace

TEST_F(UiFixture, SpritesSliceFillAndKeepTheirTrimmedMargins) {
  auto atlas = TestAtlas();
  UISprite* sprite = Make<UISprite>(top(), "S", {0, 0}, {200, 100}, 1, false);
  sprite->SetAtlas(atlas);
  sprite->SetSpriteName("Box");
  UIGeometry g;

  // Sliced: nine quads; the corners keep their 8-unit borders; without a centre, eight.
  sprite->SetType(UISprite::Type::Sliced);
  sprite->Fill(g, 1.f);
  ASSERT_EQ(g.positions.size(), 9u * 6u);
  // The widget is centred on its origin, so 200 x 100 starts at (-100, -50). Vertex 2 is the
  // opposite corner of the first quad, one 8-unit border further in on both axes.
  EXPECT_EQ(g.positions[0], glm::vec2(-100, -50));
  EXPECT_EQ(g.positions[2], glm::vec2(-92, -42));
  EXPECT_FLOAT_EQ(Area(g), 200.f * 100.f);
  g.Clear();
  sprite->SetFillCenter(false);
  sprite->Fill(g, 1.f);
  // The centre measures 200 - 2 * 8 = 184 by 100 - 2 * 8 = 84, so the remaining frame covers 20000
  // - 15456 = 4544.
  EXPECT_FLOAT_EQ(Area(g), 200.f * 100.f - 184.f * 84.f);
  g.Clear();
  // Two 8-unit borders need 16 units and only 10 are there. At full size the four corners alone
  // would add up to 4 * 64 = 256 instead of 100.
  sprite->SetDimensions(10, 10);  // smaller than its borders: they shrink
  sprite->SetFillCenter(true);
  sprite->Fill(g, 1.f);
  EXPECT_FLOAT_EQ(Area(g), 100.f);
  // Back to 200 x 100, the size for which the table below gives its areas.
  sprite->SetDimensions(200, 100);

  // Filled: horizontal halves from either side, vertical, and radial pies of the whole area.
  struct Case {
    UISprite::FillDirection direction;
    float amount;
    bool invert;
    float area;
    // The area alone cannot tell which side was filled; the smallest x can. A left half starts at
    // -100, a right half at 0.
    float leftmost;
  };
  const Case cases[] = {
      {UISprite::FillDirection::Horizontal, 0.5f, false, 10000.f, -100.f},
      {UISprite::FillDirection::Horizontal, 0.5f, true, 10000.f, 0.f},
      {UISprite::FillDirection::Vertical, 0.25f, false, 5000.f, -100.f},
      {UISprite::FillDirection::Radial360, 0.25f, false, 5000.f, 0.f},    // the upper right quarter
      {UISprite::FillDirection::Radial360, 0.25f, true, 5000.f, -100.f},  // the upper left one
      {UISprite::FillDirection::Radial360, 0.75f, false, 15000.f, -100.f},
      {UISprite::FillDirection::Radial360, 0.f, false, 0.f, 0.f},
  };
  sprite->SetType(UISprite::Type::Filled);
  for (const Case& c : cases) {
    g.Clear();
    sprite->SetFillDirection(c.direction);
    sprite->SetFillAmount(c.amount);
    sprite->SetInvert(c.invert);
    sprite->Fill(g, 1.f);
    EXPECT_NEAR(Area(g), c.area, 0.5f) << int(c.direction) << " " << c.amount;
    // Starts above any real coordinate. With a fill of 0 there are no vertices and it would stay
    // at 1e9, hence the check for empty geometry below.
    float leftmost = 1e9f;
    for (glm::vec2 p : g.positions) leftmost = std::min(leftmost, p.x);
    if (!g.empty()) {
      EXPECT_NEAR(leftmost, c.leftmost, 0.01f) << int(c.direction) << " " << c.amount;
    }
  }

  // A trimmed sprite keeps its transparent margins in proportion, and its native size includes them.
  UISpriteData trimmed;
  trimmed.name = "Trimmed";
  trimmed.width = 20;
  trimmed.height = 10;
  trimmed.paddingLeft = 10;
  trimmed.paddingRight = 10;
  trimmed.paddingTop = 5;
  trimmed.paddingBottom = 5;
  atlas->AddSprite(trimmed);
  sprite->SetSpriteName("Trimmed");
  // The last table row left a fill amount of 0. Simple ignores it and still yields a full quad.
  sprite->SetType(UISprite::Type::Simple);
  sprite->MakePixelPerfect();
  // Native size is 20 + 10 + 10 = 40 by 10 + 5 + 5 = 20.
  EXPECT_EQ(sprite->size(), glm::vec2(40, 20));
  sprite->SetDimensions(80, 40);
  g.Clear();
  sprite->Fill(g, 0.5f);
  // At 80 x 40 everything doubles, margins included: 20 at the side and 10 at the bottom. The
  // visible quad therefore starts at -40 + 20 = -20 and -20 + 10 = -10.
  EXPECT_EQ(g.positions[0], glm::vec2(-20, -10));
  EXPECT_EQ(g.colors[0].a, 0.5f) << "the effective alpha reaches the vertices";
}

TEST_F(UiFixture, AtlasListsReadAndAnimationsStepThroughFramesByPrefix) {
  // The entries mix the accepted spellings: "w" and "width", a border as an array and a padding as
  // an object with some sides left out.
  const char* json = R"({"sprites": [
      {"name": "Spin00", "x": 0, "y": 0, "w": 8, "h": 8},
      {"name": "Spin01", "x": 8, "y": 0, "w": 8, "h": 8, "border": [1, 2, 3, 4]},
      {"name": "Spin02", "x": 16, "y": 0, "width": 8, "height": 8, "padding": {"left": 1, "top": 2}},
      {"name": "Broken", "x": 0, "y": 0, "w": 0, "h": 8},
      {"name": "SpinnerBig", "x": 0, "y": 8, "w": 16, "h": 16}]})";
  auto atlas = UIAtlas::Parse(std::make_shared<Texture2D>(32, 32), json);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 4) << "a sprite without a size is skipped";
  const UISpriteData* framed = atlas->GetSprite("Spin01");
  ASSERT_TRUE(framed);
  // Packs the four borders into one number, a decimal digit each. 4321 means left 1, bottom 2,
  // right 3, top 4, which pins the order of the array.
  EXPECT_EQ(
      framed->borderLeft + framed->borderBottom * 10 + framed->borderRight * 100 + framed->borderTop * 1000,
      4321);
  EXPECT_EQ(atlas->GetSprite("Spin02")->paddingTop, 2);
  // "SpinnerBig" stays out because its fifth character is not 0; the shorter prefix "Spin" would
  // match it too.
  EXPECT_EQ(atlas->SpriteNamesWithPrefix("Spin0"), (std::vector<std::string>{"Spin00", "Spin01", "Spin02"}));
  EXPECT_FALSE(UIAtlas::Parse(std::make_shared<Texture2D>(4, 4), "[not json"));
  EXPECT_EQ(atlas->texture()->mips.maxLevels, 0) << "a sheet that leaves no room is never shrunk";
  EXPECT_EQ(UIAtlas::Parse(std::make_shared<Texture2D>(4, 4), R"({"mipLevels": 2, "sprites": []})")
                ->texture()
                ->mips.maxLevels,
            2);
  // The uv of a sheet's top-left pixel row is at the top of the texture.
  EXPECT_EQ(atlas->UvAt(0, 0), glm::vec2(0, 1));

  UISprite* sprite = Make<UISprite>(top(), "A", {0, 0}, {8, 8}, 1, false);
  sprite->SetAtlas(atlas);
  auto* animation = sprite->sceneObject()->AddComponent<UISpriteAnimation>();
  animation->SetFramesPerSecond(10);
  animation->SetNamePrefix("Spin0");
  // Setting the prefix shows the first frame at once, before any time has passed.
  EXPECT_EQ(sprite->spriteName(), "Spin00");
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    // At 10 frames per second a step of 0.1 s advances one frame. Starting from Spin00, the last
    // digits run 1, 2, 0, 1.
    Step(0.1f);
    seen += sprite->spriteName().back();
  }
  EXPECT_EQ(seen, "1201") << "loops through the frames at 10 per second";
  animation->SetLoop(false);
  // The loop above ended on Spin01, so one step reaches the last frame and the others must leave
  // it there.
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_EQ(sprite->spriteName(), "Spin02");
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(UiFixture, LabelsFitTheirTextAsTheirOverflowSays) {
  ASSERT_TRUE(Sans());
  UILabel* label = Make<UILabel>(top(), "L", {0, 0}, {200, 30}, 1, false);
  label->SetFont(Sans());
  label->SetFontSize(26);
  label->SetText("a rather long text that cannot fit on one line");

  label->SetOverflow(UILabel::Overflow::ShrinkContent);
  EXPECT_LT(label->finalFontSize(), 26.f);
  EXPECT_LE(label->printedSize().y, 30.f + 0.01f);
  EXPECT_LE(label->printedSize().x, 200.f + 0.01f);

  label->SetOverflow(UILabel::Overflow::ClampContent);
  label->SetHeight(40);  // room for one line of this size
  EXPECT_EQ(label->finalFontSize(), 26.f);
  EXPECT_LE(label->printedSize().y, 40.f) << "only the lines that fit";
  EXPECT_GT(label->printedSize().y, 20.f);

  label->SetOverflow(UILabel::Overflow::ResizeHeight);
  // The result is dropped; the call brings the layout up to date before width and height are read.
  label->printedSize();
  EXPECT_EQ(label->width(), 200);
  EXPECT_GT(label->height(), 60) << "grew to several lines";

  label->SetOverflow(UILabel::Overflow::ResizeFreely);
  label->SetText("one line");
  const glm::vec2 printed = label->printedSize();
  EXPECT_EQ(label->width(), int(std::ceil(printed.x)));
  EXPECT_EQ(label->height(), int(std::ceil(printed.y)));

  // Letter and line spacing widen and heighten the print; a line limit cuts lines.
  label->SetText("ab\ncd\nef");
  const glm::vec2 plain = label->printedSize();
  label->SetSpacing(2.f, 5.f);
  // Two letters to a line at 2 units each give 4, so the spacing after the last letter counts as
  // well. Lines differ: three of them have two gaps of 5, which gives 10.
  EXPECT_NEAR(label->printedSize().x - plain.x, 4.f, 0.01f);
  EXPECT_NEAR(label->printedSize().y - plain.y, 10.f, 0.01f);
  label->SetMaxLineCount(2);
  EXPECT_LT(label->printedSize().y, plain.y);

  // Markup: colours replace the label's colour, bold doubles glyphs, underline adds a bar; with the
  // markup switch off the tags are plain text.
  label->SetMaxLineCount(0);
  // Clears the spacing and, with the line above, the line limit: 0 means no limit.
  label->SetSpacing(0.f, 0.f);
  label->SetColor({1, 1, 0, 1});
  struct Case {
    const char* text;
    bool markup;
    size_t quads;
  };
  // Expected quads: bold draws both letters twice, and the underline adds two quads to the two
  // letters. With markup off, "[b]ab" is five characters. "[[" escapes a bracket, so "[[b]" prints
  // as the three characters "[b]".
  const Case cases[] = {
      {"ab", true, 2}, {"[b]ab[/b]", true, 4}, {"[u]ab[/u]", true, 4}, {"[b]ab", false, 5}, {"[[b]", true, 3},
  };
  for (const Case& c : cases) {
    label->SetSupportEncoding(c.markup);
    label->SetText(c.text);
    UIGeometry g;
    label->Fill(g, 1.f);
    EXPECT_EQ(g.positions.size(), c.quads * 6) << c.text;
  }
  label->SetSupportEncoding(true);
  label->SetText("[FF0000]a[-]b");
  UIGeometry g;
  label->Fill(g, 0.5f);
  ASSERT_EQ(g.colors.size(), 12u);
  // The first six colours belong to "a", the next six to "b", where [-] has brought back the
  // label's yellow. The alpha of both comes from the argument of Fill.
  EXPECT_EQ(g.colors[0], glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(g.colors[6], glm::vec4(1, 1, 0, 0.5f));
}

TEST_F(UiFixture, BatchesFollowPanelAndWidgetDepthAndMergeRunsOfOneTexture) {
  auto atlas = TestAtlas();
  auto picture = std::make_shared<Texture2D>(4, 4, Color32::White());
  auto sprite = [&](Transform* parent, const std::string& name, int depth) {
    UISprite* s = Make<UISprite>(parent, name, {0, 0}, {10, 10}, depth, false);
    s->SetAtlas(atlas);
    s->SetSpriteName("Bar");
    return s;
  };
  // Created out of depth order on purpose, so that the expected sequence can only come from
  // sorting.
  sprite(top(), "s3", 3);
  sprite(top(), "s1", 1);
  UITexture* texture = Make<UITexture>(top(), "t2", {0, 0}, {10, 10}, 2, false);
  texture->SetTexture(picture);
  sprite(top(), "s5", 5)->SetAlpha(0.f);  // invisible: not drawn
  SceneObject* clipped = SceneObject::Create("clipped", top());
  auto* panel = clipped->AddComponent<UIPanel>();
  panel->SetDepth(1);
  panel->SetClipping(UIPanel::Clipping::SoftClip);
  panel->SetClipRegion({0, 0}, {100, 50});
  sprite(&clipped->transform(), "p0", 0);

  const auto batches = UIRenderer::BuildBatches(*root, 1024, 768);
  // Writes a bar before each batch and then the names of its widgets, so one string shows both the
  // order and the grouping.
  std::string order;
  for (const auto& batch : batches) {
    order += "|";
    for (const Widget* w : batch.widgets) order += w->sceneObject()->name() + " ";
  }
  // t2 has another texture and lies between s1 and s3, which splits the two sprites. p0 comes last
  // in spite of widget depth 0, because its panel's depth decides first.
  EXPECT_EQ(order, "|s1 |t2 |s3 |p0 ");
  // The region is centred on the screen at one pixel per unit: 512 - 50 = 462 and 384 - 25 = 359.
  // A scissor of all zeros, as in batch 0, stands for no clipping.
  EXPECT_EQ(batches[3].scissor, glm::ivec4(462, 359, 100, 50)) << "the clip region in pixels";
  EXPECT_EQ(batches[0].scissor, glm::ivec4(0));

  // Same texture and clip in a row: one batch.
  texture->SetDepth(0);
  // With t2 at the bottom, s1 and s3 become neighbours and merge. p0 shares their texture but not
  // their clip, so it stays apart: three batches.
  EXPECT_EQ(UIRenderer::BuildBatches(*root, 1024, 768).size(), 3u);

  UIGrid* grid = SceneObject::Create("grid", top())->AddComponent<UIGrid>();
  grid->SetCellSize(50, 30);
  for (const char* name : {"b", "a", "c"}) SceneObject::Create(name, &grid->sceneObject()->transform());
  grid->SetSorted(true);
  grid->Reposition();
  // Cells run downwards, so index 2 lies at -2 * 30 = -60. With two to a line it becomes the first
  // cell of the second column, at x = 50.
  EXPECT_EQ(grid->transform()->Find("c")->localPosition(), glm::vec3(0, -60, 0));
  grid->SetMaxPerLine(2);
  grid->Reposition();
  EXPECT_EQ(grid->transform()->Find("c")->localPosition(), glm::vec3(50, 0, 0)) << "next column";

  // A widget placed on a rectangle covers it whatever its pivot; its collider follows the rectangle.
  Widget* placed = Make(top(), "placed", {0, 0}, {1, 1}, 1, false);
  placed->SetPivot(Pivot::Left);
  placed->SetRect({-100.4f, -20.f, 200.f, 40.f});
  EXPECT_EQ(placed->size(), glm::vec2(200, 40));
  // A left pivot sits halfway up the left edge: x is the rectangle's own -100.4, not rounded, and
  // y is -20 + 40 / 2 = 0.
  EXPECT_NEAR(placed->transform()->localPosition().x, -100.4f, 1e-4f);
  EXPECT_NEAR(placed->transform()->localPosition().y, 0.f, 1e-4f);
  auto* collider = placed->sceneObject()->AddComponent<UIBoxCollider>();
  collider->FitToWidget();
  // The centre is relative to the pivot, so from the left edge it lies 200 / 2 = 100 to the right.
  EXPECT_EQ(collider->center(), glm::vec3(100, 0, 0));
  EXPECT_EQ(collider->size(), glm::vec3(200, 40, 0));
}
