/*
 * Renders a yes/no popup over a made-up screen with a real OpenGL device, saves the picture and
 * compares the brightness of two points in it. The screen gathers sliced sprites, a price button,
 * an enabled and a disabled icon button and coloured text, so that the saved picture shows them
 * together. Without an OpenGL context the test is skipped.
 */
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using paneltest::PanelsFixture;

namespace {

// A screen in the game's look: a header strip with a title, a body and a row of buttons.
class PanelLobby : public PanelBase {
 public:
  // The base call comes first because it builds the root widget and sets the depth that the lines
  // below start from. Each `_depth++` hands the next widget a higher depth, so the order of these
  // calls is also the stacking order: background, header, title, then the buttons.
  void DoInitPanel() override {
    PanelBase::DoInitPanel();
    WidgetEx::CreateSlicedSprite(_root, _depth++, "PanelStyle16", WidgetEx::FullRect(_rootWidget));
    engine::UISprite* header = WidgetEx::CreateSlicedSprite(
        _root, _depth++, "PanelStyle6", WidgetEx::ShrinkTop(_rootWidget, 0, 0, _BUTTON_HEIGHT, 0));
    WidgetEx::CreateTitleLabel(header, _depth++)->SetText("Cube War");
    WidgetEx::CreateButtonWithPrice(_root, _depth++, 250, {-400, -300, _BUTTON_WIDTH, _BUTTON_HEIGHT});
    WidgetEx::CreateButtonWithIconLabel(_root, _depth++, {220, -340, 180, 120}, "PanelStyle4", "PanelStyle10",
                                        "IconSettings", "Settings", nullptr);
    engine::UIButton* off =
        WidgetEx::CreateButtonWithIconLabel(_root, _depth++, {20, -340, 180, 120}, "PanelStyle4",
                                            "PanelStyle10", "IconProfile", "Profile", nullptr);
    WidgetEx::SetIsEnabled(off, false);
    WidgetEx::SetOutsideText(WidgetEx::CreateLabel(_root, _depth++, 30, {-480, 200, 960, 60}),
                             "[FF0000]Bob[-] joined", HexColors::CYAN);
  }
};

}  // namespace

TEST_F(PanelsFixture, APopupRendersOverAScreen) {
  static engine::Window* window =
      engine::Window::Open("panels", 64, 64, true).release();  // kept for the process
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  ASSERT_TRUE(device);
  root->sceneObject()->SetActive(false);
  PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
  PanelsManager::InitOtherPanels([](int layer) {
    if (layer == PanelsManager::PANELS_LAYER_1) PanelsManager::RegisterPanel<PanelLobby>(layer);
  });
  PanelsManager::ShowUIPanel("PanelLobby");
  PanelsManager::ShowUIPanel<PanelPopupYesNo>(
      {PanelPopupInformation::FormatMessage("Leave the room <{0}>?", "[55FF55]Fun[-]")});
  // Eight frames, enough for the 0.3 s fades of both panels to end; a half-faded mask would make
  // the colours below depend on timing.
  StepSeconds(0.4f);

  int batches = 0;
  std::optional<engine::Texture2D> shot = RenderToFile(*device, "panels_popup_render.png", &batches);
  // Must stop the test on failure, since the lambda below dereferences `shot`.
  ASSERT_TRUE(shot);

  auto at = [&](glm::vec2 point) {
    const glm::vec2 pixel = Pixel(point);
    return shot->GetPixel(int(pixel.x), int(pixel.y));
  };
  // The popup's mask darkens the screen above its header; the header bar itself is drawn over it.
  const engine::Color32 masked = at({0, 300});
  const engine::Color32 header = at({0, 106});
  // Compares sums of the three colour channels, so the test depends on which point is brighter and
  // not on exact colours.
  EXPECT_LT(int(masked.r) + masked.g + masked.b, int(header.r) + header.g + header.b);
  EXPECT_GT(batches, 0);
}
