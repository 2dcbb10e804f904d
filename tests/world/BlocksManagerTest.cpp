/*
 * Drives the static BlocksManager through start-up, pack switching and purchases, with a
 * preference file in a temporary folder as the store. The fixture clears the static managers
 * before a test body runs. The body then announces block types or writes preferences first if it
 * needs them, since InitBlocksManager reads both. Restart() clears the same statics and reads the
 * file again, so what survives it must have been written to the store. The helper types supply
 * blocks with good and bad ids, record the textures handed to particles and collect log warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/blockart/BlockAtlasLayout.h"
#include "content/blockart/BlockTexturePacks.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/TempDir.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"
#include "world/WorldEffects.h"

namespace {

// A cube type that files itself under the id it is made with.
template <uint8_t ID>
class IdCube : public CubeBlock {
 public:
  // The face comes from the table passed in, so the registration test can compare it with the
  // "stone" entry and see that the real rectangles were handed over.
  Block* InitBlock(const AtlasRectangles& uvs) override {
    id = ID;
    BlockMeta meta(0, "cube");
    meta.unifiedFace(BlocksManager::FindRectangle(uvs, "stone"));
    _blockMetas.push_back(meta);
    return this;
  }
};

// A type whose InitBlock forgets to set its id.
class NoIdCube : public CubeBlock {
 public:
  // Returns a non-null block on purpose: the refusal then depends on the id that was left unset,
  // not on a null result.
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

// Holds shared pointers, so a recorded texture stays alive and can be compared by identity with a
// pack's texture.
struct RecordingParticles : IBlockParticles {
  std::vector<std::shared_ptr<engine::Texture2D>> received;
  void RefreshTexturePack(const std::shared_ptr<engine::Texture2D>& texture) override {
    received.push_back(texture);
  }
};

// The sink captures this, so the object must stay where it was built and must outlive any logging.
// Messages arrive as views and are copied into strings, because a view need not outlast the call.
struct LogCapture {
  std::vector<std::string> warnings;
  LogCapture() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view, std::string_view message) {
      if (level >= engine::LogLevel::Warning) warnings.emplace_back(message);
    });
  }
  // An empty sink replaces the capturing one; otherwise later log calls would write through a dead
  // object.
  ~LogCapture() { engine::Log::SetSink({}); }
};

// Each test starts a fresh installation: an empty store on disk and nothing filed. Restart() plays the
// next start of the game, reading the store back from its file.
class BlocksManagerTest : public ::testing::Test {
 protected:
  // The preference file is opened before InitStoreManager, so the store manager starts from this
  // test's file and not from the one in use before.
  void SetUp() override {
    engine::Prefs::Open(dir.path() / "prefs.db");
    Forget();
    StoreManager::InitStoreManager();
  }
  // Announced types are taken back here and not in Forget(), because Forget() also runs inside
  // Restart(), where the same types are still wanted.
  void TearDown() override {
    Forget();
    BlocksManager::UnregisterBlockTypes();
    // The store leaves the temporary file here, before the fixture's destructor runs and the dir
    // member goes away.
    engine::Prefs::OpenInMemory();
  }
  static void Forget() {
    BlocksManager::Reset();
    WorldEffects::Reset();
    StoreManager::Reset();
    VEStorage::Reset();
  }
  // Opens the same path again after the statics are cleared, so values come from disk and not from
  // memory. InitBlocksManager comes last, once the preferences and the store manager are ready.
  void Restart() {
    Forget();
    engine::Prefs::Open(dir.path() / "prefs.db");
    StoreManager::InitStoreManager();
    BlocksManager::InitBlocksManager();
  }
  // The reference points into BlocksManager::tps, so look the pack up again after Restart(), which
  // builds the packs anew. An unknown name throws and fails the test instead of going on with no
  // pack.
  static BlocksTexturePack& Pack(std::string_view name) {
    for (auto& pack : BlocksManager::tps)
      if (pack->name == name) return *pack;
    throw std::runtime_error("no pack " + std::string(name));
  }
  // ASSERT_EQ returns from this helper only, so the calling test carries on after a wrong material
  // count. Textures are compared as pointers: the materials must share the pack's own texture.
  static void ExpectMaterialsShow(const BlocksTexturePack& pack) {
    ASSERT_EQ(BlocksManager::materials.size(), 6u);
    for (const auto& material : BlocksManager::materials)
      EXPECT_EQ(material->mainTexture, pack.texture) << material->name << " shows " << pack.name;
  }

  TempDir dir;
};

// EXPECT_FLOAT_EQ allows a few units of rounding, as the expected values are often quotients.
void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

}  // namespace

TEST_F(BlocksManagerTest, SpriteRectanglesAreOneTileFlippedToBottomUp) {
  // The expected values fit an atlas of 512 by 256 pixels: x = 32/512 = 0.0625, y = 1 - (0 +
  // 16)/256 = 0.9375, width 16/512 and height 16/256. With a sprite height of 32, y becomes 1 -
  // 32/256 = 0.875.
  ExpectRect(BlocksManager::SpriteRectangle(32, 0, 16), 0.0625f, 0.9375f, 0.03125f, 0.0625f);
  // A taller sprite still gives one tile, moved down by its height.
  ExpectRect(BlocksManager::SpriteRectangle(32, 0, 32), 0.0625f, 0.875f, 0.03125f, 0.0625f);
  // The last tile of the bottom row: 496/512 = 0.96875, and 1 - (240 + 16)/256 = 0, so the flip
  // ends exactly at the lower edge.
  ExpectRect(BlocksManager::SpriteRectangle(496, 240, 16), 0.96875f, 0.0f, 0.03125f, 0.0625f);
}

TEST_F(BlocksManagerTest, TheRectangleTableHoldsEveryKeyOfTheLayoutAtItsTile) {
  BlocksManager::InitBlocksManager();
  ASSERT_TRUE(BlocksManager::forMapAtlas.has_value());
  ASSERT_TRUE(BlocksManager::forIconAtlas.has_value());
  EXPECT_NE(BlocksManager::forIconAtlas->texture, nullptr);
  const AtlasRectangles& uvs = BlocksManager::rectangles();
  EXPECT_EQ(uvs.size(), BlockAtlasLayout::Keys().size() + 1) << "every key and the missing tile";
  for (size_t i = 0; i < BlockAtlasLayout::Keys().size(); ++i) {
    const std::string key(BlockAtlasLayout::Keys()[i]);
    const AtlasTile tile = BlockAtlasLayout::TileAt(i);
    // Checked first because at() throws on an absent key, which would end the test without naming
    // the key.
    ASSERT_TRUE(uvs.contains(key)) << key;
    // Layout rows count from the top and texture coordinates from the bottom, hence 15 - row: a
    // tile in row 0 starts at y = 15/16 and one in row 15 at y = 0.
    ExpectRect(uvs.at(key), tile.column / 32.0f, (15 - tile.row) / 16.0f, 1 / 32.0f, 1 / 16.0f);
  }
  ExpectRect(uvs.at("missing"), 31 / 32.0f, 0.0f, 1 / 32.0f, 1 / 16.0f);
}

TEST_F(BlocksManagerTest, AMissingKeyDrawsTheMissingTileAndLogsOnce) {
  BlocksManager::InitBlocksManager();
  LogCapture log;
  const engine::Rect missing = BlocksManager::rectangles().at("missing");
  EXPECT_EQ(BlocksManager::FindRectangle(BlocksManager::rectangles(), "no_such_texture"), missing);
  // The same key again: the rectangle is the same but no second warning is logged, so a face built
  // many times does not flood the log.
  EXPECT_EQ(BlocksManager::FindRectangle(BlocksManager::rectangles(), "no_such_texture"), missing);
  EXPECT_EQ(log.warnings.size(), 1u);
  // Without any layout (an unreadable atlas file) the missing tile's place is still known.
  const engine::Rect fallback = BlocksManager::FindRectangle(AtlasRectangles{}, "stone");
  EXPECT_EQ(fallback, missing);
  // "stone" is a different key from the one already reported, so its failed lookup adds a second
  // warning.
  EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(BlocksManagerTest, RegistersOneInstancePerAnnouncedTypeUnderItsId) {
  EXPECT_EQ(BlocksManager::GetBlock(1), nullptr) << "nothing before start-up";
  BlocksManager::RegisterBlockType(1, [] { return std::unique_ptr<Block>(new IdCube<1>()); });
  BlocksManager::RegisterBlockType(192, [] { return std::unique_ptr<Block>(new IdCube<192>()); });
  // Types 7 and 8 are accepted when announced. Their mismatch shows only at start-up, once
  // InitBlock has run and the block's id can be compared with the announced one.
  BlocksManager::RegisterBlockType(7, [] { return std::unique_ptr<Block>(new NoIdCube()); });
  BlocksManager::RegisterBlockType(8, [] { return std::unique_ptr<Block>(new IdCube<9>()); });
  // Id 0 is turned down at once by the return value, before the log capture begins, so it has no
  // part in the warning count below.
  EXPECT_FALSE(BlocksManager::RegisterBlockType(0, [] { return std::unique_ptr<Block>(new IdCube<1>()); }));
  LogCapture log;
  BlocksManager::InitBlocksManager();
  int registered = 0;
  // Walks the whole byte range, so a block filed under a wrong id, such as 9 from the type
  // announced as 8, would be counted too.
  for (int id = 0; id < 256; ++id)
    if (const Block* b = BlocksManager::GetBlock(id)) {
      EXPECT_EQ(b->id, id);
      ++registered;
    }
  EXPECT_EQ(registered, 2);
  ASSERT_NE(BlocksManager::GetBlock(192), nullptr);
  EXPECT_EQ(BlocksManager::GetBlock(192)->_blockMetas[0].faces[0], BlocksManager::rectangles().at("stone"));
  EXPECT_EQ(log.warnings.size(), 2u) << "the two types filed under another id are refused";
  // Ids outside 0 to 255 must give null instead of indexing past the table; 0 and 255 are in range
  // but empty.
  for (int id : {-1, 0, 255, 256}) EXPECT_EQ(BlocksManager::GetBlock(id), nullptr) << id;
}

TEST_F(BlocksManagerTest, TheFourteenPacksInOrderWithTheirPicturesAndPrices) {
  BlocksManager::InitBlocksManager();
  ASSERT_EQ(BlocksManager::tps.size(), 14u);
  for (size_t i = 0; i < BLOCK_TEXTURE_PACKS.size(); ++i) {
    const BlocksTexturePack& pack = *BlocksManager::tps[i];
    const BlockTexturePackInfo& info = BLOCK_TEXTURE_PACKS[i];
    EXPECT_EQ(pack.id, info.id);
    EXPECT_EQ(pack.name, info.name);
    EXPECT_EQ(pack.resolution, info.resolution);
    EXPECT_EQ(pack.price, info.price);
    const std::string r = std::to_string(info.resolution);
    EXPECT_EQ(pack.description, "[55FF55]Resolution:[-] " + r + "x" + r);
    // The atlas is 32 tiles wide and 16 high, so a pack of resolution 16 must have a picture of
    // 512 by 256.
    EXPECT_EQ(pack.texture->width(), info.resolution * 32) << pack.name;
    EXPECT_EQ(pack.texture->height(), info.resolution * 16) << pack.name;
    EXPECT_GT(pack.icon->width(), 1) << pack.name;
    // Nothing has been bought in a fresh store, so only a price of 0 makes a pack available.
    EXPECT_EQ(pack.isAvailable(), info.price == 0) << pack.name;
  }
  EXPECT_EQ(Pack("Bold Outline").price, 300);
  EXPECT_EQ(BlocksManager::texture->Value(), "Zuzur Arar Orerora Rora") << "a fresh installation";
  ExpectMaterialsShow(Pack("Zuzur Arar Orerora Rora"));
}

TEST_F(BlocksManagerTest, TheSixMaterialsInSlotOrder) {
  BlocksManager::InitBlocksManager();
  struct Expected {
    const char* name;
    engine::ShaderKind shader;
  } expected[] = {{"BlockMaterials/Atlas", engine::ShaderKind::Diffuse},
                  {"BlockMaterials/Atlas(Alpha)", engine::ShaderKind::AlphaTest},
                  {"BlockMaterials/Water", engine::ShaderKind::Water},
                  {"BlockMaterials/Atlas(Unlit)", engine::ShaderKind::Unlit},
                  {"BlockMaterials/Fire", engine::ShaderKind::Fire},
                  {"BlockMaterials/Portal", engine::ShaderKind::Portal}};
  ASSERT_EQ(BlocksManager::materials.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(BlocksManager::materials[i]->name, expected[i].name);
    EXPECT_EQ(BlocksManager::materials[i]->shader, expected[i].shader);
    // Compares two booleans, so it fails both when a blending slot is below 3000 and when an
    // opaque or cut-out slot reaches it.
    EXPECT_EQ(BlocksManager::materials[i]->renderQueue >= 3000, i == 2 || i == 3 || i == 5)
        << "water, stained glass and portals blend";
  }
}

TEST_F(BlocksManagerTest, SwitchingThePackAppliesOnRefreshAndIsRememberedAcrossARestart) {
  RecordingParticles particles;
  // Must be set before InitBlocksManager, which hands the selected pack's texture to these
  // particles during start-up.
  WorldEffects::particles = &particles;
  BlocksManager::InitBlocksManager();
  ASSERT_EQ(particles.received.size(), 1u) << "the particles take the pack at start-up";

  // Assigning the value records the choice; the materials and particles follow only when
  // RefreshTexturePack() runs.
  BlocksManager::texture->Value("Bold Outline");
  ExpectMaterialsShow(Pack("Zuzur Arar Orerora Rora"));  // choosing alone changes no texture
  BlocksManager::RefreshTexturePack();
  ExpectMaterialsShow(Pack("Bold Outline"));
  ASSERT_EQ(particles.received.size(), 2u);
  EXPECT_EQ(particles.received.back(), Pack("Bold Outline").texture);

  Restart();
  EXPECT_EQ(BlocksManager::texture->Value(), "Bold Outline");
  ExpectMaterialsShow(Pack("Bold Outline"));
}

TEST_F(BlocksManagerTest, AStoredNameOfNoPackKeepsTheDefaultPicture) {
  // Written after SetUp but before InitBlocksManager, so start-up meets a stored name that differs
  // from a pack's name only in letter case.
  engine::Prefs::SetString("UsedTexturePack", "bold outline");  // names are compared exactly
  BlocksManager::InitBlocksManager();
  ExpectMaterialsShow(Pack("Zuzur Arar Orerora Rora"));
  BlocksManager::texture->Value("Paper Fold");
  BlocksManager::RefreshTexturePack();
  BlocksManager::texture->Value("No Such Pack");
  BlocksManager::RefreshTexturePack();
  // An unknown name leaves the picture applied last, here Paper Fold, and does not fall back to
  // the default pack.
  ExpectMaterialsShow(Pack("Paper Fold"));
}

// Purchase() succeeds only for a priced pack that is not yet owned and can be paid for: 1000 coins
// less 300 leaves 700, and exactly 200 leaves 0. In the refused cases neither coins nor ownership
// change.
TEST_F(BlocksManagerTest, BuyingAPackPaysAndOwnsTogetherOrNeither) {
  struct Case {
    const char* what;
    const char* pack;
    int coins;
    bool ownedBefore;
    bool bought;
    int coinsAfter;
  } cases[] = {
      {"too few coins", "Pure Classic", 150, false, false, 150},
      {"exactly the price", "Pure Classic", 200, false, true, 0},
      {"more than the price", "Bold Outline", 1000, false, true, 700},
      {"already owned", "Pure Classic", 500, true, false, 500},
      {"a free pack", "Sprite - Pixel World", 500, false, false, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is emptied before Restart(), so the statics are rebuilt from an empty store and
    // coins or packs from the previous case do not carry over.
    engine::Prefs::DeleteAll();
    Restart();
    StoreManager::CreditCoins(c.coins);
    BlocksTexturePack& pack = Pack(c.pack);
    if (c.ownedBefore) pack.isAvailable(true);
    EXPECT_EQ(pack.Purchase(), c.bought);
    EXPECT_EQ(StoreManager::GetCoins(), c.coinsAfter);
    // A free pack counts as owned although Purchase() returns false for it, because its price
    // alone makes it available.
    const bool owned = c.bought || c.ownedBefore || pack.price == 0;
    EXPECT_EQ(pack.isAvailable(), owned);
    EXPECT_EQ(BlocksManager::texture->Value(), "Zuzur Arar Orerora Rora") << "buying selects nothing";

    Restart();  // both writes reached the store, or neither did
    EXPECT_EQ(StoreManager::GetCoins(), c.coinsAfter);
    EXPECT_EQ(Pack(c.pack).isAvailable(), owned);
  }
}

TEST_F(BlocksManagerTest, EveryPackAndTheIconAtlasShrinkTileByTileDownToTwoTexelTiles) {
  BlocksManager::InitBlocksManager();
  std::vector<const engine::Texture2D*> atlases;
  for (const auto& pack : BlocksManager::tps) atlases.push_back(pack->texture.get());
  atlases.push_back(BlocksManager::forIconAtlas->texture.get());
  for (const engine::Texture2D* atlas : atlases) {
    const int tile = atlas->width() / BlockAtlasLayout::COLUMNS;
    SCOPED_TRACE(std::to_string(atlas->width()) + " wide");
    ASSERT_EQ(atlas->height(), BlockAtlasLayout::ROWS * tile);
    const auto levels = atlas->BuildMipLevels();
    int expected = 0;
    // Counts the halvings that keep a tile at or above the minimum. With a minimum of 2, a 16
    // texel tile goes to 8, 4 and 2, so three levels are expected; the full-size picture is not
    // one of them.
    for (int t = tile; t / 2 >= BlocksTexturePack::MIN_TILE_TEXELS; t /= 2) ++expected;
    ASSERT_EQ(int(levels.size()), expected);
    // The texels along every tile border of the smallest level keep to the colours of their own tile.
    const engine::Texture2D& top = levels.back();
    const int small = tile >> expected;
    int foreign = 0;
    for (int y = 0; y < top.height(); ++y)
      for (int x = 0; x < top.width(); ++x) {
        // Only texels on a tile's edge are examined, since colour from a neighbouring tile would
        // show there first. At two texels per tile each texel is an edge, so none is skipped.
        if (x % small != 0 && x % small != small - 1 && y % small != 0 && y % small != small - 1) continue;
        const engine::Color32 c = top.GetPixel(x, y);
        if (c.a == 0) continue;
        // The range starts inverted. If the source tile is wholly transparent it stays so, and a
        // visible texel in the small level is then counted as foreign.
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (int ty = 0; ty < tile; ++ty)
          for (int tx = 0; tx < tile; ++tx) {
            // x / small is the tile column and multiplying by tile gives its first texel at full
            // size: with small 2 and tile 16, x = 5 falls in column 2, which starts at 32.
            const engine::Color32 o = atlas->GetPixel(x / small * tile + tx, y / small * tile + ty);
            if (o.a == 0) continue;
            const int ch[3] = {o.r, o.g, o.b};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], ch[k]), hi[k] = std::max(hi[k], ch[k]);
          }
        const int got[3] = {c.r, c.g, c.b};
        // An average of a tile's own colours cannot leave their range, so only one step is allowed
        // for rounding. The sum counts colour channels, not texels.
        for (int k = 0; k < 3; ++k) foreign += got[k] < lo[k] - 1 || got[k] > hi[k] + 1;
      }
    EXPECT_EQ(foreign, 0);
  }
}
