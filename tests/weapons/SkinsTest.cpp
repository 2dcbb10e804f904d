/*
 * Checks skins from raw image bytes to the lists that characters choose from. The first tests
 * cover which pictures are accepted and how icons are cut out of them. The later ones load a kind
 * with InitMobSkinsForMob, then add, look up, replace and delete local and received skins. They
 * work in the fixture's temporary folders, so files written by a test must be in place before the
 * kind is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/storage/FileBytes.h"
#include "tests/weapons/MobsFixture.h"
#include "weapons/MobSkinCustomized.h"
#include "weapons/MobSkinRemote.h"

namespace {

using engine::Color32;

class Skins : public MobsTest {
 protected:
  // SetUp reads this flag, so it is set on construction. The tests load the skin lists they need
  // themselves.
  Skins() { initPools = false; }
};

std::vector<uint8_t> Png(int width, int height, Color32 fill = {10, 20, 30, 255}) {
  return engine::Texture2D(width, height, fill).EncodePNG();
}

// Pixels addressed with rows from the top, as skin layouts are.
Color32 At(const engine::Texture2D& image, int x, int rowFromTop) {
  // Texture rows count from the bottom: in an image 32 high, row 20 from the top is y = 11.
  return image.GetPixel(x, image.height() - 1 - rowFromTop);
}
void Put(engine::Texture2D& image, int x, int rowFromTop, Color32 c) {
  image.SetPixel(x, image.height() - 1 - rowFromTop, c);
}

}  // namespace

TEST_F(Skins, ImagesUpTo128PixelsASideAreAccepted) {
  struct Case {
    int width, height;
    // The limit of 128 holds for width and height separately, so one side of 129 is enough to be
    // refused. Below it no fixed layout is asked for: 22 x 17 passes too.
    bool accepted;
  } const cases[] = {{64, 64, true},   {64, 32, true},   {22, 17, true},   {128, 128, true},
                     {129, 64, false}, {64, 129, false}, {256, 256, false}};
  for (const Case& c : cases) {
    const auto image = MobSkin::TextureFromBytes(Png(c.width, c.height));
    EXPECT_EQ(image != nullptr, c.accepted) << c.width << "x" << c.height;
    if (image) {
      EXPECT_EQ(image->filterMode, engine::FilterMode::Point);
    }
  }
  const std::vector<uint8_t> garbage{1, 2, 3, 4, 5};
  EXPECT_EQ(MobSkin::TextureFromBytes(garbage), nullptr);
}

TEST_F(Skins, PicturesFromOutsideArePngOnlyAndSizedBeforeDecoding) {
  EXPECT_EQ(MobSkin::TextureFromBytes(engine::Texture2D(64, 64, {1, 2, 3, 255}).EncodeJPG()), nullptr);
  std::vector<uint8_t> huge = Png(64, 64);
  // Bytes 16 to 19 of a PNG hold the width, high byte first, so they now read 00 00 20 00, which
  // is 8192.
  huge[18] = 0x20, huge[19] = 0;  // the header claims 8192 pixels across
  EXPECT_EQ(MobSkin::TextureFromBytes(huge), nullptr);
  const MobSkinRemote received("Player", "Peer", huge);
  // A refused picture still yields an object, but one without a texture and with an empty name,
  // although "Peer" was passed in.
  EXPECT_EQ(received.skin, nullptr);
  EXPECT_TRUE(received.skinName.empty());
}

TEST_F(Skins, PlayerIconsCutHeadBodyAndArmsAtAnyScale) {
  // A 64x32 skin with a distinct right-arm picture: the icon's left arm mirrors it.
  engine::Texture2D small(64, 32, {50, 50, 50, 255});
  // Every pixel of this block gets its own colour, (44, 20) being (220, 100, 0), so a shifted or
  // unmirrored copy would not match.
  for (int y = 20; y < 28; ++y)
    for (int x = 44; x < 48; ++x) Put(small, x, y, {uint8_t(x * 5), uint8_t(y * 5), 0, 255});
  Put(small, 41, 9, {255, 0, 0, 255});  // a headwear pixel replaces the head's
  const auto icon = MobSkin::CreateIconForPlayerSkin(small);
  ASSERT_EQ(icon->width(), 16);
  // Columns 0..3 hold one arm and 12..15 the other; column x must equal column 15 - x.
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(*icon, x, y), At(*icon, 15 - x, y)) << x << "," << y;
  EXPECT_EQ(At(*icon, 12, 8), At(small, 44, 20));
  // The headwear block starts at (40, 8) and the icon's head at (4, 0), so the pixel at (41, 9)
  // lands on (5, 1).
  EXPECT_EQ(At(*icon, 5, 1), (Color32{255, 0, 0, 255}));

  // 128 x 128: a = 2, every block twice the size.
  engine::Texture2D big(128, 128, {0, 0, 0, 0});
  // This is the head's front, 8..16 in a 64-pixel skin, doubled. The headwear area stays
  // transparent and so must not cover it.
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 32; ++x) Put(big, x, y, {0, 200, 0, 255});
  const auto bigIcon = MobSkin::CreateIconForPlayerSkin(big);
  ASSERT_EQ(bigIcon->width(), 32);
  // The doubled head fills icon columns 8..23 and rows 0..15. Two opposite corners are checked,
  // then the first column beyond it, which stays transparent.
  EXPECT_EQ(At(*bigIcon, 8, 0), (Color32{0, 200, 0, 255}));
  EXPECT_EQ(At(*bigIcon, 23, 15), (Color32{0, 200, 0, 255}));
  EXPECT_EQ(At(*bigIcon, 24, 0).a, 0);
}

TEST_F(Skins, CapeIconPlacesTheOuterClothInTheMiddle) {
  engine::Texture2D cape(22, 17, {0, 0, 0, 255});
  for (int y = 1; y < 17; ++y)
    for (int x = 1; x < 11; ++x) Put(cape, x, y, {uint8_t(x), uint8_t(y), 9, 255});
  const auto icon = MobSkin::CreateIconForCapeSkin(cape);
  ASSERT_EQ(icon->width(), 16);
  ASSERT_EQ(icon->height(), 16);
  // The cloth is 10 pixels wide in an icon of 16, which leaves 3 on each side: cape column 1 goes
  // to icon column 3 and column 10 to column 12.
  for (int x = 3; x < 13; ++x) EXPECT_EQ(At(*icon, x, 0), At(cape, x - 2, 1));
  EXPECT_EQ(At(*icon, 2, 5).a, 0);
  EXPECT_EQ(At(*icon, 13, 5).a, 0);
}

TEST_F(Skins, BuiltInSkinsComeFirstByNameThenTheCustomizedOnes) {
  const auto folder = MobSkinCustomized::GetPersistentFolder("Player");
  std::filesystem::create_directories(folder);
  const auto png = Png(64, 64);
  ASSERT_TRUE(engine::FileBytes::Write(folder / "Mine.png", png));
  ASSERT_TRUE(engine::FileBytes::Write(folder / "Broken.png", std::vector<uint8_t>{1, 2, 3}));
  // The files have to exist by now, since the folder is read during this call. "Broken" sorts
  // before "Mine", which gives them indices 2 and 3.
  MobSkinsManager::InitMobSkinsForMob("Player");
  const auto* list = MobSkinsManager::GetAllLocalSkins("Player");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 4u) << "ABoy, AGirl, then the two files";
  EXPECT_EQ(MobSkinsManager::GetDefaultSkin("Player")->skinName, "ABoy");
  EXPECT_EQ((*list)[1]->skinName, "AGirl");
  EXPECT_EQ((*list)[2]->skinName, "") << "an undecodable file keeps an empty entry";
  EXPECT_EQ((*list)[3]->skinName, "Mine");
  // The entry for the broken file has no name, so a search by its file name finds nothing.
  EXPECT_EQ(MobSkinsManager::GetSkinFromLocal("Player", "Broken"), nullptr);
  EXPECT_EQ(MobSkinsManager::GetNextSkinFromLocal(*(*list)[3])->skinName, "ABoy") << "wraps round";
  EXPECT_NE(MobSkinsManager::GetDefaultSkin("Player")->icon, nullptr);

  // A kind without skins gets no list at all, and adding to it returns null instead of creating
  // one.
  MobSkinsManager::InitMobSkinsForMob("Nobody");
  EXPECT_EQ(MobSkinsManager::GetAllLocalSkins("Nobody"), nullptr);
  EXPECT_EQ(MobSkinsManager::AddLocalSkin("Nobody", engine::Texture2D(64, 64)), nullptr);
}

TEST_F(Skins, AddedLocalSkinIsStoredUnderAGuidAndDeletedWithItsFile) {
  MobSkinsManager::InitMobSkinsForMob("Cape");
  const auto skin = MobSkinsManager::AddLocalSkin("Cape", engine::Texture2D(22, 17, {1, 2, 3, 255}));
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(std::regex_match(skin->skinName,
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  const auto file = MobSkinCustomized::GetPersistentPath("Cape", skin->skinName);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(MobSkinsManager::GetSkinFromLocal("Cape", skin->skinName), skin);
  // Both the stored file and the list entry have to go; a file left behind would come back at the
  // next load.
  MobSkinsManager::DelLocalSkin(skin);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(MobSkinsManager::GetSkinFromLocal("Cape", skin->skinName), nullptr);
}

TEST_F(Skins, ReceivedSkinsAreReplacedByNameAndLoseToLocalOnes) {
  MobSkinsManager::InitMobSkinsForMob("Player");
  MobSkinsManager::AddRemoteSkin("Player", "Bob", Png(64, 32, {1, 1, 1, 255}));
  // The two images differ in height, 32 and 64, so the height shows which one is held.
  MobSkinsManager::AddRemoteSkin("Player", "Bob", Png(64, 64, {2, 2, 2, 255}));
  const auto bob = MobSkinsManager::GetSkinFromAllAvailable("Player", "Bob");
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->skin->height(), 64) << "the second image replaced the first";
  MobSkinsManager::AddRemoteSkin("Player", "ABoy", Png(64, 64));
  // A received skin cannot take the place of a local one with the same name: the lookup still
  // returns the built-in skin.
  EXPECT_EQ(MobSkinsManager::GetSkinFromAllAvailable("Player", "ABoy"),
            MobSkinsManager::GetDefaultSkin("Player"));
  MobSkinsManager::AddRemoteSkin("Player", "Huge", Png(200, 200));
  // At 200 pixels a side the picture is over the limit, so the name stays unknown.
  EXPECT_EQ(MobSkinsManager::GetSkinFromAllAvailable("Player", "Huge"), nullptr);
  MobSkinsManager::DelRemoteSkins();
  EXPECT_EQ(MobSkinsManager::GetSkinFromAllAvailable("Player", "Bob"), nullptr);
}

TEST_F(Skins, EveryCharacterGetsItsOwnCopyOfTheSkinMaterial) {
  const auto a = MobSkinsManager::skinMaterial(), b = MobSkinsManager::skinMaterial();
  EXPECT_NE(a, b);
  // If the two calls shared one material, this red would show up in b as well.
  a->color = {1, 0, 0, 1};
  EXPECT_EQ(b->color, glm::vec4(1.f));
  EXPECT_EQ(a->name, "Mobs/SkinMaterial");
}
