/*
 * Covers the screen with a loading animation and gives up after TIMEOUT seconds. Update counts the
 * time since the last show, then hides the panel, runs the optional onTimeout callback and opens a
 * message popup.
 */
#include "ui/panels/PanelBlocking.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "frame/VEConfiguration.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

void PanelBlocking::DoInitPanel() {
  PanelBase::DoInitPanel();
  const engine::Rect screen = VEConfiguration::ScreenRect();
  WidgetEx::CreateSlicedSprite(_root, _depth++, "SquarBlack", screen)->SetAlpha(0.7f);
  WidgetEx::CreateSlicedSprite(_root, _depth++, "PanelStyle3", {screen.x, -42.f, screen.width, 84.f});
  WidgetEx::CreateAnimatedSprite(_root, _depth++, "LoadingStyle2", 16, 1.6f);
}

void PanelBlocking::DoBeforeShown() {
  _shownFor = 0.f;
  HidePreviewModels();
}

void PanelBlocking::DoWhenDisable() {
  onTimeout = nullptr;
  RestorePreviewModels();
}

void PanelBlocking::Update() {
  _shownFor += engine::Time::deltaTime();
  if (_shownFor < TIMEOUT) return;
  // The callback is moved out before HidePanel, because hiding leads to DoWhenDisable, which
  // clears onTimeout. Any earlier hide therefore drops the callback without running it.
  std::function<void()> action = std::move(onTimeout);
  HidePanel();
  if (action) action();
  VEAudioPlayer::PlayUIError();
  PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{TIMEOUT_TEXT});
}
