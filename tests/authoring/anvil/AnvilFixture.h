#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "authoring/anvil/ImportTask.h"
#include "blocks/CatalogueBlock.h"
#include "blocks/ImportRules.h"
#include "engine/nbt/NbtTag.h"
#include "engine/tasks/Dispatcher.h"
#include "tests/blocks/CatalogueFixture.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"

// One section of a generated chunk column, filled cell by cell (x, y, z local to the section).
struct SectionCells {
  int y = 0;
  std::vector<uint8_t> blocks = std::vector<uint8_t>(4096, 0);
  std::vector<uint8_t> data = std::vector<uint8_t>(2048, 0);
  std::vector<uint8_t> blockLight = std::vector<uint8_t>(2048, 0);
  std::vector<uint8_t> skyLight = std::vector<uint8_t>(2048, 0);

  static void Nibble(std::vector<uint8_t>& array, int i, int v) {
    uint8_t& b = array[static_cast<size_t>(i >> 1)];
    b = (i & 1) ? static_cast<uint8_t>((b & 0x0F) | v << 4) : static_cast<uint8_t>((b & 0xF0) | v);
  }
  void Set(int x, int y_, int z, int id, int d, int block, int sky) {
    const int i = y_ * 256 + z * 16 + x;
    blocks[static_cast<size_t>(i)] = static_cast<uint8_t>(id);
    Nibble(data, i, d);
    Nibble(blockLight, i, block);
    Nibble(skyLight, i, sky);
  }
  engine::NbtTag ToTag() const {
    engine::NbtTag tag = engine::NbtTag::Compound();
    tag.Add("Y", engine::NbtTag::Byte(static_cast<int8_t>(y)))
        .Add("Blocks", engine::NbtTag::ByteArray(blocks))
        .Add("Data", engine::NbtTag::ByteArray(data))
        .Add("BlockLight", engine::NbtTag::ByteArray(blockLight))
        .Add("SkyLight", engine::NbtTag::ByteArray(skyLight));
    return tag;
  }
};

// A chunk column's root compound: "Level" with sections, height map and the two entity lists.
inline engine::NbtTag Column(const std::vector<SectionCells>& sections, std::vector<int32_t> heights,
                             engine::NbtTag tileEntities = engine::NbtTag::List(engine::NbtTagType::Compound),
                             engine::NbtTag entities = engine::NbtTag::List(engine::NbtTagType::Compound)) {
  engine::NbtTag list = engine::NbtTag::List(engine::NbtTagType::Compound);
  for (const SectionCells& s : sections) list.Add(s.ToTag());
  engine::NbtTag level = engine::NbtTag::Compound();
  level.Add("Sections", std::move(list))
      .Add("HeightMap", engine::NbtTag::IntArray(std::move(heights)))
      .Add("TileEntities", std::move(tileEntities))
      .Add("Entities", std::move(entities));
  engine::NbtTag root = engine::NbtTag::Compound();
  root.Add("Level", std::move(level));
  return root;
}

// A wall sign for the registry when the catalogue has none under its id: the wall side in the category.
class TestWallSignBlock : public CatalogueBlock<CubeBlock, 68> {
 public:
  DataBlock CreateBlockData(uint8_t data) const override {
    return ImportRules::Apply(ImportRule::WallSide, BLOCK_ID, data);
  }
};

// The block registry as start-up leaves it, plus a wall sign; worker tasks stopped after each test.
class AnvilFixture : public CatalogueFixture {
 protected:
  static void SetUpTestSuite() {
    CatalogueFixture::SetUpTestSuite();
    if (!BlocksManager::IsBlockTypeRegistered(68)) {
      BlocksManager::RegisterBlockType(
          68, []() -> std::unique_ptr<Block> { return std::make_unique<TestWallSignBlock>(); });
      BlocksManager::InitBlocksManager();
    }
  }
  void TearDown() override { engine::Dispatcher::Reset(); }

  // Pumps the main-thread queue until every task has completed (bounded).
  static void WaitFor(const std::vector<std::shared_ptr<ImportTask>>& tasks) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      engine::Dispatcher::Pump();
      bool all = true;
      for (const auto& task : tasks) all = all && task->completed;
      if (all) return;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "column tasks did not complete";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};
