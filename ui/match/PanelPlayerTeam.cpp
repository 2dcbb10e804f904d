/*
 * Builds and fills one row of a match's team list. InitVEComponent creates the widgets as children
 * of the row's own widget and keeps pointers to those that change later, so it must run before the
 * other two methods, which use those pointers without a check. SetAttachedPlayer then writes a
 * player's data into them and may be called again for another player. The ping and the rank share
 * one sprite, so SetRank has to follow SetAttachedPlayer.
 */
#include "ui/match/PanelPlayerTeam.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "network/NetworkRegionData.h"
#include "players/PlayerProject.h"
#include "players/PlayersManager.h"
#include "ui/match/PanelPlayerHall.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

void PanelPlayerTeam::InitVEComponent() {
  VEComponent::InitVEComponent();
  auto* row = sceneObject()->GetComponent<engine::Widget>();
  // Children start one above the row's own depth and take rising numbers, so later widgets lie
  // over earlier ones and the highlight comes out on top.
  _depth = row->depth() + 1;
  const float W = float(row->width()), H = float(row->height());
  engine::UISprite* square =
      WidgetEx::CreateSlicedSprite(transform(), _depth++, "PanelStyle32", Rect(-W / 2.f, -H / 2.f, H, H));
  _icon = WidgetEx::CreateTexture(square->transform(), _depth++, WidgetEx::ShrinkRect(square, 4.f));
  engine::UISprite* info = WidgetEx::CreateSlicedSprite(transform(), _depth++, "PanelStyle41Alpha",
                                                        WidgetEx::ShrinkRect(row, H, 0.f, 0.f, 0.f));
  const float w = float(info->width()), h = float(info->height());
  _labelName = WidgetEx::CreateLabel(info->transform(), _depth++, 24,
                                     WidgetEx::ShrinkRect(info, 14.f, 60.f, 40.f, 4.f));
  WidgetEx::SetPivotInPlace(_labelName, engine::Pivot::Left);
  _labelName->SetAlignment(engine::UILabel::Alignment::Left);
  _labelName->SetOverflow(engine::UILabel::Overflow::ShrinkContent);
  _spriteSignal = WidgetEx::CreateSimpleSprite(info->transform(), _depth++, "IconSign0");
  _spriteSignal->SetRect(Rect(w / 2.f - 56.f, -h / 2.f + 49.f, 46.f, h - 58.f));
  engine::Widget* strip = WidgetEx::CreateWidget(info->transform(), _depth++,
                                                 Rect(-w / 2.f + 8.f, -h / 2.f + 6.f, w - 16.f, 26.f));
  const float sw = float(strip->width()), sh = float(strip->height());
  auto place = [&](engine::Widget* widget, float from, float width) {
    // The distance "from" runs from the strip's right edge to the widget's left edge, so the group
    // keeps to the right whatever the row's width: the kills icon covers 208 to 176 from that edge
    // and its label 173 to 113, then the deaths icon 96 to 68 and its label 62 to 2.
    widget->SetRect(Rect(sw / 2.f - from, -sh / 2.f, width, sh + 2.f));
  };
  place(WidgetEx::CreateSimpleSprite(strip->transform(), _depth++, "IconS0"), 208.f, 32.f);
  _labelKills = WidgetEx::CreateNormalLabel(strip->transform(), _depth++, 24, Rect(0, 0, 60, 26));
  place(_labelKills, 173.f, 60.f);
  _labelKills->SetColor(HexColors::hexToColor(HexColors::GREEN));
  place(WidgetEx::CreateSimpleSprite(strip->transform(), _depth++, "IconS1"), 96.f, 28.f);
  _labelBeKills = WidgetEx::CreateNormalLabel(strip->transform(), _depth++, 24, Rect(0, 0, 60, 26));
  place(_labelBeKills, 62.f, 60.f);
  _labelBeKills->SetColor(HexColors::hexToColor(HexColors::RED));
  _highlight = WidgetEx::CreateSlicedSprite(transform(), _depth++, "PanelStyle23", WidgetEx::FullRect(row));
}

void PanelPlayerTeam::SetAttachedPlayer(const PlayerProject* player) {
  if (!player) return;
  _player = player;
  PanelPlayerHall::ShowSkinIcon(_icon, *player);
  WidgetEx::SetOutsideText(_labelName, player->nickName.value_or(""), HexColors::YELLOW);
  _labelKills->SetText(std::to_string(player->matchKills));
  _labelBeKills->SetText(std::to_string(player->matchBeKills));
  _spriteSignal->SetSpriteName(NetworkRegionData::ConvertPingToSprite(player->ping));
  // The player is not null here, so without a local player the comparison is false and the frame
  // stays off.
  _highlight->sceneObject()->SetActive(player == PlayersManager::localPlayer);
}

void PanelPlayerTeam::SetRank(int rank) {
  if (rank >= 1 && rank <= 3) _spriteSignal->SetSpriteName("IconRank" + std::to_string(rank));
}
