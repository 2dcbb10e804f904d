// The local player's set-up, per-frame combat work, aim toggle and the weapon in hand.
#include "match/ProjectLocalPlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "frame/controls/TouchPadRotation.h"
#include "frame/input/InputsManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "match/MatchHud.h"
#include "match/ProjectLocalPlayerHooks.h"
#include "network/NetworkRoom.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayersManager.h"
#include "weapons/LocalPlayerWeapons.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponControllerFpv.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

constexpr const char* AIM_BUTTON = "AimButton";
constexpr float PRUNE_INTERVAL = 1.0f;

// The heart the protection draws around the player: height over the base point and offset to the right.
struct HeartPoint {
  float h, k;
};
constexpr HeartPoint HEART[] = {{0.0f, 0.0f},  {0.2f, 0.2f},  {0.2f, -0.2f}, {0.4f, 0.4f},  {0.4f, -0.4f},
                                {0.6f, 0.6f},  {0.6f, -0.6f}, {0.8f, 0.6f},  {0.8f, -0.6f}, {0.9f, 0.5f},
                                {0.9f, -0.5f}, {0.9f, 0.3f},  {0.9f, -0.3f}, {0.8f, 0.0f}};

float Now() {
  return static_cast<float>(engine::Time::time());
}

WeaponController* ControllerOf(IWeaponController* controller) {
  return dynamic_cast<WeaponController*>(controller);
}

}  // namespace

ProjectLocalPlayer* ProjectLocalPlayer::instance() {
  return dynamic_cast<ProjectLocalPlayer*>(PlayersManager::localPlayer);
}

ProjectLocalPlayer::~ProjectLocalPlayer() {
  if (engine::SceneObject* pad = _aimPad.Get())
    if (auto* rotation = pad->GetComponent<TouchPadRotation>())
      rotation->OnButtonClicked.Remove(_aimConnection);
}

bool ProjectLocalPlayer::canSwitchWeapon() const {
  return _controller == nullptr || _controller->switchAllowed();
}

bool ProjectLocalPlayer::isStandOnHall() const {
  const MapData* map = MapsManager::activated;
  return map != nullptr && map->meta != nullptr && map->meta->name == MapsManager::HALL_MAP;
}

void ProjectLocalPlayer::InitVEComponent() {
  LocalPlayer::InitVEComponent();
  if (!InputsManager::IsButtonRegistered(AIM_BUTTON)) InputsManager::RegisterButton(AIM_BUTTON);
  DoSubscribeAimPad();
}

// The look pad is built with the match controls, after the player: the tap is listened to on whichever
// pad exists, checked again every frame.
void ProjectLocalPlayer::DoSubscribeAimPad() {
  TouchPadRotation* pad = TouchPadRotation::instance();
  if (pad == nullptr || pad->sceneObject() == nullptr) return;
  const engine::ObjectHandle handle(pad->sceneObject());
  if (handle == _aimPad) return;
  // A pad that was replaced but still exists taps no more.
  if (engine::SceneObject* old = _aimPad.Get())
    if (auto* rotation = old->GetComponent<TouchPadRotation>())
      rotation->OnButtonClicked.Remove(_aimConnection);
  _aimPad = handle;
  _aimConnection = pad->OnButtonClicked.Add([this] {
    if (isActiveAndEnabled()) OnAimTap();
  });
}

void ProjectLocalPlayer::CleanVEComponent() {
  LocalPlayer::CleanVEComponent();
  WeaponsManager::ReleaseWeapons(_fpvContainer);
  _deathCounted = false;
}

void ProjectLocalPlayer::OnAimTap() {
  if (_equipedWeapon == 0 || _isRunning || _controller == nullptr || _controller->reloading()) return;
  auto* fpv = dynamic_cast<WeaponControllerFpv*>(_controller);
  const WeaponMeta* meta = fpv != nullptr ? fpv->meta : nullptr;
  if (_aov == AngleOfView::FirstPerson && meta != nullptr && meta->aimSettings.enableAim &&
      !meta->meleeSettings.isMelee && !meta->shootSettings.grenade) {
    InputsManager::SetButtonValue(AIM_BUTTON, !InputsManager::GetButtonStatus(AIM_BUTTON));
  } else {
    InputsManager::SetButtonValue(AIM_BUTTON, false);
  }
}

