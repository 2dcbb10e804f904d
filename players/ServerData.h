#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "network/NetworkServer.h"
#include "players/CountDownTimer.h"
#include "players/RoundContext.h"

// The round state of a match: the clock, the two team kill counts, the flag homes and who carries
// each flag. Every device keeps one; only the master decides the winner, and the others take the
// master's copy from its snapshots.
class ServerData {
 public:
  // A flag home is reached within this horizontal distance, compared squared.
  static constexpr float FLAG_REACH_SQR = 4.0f;
  // No winner is decided before this many seconds of a match have passed.
  static constexpr int SECONDS_BEFORE_RULES = 20;
  static constexpr int TEAM_KILL_TARGET = 60;
  static constexpr int KNIFE_KILL_TARGET = 40;

  CountDownTimer timer;
  NetworkServer _serverData;
  int32_t tavorsKills = 0;
  int32_t skellsKills = 0;
  glm::vec3 _tavorsFlagPos{0.0f};
  glm::vec3 _skellsFlagPos{0.0f};
  std::optional<std::string> _tavorsFlagCarrier;
  std::optional<std::string> _skellsFlagCarrier;

  // Where the player look-ups, the room and the announcements come from; null reads as an empty
  // room with no announcements.
  RoundContext* context = nullptr;

  // Fills and returns the one reused snapshot: copy what is needed before the next call.
  const NetworkServer& serialize();
  // Takes the master's snapshot as it is; only carriers that changed are announced.
  void deserialize(const NetworkServer& snapshot);

  bool isTavorsFlagTaken() const { return _tavorsFlagCarrier && !_tavorsFlagCarrier->empty(); }
  bool isSkellsFlagTaken() const { return _skellsFlagCarrier && !_skellsFlagCarrier->empty(); }
  bool isCarrier(const std::string& identify) const;

  void SetTavorsFlagCarrier(const std::optional<std::string>& carrier);
  void SetSkellsFlagCarrier(const std::optional<std::string>& carrier);

  // Clears counts and carriers, restarts the clock on the room's time, and takes the flag homes from
  // the shown map when it is a team map.
  void ResetServerData();
  // The master's win test: nothing while the match goes on, else "1", "2" or "0" (draw).
  std::optional<std::string> UpdateServerLogic();

  // Registry look-ups: the local player first, then the remote players in registry order.
  const RoundPlayer* GetPlayerByIdentify(const std::string& identify) const;
  template <typename Pred>
  const RoundPlayer* GetPlayerWhere(Pred pred) const {
    for (const RoundPlayer* p : AllPlayers())
      if (pred(*p)) return p;
    return nullptr;
  }
  template <typename Pred>
  std::vector<const RoundPlayer*> GetPlayersWhere(Pred pred) const {
    std::vector<const RoundPlayer*> found;
    for (const RoundPlayer* p : AllPlayers())
      if (pred(*p)) found.push_back(p);
    return found;
  }

 private:
  std::vector<const RoundPlayer*> AllPlayers() const;
  // Announces a change of the carrier of the flag of flagTeam (1 or 2) to the local player.
  void DoAnnounceCarrier(int flagTeam, const RoundPlayer* carrier);
  std::optional<std::string> DoTimeUp() const;
  std::optional<std::string> DoFlagRules();
  static bool IsNear(const RoundPlayer& player, const glm::vec3& home);
};
