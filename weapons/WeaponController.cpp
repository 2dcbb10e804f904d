/*
 * Carries out the shots, reloads and crosshair spread that weapon controllers share. The local
 * methods take a round from the current loadout slot and leave the bullet itself to
 * LocalPlayerFire, while the overloads with an owner replay a peer's message with pooled bullets
 * and do not touch the slot. Both start their flash and casing routines through RunRoutine, which
 * drops them when the controller is not live. Spread grows with shots, shrinks in
 * LateUpdateWeaponController and reaches the crosshair in UpdateWeaponController.
 */
#include "weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/render/MeshRenderer.h"
#include "frame/ObjectsPool.h"
#include "network/NetworkMsgAction.h"
#include "players/LocalPlayer.h"
#include "players/PlayerLookArround.h"
#include "players/PlayersManager.h"
#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"
#include "weapons/CasingsManager.h"
#include "weapons/LocalPlayerFire.h"
#include "weapons/MuzzlesManager.h"
#include "weapons/WeaponCrosshair.h"
#include "weapons/WeaponsHooks.h"
#include "weapons/WeaponsLoadout.h"

namespace {

// One NaN or infinite coordinate fails the whole vector. The replays use this to turn away network
// positions and directions before they reach a bullet.
bool Finite(float x, float y, float z) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// Draws points in the cube from -1 to 1 and draws again while the point lies outside the unit
// sphere, which keeps the spread even in all directions. (0.9, 0.9, 0) has a squared length of
// 1.62 and is redrawn; (0.5, 0.5, 0.5) with 0.75 is kept.
glm::vec3 InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

LocalPlayer* WeaponController::localPlayer() {
  return dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
}

WeaponSlot& WeaponController::slot() {
  return WeaponsLoadout::slot();
}

float WeaponController::now() {
  return static_cast<float>(engine::Time::time());
}

glm::vec3 WeaponController::gunPoint() const {
  return bulletsSpawn != nullptr ? bulletsSpawn->position() : position();
}

bool WeaponController::isDynamicCrosshair() const {
  // False without meta, which is why callers may read meta directly after a true result.
  return meta != nullptr && meta->accuracySettings.category == CrosshairCategory::DynamicStyle1;
}

void WeaponController::RunRoutine(engine::Routine routine) {
  if (_sceneObject != nullptr && _sceneObject->activeInHierarchy() && enabled())
    StartRoutine(std::move(routine));
}

void WeaponController::CleanVEComponent() {
  VEComponent::CleanVEComponent();
  // Takes back flashes whose DoMuzzleFlash routine did not get as far as its own release.
  MuzzlesManager::ReleaseMuzzles(bulletsSpawn);
}

void WeaponController::InitWeaponController(const WeaponMeta* weapon) {
  InitVEComponent();
  meta = weapon;
}

void WeaponController::UpdateWeaponController() {
  if (WeaponsHooks::updateHealth) WeaponsHooks::updateHealth();
  if (WeaponsHooks::updateBulletsAndClips) WeaponsHooks::updateBulletsAndClips();
  // Holds updateOtherElements to about twice a second, while the two hooks above run on each
  // update.
  if (now() > _nextUpdateKillsTime) {
    _nextUpdateKillsTime = now() + 0.5f;
    if (WeaponsHooks::updateOtherElements) WeaponsHooks::updateOtherElements();
  }
  if (meta == nullptr) return;
  const AccuracySettings& acc = meta->accuracySettings;
  if (isDynamicCrosshair()) {
    // Only the shot part is scaled: a movement spread of 20, a shot spread of 5 and a multiplier
    // of 10 give 70.
    WeaponCrosshair::spread = _spreadFromMovement + _spreadCalced * acc.sizeMultiplier;
    const LocalPlayer* player = localPlayer();
    const float v = player != nullptr ? player->velocity() : 0.0f;
    const float step = MOVE_SPREAD_RATE * engine::Time::deltaTime();
    // Above MOVE_SPREAD_SPEED the movement part grows until it passes hipMaxSpread + 40, otherwise
    // it falls until it passes baseSpread + 10. The limit is tested before the step, so the value
    // may end up to one step beyond it, about 3.3 at 60 frames a second.
    if (v > MOVE_SPREAD_SPEED) {
      if (_spreadFromMovement < acc.hipMaxSpread + 40.0f) _spreadFromMovement += step;
    } else if (_spreadFromMovement > acc.baseSpread + 10.0f) {
      _spreadFromMovement -= step;
    }
  }
  const WeaponSlot& s = slot();
  // The button needs a clip that is not full and at least one spare: with 30 per clip, 12 left and
  // 2 clips it shows, with no spare clip it hides. A melee weapon gets none.
  const bool show =
      !meta->meleeSettings.isMelee && meta->shootSettings.bulletsPerClip != s.bulletsLeft && s.clipsLeft >= 1;
  // With a reloadButtonVisible hook the setter is called only on a change; without one it is
  // called on each update.
  if (WeaponsHooks::setReloadButtonVisible &&
      (!WeaponsHooks::reloadButtonVisible || WeaponsHooks::reloadButtonVisible() != show))
    WeaponsHooks::setReloadButtonVisible(show);
}

void WeaponController::LateUpdateWeaponController() {
  if (!isDynamicCrosshair()) return;
  const AccuracySettings& acc = meta->accuracySettings;
  const float step = acc.spreadDecrease * engine::Time::deltaTime();
  if (_isAiming) {
    // The upper bound is raised to the lower one when aimMaxSpread is smaller, because std::clamp
    // is undefined for crossed bounds.
    const float s = std::clamp(_spreadCalced, MIN_AIM_SPREAD, std::max(MIN_AIM_SPREAD, acc.aimMaxSpread));
    // The step comes after the clamp, so the value may dip under the floor for one frame: 0.15
    // with a step of 0.1 becomes 0.05, and the next clamp lifts it to 0.1.
    _spreadCalced = s > MIN_AIM_SPREAD ? s - step : s;
  } else {
    // The clamp also handles a change of stance: leaving the aim lifts a small spread to
    // baseSpread at once, and starting to aim cuts a large one to aimMaxSpread.
    const float s = std::clamp(_spreadCalced, acc.baseSpread, std::max(acc.baseSpread, acc.hipMaxSpread));
    _spreadCalced = s > acc.baseSpread ? s - step : s;
  }
}

void WeaponController::ShootNormalBullets(int pellets) {
  if (meta == nullptr) return;
  // The count has no floor here, so the caller has to test bulletsLeft first, as the first-person
  // controller does.
  slot().bulletsLeft -= 1;
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
  // A weapon with casingOnReload ejects in DoReload instead, so its shots leave no casing.
  if (!meta->reloadSettings.casingOnReload) RunRoutine(DoCasingDelay());
  RunRoutine(DoMuzzleFlash());
  if (meta->kickbackSettings.kickBackMode != KickBackMode::None) RunRoutine(DoKickBack());
  if (LocalPlayer* player = localPlayer()) {
    if (pellets == 1)
      LocalPlayerFire::OnFireNormalBullets(*player);
    else if (pellets >= 2)
      LocalPlayerFire::OnFirePellets(*player, pellets);
  }
  if (!isDynamicCrosshair()) return;
  const AccuracySettings& acc = meta->accuracySettings;
  if (_isAiming) {
    // The limit is tested before adding, so one shot may overshoot it: 48 with a limit of 50 and
    // an increase of 5 becomes 53, until the clamp in LateUpdateWeaponController cuts it back.
    if (_spreadCalced < acc.aimMaxSpread) _spreadCalced += acc.spreadIncrease;
  } else {
    if (_spreadCalced < acc.hipMaxSpread) _spreadCalced += acc.spreadIncrease;
    // The jolt is a random turn of up to about 30 degrees, but each shot goes only a deltaTime
    // fraction of the way toward it. From rest, with a frame of 0.016 s, that is at most about
    // half a degree.
    const glm::vec3 jolt = InsideUnitSphere() * HIP_JOLT_DEGREES;
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    localRotation(glm::slerp(localRotation(), glm::quat(glm::radians(jolt)), t));
  }
}

void WeaponController::ShootProjectiles() {
  if (meta == nullptr) return;
  slot().bulletsLeft -= 1;
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
  RunRoutine(DoMuzzleFlash());
  if (meta->kickbackSettings.kickBackMode != KickBackMode::None) RunRoutine(DoKickBack());
  if (LocalPlayer* player = localPlayer())
    LocalPlayerFire::OnFireProjectile(*player, meta->shootSettings.projectileCategory);
  // The loaded model has left the weapon. It comes back through DoShowProjectileAfter on a reload
  // or through RefreshProjectileStatus.
  ShowProjectile(false);
}

void WeaponController::FireEmpty() {
  // With a spare clip the empty shot turns into a reload; without one it only clicks and registers
  // the action for the network.
  if (slot().clipsLeft <= 0) {
    WeaponsHooks::Play3DSound("NoAmmo0", gunPoint(), 1.0f);
    if (LocalPlayer* player = localPlayer())
      player->RegisterNetworkMsgAction({0.0f, NetworkMsgActionFireEmpty{}});
  }
  // DoReload is virtual, so the first-person controller adds its animation and magazine handling
  // here too.
  if (slot().clipsLeft > 0) DoReload();
}

void WeaponController::DoReload() {
  if (LocalPlayer* player = localPlayer()) player->RegisterNetworkMsgAction({0.0f, NetworkMsgActionReload{}});
  // This is the start from which the first-person controller measures reload progress. The slot's
  // counts are not changed in this method.
  _reloadingStartTime = now();
  if (meta == nullptr) return;
  WeaponsHooks::Play3DSoundFollow(meta->soundSettings.reloadSound,
                                  bulletsSpawn != nullptr ? bulletsSpawn : _transform);
  if (meta->reloadSettings.casingOnReload) RunRoutine(DoCasingDelay());
  if (meta->shootSettings.projectileWeapon && _currentProjectile != nullptr)
    RunRoutine(DoShowProjectileAfter(meta->reloadSettings.animationTime));
}

void WeaponController::ShowProjectile(bool shown) {
  if (_currentProjectile == nullptr) return;
  // Only the renderers are switched, so the object itself stays active and its transform remains
  // usable.
  for (engine::MeshRenderer* r :
       _currentProjectile->sceneObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    r->SetEnabled(shown);
}

void WeaponController::RefreshProjectileStatus(int bulletsLeft) {
  // A grenade's held model sits in _currentProjectile as well, so a weapon that is not a
  // projectile weapon is left alone here.
  if (meta == nullptr || !meta->shootSettings.projectileWeapon) return;
  ShowProjectile(bulletsLeft > 0);
}

engine::Routine WeaponController::DoShowProjectileAfter(float seconds) {
  co_await engine::Wait::RealSeconds(seconds);
  ShowProjectile(true);
}

engine::Routine WeaponController::DoSpawnCasingsAfter(float seconds) {
  co_await engine::Wait::RealSeconds(seconds);
  if (meta == nullptr) co_return;
  for (engine::Transform* point : _casingSpawns)
    if (point != nullptr) CasingsManager::SpawnSimpleCasing(point, meta->reloadSettings.shellCategory);
}

// Sounds after one casingDelay and ejects after two, as the same value is passed on to
// DoSpawnCasingsAfter: 0.2 gives the sound at 0.2 s and the casings at about 0.4 s. The first wait
// is Wait::Seconds, the second counts real time. Without a first casing point neither happens.
engine::Routine WeaponController::DoCasingDelay() {
  const float delay = meta != nullptr ? meta->reloadSettings.casingDelay : 0.0f;
  co_await engine::Wait::Seconds(delay);
  if (!_casingSpawns.empty() && _casingSpawns.front() != nullptr) {
    WeaponsHooks::Play3DSound("casing-sound-" + std::to_string(engine::Random::Range(1, 6)),
                              _casingSpawns.front()->position(), 1.0f);
    RunRoutine(DoSpawnCasingsAfter(delay));
  }
}

engine::Routine WeaponController::DoMuzzleFlash() {
  engine::Transform* flash = nullptr;
  if (meta != nullptr && meta->gunPointSettings.useMuzzleflash) {
    flash = MuzzlesManager::SpawnMuzzle(meta->gunPointSettings.category, bulletsSpawn);
    if (flash != nullptr) {
      const float s = engine::Random::Range(0.82f, 1.0f);
      // A random size and a random roll about the z axis keep repeated flashes from looking alike.
      flash->SetLocalScale(glm::vec3(s));
      flash->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)));
    }
  }
  // The first wait ends with the frame of the shot, the second keeps the flash for one frame more.
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::EndOfFrame();
  if (flash != nullptr) MuzzlesManager::ReleaseMuzzle(flash);
}

