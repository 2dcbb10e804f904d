#pragma once

#include <vector>

#include "frame/hud/HUDBase.h"

namespace engine {
class UIButton;
class UILabel;
class UIProgressBar;
class Widget;
}  // namespace engine
class HUDShortcutsCell;

// The weapon shortcuts at the bottom centre during a match: one cell per loadout slot to switch weapons,
// the current slot's ammunition above them, a refill of every slot for coins when the current weapon ran
// completely dry, and the spawn-protection bar. Hidden in the hall and in knife mode.
class HUDShortcuts : public HUDBase {
 public:
  static constexpr int _RELOAD_PRICE = 20;
  static constexpr int CELL_SIZE = 80;
  static constexpr const char* NO_COINS_TEXT = "[FF5555]Not enough coins to refill the ammunition.[-]";

  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDShortcuts* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  // Shown only in a match outside knife mode; then every cell refreshed and the current one highlighted.
  void OnPanelHUDActivated() override;

  // The current slot's ammunition and the refill button, every frame while a weapon controller runs.
  void UpdateBulletsAndClips();
  // The protection bar: the fraction of the protection left; 0 or less hides it.
  void UpdateProtectedTime(float percent);

  // Refills every slot for _RELOAD_PRICE coins when the current slot is dry; a wallet that cannot pay is
  // told with the error sound and a system line.
  void OnButtonReload();
  // Switches to the cell's slot unless it is the current one or the weapon cannot be switched now.
  void OnCellClicked(HUDShortcutsCell* cell);

  const std::vector<HUDShortcutsCell*>& cells() const { return _cells; }
  engine::Widget* ammoWidget() const { return _ammoWidget; }
  engine::UILabel* labelBullets() const { return _labelBullets; }
  engine::UILabel* labelClips() const { return _labelClips; }
  engine::UIButton* buttonReload() const { return _buttonReload; }
  engine::Widget* protectedTime() const { return _protectedTime; }
  engine::UIProgressBar* protectedProgress() const { return _protectedProgress; }

 protected:
  // Destroyed with its display (process end, tests): the static no longer points at it.
  void OnDestroy() override;

 private:
  std::vector<HUDShortcutsCell*> _cells;
  engine::Widget* _ammoWidget = nullptr;
  engine::UILabel* _labelBullets = nullptr;
  engine::UILabel* _labelClips = nullptr;
  engine::UIButton* _buttonReload = nullptr;
  engine::Widget* _protectedTime = nullptr;
  engine::UIProgressBar* _protectedProgress = nullptr;
};
