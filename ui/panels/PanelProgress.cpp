/*
 * Builds the loading screen and gives it a randomly picked background each time it is about to
 * show. DoInitPanel loads the pictures and creates the widgets once; DoBeforeShown then resets the
 * bar and swaps the picture, so it needs DoInitPanel to have run, as do progress and SetProgress.
 * The progress value is kept in the bar component alone, with no copy in the panel.
 */
#include "ui/panels/PanelProgress.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Paths.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "frame/IEnumerableEx.h"
#include "frame/VEConfiguration.h"
#include "ui/panels/WidgetEx.h"

namespace {

// Every picture of the data folder's "Backgrounds", in name order.
std::vector<std::shared_ptr<engine::Texture2D>> LoadBackgrounds() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // Passing an error code makes a folder that can't be opened an empty walk instead of an
  // exception, so the panel still comes up without pictures. The extension test is exact: ".PNG"
  // is not picked up.
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::Paths::DataDir() / "Backgrounds", error))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory order is unspecified; sorting fixes which picture comes first, and that one sets the
  // background's width.
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<engine::Texture2D>> textures;
  for (const auto& file : files)
    if (auto texture = engine::Texture2D::Load(file))
      textures.push_back(std::make_shared<engine::Texture2D>(std::move(*texture)));
  if (textures.empty())
    engine::Log::Warning("PanelProgress", "No background picture in the folder: Backgrounds.");
  return textures;
}

}  // namespace

void PanelProgress::DoInitPanel() {
  PanelBase::DoInitPanel();
  _backgrounds = LoadBackgrounds();
  const engine::Rect screen = VEConfiguration::ScreenRect();
  const float height = VEConfiguration::ScreenHeightF;
  float width = screen.width;
  // Full screen height, with the width following the first picture's proportions: at height 1080 a
  // 1600 x 900 picture gives 1920. The height test avoids a division by zero; without a usable
  // picture the screen's width stays.
  if (!_backgrounds.empty() && _backgrounds.front()->height() > 0)
    width = height * float(_backgrounds.front()->width()) / float(_backgrounds.front()->height());
  _background = WidgetEx::CreateTexture(_root, _depth++, {-width / 2.f, -height / 2.f, width, height},
                                        _backgrounds.empty() ? nullptr : _backgrounds.front());

  engine::UISprite* top = WidgetEx::CreateSlicedSprite(
      _root, _depth++, "PanelStyle6", WidgetEx::ShrinkTop(_rootWidget, 0, 0, _BUTTON_HEIGHT, 0));
  _title = WidgetEx::CreateTitleLabel(top, _depth++);

  engine::UISprite* bottom = WidgetEx::CreateSlicedSprite(
      _root, _depth++, "PanelStyle7", WidgetEx::ShrinkBottom(_rootWidget, 0, 0, 0, _BUTTON_HEIGHT));
  engine::UISprite* bar =
      WidgetEx::CreateSlicedSprite(bottom->transform(), _depth++, "PanelStyle10", {-240, -22, 480, 40});
  engine::UISprite* fill = WidgetEx::CreateSlicedSprite(bar->transform(), _depth++, "PanelStyle4",
                                                        WidgetEx::ShrinkRect(bar, _PANEL_BORDER));
  fill->SetColor(HexColors::hexToColor(HexColors::GREEN));
  // The component sits on the frame sprite but drives the inner green one, which was shrunk by the
  // border so that the frame stays visible around it.
  _progress = bar->sceneObject()->AddComponent<engine::UIProgressBar>();
  _progress->SetFillDirection(engine::UIProgressBar::FillDirection::LeftToRight);
  _progress->SetForeground(fill);
}

void PanelProgress::DoBeforeShown() {
  SetProgress(0.f);
  _title->SetText(TITLE);
  // Without pictures the widget keeps the null texture from DoInitPanel, and no pick is made from
  // an empty list.
  if (!_backgrounds.empty()) _background->SetTexture(IEnumerableEx::GetRandomItem(_backgrounds));
}

float PanelProgress::progress() const {
  return _progress->value();
}

void PanelProgress::SetProgress(float value) {
  _progress->SetValue(value);
}
