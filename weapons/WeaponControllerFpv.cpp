/*
 * Runs the local player's first-person weapon. InitWeaponController finds the animator, gun point,
 * casing points and hideable parts by path; UpdateWeaponController then reads the animator's state
 * name, derives flags from it and uses them to gate firing, aiming, throwing, reloading and the
 * crosshair. The order of its steps matters, because later ones read flags set earlier in the same
 * frame. Reloads and throws also start delayed routines that hide and show magazine bullets or the
 * held grenade.
 */
#include "weapons/WeaponControllerFpv.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/render/MeshRenderer.h"
#include "frame/input/InputsManager.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "weapons/LocalPlayerFire.h"
#include "weapons/WeaponControllerShared.h"
#include "weapons/WeaponCrosshair.h"
#include "weapons/WeaponsHooks.h"
#include "weapons/WeaponsManager.h"

using namespace weapon_controller;

void WeaponControllerFpv::InitWeaponController(const WeaponMeta* weapon) {
  WeaponController::InitWeaponController(weapon);
  _animator = _sceneObject->GetComponentInChildren<engine::Animator>(true);
  // Falls back to the controller's own transform, because the path lookups and the aiming step use
  // _animatorTransform without a null check.
  _animatorTransform = _animator != nullptr ? _animator->transform() : _transform;
  if (engine::Transform* arms = FindPath(_animatorTransform, "arms_mesh")) {
    if (auto* renderer = arms->sceneObject()->GetComponent<engine::MeshRenderer>())
      renderer->material(WeaponsManager::armSkinMaterial());
  } else {
    engine::Log::Error("WeaponControllerFpv", "Error find arm mesh! " + (meta ? meta->name : std::string()));
  }
  if (meta == nullptr) return;
  // A grenade's held model is found like a loaded projectile, so that the throw can hide it.
  if ((meta->shootSettings.projectileWeapon || meta->shootSettings.grenade) &&
      !meta->shootSettings.currentProjectilePath.empty())
    _currentProjectile = FindPath(_animatorTransform, meta->shootSettings.currentProjectilePath);
  if (meta->reloadSettings.hasBulletInMag && !meta->reloadSettings.bulletsInMagPathes.empty())
    _bulletsInMag = FindPaths(_animatorTransform, meta->reloadSettings.bulletsInMagPathes);
  bulletsSpawn = FindPath(_animatorTransform, meta->gunPointSettings.gunPointPath);
  // A model without the named gun point gets a child of its own, so that flashes and sounds still
  // have a transform to use.
  if (bulletsSpawn == nullptr) bulletsSpawn = TransformEx::CreateChild(_animatorTransform, "Bullets");
  if (!meta->reloadSettings.casingPointsPath.empty())
    _casingSpawns = FindPaths(_animatorTransform, meta->reloadSettings.casingPointsPath);
}

void WeaponControllerFpv::OnSpawned() {
  // A weapon taken out again starts drawn anew: nothing of an earlier reload or throw carries over.
  isReloading = false;
  _isGrenadeReloading = false;
  if (_animator != nullptr && _animator->controller() && _animator->controller()->FindState("Draw"))
    _animator->Play("Draw");
}

void WeaponControllerFpv::FireAnimation() {
  if (_animator == nullptr) return;
  // While aiming, the animator's transitions answer the trigger; from the hip the Fire state is
  // entered directly. UpdateWeaponController recognises the shot by the state names Fire and Aim
  // Fire.
  if (_animator->HasParameter("isAiming") && _animator->GetBool("isAiming"))
    _animator->SetTrigger("Shoot");
  else
    _animator->Play("Fire");
}

void WeaponControllerFpv::MeleeSwing() {
  // Relies on the caller having checked meta. The attack number runs from 1 to 3, matching the
  // state names that set _isMeleeAttacking, and that flag holds back the next swing until the
  // current one is over.
  if (_isMeleeAttacking || _isDrawing) return;
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
  if (_animator != nullptr) _animator->SetTrigger("Attack " + std::to_string(engine::Random::Range(1, 4)));
  if (LocalPlayer* player = localPlayer()) LocalPlayerFire::OnMeleeAttack(*player);
}

void WeaponControllerFpv::ShowMeshes(bool shown) {
  for (engine::MeshRenderer* r : _sceneObject->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->enabled() != shown) r->SetEnabled(shown);
}

