/*
 * Checks how the first-person arm texture is cut out of a player skin. Skins with a row number in
 * the red channel are passed to the weapons manager, and the rows are read back from its arm
 * material. The material is shared static state, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "tests/weapons/MobsFixture.h"
#include "weapons/WeaponsManager.h"

namespace {

class ArmTexture : public MobsTest {
 protected:
  // Chosen in the constructor because GoogleTest calls SetUp only afterwards. These tests take no
  // characters.
  ArmTexture() { initPools = false; }
  void TearDown() override {
    WeaponsManager::Reset();
    MobsTest::TearDown();
  }
};

// Its red is 237, above the highest row code of 63, so a padding row cannot pass for a row of the
// skin.
const engine::Color32 SKIN{0xED, 0xC2, 0x8C, 255};

// A skin whose pixel colour encodes its row, so the rows read can be told apart.
engine::Texture2D RowCoded(int width, int height) {
  engine::Texture2D skin(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) skin.SetPixel(x, y, {static_cast<uint8_t>(y), 7, 9, 255});
  return skin;
}

}  // namespace

// The 16 rows are 3 of skin colour, 12 of the arm and 1 repeated. For a skin 64 high, rows 32 to
// 43 land in rows 3 to 14 and row 32 appears again in row 15.
TEST_F(ArmTexture, ArmsReadTheRightArmOfEitherSkinLayout) {
  struct Case {
    int height;
    int firstRow;  // the arm block's lowest row in the skin
  } const cases[] = {{32, 0}, {64, 32}};
  for (const Case& c : cases) {
    const engine::Texture2D skin = RowCoded(64, c.height);
    WeaponsManager::RefreshArmTexture(&skin);
    const engine::Texture2D& arm = *WeaponsManager::armSkinMaterial()->mainTexture;
    ASSERT_EQ(arm.width(), 16);
    ASSERT_EQ(arm.height(), 16);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(arm.GetPixel(5, y).r, SKIN.r) << "skin colour at the bottom";
    for (int y = 0; y < 12; ++y) EXPECT_EQ(arm.GetPixel(5, 3 + y).r, c.firstRow + y) << c.height;
    EXPECT_EQ(arm.GetPixel(5, 15).r, c.firstRow) << "the lowest arm row again at the top";
  }
}

TEST_F(ArmTexture, OddSkinsAreIgnoredAndAFreshMaterialStartsSkinColoured) {
  const auto material = WeaponsManager::armSkinMaterial();
  EXPECT_EQ(WeaponsManager::armSkinMaterial(), material) << "made once";
  const engine::Texture2D& arm = *material->mainTexture;
  ASSERT_EQ(arm.width(), 64);
  EXPECT_EQ(arm.GetPixel(0, 10), SKIN);
  EXPECT_EQ(arm.GetPixel(0, 11), (engine::Color32{0, 0, 0, 0}));
  const engine::Texture2D odd = RowCoded(48, 48);
  WeaponsManager::RefreshArmTexture(&odd);
  WeaponsManager::RefreshArmTexture(nullptr);
  // An accepted skin gives a 16 wide texture, so a width of 64 shows that neither the 48x48 skin
  // nor the null one was applied.
  EXPECT_EQ(arm.width(), 64);
}
