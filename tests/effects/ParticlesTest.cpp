/*
 * Drives particles through ParticlesManager and checks their start values, movement, pictures,
 * scale and end of life. A spawn takes an item from the shared ObjectsPool and already runs its
 * first tick, so _prevPos holds the starting place and the age is 1 when most tests first look.
 * Tests reach a later moment by writing the age and calling UpdateParticle for exactly one tick,
 * or by moving the fixture's clock and calling FrameStep, which ticks only when one is due. The
 * fixture supplies the camera to face and block type 7 for block particles.
 */
#include <algorithm>
#include <map>

#include "engine/mesh/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/effects/EffectsFixture.h"
#include "world/MapData.h"
#include "world/WorldMapMeta.h"

namespace {

using P = ParticleType;

class Particles : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    ParticlesManager::InitParticlesManager(root());
    // Block particles cut their uv from a registered type. Id 7 is the one registered here; id 99
    // is used below as an unknown one.
    BlocksManager::SetBlock(&cube);
    camera = &engine::SceneObject::Create("Camera")->transform();
    camera->SetPosition({0, 2, -10});
    ParticlesManager::mainCamera(camera);
  }
  // Released items stay in the pool's cache, so the scan has to filter on active() as well as on
  // the type.
  std::vector<ParticleItem*> Live(P type) const {
    std::vector<ParticleItem*> live;
    for (ParticleItem* item : ObjectsPool<ParticleItem>::instance().cache())
      if (item->active() && item->_type == type) live.push_back(item);
    return live;
  }
  // The lower-left uv of sheet cell i.
  static glm::vec2 Cell(int i) { return {float(i % 16) / 16.f, 0.96875f - float(i / 16) / 32.f}; }

  EffectsTestCube cube{7};
  engine::Transform* camera = nullptr;
};

TEST_F(Particles, FaceIndexFollowsTheNormalRule) {
  // The last three rows fix the precedence for mixed normals: positive x wins over y, negative y
  // wins over z, and a zero vector falls through to face 1.
  const std::pair<glm::vec3, int> cases[] = {{{0, 0, 1}, 0},  {{0, 0, -1}, 1},   {{1, 0, 0}, 2},
                                             {{-1, 0, 0}, 3}, {{0, 1, 0}, 4},    {{0, -1, 0}, 5},
                                             {{0, 0, 0}, 1},  {{0.5f, 1, 0}, 2}, {{0, -0.1f, 1}, 5}};
  for (const auto& [normal, face] : cases) EXPECT_EQ(ParticlesManager::FaceIndexOfNormal(normal), face);
}

TEST_F(Particles, BulletImpactSpawnsDustSmokeAndOneHoleFacingAlongTheNormal) {
  const glm::vec3 pos(3.5f, 4.5f, 2.f), nor(0, 0, -1);
  ParticlesManager::SpawnBlockImpactDustParticle(pos, nor, DataBlock(7, 1 << 4));
  const auto dust = Live(P::blockDust), smoke = Live(P::smoke), holes = Live(P::bulletHole);
  // The counts are random within a range, so only the bounds are checked; the hole is always
  // exactly one.
  EXPECT_GE(dust.size(), 5u);
  EXPECT_LE(dust.size(), 7u);
  EXPECT_GE(smoke.size(), 4u);
  EXPECT_LE(smoke.size(), 7u);
  ASSERT_EQ(holes.size(), 1u);
  for (ParticleItem* d : dust) {  // variant 1's back face: x 1 .. 1.125, y 0.125 .. 0.25, a quarter piece
    // A quarter piece is 1/32 wide, so its lower-left corner can reach at most 1.125 - 0.03125 =
    // 1.09375 in x and 0.25 - 0.03125 = 0.21875 in y.
    const glm::vec2 uv = d->uvCorner();
    EXPECT_GE(uv.x, 1.f);
    EXPECT_LE(uv.x, 1.09375f);
    EXPECT_GE(uv.y, 0.125f);
    EXPECT_LE(uv.y, 0.21875f);
    EXPECT_EQ(d->meshRenderer->material(), ParticlesManager::_blockParticlesMaterial);
  }
  EXPECT_EQ(smoke.front()->meshRenderer->material(), ParticlesManager::_particlesMaterial);
  const ParticleItem& hole = *holes.front();
  // The hole is lifted 1/32 off the surface along the normal, here from z = 2 to 1.96875.
  EXPECT_NEAR(glm::distance(hole._thisPos, pos - glm::vec3(0, 0, 0.03125f)), 0.f, 1e-6f);
  EXPECT_NEAR(hole.forward().z, -1.f, 1e-5f);
  // With nothing to face, the hole keeps the orientation its normal gave it instead of turning to
  // the camera.
  EXPECT_EQ(hole.faceTo(), nullptr);

  // A cell without a block type: nothing at all.
  const size_t before = Live(P::smoke).size();
  ParticlesManager::SpawnBlockImpactDustParticle(pos, nor, DataBlock(99, 0));
  EXPECT_EQ(Live(P::smoke).size(), before);
  EXPECT_EQ(ParticlesManager::DoSpawnBlockParticle(P::blockDust, pos, nor, 99, 0, 0, nullptr), nullptr);
}

