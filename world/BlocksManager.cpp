/*
 * Start-up builds the registry in dependency order. The packs come first because the materials
 * borrow a picture from them, then the stored pack name chooses the picture in use, and last the
 * atlas sprites become the rectangle table that block types read in InitBlock. Factories are kept
 * apart from the instances they make, so Reset can drop the instances and a later start-up can
 * make them again. Texture look-ups fall back in steps instead of failing.
 */
#include "world/BlocksManager.h"

#include <mutex>
#include <set>
#include <string>

#include "content/blockart/BlockAtlasLayout.h"
#include "content/blockart/BlockTexturePacks.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "world/Block.h"
#include "world/BlockMaterial.h"
#include "world/WorldEffects.h"

namespace {

// The position of a row becomes its index in materials, so moving a row changes which material a
// block is drawn with.
struct MaterialSlot {
  const char* resource;
  engine::ShaderKind shader;
  int renderQueue;
};

// In BlockMaterial order.
constexpr MaterialSlot MATERIAL_SLOTS[BLOCK_MATERIAL_COUNT] = {
    {"Atlas", engine::ShaderKind::Diffuse, 2000}, {"Atlas(Alpha)", engine::ShaderKind::AlphaTest, 2450},
    {"Water", engine::ShaderKind::Water, 3000},   {"Atlas(Unlit)", engine::ShaderKind::Unlit, 3000},
    {"Fire", engine::ShaderKind::Fire, 2450},     {"Portal", engine::ShaderKind::Portal, 3000},
};

// Guards missingKeys, which remembers the keys already logged.
std::mutex missingMutex;
std::set<std::string, std::less<>> missingKeys;

}  // namespace

void BlocksManager::InitBlocksManager() {
  Reset();
  {
    // Forgetting the old keys lets a mismatch be logged again after a restart.
    std::lock_guard lock(missingMutex);
    missingKeys.clear();
  }
  for (const BlockTexturePackInfo& pack : BLOCK_TEXTURE_PACKS)
    tps.push_back(std::make_unique<BlocksTexturePack>(std::string(pack.id), std::string(pack.name),
                                                      pack.resolution, pack.price));
  CreateMaterials();
  // Must exist before RefreshTexturePack, because GetUsedTexturePack answers null without it.
  texture = std::make_unique<ConfigStringValue>("UsedTexturePack", DEFAULT_TEXTURE_PACK);
  RefreshTexturePack();

  const std::filesystem::path data = engine::Paths::DataDir();
  forIconAtlas =
      SpriteAtlas::Load(data / "BlockIcons/BlockIconsAtlas.json", data / "BlockIcons/BlockIconsAtlas.png");
  if (forIconAtlas && forIconAtlas->texture)
    forIconAtlas->texture->mips =
        BlocksTexturePack::AtlasMips(forIconAtlas->texture->width() / BlockAtlasLayout::COLUMNS);
  forMapAtlas = SpriteAtlas::Load(data / "BlockAtlas/BlocksAtlas.json");
  BuildRectangles();

  // The instances are filed into a new table, which replaces the old one only once every type is in.
  std::array<const Block*, MAX_BLOCKS> blocks{};
  std::vector<std::unique_ptr<Block>> instances;
  for (int id = 1; id < MAX_BLOCKS; ++id) {
    if (_types[id] == nullptr) continue;
    std::unique_ptr<Block> made = _types[id]();
    // A type is kept only if InitBlock returns the made object itself, carrying the id it was
    // announced under. One announced as 7 that sets id 8 is logged and destroyed at the end of
    // this pass, and slot 7 stays null.
    Block* block = made ? made->InitBlock(_rectangles) : nullptr;
    if (block == nullptr || block != made.get() || block->id != id) {
      engine::Log::Error("BlocksManager", "block type " + std::to_string(id) + " did not set its own id");
      continue;
    }
    blocks[id] = block;
    instances.push_back(std::move(made));
  }
  _instances = std::move(instances);
  // Replaces the whole table, so an entry filed through SetBlock while the types were being made
  // is lost.
  _blocks = blocks;
}

bool BlocksManager::SetBlock(const Block* block) {
  if (block == nullptr || block->id == 0) {
    engine::Log::Warning("BlocksManager", "refused a block type without an id");
    return false;
  }
  _blocks[block->id] = block;
  return true;
}

