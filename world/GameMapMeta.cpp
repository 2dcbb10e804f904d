/*
 * After the base loading, converts both team spawns with the map's GetBlockPos.
 */
#include "world/GameMapMeta.h"

#include "world/MapData.h"

void GameMapMeta::LoadGameRelatedData(MapData& map) {
  WorldMapMeta::LoadGameRelatedData(map);
  realTeam1SpawnPos = map.GetBlockPos(team1SpawnPos);
  realTeam2SpawnPos = map.GetBlockPos(team2SpawnPos);
}
