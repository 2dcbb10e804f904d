/*
 * Adds only the type tag that keeps these apart from plain chests.
 */
#pragma once

#include "world/MapEntity.h"

class MapEntityEnderChest : public MapEntity {
 public:
  using MapEntity::MapEntity;
  MapEntityType type() const override { return MapEntityType::EnderChest; }
};
