#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Routine.h"
#include "ui/panels/PanelBase.h"

namespace engine {
class UIButton;
}

class MobPlayer;
class PanelPreview;
class WeaponMeta;

// The home screen: the player's avatar in the lobby world playing an endless idle show, and a bar of
// buttons to the weapons, the road into a game, the profile and the settings.
class PanelLobby : public PanelBase {
 public:
  static constexpr float BAR_HEIGHT = 120.f;
  static constexpr float START_RAISE = 12.f;
  static constexpr float TURN_SPEED = 90.f;  // degrees per second
  static inline const glm::vec3 AVATAR_POSITION{43.5f, 4.01f, 10.1f};
  static inline const glm::vec3 AVATAR_ROTATION{0.f, 145.f, 0.f};
  static constexpr float AVATAR_SCALE = 1.3f;
  static constexpr float LOCAL_PLAYER_BELOW_CAMERA = 1.6f;

  // Set by the lobby scene: its camera's blur on or off (the agreement and the screens after it blur).
  static inline std::function<void(bool)> onBlurChanged;
  // Set by the weapons: one cosmetic third-person shot of the held weapon. Nothing until they are there.
  static inline std::function<void(MobPlayer*, const WeaponMeta&)> onShoot;
  static void SetLobbyBlur(bool enabled) {
    if (onBlurChanged) onBlurChanged(enabled);
  }
  static void ResetHooks() {
    onBlurChanged = nullptr;
    onShoot = nullptr;
  }

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void DoWhenDisable() override;

  // The idle show; endless, restarted from its reset on every showing.
  engine::Routine DoPlayingSimpleAnimations(MobPlayer* avatar);
  // The burst of one firing step: 10 shots for an interval of 0.4 s or less, else 5; none without a
  // weapon that fires (no rifle, or a fire rate that is not positive).
  static int BurstShots(const WeaponMeta* weapon);
  static float ShotInterval(const WeaponMeta* weapon);

  PanelPreview* preview() const { return _preview; }
  const WeaponMeta* weapon() const { return _weapon; }
  engine::UIButton* button(int index) const { return _buttons[index]; }
  int shotsFired() const { return _shotsFired; }

 protected:
  // While the screen is active the local player stands 1.6 below the preview camera, so whatever follows
  // the local player (the particles' and sounds' view) is where the lobby is seen from.
  void Update() override;

 private:
  engine::Routine DoBurst(MobPlayer* avatar);
  void DoShowTarget(const std::string& panel);

  PanelPreview* _preview = nullptr;
  const WeaponMeta* _weapon = nullptr;
  engine::UIButton* _buttons[4] = {};
  int _shotsFired = 0;
};
