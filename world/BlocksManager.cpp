#include "world/BlocksManager.h"

#include "engine/core/Log.h"
#include "world/Block.h"

bool BlocksManager::SetBlock(const Block* block) {
  if (block == nullptr || block->id == 0) {
    engine::Log::Warning("BlocksManager", "refused a block type without an id");
    return false;
  }
  _blocks[block->id] = block;
  return true;
}