void BlocksManager::Reset() {
  // The raw pointers are cleared before the instances they point to are destroyed.
  _blocks.fill(nullptr);
  _instances.clear();
  // The values unfile themselves; they go before new ones are filed under the same keys.
  texture.reset();
  tps.clear();
  materials.clear();
  forIconAtlas.reset();
  forMapAtlas.reset();
  _rectangles.clear();
}

void BlocksManager::CreateMaterials() {
  // The materials come with the default pack's picture, which stays when the stored pack is unknown.
  std::shared_ptr<engine::Texture2D> picture;
  for (const auto& pack : tps)
    if (pack->name == DEFAULT_TEXTURE_PACK) picture = pack->texture;
  materials.clear();
  for (const MaterialSlot& slot : MATERIAL_SLOTS)
    materials.push_back(engine::Material::Create(std::string("BlockMaterials/") + slot.resource, slot.shader,
                                                 picture, slot.renderQueue));
}

// The pointer belongs to tps and dies with Reset.
BlocksTexturePack* BlocksManager::GetUsedTexturePack() {
  if (texture == nullptr) return nullptr;
  for (const auto& pack : tps)
    if (pack->name == texture->Value()) return pack.get();
  return nullptr;
}

void BlocksManager::RefreshTexturePack() {
  BlocksTexturePack* pack = GetUsedTexturePack();
  if (pack == nullptr) {
    engine::Log::Warning("BlocksManager",
                         "no texture pack is named \"" + (texture ? texture->Value() : std::string()) + "\"");
    // The materials keep the picture they had, which at start-up is the default pack's.
    return;
  }
  for (const auto& material : materials) material->mainTexture = pack->texture;
  if (WorldEffects::particles != nullptr) WorldEffects::particles->RefreshTexturePack(pack->texture);
}

bool BlocksManager::RegisterBlockType(uint8_t id, BlockFactory make) {
  if (id == 0 || make == nullptr) {
    engine::Log::Warning("BlocksManager", "refused a block type without an id");
    return false;
  }
  // A second factory for the same id replaces the first, and takes effect at the next
  // InitBlocksManager.
  _types[id] = make;
  return true;
}

bool BlocksManager::IsBlockTypeRegistered(int id) {
  // The cast turns -1 into a huge unsigned number, so one comparison rejects both negative ids and
  // ids from 256 up.
  return static_cast<unsigned>(id) < static_cast<unsigned>(MAX_BLOCKS) && _types[id] != nullptr;
}

void BlocksManager::UnregisterBlockTypes() {
  _types.fill(nullptr);
}

// y counts down from the top of the layout, while the result counts up from the bottom in
// fractions of the atlas. The height only places the lower edge: a sprite at y = 0 that is two
// tiles high gives (H - 2T) / H, its lowest tile.
engine::Rect BlocksManager::SpriteRectangle(int x, int y, int height) {
  constexpr float W = BlockAtlasLayout::WIDTH_UNITS, H = BlockAtlasLayout::HEIGHT_UNITS;
  constexpr float T = BlockAtlasLayout::TILE_UNITS;
  return {x / W, (H - y - height) / H, T / W, T / H};
}

void BlocksManager::BuildRectangles() {
  _rectangles.clear();
  // Without the atlas the table stays empty, and FindRectangle then computes the missing tile
  // itself.
  if (!forMapAtlas) return;
  // The first sprite of a name wins, as a look-up by name finds it.
  for (const SpriteAtlas::Sprite& s : forMapAtlas->sprites)
    _rectangles.try_emplace(s.name, SpriteRectangle(s.x, s.y, s.height));
}

engine::Rect BlocksManager::FindRectangle(const AtlasRectangles& uvs, std::string_view key) {
  if (const auto it = uvs.find(std::string(key)); it != uvs.end()) return it->second;
  {
    // Taken only on a miss, so keys that are found cost no locking.
    std::lock_guard lock(missingMutex);
    if (missingKeys.insert(std::string(key)).second)
      engine::Log::Warning("BlocksManager", "texture key \"" + std::string(key) +
                                                "\" is not in the block atlas; drawn with the missing tile");
  }
  if (const auto it = uvs.find(std::string(BlockAtlasLayout::MISSING_KEY)); it != uvs.end())
    return it->second;
  // Reached when the table lacks even MISSING_KEY, as an empty one does; the place then comes from
  // the layout constants.
  const AtlasTile tile = BlockAtlasLayout::MissingTile();
  return SpriteRectangle(tile.column * BlockAtlasLayout::TILE_UNITS, tile.row * BlockAtlasLayout::TILE_UNITS,
                         BlockAtlasLayout::TILE_UNITS);
}
