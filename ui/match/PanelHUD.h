#pragma once

#include <vector>

#include "engine/geometry/Rect.h"
#include "ui/panels/PanelBase.h"

class HUDBase;
class HUDInputControls;
class HUDHeaderHallStatus;
class HUDHeaderButtons;
class HUDShortcuts;
class HUDGame;
class HUDMessages;
class HUDCrosshair;
class HUDDamage;
class HUDIndicator;

// The head-up display: one full-screen panel that draws nothing itself and hosts nine parts, each on its
// own widget, built once. It forwards three events to every part, hidden ones included, in creation
// order: shown (before the fade-in), one frame passed while shown, hidden.
class PanelHUD : public PanelBase {
 public:
  void DoInitPanel() override;
  // The parts' reset, then the local player's view without blur and its activation (identity, view
  // settings, skins, the weapon that fits the place).
  void DoBeforeShown() override;
  void DoWhenDisable() override;

  // Every part in creation order.
  const std::vector<HUDBase*>& parts() const { return _parts; }

  HUDInputControls* _hudInputs = nullptr;
  HUDHeaderHallStatus* _hudHeaderStatus = nullptr;
  HUDHeaderButtons* _hudHeaderButtons = nullptr;
  HUDShortcuts* _hudShortcuts = nullptr;
  HUDGame* _hudGame = nullptr;
  HUDMessages* _hudMessages = nullptr;
  HUDCrosshair* _hudCrosshair = nullptr;
  HUDDamage* _hudDamage = nullptr;
  HUDIndicator* _hudIndicator = nullptr;

 protected:
  void Update() override;

 private:
  template <class T>
  T* CreatePart(int depth, const engine::Rect& rect);

  std::vector<HUDBase*> _parts;
};