// Applies the kick in one of three ways. KB_Auto hands random offsets to the look scripts, KB_Semi
// turns kbTransform at once, and KB_ADW turns it over kbtime seconds, which makes it the one mode
// that lives on across frames.
engine::Routine WeaponController::DoKickBack() {
  LocalPlayer* player = localPlayer();
  if (player == nullptr || meta == nullptr) co_return;
  const KickbackSettings& kb = meta->kickbackSettings;
  player->kbReturnSpeed = kb.returnSpeed;
  switch (kb.kickBackMode) {
    case KickBackMode::KB_Auto: {
      // Pitch and yaw get the same random kick time, so the two parts of one kick stay in step.
      const float t = engine::Random::Range(0.05f, 0.1f);
      if (player->_lookPitch != nullptr) {
        player->_lookPitch->offsetY = engine::Random::Range(0.0f, kb.kickBackAmountY);
        player->_lookPitch->kickTime = t;
      }
      if (player->_lookYaw != nullptr) {
        player->_lookYaw->offsetX = engine::Random::Range(-kb.kickBackAmountX, kb.kickBackAmountX);
        player->_lookYaw->kickTime = t;
      }
      co_return;
    }
    case KickBackMode::KB_Semi: {
      if (player->kbTransform == nullptr) co_return;
      const glm::vec3 e(-kb.kickAmount, engine::Random::Range(-kb.kickOffset, kb.kickOffset), 0.0f);
      // The kick is added to the present angles, so shots in quick succession pile up on whatever
      // has not yet worn off.
      player->kbTransform->SetLocalEulerAngles(player->kbTransform->localEulerAngles() + e);
      co_return;
    }
    case KickBackMode::KB_ADW: {
      engine::Transform* node = player->kbTransform;
      if (node == nullptr) co_return;
      const glm::vec3 e(-kb.kbamount, engine::Random::Range(kb.minOffset, kb.maxoffset), 0.0f);
      // Both ends of the turn are fixed at the start, so other changes to the node's rotation
      // during the kick are overwritten by the next step.
      const glm::quat from = node->localRotation();
      const glm::quat to = from * glm::quat(glm::radians(e));
      // A zero duration kicks at once instead of dividing by it.
      const float rate = kb.kbtime > 0.0f ? 1.0f / kb.kbtime : 0.0f;
      float t = 0.0f;
      do {
        // With kbtime 0.1 and frames of 0.016 s the rate is 10 and t grows by 0.16, so the seventh
        // step reaches 1.12 and is capped at 1. A zero duration gets there in the first step.
        t = rate > 0.0f ? t + engine::Time::deltaTime() * rate : 1.0f;
        node->SetLocalRotation(glm::slerp(from, to, std::min(t, 1.0f)));
        co_await engine::Wait::EndOfFrame();
      } while (t < 1.0f);
      co_return;
    }
    case KickBackMode::None:
      co_return;
  }
}

