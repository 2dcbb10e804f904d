#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/geometry/AABB.h"
#include "engine/geometry/Ray.h"
#include "engine/geometry/Segment.h"
#include "frame/VEComponent.h"
#include "players/IPlayerAvatar.h"
#include "players/PlayerHud.h"
#include "world/IShotTarget.h"

class PlayerNetwork;

// Body of every player, local or proxy: motion and fall state, health, hit box, look transforms,
// avatar and name tag, with the per-frame steps all players share.
class PlayerBase : public VEComponent, public IShotTarget {
 public:
  // Drops above this height hurt; drops up to it but above LANDING_SOUND_DROP only sound.
  static constexpr float SAFE_DROP = 6.0f;
  static constexpr float LANDING_SOUND_DROP = 1.0f;
  static constexpr float MAX_HP = 100.0f;

  std::optional<std::string> nickName;
  std::optional<std::string> skinName;
  engine::AABB boundingBox;
  engine::Transform* rotationYaw = nullptr;
  engine::Transform* rotationPitch = nullptr;
  std::optional<std::string> killedByPlayerId;
  PlayerHud* _hud = nullptr;
  IPlayerAvatar* _mainMob = nullptr;
  int _equipedWeapon = 0;
  std::optional<std::string> _capeSkinName;
  std::optional<std::string> _bannerSkinName;
  float _velocity = 0.0f;
  bool _isRunning = false;
  bool _isOnLadder = false;
  bool _isOnGround = false;
  bool _isJumping = false;
  bool _isDashing = false;
  bool _isSneaking = false;
  bool _instantMoveTo = false;
  float _targetMoveSpeed = 0.0f;
  glm::vec2 _headDirection{0.0f};
  glm::vec3 _moveDirection{0.0f};
  bool _isFalling = false;
  float _highestHeight = 0.0f;
  glm::vec3 _lastPosition{0.0f};
  float _nextTimeFootSound = 0.0f;
  float _nextTimeFootParticle = 0.0f;
  std::function<void()> onFallWithoutDamage;
  std::function<void(float)> onFallWithDamage;
  // Raised only by the local player's hit handling; proxies keep 0.
  float _lostHp = 0.0f;

  // The camera the name tags turn toward (the local player's main camera); none leaves them as they are.
  static inline engine::Transform* viewerTransform = nullptr;
  // Spawns a footstep particle of the block under the feet at `position`; false when no block is there.
  // The world effects set it; unset means no particles.
  static inline std::function<bool(const glm::vec3& position)> spawnFootParticle;
  // Makes the avatar of a player (its box-model character under the player); the weapons library sets
  // it. Unset: players have no avatar and fall back to their box.
  static inline std::function<std::unique_ptr<IPlayerAvatar>(PlayerBase& player)> takeAvatar;
  // Spawns the blood burst of a hit at `hitPos` along `hitDir`; the world effects set it.
  static inline std::function<void(const glm::vec3& hitPos, const glm::vec3& hitDir)> spawnBlood;

  int equipedWeapon() const { return _equipedWeapon; }
  bool isDead() const { return _isDead; }
  virtual void isDead(bool value) { _isDead = value; }
  // Not clamped: an overkill reads below 0.
  float hp() const { return MAX_HP - _lostHp; }

  void InitVEComponent() override;
  void CleanVEComponent() override;

  // Puts the feet at `feet` as a new start: the fall and instant-move state are cleared, so a fall that
  // began before the placement never counts after it. Every placement (reset, hall, match map) uses it.
  virtual void PlaceAt(const glm::vec3& feet);

  // The shared per-frame steps, after the player's own update; then the late step.
  void UpdatePlayer();
  void LateUpdatePlayer();

  virtual void OnPlayerUpdated() = 0;
  virtual void OnPlayerLateUpdated() {}
  // Shows the hit; damage and reports are the concrete players' business.
  virtual void OnReceiveAttack(PlayerNetwork* sender, bool isHeadShoot, float damage, const glm::vec3& hitPos,
                               const glm::vec3& hitDir);

  bool TestIntersectedWithRay(const engine::Ray& ray) const;
  bool TestIntersectedWithSegments(const engine::Segment& segment) const override;
  bool FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPos,
                                   bool& isHeadShoot) const override;

  using VEComponent::position;
  glm::vec3 position() const override { return VEComponent::position(); }

  // Animation speed of the walk for a speed in units per second.
  static float AnimationSpeedFor(float velocity, bool isSneaking);

 protected:
  // Takes the avatar through takeAvatar and keeps it; the concrete players call it once at initialisation.
  void TakeAvatar();

  // Sound and particle outputs, overridable so that tests can record them.
  virtual void DoPlaySound(const std::vector<std::string>& sounds, const glm::vec3& at, float volume);
  virtual void DoSpawnBlood(const glm::vec3& hitPos, const glm::vec3& hitDir);

 private:
  void DoTrackFall();
  void DoFootSounds();
  void DoTurnBody();

  bool _isDead = false;
  std::unique_ptr<IPlayerAvatar> _avatar;  // owns what _mainMob points at
};
