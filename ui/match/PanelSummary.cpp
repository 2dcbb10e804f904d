/*
 * Shows the result of a match, records it with its reward and closes itself. DoInitPanel builds
 * the widgets once; DoBeforeShown runs for each showing, refreshes the teams, passes a given
 * result to DoShowAwards and starts the countdown. DoShowAwards turns the result into wins, loses
 * and coins, guarded by the static _matchRecorded, and lays out the awards after their texts are
 * set. MatchStartWatch clears that flag from outside the panel when it sees the local player's
 * status change.
 */
#include "ui/match/PanelSummary.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/settings/StoreManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/match/PanelPlayersTeam.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {
constexpr float STRIP = 120.f;
constexpr float AWARD_SIDE = 50.f;

void AddOne(const std::unique_ptr<ConfigIntValue>& value) {
  if (value) value->Value(value->Value() + 1);
}

// On the always active layer root: opens the next match's record when the local player starts playing
// (the change into Playing, so a summary shown while the status still reads Playing records once).
class MatchStartWatch : public engine::Component {
 public:
  // Acts on the change and not on the state: for Playing, Playing, another status, Playing it
  // fires on the first and the fourth update. A missing local player counts as not playing.
  void Update() override {
    const PlayerProject* local = PlayersManager::localPlayer;
    const bool playing = local && local->status == PlayerStatus::Playing;
    if (playing && !_wasPlaying) PanelSummary::OnMatchStarted();
    _wasPlaying = playing;
  }

 private:
  bool _wasPlaying = false;
};
}  // namespace

PanelSummary::Result PanelSummary::ResultFor(const std::string& result, int localTeamId) {
  if (result == "0") return Result::Tie;
  if (result == std::to_string(localTeamId)) return Result::Victory;
  return Result::Defeat;
}

PanelSummary::Reward PanelSummary::RewardFor(int kills, int deaths, Result result) {
  // In 64 bits: the counts come from the match and are not bounded here.
  long long coins = std::max(0LL, 2LL * std::max(kills, 0) - std::max(deaths, 0));
  // The bonus is added after the floor at 0, so deaths cannot eat into it: 5 kills, 3 deaths and a
  // victory give 10 - 3 + 6 = 13, and 1 kill, 5 deaths and a defeat give 0 + 2 = 2.
  if (result == Result::Victory) coins += 6;
  if (result == Result::Defeat) coins += 2;
  Reward reward;
  // Taken before the limit is applied, and exactly MAX_COINS is not capped. 20 kills and 4 deaths
  // in a tie make 36, which becomes 25 and is marked.
  reward.capped = coins > MAX_COINS;
  reward.coins = int(std::min<long long>(coins, MAX_COINS));
  return reward;
}

std::string PanelSummary::CountDownText(int seconds) {
  return "[FFFF55]Will enter lobby in [55FF55]" + std::to_string(seconds) + "[-] second(s)...[-]";
}

void PanelSummary::DoInitPanel() {
  PanelBase::DoInitPanel();
  if (engine::Transform* layer = transform()->parent())
    if (!layer->sceneObject()->GetComponent<MatchStartWatch>())
      layer->sceneObject()->AddComponent<MatchStartWatch>();
  _headerStrip = WidgetEx::CreateWidget(_root, _depth++, WidgetEx::ShrinkTop(_rootWidget, 0, 0, STRIP, 0));
  _spriteHeader = WidgetEx::CreateSimpleSprite(_headerStrip->transform(), _depth++, "IconTeamTavors");
  _spriteHeader->SetDimensions(_headerStrip->width(), _headerStrip->height());
  engine::Widget* body =
      WidgetEx::CreateWidget(_root, _depth++, WidgetEx::ShrinkRect(_rootWidget, 0, 0, STRIP, STRIP));
  _teams = WidgetEx::CreateWidget<PanelPlayersTeam>(body->transform(), _depth,
                                                    WidgetEx::ShrinkRect(body, 0, 0, STRIP, 0));
  _teams->InitVEComponent();
  _depth += 1000;  // the team lists keep their own counter from here
  engine::UISprite* strip = WidgetEx::CreateSlicedSprite(body->transform(), _depth++, "PanelStyle41Alpha",
                                                         WidgetEx::ShrinkBottom(body, 0, 0, 0, STRIP));
  _labelCountDown = WidgetEx::CreateNormalLabel(strip->transform(), _depth++, 26,
                                                WidgetEx::ShrinkBottom(strip, 0, 0, 0, 58.f));
  // Of the strip's 120, 62 below and 8 above are left out, which leaves 50 for the awards, the
  // AWARD_SIDE of their icons.
  _awardsContainer =
      WidgetEx::CreateWidget(strip->transform(), _depth++, WidgetEx::ShrinkRect(strip, 0, 0, 62.f, 8.f));
  auto label = [this] {
    engine::UILabel* l = WidgetEx::CreateNormalLabel(_awardsContainer->transform(), _depth++, 24,
                                                     WidgetEx::FullRect(_awardsContainer));
    l->SetSpacing(0.f, l->spacingY());
    l->SetMaxLineCount(1);
    // The label grows with its text on a single line, which lets DoLayoutAwards place the items by
    // printed width.
    l->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    return l;
  };
  _spriteKills = WidgetEx::CreateSimpleSprite(_awardsContainer->transform(), _depth++, "IconS0", AWARD_SIDE);
  _labelKills = label();
  _spriteBeKills =
      WidgetEx::CreateSimpleSprite(_awardsContainer->transform(), _depth++, "IconS1", AWARD_SIDE);
  _labelBeKills = label();
  _spriteWinOrLose =
      WidgetEx::CreateSimpleSprite(_awardsContainer->transform(), _depth++, "IconS2", AWARD_SIDE);
  _labelWinOrLose = label();
  _spriteCoins = WidgetEx::CreateSimpleSprite(_awardsContainer->transform(), _depth++, "IconCoins");
  _spriteCoins->SetDimensions(42, 42);
  _labelCoins = label();
}

