#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/NetworkUpdateSkins.h"
#include "players/IViewMotion.h"

class LocalPlayer;
namespace engine {
class Transform;
}

// What the local player needs of the services above this library: the profile and settings stores,
// the skins, the particles, the rooms service, the weapon light, the view motion and the blur.
// The start-up sets each; unset, the defaults below apply (no profile, default settings, no
// network), so the player runs on its own in tests and tools.
class LocalPlayerHooks {
 public:
  struct Profile {
    std::string identify;
    std::string nickName;
    std::string skinName;
    std::string capeName;
  };

  static constexpr float DEFAULT_FIELD_OF_VIEW = 70.0f;
  static constexpr float DEFAULT_VIEW_DISTANCE = 72.0f;

  // The profile store's identity, name, skin and cape.
  static inline std::function<Profile()> profile;
  // The settings store's field of view (degrees) and view distance (the main camera's far plane).
  static inline std::function<float()> fieldOfView;
  static inline std::function<float()> viewDistance;
  // The PNG bytes of the local skin of that kind ("Player", "Cape") and name when it is a user-made one;
  // none for a built-in skin or no skin. Built-in skins are announced by name only.
  static inline std::function<std::optional<std::vector<uint8_t>>(const std::string& kind,
                                                                  const std::string& name)>
      userSkinPng;
  // Sends the skins record to the other players of the room.
  static inline std::function<void(const NetworkUpdateSkins&)> sendSkins;
  // The particles face this camera (the main camera, when the player is made active).
  static inline std::function<void(engine::Transform*)> setParticlesCamera;
  // The rooms service's round-trip time in milliseconds.
  static inline std::function<int()> roomsPing;
  // The first-person weapon light's intensity.
  static inline std::function<void(float)> setWeaponLightIntensity;
  // The main camera's full-screen blur.
  static inline std::function<void(bool)> setMainCameraBlur;
  // Adds the view-motion components to the rig's named nodes and returns what drives them (the player
  // keeps it); called once at the end of the rig's construction. None: the view does not bob.
  static inline std::function<std::unique_ptr<IViewMotion>(LocalPlayer&)> attachViewMotion;

  // Puts the weapon in hand after RefreshWeapon stored it: the weapons library's controllers under the
  // containers. None: the player holds no controller.
  static inline std::function<void(LocalPlayer&, int weaponId)> equipWeapon;

  static Profile GetProfile() { return profile ? profile() : Profile{}; }
  static float GetFieldOfView();
  static float GetViewDistance();

  // For tests: unsets every hook.
  static void Reset();
};