void ProjectLocalPlayer::OnPlayerUpdated() {
  WeaponController* weapon = ControllerOf(_controller);
  _canDash = _controller == nullptr || _controller->dashAllowed();
  _weaponDecreaseSpeedRatio =
      weapon != nullptr && weapon->meta != nullptr ? weapon->meta->decreaseMoveSpeed : 0.0f;
  LocalPlayer::OnPlayerUpdated();
  if (!isDead() && _controller != nullptr) _controller->UpdateWeaponController();

  const float now = Now();
  const bool protectedNow = now <= _protectedEndTime;
  isBeProtected(protectedNow);
  MatchHud::UpdateProtectedTime(protectedNow ? (_protectedEndTime - now) / _PROTECTED_TIME : 0.0f);
  if (protectedNow && _aov != AngleOfView::FirstPerson) DoProtectionHearts(now);

  DoSubscribeAimPad();
  DoObserveRemotePlayers(now);
  TrimNetworkMsgActions();
}

void ProjectLocalPlayer::OnPlayerLateUpdated() {
  LocalPlayer::OnPlayerLateUpdated();
  if (!isDead() && _controller != nullptr) _controller->LateUpdateWeaponController();
}

void ProjectLocalPlayer::DoProtectionHearts(float now) {
  if (now < _nextTimeSpawnProtectedEffect) return;
  _nextTimeSpawnProtectedEffect = now + HEARTS_INTERVAL;
  const glm::vec3 base = position() - forward() * 0.2f + glm::vec3(0.0f, 0.5f, 0.0f);
  const glm::vec3 r = _mainMob != nullptr ? _mainMob->avatarRight() : right();
  for (const HeartPoint& p : HEART)
    ProjectLocalPlayerHooks::SpawnParticle(ProjectLocalPlayerHooks::Particle::Heart,
                                           base + glm::vec3(0.0f, p.h, 0.0f) + r * p.k, glm::vec3(0.0f));
}

// What the other players hold, every frame: the checks of their hits remember a weapon put away while
// its ammunition may still fly, and how long a player has been dead.
void ProjectLocalPlayer::DoObserveRemotePlayers(float now) {
  for (const auto& [identify, proxy] : PlayersManager::remotePlayers)
    if (proxy != nullptr) _hitCheck.Observe(identify, proxy->_equipedWeapon, proxy->isDead(), now);
  if (now >= _nextPruneTime) {
    _nextPruneTime = now + PRUNE_INTERVAL;
    _hitCheck.Prune(now);
  }
}

int ProjectLocalPlayer::ChooseWeapon() const {
  if (isStandOnHall()) return HANDS_WEAPON_ID;
  if (NetworkRoom::room && NetworkRoom::room->mode == GameMode::Knife) return KNIFE_WEAPON_ID;
  const WeaponMeta* meta = WeaponsManager::Get(WeaponsLoadout::slot().equipedWeaponId.Value());
  return meta != nullptr && meta->IsAvailable() ? meta->id : HANDS_WEAPON_ID;
}

void ProjectLocalPlayer::OnLocalPlayerBecomeActivated() {
  LocalPlayer::OnLocalPlayerBecomeActivated();
  std::shared_ptr<MobSkin> skin = MobSkinsManager::GetSkinFromLocal("Player", skinName.value_or(""));
  if (skin == nullptr) skin = MobSkinsManager::GetDefaultSkin("Player");
  if (skin != nullptr && skin->skin != nullptr) WeaponsManager::RefreshArmTexture(skin->skin.get());
  InputsManager::SetButtonValue(AIM_BUTTON, false);
  RefreshWeapon(ChooseWeapon());
}

void ProjectLocalPlayer::RefreshWeapon(int weaponId) {
  // The base stores the id, shows the container of the view and runs the weapons' equip hook; without
  // that hook (a start-up that did not install it) the weapon is equipped here, so it is never skipped.
  LocalPlayer::RefreshWeapon(weaponId);
  if (!LocalPlayerHooks::equipWeapon) LocalPlayerWeapons::RefreshWeapon(*this, weaponId);
}

void ProjectLocalPlayer::DoPlay2DSound(const std::string& sound) {
  VEAudioPlayer::Play2DSound(sound);
}
