/*
 * Checks the generated user interface art: the sprite atlas with its JSON list, the separate
 * control, shadow and background pictures, and the generator's repeatability. Most tests start
 * from LoadList and compare its entries with the UiSprites table, with the names the screens use
 * or with the atlas pixels read through TestImage. A sprite thus has to agree in three places: the
 * table in code, the JSON list and the painted image. The generator itself is run only by the byte
 * comparison, in a temporary folder.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/uiart/gen/UiAtlasGenerator.h"
#include "content/uiart/gen/UiSprites.h"
#include "tests/content/TestImage.h"

namespace fs = std::filesystem;

namespace {

// Every sprite name the screens, the head-up display, the name tags and the server list ask the atlas for.
const char* const NAMES_IN_USE[] = {
    "PanelStyle3",
    "PanelStyle3Alpha",
    "PanelStyle4",
    "PanelStyle4Alpha",
    "PanelStyle6",
    "PanelStyle7",
    "PanelStyle7Alpha",
    "PanelStyle8",
    "PanelStyle8Alpha",
    "PanelStyle9",
    "PanelStyle10",
    "PanelStyle10Alpha",
    "PanelStyle13Alpha",
    "PanelStyle16",
    "PanelStyle16Alpha",
    "PanelStyle19",
    "PanelStyle19Actived",
    "PanelStyle20",
    "PanelStyle20Actived",
    "PanelStyle21",
    "PanelStyle21Actived",
    "PanelStyle23",
    "PanelStyle26",
    "PanelStyle27Alpha",
    "PanelStyle28Alpha",
    "PanelStyle29",
    "PanelStyle30",
    "PanelStyle31Alpha",
    "PanelStyle32",
    "PanelStyle33Alpha",
    "PanelStyle34Alpha",
    "PanelStyle35",
    "PanelStyle36",
    "PanelStyle37",
    "PanelStyle38",
    "PanelStyle39Alpha",
    "PanelStyle40Alpha",
    "PanelStyle41Alpha",
    "PanelStyle44Alpha",
    "PanelStyle46Alpha",
    "PanelStyle46Alpha2",
    "PanelStyle47Alpha",
    "PanelStyle47Alpha2",
    "PanelStyle49Alpha",
    "PanelStyle50Alpha",
    "PanelHeader",
    "PGStyle1",
    "ProgressStyle1Bg",
    "ProgressStyle1Fg",
    "SquarWhite",
    "SquarBlack",
    "CheckBoxOff",
    "RadioOn",
    "RadioOff",
    "IconAdd",
    "IconArrowStyle1Down",
    "IconArrowStyle1Up",
    "IconArrowStyle2Left",
    "IconArrowStyle2Right",
    "IconBullets",
    "IconChat",
    "IconClips",
    "IconCoins",
    "IconConnect",
    "IconControl",
    "IconCreate",
    "IconDefeat",
    "IconDel",
    "IconDisabled",
    "IconEnabled",
    "IconExit",
    "IconFilter",
    "IconHeadShot",
    "IconLock",
    "IconMode1",
    "IconMode1Small",
    "IconMode2",
    "IconMode2Small",
    "IconMode3",
    "IconMode3Small",
    "IconNext",
    "IconNo",
    "IconP0",
    "IconP1",
    "IconP2",
    "IconPlayer",
    "IconPlayers",
    "IconPrev",
    "IconProfile",
    "IconProgress2",
    "IconRandom",
    "IconRank1",
    "IconRank2",
    "IconRank3",
    "IconRefresh",
    "IconReturn",
    "IconRevenge",
    "IconS0",
    "IconS1",
    "IconS2",
    "IconS3",
    "IconSettings",
    "IconSign0",
    "IconSign1",
    "IconSign2",
    "IconSign3",
    "IconSign4",
    "IconSign5",
    "IconSkell",
    "IconSkell2",
    "IconStar",
    "IconTavor",
    "IconTavor2",
    "IconTeamSkells",
    "IconTeamTavors",
    "IconTexturePack",
    "IconTie",
    "IconTime",
    "IconVictory",
    "IconView",
    "IconWarning",
    "IconWeaponBlank",
    "IconWeapons",
    "IconWeapons0",
    "IconWeapons1",
    "IconWeapons2",
    "IconWeapons3",
    "IconWeapons4",
    "IconWeaponsSmall",
    "IconYes",
    "HeadShot",
    "HUDCross",
    "ChStyle1",
    "ChScope",
    "Scope",
    "IconProgress2",
    "DamageSplash",
    "DamageArrow",
    "HealthBackground",
    "HealthMidground",
    "HealthForeground",
    "LoadingStyle200",
    "FlagEU",
    "FlagUS",
    "FlagSG",
    "FlagJP",
    "FlagAU",
};

// These are loaded as single PNG files from the Controls folder, not looked up in the atlas.
const char* const CONTROL_PICTURES[] = {"JoystickBg", "JoystickFg",  "ButtonAttack", "ButtonJump",
                                        "ButtonDash", "ButtonSneak", "ButtonReload"};

using Image = TestImage;
constexpr auto Load = TestImage::Load;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

nlohmann::json LoadList() {
  std::ifstream in(fs::path(VE_TEST_DATA_DIR) / "UI" / "Atlas.json");
  // The last argument turns parse exceptions off, so a missing or malformed list comes back as a
  // discarded value that a test can assert on.
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(UiArt, EveryTableSpriteIsListedOnceInsideTheAtlasWithPaintedPixels) {
  const nlohmann::json list = LoadList();
  ASSERT_FALSE(list.is_discarded());
  // The image's file name is taken from the list, so the list and the picture are checked as a
  // pair.
  const Image atlas = Load(fs::path(VE_TEST_DATA_DIR) / "UI" / list["image"].get<std::string>());
  ASSERT_EQ(atlas.width, list["width"].get<int>());
  ASSERT_EQ(atlas.height, list["height"].get<int>());
  EXPECT_EQ(list["origin"], "top-left");

  std::map<std::string, int> seen;
  for (const auto& s : list["sprites"]) seen[s["name"].get<std::string>()]++;
  // The sizes are compared before the loop because operator[] adds an entry for each absent name,
  // which would change the count. Equal sizes and one hit per table name together rule out extra
  // sprites in the list.
  EXPECT_EQ(seen.size(), UiSprites::All().size());
  for (const UiSprite& sprite : UiSprites::All()) EXPECT_EQ(seen[std::string(sprite.name)], 1) << sprite.name;

  std::vector<std::array<int, 4>> rects;
  for (const auto& s : list["sprites"]) {
    const std::string name = s["name"];
    const int x = s["x"], y = s["y"], w = s["width"], h = s["height"];
    // This has to end the test on failure, since the pixel count below reads the atlas without
    // bounds checks.
    ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= atlas.width && y + h <= atlas.height) << name;
    for (const auto& r : rects) {
      // Rectangles are half-open, so neighbours may touch: one at x 0 with width 10 and one at x
      // 10 do not overlap, because 10 < 10 is false. Each sprite is compared with the ones before
      // it, which covers each pair once.
      EXPECT_FALSE(x < r[0] + r[2] && r[0] < x + w && y < r[1] + r[3] && r[1] < y + h) << name << " overlaps";
    }
    rects.push_back({x, y, w, h});
    int painted = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) painted += atlas.Pixel(i, j)[3] > 0;
    }
    // At least a twentieth of the area must have some alpha. The division is integral: a 16 by 16
    // sprite gives 256 / 20 = 12, so it needs 13 painted pixels.
    EXPECT_GT(painted, w * h / 20) << name << " is (nearly) empty";
  }
}

TEST(UiArt, SlicedSpritesKeepTheirBordersUnderHalfTheirSizeAndSimpleOnesHaveNone) {
  const nlohmann::json list = LoadList();
  for (const auto& s : list["sprites"]) {
    const std::string name = s["name"];
    const auto& b = s["border"];
    const int w = s["width"], h = s["height"];
    const int left = b["left"], right = b["right"], bottom = b["bottom"], top = b["top"];
    if (s["kind"] == "sliced") {
      // Two borders must leave a middle part to stretch: at width 32 a border may be 15 at most,
      // which leaves 2 pixels when both sides use it.
      for (int side : {left, right}) EXPECT_TRUE(side > 0 && 2 * side < w) << name;
      for (int side : {bottom, top}) EXPECT_TRUE(side > 0 && 2 * side < h) << name;
    } else {
      EXPECT_EQ(s["kind"], "simple") << name;
      EXPECT_EQ(left + right + bottom + top, 0) << name;
    }
  }
}

TEST(UiArt, EveryNameInUseIsInTheAtlas) {
  const nlohmann::json list = LoadList();
  std::map<std::string, int> listed;
  for (const auto& s : list["sprites"]) listed[s["name"].get<std::string>()]++;
  for (const char* name : NAMES_IN_USE) {
    // Find asks the table in code, while the count below asks the generated list; a name absent
    // from the list reads as 0 and fails.
    EXPECT_NE(UiSprites::Find(name), nullptr) << name;
    EXPECT_EQ(listed[name], 1) << name;
  }
}

// The toolkit animates every sprite whose name starts with the prefix, from frame "00" on.
TEST(UiArt, AnimationFramesAreNumberedWithoutGaps) {
  int frames = 0;
  // Counting by prefix and then asking for each number exposes gaps: frames 00, 01 and 03 count as
  // three, and the lookup of 02 fails.
  for (const UiSprite& s : UiSprites::All()) frames += s.name.starts_with("LoadingStyle2");
  ASSERT_GE(frames, 2);
  for (int i = 0; i < frames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "LoadingStyle2%02d", i);
    EXPECT_NE(UiSprites::Find(name), nullptr) << name;
  }
}

TEST(UiArt, ThePicturesTheScreensLoadExist) {
  const fs::path data(VE_TEST_DATA_DIR);
  for (const char* name : CONTROL_PICTURES) {
    const Image image = Load(data / "Controls" / (std::string(name) + ".png"));
    EXPECT_GT(image.width, 0) << name;
    EXPECT_EQ(image.width, image.height) << name;
  }
  EXPECT_GT(Load(data / "Shadows" / "Shadow.png").width, 0);
  // The loading screen sizes its picture by the first background and stretches the others to it.
  std::vector<fs::path> backgrounds;
  for (const auto& entry : fs::directory_iterator(data / "Backgrounds")) backgrounds.push_back(entry.path());
  ASSERT_FALSE(backgrounds.empty());
  // Directory order is unspecified, so any background may serve as the reference; that is enough,
  // since all must share one aspect ratio.
  const Image first = Load(backgrounds.front());
  for (const fs::path& path : backgrounds) {
    const Image image = Load(path);
    // Without this, an unreadable picture would pass the next check as 0 == 0.
    ASSERT_GT(image.height, 0) << path;
    // Cross-multiplying compares the ratios without rounding: 1920 x 1080 and 1280 x 720 both give
    // 1382400.
    EXPECT_EQ(image.width * first.height, first.width * image.height) << path;
  }
}

TEST(UiArt, TwoRunsWriteTheSameBytes) {
  const fs::path base = fs::temp_directory_path() / ("uiart_test_" + std::to_string(::getpid()));
  const UiAtlasGenerator::Result first = UiAtlasGenerator::Generate(base / "a");
  const UiAtlasGenerator::Result second = UiAtlasGenerator::Generate(base / "b");
  ASSERT_TRUE(first.ok && second.ok);
  // The names must match in order too, since the loop takes them from the first run and opens the
  // same ones in the second.
  ASSERT_EQ(first.files, second.files);
  for (const std::string& file : first.files) {
    const std::string bytes = Bytes(base / "a" / file);
    EXPECT_FALSE(bytes.empty()) << file;
    // Comparing inside EXPECT_TRUE keeps a failure message down to the file name instead of
    // printing the contents of binary files.
    EXPECT_TRUE(bytes == Bytes(base / "b" / file)) << file;
  }
  fs::remove_all(base);
}

TEST(UiArt, EachSpriteIsRingedByItsOwnEdgeSoTheShrunkLevelsNeverBleed) {
  const nlohmann::json list = LoadList();
  ASSERT_FALSE(list.is_discarded());
  EXPECT_EQ(list["mipLevels"].get<int>(), UiAtlasGenerator::MIP_LEVELS);
  const Image atlas = Load(fs::path(VE_TEST_DATA_DIR) / "UI" / list["image"].get<std::string>());
  // A level-n texel and its filter neighbours reach 1.5 x 2^n pixels past a sprite's edge.
  const int reach = 3 << (UiAtlasGenerator::MIP_LEVELS - 1);
  // Two neighbouring sprites share the gap between them, so each may fill only half of it. With 4
  // levels the reach would be 3 << 3 = 24 pixels, which needs a gap of at least 48.
  ASSERT_LE(reach, UiAtlasGenerator::GAP / 2);
  for (const auto& s : list["sprites"]) {
    const std::string name = s["name"];
    const int x = s["x"], y = s["y"], w = s["width"], h = s["height"];
    int foreign = 0;
    for (int j = y - reach; j < y + h + reach; ++j)
      for (int i = x - reach; i < x + w + reach; ++i) {
        // Near the atlas border part of the ring falls outside the image, where there is no pixel
        // to read.
        if (i < 0 || j < 0 || i >= atlas.width || j >= atlas.height) continue;
        // The sprite's own pixels are skipped; only the ring around it is compared.
        if (i >= x && i < x + w && j >= y && j < y + h) continue;
        const unsigned char* ring = atlas.Pixel(i, j);
        // Clamping finds the sprite pixel nearest to the ring pixel. For a sprite at x 10 with
        // width 20, column 5 maps to 10 and column 35 to 29; in the corners both axes clamp, so
        // the corner pixel is repeated.
        const unsigned char* edge = atlas.Pixel(std::clamp(i, x, x + w - 1), std::clamp(j, y, y + h - 1));
        // All four channels must match, alpha included, so a transparent ring with a different
        // colour counts as foreign too.
        foreign += !std::equal(ring, ring + 4, edge);
      }
    EXPECT_EQ(foreign, 0) << name;
  }
}
