#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "frame/settings/ConfigBoolValue.h"

// One texture pack of the blocks: its picture in the shared tile layout, its preview, and whether the
// player owns it. Alive for the whole process once the block registry has made it.
class BlocksTexturePack {
 public:
  // Loads "BlockAtlas/{name}/Texture.png" and "BlockAtlas/{name}/Icon.png" from the data folder; a
  // picture that cannot be read is logged and replaced by a plain one, so a pack always has both.
  BlocksTexturePack(std::string id, std::string name, int resolution, int price);

  std::string id;    // two letters; the key of the bought flag
  std::string name;  // display name and folder of the pack's files
  std::string description;
  int resolution = 16;  // pixels per tile edge
  int price = 0;        // coins; 0 is free
  std::shared_ptr<engine::Texture2D> texture;
  std::shared_ptr<engine::Texture2D> icon;

  // Smaller copies of a block atlas with square tiles of tileSize pixels: each tile halves on its own,
  // down to MIN_TILE_TEXELS, so far faces look calm and never take colour from a neighbouring tile.
  static constexpr int MIN_TILE_TEXELS = 2;
  static engine::MipSettings AtlasMips(int tileSize) { return {8, tileSize, tileSize, MIN_TILE_TEXELS}; }

  // Free packs are always available; the others once bought.
  bool isAvailable() const;
  // Stores the bought flag at once.
  void isAvailable(bool value);

  // Buys the pack with coins: the debit and the bought flag are stored in one transaction, so a pack is
  // never paid for without being owned, nor owned without being paid for. False, with nothing changed,
  // when the pack is already available or the balance is lower than the price.
  bool Purchase();

 private:
  std::unique_ptr<ConfigBoolValue> _isAvailable;
};
