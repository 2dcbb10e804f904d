/*
 * Turns spawn requests into pooled quads. The named spawners work out points, motions and a block
 * face, then pass through DoSpawnParticle or DoSpawnBlockParticle, which take an item from the
 * pool, give it a material and something to face, and set it up. InitParticlesManager has to come
 * first, since it makes both materials and fills the pool; Reset drops them again and unhooks the
 * block world.
 */
#include "effects/ParticlesManager.h"

#include <algorithm>

#include "effects/EffectsResources.h"
#include "effects/ParticleItem.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frame/ObjectsPool.h"
#include "frame/VEConfiguration.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/WorldEffects.h"

namespace {

// Lets the block world reach the static manager through the IBlockParticles interface.
class BlockParticlesSlot : public IBlockParticles {
 public:
  void RefreshTexturePack(const std::shared_ptr<engine::Texture2D>& texture) override {
    ParticlesManager::RefreshTexturePack(texture);
  }
};
// Its address is what WorldEffects::particles holds between InitParticlesManager and Reset, so it
// has to outlive both.
BlockParticlesSlot slot;

constexpr int SNOW_BLOCK_ID = 80;
// A handle and not a raw pointer, so that a destroyed camera reads as null in mainCamera().
engine::ObjectHandle mainCameraObject;

// The shared first step of both spawn paths. A null faceTo falls back to the main camera, which
// may itself be null. Once this returns an item, the caller must either set it up or release it.
ParticleItem* TakeItem(const std::shared_ptr<engine::Material>& material, engine::Transform* faceTo) {
  ParticleItem* item = ObjectsPool<ParticleItem>::instance().Get();
  if (item == nullptr) return nullptr;
  item->meshRenderer->material(material);
  item->faceTo(faceTo != nullptr ? faceTo : ParticlesManager::mainCamera());
  return item;
}

}  // namespace

engine::Transform* ParticlesManager::mainCamera() {
  engine::SceneObject* object = mainCameraObject.Get();
  return object != nullptr ? &object->transform() : nullptr;
}

void ParticlesManager::mainCamera(engine::Transform* value) {
  mainCameraObject = engine::ObjectHandle(value != nullptr ? value->sceneObject() : nullptr);
}

void ParticlesManager::InitParticlesManager(engine::Transform* persistent) {
  // Blended, seen from both sides and depth tested; the vertex colour tints the picture.
  _particlesMaterial = engine::Material::Create("Particles", engine::ShaderKind::Particle,
                                                EffectsResources::LoadTexture("Particles/Particles"), 3000);
  // Starts without a texture; RefreshTexturePack supplies the picture of the current texture pack.
  _blockParticlesMaterial =
      engine::Material::Create("BlockParticles", engine::ShaderKind::Particle, nullptr, 3000);
  engine::Transform* host = TransformEx::CreateChild(persistent, "Particles");
  TransformEx::SetLayerForAllChildren(host, VEConfiguration::LayerParticles);
  ObjectsPool<ParticleItem>::instance().Create(host, POOL_SIZE, POOL_GROWTH);
  WorldEffects::particles = &slot;
}

void ParticlesManager::RefreshTexturePack(const std::shared_ptr<engine::Texture2D>& mainTexture) {
  // Before initialisation and after Reset there is no material, and the call does nothing.
  if (_blockParticlesMaterial) _blockParticlesMaterial->mainTexture = mainTexture;
}

ParticleItem* ParticlesManager::SpawnParticle(ParticleType type, const glm::vec3& pos,
                                              const glm::vec3& motion) {
  return DoSpawnParticle(type, pos, motion, nullptr);
}

ParticleItem* ParticlesManager::SpawnParticle(ParticleType type, const glm::vec3& pos,
                                              const glm::vec3& motion, engine::Transform* faceTo) {
  return DoSpawnParticle(type, pos, motion, faceTo);
}

ParticleItem* ParticlesManager::DoSpawnParticle(ParticleType type, const glm::vec3& pos,
                                                const glm::vec3& motion, engine::Transform* faceTo) {
  ParticleItem* item = TakeItem(_particlesMaterial, faceTo);
  if (item != nullptr) item->SetupParticleForUse(type, pos, motion);
  return item;
}

ParticleItem* ParticlesManager::DoSpawnBlockParticle(ParticleType type, const glm::vec3& pos,
                                                     const glm::vec3& motion, int id, int data, int faceIndex,
                                                     engine::Transform* faceTo) {
  ParticleItem* item = TakeItem(_blockParticlesMaterial, faceTo);
  if (item == nullptr) return nullptr;
  const Block* block = BlocksManager::GetBlock(id);
  // The item has already left the pool here, so it must go back before the null return, or each
  // unknown id would cost the pool one item.
  if (block == nullptr || block->_blockMetas.empty()) {
    ObjectsPool<ParticleItem>::instance().Release(item);
    return nullptr;
  }
  // Out-of-range data picks the nearest variant: with 3 variants, data 7 gives variant 2 and data
  // -1 gives variant 0. The empty list is turned away above because the upper bound would be -1,
  // below the lower one, which std::clamp does not allow.
  const int variants = int(block->_blockMetas.size());
  const BlockMeta& meta = block->_blockMetas[size_t(std::clamp(data, 0, variants - 1))];
  const int face = std::clamp(faceIndex, 0, int(meta.faces.size()) - 1);
  item->SetBlockFaceUvRect(meta.faces[size_t(face)]);
  item->SetupParticleForUse(type, pos, motion);
  return item;
}

