/*
 * Resolves a cell's stored id to its block type through BlocksManager on each query. A null type
 * answers as air: alpha, light step 1, neither solid nor fluid.
 */
#include "world/DataBlock.h"

#include "world/Block.h"
#include "world/BlocksManager.h"

DataBlock::DataBlock(const Block* type) : blockId(type ? type->id : 0), blockData(0) {}

const Block* DataBlock::block() const {
  // Id 0 is answered here and never looked up in the registry.
  return blockId == 0 ? nullptr : BlocksManager::GetBlock(blockId);
}

void DataBlock::block(const Block* type) {
  blockId = type ? type->id : 0;
}

bool DataBlock::IsAlpha() const {
  const Block* type = block();
  return type == nullptr || type->IsAlpha();
}

bool DataBlock::IsSolid() const {
  const Block* type = block();
  return type != nullptr && type->IsSolid();
}

int DataBlock::GetLightStep() const {
  const Block* type = block();
  return type == nullptr ? 1 : type->LightStep();
}

bool DataBlock::IsFluid() const {
  const Block* type = block();
  return type != nullptr && type->family() == BlockFamily::Fluid;
}
