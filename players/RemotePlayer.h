#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "network/NetworkMsg.h"
#include "network/NetworkPlayerData.h"
#include "players/PlayerProject.h"

// The pooled proxy of another device's player: it eases toward the position its owner reports, falls
// over and gets up with its owner's death and revival, shows the hits it takes and reports the local
// player's hits on it to its owner. What a state message says is applied by the match's proxy class.
class RemotePlayer : public PlayerProject {
 public:
  static constexpr float WALK_SPEED = 4.3f;
  static constexpr float DASH_SPEED = 6.2f;
  static constexpr float SNEAK_SPEED = 1.3f;
  static constexpr float RUNNING_SPEED = 4.8f;
  // From this squared distance behind the report on (8 units), the proxy catches up ten times faster.
  static constexpr float CATCH_UP_DISTANCE_SQR = 64.0f;
  static constexpr float CATCH_UP_FACTOR = 10.0f;
  static constexpr float ARRIVED_DISTANCE_SQR = 0.00001f;
  // The ground probe under the feet.
  static constexpr float GROUND_PROBE = 0.0625f;
  // The fall onto the side at a death, and its sparks.
  static constexpr float DEATH_ROLL_DEGREES = 80.0f;
  static constexpr float DEATH_ROLL_TIME = 1.2f;
  static constexpr int DEATH_SPARKS = 20;
  static constexpr float DEATH_SPARK_DELAY = 0.5f;
  // The damage a head shot is reported with: it kills at once on the victim's device.
  static constexpr float HEAD_SHOT_DAMAGE = 9999.0f;

  // The last reported position; the proxy moves toward it.
  glm::vec3 _remotePosition{0.0f};

  // Spawns a particle of the named kind ("heart", "instantSpell") without orientation; the world effects
  // set it. Unset, no particles.
  static inline std::function<void(const std::string& kind, const glm::vec3& position,
                                   const glm::vec3& motion)>
      spawnParticle;

  void InitVEComponent() override;
  // Also forgets the identity, so a pooled proxy never acts for the player it stood for before.
  void CleanVEComponent() override;
  // The weapon pose, then one bounded step toward the report (see DoSmoothing).
  void OnPlayerUpdated() override;
  // A placement also moves the report there, so the proxy stays where it was put.
  void PlaceAt(const glm::vec3& feet) override;

  using PlayerBase::isDead;
  // Death: the body falls onto its side with sparks and a cry; revival: it stands up again.
  void isDead(bool value) override;
  // The hit shows; a hit by the local player's own shot is queued as a hit action for the owner's device.
  void OnReceiveAttack(PlayerNetwork* sender, bool isHeadShoot, float damage, const glm::vec3& hitPos,
                       const glm::vec3& hitDir) override;

  // The announcement of the player this proxy stands for; `identify` is the sender the rooms service
  // named, never a name inside the data.
  virtual void AttachPlayerData(const std::string& identify, const NetworkPlayerData& data);
  // A skin the player sent of itself after its announcement (kind "Player" or "Cape"); the match's proxy
  // files it under this sender. False when refused.
  virtual bool AddReceivedSkin(const std::string& kind, const std::string& name,
                               const std::vector<uint8_t>& png) {
    (void)kind, (void)name, (void)png;
    return false;
  }
  // One state message of that player; the match applies it.
  virtual void SetNetworkMsg(const NetworkMsg& msg) { (void)msg; }

  // One smoothing step of dt seconds: toward _remotePosition at the reported or posture speed, never past
  // it, ten times faster when 8 units or more behind; then the derived motion state and the ground.
  void DoSmoothing(float dt);

 protected:
  // The avatar's share of a death or revival (the motor's dead flag, the tint); the match's proxy has it.
  virtual void DoAvatarDead(bool /*dead*/) {}
  virtual void DoSpawnParticle(const std::string& kind, const glm::vec3& position, const glm::vec3& motion);
  // Whether the cell at the floor of `at` in the shown map is solid; false without a map.
  virtual bool IsSolidCell(const glm::vec3& at) const;
};
