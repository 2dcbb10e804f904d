#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "weapons/MobSkin.h"

// The skins of every character kind: the local ones (built-in first, then the player's own) and those
// received from other players, by kind and name, and the shared skin material.
class MobSkinsManager {
 public:
  using SkinList = std::vector<std::shared_ptr<MobSkin>>;

  static constexpr const char* SKIN_MATERIAL = "Mobs/SkinMaterial";
  static constexpr const char* DEFAULT_SKINS = "Mobs/DefaultSkins";

  // A new copy of the shared skin material on every call.
  static std::shared_ptr<engine::Material> skinMaterial();

  static void InitMobSkinsForMob(const std::string& kind);
  static std::shared_ptr<MobSkin> GetDefaultSkin(const std::string& kind);
  // The kind's local list itself, or none.
  static SkinList* GetAllLocalSkins(const std::string& kind);
  static std::shared_ptr<MobSkin> GetSkinFromLocal(const std::string& kind, const std::string& name);
  static std::shared_ptr<MobSkin> GetNextSkinFromLocal(const MobSkin& skin);
  // Local skins win over received ones of the same name.
  static std::shared_ptr<MobSkin> GetSkinFromAllAvailable(const std::string& kind, const std::string& name);
  // A new customized skin under a fresh GUID, stored to its file; none when the kind has no local list.
  static std::shared_ptr<MobSkin> AddLocalSkin(const std::string& kind, const engine::Texture2D& image);
  static void DelLocalSkin(const std::shared_ptr<MobSkin>& skin);
  // Replaces any received skin of the same kind and name.
  static void AddRemoteSkin(const std::string& kind, const std::string& name, std::span<const uint8_t> bytes);
  static void DelRemoteSkin(const std::string& kind, const std::shared_ptr<MobSkin>& skin);
  static void DelRemoteSkins();

  // Forgets every skin and the material (tests).
  static void Reset();

 private:
  static std::string NewGuid();

  static inline std::shared_ptr<engine::Material> _skinMaterial;
  static inline std::map<std::string, SkinList> _localSkins;
  static inline std::map<std::string, SkinList> _remoteSkins;
};
