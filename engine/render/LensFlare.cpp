/*
 * Builds a lens flare from a picture and a JSON list. Both have to be readable before anything is
 * created; after that, missing fields and short arrays fall back to defaults, so a sparse list
 * still gives usable sprites.
 */
#include "engine/render/LensFlare.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Falls back for each slot separately: a colour of [1, 0.5] becomes (1, 0.5, 1, 1), and a value
// that is no array gives all the fallbacks.
float Number(const nlohmann::json& array, size_t i, float fallback) {
  return array.is_array() && i < array.size() && array[i].is_number() ? array[i].get<float>() : fallback;
}

}  // namespace

std::shared_ptr<LensFlare> LensFlare::Load(const std::filesystem::path& picture,
                                           const std::filesystem::path& list) {
  std::optional<Texture2D> texture = Texture2D::Load(picture);
  std::ifstream file(list, std::ios::binary);
  if (!texture || !file) {
    Log::Warning("LensFlare", "cannot read the lens flare " + picture.string());
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next check
  // catches.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("elements") ||
      !root["elements"].is_array()) {
    Log::Warning("LensFlare", "the lens flare list " + list.string() + " has no elements");
    return nullptr;
  }
  auto flare = std::make_shared<LensFlare>();
  // Clamping keeps sprites at the picture's border from picking up texels of the opposite edge.
  texture->wrapMode = WrapMode::Clamp;
  flare->texture = std::make_shared<Texture2D>(std::move(*texture));
  // The lower bound keeps a speed of 0 or less from freezing or reversing the fade.
  if (root.contains("fadeSpeed") && root["fadeSpeed"].is_number())
    flare->fadeSpeed = std::max(0.01f, root["fadeSpeed"].get<float>());
  for (const nlohmann::json& entry : root["elements"]) {
    if (!entry.is_object()) continue;
    Element element;
    element.position = entry.value("position", 0.f);
    element.size = entry.value("size", 0.1f);
    const nlohmann::json color = entry.value("color", nlohmann::json::array());
    element.color = {Number(color, 0, 1.f), Number(color, 1, 1.f), Number(color, 2, 1.f),
                     Number(color, 3, 1.f)};
    const nlohmann::json uv = entry.value("uv", nlohmann::json::array());
    element.uv = {Number(uv, 0, 0.f), Number(uv, 1, 0.f), Number(uv, 2, 1.f), Number(uv, 3, 1.f)};
    flare->elements.push_back(element);
  }
  return flare;
}

}  // namespace engine
