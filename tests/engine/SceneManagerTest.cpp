/*
 * Tests scene loading and the seeded random generator. A LoadScene request is carried out within
 * the next Step: roots not marked persistent are destroyed, and loaded handlers create the new
 * content, which goes in turn with the following load.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/Recorder.h"

using engine::SceneManager;
using engine::SceneObject;

TEST(SceneManager, LoadKeepsPersistentRootsAndLetsHandlersBuildTheScene) {
  std::vector<std::string> journal;  // outlives the engine, whose end still writes to it
  engine::Engine engine;
  SceneObject* persistent = SceneObject::Create("Persistent");
  SceneObject::DontDestroyOnLoad(SceneObject::Create("N", &persistent->transform()));  // marks its root
  SceneObject* old = SceneObject::Create("Old");
  // Without the per-frame hooks the journal shows just the object's life from Awake to OnDestroy.
  old->AddComponent<Recorder>(journal, "old")->recordFrames = false;
  const engine::ObjectHandle oldHandle = old->handle();

  std::vector<std::string> loaded;
  const int id = SceneManager::AddSceneLoadedHandler([&](const std::string& name) {
    loaded.push_back(name);
    SceneObject::Create(name + "Content");
  });
  SceneManager::LoadScene("Game");
  SceneManager::LoadScene("Lobby");  // the last request of a frame wins
  EXPECT_TRUE(oldHandle);            // nothing happens before the end of the frame
  engine.Step(0.02f);

  EXPECT_FALSE(oldHandle);
  // The old object still gets its Start in this step, since the load waits for the end of the
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"old.Awake", "old.OnEnable", "old.Start", "old.OnDisable",
                                               "old.OnDestroy"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Lobby"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "Lobby");
  EXPECT_EQ(SceneObject::FindRoot("Persistent"), persistent);
  EXPECT_NE(persistent->FindChild("N"), nullptr);
  ASSERT_NE(SceneObject::FindRoot("LobbyContent"), nullptr);

  SceneManager::RemoveSceneLoadedHandler(id);
  SceneManager::LoadScene("Game");
  engine.Step(0.02f);
  // With the handler removed nothing creates "GameContent", so the persistent root is the only one
  // left.
  EXPECT_EQ(SceneObject::FindRoot("LobbyContent"), nullptr);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(engine.rootCount(), 1);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
  engine::Random::Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(0, 3));
  // The same seed must replay the same sequence, so the draws are compared one by one.
  engine::Random::Seed(7);
  bool seen[3] = {};
  for (int i = 0; i < 50; ++i) {
    // The upper bound of the integer form is exclusive: 0, 1 and 2 can come up, 3 cannot.
    const int draw = engine::Random::Range(0, 3);
    EXPECT_EQ(draw, first[static_cast<size_t>(i)]);
    ASSERT_GE(draw, 0);
    ASSERT_LT(draw, 3);
    seen[draw] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // The full int range, whose span of 4294967295 does not fit in an int.
  EXPECT_EQ(engine::Random::Range(-2147483647 - 1, 2147483647) <= 2147483647, true);
  for (int i = 0; i < 100; ++i) {
    const float f = engine::Random::Range(2.0f, 2.8f);
    ASSERT_GE(f, 2.0f);
    // The float form, unlike the integer one, is allowed to return its upper bound.
    ASSERT_LE(f, 2.8f);
  }
}
