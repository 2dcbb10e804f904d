#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "players/RoundContext.h"

class PlayerProject;

// The round state's surroundings in the game: the player registry, the joined room, the sound facade
// and the message feed. Each registered player is read into a record of its own that lives as long as
// the player is registered, so a record handed out stays the same object (and is refreshed) across the
// look-ups of one win test.
class MatchRoundContext : public RoundContext {
 public:
  // A room's round time is its creator's text: only these minutes are played.
  static constexpr int MIN_ROUND_MINUTES = 15;
  static constexpr int MAX_ROUND_MINUTES = 30;

  // The one context of the process.
  static MatchRoundContext& instance();
  // The minutes a room's "RoundTime" stands for, within the played range.
  static int ClampRoundMinutes(int minutes);

  const RoundPlayer* localPlayer() const override;
  std::vector<const RoundPlayer*> remotePlayers() const override;
  // The joined room's minutes within the played range (the shortest without a room).
  int roomTime() const override;
  GameMode roomMode() const override;

  void Play2DSound(const std::string& sound) override;
  void AddSystemMessage(const std::string& message) override;

  // For tests: forgets every record.
  void Reset();

 private:
  static void Fill(RoundPlayer& record, const PlayerProject& player);

  mutable RoundPlayer _local;
  mutable std::map<const PlayerProject*, std::unique_ptr<RoundPlayer>> _remotes;
};
