/*
 * Builds the team counters, the health bars and the round time bar in the root strip, then copies
 * game state into them on request. InitVEComponent has to run first: it publishes `instance` and
 * creates the widgets that UpdateHealth and UpdateOtherElements write to without a null test.
 * Fractions pass through one helper, so a bar is never given a value outside 0..1.
 */
#include "ui/match/HUDGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "network/NetworkRoom.h"
#include "players/GameMode.h"
#include "players/PlayersManager.h"
#include "ui/panels/WidgetEx.h"

namespace {

// Two boxes of 130 with a gap of 10 between them.
constexpr int COUNTERS_WIDTH = 270;
constexpr int HEALTH_GAP = 280;  // the health box ends this far from the part's right edge
constexpr int BAR_WIDTH = 306, BAR_HEIGHT = 33;

// A 0..1 fill of anything: not-a-number reads as empty.
float Fill(float value) {
  // The finite test has to come first, because std::clamp hands not-a-number back unchanged.
  // Infinity also reads as empty, not as full.
  return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
}

// The three health bars share this rectangle and lie on top of each other, so the depth order
// decides which one covers which. Only a filled one can be cut to a fraction.
engine::UISprite* HealthBar(engine::Transform* box, int depth, const char* sprite, bool filled) {
  engine::UISprite* s = WidgetEx::CreateSimpleSprite(box, depth, sprite);
  s->SetRect({-BAR_WIDTH / 2.f, 2.f, float(BAR_WIDTH), float(BAR_HEIGHT)});
  if (filled) {
    s->SetType(engine::UISprite::Type::Filled);
    s->SetFillDirection(engine::UISprite::FillDirection::Horizontal);
  }
  return s;
}

}  // namespace

void HUDGame::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
  const float w = float(_root->width());

  engine::Widget* counters =
      WidgetEx::CreateWidget(_root->transform(), _depth++, {w / 2 - COUNTERS_WIDTH, -45, COUNTERS_WIDTH, 90});
  _iconTavors = WidgetEx::CreateSlicedSprite(counters->transform(), _depth++, "PanelStyle46Alpha",
                                             {-135, -45, 130, 90});
  _labelTavorsKills = WidgetEx::CreateNormalLabel(_iconTavors->transform(), _depth++, 26, {-65, -9, 130, 54});
  WidgetEx::CreateNormalLabel(_iconTavors->transform(), _depth++, 24, {-65, -41, 130, 32})
      ->SetText("[55FF55]TAVORS[-]");
  _iconSkells =
      WidgetEx::CreateSlicedSprite(counters->transform(), _depth++, "PanelStyle47Alpha", {5, -45, 130, 90});
  _labelSkellsKills = WidgetEx::CreateNormalLabel(_iconSkells->transform(), _depth++, 26, {-65, -9, 130, 54});
  WidgetEx::CreateNormalLabel(_iconSkells->transform(), _depth++, 24, {-65, -41, 130, 32})
      ->SetText("[FF5555]SKELLS[-]");

  // With a root 1000 wide the box runs from -500 to 220 and the counters from 230 to 500, which
  // leaves a gap of 10.
  const float boxWidth = w - HEALTH_GAP;
  engine::Widget* health = WidgetEx::CreateWidget(_root->transform(), _depth++, {-w / 2, -45, boxWidth, 90});
  HealthBar(health->transform(), _depth++, "HealthBackground", false);
  _hpMid = HealthBar(health->transform(), _depth++, "HealthMidground", true);
  _hpFore = HealthBar(health->transform(), _depth++, "HealthForeground", true);
  engine::UISprite* time = WidgetEx::CreateSlicedSprite(health->transform(), _depth++, "ProgressStyle1Bg",
                                                        {-boxWidth / 2, -45, boxWidth, 36});
  engine::UISprite* fill = WidgetEx::CreateSlicedSprite(time->transform(), _depth++, "ProgressStyle1Fg",
                                                        WidgetEx::ShrinkRect(time, 6));
  _progressTime = time->sceneObject()->AddComponent<engine::UIProgressBar>();
  _progressTime->SetFillDirection(engine::UIProgressBar::FillDirection::LeftToRight);
  _progressTime->SetForeground(fill);
}

void HUDGame::OnDestroy() {
  // Compared first, so that destroying an old part does not clear the pointer of a newer one.
  if (instance == this) instance = nullptr;
}

void HUDGame::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

void HUDGame::OnPanelHUDActivated() {
  const ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
  // Without a local player the part is shown, as if off the hall.
  isVisible(!(local != nullptr && local->isStandOnHall()));
}

void HUDGame::UpdateHealth() {
  const PlayerProject* local = PlayersManager::localPlayer;
  if (local == nullptr) return;
  // Health of 100 fills the bar: 40 gives 0.4, 150 is cut to 1 and -20 to 0.
  const float fore = Fill(local->hp() * 0.01f);
  _hpFore->SetFillAmount(fore);
  const float mid = _hpMid->fillAmount();
  if (mid != fore) {
    const float step = MID_SPEED * engine::Time::deltaTime();
    // min and max stop the trailing bar exactly at the health bar, so it cannot swing past it.
    // From 1 toward 0.4, a frame of 0.02 s moves it by 0.006 to 0.994, and the whole way takes 2
    // s.
    _hpMid->SetFillAmount(Fill(mid < fore ? std::min(fore, mid + step) : std::max(fore, mid - step)));
  }
}

std::string HUDGame::FormatKills(int mode, int kills) {
  // A mode number outside the enum matches no case and also gets the bare count.
  switch (GameMode(mode)) {
    case GameMode::Team:
      return std::to_string(kills) + "[FFFF55]/60[-]";
    case GameMode::Knife:
      return std::to_string(kills) + "[FFFF55]/40[-]";
    case GameMode::Flag:
      break;
  }
  return std::to_string(kills);
}

void HUDGame::UpdateOtherElements() {
  const ServerData& round = MatchRound::serverData();
  // Outside a room the counters read as in team mode, with the target of 60.
  const int mode = NetworkRoom::room ? int(NetworkRoom::room->mode) : int(GameMode::Team);
  _labelTavorsKills->SetText(FormatKills(mode, round.tavorsKills));
  _labelSkellsKills->SetText(FormatKills(mode, round.skellsKills));
  // Team 0 matches neither side, so both icons then take their second sprite.
  const int team = PlayersManager::localPlayer != nullptr ? PlayersManager::localPlayer->teamId() : 0;
  _iconTavors->SetSpriteName(team == 1 ? "PanelStyle46Alpha" : "PanelStyle46Alpha2");
  _iconSkells->SetSpriteName(team == 2 ? "PanelStyle47Alpha" : "PanelStyle47Alpha2");
  _progressTime->SetValue(Fill(round.timer.percentLeft()));
}
