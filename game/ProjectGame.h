#pragma once

#include <functional>
#include <string>

#include "game/BaseGame.h"

// The game's room behaviour: the team split of a match start and the team of a late joiner. What runs
// the match once a team is known is the match routine's; until it exists `startMatch` is that step.
class ProjectGame : public BaseGame {
 public:
  // Runs the match for a player who got a team; the match routine sets it.
  static inline std::function<void(ProjectGame&)> startMatch;
  // Equips the local player for a match it joins late; the local player class sets it.
  static inline std::function<void()> onLocalPlayerBecomeActivated;
  // Leaves the room at the player's wish (the lobby's disconnect); replaceable by tests.
  static inline std::function<void()> leaveRoom;

  // Every registered player, shuffled, dealt alternately to team 1 and team 2: the two identity lists,
  // each joined by tabs, joined by a line feed.
  std::string GetParameterToStartGame() override;
  void SetParameterToStartGame(const std::string& text) override;
  // The team with fewer players, "1" or "2"; a coin toss when they are even.
  std::string GetParameterToStartGameNewPlayer(const std::string& identify) override;
  void SetParameterToStartGameNewPlayer(const std::string& text) override;

 private:
  void DoLeave();
  void DoStartMatch();
};
