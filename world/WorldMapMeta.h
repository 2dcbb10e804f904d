#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "world/PaintingInstance.h"
#include "world/Vector3i.h"

class MapData;

// The description of one map. Given bounds (in the map's own coordinates) are kept moved 3 cells down,
// the lower y not below 0; the description text counts the given cells along x and z.
class WorldMapMeta {
 public:
  using Ambiences = std::vector<std::pair<glm::vec3, std::string>>;

  static constexpr const char* DESCRIPTION_FORMAT = "[FFAA55]Map Dimension: [55FF55]{0} m x {1} m[-][-]";

  WorldMapMeta() = default;
  WorldMapMeta(std::string name_, Vector3i givenMin, Vector3i givenMax);
  WorldMapMeta(std::string name_, int minX, int minY, int minZ, int maxX, int maxY, int maxZ)
      : WorldMapMeta(std::move(name_), Vector3i(minX, minY, minZ), Vector3i(maxX, maxY, maxZ)) {}
  virtual ~WorldMapMeta() {
    if (_ambienceOwner == this) _ambienceOwner = nullptr;
  }
  WorldMapMeta(const WorldMapMeta&) = delete;
  WorldMapMeta& operator=(const WorldMapMeta&) = delete;

  std::string name;
  std::string description;
  std::shared_ptr<engine::Texture2D> icon;  // none until DoLoadingIcon
  Vector3i minBlock;
  Vector3i maxBlock;
  Vector3i realMinBlock;  // grid coordinates, set on every build
  Vector3i realMaxBlock;
  std::string ambienceSound;                // empty: none
  std::optional<Ambiences> ambiencesMore;   // positional ambience, map coordinates
  std::optional<Ambiences> _ambiencesMore;  // the same in grid coordinates, made on build
  std::vector<PaintingInstance> paintings;  // empty: none
  // Whether the map's container was found when the icon was loaded; a map without one is not playable.
  bool hasContainer = false;

  // Loaded icon and an existing container: the maps a room can be created on.
  bool isPlayable() const { return icon != nullptr && hasContainer; }

  // A name that can stand as one folder name under "GameMaps": no separators, no "." or "..".
  static bool IsSafeName(std::string_view name);
  // "GameMaps/{name}/Assets.assetbundle" and "GameMaps/{name}/Icon.jpg" under the read-only data folder;
  // none for a name that is not safe.
  std::optional<std::filesystem::path> containerPath() const;
  std::optional<std::filesystem::path> iconPath() const;

  // Loads `icon` (a blank 2 x 2 picture when the file is missing or unreadable) and notes whether the
  // container exists.
  engine::Routine DoLoadingIcon();

  // Called once after the map has been read: grid-coordinate bounds and ambiences, paintings.
  virtual void LoadGameRelatedData(MapData& map);
  // Showing plays the map's ambience in place of any other; hiding stops it only when it is this
  // map's ambience that plays.
  virtual void OnMapDataVisibilityChanged(bool visible);
  virtual void OnMapDataDestroyed();

  // The description whose ambience plays now, if any (tests and teardown may clear it).
  static const WorldMapMeta* ambienceOwner() { return _ambienceOwner; }
  static void ForgetAmbienceOwner() { _ambienceOwner = nullptr; }

 private:
  void StopOwnAmbience();
  static inline const WorldMapMeta* _ambienceOwner = nullptr;
};
