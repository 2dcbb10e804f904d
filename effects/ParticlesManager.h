#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "effects/ParticleType.h"
#include "world/DataBlock.h"
#include "world/Vector3i.h"

namespace engine {
class Texture2D;
class Transform;
struct Material;
}  // namespace engine
class ParticleItem;

// The particle materials, the pool of particle items and the spawn operations. Positions are scene
// positions (grid coordinates of the map shown); a motion is a displacement per tick.
class ParticlesManager {
 public:
  static constexpr int POOL_SIZE = 1024;
  static constexpr int POOL_GROWTH = 128;

  static inline std::shared_ptr<engine::Material> _particlesMaterial;
  static inline std::shared_ptr<engine::Material> _blockParticlesMaterial;
  // What particles face when a spawner gives nothing: the local player's main camera, which the player
  // code sets once it exists. Null: particles keep their facing.
  static engine::Transform* mainCamera();
  static void mainCamera(engine::Transform* value);

  // Loads the two materials, makes "Particles" (particle layer) under the persistent root with the pool,
  // and plugs the block particles into the block world.
  static void InitParticlesManager(engine::Transform* persistent);
  static void RefreshTexturePack(const std::shared_ptr<engine::Texture2D>& mainTexture);

  static ParticleItem* SpawnParticle(ParticleType type, const glm::vec3& pos, const glm::vec3& motion);
  static ParticleItem* SpawnParticle(ParticleType type, const glm::vec3& pos, const glm::vec3& motion,
                                     engine::Transform* faceTo);
  // The item that was set up (it may already be back in the pool), or null when the pool gave none.
  static ParticleItem* DoSpawnParticle(ParticleType type, const glm::vec3& pos, const glm::vec3& motion,
                                       engine::Transform* faceTo);
  // A particle showing a piece of a face of block id's variant data; null (nothing spawned) for an id
  // without a block type.
  static ParticleItem* DoSpawnBlockParticle(ParticleType type, const glm::vec3& pos, const glm::vec3& motion,
                                            int id, int data, int faceIndex, engine::Transform* faceTo);

  static void SpawnBloodParticle(const glm::vec3& pos, const glm::vec3& nor);
  static void SpawnFootStepParticle(const glm::vec3& pos, int id, int data);
  static void SpawnBlockDustParticle(Vector3i blockPos, const glm::vec3& nor, int id, int data);
  static void SpawnBlockImpactDustParticle(const glm::vec3& pos, const glm::vec3& nor, DataBlock data);
  static void SpawnBlockCrackParticle(Vector3i blockPos, int id, int data);
  static void SpawnSnowballCrackParticle(const glm::vec3& pos, const glm::vec3& nor);
  static bool CheckSpawnParticle(const glm::vec3&) { return true; }

  // The face (front, back, right, left, top, bottom) a surface normal points out of; zero gives back.
  static int FaceIndexOfNormal(const glm::vec3& nor);

  static void Reset();
};