void WeaponControllerFpv::UpdateWeaponController() {
  WeaponController::UpdateWeaponController();
  if (meta == nullptr) return;
  const float t = now();
  const float dt = engine::Time::deltaTime();
  WeaponSlot& s = slot();
  LocalPlayer* player = localPlayer();
  const bool running = player != nullptr && player->isRunning();
  const ShootSettings& shoot = meta->shootSettings;
  const bool knife = meta->meleeSettings.isMelee;

  // 2. The model's state.
  const std::string state = _animator != nullptr ? _animator->currentStateName() : std::string();
  // The state name is read once, before this update starts any animation, so a shot or reload
  // begun further down shows up in these flags on a later frame.
  _isShooting = state == "Fire";
  _isAimShooting = state == "Aim Fire";
  _isRunning = state == "Run";
  _isJumping = state == "Jump";
  _isDrawing = state == "Draw";
  // 3. Reload and switch flags.
  if (state == "Idle" && meta->reloadSettings.usesInsert) {
    // With usesInsert only Idle ends the reload. Other weapons count as done as soon as the state
    // is no longer Reload.
    canSwitch = true;
    isReloading = false;
  }
  if (state == "Idle" && shoot.grenade) {
    _isGrenadeReloading = false;
    canSwitch = true;
  }
  if (state == "Reload") {
    canSwitch = false;
    isReloading = true;
  }
  if (state != "Reload" && !meta->reloadSettings.usesInsert) {
    canSwitch = true;
    isReloading = false;
  }
  // 4. Knife swings.
  if (knife) _isMeleeAttacking = state == "Attack 1" || state == "Attack 2" || state == "Attack 3";
  // 5. Scope and crosshair.
  if (_isAiming && meta->accuracySettings.isSniper && t >= _showScopeTime) {
    // _isAiming still holds the previous frame's value here, since aiming is worked out in step 8.
    // The scope waits until showScopeTime has passed since the aim began, then takes the place of
    // both model and crosshair.
    meshesInVisible = true;
    WeaponCrosshair::scopeSprite = meta->accuracySettings.scopeSprite;
    WeaponCrosshair::category = CrosshairCategory::None;
  } else {
    meshesInVisible = false;
    WeaponCrosshair::scopeSprite.clear();
    if (isReloading || _isGrenadeReloading) {
      const float p = ReloadProgress(t, _reloadingStartTime, meta->reloadSettings.animationTime);
      CompleteReload(s, *meta, p, RELOAD_REFILL_AT);
      WeaponCrosshair::category = CrosshairCategory::Reloading;
      WeaponCrosshair::reloadingProgress = p;
    } else if (_isDrawing) {
      WeaponCrosshair::category = CrosshairCategory::None;
    } else {
      WeaponCrosshair::category = meta->accuracySettings.category;
    }
  }
  // Only a change shows or hides the meshes, so that parts hidden on their own (a thrown grenade, spent
  // magazine bullets) stay as they are.
  if (meshesInVisible != _meshesHidden) {
    _meshesHidden = meshesInVisible;
    ShowMeshes(!meshesInVisible);
  }

  // Worked out once for both fire modes. _isRunning comes from the animator and running from the
  // player, so a shot waits until both have ended.
  const bool gateOpen = !isReloading && !_isShooting && !_isAimShooting && !_isRunning && !_isJumping &&
                        !_isDrawing && !running && t >= _nextFireTime;
  // 6. Semi-automatic fire; the one press read serves the grenade throw too.
  const bool press = InputsManager::GetButtonDown("AttackButton");
  if (!shoot.automaticFire && press && gateOpen) {
    // Set before the branches, so empty clicks and knife swings keep to the fire rate as well.
    _nextFireTime = NextFireTime(t, shoot.fireRate);
    // A knife uses no rounds, so an empty slot must not stop it.
    if (!knife && s.bulletsLeft < 1) {
      FireEmpty();
    } else if (shoot.useShotgunSpread) {
      FireAnimation();
      ShootNormalBullets(shoot.pellets);
    } else if (shoot.projectileWeapon) {
      FireAnimation();
      ShootProjectiles();
    } else if (!shoot.grenade && !knife) {
      // A grenade passes this test and the next without firing; its throw is step 9.
      FireAnimation();
      ShootNormalBullets(1);
    } else if (knife) {
      MeleeSwing();
    }
  }
  // 7. Automatic fire: held, single bullets only.
  if (shoot.automaticFire && InputsManager::GetButtonStatus("AttackButton") && gateOpen) {
    _nextFireTime = NextFireTime(t, shoot.fireRate);
    if (!knife && s.bulletsLeft < 1) {
      FireEmpty();
    } else if (!knife) {
      FireAnimation();
      ShootNormalBullets(1);
    } else {
      MeleeSwing();
    }
  }
  // 8. Aiming.
  _isAiming = false;
  const float fov = LocalPlayerHooks::GetFieldOfView();
  const AimSettings& aim = meta->aimSettings;
  // Stays true while the zoom is driving the field of view, so that the step after it does not
  // pull the view back in the same frame.
  bool aimedThisFrame = false;
  if (aim.enableAim && !knife && !shoot.grenade) {
    // Running clears the stored button value, so the aim does not resume by itself when the run
    // ends.
    if (running) InputsManager::SetButtonValue("AimButton", false);
    _isAiming = InputsManager::GetButtonStatus("AimButton") && !isReloading && !running;
    if (_animator != nullptr && _animator->HasParameter("isAiming"))
      _animator->SetBool("isAiming", _isAiming);
    // The clamp keeps a long frame from shooting past the target: 0.2 s at speed 10 gives 2, which
    // is cut to 1 and lands on it exactly.
    const float move = std::clamp(dt * aim.moveSpeed, 0.0f, 1.0f);
    const float fovStep = std::clamp(aim.fovSpeed * dt, 0.0f, 1.0f);
    if (_isAiming) {
      _animatorTransform->SetLocalPosition(
          glm::mix(_animatorTransform->localPosition(), aim.zoomPosition, move));
      if (player != nullptr) player->mcFov(glm::mix(player->mcFov(), aim.zoomFov, fovStep));
      // The sound and the scope delay start once for each aim; the flag is cleared when the aim
      // ends.
      if (!_hasPlayedAimSound) {
        _hasPlayedAimSound = true;
        _showScopeTime = t + meta->accuracySettings.showScopeTime;
        WeaponsHooks::Play3DSound("aim-sound", gunPoint(), 1.0f);
      }
      aimedThisFrame = true;
    } else {
      _animatorTransform->SetLocalPosition(
          glm::mix(_animatorTransform->localPosition(), aim.defaultPosition, move));
      // Only a view narrower than normal is eased back here. The linear step below runs in the
      // same frame and also handles a view that is too wide.
      if (player != nullptr && player->mcFov() < fov) player->mcFov(glm::mix(player->mcFov(), fov, fovStep));
      _hasPlayedAimSound = false;
    }
  }
  if (!aimedThisFrame && player != nullptr) {
    const float target = running ? fov * RUN_FOV_FACTOR : fov;
    const float current = player->mcFov();
    if (current != target) {
      const float step = dt * FOV_RATE;
      // min and max stop exactly on the target, which lets the comparison with current end the
      // movement instead of swinging around it.
      player->mcFov(current < target ? std::min(target, current + step) : std::max(target, current - step));
    }
  }
  // 9. Grenade throw.
  if (shoot.grenade && press && !_isGrenadeReloading && !_isRunning && !_isJumping) {
    // Holds off another throw until step 3 sees the Idle state again, and keeps dashing blocked
    // meanwhile.
    _isGrenadeReloading = true;
    if (_animator != nullptr) _animator->SetTrigger("Throw");
    RunRoutine(DoGrenadeThrow());
    RunRoutine(DoHideGrenadeTimer());
  }
  // 10. Reload button.
  if (InputsManager::GetButtonDown("ReloadButton") && !isReloading && CanStartReload(s, *meta)) DoReload();
  // 11, 12.
  canDash = !_isDrawing && !isReloading && !_isGrenadeReloading;
  // Only narrows what step 3 decided, so a running player cannot switch even when the model is
  // ready.
  canSwitch = canSwitch && !isReloading && !running;
  if (_animator != nullptr && _animator->HasParameter("Run"))
    _animator->SetFloat("Run", canDash && running ? 0.2f : 0.0f);
  // 13. The hip-fire jolt wears off.
  localRotation(glm::slerp(localRotation(), glm::quat(1, 0, 0, 0), std::clamp(dt * RETURN_RATE, 0.0f, 1.0f)));
}