// The first non-zero axis decides, in the order x, y, z, so a slanted normal such as (0.1, 0.9, 0)
// gives 2, the positive x face, although it points mostly along y.
int ParticlesManager::FaceIndexOfNormal(const glm::vec3& nor) {
  if (nor.x != 0.f) return nor.x > 0.f ? 2 : 3;
  if (nor.y != 0.f) return nor.y > 0.f ? 4 : 5;
  return nor.z > 0.f ? 0 : 1;
}

// All twelve start at the same point and move along the same normal; only the random factor on
// their motion draws them apart.
void ParticlesManager::SpawnBloodParticle(const glm::vec3& pos, const glm::vec3& nor) {
  for (int i = 0; i < 12; ++i)
    DoSpawnParticle(ParticleType::blood, pos, nor * engine::Random::Range(1.f, 1.6f), nullptr);
}

// Face 4 is what FaceIndexOfNormal gives for the upward normal used here, so the dust shows the
// top of the block.
void ParticlesManager::SpawnFootStepParticle(const glm::vec3& pos, int id, int data) {
  DoSpawnBlockParticle(ParticleType::blockDust, pos, glm::vec3(0, 1, 0) * engine::Random::Range(0.06f, 0.1f),
                       id, data, 4, nullptr);
}

void ParticlesManager::SpawnBlockDustParticle(Vector3i blockPos, const glm::vec3& nor, int id, int data) {
  // Half a block leads from the corner to the centre, and 0.51 along a unit normal ends just
  // outside the face. Block (2, 3, 4) with normal (0, 1, 0) gives (2.5, 4.01, 4.5).
  const glm::vec3 base = glm::vec3(blockPos) + glm::vec3(0.5f) + nor * 0.51f;
  // The two axes of the face's plane.
  glm::vec3 u, v;
  if (nor.x != 0.f) {
    u = {0, 1, 0};
    v = {0, 0, 1};
  } else if (nor.y != 0.f) {
    u = {1, 0, 0};
    v = {0, 0, 1};
  } else {
    u = {1, 0, 0};
    v = {0, 1, 0};
  }
  const int face = FaceIndexOfNormal(nor);
  // Nine particles in a 3 by 3 grid, a quarter of a block apart and at most that far from the
  // middle of the face along either axis.
  for (float a : {-0.25f, 0.f, 0.25f})
    for (float b : {-0.25f, 0.f, 0.25f})
      DoSpawnBlockParticle(ParticleType::blockDust, base + u * a + v * b,
                           nor * engine::Random::Range(0.06f, 0.1f), id, data, face, nullptr);
}

void ParticlesManager::SpawnBlockImpactDustParticle(const glm::vec3& pos, const glm::vec3& nor,
                                                    DataBlock data) {
  // Without a block type nothing appears at all, neither the smoke nor the bullet hole.
  if (data.block() == nullptr) return;
  const int face = FaceIndexOfNormal(nor);
  // Drawn once before the loop, so the number of particles is settled and not drawn again at every
  // pass.
  const int dust = engine::Random::Range(5, 8);
  for (int i = 0; i < dust; ++i)
    DoSpawnBlockParticle(ParticleType::blockDust, pos, nor * engine::Random::Range(0.1f, 0.2f), data.blockId,
                         data.category(), face, nullptr);
  const int smoke = engine::Random::Range(4, 8);
  for (int i = 0; i < smoke; ++i) DoSpawnParticle(ParticleType::smoke, pos, nor * 0.03125f, nullptr);
  // Lifted 1/32 of a block off the surface so that the quad does not lie in the same plane as the
  // face. The motion argument carries the unscaled normal here, unlike the dust and smoke above.
  DoSpawnParticle(ParticleType::bulletHole, pos + nor * 0.03125f, nor, nullptr);
}

void ParticlesManager::SpawnBlockCrackParticle(Vector3i blockPos, int id, int data) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) {
        // Centres of a 4 by 4 by 4 division of the block: index 0 gives 0.125 and index 3 gives
        // 0.875, so all 64 particles start inside it.
        const glm::vec3 p = glm::vec3(blockPos) + (glm::vec3(float(i), float(j), float(k)) + 0.5f) / 4.f;
        DoSpawnBlockParticle(ParticleType::blockCrack, p, glm::vec3(0.f), id, data, 0, nullptr);
      }
}

// The picture is always face 0 of the snow block's first variant, whatever the normal; the normal
// only steers the motion.
void ParticlesManager::SpawnSnowballCrackParticle(const glm::vec3& pos, const glm::vec3& nor) {
  for (int i = 0; i < 16; ++i)
    DoSpawnBlockParticle(ParticleType::blockDust, pos, nor * engine::Random::Range(0.06f, 0.1f),
                         SNOW_BLOCK_ID, 0, 0, nullptr);
}

void ParticlesManager::Reset() {
  // Cleared only while it still points at this slot, so an implementation registered by other code
  // stays in place.
  if (WorldEffects::particles == &slot) WorldEffects::particles = nullptr;
  _particlesMaterial.reset();
  _blockParticlesMaterial.reset();
  mainCamera(nullptr);
  ObjectsPool<ParticleItem>::ResetInstance();
}
