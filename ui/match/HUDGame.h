#pragma once

#include <string>

#include "frame/hud/HUDBase.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

// The match status at the top of the screen on the match map: the two teams' kill counters with the
// mode's kill target, which team is the player's own, the health bar with its trailing bar and the round
// time left. Gameplay pushes into it every frame through `instance`, shown or hidden.
class HUDGame : public HUDBase {
 public:
  // The trailing bar follows the health bar by at most this much of the bar per second.
  static constexpr float MID_SPEED = 0.3f;

  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDGame* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  // Shown only off the hall.
  void OnPanelHUDActivated() override;

  // The health bar from the local player's health (never below empty, also after an overkill); the
  // trailing bar moves toward it.
  void UpdateHealth();
  // The kill counters, the own-team highlight and the round time bar, from the round state and the room.
  void UpdateOtherElements();

  // A counter as the mode shows it: "12[FFFF55]/60[-]" in team mode, /40 in knife mode, bare in flag mode.
  static std::string FormatKills(int mode, int kills);

  engine::UILabel* labelTavorsKills() const { return _labelTavorsKills; }
  engine::UILabel* labelSkellsKills() const { return _labelSkellsKills; }
  engine::UISprite* iconTavors() const { return _iconTavors; }
  engine::UISprite* iconSkells() const { return _iconSkells; }
  engine::UISprite* hpFore() const { return _hpFore; }
  engine::UISprite* hpMid() const { return _hpMid; }
  engine::UIProgressBar* progressTime() const { return _progressTime; }

 protected:
  // Destroyed with its display (process end, tests): the static no longer points at it.
  void OnDestroy() override;

 private:
  engine::UILabel* _labelTavorsKills = nullptr;
  engine::UILabel* _labelSkellsKills = nullptr;
  engine::UISprite* _iconTavors = nullptr;
  engine::UISprite* _iconSkells = nullptr;
  engine::UISprite* _hpFore = nullptr;
  engine::UISprite* _hpMid = nullptr;
  engine::UIProgressBar* _progressTime = nullptr;
};