TEST_F(Particles, BlockDustLiesOnAThreeByThreeGridInTheStruckFace) {
  struct Case {
    glm::vec3 nor;
    int fixedAxis;
    float fixedValue;  // relative to the block's corner
  };
  // A struck face puts the grid 0.01 outside the block on the normal's axis. A zero normal puts it
  // through the middle of the block, at z = 0.5.
  const Case cases[] = {{{0, 1, 0}, 1, 1.01f}, {{0, 0, 0}, 2, 0.5f}, {{-1, 0, 0}, 0, -0.01f}};
  for (const Case& c : cases) {
    // Without this release the second case would find 18 live dust particles instead of 9.
    ObjectsPool<ParticleItem>::instance().ReleaseAll(ObjectsPool<ParticleItem>::instance().container);
    const Vector3i block(10, 20, 30);
    ParticlesManager::SpawnBlockDustParticle(block, c.nor, 7, 5);
    const auto dust = Live(P::blockDust);
    ASSERT_EQ(dust.size(), 9u);
    std::map<std::pair<float, float>, int> grid;
    for (ParticleItem* d : dust) {
      // _thisPos has already moved by the first tick, so the start has to be read from _prevPos.
      const glm::vec3 start = d->_prevPos - glm::vec3(block);  // where the first tick started
      EXPECT_NEAR(start[c.fixedAxis], c.fixedValue, 1e-5f);
      // The two axes that span the face: for fixed axis 1 they are 2 and 0.
      const int u = (c.fixedAxis + 1) % 3, v = (c.fixedAxis + 2) % 3;
      // Floats can serve as map keys here because the quarter steps and the whole block
      // coordinates are exact in binary, so equal places give equal keys.
      grid[{start[u], start[v]}]++;
      EXPECT_GE(d->uvCorner().x, 1.f) << "data 5 selects the last variant";
    }
    EXPECT_EQ(grid.size(), 9u);
    for (const auto& [at, count] : grid) {
      for (float x : {at.first, at.second}) EXPECT_TRUE(x == 0.25f || x == 0.5f || x == 0.75f) << x;
      EXPECT_EQ(count, 1);
    }
  }
}

TEST_F(Particles, CrackBurstIsSixtyFourParticlesInsideTheBlock) {
  ParticlesManager::SpawnBlockCrackParticle({2, 3, 4}, 7, 0);
  const auto crack = Live(P::blockCrack);
  ASSERT_EQ(crack.size(), 64u);
  glm::vec3 sum(0.f);
  for (ParticleItem* c : crack) {
    const glm::vec3 local = c->_prevPos - glm::vec3(2, 3, 4);
    for (int a = 0; a < 3; ++a) {
      EXPECT_GT(local[a], 0.f);
      EXPECT_LT(local[a], 1.f);
    }
    // Offsets from the block's centre cancel out when each particle has a counterpart on the
    // opposite side.
    sum += local - glm::vec3(0.5f);
  }
  EXPECT_NEAR(glm::length(sum), 0.f, 1e-4f) << "symmetric about the centre";
}

