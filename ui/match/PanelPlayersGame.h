#pragma once

#include "ui/match/PanelPlayers.h"

class PanelPlayersTeam;

// The players screen during a match: the two teams side by side.
class PanelPlayersGame : public PanelPlayers {
 public:
  void DoInitPanel() override;
  void RefreshPlayers() override;

  PanelPlayersTeam* teams() const { return _teams; }

 private:
  PanelPlayersTeam* _teams = nullptr;
};
