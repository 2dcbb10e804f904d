#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/geometry/Rect.h"
#include "engine/render/Material.h"
#include "frame/settings/ConfigStringValue.h"
#include "world/AtlasRectangles.h"
#include "world/BlocksTexturePack.h"
#include "world/SpriteAtlas.h"

class Block;

// The registry of the block world: one shared instance per block type under its byte id (a flat table, so
// a cell lookup is one indexed read), the six shared block materials, the block atlases with the table of
// texture rectangles, and the texture packs with the one in use.
//
// The catalogue announces its types with RegisterBlockType before InitBlocksManager runs; the registry
// makes and files one instance of each at start-up.
class BlocksManager {
 public:
  static constexpr int MAX_BLOCKS = 256;
  static constexpr std::string_view DEFAULT_TEXTURE_PACK = "Zuzur Arar Orerora Rora";
  using BlockFactory = std::unique_ptr<Block> (*)();

  // Indexed by BlockMaterial.
  static inline std::vector<std::shared_ptr<engine::Material>> materials;
  static inline std::optional<SpriteAtlas> forIconAtlas;
  static inline std::optional<SpriteAtlas> forMapAtlas;
  // The name of the pack in use, stored under "UsedTexturePack".
  static inline std::unique_ptr<ConfigStringValue> texture;
  // The packs in the order the pack screen lists them.
  static inline std::vector<std::unique_ptr<BlocksTexturePack>> tps;

  // Makes the packs, the materials (with the pack in use), the atlases and the rectangle table, then one
  // instance of every announced type in ascending id order. Calling it again starts over.
  static void InitBlocksManager();

  // The type registered under id, or null (id 0, an id without a type, or outside 0..255).
  static const Block* GetBlock(int id) {
    return static_cast<unsigned>(id) < static_cast<unsigned>(MAX_BLOCKS) ? _blocks[id] : nullptr;
  }
  // Files a type under its own id, replacing what was there; the type must outlive its registration.
  // Id 0 is the empty cell and never has a type: a type with id 0 is refused (returns false).
  static bool SetBlock(const Block* block);
  // Empties the id table and drops the instances, packs, materials and atlases (tests and teardown). The
  // announced types stay.
  static void Reset();

  // Puts the pack named by `texture` on every block material and on the block particles; a name that
  // matches no pack changes nothing.
  static void RefreshTexturePack();
  // The pack in use, or null when the stored name matches none.
  static BlocksTexturePack* GetUsedTexturePack();

  // Announces a block type of the catalogue under its id; InitBlocksManager makes it. Id 0 is refused.
  static bool RegisterBlockType(uint8_t id, BlockFactory make);
  // Whether a type is announced under id.
  static bool IsBlockTypeRegistered(int id);
  // Forgets every announced type (tests).
  static void UnregisterBlockTypes();

  // Texture rectangles by sprite name, built from forMapAtlas; handed to every type's InitBlock.
  static const AtlasRectangles& rectangles() { return _rectangles; }
  // The rectangle of one sprite of the layout: one tile at the sprite's place, flipped to bottom-up.
  static engine::Rect SpriteRectangle(int x, int y, int height);
  // The rectangle of a texture key. A key missing from the table gives the "missing" tile and logs one
  // line per key, so a catalogue/atlas mismatch shows on screen instead of failing.
  static engine::Rect FindRectangle(const AtlasRectangles& uvs, std::string_view key);

 private:
  static void CreateMaterials();
  static void BuildRectangles();

  static inline std::array<const Block*, MAX_BLOCKS> _blocks{};
  static inline std::vector<std::unique_ptr<Block>> _instances;
  static inline std::array<BlockFactory, MAX_BLOCKS> _types{};
  static inline AtlasRectangles _rectangles;
};
