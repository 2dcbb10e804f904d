#pragma once

#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "match/HitCheck.h"
#include "network/NetworkMsgActionHitEnemy.h"
#include "players/LocalPlayer.h"

// The player of this device in a match: the weapon in its slots and the controller driving it, the
// damage it takes, its death and revival, spawn protection, the three resets of a match and the
// outgoing state message.
//
// It decides its own death. Damage reaches it by two roads only: its own falls, and the hit actions of
// the other devices, which the proxies replay through AcceptRemoteHit and which pass the checks of
// HitCheck first. A proxy's replayed bullet or projectile that crosses this player only shows its
// effects: the shooter's device decided that shot and sends the hit, so one shot damages once.
//
// Split by concern: ProjectLocalPlayer.cpp is the set-up, the per-frame work and the weapon in hand,
// ProjectLocalPlayerCombat.cpp the damage intake, the checks of remote hits and the death,
// ProjectLocalPlayerState.cpp the resets, the spawn point and the outgoing state message.
class ProjectLocalPlayer : public LocalPlayer {
 public:
  // A state message carries at most this many actions, below the 256 a receiver accepts, and at most
  // this many pellet entries in all (about 60 KB), below what a relayed message may weigh; when more are
  // waiting the oldest shots, swings and reloads go first, then the oldest hits.
  static constexpr size_t MAX_MESSAGE_ACTIONS = 200;
  static constexpr size_t MAX_MESSAGE_PELLETS = 1600;
  // The hands and the knife, as the weapon choice names them.
  static constexpr int HANDS_WEAPON_ID = 5000;
  static constexpr int KNIFE_WEAPON_ID = 9000;
  static constexpr float DEATH_HEALTH = 100.0f;
  static constexpr float HEARTS_INTERVAL = 0.8f;
  static constexpr float SPAWN_RADIUS = 2.0f;

  // Frame-clock time at which spawn protection ends.
  float _protectedEndTime = -1.0f;

  // The registry's local player as this class; null when there is none or it is another class.
  static ProjectLocalPlayer* instance();

  ~ProjectLocalPlayer() override;

  // True without a weapon controller, else the controller's answer (false while reloading and the like).
  bool canSwitchWeapon() const;
  // The shown map is the hall.
  bool isStandOnHall() const;

  void ResetPlayerForNewGame();
  void ResetPlayerForReSpwan();
  void ResetPlayerForFinishGame();

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnPlayerUpdated() override;
  void OnPlayerLateUpdated() override;
  void OnLocalPlayerBecomeActivated() override;
  void RefreshWeapon(int weaponId) override;
  NetworkMsg& GetNetworkMsg() override;

  using PlayerBase::isDead;
  // Death and revival presentation; a change to dead also counts the death for the other team, once.
  void isDead(bool value) override;
  // The player's own falls take damage here; any other sender's ammunition only shows the hit.
  void OnReceiveAttack(PlayerNetwork* sender, bool isHeadShoot, float damage, const glm::vec3& hitPos,
                       const glm::vec3& hitDir) override;

  // A hit action of another device that names this player, replayed by the sender's proxy: taken only
  // when it passes the checks (see HitCheck). senderTime is the action's time on the sender's clock.
  // True when its damage was applied.
  bool AcceptRemoteHit(PlayerProject& sender, const NetworkMsgActionHitEnemy& hit, float senderTime);
  // The verdict of the last remote hit checked.
  HitCheck::Verdict lastHitVerdict() const { return _lastHitVerdict; }
  HitCheck& hitCheck() { return _hitCheck; }

  // Where this player starts on the shown map: its team's spawn area on a team map, else the map's spawn.
  glm::vec3 SpawnPoint() const;
  // The aim toggle of a tap on the look pad.
  void OnAimTap();
  // Keeps the action queue within what one state message may carry (see MAX_MESSAGE_ACTIONS).
  void TrimNetworkMsgActions();

 protected:
  // 2D sounds, overridable so that tests can record them.
  virtual void DoPlay2DSound(const std::string& sound);

 private:
  // The damage intake itself: the hit shown, then, while playing, the health lost and the killer.
  bool DoTakeAttack(PlayerNetwork* sender, bool isHeadShoot, float damage, const glm::vec3& hitPos,
                    const glm::vec3& hitDir);
  void DoCountDeath();
  void DoDeathPresentation();
  void DoRevivalPresentation();
  void DoProtectionHearts(float now);
  void DoObserveRemotePlayers(float now);
  void DoSubscribeAimPad();
  void DoClearDeathRecords(bool keepLastKiller);
  int ChooseWeapon() const;

  HitCheck _hitCheck;
  HitCheck::Verdict _lastHitVerdict = HitCheck::Verdict::Accepted;
  float _nextHitLogTime = 0.0f;
  float _nextPruneTime = 0.0f;
  // The death of the current life has been counted for the other team.
  bool _deathCounted = false;
  glm::vec3 _lastSentPosition{0.0f};
  engine::ObjectHandle _aimPad;
  int _aimConnection = 0;
};