// Replays a peer's shot. The bullet flies from the position and direction in the message, while
// sound, flash and casing come from this weapon's own points. A message with a value that is not
// finite is dropped before any effect starts.
void WeaponController::ShootNormalBullet(PlayerProject* owner, const NetworkMsgActionFireNormal& action) {
  if (meta == nullptr || !Finite(action.posX, action.posY, action.posZ) ||
      !Finite(action.dirX, action.dirY, action.dirZ))
    return;
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
  if (!meta->reloadSettings.casingOnReload) RunRoutine(DoCasingDelay());
  RunRoutine(DoMuzzleFlash());
  BulletSimple* bullet = ObjectsPool<BulletSimple>::instance().Get();
  if (bullet == nullptr) return;
  // Damage comes from this weapon's settings and not from the message, with a floor: a setting of
  // 2 counts as 4, one of 30 stays.
  bullet->damage = std::max(meta->shootSettings.damage, REPLAY_MIN_DAMAGE);
  bullet->Fire(owner, {action.posX, action.posY, action.posZ}, {action.dirX, action.dirY, action.dirZ});
}

void WeaponController::ShootPellets(PlayerProject* owner, const NetworkMsgActionFirePellets& action) {
  if (meta == nullptr || action.pellets.empty()) return;
  // Sound, flash and casing happen once for the whole shot, however many pellets follow.
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
  if (!meta->reloadSettings.casingOnReload) RunRoutine(DoCasingDelay());
  RunRoutine(DoMuzzleFlash());
  // A peer's record is cut to the weapon's own pellet count; entries that are not finite are dropped.
  const size_t most = static_cast<size_t>(std::max(1, meta->shootSettings.pellets));
  const size_t count = std::min(action.pellets.size(), most);
  for (size_t i = 0; i < count; ++i) {
    const NetworkMsgActionFireNormal& p = action.pellets[i];
    // A dropped entry still uses up its place in the count; later entries do not make up for it.
    if (!Finite(p.posX, p.posY, p.posZ) || !Finite(p.dirX, p.dirY, p.dirZ)) continue;
    BulletSimple* bullet = ObjectsPool<BulletSimple>::instance().Get();
    if (bullet == nullptr) return;
    bullet->damage = std::max(meta->shootSettings.damage, REPLAY_MIN_DAMAGE);
    bullet->Fire(owner, {p.posX, p.posY, p.posZ}, {p.dirX, p.dirY, p.dirZ});
  }
}

