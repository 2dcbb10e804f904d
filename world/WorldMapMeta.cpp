/*
 * Derives a map's description, bounds and file paths, loads its icon, and drives its paintings and
 * ambience. LoadGameRelatedData converts bounds and sound positions to grid coordinates; it has to
 * run before the map is shown for positional sounds to play. A static owner pointer shared by all
 * instances records whose ambience is current, so hiding or destroying one map leaves another's
 * sounds alone.
 */
#include "world/WorldMapMeta.h"

#include <algorithm>

#include "engine/storage/FileBytes.h"
#include "engine/storage/Paths.h"
#include "frame/sound/VEAudioPlayer.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/WorldEffects.h"

namespace {

constexpr size_t MAX_ICON_BYTES = 16u << 20;

// Both placeholders must be present in the format, since replace throws when find returns npos.
std::string Describe(int sizeX, int sizeZ) {
  std::string text = WorldMapMeta::DESCRIPTION_FORMAT;
  text.replace(text.find("{0}"), 3, std::to_string(sizeX));
  text.replace(text.find("{1}"), 3, std::to_string(sizeZ));
  return text;
}

}  // namespace

// Bounds are inclusive, hence the + 1: x from 0 to 99 reads as 100 m. Given heights 2 to 20 are
// kept as 0 to 17.
WorldMapMeta::WorldMapMeta(std::string name_, Vector3i givenMin, Vector3i givenMax)
    : name(std::move(name_)),
      description(Describe(givenMax.x - givenMin.x + 1, givenMax.z - givenMin.z + 1)),
      minBlock(givenMin.x, std::max(givenMin.y - 3, 0), givenMin.z),
      maxBlock(givenMax.x, givenMax.y - 3, givenMax.z) {}

bool WorldMapMeta::IsSafeName(std::string_view text) {
  // The limit counts bytes: 64 pass, 65 don't.
  if (text.empty() || text.size() > 64 || text == "." || text == "..") return false;
  return std::none_of(text.begin(), text.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::optional<std::filesystem::path> WorldMapMeta::containerPath() const {
  if (!IsSafeName(name)) return std::nullopt;
  return engine::Paths::DataDir() / "GameMaps" / name / "Assets.assetbundle";
}

std::optional<std::filesystem::path> WorldMapMeta::iconPath() const {
  if (!IsSafeName(name)) return std::nullopt;
  return engine::Paths::DataDir() / "GameMaps" / name / "Icon.jpg";
}

engine::Routine WorldMapMeta::DoLoadingIcon() {
  auto blank = std::make_shared<engine::Texture2D>(2, 2);
  blank->wrapMode = engine::WrapMode::Clamp;
  blank->filterMode = engine::FilterMode::Point;
  // Set before any file is touched, so a failed read or decode still leaves an icon.
  icon = blank;
  std::error_code ignored;
  const std::optional<std::filesystem::path> container = containerPath();
  // The error_code overload reports a failed lookup as false instead of throwing.
  hasContainer = container && std::filesystem::is_regular_file(*container, ignored);
  if (const std::optional<std::filesystem::path> file = iconPath()) {
    if (auto bytes = engine::FileBytes::Read(*file, MAX_ICON_BYTES)) {
      // The picture is moved into the texture icon already points to, so holders of that pointer
      // see it too.
      if (std::optional<engine::Texture2D> picture = engine::Texture2D::Decode(*bytes)) {
        *icon = std::move(*picture);
        icon->wrapMode = engine::WrapMode::Clamp;
        icon->filterMode = engine::FilterMode::Point;
        icon->Apply();
      }
    }
  }
  co_return;
}

void WorldMapMeta::LoadGameRelatedData(MapData& map) {
  realMinBlock = map.GetBlockPos(minBlock);
  realMaxBlock = map.GetBlockPos(maxBlock);
  // Dropped first so that a rebuild doesn't keep or double the previous positions.
  _ambiencesMore.reset();
  if (ambiencesMore && !ambiencesMore->empty()) {
    // Sounds get the same 3-cell drop as the bounds, but without the stop at 0: height 2 is passed
    // on as -1.
    _ambiencesMore.emplace();
    for (const auto& [position, sound] : *ambiencesMore)
      _ambiencesMore->emplace_back(map.GetBlockPos(position - glm::vec3(0, 3, 0)), sound);
  }
  if (!paintings.empty() && WorldEffects::paintings != nullptr)
    WorldEffects::paintings->CreatePaintingsForMap(map, paintings);
}

void WorldMapMeta::OnMapDataVisibilityChanged(bool visible) {
  if (!visible) {
    StopOwnAmbience();
    return;
  }
  // One map's ambience at a time: the shown map's replaces whatever played.
  VEAudioPlayer::StopAmbienceSounds();
  // Ownership is taken even when this map has no sounds, so hiding the previously shown map later
  // stops nothing.
  _ambienceOwner = this;
  if (!ambienceSound.empty()) VEAudioPlayer::PlayAmbienceSound(ambienceSound);
  if (_ambiencesMore)
    for (const auto& [position, sound] : *_ambiencesMore) VEAudioPlayer::PlayAmbienceSound(sound, position);
}

void WorldMapMeta::OnMapDataDestroyed() {
  StopOwnAmbience();
}

void WorldMapMeta::StopOwnAmbience() {
  // Another map's ambience (the one shown now) is not this map's to stop.
  if (_ambienceOwner != this) return;
  VEAudioPlayer::StopAmbienceSounds();
  // With the owner cleared, destruction after hiding returns early above.
  _ambienceOwner = nullptr;
}
