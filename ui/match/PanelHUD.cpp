/*
 * Builds the HUD parts once and passes the panel's show, frame and hide events on to them through
 * a single list. The list is gathered from the scene tree after the last part is made, so a new
 * part joins the events as soon as it is created under the panel.
 */
#include "ui/match/PanelHUD.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "frame/controls/HUDInputControls.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/match/HUDCrosshair.h"
#include "ui/match/HUDDamage.h"
#include "ui/match/HUDGame.h"
#include "ui/match/HUDHeaderButtons.h"
#include "ui/match/HUDHeaderHallStatus.h"
#include "ui/match/HUDIndicator.h"
#include "ui/match/HUDMessages.h"
#include "ui/match/HUDShortcuts.h"
#include "ui/panels/WidgetEx.h"

template <class T>
T* PanelHUD::CreatePart(int depth, const engine::Rect& rect) {
  T* part = WidgetEx::CreateWidget<T>(_root, depth, rect);
  // Runs before the next part exists, so the set-up of a part cannot rely on parts created after
  // it.
  part->InitVEComponent();
  return part;
}

void PanelHUD::DoInitPanel() {
  PanelBase::DoInitPanel();
  const engine::Rect screen = WidgetEx::FullRect(_rootWidget);
  auto strip = [this](float rightInset) { return WidgetEx::ShrinkTop(_rootWidget, 10, rightInset, 100, 10); };
  // Depths go up in steps of 100, which leaves each part 99 values for its own widgets before the
  // next part begins.
  _hudInputs = CreatePart<HUDInputControls>(100, screen);
  _hudHeaderStatus = CreatePart<HUDHeaderHallStatus>(200, strip(510));
  _hudHeaderButtons = CreatePart<HUDHeaderButtons>(300, strip(10));
  _hudShortcuts = CreatePart<HUDShortcuts>(400, screen);
  _hudGame = CreatePart<HUDGame>(500, strip(410));
  _hudMessages = CreatePart<HUDMessages>(600, screen);
  _hudCrosshair = CreatePart<HUDCrosshair>(700, screen);
  _hudDamage = CreatePart<HUDDamage>(800, screen);
  _hudIndicator = CreatePart<HUDIndicator>(900, screen);
  // Every part under the panel, in creation order; the set never changes after this.
  _parts = sceneObject()->GetComponentsInChildren<HUDBase>(true);
}

void PanelHUD::DoBeforeShown() {
  for (HUDBase* part : _parts) part->OnPanelHUDActivated();
  // Without a LocalPlayer the parts are still told, and only the player's own activation is
  // skipped.
  if (auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) {
    local->fadeOut(false);
    local->OnLocalPlayerBecomeActivated();
  }
}

void PanelHUD::Update() {
  for (HUDBase* part : _parts) part->OnPanelHUDUpdated();
}

void PanelHUD::DoWhenDisable() {
  for (HUDBase* part : _parts) part->OnPanelHUDDeActivated();
}