void WeaponController::ShootProjectile(PlayerProject* owner, const NetworkMsgActionFireProjectile& action) {
  if (meta == nullptr || !Finite(action.posX, action.posY, action.posZ) ||
      !Finite(action.dirX, action.dirY, action.dirZ))
    return;
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
  RunRoutine(DoMuzzleFlash());
  BulletProjectile* projectile = ObjectsPool<BulletProjectile>::instance().Get();
  if (projectile != nullptr) {
    projectile->damage = std::max(meta->shootSettings.damage, REPLAY_MIN_PROJECTILE_DAMAGE);
    // The weapon's own blast radius, not whatever the pooled instance last had.
    projectile->range = meta->shootSettings.damageRange;
    projectile->AttachProjectile(static_cast<ShellCategory>(action.category));
    projectile->Fire(owner, {action.posX, action.posY, action.posZ}, {action.dirX, action.dirY, action.dirZ});
  }
  // The model is hidden even when the pool gave no projectile, since the shot itself took place.
  ShowProjectile(false);
}

void WeaponController::PlayEmptySound() {
  WeaponsHooks::Play3DSound("NoAmmo0", gunPoint(), 1.0f);
}

void WeaponController::PlaySwayArmSound() {
  // A swing uses fireSound, as MeleeSwing does for the local player, but has no flash or casing.
  if (meta != nullptr) WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
}

