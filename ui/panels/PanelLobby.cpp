/*
 * Builds the home screen's button bar once and keeps an avatar performing on it. DoInitPanel makes
 * the preview and the buttons; DoBeforeShown then takes a fresh avatar, picks a rifle at random
 * and starts the show routine. That routine and its bursts take their pace from the picked weapon,
 * so the pick comes before the start. Disabling the panel stops the routine, while Update keeps
 * the local player under the preview camera.
 */
#include "ui/panels/PanelLobby.h"

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/ui/UIButton.h"
#include "frame/TransformEx.h"
#include "frame/sound/VEAudioPlayer.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobPlayer.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

using engine::Rect;

void PanelLobby::DoInitPanel() {
  PanelBase::DoInitPanel();
  engine::Transform* previewObject = TransformEx::CreateChild(_root, "P");
  _preview = previewObject->sceneObject()->AddComponent<PanelPreview>();
  _preview->InitVEComponent();

  const Rect screen = WidgetEx::FullRect(_rootWidget);
  // Five columns for four buttons: button i starts at column i + 1, so the first column stays
  // free. On a screen 1000 wide the buttons start 200, 400, 600 and 800 from the left edge.
  const float cell = screen.width / 5.f;
  struct Entry {
    const char* icon;
    const char* caption;
    const char* panel;
  };
  const Entry entries[4] = {{"IconWeapons", "Weapons", "PanelWeapons"},
                            {"IconConnect", "Start", "PanelEULA"},
                            {"IconProfile", "Profile", "PanelProfile"},
                            {"IconSettings", "Settings", "PanelSettings"}};
  for (int i = 0; i < 4; ++i) {
    Rect rect(screen.x + cell * float(i + 1), screen.y, cell, BAR_HEIGHT);
    if (i == 1) rect.height += START_RAISE;
    // The click handler outlives this array, so it captures a string of its own.
    const std::string panel = entries[i].panel;
    _buttons[i] = WidgetEx::CreateButtonWithIconLabel(
        _root, _depth++, rect, "PanelStyle7Alpha", "PanelStyle13Alpha", entries[i].icon, entries[i].caption,
        [this, panel] { DoShowTarget(panel); });
    _depth += 2;
  }
}

void PanelLobby::DoShowTarget(const std::string& panel) {
  // A screen not built yet (or not registered) keeps the lobby up.
  if (!PanelsManager::GetUIPanel(panel)) return;
  HidePanel();
  PanelsManager::ShowUIPanel(panel, {this});
}

void PanelLobby::DoBeforeShown() {
  SetLobbyBlur(false);
  _preview->sceneObject()->SetActive(true);
  // This call swaps the avatar for a new one from the pool, so the player pointer is read only
  // after it.
  _preview->ShowInRealWorld(AVATAR_POSITION, AVATAR_ROTATION, AVATAR_SCALE);
  MobPlayer* avatar = _preview->player;
  // Cleared first, so that with no rifles the show finds no weapon instead of reusing the last
  // pick.
  _weapon = nullptr;
  if (avatar) VEAudioPlayer::listen(avatar->transform());
  const std::vector<const WeaponMeta*> rifles =
      WeaponsManager::GetAll([](const WeaponMeta& w) { return w.category == WeaponCategory::Rifles; });
  if (avatar && !rifles.empty()) {
    // The index relies on the integer Range leaving out its upper bound: three rifles must give 0,
    // 1 or 2.
    _weapon = rifles[size_t(engine::Random::Range(0, int(rifles.size())))];
    if (avatar->motor) avatar->motor->heldItemRight = 2.f;
    avatar->SetEquipedWeapon(_weapon->id);
  }
  // A routine from an earlier showing holds the previous avatar, which has been released; it must
  // end before the new one starts.
  StopAllRoutines();
  if (avatar) StartRoutine(DoPlayingSimpleAnimations(avatar));
}

