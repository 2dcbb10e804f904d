#pragma once

#include "engine/core/Routine.h"
#include "ui/panels/PanelBase.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

// The death banner over the screens (layer 22): how the player died (the killer's avatar icon, name,
// weapon and a head-shot mark, or a text of its own) centred as one row at the top, and a big 5-second
// countdown in the middle. The panel closes itself when the countdown ends: that is the respawn signal
// of the match routine.
class PanelDead : public PanelBase {
 public:
  static constexpr int COUNT_DOWN = 5;
  static constexpr float MAX_NAME_WIDTH = 300.f;
  static constexpr float WEAPON_ICON_HEIGHT = 58.f;
  static constexpr const char* FALL_TEXT = "[FF5555]You have fallen down and died![-]";
  static constexpr const char* SELF_TEXT = "[FFFF55]You![-]";
  static constexpr const char* DEAD_TEXT = "[FF5555]You are dead![-]";

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // Shows time, time - 1, ... 1 one second each with the tab sound, then closes the panel.
  engine::Routine DoCountingDown(int time);

  engine::Transform* container() const { return _container; }
  engine::UITexture* killerIcon() const { return _killerIcon; }
  engine::UILabel* killerName() const { return _killerName; }
  engine::UITexture* killerWeapons() const { return _killerWeapons; }
  engine::UISprite* killerHeadShot() const { return _killerHeadShot; }
  engine::UILabel* selfName() const { return _selfName; }
  engine::UILabel* labelCountDown() const { return _labelCountDown; }

 private:
  // Places the shown items of the banner side by side and centres the row.
  void LayoutRow();

  engine::Transform* _container = nullptr;
  engine::UITexture* _killerIcon = nullptr;
  engine::UILabel* _killerName = nullptr;
  engine::UITexture* _killerWeapons = nullptr;
  engine::UISprite* _killerHeadShot = nullptr;
  engine::UILabel* _selfName = nullptr;
  engine::UILabel* _labelCountDown = nullptr;
};
