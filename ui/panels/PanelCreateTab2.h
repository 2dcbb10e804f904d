#pragma once

#include <vector>

#include "ui/panels/GameModeInstance.h"
#include "ui/panels/PanelTabPage.h"

namespace engine {
class Transform;
class Widget;
}  // namespace engine

// The wizard's mode page: one row per mode; touching a row chooses its mode.
class PanelCreateTab2 : public PanelTabPage {
 public:
  static constexpr float ROW_HEIGHT = 140.f;

  void OnTabPageInited() override;
  void OnBecomeActive() override;

  // Marks the row of the stored mode "IconEnabled", the others "IconDisabled".
  void DoRefreshAllModes();
  void OnModeClicked(GameMode mode);

  const std::vector<GameModeInstance>& modes() const { return _modes; }
  const std::vector<engine::Widget*>& rows() const { return _rows; }

 private:
  std::vector<GameModeInstance> _modes;
  std::vector<engine::Widget*> _rows;
  engine::Transform* _view = nullptr;
};
