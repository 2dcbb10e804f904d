#pragma once

#include <functional>
#include <optional>
#include <string>

#include "players/IWeaponController.h"
#include "players/PlayerNetwork.h"

// The match layer of a player: spawn protection, match score, last killer and weapon controller.
class PlayerProject : public PlayerNetwork {
 public:
  static constexpr float _PROTECTED_TIME = 5.0f;

  int matchKills = 0;
  int matchBeKills = 0;
  bool isKilledByHeadShoot = false;
  std::optional<std::string> lastKilledByPlayerId;
  IWeaponController* _controller = nullptr;
  float _nextTimeSpawnProtectedEffect = 0.0f;

  // What the pose needs of a weapon record: whether there is one, and its kind.
  struct WeaponPoseInfo {
    bool isMelee = false;
    bool isGrenade = false;
    bool isBlank = false;
  };
  // The weapon catalogue's answer for an id, none when there is no record; the weapons library sets it.
  static inline std::function<std::optional<WeaponPoseInfo>(int weaponId)> weaponPoseInfo;

  bool isBeProtected() const override { return _isBeProtected; }
  void isBeProtected(bool value) { _isBeProtected = value; }

  void CleanVEComponent() override;
  // The avatar's weapon pose; both player branches call it first.
  void OnPlayerUpdated() override;

 private:
  bool _isBeProtected = false;
};
