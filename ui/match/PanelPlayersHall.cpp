/*
 * Shows the players of the hall as a scrolling table. DoInitPanel lays out the column headings and
 * creates ROW_COUNT hidden rows once; RefreshPlayers then reuses those rows, showing as many as
 * there are players, so no row is created or destroyed while the list changes. The row at an index
 * holds the player at the same index in the manager's list.
 */
#include "ui/match/PanelPlayersHall.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "players/PlayersManager.h"
#include "ui/match/PanelPlayerHall.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {
// Used both for the headings' strip and for the top margin of the list, which therefore starts
// right below the headings.
constexpr float HEADINGS_HEIGHT = 68.f;
}

void PanelPlayersHall::DoCreateSegment(engine::Widget* container, const Rect& rect, const std::string& icon,
                                       const std::string& text) {
  engine::Widget* cell = WidgetEx::CreateWidget(container->transform(), _depth++, rect);
  WidgetEx::CreateSlicedSprite(cell->transform(), _depth++, "PanelStyle3Alpha", WidgetEx::FullRect(cell));
  const float w = float(cell->width()), h = float(cell->height());
  // In a cell 68 high the icon's side is 40.8, placed 27.2 from the left edge.
  WidgetEx::CreateSimpleSprite(cell->transform(), _depth++, icon, 0.6f * h, {-w / 2.f + 0.4f * h, 0.f});
  WidgetEx::CreateNormalLabel(cell->transform(), _depth++, 22,
                              WidgetEx::ShrinkRect(cell, 0.62f * h, 0.f, 0.f, 0.f))
      ->SetText(text);
}

void PanelPlayersHall::DoInitPanel() {
  PanelPlayers::DoInitPanel();
  engine::Widget* headings = WidgetEx::CreateWidget(
      _root, _depth++,
      WidgetEx::ShrinkTop(_rootWidget, 0, 0, _HEADER_HEIGHT + HEADINGS_HEIGHT, _HEADER_HEIGHT));
  const float Wc = float(headings->width()), h = float(headings->height());
  struct Column {
    float from, to;
    const char* icon;
    const char* text;
  };
  // The first two values are fractions of the headings' width, and a column starts where the one
  // before it ends: at 1000 wide, Kills starts at -100 and is 150 wide.
  const Column columns[] = {{0.f, 0.40f, "IconP0", "[FFFF55]Name[-]"},
                            {0.40f, 0.55f, "IconS0", "[FFFF55]Kills[-]"},
                            {0.55f, 0.70f, "IconS1", "[FF5555]Deaths[-]"},
                            {0.70f, 0.85f, "IconS2", "[55FF55]Wins[-]"},
                            {0.85f, 1.00f, "IconS3", "[55FFFF]Loses[-]"}};
  for (const Column& c : columns)
    DoCreateSegment(headings, Rect(-Wc / 2.f + c.from * Wc, -h / 2.f, (c.to - c.from) * Wc, h), c.icon,
                    c.text);

  engine::Widget* area = WidgetEx::CreateWidget(
      _root, _depth++,
      WidgetEx::ShrinkRect(_rootWidget, 0, 0, _BOTTOM_HEIGHT, _HEADER_HEIGHT + HEADINGS_HEIGHT));
  engine::Transform* sc = WidgetEx::CreateScrollView(area);
  _scrollview = sc->sceneObject()->GetComponent<engine::UIScrollView>();
  Rect rect = WidgetEx::ShrinkTop(area, 0, 0, ROW_HEIGHT, 0);
  for (int i = 0; i < ROW_COUNT; ++i) {
    engine::Widget* item = WidgetEx::CreateScrollViewItem(sc, rect, sc);
    item->SetDepth(_depth++);
    auto* row = item->sceneObject()->AddComponent<PanelPlayerHall>();
    row->InitVEComponent();
    item->sceneObject()->SetActive(false);
    _cells.push_back(row);
    // y grows upwards, so the next row goes one row height lower; row 2, counted from 0, lies 136
    // below the first.
    rect.y -= ROW_HEIGHT;
  }
}

void PanelPlayersHall::RefreshPlayers() {
  // All rows are hidden first, so a shorter list leaves no row behind from a player who is gone.
  for (PanelPlayerHall* row : _cells) row->active(false);
  const std::vector<PlayerProject*> players = PlayersManager::GetAllPlayers();
  // A room holds fewer players than rows; any beyond the last row are left out, never written past it.
  for (size_t i = 0; i < players.size() && i < _cells.size(); ++i) {
    _cells[i]->active(true);
    _cells[i]->SetAttachedPlayer(players[i]);
  }
  if (_scrollview) _scrollview->ResetPosition();
}
