#pragma once

#include "world/WorldMapMeta.h"

// The description of a map two teams fight on, with the team spawn points (map coordinates, not moved).
class GameMapMeta : public WorldMapMeta {
 public:
  GameMapMeta(std::string name_, Vector3i givenMin, Vector3i givenMax, Vector3i team1Spawn,
              Vector3i team2Spawn)
      : WorldMapMeta(std::move(name_), givenMin, givenMax),
        team1SpawnPos(team1Spawn),
        team2SpawnPos(team2Spawn) {}

  Vector3i team1SpawnPos;  // Tavors
  Vector3i team2SpawnPos;  // Skells
  Vector3i realTeam1SpawnPos;
  Vector3i realTeam2SpawnPos;

  void LoadGameRelatedData(MapData& map) override;
};