// Has the sound, casings and projectile timing of DoReload, but registers no network action, so a
// replayed reload is not sent out again.
void WeaponController::PlayReloadSound() {
  if (meta == nullptr) return;
  WeaponsHooks::Play3DSoundFollow(meta->soundSettings.reloadSound,
                                  bulletsSpawn != nullptr ? bulletsSpawn : _transform);
  if (meta->reloadSettings.casingOnReload) RunRoutine(DoCasingDelay());
  if (meta->shootSettings.projectileWeapon && _currentProjectile != nullptr)
    RunRoutine(DoShowProjectileAfter(meta->reloadSettings.animationTime));
}

void WeaponController::SimpleShootNormalBullet() {
  if (meta == nullptr) return;
  WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
  if (!meta->reloadSettings.casingOnReload) RunRoutine(DoCasingDelay());
  RunRoutine(DoMuzzleFlash());
  BulletSimple* bullet = ObjectsPool<BulletSimple>::instance().Get();
  if (bullet == nullptr) return;
  bullet->damage = std::max(meta->shootSettings.damage, REPLAY_MIN_DAMAGE);
  engine::Transform* from = bulletsSpawn != nullptr ? bulletsSpawn : _transform;
  const glm::quat turn(
      glm::radians(glm::vec3(engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-5.0f, 5.0f), 0.0f)));
  // The random turn of up to 5 degrees on x and y is multiplied on the right, so it applies in the
  // gun's own frame before the gun's rotation. The local z axis is the firing direction.
  bullet->Fire(nullptr, from->position(), from->rotation() * turn * glm::vec3(0, 0, 1));
}
