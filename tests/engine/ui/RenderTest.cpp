/*
 * Draws a whole interface through the OpenGL device, reads the frame back and compares single
 * pixels with colours worked out from tints and blending. DrawnAtlas paints the sprite sheet in
 * memory, so the expected colours follow from this code. The scene is built first, then cleared,
 * drawn and read within one frame, and the picture is saved before the pixels are checked. Without
 * a window the test is skipped.
 */
#include <filesystem>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A 128 x 64 sheet: "Panel", a framed square with a 12-pixel border (white fill, dark edge), and, after a
// transparent gutter that keeps filtering from bleeding one into the other, "Dot", a solid disc.
std::shared_ptr<UIAtlas> DrawnAtlas() {
  auto texture = std::make_shared<Texture2D>(128, 64);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Distance to the nearest side, 0 at the rim and 15 in the middle. Rings 0 to 2 are dark and
      // 3 to 5 light. The 12-pixel border holds both, so only plain white is stretched.
      const int edge = std::min(std::min(x, 31 - x), std::min(y, 31 - y));
      const Color32 c = edge < 3   ? Color32{40, 40, 60, 255}
                        : edge < 6 ? Color32{200, 200, 220, 255}
                                   : Color32::White();
      texture->SetPixel(x, 63 - y, c);  // the sheet is counted from the top
    }
  for (int y = 0; y < 32; ++y)
    for (int x = 64; x < 96; ++x) {
      // The half pixel measures from pixel centres, which makes the disc symmetric about (80, 16).
      // Radius 15 in a 32-pixel cell leaves its outermost pixels unpainted: at x = 64, dx is
      // -15.5.
      const float dx = float(x - 80) + 0.5f, dy = float(y - 16) + 0.5f;
      if (dx * dx + dy * dy <= 15.f * 15.f) texture->SetPixel(x, 63 - y, Color32::White());
    }
  texture->Apply();
  auto atlas = std::make_shared<UIAtlas>(texture);
  UISpriteData panel;
  panel.name = "Panel";
  panel.width = panel.height = 32;
  panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 12;
  atlas->AddSprite(panel);
  UISpriteData dot;
  dot.name = "Dot";
  dot.x = 64;
  dot.width = dot.height = 32;
  atlas->AddSprite(dot);
  return atlas;
}

// Compares colour channels only; alpha is ignored.
bool Near(Color32 c, int r, int g, int b, int tolerance = 10) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

}  // namespace

