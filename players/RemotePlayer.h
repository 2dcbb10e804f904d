#pragma once

#include <string>

#include "network/NetworkMsg.h"
#include "network/NetworkPlayerData.h"
#include "players/PlayerProject.h"

// The pooled proxy of another device's player. Moving toward the reported position and replaying the
// actions come with the match; until then it takes the announced identity and name, and runs the
// shared per-frame steps.
class RemotePlayer : public PlayerProject {
 public:
  void InitVEComponent() override;
  void OnPlayerUpdated() override;

  // The announcement of the player this proxy stands for.
  virtual void AttachPlayerData(const std::string& identify, const NetworkPlayerData& data);
  // One state message of that player; the match applies it.
  virtual void SetNetworkMsg(const NetworkMsg& msg) { (void)msg; }
};
