#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/NetworkMsgAction.h"
#include "network/NetworkMsgActionHitEnemy.h"
#include "players/RemotePlayer.h"

class MobPlayer;
class WeaponController;

// The proxy of another device's player in a match: its owner's state applied from each message (after
// the checks of ProjectRemotePlayerChecks), its actions replayed on the owner's clock, its deaths counted
// once each, and the kill lines and indicators they give.
//
// ProjectRemotePlayer.cpp applies the state, ProjectRemotePlayerKills.cpp counts the deaths,
// ProjectRemotePlayerReplay.cpp replays the actions and shows the protection hearts.
class ProjectRemotePlayer : public RemotePlayer {
 public:
  // Received actions waiting at most: a message carries at most 256, and every queued action falls due
  // within MAX_ACTION_LEAD of its message, so a legitimate owner never comes near it. Beyond it the
  // arriving actions are dropped.
  static constexpr size_t MAX_QUEUED_ACTIONS = 512;
  // An action is taken as stamped at most this long after its message's clock (an owner builds a message
  // every 0.2 s): a far-future time cannot hold the queue back.
  static constexpr float MAX_ACTION_LEAD = 1.0f;
  // The protection hearts.
  static constexpr float HEARTS_INTERVAL = 0.8f;

  // The owner's lifetime statistics, copied from its state messages.
  int kills = 0;
  int beKills = 0;
  int wins = 0;
  int loses = 0;
  // Received actions not yet replayed, in arrival order.
  std::deque<NetworkMsgAction> _networkActions;

  // Adds one to the profile's lifetime kills (the profile store lives above the match); unset, nothing.
  static inline std::function<void()> addProfileKill;
  // A replayed hit action that names the local player goes only here: the local player's trust checks,
  // then its damage intake. True when applied. Unset, every such hit is refused.
  static inline std::function<bool(PlayerProject& sender, const NetworkMsgActionHitEnemy& hit,
                                   float senderTime)>
      acceptRemoteHit;
  ProjectRemotePlayer();

  void CleanVEComponent() override;
  // Smoothing, then the replay of the actions due on the owner's clock, then the protection hearts.
  void OnPlayerUpdated() override;

  // Registers the announced skins under this sender and takes identity and name.
  void AttachPlayerData(const std::string& identify, const NetworkPlayerData& data) override;
  // Applies one state message of the owner, in the order of its fields' meaning (see the .cpp).
  void SetNetworkMsg(const NetworkMsg& msg) override;

  // A skin the owner sent of itself ("Player" or "Cape"): decoded through the checked picture path and
  // kept under this sender (one per kind; the one sent before goes), never under a bare name the payload
  // chose. False when refused.
  bool AddReceivedSkin(const std::string& kind, const std::string& name,
                       const std::vector<uint8_t>& png) override;
  // The name a received skin of that sender is filed under in the skin registry.
  static std::string ReceivedSkinKey(const std::string& identify, const std::string& name);

  // The replay step of dt seconds on the owner's clock (OnPlayerUpdated runs it with the frame time).
  void DoReplayActions(float dt);
  // This life's death has been counted.
  bool deathCounted() const { return _deathCounted; }

  // For tests: unsets the hooks.
  static void ResetHooks();

 protected:
  void DoAvatarDead(bool dead) override;
  virtual void DoPlay2DSound(const std::string& sound);

 private:
  MobPlayer* avatarMob() const;
  WeaponController* weaponController() const;
  // The skin registry's name for a skin this proxy's owner wears: the name itself for a local skin, else
  // the one this sender sent under it; empty when neither is known.
  std::string SkinLookupName(const std::string& kind, const std::string& name) const;
  // Removes the skin this sender sent under that name (a local one of the name stays).
  void DoForgetReceivedSkin(const std::string& kind, const std::optional<std::string>& name);

  void DoApplySkins(const NetworkMsg& msg);
  void DoApplyWeapon(int weaponId);
  void DoApplyBanner(const std::optional<std::string>& banner, int teamBefore);
  void DoApplySnapshot(const NetworkMsg& msg);
  void DoQueueActions(const NetworkMsg& msg);
  void DoKillAccounting(bool isHeadShoot);
  void DoKillLines(PlayerProject* killer, bool isHeadShoot);
  void DoReplay(const NetworkMsgAction& action);
  void DoReplayHit(const NetworkMsgActionHitEnemy& hit, float senderTime);
  void DoSwing();
  void DoProtectionHearts();

  bool _deathCounted = false;
  // The names of the skins this proxy filed for its owner.
  std::optional<std::string> _receivedSkin;
  std::optional<std::string> _receivedCape;
};