TEST_F(Particles, ParticlesFaceTheCameraOrTheGivenTransform) {
  ParticleItem* byDefault = ParticlesManager::SpawnParticle(P::heart, {0, 2, 0}, glm::vec3(0));
  EXPECT_EQ(byDefault->faceTo(), camera);
  // The camera stands at z = -10 and the particle near z = 0, so the difference points along +z
  // and the forward axis must have a positive share of it.
  EXPECT_GT(glm::dot(byDefault->forward(), byDefault->position() - camera->position()), 0.f)
      << "the forward axis points away from the camera";
  engine::Transform* other = &engine::SceneObject::Create("Other")->transform();
  ParticleItem* given = ParticlesManager::SpawnParticle(P::heart, {0, 2, 0}, glm::vec3(0), other);
  EXPECT_EQ(given->faceTo(), other);
  // A transform destroyed meanwhile reads as none; the particle keeps its facing and lives on.
  engine::SceneObject::Destroy(other->sceneObject());
  engine.Step(0.016f);
  EXPECT_EQ(given->faceTo(), nullptr);
  given->FrameStep();
}

TEST_F(Particles, PoolGrowsByOneStepWhenEveryItemIsLive) {
  // Nothing steps the items between the spawns, so none expires and all 1024 stay live. The next
  // spawn adds 128, giving 1152, and takes the first new one, at index 1024.
  for (int i = 0; i < 1024; ++i) ParticlesManager::SpawnParticle(P::bulletHole, {0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(ObjectsPool<ParticleItem>::instance().cache().size(), 1024u);
  ParticleItem* next = ParticlesManager::SpawnParticle(P::bulletHole, {0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(ObjectsPool<ParticleItem>::instance().cache().size(), 1152u);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->active());
  EXPECT_EQ(next, ObjectsPool<ParticleItem>::instance().cache()[1024]);
}

TEST_F(Particles, SmokeRunsItsEightPicturesBackwardOverItsLife) {
  struct Case {
    int life, age;
    int cell;
  };
  // The picture after the tick that makes the age: 7 - floor(8 age / life).
  const Case cases[] = {{9, 1, 7}, {8, 1, 6}, {8, 8, 0}, {20, 10, 3}};
  ParticleItem* smoke = ParticlesManager::SpawnParticle(P::smoke, {0, 50, 0}, glm::vec3(0));
  for (const Case& c : cases) {
    smoke->_particleMaxAge = c.life;
    // The tick raises the age by one before it picks the picture, so the age is set one short.
    smoke->_particleAge = c.age - 1;
    smoke->UpdateParticle();
    EXPECT_EQ(smoke->uvCorner(), Cell(c.cell)) << c.life << " " << c.age;
  }
}

TEST_F(Particles, LargeExplosionScaleAndFrames) {
  ParticleItem* boom = ParticlesManager::SpawnParticle(P::largeexplode, {0, 0, 0}, {0.5f, 0, 0});
  EXPECT_FLOAT_EQ(boom->_thisScale, 3.f);
  // Vertices 0 and 2 are opposite corners, so their x distance is the drawn width. Large
  // explosions use the scale as it is, while the heart below is drawn at a fifth of it.
  EXPECT_FLOAT_EQ(boom->_mesh->vertices[2].x - boom->_mesh->vertices[0].x, 3.f) << "drawn at factor 1";
  EXPECT_NE(boom->uvCorner(), glm::vec2(0.f, 0.375f)) << "frame 0 is never shown";
  // After the spawn the age is 1, so the frame is 15 x 1 / life in whole numbers. A life of 6
  // would give frame 2, at uv (0.5, 0.375); four frames fill a row and later rows lie 0.125 lower.
  const int frame = 15 / boom->_particleMaxAge;
  EXPECT_EQ(boom->uvCorner(), glm::vec2(float(frame % 4) * 0.25f, 0.375f - float(frame / 4) * 0.125f));
  ParticleItem* dust = ParticlesManager::SpawnParticle(P::heart, {0, 0, 0}, glm::vec3(0));
  EXPECT_NEAR(dust->_mesh->vertices[2].x - dust->_mesh->vertices[0].x, dust->_thisScale * 0.2f, 1e-6f);
}

TEST_F(Particles, BulletHoleFadesOverTheLastThirtyPercent) {
  ParticleItem* hole = ParticlesManager::SpawnParticle(P::bulletHole, {0, 0, 0}, {0, 0, 1});
  // Up to 70 percent of the life alpha stays 0.8, then it drops by 1/30 per tick at this life: age
  // 85 gives 0.8 - 15/30 = 0.3. It passes zero at 94 and is not clamped, hence -0.2 at the end.
  const std::pair<int, float> cases[] = {{1, 0.8f}, {70, 0.8f}, {85, 0.3f}, {94, 0.f}, {100, -0.2f}};
  hole->_particleMaxAge = 100;
  for (const auto& [age, alpha] : cases) {
    hole->_particleAge = age - 1;
    hole->UpdateParticle();
    EXPECT_NEAR(hole->_thisColor.a, alpha, 1e-5f) << age;
  }
}

TEST_F(Particles, MovesStopAtBlocksAndRunFreeWithoutAMap) {
  WorldMapMeta meta("Test", 0, 3, 0, 63, 60, 63);
  MapData map(meta);
  // The two blocks leave a gap from y = 5 to y = 7 in one column, with a floor to land on and a
  // ceiling to hit.
  map.SetBlock(5, 4, 5, DataBlock(7, 0));
  map.SetBlock(5, 7, 5, DataBlock(7, 0));
  struct Case {
    bool mapShown;
    glm::vec3 from, motion;
    glm::vec3 expectedPos;
    bool onGround;
    glm::vec3 expectedMotion;  // after the tick's drag
  };
  const float d = 0.98f;
  // A tick first takes 0.04 from the vertical motion, then moves, then applies the drag. Falling
  // at -0.2 becomes -0.24, so 5.05 would become 4.81, inside the block below 5. On landing the
  // vertical motion is kept, whereas a blocked rise sets it to zero.
  const Case cases[] = {
      // Falling onto the block: lands, stays, x and z lose 30 % on top of the drag.
      {true,
       {5.5f, 5.05f, 5.5f},
       {0.1f, -0.2f, 0.1f},
       {5.5f, 5.05f, 5.5f},
       true,
       {0.1f * d * 0.7f, -0.24f * d, 0.1f * d * 0.7f}},
      // Rising into the block above: vertical motion cancelled, place kept.
      {true, {5.5f, 6.95f, 5.5f}, {0, 0.2f, 0}, {5.5f, 6.95f, 5.5f}, false, {0, 0, 0}},
      // Already inside a block: moves freely within it.
      {true, {5.2f, 4.5f, 5.2f}, {0.1f, 0.04f, 0}, {5.3f, 4.5f, 5.2f}, false, {0.1f * d, 0, 0}},
      // No map shown: falls through.
      {false,
       {5.5f, 5.05f, 5.5f},
       {0.1f, -0.2f, 0.1f},
       {5.6f, 4.81f, 5.6f},
       false,
       {0.1f * d, -0.24f * d, 0.1f * d}},
  };
  // One particle serves all the cases, so the loop resets the place, motion and ground flag that
  // the previous tick changed.
  ParticleItem* p = ParticlesManager::SpawnParticle(P::blockDust, {0, 100, 0}, glm::vec3(0));
  for (const Case& c : cases) {
    // The pointer refers to a local map. The last case sets it back to null, so it does not dangle
    // when the test returns.
    MapsManager::activated = c.mapShown ? &map : nullptr;
    p->_thisPos = c.from;
    p->_motion = c.motion;
    p->_isOnGround = false;
    // Keeps the reused particle far from the end of its life, since its age goes on rising from
    // case to case.
    p->_particleMaxAge = 100;
    p->UpdateParticle();
    EXPECT_NEAR(glm::distance(p->_thisPos, c.expectedPos), 0.f, 1e-5f) << c.from.y;
    EXPECT_EQ(p->_isOnGround, c.onGround) << c.from.y;
    EXPECT_NEAR(glm::distance(p->_motion, c.expectedMotion), 0.f, 1e-5f) << c.from.y;
  }
}

TEST_F(Particles, FormulaKindsAndScaleCurvesAtTheEndOfLife) {
  const glm::vec3 at(1, 2, 3), g(0.5f, 0.25f, -0.5f);
  ParticleItem* glyph = ParticlesManager::SpawnParticle(P::enchantmenttable, at, g);
  EXPECT_EQ(glyph->_prevPos, at + g) << "starts at initPos + initMotion";
  // One tick short of the end, so the next update lands exactly on it. By then the offset g has
  // vanished and the glyph is 1.2 below its initial place, at (1, 0.8, 3).
  glyph->_particleAge = glyph->_particleMaxAge - 1;
  glyph->UpdateParticle();
  EXPECT_NEAR(glm::distance(glyph->_thisPos, at - glm::vec3(0, 1.2f, 0)), 0.f, 1e-5f);

  // Factor on the raw scale when age equals life: flame has shrunk to half and lava to nothing,
  // while portal and heart are at full size.
  const std::pair<P, float> curves[] = {{P::flame, 0.5f}, {P::lava, 0.f}, {P::portal, 1.f}, {P::heart, 1.f}};
  for (const auto& [type, factor] : curves) {
    ParticleItem* item = ParticlesManager::SpawnParticle(type, at, glm::vec3(0));
    const float raw = item->_rawScale;
    item->_particleAge = item->_particleMaxAge;
    item->FrameStep();  // no tick is due: only the curve and the end of life
    // The item was released by the step above but still exists in the pool, so its last scale can
    // be read.
    EXPECT_NEAR(item->_thisScale, raw * factor, 1e-6f) << int(type);
    EXPECT_FALSE(item->active()) << "released when age reaches life";
  }
}

TEST_F(Particles, TicksRunAtTwentyHertzAndKindsWithoutSetUpShowNothing) {
  ParticleItem* heart = ParticlesManager::SpawnParticle(P::heart, {0, 50, 0}, glm::vec3(0));
  EXPECT_EQ(heart->_particleAge, 1) << "the set-up's frame step runs the first tick";
  // The clock has not moved since the spawn, so this step must not add a tick.
  heart->FrameStep();
  now += 0.04;
  heart->FrameStep();
  EXPECT_EQ(heart->_particleAge, 1);
  // 0.04 + 0.011 = 0.051 seconds since the first tick, just past the 0.05 second interval, so
  // exactly one more tick is due.
  now += 0.011;
  heart->FrameStep();
  EXPECT_EQ(heart->_particleAge, 2);
  // Drawn between the last two ticks: at the start of the interval, at the previous tick position.
  EXPECT_NEAR(glm::distance(heart->position(), heart->_prevPos), 0.f, 1e-5f);

  ParticleItem* crit = ParticlesManager::SpawnParticle(P::crit, {0, 50, 0}, glm::vec3(0));
  EXPECT_EQ(crit->_particleAge, 2) << "crit ticks once more in its set-up";

  for (P none : {P::fireworksSpark, P::bubble, P::suspended, P::footstep, P::splash, P::snowballpoof,
                 P::slime, P::wake}) {
    // The spawn still returns an item for these kinds, already released, so a non-null result does
    // not mean that a live particle exists.
    ParticleItem* item = ParticlesManager::SpawnParticle(none, {0, 0, 0}, glm::vec3(0));
    EXPECT_FALSE(item->active()) << int(none);
  }
}

TEST_F(Particles, HugeExplosionEmitsSixLargeOnesAlongItsNormal) {
  ParticlesManager::SpawnParticle(P::hugeexplosion, {0, 10, 0}, {0, 1, 0});
  // No step follows the spawn, so all six come out of the spawn call itself. The emitter has
  // another type and is not counted.
  const auto large = Live(P::largeexplode);
  ASSERT_EQ(large.size(), 6u);
  for (ParticleItem* l : large) {
    // The starting place is compared because the first tick has already moved _thisPos.
    EXPECT_GE(l->_prevPos.y, 10.f) << "pushed along the positive normal only";
    EXPECT_LE(std::abs(l->_prevPos.x), 4.f);
    EXPECT_EQ(l->faceTo(), camera);
  }
}

TEST_F(Particles, TexturePackReachesTheBlockParticleMaterialThroughTheWorldSlot) {
  auto atlas = std::make_shared<engine::Texture2D>(4, 4);
  // The slot must be filled once the fixture has initialised the manager; the world reaches the
  // particles through it without naming ParticlesManager.
  ASSERT_NE(WorldEffects::particles, nullptr);
  WorldEffects::particles->RefreshTexturePack(atlas);
  // Compares the shared pointers, so the material must hold this very texture and not a copy.
  EXPECT_EQ(ParticlesManager::_blockParticlesMaterial->mainTexture, atlas);
}

}  // namespace
