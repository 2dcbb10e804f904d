#pragma once

#include <vector>

#include "frame/VEComponent.h"

class PanelPlayerTeam;
class PlayerProject;

namespace engine {
class UILabel;
class UIScrollView;
class Widget;
}  // namespace engine

// The two team columns of a match (team 1 Tavors on the left, team 2 Skells on the right), each with its
// count and kills in the header and up to ROW_COUNT rows sorted by the match's kills, most first, then
// fewest deaths; the three best players with kills show their rank.
class PanelPlayersTeam : public VEComponent {
 public:
  static constexpr int ROW_COUNT = 28;
  static constexpr float ROW_HEIGHT = 100.f;
  static constexpr float HEADER_HEIGHT = 72.f;

  void InitVEComponent() override;
  // Every row hidden, both teams listed again, the kills labels from the round state, scrolls to the top.
  void RefreshPlayers();
  // Both teams listed again in place; the kills labels sum the listed players' kills.
  void UpdatePlayers();
  void DoCreatePlayersList(bool isTavorsTeam, engine::Widget* w);

  // A team's players, sorted.
  static std::vector<PlayerProject*> SortedTeam(int teamId);

  const std::vector<PanelPlayerTeam*>& tavorsPlayers() const { return _tavorsPlayers; }
  const std::vector<PanelPlayerTeam*>& skellsPlayers() const { return _skellsPlayers; }
  engine::UILabel* labelTavors() const { return _labelTavors; }
  engine::UILabel* labelTavorsKills() const { return _labelTavorsKills; }
  engine::UILabel* labelSkells() const { return _labelSkells; }
  engine::UILabel* labelSkellsKills() const { return _labelSkellsKills; }

 private:
  // Fills a column's rows from the team (never more than its rows); the team's summed match kills.
  static int FillRows(const std::vector<PanelPlayerTeam*>& rows, const std::vector<PlayerProject*>& team);
  void SetLabels(size_t tavors, size_t skells, int tavorsKills, int skellsKills);

  int _depth = 0;
  engine::UILabel* _labelTavors = nullptr;
  engine::UILabel* _labelTavorsKills = nullptr;
  std::vector<PanelPlayerTeam*> _tavorsPlayers;
  engine::UILabel* _labelSkells = nullptr;
  engine::UILabel* _labelSkellsKills = nullptr;
  std::vector<PanelPlayerTeam*> _skellsPlayers;
  std::vector<engine::UIScrollView*> _scrollViews;
};
