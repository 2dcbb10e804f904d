/*
 * Reads MapsManager's activated map at each call, keeping no copy.
 */
#include "world/CharacterCollider.h"

#include "world/MapsManager.h"

MapData* CharacterCollider::mapData() const {
  return MapsManager::activated;
}
