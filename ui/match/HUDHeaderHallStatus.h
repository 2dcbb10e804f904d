#pragma once

#include <functional>
#include <string>

#include "frame/hud/HUDBase.h"

namespace engine {
class UIButton;
class UILabel;
class UIProgressBar;
class Widget;
}  // namespace engine

// The hall status at the left of the top strip: the room master's start button, the other players'
// waiting text, and the countdown text and bar while a countdown runs. A watchdog drops the player out of
// a countdown whose messages stopped arriving.
class HUDHeaderHallStatus : public HUDBase {
 public:
  static constexpr float CHECK_INTERVAL = 0.2f;  // seconds of real time
  static constexpr float WATCHDOG_TIME = 15.f;   // seconds of real time after the last count
  static constexpr const char* ALONE_TEXT = "At least 2 players to start the game.";
  static constexpr const char* OWNER_TEXT = "[55FF55]Click to start.[-]";
  static constexpr const char* NON_OWNER_TEXT = "[55FF55]Wait for owner to start.[-]";

  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDHeaderHallStatus* instance = nullptr;

  // The room's message set, set by the start-up; unset, nothing is sent and no flag is kept.
  // Asks the master client (this device) to start the countdown.
  static inline std::function<void()> triggerCountingStart;
  // The device's "a countdown runs" flag, cleared by the watchdog.
  static inline std::function<void(bool)> setIsCountingDown;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnPanelHUDActivated() override;
  // The 0.2 s check and the watchdog.
  void OnPanelHUDUpdated() override;

  // Shows the widget that fits the local player's status and role.
  void RefreshHallStatus();
  // One count of the countdown as the message set delivers it (only the master's counts reach it):
  // the seconds left and the bar's fraction.
  void OnCountingDown(int seconds, float fraction);
  // The same for the part that exists, if any: what the message set's countdown event is wired to.
  static void CountingDown(int seconds, float fraction);
  void OnButtonStart();

  // For tests: unsets the hooks.
  static void ResetHooks();

  static std::string CountingText(int seconds);

  engine::Widget* widgetOwner() const { return _widgetOwner; }
  engine::Widget* widgetNonOwner() const { return _widgetNonOwner; }
  engine::Widget* widgetCounting() const { return _widgetCounting; }
  engine::UIButton* buttonStart() const { return _buttonStart; }
  engine::UILabel* labelCounting() const { return _labelCounting; }
  engine::UIProgressBar* progressCounting() const { return _progressCounting; }

 protected:
  // Destroyed with its display (process end, tests): the static no longer points at it.
  void OnDestroy() override;

 private:
  engine::Widget* _widgetOwner = nullptr;
  engine::Widget* _widgetNonOwner = nullptr;
  engine::Widget* _widgetCounting = nullptr;
  engine::UIButton* _buttonStart = nullptr;
  engine::UILabel* _labelCounting = nullptr;
  engine::UIProgressBar* _progressCounting = nullptr;
  double _nextTimeChecking = 0.0;
  double _lastTimeCounting = 0.0;
};