void PanelSummary::DoBeforeShown() {
  auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  if (local) local->fadeOut(true);
  _teams->RefreshPlayers();
  bool victory = false;
  if (!parameters.empty()) {
    _awardsContainer->sceneObject()->SetActive(true);
    victory = PlayersManager::localPlayer &&
              ResultFor(parameters[0], PlayersManager::localPlayer->teamId()) == Result::Victory;
    DoShowAwards(parameters[0]);
  } else {
    _awardsContainer->sceneObject()->SetActive(false);
  }
  VEAudioPlayer::Play2DSound(victory ? "GameWin" : "GameFinish");
  // Comes after DoShowAwards, which may have changed the banner: the size is taken from the sprite
  // now set.
  if (const engine::UISpriteData* data = _spriteHeader->sprite())
    _spriteHeader->SetDimensions(data->width, data->height);
  _labelCountDown->SetText(CountDownText(COUNT_DOWN_SECONDS));
  // A countdown still running from an earlier showing would write to the same label and close the
  // panel too soon, so it is stopped before the new one starts.
  StopAllRoutines();
  StartRoutine(DoCountingDown(COUNT_DOWN_SECONDS));
}

void PanelSummary::DoShowAwards(const std::string& r) {
  const PlayerProject* local = PlayersManager::localPlayer;
  const int kills = local ? local->matchKills : 0;
  const int deaths = local ? local->matchBeKills : 0;
  const Result result = ResultFor(r, local ? local->teamId() : 0);
  const Reward reward = RewardFor(kills, deaths, result);
  _spriteHeader->SetSpriteName(result == Result::Tie       ? "IconTie"
                               : result == Result::Victory ? "IconVictory"
                                                           : "IconDefeat");
  // One record per match: a second showing of the same match shows the same texts and records nothing.
  _lastCredited = 0;
  if (!_matchRecorded) {
    _matchRecorded = true;
    if (result == Result::Victory) AddOne(PanelProfile::wins);
    if (result == Result::Defeat) AddOne(PanelProfile::loses);
    // With a reward of 0 the store is not called. _lastCredited stays 0 then, and also when
    // CreditCoins returns false.
    if (reward.coins > 0 && StoreManager::CreditCoins(reward.coins)) _lastCredited = reward.coins;
  }
  _labelKills->SetText("[FFFF55]: " + std::to_string(kills) + " [55FF55]+[-][-]");
  _labelBeKills->SetText("[FF5555]: " + std::to_string(deaths) + " [55FF55]+[-][-]");
  _spriteWinOrLose->SetSpriteName(result == Result::Victory ? "IconS2" : "IconS3");
  WidgetEx::ResizeSimpleSprite(_spriteWinOrLose, AWARD_SIDE);
  _labelWinOrLose->SetText(result == Result::Tie       ? "[AAAAAA]Tie [55FF55]=[-][-]"
                           : result == Result::Victory ? "[55FF55]Victory [55FF55]=[-][-]"
                                                       : "[FF5555]Defeat [55FF55]=[-][-]");
  _labelCoins->SetText("[FFFF55]+" + std::to_string(reward.coins) + (reward.capped ? " (MAX)" : "") + "[-]");
  DoLayoutAwards();
}

void PanelSummary::DoLayoutAwards() {
  engine::Widget* row[] = {_spriteKills,     _labelKills,     _spriteBeKills, _labelBeKills,
                           _spriteWinOrLose, _labelWinOrLose, _spriteCoins,   _labelCoins};
  auto width = [](engine::Widget* w) {
    if (auto* label = dynamic_cast<engine::UILabel*>(w)) return label->printedSize().x;
    return float(w->width());
  };
  float sum = 0.f;
  for (engine::Widget* w : row) sum += width(w);
  // Eight items have seven gaps. If the widths sum to 400, the row is 400 + 84 = 484 long and
  // starts at -242; a first item 50 wide is centred at -217 and the next starts at -180.
  float x = -(sum + float(AWARD_GAP) * 7.f) / 2.f;
  for (engine::Widget* w : row) {
    const float wd = width(w);
    // The local position is that of the pivot, so the pivot must be the centre for x + wd / 2 to
    // hold.
    WidgetEx::SetPivotInPlace(w, engine::Pivot::Center);
    w->transform()->SetLocalPosition({x + wd / 2.f, 0.f, 0.f});
    x += wd + float(AWARD_GAP);
  }
}

engine::Routine PanelSummary::DoCountingDown(int seconds) {
  for (;;) {
    // Started with 10, the routine shows 0 after ten waits and hides the panel after the eleventh;
    // -1 is written to the label, but the panel is hidden in the same step.
    if (seconds < 0) {
      HidePanel();
      co_return;
    }
    co_await engine::Wait::Seconds(1.0);
    --seconds;
    _labelCountDown->SetText(CountDownText(seconds));
  }
}

void PanelSummary::DoWhenDisable() {
  // Closing the panel by other means must end the countdown too, or it could go on to hide a panel
  // shown again.
  StopAllRoutines();
}
