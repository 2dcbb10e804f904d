/*
 * Checks the timed input script in two halves: parsing text into entries sorted by time, and a
 * component that applies those entries to the shared input state as the engine steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "frame/input/InputsManager.h"
#include "game/InputScript.h"

TEST(InputScript, ReadsTimedValuesAndSaysWhichLineIsWrong) {
  std::string error;
  const auto parsed =
      InputScript::Parse("# walk, then jump\n\n1.5 JumpButton 1\n0 Vertical 1\n2 JumpButton 0\n", error);
  ASSERT_TRUE(parsed) << error;
  ASSERT_EQ(parsed->size(), 3u);
  // Written in the order 1.5, 0, 2 and returned as 0, 1.5, 2.
  EXPECT_EQ((*parsed)[0].name, "Vertical") << "in time order";
  EXPECT_DOUBLE_EQ((*parsed)[1].time, 1.5);

  // Negative, infinite and NaN numbers are refused just like missing or extra words.
  const struct {
    const char* text;
    const char* says;
  } wrong[] = {{"0 Vertical\n", "line 1"},     {"0 Vertical 1\nsoon JumpButton 1\n", "line 2"},
               {"0 Vertical 1 2\n", "line 1"}, {"-1 Vertical 1\n", "line 1"},
               {"0 Vertical nan\n", "line 1"}, {"inf Vertical 1\n", "line 1"}};
  for (const auto& c : wrong) {
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << error;
  }
}

TEST(InputScript, AppliesEachValueOnceItsTimeHasCome) {
  engine::Engine engine;
  // Input state is static, so it is cleared here and again at the end to keep tests apart.
  InputsManager::Reset();
  InputsManager::RegisterButton("JumpButton");
  std::string error;
  auto* script = engine::SceneObject::Create("S")->AddComponent<InputScript>();
  script->SetEntries(*InputScript::Parse("0.05 Vertical 0.5\n0.1 JumpButton 1\n0.2 JumpButton 0\n", error));
  // The steps bring the clock to 0.04, 0.08, 0.12 and 0.22 s, so the entries at 0.05, 0.1 and 0.2
  // each fall due in a separate step.
  engine.Step(0.04f);
  EXPECT_FLOAT_EQ(InputsManager::GetAxisValue("Vertical"), 0.f);
  engine.Step(0.04f);
  EXPECT_FLOAT_EQ(InputsManager::GetAxisValue("Vertical"), 0.5f) << "an axis made on first use";
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton"));
  engine.Step(0.04f);
  EXPECT_TRUE(InputsManager::GetButtonStatus("JumpButton"));
  engine.Step(0.1f);
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton"));
  EXPECT_EQ(script->applied(), 3u);
  InputsManager::Reset();
}
