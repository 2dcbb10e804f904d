/*
 * Loads the pictures of a texture pack and tracks whether it is owned through a stored flag, which
 * counts only for packs with a price above zero.
 */
#include "world/BlocksTexturePack.h"

#include <utility>

#include "content/blockart/BlockAtlasLayout.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/StoreManager.h"

namespace {

// Never returns null: a failed load gives a single magenta pixel, so callers can use the result
// unchecked.
std::shared_ptr<engine::Texture2D> LoadPicture(const std::string& pack, const char* file) {
  const auto path = engine::Paths::DataDir() / "BlockAtlas" / pack / file;
  if (auto picture = engine::Texture2D::Load(path)) {
    picture->filterMode = engine::FilterMode::Point;
    return std::make_shared<engine::Texture2D>(std::move(*picture));
  }
  engine::Log::Error("BlocksManager", "cannot read " + path.string() + "; the pack is drawn plain");
  return std::make_shared<engine::Texture2D>(1, 1, engine::Color32{255, 0, 255, 255});
}

}  // namespace

BlocksTexturePack::BlocksTexturePack(std::string id_, std::string name_, int resolution_, int price_)
    : id(std::move(id_)), name(std::move(name_)), resolution(resolution_), price(price_) {
  const std::string r = std::to_string(resolution);
  description = "[55FF55]Resolution:[-] " + r + "x" + r;
  texture = LoadPicture(name, "Texture.png");
  // The tile size comes from the real picture width, not from resolution, so the mips fit the file
  // that was loaded.
  texture->mips = AtlasMips(texture->width() / BlockAtlasLayout::COLUMNS);
  icon = LoadPicture(name, "Icon.png");
  // Changing a pack's id changes this key, and an earlier purchase is no longer found.
  _isAvailable = std::make_unique<ConfigBoolValue>("TP_" + id, false);
}

bool BlocksTexturePack::isAvailable() const {
  return price <= 0 || _isAvailable->Value();
}

void BlocksTexturePack::isAvailable(bool value) {
  _isAvailable->Value(value);
}

bool BlocksTexturePack::Purchase() {
  if (isAvailable()) return false;
  // Has to live across both writes, so it is declared before the debit.
  const engine::Prefs::Batch together;
  if (!StoreManager::DebitCoins(price)) return false;
  isAvailable(true);
  return true;
}
