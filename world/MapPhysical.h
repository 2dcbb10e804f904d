#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "engine/geometry/Ray.h"
#include "world/CharacterCollider.h"
#include "world/Contact.h"
#include "world/MapData.h"
#include "world/Raycast.h"
#include "world/Vector3i.h"

// Ray and contact queries against the blocks of a map, in grid coordinates. The ray queries walk the cells
// the ray crosses after its start cell, up to `distance` along it.
class MapPhysical {
 public:
  // The invisible barrier: stops movement, lets shots through.
  static constexpr int BARRIER_ID = 166;
  // How far above the feet an edge may be for the character to be lifted onto it.
  static constexpr float STEP_HEIGHT = 0.55f;
  static constexpr int RESOLVE_PASSES = 3;

  // The first cell whose block shape the ray enters: entry point, face normal and cell. Empty cells,
  // fluids, the barrier and unregistered ids are passed.
  static std::optional<Raycast> CheckBlockRaycast(const MapData& map, const engine::Ray& ray, float distance);
  // The first cell that stops the ray without shape tests: signs are passed, the barrier stops it, and so
  // does any other cell that is neither empty nor a fluid.
  static bool CheckBlockRaycast(const MapData& map, const engine::Ray& ray, float distance, Vector3i& cell);
  // The first cell that holds a registered block (fluids and the barrier included).
  static std::optional<Vector3i> CheckBlockRaycastDirectly(const MapData& map, const engine::Ray& ray,
                                                           float distance);
  // The cell next to the first block along the ray, across the face of its unit cube the ray enters;
  // `cell` is set to the block's cell when one is found.
  static std::optional<Vector3i> CheckBlockRaycastNeighborly(const MapData& map, const engine::Ray& ray,
                                                             float distance, Vector3i& cell);
  // The face of the cell's unit cube the ray enters; none for an empty or unregistered cell or a miss.
  static std::optional<glm::vec3> GetRaycastHitNormal(const MapData& map, const engine::Ray& ray,
                                                      Vector3i cell);
  // The capsule against the cell's unit cube, whatever the cell holds.
  static std::optional<Contact> CheckCollisionWithCharacter(const MapData& map, Vector3i cell,
                                                            const CharacterCollider& collider);
  // Moves the character out of the solid blocks it overlaps, at most one contact per pass, lifting it onto
  // edges up to STEP_HEIGHT above its feet, and reports each contact to the collider.
  static void CheckCollisionWithCharacter(const MapData& map, CharacterCollider& collider);
};
