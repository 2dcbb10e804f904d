#include <gtest/gtest.h>

#include "authoring/anvil/MapLoader.h"

TEST(SignTextTest, StoredLinesBecomeColourMarkup) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"\"Hello\"", "[000000]Hello"},
      {"\"null\"", ""},
      {"\"\"", ""},
      {"\"", ""},
      {"", ""},
      {"\"\xC2\xA7"
       "aGreen\"",
       "[55FF55]Green"},
      {"\"Red\xC2\xA7"
       "c\"",
       "Red[FF5555]"},  // a code at the very end: its tag, no letter
      {"\"\xC2\xA7lBold \xC2\xA7oit\"", "[000000][b]Bold [i]it"},
      {"\"\xC2\xA7"
       "4\xC2\xA7nu\"",
       "[AA0000][u]u"},
      {"\"\xC2\xA7"
       "Aup\xC2\xA7xz\"",
       "[000000]upz"},                         // upper case and unknown codes are dropped
      {"\"a\xC2\xA7\"", "[000000]a\xC2\xA7"},  // a lone sign as the last character stays
      {"\"caf\xC3\xA9\"", "[000000]caf\xC3\xA9"},
      {"\"\xFF!\"", "[000000]\xEF\xBF\xBD!"},  // a byte of no sequence reads as the replacement
  };
  for (const auto& c : cases) EXPECT_EQ(MapLoader::HandleSignText(c.stored), c.shown) << c.stored;
}
