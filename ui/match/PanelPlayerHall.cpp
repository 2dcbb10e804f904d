/*
 * Builds one row of the hall list from framed cells and fills it from a player. InitVEComponent
 * has to run first, because SetAttachedPlayer writes to the labels without checking them. Each
 * widget made takes the next value of _depth, so creation order is also depth order, with a cell's
 * frame below its content.
 */
#include "ui/match/PanelPlayerHall.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "match/ProjectRemotePlayer.h"
#include "network/NetworkRegionData.h"
#include "players/PlayerProject.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"

using engine::Rect;

namespace {
// The profile's counters are held by pointer; one that does not exist counts as 0.
int Stored(const std::unique_ptr<ConfigIntValue>& value) {
  return value ? value->Value() : 0;
}
}  // namespace

// The icon also keeps its texture when the player has no skin name or the skin has no icon.
void PanelPlayerHall::ShowSkinIcon(engine::UITexture* icon, const PlayerProject& player) {
  if (!player.skinName) return;
  if (const std::shared_ptr<MobSkin> skin =
          MobSkinsManager::GetSkinFromAllAvailable("Player", *player.skinName))
    if (skin->icon) icon->SetTexture(skin->icon);
}

engine::Widget* PanelPlayerHall::DoCreateSegment(engine::Widget* container, const Rect& rect,
                                                 const std::string& background) {
  engine::Widget* cell = WidgetEx::CreateWidget(container->transform(), _depth++, rect);
  WidgetEx::CreateSlicedSprite(cell->transform(), _depth++, background, WidgetEx::FullRect(cell));
  return cell;
}

// The bounds are fractions of the row's width from its left edge, while rects count from the
// centre. In a row 1000 wide, 0.40 to 0.55 starts at -500 + 400 = -100 and is 150 wide.
engine::UILabel* PanelPlayerHall::DoCreateValue(engine::Widget* row, float from, float to,
                                                std::string_view color) {
  const float W = float(row->width()), H = float(row->height());
  engine::Widget* cell =
      DoCreateSegment(row, Rect(-W / 2.f + from * W, -H / 2.f, (to - from) * W, H), "PanelStyle27Alpha");
  engine::UILabel* label =
      WidgetEx::CreateNormalLabel(cell->transform(), _depth++, 26, WidgetEx::FullRect(cell));
  label->SetColor(HexColors::hexToColor(color));
  return label;
}

void PanelPlayerHall::InitVEComponent() {
  VEComponent::InitVEComponent();
  auto* row = sceneObject()->GetComponent<engine::Widget>();
  _depth = row->depth() + 1;
  const float W = float(row->width()), H = float(row->height());
  // The avatar cell is a square as wide as the row is high.
  engine::Widget* avatar = DoCreateSegment(row, Rect(-W / 2.f, -H / 2.f, H, H), "PanelStyle32");
  _icon = WidgetEx::CreateTexture(avatar->transform(), _depth++, WidgetEx::ShrinkRect(avatar, 4.f));
  // Fills the space between the avatar square and the first value column at 0.40; the inset of 0.6
  // W has to change along with that column. A row of 1000 by 80 leaves 1000 - 80 - 600 = 320 for
  // the name.
  engine::Widget* name =
      DoCreateSegment(row, WidgetEx::ShrinkRect(row, H, 0.6f * W, 0.f, 0.f), "PanelStyle27Alpha");
  const float w = float(name->width()), h = float(name->height());
  _spriteSignal = WidgetEx::CreateSimpleSprite(name->transform(), _depth++, "IconSign0");
  // The signal starts 54 before the cell's right edge and is 46 wide, which leaves 8 free. The
  // name below is inset by 62, so it ends 8 before the signal.
  _spriteSignal->SetRect(Rect(w / 2.f - 54.f, -h / 2.f + 15.f, 46.f, h - 26.f));
  _labelName = WidgetEx::CreateLabel(name->transform(), _depth++, 24,
                                     WidgetEx::ShrinkRect(name, 10.f, 62.f, 0.f, -2.f));
  WidgetEx::SetPivotInPlace(_labelName, engine::Pivot::Left);
  _labelName->SetAlignment(engine::UILabel::Alignment::Left);
  // A long name is drawn smaller to fit its cell, so it does not run into the signal.
  _labelName->SetOverflow(engine::UILabel::Overflow::ShrinkContent);
  // The four columns share their bounds and end at 1.00, so they cover the right 60 percent of the
  // row without holes.
  _labelKills = DoCreateValue(row, 0.40f, 0.55f, HexColors::YELLOW);
  _labelBeKills = DoCreateValue(row, 0.55f, 0.70f, HexColors::RED);
  _labelWins = DoCreateValue(row, 0.70f, 0.85f, HexColors::GREEN);
  _labelLoses = DoCreateValue(row, 0.85f, 1.00f, HexColors::CYAN);
}

void PanelPlayerHall::SetAttachedPlayer(const PlayerProject* player) {
  if (!player) return;
  ShowSkinIcon(_icon, *player);
  WidgetEx::SetOutsideText(_labelName, player->nickName.value_or(""), HexColors::YELLOW);
  // These zeros are what a player shows who is neither the local one nor a ProjectRemotePlayer.
  int kills = 0, beKills = 0, wins = 0, loses = 0;
  // The local player is told by pointer identity and tested first, as their numbers come from the
  // profile and not from the player object.
  if (player == PlayersManager::localPlayer) {
    kills = Stored(PanelProfile::kills);
    beKills = Stored(PanelProfile::beKills);
    wins = Stored(PanelProfile::wins);
    loses = Stored(PanelProfile::loses);
  } else if (const auto* remote = dynamic_cast<const ProjectRemotePlayer*>(player)) {
    kills = remote->kills;
    beKills = remote->beKills;
    wins = remote->wins;
    loses = remote->loses;
  }
  _labelKills->SetText(std::to_string(kills));
  _labelBeKills->SetText(std::to_string(beKills));
  _labelWins->SetText(std::to_string(wins));
  _labelLoses->SetText(std::to_string(loses));
  _spriteSignal->SetSpriteName(NetworkRegionData::ConvertPingToSprite(player->ping));
}
