/*
 * Turns a sprite sheet and its JSON list into named sprite records and converts sheet pixels to
 * texture coordinates. Load reads both files and passes them to Parse, which builds the atlas and
 * adds each usable entry through AddSprite. An unreadable file or a list that is not a JSON object
 * gives null with a warning, while a bad single entry is only skipped.
 */
#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns the first of the keys that holds a number, so alternative spellings can be listed in
// order of preference; 0 if none does.
int IntOf(const nlohmann::json& object, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    auto it = object.find(key);
    if (it != object.end() && it->is_number()) return it->get<int>();
  }
  return 0;
}

// Reads [left, bottom, right, top] or {"left", ...} into the four margins.
void Margins(const nlohmann::json& sprite, const char* key, int& left, int& bottom, int& right, int& top) {
  auto it = sprite.find(key);
  // Without the key the margins keep the values they came with; in the object form a missing side
  // becomes 0.
  if (it == sprite.end()) return;
  if (it->is_array() && it->size() == 4 && (*it)[0].is_number()) {
    left = (*it)[0].get<int>();
    bottom = (*it)[1].get<int>();
    right = (*it)[2].get<int>();
    top = (*it)[3].get<int>();
  } else if (it->is_object()) {
    left = IntOf(*it, {"left"});
    bottom = IntOf(*it, {"bottom"});
    right = IntOf(*it, {"right"});
    top = IntOf(*it, {"top"});
  }
}

}  // namespace

UIAtlas::UIAtlas(std::shared_ptr<Texture2D> texture) : _texture(std::move(texture)) {
  // A missing texture becomes one white pixel, so the other methods can use _texture without a
  // null check.
  if (!_texture) _texture = std::make_shared<Texture2D>(1, 1, Color32::White());
  // Sprites at the sheet's edges must not pick up texels from the opposite edge.
  _texture->wrapMode = WrapMode::Clamp;
}

std::shared_ptr<UIAtlas> UIAtlas::Load(const std::filesystem::path& picture,
                                       const std::filesystem::path& list) {
  std::optional<Texture2D> texture = Texture2D::Load(picture);
  if (!texture) {
    Log::Warning("UIAtlas", "cannot read the sprite sheet " + picture.string());
    return nullptr;
  }
  std::ifstream file(list, std::ios::binary);
  if (!file) {
    Log::Warning("UIAtlas", "cannot read the sprite list " + list.string());
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(std::make_shared<Texture2D>(std::move(*texture)), text.str());
}

std::shared_ptr<UIAtlas> UIAtlas::Parse(std::shared_ptr<Texture2D> texture, std::string_view json) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Warning("UIAtlas", "the sprite list is not a JSON object");
    return nullptr;
  }
  auto atlas = std::make_shared<UIAtlas>(std::move(texture));
  // How far the sheet may be shrunk without sprites bleeding together, as its packer left room for.
  if (root.contains("mipLevels") && root["mipLevels"].is_number_integer())
    atlas->_texture->mips.maxLevels = std::clamp(root["mipLevels"].get<int>(), 0, 8);
  // Without a "sprites" entry the root itself is the name-to-sprite map; settings such as a
  // numeric "mipLevels" are then passed over by the object check in read.
  const nlohmann::json& sprites = root.contains("sprites") ? root["sprites"] : root;
  auto read = [&](const std::string& name, const nlohmann::json& entry) {
    if (!entry.is_object()) return;
    UISpriteData sprite;
    // A name inside the entry wins over its key. Array entries have no key and so need one.
    sprite.name =
        entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : name;
    sprite.x = IntOf(entry, {"x"});
    sprite.y = IntOf(entry, {"y"});
    sprite.width = IntOf(entry, {"width", "w"});
    sprite.height = IntOf(entry, {"height", "h"});
    Margins(entry, "border", sprite.borderLeft, sprite.borderBottom, sprite.borderRight, sprite.borderTop);
    Margins(entry, "padding", sprite.paddingLeft, sprite.paddingBottom, sprite.paddingRight,
            sprite.paddingTop);
    if (sprite.name.empty() || sprite.width <= 0 || sprite.height <= 0) {
      Log::Warning("UIAtlas", "skipped a sprite without a name or size: " + sprite.name);
      return;
    }
    atlas->AddSprite(std::move(sprite));
  };
  if (sprites.is_array()) {
    for (const auto& entry : sprites) read("", entry);
  } else if (sprites.is_object()) {
    for (auto it = sprites.begin(); it != sprites.end(); ++it) read(it.key(), it.value());
  }
  return atlas;
}

void UIAtlas::AddSprite(UISpriteData sprite) {
  // Copied, because the record keeps its own name as well as serving under it as key. A later
  // sprite of the same name replaces the earlier one.
  std::string name = sprite.name;
  _sprites[std::move(name)] = std::move(sprite);
}

const UISpriteData* UIAtlas::GetSprite(std::string_view name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> UIAtlas::SpriteNamesWithPrefix(std::string_view prefix) const {
  std::vector<std::string> names;
  // Names are kept sorted, so those sharing a prefix stand together: the walk starts at the first
  // possible match and stops at the first miss. An empty prefix returns every name.
  for (auto it = _sprites.lower_bound(prefix); it != _sprites.end() && it->first.starts_with(prefix); ++it)
    names.push_back(it->first);
  return names;
}

// Flips the vertical axis, since sprite pixels count from the top and v from the bottom: in a
// sheet 256 high, pixel row 64 gives (256 - 64) / 256 = 0.75.
glm::vec2 UIAtlas::UvAt(float pixelX, float pixelYFromTop) const {
  const float w = float(_texture->width()), h = float(_texture->height());
  return {pixelX / w, (h - pixelYFromTop) / h};
}

}  // namespace engine
