/*
 * Shows one of three overlaid widgets, or none, according to the local player's status and role.
 * Activation, a timed check, incoming counts and the start button all lead to RefreshHallStatus,
 * which reads the player afresh and keeps no state of its own. Each count also stamps the time
 * that the watchdog in the frame update measures from. The start button only asks for a countdown
 * through a hook; the counts come back through CountingDown.
 */
#include "ui/match/HUDHeaderHallStatus.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/sound/VEAudioPlayer.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"

namespace {

// The states are full-size siblings in the same place, so hiding a whole widget hides its contents
// with it and no layout has to change.
engine::Widget* Whole(engine::Widget* part, int depth) {
  return WidgetEx::CreateWidget(part->transform(), depth, WidgetEx::FullRect(part));
}

// A left-aligned text over `panel` inset by the border gap on both sides.
engine::UILabel* PanelText(engine::UISprite* panel, int depth, const char* text) {
  engine::UILabel* label = WidgetEx::CreateNormalLabel(
      panel->transform(), depth, 26,
      WidgetEx::ShrinkRect(panel, PanelBase::_BORDER_GAP, PanelBase::_BORDER_GAP, 0, 0));
  WidgetEx::AlignLeftInPlace(label);
  label->SetText(text);
  return label;
}

double Now() {
  return engine::Time::realtimeSinceStartup();
}

}  // namespace

void HUDHeaderHallStatus::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
  const float w = float(_root->width()), h = float(_root->height());
  constexpr float BUTTON = float(PanelBase::_BUTTON_WIDTH);

  _widgetOwner = Whole(_root, _depth++);
  _buttonStart = WidgetEx::CreateButton(_widgetOwner->transform(), _depth++, {-w / 2, -h / 2, BUTTON, h},
                                        "PanelStyle4Alpha", "PanelStyle44Alpha");
  WidgetEx::CreateButtonIcon(_buttonStart, "IconYes");
  _buttonStart->onClick.Add([this] { OnButtonStart(); });
  engine::UISprite* ownerPanel = WidgetEx::CreateSlicedSprite(
      _widgetOwner->transform(), _depth++, "PanelStyle4Alpha", {-w / 2 + BUTTON, -h / 2, w - BUTTON, h});
  PanelText(ownerPanel, _depth++, OWNER_TEXT);

  _widgetNonOwner = Whole(_root, _depth++);
  engine::UISprite* waitPanel = WidgetEx::CreateSlicedSprite(
      _widgetNonOwner->transform(), _depth++, "PanelStyle4Alpha", WidgetEx::FullRect(_widgetNonOwner));
  PanelText(waitPanel, _depth++, NON_OWNER_TEXT);

  _widgetCounting = Whole(_root, _depth++);
  _labelCounting =
      WidgetEx::CreateNormalLabel(_widgetCounting->transform(), _depth++, 26, {-w / 2, 0, w, 45});
  _labelCounting->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  engine::UISprite* bar = WidgetEx::CreateSlicedSprite(_widgetCounting->transform(), _depth++,
                                                       "ProgressStyle1Bg", {-w / 2, -41, w, 41});
  engine::UISprite* fill = WidgetEx::CreateSlicedSprite(bar->transform(), _depth++, "ProgressStyle1Fg",
                                                        WidgetEx::ShrinkRect(bar, 6));
  // The bar component sits on the background's object and drives the inner sprite, which is inset
  // by 6 so that a border stays visible.
  _progressCounting = bar->sceneObject()->AddComponent<engine::UIProgressBar>();
  _progressCounting->SetFillDirection(engine::UIProgressBar::FillDirection::LeftToRight);
  _progressCounting->SetForeground(fill);
}

void HUDHeaderHallStatus::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HUDHeaderHallStatus::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

void HUDHeaderHallStatus::ResetHooks() {
  // An empty function tests false, which the callers check before calling.
  triggerCountingStart = {};
  setIsCountingDown = {};
}

void HUDHeaderHallStatus::OnPanelHUDActivated() {
  RefreshHallStatus();
}

void HUDHeaderHallStatus::RefreshHallStatus() {
  const PlayerProject* local = PlayersManager::localPlayer;
  // Without a local player the status fits no widget, so all three are hidden.
  const PlayerStatus status = local != nullptr ? local->status : PlayerStatus::Invalid;
  const bool master = local != nullptr && local->isMaster();
  const bool idle = status == PlayerStatus::Idle;
  // The conditions exclude each other: idle splits by role, and counting ignores the role.
  _widgetOwner->sceneObject()->SetActive(idle && master);
  _widgetNonOwner->sceneObject()->SetActive(idle && !master);
  _widgetCounting->sceneObject()->SetActive(status == PlayerStatus::Counting);
}

void HUDHeaderHallStatus::OnPanelHUDUpdated() {
  const double now = Now();
  if (now < _nextTimeChecking) return;
  // Counted from the last due time, so the checks keep their 0.2 s rhythm.
  _nextTimeChecking += CHECK_INTERVAL;
  RefreshHallStatus();
  PlayerProject* local = PlayersManager::localPlayer;
  // A player who is not counting is left alone, however old the last count is. With a last count
  // at 100 s, the watchdog acts at the first check after 115 s.
  if (local != nullptr && local->status == PlayerStatus::Counting &&
      now > _lastTimeCounting + WATCHDOG_TIME) {
    // The widgets were refreshed before this change, so the countdown disappears at the next
    // check.
    local->status = PlayerStatus::Idle;
    if (setIsCountingDown) setIsCountingDown(false);
  }
}

std::string HUDHeaderHallStatus::CountingText(int seconds) {
  // For 5 the text reads "GAME WILL START IN 5s."; the first [-] ends the yellow of the number,
  // the second the green around it.
  return "[55FF55]GAME WILL START IN [FFFF55]" + std::to_string(seconds) + "s[-].[-]";
}

void HUDHeaderHallStatus::OnCountingDown(int seconds, float fraction) {
  // Stamped on arrival, which pushes the watchdog's limit back by the full 15 s.
  _lastTimeCounting = Now();
  RefreshHallStatus();
  // A fraction that is not finite empties the bar; finite values are passed on unclamped.
  _progressCounting->SetValue(std::isfinite(fraction) ? fraction : 0.f);
  _labelCounting->SetText(CountingText(seconds));
}

void HUDHeaderHallStatus::CountingDown(int seconds, float fraction) {
  // A count that arrives while no part exists is dropped.
  if (instance != nullptr) instance->OnCountingDown(seconds, fraction);
}

void HUDHeaderHallStatus::OnButtonStart() {
  const PlayerProject* local = PlayersManager::localPlayer;
  // The role and status are checked again at the click, because the widgets may be up to one check
  // behind the player's real state.
  if (local == nullptr || !local->isMaster() || local->status != PlayerStatus::Idle) return;
  // The list holds the others only, so an empty one means the master is alone.
  if (PlayersManager::remotePlayers.empty()) {
    VEAudioPlayer::PlayUIError();
    if (PlayersManager::addSystemMessage) PlayersManager::addSystemMessage(ALONE_TEXT);
    return;
  }
  if (triggerCountingStart) triggerCountingStart();
  // Shows a status changed by the hook at once, without waiting for the next timed check.
  RefreshHallStatus();
}
