/*
 * Turns a JSON layout into a list of named rectangles, optionally with the picture they refer to.
 * A bad layout fails the whole load, whereas a bad sprite is dropped alone and a bad picture is
 * only logged.
 */
#include "world/SpriteAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// Succeeds only for a whole number from -1000000 to 1000000; a float such as 16.0 is refused. On
// false, out keeps its previous value.
bool ReadInt(const nlohmann::json& object, const char* field, int& out) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_number_integer()) return false;
  const auto value = it->get<long long>();
  if (value < -1000000 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& layout,
                                             const std::filesystem::path& picture) {
  std::ifstream in(layout, std::ios::binary);
  // With exceptions switched off, a syntax error yields a discarded value, which the next test
  // catches.
  const nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!in || doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
      !doc["sprites"].is_array()) {
    engine::Log::Error("SpriteAtlas", "cannot read the sprite layout " + layout.string());
    return std::nullopt;
  }
  SpriteAtlas atlas;
  // The results are ignored on purpose: an absent atlas size stays 0 and does not fail the load.
  ReadInt(doc, "width", atlas.width);
  ReadInt(doc, "height", atlas.height);
  for (const nlohmann::json& entry : doc["sprites"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    Sprite sprite;
    sprite.name = entry["name"].get<std::string>();
    if (!ReadInt(entry, "x", sprite.x) || !ReadInt(entry, "y", sprite.y) ||
        !ReadInt(entry, "width", sprite.width) || !ReadInt(entry, "height", sprite.height))
      continue;
    atlas.sprites.push_back(std::move(sprite));
  }
  if (!picture.empty()) {
    if (auto texture = engine::Texture2D::Load(picture))
      atlas.texture = std::make_shared<engine::Texture2D>(std::move(*texture));
    else
      engine::Log::Error("SpriteAtlas", "cannot read the atlas picture " + picture.string());
  }
  return atlas;
}

// Linear search in which the first of several equal names wins. The pointer refers into sprites,
// so changing that vector can invalidate it.
const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
  for (const Sprite& s : sprites)
    if (s.name == name) return &s;
  return nullptr;
}
