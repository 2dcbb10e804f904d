/*
 * Parses one script that uses each verb, then a table of bad scripts, through the same error
 * string. The good text must give its actions in file order with their arguments filled in; each
 * bad one must give no result and a message naming the offending line.
 */
#include <gtest/gtest.h>

#include "game/BotScript.h"

// The scripted test player's actions: each verb with its arguments, named points, and a line that is not
// an action refused with its number.
TEST(BotScript, ReadsActionsAndSaysWhichLineIsWrong) {
  std::string error;
  const auto parsed = BotScript::Parse(
      "# fight, then fetch the flag\n\nwalk 1.5 7 -20\nwalk enemy-base\naim\naim 3\nfire 2\nhunt 30\n"
      "weapon 2\nflag\nwait 0.5\nloop\n",
      error);
  ASSERT_TRUE(parsed) << error;
  // Ten of the twelve lines: the comment and the blank line yield no action.
  ASSERT_EQ(parsed->size(), 10u);
  EXPECT_EQ((*parsed)[0].verb, "walk");
  EXPECT_EQ((*parsed)[0].at, glm::vec3(1.5f, 7.f, -20.f));
  EXPECT_TRUE((*parsed)[0].point.empty());
  EXPECT_EQ((*parsed)[1].point, "enemy-base");
  EXPECT_FLOAT_EQ((*parsed)[2].seconds, 2.f) << "aim waits 2 s by default";
  EXPECT_FLOAT_EQ((*parsed)[3].seconds, 3.f);
  EXPECT_EQ((*parsed)[6].slot, 2);
  EXPECT_EQ((*parsed)[9].verb, "loop");

  // The second row starts with a valid line, so the number reported must be that of the failing
  // line.
  const struct {
    const char* text;
    const char* says;
  } wrong[] = {{"jump\n", "line 1"},         {"wait 1\nwalk 1 2\n", "line 2"},
               {"walk 1 2 3 4\n", "line 1"}, {"walk nowhere\n", "line 1"},
               {"fire\n", "line 1"},         {"fire -1\n", "line 1"},
               {"hunt nan\n", "line 1"},     {"weapon 6\n", "line 1"},
               {"weapon -1\n", "line 1"},    {"walk 1 inf 3\n", "line 1"},
               {"flag now\n", "line 1"},     {"wait 1 2\n", "line 1"}};
  for (const auto& c : wrong) {
    EXPECT_FALSE(BotScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << error;
  }
}
