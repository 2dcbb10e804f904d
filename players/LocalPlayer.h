#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "network/NetworkMsg.h"
#include "network/NetworkMsgAction.h"
#include "network/NetworkPlayerData.h"
#include "players/AngleOfView.h"
#include "players/IViewMotion.h"
#include "players/PlayerProject.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine
class CharacterColliderComponent;
class CharacterMotor;
class CharacterMotorLaddering;
class CharacterMotorSwimming;
class PlayerLookArround;
class WireFrameDrawer;

// The player of this device: the camera rig (main, sky-box and weapon cameras under the recoil, fall and
// hit effect nodes), the three views, and the per-frame step that turns the virtual input into the
// movement state, drives one motor, poses the cameras, outlines the block looked at, keeps the
// third-person camera out of walls and eases the effect nodes back to rest.
//
// The per-frame step is split by concern: LocalPlayer.cpp builds and resets the rig and handles the views
// and equipment, LocalPlayerMovement.cpp is the per-frame step, LocalPlayerEffects.cpp the fall handlers
// and the turn routines.
class LocalPlayer : public PlayerProject {
 public:
  static constexpr float EYE_HEIGHT = 1.74f;
  static constexpr float SNEAK_EYE_HEIGHT = 1.4f;
  static constexpr float WALK_SPEED = 4.3f;
  static constexpr float DASH_SPEED = 6.2f;
  static constexpr float SNEAK_SPEED = 1.3f;
  static constexpr float RUNNING_SPEED = 4.8f;
  static constexpr float OUTLINE_REACH = 3.5f;
  static constexpr float TPV_CAMERA_DISTANCE = 5.0f;
  static constexpr float TPV_CAMERA_MARGIN = 0.5f;
  static constexpr float FOV_RATE = 24.0f;  // degrees per second
  static constexpr float WEAPON_LIGHT_NO_MAP = 0.5f;

  std::string chatMessage;
  NetworkPlayerData playerData;
  AngleOfView _aov = AngleOfView::FirstPerson;
  AngleOfView _prevAov = AngleOfView::FirstPerson;
  NetworkMsg _networkMsg;
  std::vector<NetworkMsgAction> _networkMsgActions;
  bool _canJump = true;
  bool _canDash = true;
  bool _canSneak = true;
  float _speedRatio = 0.0f;
  float _weaponDecreaseSpeedRatio = 0.0f;
  engine::Camera* _mc = nullptr;
  engine::Camera* _sc = nullptr;
  engine::Camera* _wc = nullptr;
  engine::Transform* _mcTransform = nullptr;
  engine::Transform* _rtTransform = nullptr;
  engine::Transform* _ftTransform = nullptr;
  engine::Transform* _wcTransform = nullptr;
  engine::Transform* _wftTransfrom = nullptr;
  engine::Transform* _fpvContainer = nullptr;
  engine::Transform* _tpvContainer = nullptr;
  float kbReturnSpeed = 0.0f;
  engine::Transform* kbTransform = nullptr;
  CharacterColliderComponent* _character = nullptr;
  CharacterMotor* _movementMotor = nullptr;
  CharacterMotorSwimming* _swimmingMotor = nullptr;
  CharacterMotorLaddering* _ladderingMotor = nullptr;
  PlayerLookArround* _lookYaw = nullptr;
  PlayerLookArround* _lookPitch = nullptr;
  WireFrameDrawer* _wireFrame = nullptr;
  engine::Light* _skyBoxLight = nullptr;

  LocalPlayer();
  ~LocalPlayer() override;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnPlayerUpdated() override;

  virtual void OnLocalPlayerBecomeActivated();
  void SetAngleOfView(AngleOfView aov);
  virtual void SwitchAngleOfView();
  virtual void RefreshWeapon(int weaponId);
  virtual void RefreshBanner(const std::optional<std::string>& banner);
  // Queues an action for the next state message, stamped with the frame clock now.
  void RegisterNetworkMsgAction(NetworkMsgAction action);
  // The outgoing state record; the combat layer fills it. Here it is returned as it is.
  virtual NetworkMsg& GetNetworkMsg() { return _networkMsg; }

  // True: the main camera blurs and the weapon camera stops drawing; false the reverse.
  void fadeOut(bool value);
  bool isFadedOut() const { return _fadedOut; }
  float mcFov() const;
  void mcFov(float value);
  float scFov() const;
  void scFov(float value);
  float wcFov() const;
  void wcFov(float value);
  engine::Transform* mcTransform() const { return _mcTransform; }
  bool isRunning() const { return _isRunning; }
  float velocity() const { return _velocity; }
  // What the view-motion hook returned, or none.
  IViewMotion* viewMotion() const { return _viewMotion.get(); }
  // The last intensity given to the weapon light.
  float weaponLightIntensity() const { return _weaponLightIntensity; }

  // No motion: the collider's velocity and every motor's input and jump state zeroed. The placement of
  // the player calls it so that nothing of a previous motion carries over.
  void ResetMotion();
  // Placing also ends whatever motion the player had.
  void PlaceAt(const glm::vec3& feet) override;

  // The turn routines: the node turns by kbDirection (Euler degrees) over `time` seconds, written after
  // every frame while the per-frame step eases it back.
  engine::Routine DoFallCameraEffect(glm::vec3 kbDirection, float time);
  engine::Routine DoFallWeaponEffect(glm::vec3 kbDirection, float time);
  engine::Routine DoHitCameraEffect(glm::vec3 kbDirection, float time);
  // Shakes the recoil node, fading out over shakeTime seconds.
  engine::Routine DoShake(float shakeTime);

 protected:
  // Made active in a map: its main camera is the main view and the one the particles face.
  void OnEnable() override;

 private:
  void BuildRig();
  void BuildCameras(engine::Transform* cameraParent);
  void BuildWeaponChain();
  void ShowNameTag();
  void ShowContainersForView();
  void OnFallWithoutDamage();
  void OnFallWithDamage(float drop);
  void RebuildPlayerData();

  // Steps of the per-frame update.
  void DoMovementInput(float horizontal, float vertical);
  void DoPoseRig();
  void DoOutline();
  void DoThirdPersonCamera();
  void DoViewMotion();
  void DoChooseMotor();
  void DoWeaponLight();
  void DoEaseEffects(float deltaTime);

  static engine::Routine DoTurn(engine::Transform* node, glm::vec3 kbDirection, float time);

  std::unique_ptr<IViewMotion> _viewMotion;
  float _weaponLightIntensity = WEAPON_LIGHT_NO_MAP;
  bool _fadedOut = false;
  int _viewKeyConnection = 0;
};
