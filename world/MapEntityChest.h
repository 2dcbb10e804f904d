/*
 * Adds only the type tag under which MapData groups chests.
 */
#pragma once

#include "world/MapEntity.h"

class MapEntityChest : public MapEntity {
 public:
  using MapEntity::MapEntity;
  MapEntityType type() const override { return MapEntityType::Chest; }
};