void PanelLobby::Update() {
  PanelBase::Update();
  if (_preview == nullptr || _preview->cameraTransform == nullptr || PlayersManager::localPlayer == nullptr)
    return;
  // ShowInRealWorld switches the preview camera's object off, but its transform still gives the
  // position: a camera at height 6 puts the player at 4.4.
  PlayersManager::localPlayer->transform()->SetPosition(_preview->cameraTransform->position() -
                                                        glm::vec3(0.f, LOCAL_PLAYER_BELOW_CAMERA, 0.f));
}

void PanelLobby::DoWhenDisable() {
  StopAllRoutines();
}

float PanelLobby::ShotInterval(const WeaponMeta* weapon) {
  // The negated test also catches a NaN rate. The result 0 means "does not fire"; a rate of 10
  // gives 0.1 s.
  if (!weapon || !(weapon->shootSettings.fireRate > 0.f)) return 0.f;
  return 1.f / weapon->shootSettings.fireRate;
}

int PanelLobby::BurstShots(const WeaponMeta* weapon) {
  const float interval = ShotInterval(weapon);
  if (!(interval > 0.f)) return 0;
  // The small tolerance keeps an interval of 0.4 s in the longer burst despite float rounding. A
  // rate of 2 gives 0.5 s and so 5 shots.
  return interval <= 0.4f + 1e-6f ? 10 : 5;
}

engine::Routine PanelLobby::DoBurst(MobPlayer* avatar) {
  const int shots = BurstShots(_weapon);
  const float interval = ShotInterval(_weapon);
  for (int i = 0; i < shots; ++i) {
    if (avatar->motor) avatar->motor->isAttacking(true);
    ++_shotsFired;
    if (onShoot && _weapon) onShoot(avatar, *_weapon);
    // The wait also follows the last shot, so 10 shots at 0.1 s take about one second.
    co_await engine::Wait::Seconds(interval);
  }
}

engine::Routine PanelLobby::DoPlayingSimpleAnimations(MobPlayer* avatar) {
  MobMotor* motor = avatar->motor.get();
  for (;;) {
    avatar->localLookAtDirection(0.f, 0.f);
    if (motor) {
      motor->heldItemRight = 2.f;
      motor->isSneaking = false;
      motor->isAiming = false;
    }
    co_await engine::Wait::Seconds(1.0);
    const float pitch = engine::Random::Range(-25.f, 25.f);
    float p = 0.f, yaw = 0.f;
    // The pitch grows in its own direction until it reaches its size; a pitch of 0 has nothing to turn.
    while (std::fabs(p) < std::fabs(pitch)) {
      // Each frame adds its share of the turn, so the last step can pass the target; the yaw turn
      // below then uses the exact pitch.
      p += (pitch > 0.f ? 1.f : -1.f) * TURN_SPEED * engine::Time::deltaTime();
      avatar->localLookAtDirection(p, 0.f);
      co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Seconds(0.2);
    for (float target : {45.f, -45.f, 0.f}) {
      // The sign makes the remaining distance positive in either direction, and the loop ends once
      // it is used up. From 0 the legs to 45, -45 and 0 take about 0.5, 1 and 0.5 s.
      const float sign = target >= yaw ? 1.f : -1.f;
      while (sign * (target - yaw) > 0.f) {
        yaw += sign * TURN_SPEED * engine::Time::deltaTime();
        avatar->localLookAtDirection(pitch, yaw);
        co_await engine::Wait::NextFrame();
      }
      co_await engine::Wait::Seconds(target == 0.f ? 0.8 : 0.2);
    }
    if (motor) motor->isAiming = true;
    co_await engine::Wait::Seconds(0.8);
    if (BurstShots(_weapon) > 0) {
      co_await DoBurst(avatar);
      co_await engine::Wait::Seconds(0.8);
      if (motor) motor->isSneaking = true;
      co_await DoBurst(avatar);
      co_await engine::Wait::Seconds(0.8);
    } else {
      // Nothing to fire: the show sneaks a moment instead.
      if (motor) motor->isSneaking = true;
      co_await engine::Wait::Seconds(1.6);
    }
  }
}