TEST_F(UiFixture, WidgetsRenderOffscreenInDepthOrderWithClippingAndMarkupColours) {
  // Opened once per process and released from its owner, so it is never destroyed and outlives the
  // device created from it below.
  static Window* window = Window::Open("interface", 64, 64, true).release();  // kept: see the device test
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<GraphicsDevice> device = CreateGLDevice(*window);
  ASSERT_TRUE(device);
  const std::string fonts = std::string(VE_TEST_DATA_DIR) + "/Fonts/";
  auto sans = Font::Load(fonts + "DejaVuSans.ttf", 32);
  auto mono = Font::Load(fonts + "DejaVuSansMono-Bold.ttf", 32);
  ASSERT_TRUE(sans && mono);
  auto atlas = DrawnAtlas();

  // A sliced panel with a title and a body in two fonts, a radial gauge, a picture, and a clipped list.
  UISprite* panel = Make<UISprite>(top(), "panel", {-150, 60}, {600, 400}, 1, false);
  panel->SetAtlas(atlas);
  panel->SetSpriteName("Panel");
  panel->SetType(UISprite::Type::Sliced);
  panel->SetColor({0.3f, 0.45f, 0.8f, 1.f});
  Transform* inside = &panel->sceneObject()->transform();
  UILabel* title = Make<UILabel>(inside, "title", {0, 150}, {560, 60}, 2, false);
  title->SetFont(mono);
  title->SetFontSize(40);
  title->SetEffect(UILabel::Effect::Shadow, {3, 3});
  title->SetText("[FFFF55]Cube[-] [55FF55]War[-] [b]Bold[/b]");
  UILabel* body = Make<UILabel>(inside, "body", {0, 0}, {560, 220}, 3, false);
  body->SetFont(sans);
  body->SetFontSize(28);
  body->SetAlignment(UILabel::Alignment::Left);
  body->SetOverflow(UILabel::Overflow::ClampContent);
  body->SetSpacing(1.f, 6.f);
  body->SetText(
      "Labels wrap at their width and keep [FF5555]red[-], [55FFFF]cyan[-] and [u]underlined[/u] words. "
      "Escaped [[55FF55] stays as typed.");
  UISprite* gauge = Make<UISprite>(top(), "gauge", {300, 200}, {160, 160}, 4, false);
  gauge->SetAtlas(atlas);
  gauge->SetSpriteName("Dot");
  gauge->SetType(UISprite::Type::Filled);
  gauge->SetFillDirection(UISprite::FillDirection::Radial360);
  gauge->SetFillAmount(0.7f);
  gauge->SetColor({1.f, 0.6f, 0.2f, 1.f});
  auto picture = std::make_shared<Texture2D>(2, 2);
  picture->SetPixel(0, 0, {255, 0, 0, 255});
  picture->SetPixel(1, 0, {0, 255, 0, 255});
  picture->SetPixel(0, 1, {0, 0, 255, 255});
  picture->SetPixel(1, 1, {255, 255, 255, 255});
  // Point filtering keeps each texel a solid block of 80 x 80 units, so a sample inside a block
  // has its exact colour.
  picture->filterMode = FilterMode::Point;
  picture->Apply();
  UITexture* texture = Make<UITexture>(top(), "picture", {300, -60}, {160, 160}, 4, false);
  texture->SetTexture(picture);

  SceneObject* listObject = SceneObject::Create("list", top());
  listObject->transform().SetLocalPosition({-150, -280, 0});
  auto* clip = listObject->AddComponent<UIPanel>();
  clip->SetDepth(1);
  clip->SetClipping(UIPanel::Clipping::SoftClip);
  clip->SetClipRegion({0, 0}, {600, 100});
  // Row centres are at 30, -20, -70 and -120, while the clip region spans -50 to 50. The first two
  // rows show; the centres of the other two fall outside.
  for (int i = 0; i < 4; ++i) {
    UILabel* row =
        Make<UILabel>(&listObject->transform(), "row", {0, 30.f - 50.f * float(i)}, {600, 50}, 2, false);
    row->SetFont(sans);
    row->SetFontSize(30);
    row->SetText("[AAAAAA]Row " + std::to_string(i + 1) + " of a clipped list[-]");
  }
  // An alpha fade down the tree: a half-transparent white cover over the right edge of the panel.
  SceneObject* fade = SceneObject::Create("fade", top());
  fade->AddComponent<UIPanel>()->SetAlpha(0.5f);
  // The panel's depth lifts the cover over everything else, although its own widget depth is 0.
  fade->GetComponent<UIPanel>()->SetDepth(2);
  UISprite* cover = Make<UISprite>(&fade->transform(), "cover", {120, 60}, {60, 400}, 0, false);
  cover->SetAtlas(atlas);
  cover->SetSpriteName("Panel");
  cover->SetType(UISprite::Type::Sliced);

  UIRenderer renderer(*device);
  // The frame has its own size, independent of the 64 x 64 window.
  device->BeginFrame(1024, 768);
  ViewSetup backdrop;
  backdrop.viewport = {0, 0, 1024, 768};
  backdrop.clearColor = {0.1f, 0.12f, 0.1f, 1.f};
  // A view with nothing in it only clears to the backdrop colour. It has to come before the
  // interface, which it would otherwise wipe out.
  device->DrawView(backdrop, {}, {});
  renderer.Draw(1024, 768);
  std::optional<Texture2D> shot = device->ReadPixels();
  device->EndFrame();
  ASSERT_TRUE(shot);
  // Saved ahead of the pixel checks, so there is a picture to look at when one of them fails.
  const std::filesystem::path file = std::filesystem::current_path() / "interface_render.png";
  ASSERT_TRUE(shot->SavePNG(file));
  std::printf("interface picture: %s\n", file.string().c_str());

  // Takes a point in interface units, as used to place the widgets, and returns the colour of the
  // pixel there.
  auto at = [&](glm::vec2 point) {
    const glm::vec2 pixel = Pixel(point);
    return shot->GetPixel(int(pixel.x), int(pixel.y));
  };
  // White times the tint: 0.3, 0.45 and 0.8 of 255. The point is 20 units inside the left edge.
  // Were the sprite stretched whole, its 3-pixel dark rim would be 3 * 600 / 32 = 56 units wide
  // and cover it.
  EXPECT_TRUE(Near(at({-150 - 280, 60 - 60}), 77, 115, 204)) << "the panel's tinted white middle";
  // One unit inside the edge: the dark (40, 40, 60) times the same tint gives (12, 18, 48).
  EXPECT_TRUE(Near(at({-150 - 299, 60}), 12, 18, 48, 14)) << "its dark edge, kept thin by slicing";
  EXPECT_TRUE(Near(at({300 - 40, -60 - 40}), 255, 0, 0)) << "the picture's lower left texel";
  EXPECT_TRUE(Near(at({300 + 30, 200 + 30}), 255, 153, 51)) << "the gauge's filled upper right";
  // This is the height of the third row's centre, 70 below the list's origin and 20 below the clip
  // region, so the backdrop must show: 0.1 and 0.12 of 255.
  EXPECT_TRUE(Near(at({0, -280 - 70}), 25, 30, 25)) << "the list's third and fourth rows are clipped";
  // The cover blends half white over the panel.
  const Color32 covered = at({120, 60 - 60});
  // The sample lies at the cover's centre, where its sprite is white. At alpha 0.5 that gives the
  // plain average with the panel, about (166, 185, 229).
  EXPECT_TRUE(Near(covered, (77 + 255) / 2, (115 + 255) / 2, (204 + 255) / 2, 12))
      << int(covered.r) << "," << int(covered.g) << "," << int(covered.b);
  // One draw call per batch; the empty backdrop view adds none.
  EXPECT_EQ(device->LastFrameStats().drawCalls, renderer.lastBatchCount());
}
