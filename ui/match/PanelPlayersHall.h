#pragma once

#include <string>
#include <vector>

#include "engine/geometry/Rect.h"
#include "ui/match/PanelPlayers.h"

class PanelPlayerHall;

namespace engine {
class UIScrollView;
}

// The players screen in the hall: a row per player (the local player first, then the others in the
// order they came) with the lifetime statistics, up to ROW_COUNT rows.
class PanelPlayersHall : public PanelPlayers {
 public:
  static constexpr int ROW_COUNT = 28;
  static constexpr float ROW_HEIGHT = 68.f;

  void DoInitPanel() override;
  void RefreshPlayers() override;
  // A column heading: icon and caption on a framed cell.
  void DoCreateSegment(engine::Widget* container, const engine::Rect& rect, const std::string& icon,
                       const std::string& text);

  const std::vector<PanelPlayerHall*>& cells() const { return _cells; }

 private:
  engine::UIScrollView* _scrollview = nullptr;
  std::vector<PanelPlayerHall*> _cells;
};
