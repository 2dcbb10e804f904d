/*
 * Assembles the player of this device: a collider with three motors, two look components, three
 * cameras on a chain of effect nodes, and a container for its avatar. _aov decides the view: it
 * places the main camera and selects either the first-person weapon chain or the avatar container.
 * Activation copies the profile into the player, announces changed user-made skins and dresses the
 * avatar. Work that belongs to other libraries goes through LocalPlayerHooks, whose optional
 * functions are tested before the call. InitVEComponent builds the parts that the other methods
 * use, and many of them test those pointers so that they can run earlier.
 */
#include "players/LocalPlayer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/Light.h"
#include "frame/VEConfiguration.h"
#include "frame/controls/HUDInputControls.h"
#include "players/CharacterColliderComponent.h"
#include "players/CharacterMotor.h"
#include "players/CharacterMotorLaddering.h"
#include "players/CharacterMotorSwimming.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayerLookArround.h"
#include "world/WireFrameDrawer.h"

namespace {

// Turns a layer number into its culling mask bit; the number must be 0 to 31, as a larger shift is
// undefined.
constexpr uint32_t Layer(int layer) {
  return 1u << static_cast<unsigned>(layer);
}

const glm::vec3 FROM_BACK_POSITION(0.0f, 1.5f, -4.8f);
const glm::vec3 FROM_BACK_EULER(10.0f, 0.0f, 0.0f);
// In front of the head, so the yaw of 180 below turns the camera back toward the player; the pitch
// of 10 looks slightly down, as from behind.
const glm::vec3 FROM_FRONT_POSITION(0.0f, 1.5f, 4.8f);
const glm::vec3 FROM_FRONT_EULER(10.0f, 180.0f, 0.0f);
const glm::quat NO_ROTATION(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

LocalPlayer::LocalPlayer() = default;
LocalPlayer::~LocalPlayer() {
  // Also for a player that never woke, whose OnDestroy never runs.
  HUDInputControls::OnViewKey.Remove(_viewKeyConnection);
}

// The order matters: the collider is added before the motors because their InitVEComponent looks
// it up on this object, and a motor that finds none does nothing in its steps.
void LocalPlayer::InitVEComponent() {
  PlayerProject::InitVEComponent();
  _character = _sceneObject->AddComponent<CharacterColliderComponent>();
  _character->InitVEComponent();
  _movementMotor = _sceneObject->AddComponent<CharacterMotor>();
  _movementMotor->InitVEComponent();
  _swimmingMotor = _sceneObject->AddComponent<CharacterMotorSwimming>();
  _swimmingMotor->InitVEComponent();
  _ladderingMotor = _sceneObject->AddComponent<CharacterMotorLaddering>();
  _ladderingMotor->InitVEComponent();
  // The motors all drive the same collider, so two enabled together would move the body twice in
  // one physics step.
  _movementMotor->SetEnabled(false);
  _swimmingMotor->SetEnabled(false);
  _ladderingMotor->SetEnabled(false);

  rotationYaw->SetLocalPosition(glm::vec3(0.0f, EYE_HEIGHT, 0.0f));
  _lookYaw = rotationYaw->sceneObject()->AddComponent<PlayerLookArround>();
  _lookYaw->axes = PlayerLookArround::RotationAxes::AxisY;
  _lookYaw->InitVEComponent();
  _lookPitch = rotationPitch->sceneObject()->AddComponent<PlayerLookArround>();
  _lookPitch->axes = PlayerLookArround::RotationAxes::AxisX;
  _lookPitch->InitVEComponent();

  BuildRig();

  onFallWithoutDamage = [this] { OnFallWithoutDamage(); };
  onFallWithDamage = [this](float drop) { OnFallWithDamage(drop); };
  // The event outlives this object and the callback captures this, so the connection is kept for
  // the destructor to remove. Key presses while the player is inactive are ignored.
  _viewKeyConnection = HUDInputControls::OnViewKey.Add([this] {
    if (isActiveAndEnabled()) SwitchAngleOfView();
  });
}

// KickBack and FallEffect sit above both the main and the weapon camera and shake them together.
// CameraBob and the nodes under it carry just the main camera, so the run bob leaves the weapon
// view still.
void LocalPlayer::BuildRig() {
  _rtTransform = CreateChild("RootObject");
  _rtTransform->SetLocalPosition(glm::vec3(0.0f, EYE_HEIGHT, 0.0f));
  kbTransform = TransformEx::CreateChild(_rtTransform, "KickBack");
  _ftTransform = TransformEx::CreateChild(kbTransform, "FallEffect");
  engine::Transform* bob = TransformEx::CreateChild(_ftTransform, "CameraBob");
  engine::Transform* animations = TransformEx::CreateChild(bob, "CameraAnimations");
  engine::Transform* knife = TransformEx::CreateChild(animations, "CameraKnifeAnim");
  BuildCameras(knife);
  BuildWeaponChain();
  _tpvContainer = CreateChild("TPVContainer");
  TakeAvatar();
  // The avatar moves under the container, so switching the container off hides it as well. An
  // avatar that offers no transform stays where it is.
  if (_mainMob != nullptr && _mainMob->avatarTransform() != nullptr)
    TransformEx::NormalizeToParent(_mainMob->avatarTransform(), _tpvContainer);
  // Comes after the cameras and the weapon chain are built, since the hook receives the player to
  // attach its motion to.
  if (LocalPlayerHooks::attachViewMotion) _viewMotion = LocalPlayerHooks::attachViewMotion(*this);
  ShowContainersForView();
}

// The cameras draw in order of depth: sky at -2, world at -1, weapon at 0. World and weapon clear
// only the depth buffer, which keeps the picture beneath them and stops near walls from cutting
// into the weapon.
void LocalPlayer::BuildCameras(engine::Transform* cameraParent) {
  _mcTransform = TransformEx::CreateChild(cameraParent, "MainCamera");
  _wireFrame = _mcTransform->sceneObject()->AddComponent<WireFrameDrawer>();
  _wireFrame->InitVEComponent();
  _mc = _mcTransform->sceneObject()->AddComponent<engine::Camera>();
  _mc->clearFlags = engine::ClearFlags::Depth;
  _mc->depth = -1.0f;
  _mc->nearClipPlane = 0.01f;
  // A starting value; activation replaces it with the view distance of the hooks.
  _mc->farClipPlane = 60.0f;
  _mc->fieldOfView = 60.0f;
  _mc->cullingMask =
      Layer(0) | Layer(VEConfiguration::LayerParticles) | Layer(VEConfiguration::LayerTpvModels);
  // The sun's flare is drawn after the world view, under the weapon camera.
  _mcTransform->sceneObject()->AddComponent<engine::LensFlareLayer>();

  // As a child of the main camera the sky camera turns with it in all three views, while its own
  // far plane keeps the sky independent of the view distance.
  engine::Transform* sky = TransformEx::CreateChild(_mcTransform, "SkyBoxCamera");
  _sc = sky->sceneObject()->AddComponent<engine::Camera>();
  _sc->clearFlags = engine::ClearFlags::Skybox;
  _sc->depth = -2.0f;
  _sc->nearClipPlane = 0.3f;
  _sc->farClipPlane = 1000.0f;
  _sc->fieldOfView = 60.0f;
  _sc->cullingMask = Layer(VEConfiguration::LayerSkyBox);
  engine::Transform* light = TransformEx::CreateChild(sky, "Light");
  _skyBoxLight = light->sceneObject()->AddComponent<engine::Light>();
  _skyBoxLight->color = glm::vec3(1.0f);
  _skyBoxLight->intensity = 0.28f;
  // The same layer as the sky camera's mask, so this light leaves the world and the weapon unlit.
  _skyBoxLight->cullingMask = Layer(VEConfiguration::LayerSkyBox);
}

// The weapon hangs below its own camera through one node for each effect. Moving such a node
// shifts the weapon within the view, whereas moving the camera node would carry both along.
void LocalPlayer::BuildWeaponChain() {
  _wcTransform = TransformEx::CreateChild(_ftTransform, "WeaponCamera");
  _wcTransform->sceneObject()->SetLayer(VEConfiguration::LayerWeapons);
  _wc = _wcTransform->sceneObject()->AddComponent<engine::Camera>();
  _wc->clearFlags = engine::ClearFlags::Depth;
  _wc->depth = 0.0f;
  _wc->nearClipPlane = 0.01f;
  _wc->farClipPlane = 1000.0f;
  _wc->fieldOfView = 70.0f;
  _wc->cullingMask = Layer(VEConfiguration::LayerWeapons);
  _wftTransfrom = TransformEx::CreateChild(_wcTransform, "FallEffectWeapon");
  engine::Transform* breath = TransformEx::CreateChild(_wftTransfrom, "BreathAnimation");
  engine::Transform* walk = TransformEx::CreateChild(breath, "WeaponWalkAnims");
  engine::Transform* tilt = TransformEx::CreateChild(walk, "TiltWeapons");
  engine::Transform* weapons = TransformEx::CreateChild(tilt, "PlayerWeapons");
  _fpvContainer = TransformEx::CreateChild(weapons, "FPVContainer");
}

void LocalPlayer::CleanVEComponent() {
  PlayerProject::CleanVEComponent();
  // Written directly instead of through SetAngleOfView, which would also run the equip hook. The
  // camera pose and the containers are therefore reset by hand below.
  _aov = _prevAov = AngleOfView::FirstPerson;
  if (_mcTransform != nullptr) _mcTransform->SetLocalPose(glm::vec3(0.0f), NO_ROTATION, glm::vec3(1.0f));
  if (_tpvContainer != nullptr) _tpvContainer->SetLocalRotation(NO_ROTATION);
  // The first-person weapon and the own avatar are never shown together, not even before the next
  // weapon refresh.
  ShowContainersForView();
  if (_hud != nullptr) _hud->active(false);
  fadeOut(false);
  RebuildPlayerData();
}

// Starts from an empty NetworkPlayerData so nothing of the previous profile remains. The names
// stored here are also what activation compares against: a profile unchanged since then is not
// announced again. A missing cape is stored as an empty string, not nullopt, so it too compares as
// unchanged.
void LocalPlayer::RebuildPlayerData() {
  const LocalPlayerHooks::Profile profile = LocalPlayerHooks::GetProfile();
  playerData = NetworkPlayerData{};
  playerData.nickName = profile.nickName;
  playerData.skin = profile.skinName;
  playerData.capeSkin = profile.capeName;
  if (LocalPlayerHooks::userSkinPng) {
    if (!profile.skinName.empty())
      playerData.skinData = LocalPlayerHooks::userSkinPng("Player", profile.skinName);
    if (!profile.capeName.empty())
      playerData.capeSkinData = LocalPlayerHooks::userSkinPng("Cape", profile.capeName);
  }
}

void LocalPlayer::PlaceAt(const glm::vec3& feet) {
  PlayerProject::PlaceAt(feet);
  // Without this the velocity from the old place would carry on in the first step at the new one.
  ResetMotion();
}

void LocalPlayer::OnEnable() {
  PlayerProject::OnEnable();
  // Before BuildCameras has run there is no camera to make the main one.
  if (_mc == nullptr) return;
  _mc->MakeMain();
  if (LocalPlayerHooks::setParticlesCamera) LocalPlayerHooks::setParticlesCamera(_mcTransform);
}

void LocalPlayer::ResetMotion() {
  // The motors share this velocity, so clearing it once stops all of them.
  if (_character != nullptr) _character->velocity = glm::vec3(0.0f);
  if (_movementMotor != nullptr) {
    _movementMotor->CleanMovement();
    _movementMotor->moveSpeed = 0.0f;
    // CleanMovement leaves this flag alone. Left true, it would let ApplyMoving keep an upward
    // speed until the next grounded step.
    _movementMotor->_motorJumping.jumping = false;
  }
  if (_swimmingMotor != nullptr) {
    _swimmingMotor->inputMoveDirection = glm::vec3(0.0f);
    _swimmingMotor->inputEmersion = false;
  }
  if (_ladderingMotor != nullptr) {
    _ladderingMotor->inputMoveDirection = glm::vec3(0.0f);
    _ladderingMotor->moveSpeed = 0.0f;
  }
}

void LocalPlayer::OnLocalPlayerBecomeActivated() {
  const LocalPlayerHooks::Profile profile = LocalPlayerHooks::GetProfile();
  identify = profile.identify;
  nickName = profile.nickName;
  // World and sky get the same field of view so that the sky turns in step with the world; the
  // weapon camera keeps its own.
  mcFov(LocalPlayerHooks::GetFieldOfView());
  scFov(LocalPlayerHooks::GetFieldOfView());
  if (_mc != nullptr) _mc->farClipPlane = LocalPlayerHooks::GetViewDistance();

  NetworkUpdateSkins update;
  // Only a skin or cape that changed since the last announcement goes out, and only a user-made one.
  auto announce = [&](const std::string& name, const char* kind, std::optional<std::string>& announced,
                      std::optional<std::vector<uint8_t>>& announcedData) {
    // A name that was never set is nullopt and differs from any string, even an empty one.
    if (announced == name) return;
    // Recorded before the image is looked up, so a name without a user-made image is not looked up
    // again at the next activation. Going from a cape to none stores the empty name, drops the old
    // image and sends nothing.
    announced = name;
    announcedData.reset();
    if (name.empty() || !LocalPlayerHooks::userSkinPng) return;
    std::optional<std::vector<uint8_t>> png = LocalPlayerHooks::userSkinPng(kind, name);
    if (!png) return;
    // Copied here because the next line moves the image into the message.
    announcedData = png;
    update.skins.emplace_back(kind, NetworkSkin{name, std::move(png)});
  };
  skinName = profile.skinName;
  announce(profile.skinName, "Player", playerData.skin, playerData.skinData);
  // No cape is an empty name in the profile.
  _capeSkinName = profile.capeName.empty() ? std::nullopt : std::optional<std::string>(profile.capeName);
  announce(profile.capeName, "Cape", playerData.capeSkin, playerData.capeSkinData);
  if (!update.skins.empty() && LocalPlayerHooks::sendSkins) LocalPlayerHooks::sendSkins(update);

  if (_mainMob != nullptr) {
    _mainMob->ApplyLocalSkin(profile.skinName);
    _mainMob->SetEquipedCape(_capeSkinName);
    // RefreshBanner passes on changes only, so the kept banner is handed to the avatar again here.
    _mainMob->SetEquipedBanner(_bannerSkinName);
  }
  ShowNameTag();
}

// Places the main camera relative to its parent node, so kick back and bob still act on it in
// third person. It leaves the name tag to the caller.
void LocalPlayer::SetAngleOfView(AngleOfView aov) {
  _aov = aov;
  if (_mcTransform != nullptr) {
    switch (aov) {
      case AngleOfView::FirstPerson:
        _mcTransform->SetLocalPosition(glm::vec3(0.0f));
        _mcTransform->SetLocalRotation(NO_ROTATION);
        break;
      case AngleOfView::FromBack:
        _mcTransform->SetLocalPosition(FROM_BACK_POSITION);
        _mcTransform->SetLocalEulerAngles(FROM_BACK_EULER);
        break;
      case AngleOfView::FromFront:
        _mcTransform->SetLocalPosition(FROM_FRONT_POSITION);
        _mcTransform->SetLocalEulerAngles(FROM_FRONT_EULER);
        break;
    }
  }
  // Same weapon, new view: this switches the containers and runs the equip hook again.
  RefreshWeapon(_equipedWeapon);
}

void LocalPlayer::SwitchAngleOfView() {
  switch (_aov) {
    case AngleOfView::FirstPerson:
      SetAngleOfView(AngleOfView::FromBack);
      break;
    case AngleOfView::FromBack:
      SetAngleOfView(AngleOfView::FromFront);
      break;
    case AngleOfView::FromFront:
      SetAngleOfView(AngleOfView::FirstPerson);
      break;
  }
  ShowNameTag();
}

// Text and team are written only when the tag is shown, so a hidden tag may hold old values until
// the next switch to third person.
void LocalPlayer::ShowNameTag() {
  if (_hud == nullptr) return;
  const bool shown = _aov != AngleOfView::FirstPerson;
  _hud->active(shown);
  if (!shown) return;
  _hud->text(nickName.value_or(""));
  _hud->UpdateTeamId(teamId(), true);
}

void LocalPlayer::RegisterNetworkMsgAction(NetworkMsgAction action) {
  // Replaces whatever time the caller set with the game time of registration; the list keeps the
  // order of arrival.
  action.time = static_cast<float>(engine::Time::time());
  _networkMsgActions.push_back(std::move(action));
}

void LocalPlayer::RefreshWeapon(int weaponId) {
  _equipedWeapon = weaponId;
  // The containers are switched first, so the equip hook already finds the one for the current
  // view active.
  ShowContainersForView();
  if (LocalPlayerHooks::equipWeapon) LocalPlayerHooks::equipWeapon(*this, weaponId);
}

// Follows _aov alone, so code that writes _aov directly must call this afterwards. Switching off
// the weapon camera's object takes the whole weapon chain below it along.
void LocalPlayer::ShowContainersForView() {
  const bool firstPerson = _aov == AngleOfView::FirstPerson;
  if (_wcTransform != nullptr) _wcTransform->sceneObject()->SetActive(firstPerson);
  if (_tpvContainer != nullptr) _tpvContainer->sceneObject()->SetActive(!firstPerson);
}

void LocalPlayer::RefreshBanner(const std::optional<std::string>& banner) {
  // Two absent banners also compare equal, so repeated calls without a banner do not reach the
  // avatar.
  if (banner == _bannerSkinName) return;
  _bannerSkinName = banner;
  if (_mainMob != nullptr) _mainMob->SetEquipedBanner(banner);
}

// The weapon is drawn only with its object active and its camera enabled. A view change during a
// fade touches just the first, so it cannot bring the weapon back early.
void LocalPlayer::fadeOut(bool value) {
  _fadedOut = value;
  // The camera stops drawing; its object stays as the view made it, so the first-person weapon and the
  // own avatar are still never shown together.
  if (_wc != nullptr) _wc->SetEnabled(!value);
  if (LocalPlayerHooks::setMainCameraBlur) LocalPlayerHooks::setMainCameraBlur(value);
}

float LocalPlayer::mcFov() const {
  // The fallback equals the value BuildCameras sets, so callers read the same number before and
  // after the rig is built.
  return _mc != nullptr ? _mc->fieldOfView : 60.0f;
}
void LocalPlayer::mcFov(float value) {
  // A NaN or infinite value is dropped and the last good one stays, since it would spoil the
  // projection.
  if (_mc != nullptr && std::isfinite(value)) _mc->fieldOfView = value;
}
float LocalPlayer::scFov() const {
  return _sc != nullptr ? _sc->fieldOfView : 60.0f;
}
void LocalPlayer::scFov(float value) {
  if (_sc != nullptr && std::isfinite(value)) _sc->fieldOfView = value;
}
float LocalPlayer::wcFov() const {
  return _wc != nullptr ? _wc->fieldOfView : 70.0f;
}
void LocalPlayer::wcFov(float value) {
  if (_wc != nullptr && std::isfinite(value)) _wc->fieldOfView = value;
}
