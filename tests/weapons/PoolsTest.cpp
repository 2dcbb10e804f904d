/*
 * Checks the character pools that MobsManager makes at start-up: how many of each kind there are,
 * how a pool grows when it runs out, and in what state and order characters come back. Characters
 * are taken with Get, changed or parented elsewhere, and returned through ReleaseMobs, after which
 * the tests look at the pool's container.
 */
#include <gtest/gtest.h>

#include "tests/weapons/MobsFixture.h"
#include "weapons/MobBanner.h"
#include "weapons/MobCape.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobZombie.h"

using Pools = MobsTest;

TEST_F(Pools, StartUpMakesEachKindAndTheAvatarsTakeTheirCapesAndBanners) {
  struct Case {
    const char* kind;
    size_t made;
  } const cases[] = {{"Player", 26}, {"Cape", 26}, {"Banner", 26}, {"Zombie", 2}};
  for (const Case& c : cases) {
    const auto* mobs = MobsManager::mobs(c.kind);
    ASSERT_NE(mobs, nullptr) << c.kind;
    EXPECT_EQ(mobs->size(), c.made) << c.kind;
  }
  EXPECT_EQ(MobsManager::container()->sceneObject()->layer(), 14);
  EXPECT_EQ(MobsManager::Get("Nobody"), nullptr);
  MobsManager::Release(nullptr);
  MobZombie* zombie = MobsManager::Get<MobZombie>();
  ASSERT_NE(zombie, nullptr);
  EXPECT_TRUE(zombie->active());
  EXPECT_EQ(zombie->skinTexture(), MobSkinsManager::GetDefaultSkin("Zombie")->skin);
}

TEST_F(Pools, TakingThe27thAvatarGrowsThePoolByTwo) {
  // Bound by reference, so the size read after the growth is that of the live list.
  const auto& players = *MobsManager::mobs("Player");
  for (int i = 0; i < 26; ++i) ASSERT_NE(MobsManager::Get<MobPlayer>(), nullptr);
  MobPlayer* extra = MobsManager::Get<MobPlayer>();
  ASSERT_EQ(players.size(), 28u);
  // Indices 0 to 25 are in use, so growth adds 26 and 27: the first is handed out and the second
  // stays idle.
  EXPECT_EQ(extra, players[26]);
  EXPECT_FALSE(players[27]->active());
  EXPECT_EQ(MobsManager::mobs("Cape")->size(), 28u) << "the new avatars took their capes";
}

TEST_F(Pools, ReleasingAContainerReturnsItsAvatarsLastChildFirst) {
  engine::SceneObject* stage = engine::SceneObject::Create("Stage");
  stage->SetLayer(3);
  MobPlayer* taken[3];
  for (MobPlayer*& p : taken) {
    p = MobsManager::Get<MobPlayer>(&stage->transform());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->layer(), 3);
  }
  taken[1]->skinColor({1, 0, 0, 1});
  // A child that is no character must stay behind, which is why one child is left on the stage.
  engine::SceneObject::Create("Not a character", &stage->transform());
  MobsManager::ReleaseMobs(&stage->transform());
  EXPECT_EQ(stage->transform().childCount(), 1);
  engine::Transform* mobs = MobsManager::container();
  // Returned characters are appended, so going from the last child to the first puts taken[2] at n
  // - 3 and taken[0] at n - 1.
  const int n = mobs->childCount();
  EXPECT_EQ(mobs->GetChild(n - 1), static_cast<engine::Transform*>(*taken[0]));
  EXPECT_EQ(mobs->GetChild(n - 3), static_cast<engine::Transform*>(*taken[2]));
  for (MobPlayer* p : taken) {
    EXPECT_FALSE(p->active());
    EXPECT_EQ(p->layer(), 14);
    EXPECT_EQ(p->skinColor(), glm::vec4(1.f)) << "reset on return";
  }
  // Taken again, the first idle one comes back clean.
  EXPECT_EQ(MobsManager::Get<MobPlayer>()->skinColor(), glm::vec4(1.f));
}
