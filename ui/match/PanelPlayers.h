#pragma once

#include <array>

#include "ui/panels/PanelWithHeader.h"

namespace engine {
class UIButton;
}

// The base of the room's player lists: the header "Players" whose right button refreshes the list, and a
// bottom bar with Profile, Settings and Exit (which asks first, then leaves the room).
class PanelPlayers : public PanelWithHeader {
 public:
  static constexpr int _BOTTOM_HEIGHT = 120;
  static constexpr const char* EXIT_QUESTION = "[FFFF55]Are you sure to exit the game?[-]";

  void DoInitPanel() override;
  // The local player's view fades behind, then the list is filled.
  void DoBeforeShown() override;
  virtual void RefreshPlayers() = 0;

  // 0 Profile, 1 Settings, 2 Exit.
  engine::UIButton* bottomButton(int index) const { return _bottomButtons.at(size_t(index)); }

 private:
  void DoOpen(const char* screen);
  void DoAskExit();
  std::array<engine::UIButton*, 3> _bottomButtons{};
};
