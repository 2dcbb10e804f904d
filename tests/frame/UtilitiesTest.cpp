/*
 * Tests small helpers that do not build on each other: the virtual screen size, colour markup in
 * text, and walking or reversing lists. The display size, the kept screen values and the random
 * generator are shared state, so the tests set them before relying on them. The markup and list
 * helpers are otherwise checked on their arguments and results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "frame/ArrayEx.h"
#include "frame/HexColors.h"
#include "frame/IEnumerableEx.h"
#include "frame/VEConfiguration.h"

TEST(VEConfiguration, VirtualScreenFollowsTheDisplayAspectAndIsKept) {
  struct Case {
    int width, height;
    int screenWidth;
    engine::Rect rect;
  };
  // The virtual height stays 768 and the width follows the aspect: 768 * 1920 / 1080 = 1365.3
  // becomes 1365, and 768 * 720 / 1280 = 432. The rectangle is centred on 0, hence x = -1365 / 2 =
  // -682.5.
  const Case cases[] = {
      {1920, 1080, 1365, {-682.5f, -384.0f, 1365.0f, 768.0f}},
      {2048, 1536, 1024, {-512.0f, -384.0f, 1024.0f, 768.0f}},
      {1280, 720, 1365, {-682.5f, -384.0f, 1365.0f, 768.0f}},
      {720, 1280, 432, {-216.0f, -384.0f, 432.0f, 768.0f}},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    // Without this the values computed for the previous case would be returned.
    VEConfiguration::ForgetScreenValues();
    EXPECT_EQ(VEConfiguration::ScreenWidth(), c.screenWidth) << c.width << "x" << c.height;
    EXPECT_EQ(VEConfiguration::ScreenRect(), c.rect) << c.width << "x" << c.height;
  }
  engine::Screen::SetSize(1920, 1080);
  VEConfiguration::ForgetScreenValues();
  EXPECT_EQ(VEConfiguration::ScreenWidth(), 1365);
  engine::Screen::SetSize(1080, 1920);  // the display turns: the kept values stay
  EXPECT_EQ(VEConfiguration::ScreenWidth(), 1365);
  EXPECT_EQ(VEConfiguration::ScreenRect().x, -682.5f);
  // Puts the shared display size back and drops the kept values for the tests that follow.
  engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
  VEConfiguration::ForgetScreenValues();
}

TEST(HexColors, ColorTextWrapsUnlessBothBracketsArePresent) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // One [ and one ] anywhere are enough, so a]b[ passes as already coloured while a[b is wrapped.
  // Empty text is wrapped as well.
  const Case cases[] = {
      {"abc", "[FF5555]abc[-]"}, {"[55FF55]a[-]", "[55FF55]a[-]"}, {"a]b[", "a]b["},  // both, in any order
      {"a[b", "[FF5555]a[b[-]"}, {"a]b", "[FF5555]a]b[-]"},        {"", "[FF5555][-]"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexColors::ColorText(c.text, HexColors::RED), c.expected) << c.text;
}

TEST(HexColors, ParsesSixOrEightDigitsOptionallyBracketedElseWhite) {
  const glm::vec4 white(1.0f);
  const glm::vec4 green(0x55 / 255.0f, 1.0f, 0x55 / 255.0f, 1.0f);
  struct Case {
    const char* hex;
    glm::vec4 color;
    bool valid;
  };
  // Brackets come as a pair or not at all, and letter case does not matter. In 55FF5580 the last
  // two digits are the alpha: 0x80 is 128, giving 128 / 255.
  const Case cases[] = {
      {"55FF55", green, true},    {"[55FF55]", green, true},
      {"55ff55", green, true},    {"55FF5580", {green.r, green.g, green.b, 128 / 255.0f}, true},
      {"55FF5", white, false},    {"55FF555", white, false},
      {"[55FF55", white, false},  {"", white, false},
      {"[]", white, false},       {"GGFF55", white, false},
      {"[55FF5x]", white, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexColors::hexToColor(c.hex), c.color) << c.hex;
    // A failed parse also yields white, so this call is what tells a bad text from a real white.
    EXPECT_EQ(HexColors::isValideColor(c.hex), c.valid) << c.hex;
  }
  // The alpha is dropped: 0x12 leaves no trace in the six digits.
  EXPECT_EQ(HexColors::colorToHex({0x0A, 0xFF, 0x55, 0x12}), "0AFF55");
  EXPECT_EQ(HexColors::hexToColor(HexColors::colorToHex({0xED, 0xC2, 0x8C, 0xFF})),
            HexColors::hexToColor(std::string("EDC28C")));
}

TEST(HexColors, EscapedOutsideTextShowsItsOwnCharactersAndNeverMarkup) {
  const char* cases[] = {
      "plain", "[FF0000]Admin[-]", "[-]", "[[",         "[",           "]",
      "a[b]c", "[55FF55",          "x[-", "[[FF0000]]", "[FF000080]z", "",
  };
  for (const char* text : cases) {
    // Escaping doubles an opening bracket, and VisibleText turns the doubled one back into a
    // single [ while removing the markup it knows.
    const std::string escaped = HexColors::EscapeMarkup(text);
    EXPECT_EQ(HexColors::VisibleText(escaped), text) << text;
    // Inside a colour of our own, and next to other markup, it still shows unchanged.
    const std::string line = HexColors::ColorText("Player", HexColors::CYAN) + ": " + escaped + "[-]";
    EXPECT_EQ(HexColors::VisibleText(line), std::string("Player: ") + text) << text;
  }
  EXPECT_EQ(HexColors::EscapeMarkup("[FF0000]a"), "[[FF0000]a");
  // [zz] is not a colour and seven digits are neither six nor eight, so both stay visible.
  EXPECT_EQ(HexColors::VisibleText("[FF0000]red[-] [zz] [1234567]"), "red [zz] [1234567]");
  EXPECT_EQ(HexColors::VisibleText("[b]bold[/b] [u]under[/u] [[b]"), "bold under [b]");
}

TEST(IEnumerableEx, NextAndPreviousWrapAndHandleAbsentItems) {
  const std::vector<std::string> seq{"a", "b", "c"};
  struct Case {
    const char* item;
    const char* next;
    const char* prev;
  };
  // An absent item acts as index -1 in this list of three: next is index 0, "a", and previous is
  // -2, which wraps to index 1, "b", and not to the last item.
  const Case cases[] = {{"a", "b", "c"}, {"c", "a", "b"}, {"b", "c", "a"}, {"zz", "a", "b"}};
  for (const Case& c : cases) {
    EXPECT_EQ(IEnumerableEx::GetNextItem(seq, std::string(c.item)), c.next) << c.item;
    EXPECT_EQ(IEnumerableEx::GetPrevItem(seq, std::string(c.item)), c.prev) << c.item;
  }
  const std::vector<int> one{7};
  EXPECT_EQ(IEnumerableEx::GetNextItem(one, 7), 7);
  EXPECT_EQ(IEnumerableEx::GetPrevItem(one, 3), 7);
  const std::vector<int*> none;
  EXPECT_EQ(IEnumerableEx::GetNextItem(none, nullptr), nullptr);
  EXPECT_EQ(IEnumerableEx::GetPrevItem(none, nullptr), nullptr);
  EXPECT_EQ(IEnumerableEx::GetRandomItem(none), nullptr);
}

TEST(IEnumerableEx, FromEachRereadsTheCountAndFindFirstGivesNullWhenNone) {
  std::vector<int> seq{1, 2, 3};
  std::vector<int> seen;
  // Index 3 is already past the last item, so nothing is visited.
  IEnumerableEx::FromEach(seq, 3, [&](int v) { seen.push_back(v); });
  EXPECT_TRUE(seen.empty());
  // push_back may move the vector's storage and invalidate iterators, so the walk has to go by
  // index and compare with the current size each round.
  IEnumerableEx::FromEach(seq, 1, [&](int v) {
    seen.push_back(v);
    if (v == 3) seq.push_back(4);  // appended during the walk: visited too
  });
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));

  int a = 1, b = 2;
  const std::vector<int*> pointers{&a, &b};
  EXPECT_EQ(IEnumerableEx::FindFirst(pointers, [](int* p) { return *p == 2; }), &b);
  EXPECT_EQ(IEnumerableEx::FindFirst(pointers, [](int* p) { return *p == 9; }), nullptr);

  std::vector<std::pair<std::string, int>> indexed;
  IEnumerableEx::ForEachWithIndex(std::vector<std::string>{"x", "y"},
                                  [&](const std::string& s, int i) { indexed.emplace_back(s, i); });
  EXPECT_EQ(indexed, (std::vector<std::pair<std::string, int>>{{"x", 0}, {"y", 1}}));

  engine::Random::Seed(3);
  bool drawn[4] = {};
  // Subtracting 1 maps the values 1..4 to the flags 0..3; the 4 is there because of the append
  // above.
  for (int i = 0; i < 80; ++i) drawn[IEnumerableEx::GetRandomItem(seq) - 1] = true;  // seq is 1..4
  EXPECT_TRUE(drawn[0] && drawn[1] && drawn[2] && drawn[3]);

  std::vector<glm::vec3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  std::vector<glm::vec3>& same = ArrayEx::Inverse(points);
  // Inverse reverses in place and returns a reference to its argument, not a copy.
  EXPECT_EQ(&same, &points);
  EXPECT_EQ(points, (std::vector<glm::vec3>{{3, 0, 0}, {2, 0, 0}, {1, 0, 0}}));
}
