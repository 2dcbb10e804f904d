/*
 * Builds a block type from a catalogue row with a misspelt texture key, then checks that the
 * affected faces fall back to the "missing" rectangle and that one warning names the key. The row
 * and the log sink must both be in place before InitBlocksManager runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/BlocksCatalogue.h"
#include "blocks/CatalogueBlock.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/VEStorage.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"

namespace {

using MisspeltBlock = CatalogueBlock<CubeBlock, 26>;

}  // namespace

TEST(MissingTexture, AKeyTheAtlasLacksShowsTheMissingTileWithOneLogLine) {
  engine::Prefs::OpenInMemory();
  VEStorage::Reset();
  BlockTypeRow row;
  row.id = 26;
  row.className = "MisspeltBlock";
  row.make = &MakeBlock<MisspeltBlock>;
  // The bad key covers all faces of the first variant but only the sides of the second, whose
  // "stone" faces show that the fallback is per face.
  row.variants = {{"One", {{FaceWord::All, "stnoe"}}, -1, std::nullopt},
                  {"Two", {{FaceWord::Side, "stnoe"}, {FaceWord::TopBottom, "stone"}}, -1, std::nullopt}};
  const std::vector<BlockTypeRow> rows = {row};
  BlocksCatalogue::AddRows(rows);

  std::vector<std::string> warnings;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view, std::string_view message) {
    if (level >= engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  BlocksManager::InitBlocksManager();
  // The sink captures the local warnings vector by reference, so it must not outlive this test.
  engine::Log::SetSink({});

  const Block* block = BlocksManager::GetBlock(26);
  ASSERT_NE(block, nullptr) << "the type is made all the same";
  const engine::Rect missing = BlocksManager::rectangles().at("missing");
  for (int side = 0; side < 6; ++side) EXPECT_EQ(block->_blockMetas[0].faces[side], missing);
  EXPECT_EQ(block->_blockMetas[1].faces[0], missing);
  EXPECT_EQ(block->_blockMetas[1].faces[4], BlocksManager::rectangles().at("stone"));
  ASSERT_EQ(warnings.size(), 1u) << "one line for the key, however often it is used";
  EXPECT_NE(warnings[0].find("\"stnoe\""), std::string::npos) << warnings[0];

  // The registries are shared static state, so block 26 is cleared out for later tests.
  BlocksManager::Reset();
  BlocksManager::UnregisterBlockTypes();
  BlocksCatalogue::Reset();
  VEStorage::Reset();
}
