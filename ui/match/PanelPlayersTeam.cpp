/*
 * Shows both teams of a match in two columns, each with its own header and pool of rows.
 * InitVEComponent builds the columns through one shared routine and must run before either update.
 * RefreshPlayers and UpdatePlayers both sort each team and hand it to FillRows; they differ in the
 * source of the kills totals and in the scroll position, which RefreshPlayers resets and
 * UpdatePlayers leaves alone. The rows stay allocated and are shown or hidden as the team's size
 * changes.
 */
#include "ui/match/PanelPlayersTeam.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "match/MatchRound.h"
#include "players/PlayerProject.h"
#include "players/PlayersManager.h"
#include "ui/match/PanelPlayerTeam.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

void PanelPlayersTeam::InitVEComponent() {
  VEComponent::InitVEComponent();
  auto* w = sceneObject()->GetComponent<engine::Widget>();
  _depth = w->depth() + 1;
  const float W = float(w->width()), H = float(w->height());
  DoCreatePlayersList(true,
                      WidgetEx::CreateWidget(transform(), _depth++, Rect(-W / 2.f, -H / 2.f, W / 2.f, H)));
  DoCreatePlayersList(false, WidgetEx::CreateWidget(transform(), _depth++, Rect(0.f, -H / 2.f, W / 2.f, H)));
}

// Called once for each side. Both calls run the same _depth on and add to _scrollViews; the flag
// picks the header's sprite and the members that receive the labels and rows.
void PanelPlayersTeam::DoCreatePlayersList(bool isTavorsTeam, engine::Widget* w) {
  constexpr float gap = PanelBase::_BORDER_GAP;
  engine::Widget* header =
      WidgetEx::CreateWidget(w->transform(), _depth++, WidgetEx::ShrinkTop(w, 0, 0, HEADER_HEIGHT, 0));
  WidgetEx::CreateSlicedSprite(header->transform(), _depth++,
                               isTavorsTeam ? "PanelStyle40Alpha" : "PanelStyle39Alpha",
                               WidgetEx::FullRect(header));
  engine::UILabel* team = WidgetEx::CreateNormalBoldLabel(header->transform(), _depth++, 32,
                                                          WidgetEx::ShrinkRect(header, gap, gap, 0, 0));
  WidgetEx::SetPivotInPlace(team, engine::Pivot::Left);
  team->SetAlignment(engine::UILabel::Alignment::Left);
  // This label covers the same rectangle as the team's; opposite pivots and alignments put the
  // count at the left and the kills at the right.
  engine::UILabel* kills = WidgetEx::CreateNormalLabel(header->transform(), _depth++, 26,
                                                       WidgetEx::ShrinkRect(header, gap, gap, 0, 0));
  WidgetEx::SetPivotInPlace(kills, engine::Pivot::Right);
  kills->SetAlignment(engine::UILabel::Alignment::Right);
  (isTavorsTeam ? _labelTavors : _labelSkells) = team;
  (isTavorsTeam ? _labelTavorsKills : _labelSkellsKills) = kills;

  engine::Widget* area =
      WidgetEx::CreateWidget(w->transform(), _depth++, WidgetEx::ShrinkRect(w, 4.f, 4.f, 0.f, HEADER_HEIGHT));
  Rect frame = WidgetEx::FullRect(area);
  // The area is inset by 4 on both sides; this widens its frame back to the whole column: in a
  // column 500 wide the area is 492 and the frame 500.
  frame.x -= 4.f;
  frame.width += 8.f;
  WidgetEx::CreateSlicedSprite(area->transform(), _depth++, "PanelStyle16Alpha", frame);
  engine::Transform* sc = WidgetEx::CreateScrollView(area);
  _scrollViews.push_back(sc->sceneObject()->GetComponent<engine::UIScrollView>());
  std::vector<PanelPlayerTeam*>& rows = isTavorsTeam ? _tavorsPlayers : _skellsPlayers;
  Rect rect = WidgetEx::ShrinkTop(area, 0, 0, ROW_HEIGHT, 0);
  for (int i = 0; i < ROW_COUNT; ++i) {
    engine::Widget* item = WidgetEx::CreateScrollViewItem(sc, rect, sc);
    item->SetDepth(_depth++);
    auto* row = item->sceneObject()->AddComponent<PanelPlayerTeam>();
    row->InitVEComponent();
    item->sceneObject()->SetActive(false);
    rows.push_back(row);
    rect.y -= ROW_HEIGHT;
  }
}

