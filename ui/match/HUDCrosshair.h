#pragma once

#include <string>

#include "frame/hud/HUDBase.h"
#include "weapons/WeaponEnums.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The crosshair in the held weapon's style (a cross, four arms that move with the spread, or the reload
// ring with its percentage) and the sniper scope with black masks around it. The weapon controllers
// write the weapon's crosshair store (WeaponCrosshair) every frame; the part takes those values on each
// frame of the display, and the firing code reads the spread back from the same store, so the drawn arms
// and the real scatter are one value.
class HUDCrosshair : public HUDBase {
 public:
  static constexpr float SCOPE_SIZE = 590.f;

  static inline HUDCrosshair* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnPanelHUDActivated() override;
  // Takes the weapon's crosshair values of this frame.
  void OnPanelHUDUpdated() override;

  CrosshairCategory category() const { return _category; }
  // A different style refreshes what is shown; the same one changes nothing.
  void category(CrosshairCategory value);
  void RefreshCrosshairs();
  // Virtual-screen units; the arms move only in the four-arm style.
  void spread(float value);
  // The shot scatter as a fraction of the screen height: 0 for the simple cross.
  float spread() const;
  float storedSpread() const { return _spread; }
  // Only in the reloading style: clamped to 0..0.99, fills the ring and shows "{0}%".
  void reloadingProgress(float value);
  float reloadingProgress() const { return _reloadingProgress; }
  // Empty hides the scope and its masks; a sprite name shows them.
  void scopeSprite(const std::string& value);
  const std::string& scopeSprite() const { return _scopeSprite; }

  engine::UISprite* simpleCrosshair() const { return _simpleCrosshair; }
  engine::UISprite* arm(int i) const { return _arms[i]; }  // left, right, top, bottom
  engine::UISprite* reloadingRing() const { return _reloading; }
  engine::UILabel* reloadingLabel() const { return _labelReloading; }
  engine::UISprite* scope() const { return _scope; }
  engine::UISprite* scopeMask(int i) const { return _scopeMasks[i]; }  // left, right, top, bottom

 protected:
  // The static is forgotten with the part (process end, tests).
  void OnDestroy() override;

 private:
  void ShowScope(bool shown);
  void PlaceArms();

  CrosshairCategory _category = CrosshairCategory::None;
  float _spread = 0.f;
  float _reloadingProgress = 0.f;
  std::string _scopeSprite;
  engine::UISprite* _simpleCrosshair = nullptr;
  engine::UISprite* _arms[4] = {};
  engine::UISprite* _ticks[4] = {};
  engine::UISprite* _reloading = nullptr;
  engine::UILabel* _labelReloading = nullptr;
  engine::UISprite* _scope = nullptr;
  engine::UISprite* _scopeMasks[4] = {};
};
