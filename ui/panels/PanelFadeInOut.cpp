#include "ui/panels/PanelFadeInOut.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenTargets.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "frame/VEConfiguration.h"
#include "ui/panels/WidgetEx.h"

void PanelFadeInOut::DoInitPanel() {
  PanelBase::DoInitPanel();
  engine::UISprite* cover =
      WidgetEx::CreateSlicedSprite(_root, _depth++, "SquarWhite", VEConfiguration::ScreenRect());
  WidgetEx::AttackCollider(cover);
  _panel->SetAlpha(0.f);
}

void PanelFadeInOut::DoBeforeShown() {
  HidePreviewModels();
}

void PanelFadeInOut::DoWhenDisable() {
  RestorePreviewModels();
}

engine::Routine PanelFadeInOut::DoFadeOut() {
  return DoFade(1.f);
}

engine::Routine PanelFadeInOut::DoFadeIn() {
  return DoFade(0.f);
}

engine::Routine PanelFadeInOut::DoFade(float to) {
  sceneObject()->SetActive(true);
  while (_isFading) co_await engine::Wait::EndOfFrame();
  const float from = 1.f - to;
  if (_panel->alpha() != from) {
    // Uncovering a cover that never covered: it is invisible, so hiding it changes nothing on screen
    // and keeps it from counting as an overlay that is up.
    if (to == 0.f && _panel->alpha() == 0.f) sceneObject()->SetActive(false);
    co_return;
  }
  _isFading = true;
  _panel->SetAlpha(from);
  // The flag is cleared by the tween itself, so a caller that is stopped mid-fade cannot leave every
  // later fade waiting.
  engine::Tween fade = engine::TweenAlpha(_panel, to, FADE_TIME).OnComplete([this, to] {
    _isFading = false;
    if (to == 0.f) sceneObject()->SetActive(false);
  });
  co_await fade.WaitForCompletion();
}
