#pragma once

#include <string>
#include <vector>

#include "players/GameMode.h"
#include "players/RoundPlayer.h"

// The surroundings the round state reads and announces into: the player registry, the current room,
// the sound facade and the message feed. The match code supplies it; tests supply their own.
class RoundContext {
 public:
  virtual ~RoundContext() = default;

  // The player of this device; null before one exists.
  virtual const RoundPlayer* localPlayer() const = 0;
  // The proxies of the other devices, in registry order.
  virtual std::vector<const RoundPlayer*> remotePlayers() const = 0;
  // The current room's round time in minutes and its mode.
  virtual int roomTime() const = 0;
  virtual GameMode roomMode() const = 0;

  virtual void Play2DSound(const std::string& sound) = 0;
  virtual void AddSystemMessage(const std::string& message) = 0;
};
