#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "world/DataBlock.h"
#include "world/Vector3i.h"

namespace engine {
class Transform;
}

// What the weapons need of the layers above them (the world effects, the head-up display) and the sound
// output, set by the start-up. Unset, each call is skipped, so weapons run on their own in tests and tools.
class WeaponsHooks {
 public:
  // The particle kinds ammunition spawns.
  enum class Particle { LargeSmoke, DripLava, HugeExplosion, Cloud };

  static inline std::function<void(Particle, const glm::vec3& position, const glm::vec3& motion)>
      spawnParticle;
  // Dust of the cell's block, smoke and a bullet hole on the face hit.
  static inline std::function<void(const glm::vec3& position, const glm::vec3& normal, DataBlock cell)>
      spawnBlockImpactDust;
  // Dust of a block on one face of a cell (a melee swing).
  static inline std::function<void(Vector3i cell, const glm::vec3& normal, int blockId, int data)>
      spawnBlockDust;

  // Head-up display refreshes the held weapon asks for each frame.
  static inline std::function<void()> updateHealth;
  static inline std::function<void()> updateBulletsAndClips;
  static inline std::function<void()> updateOtherElements;
  // The reload button of the touch controls: whether it shows now, and showing or hiding it.
  static inline std::function<bool()> reloadButtonVisible;
  static inline std::function<void(bool)> setReloadButtonVisible;

  // Sees every weapon sound before it goes to the sound output (tests and tools); name and position.
  static inline std::function<void(const std::string&, const glm::vec3&)> onSound;

  static void SpawnParticle(Particle kind, const glm::vec3& position, const glm::vec3& motion) {
    if (spawnParticle) spawnParticle(kind, position, motion);
  }
  static void SpawnBlockImpactDust(const glm::vec3& position, const glm::vec3& normal, DataBlock cell) {
    if (spawnBlockImpactDust) spawnBlockImpactDust(position, normal, cell);
  }
  // A 3D sound of the sound set at a position, through the sound output (obeys the sound switch).
  static void Play3DSound(const std::string& name, const glm::vec3& position, float volume);
  // The same, following a transform.
  static void Play3DSoundFollow(const std::string& name, engine::Transform* owner);

  // For tests: unsets every hook.
  static void Reset();
};