void WeaponControllerFpv::DoReload() {
  // The base call comes first: it registers the action, sets the start time and starts the sound.
  // The Reload state played next is what makes step 3 set isReloading.
  WeaponController::DoReload();
  if (_animator != nullptr) _animator->Play("Reload");
  // Only a magazine shot empty loses its visible bullets; with rounds left they stay in view
  // through the reload.
  if (meta != nullptr && slot().bulletsLeft <= 0 && meta->reloadSettings.hasBulletInMag &&
      !_bulletsInMag.empty()) {
    ShowMagazine(false);
    RunRoutine(DoShowMagazineAfter(meta->reloadSettings.enableBulletTimer));
  }
}

void WeaponControllerFpv::ShowMagazine(bool shown) {
  for (engine::Transform* bullet : _bulletsInMag)
    if (bullet != nullptr)
      if (auto* r = bullet->sceneObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(shown);
}

engine::Routine WeaponControllerFpv::DoShowMagazineAfter(float seconds) {
  co_await engine::Wait::RealSeconds(seconds);
  ShowMagazine(true);
}

void WeaponControllerFpv::ShowGrenade(bool shown) {
  // The held grenade was stored in _currentProjectile at init, so the projectile toggle serves for
  // it too.
  ShowProjectile(shown);
}

engine::Routine WeaponControllerFpv::DoGrenadeThrow() {
  if (meta == nullptr) co_return;
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, position(), 1.0f);
  co_await engine::Wait::Seconds(meta->shootSettings.throwDelay);
}

engine::Routine WeaponControllerFpv::DoHideGrenadeTimer() {
  if (meta == nullptr) co_return;
  co_await engine::Wait::Seconds(meta->shootSettings.hideGrenadeTimer);
  ShowGrenade(false);
  // This wait counts from the hiding, not from the throw: a hide timer of 0.5 and a show timer of
  // 1 bring the grenade back 1.5 s after the throw.
  co_await engine::Wait::Seconds(meta->shootSettings.showGrenadeTimer);
  ShowGrenade(true);
}