std::vector<PlayerProject*> PanelPlayersTeam::SortedTeam(int teamId) {
  std::vector<PlayerProject*> team =
      PlayersManager::GetPlayersWhere([teamId](const PlayerProject& p) { return p.teamId() == teamId; });
  // More kills first, then fewer deaths: 7/4, 5/1, 5/2 in kills/deaths. The sort is stable, so
  // players equal in both keep the order the manager gave them and do not swap places by sorting
  // alone.
  std::stable_sort(team.begin(), team.end(), [](const PlayerProject* a, const PlayerProject* b) {
    if (a->matchKills != b->matchKills) return a->matchKills > b->matchKills;
    return a->matchBeKills < b->matchBeKills;
  });
  return team;
}

int PanelPlayersTeam::FillRows(const std::vector<PanelPlayerTeam*>& rows,
                               const std::vector<PlayerProject*>& team) {
  int sum = 0;
  for (size_t i = 0; i < team.size(); ++i) {
    sum += team[i]->matchKills;
    if (i >= rows.size()) continue;  // more players than rows: the rest are counted, not shown
    rows[i]->active(true);
    rows[i]->SetAttachedPlayer(team[i]);
    // Must come after SetAttachedPlayer, which puts the ping sprite back; a player who drops out
    // of the first three loses the rank picture that way. A player without kills gets no rank,
    // even in first place.
    if (i < 3 && team[i]->matchKills > 0) rows[i]->SetRank(int(i) + 1);
  }
  // Rows past the team's end are hidden here, so UpdatePlayers needs no hiding pass of its own;
  // with more players than rows the loop does not run.
  for (size_t i = team.size(); i < rows.size(); ++i) rows[i]->active(false);
  return sum;
}

void PanelPlayersTeam::SetLabels(size_t tavors, size_t skells, int tavorsKills, int skellsKills) {
  _labelTavors->SetText("[55FF55]" + std::to_string(tavors) + " TAVOR(S)[-]");
  _labelSkells->SetText("[FF5555]" + std::to_string(skells) + " SKELL(S)[-]");
  _labelTavorsKills->SetText("[FFFF55]Kills: [55FF55]" + std::to_string(tavorsKills) + "[-][-]");
  _labelSkellsKills->SetText("[FFFF55]Kills: [FF5555]" + std::to_string(skellsKills) + "[-][-]");
}

void PanelPlayersTeam::RefreshPlayers() {
  for (auto* rows : {&_tavorsPlayers, &_skellsPlayers})
    for (PanelPlayerTeam* row : *rows) row->active(false);
  const std::vector<PlayerProject*> tavors = SortedTeam(1), skells = SortedTeam(2);
  FillRows(_tavorsPlayers, tavors);
  FillRows(_skellsPlayers, skells);
  const ServerData& round = MatchRound::serverData();
  SetLabels(tavors.size(), skells.size(), round.tavorsKills, round.skellsKills);
  for (engine::UIScrollView* sv : _scrollViews)
    if (sv) sv->ResetPosition();
}

void PanelPlayersTeam::UpdatePlayers() {
  const std::vector<PlayerProject*> tavors = SortedTeam(1), skells = SortedTeam(2);
  const int tavorsKills = FillRows(_tavorsPlayers, tavors);
  const int skellsKills = FillRows(_skellsPlayers, skells);
  SetLabels(tavors.size(), skells.size(), tavorsKills, skellsKills);
}
