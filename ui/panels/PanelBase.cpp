/*
 * Carries the common life of a panel: build the root once, activate and fade in, hide at once, and
 * go back to earlier panels. It also switches the avatar previews of two named screens off and on
 * for the overlays.
 */
#include "ui/panels/PanelBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenTargets.h"
#include "engine/ui/UIPanel.h"
#include "frame/VEConfiguration.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

void PanelBase::DoInitPanel() {
  // The panel itself takes depth 1, so subclasses continue from 2.
  _depth = 1;
  _panel = sceneObject()->AddComponent<engine::UIPanel>();
  _panel->SetDepth(_depth++);
  _rootWidget = WidgetEx::CreateWidget(transform(), 0, VEConfiguration::ScreenRect());
  WidgetEx::AttackCollider(_rootWidget);
  _root = _rootWidget->transform();
}

void PanelBase::OnDisable() {
  if (!sceneObject()->isDestroyed()) DoWhenDisable();
}

void PanelBase::ShowThisPanel() {
  if (sceneObject()->activeSelf()) return;
  sceneObject()->SetActive(true);
  // Alpha drops to 0 before DoBeforeShown refreshes the content, so the fade starts from an
  // invisible panel.
  _panel->SetAlpha(0.f);
  DoBeforeShown();
  // The tween outlives a hide: the panel still reaches alpha 1 and runs DoAfterShown.
  engine::TweenAlpha(_panel, 1.f, FADE_TIME).OnComplete([this] { DoAfterShown(); });
}

void PanelBase::ShowPrevPanels() {
  HidePanel();
  // Works on a copy, because showing a panel runs its own code, which could change prevs during
  // the loop.
  const std::vector<PanelBase*> back = prevs;
  for (PanelBase* prev : back)
    if (prev) prev->ShowThisPanel();
}

void PanelBase::HidePanel() {
  sceneObject()->SetActive(false);
}

bool PanelBase::isShown() const {
  return sceneObject()->activeSelf();
}

float PanelBase::alpha() const {
  return _panel ? _panel->alpha() : 0.f;
}

void PanelBase::PlayButtonClick() {
  VEAudioPlayer::Play2DSound("click");
}

void PanelBase::HidePreviewModels() {
  for (const char* name : {"PanelProfile", "PanelWeapons"})
    if (PanelBase* panel = PanelsManager::GetUIPanel(name); panel && panel->isShown())
      panel->SetPreviewModelVisibility(false);
}

void PanelBase::RestorePreviewModels() {
  // Another overlay may still be up when one closes; the previews then stay hidden.
  if (PanelsManager::HasUpLayerPanelVisible()) return;
  for (const char* name : {"PanelProfile", "PanelWeapons"})
    if (PanelBase* panel = PanelsManager::GetUIPanel(name); panel && panel->isShown())
      panel->SetPreviewModelVisibility(true);
}
