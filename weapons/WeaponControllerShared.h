#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponSlot.h"

// Steps both weapon controllers share.
namespace weapon_controller {

// The transform at the path under root, none for an empty path or one that names nothing.
inline engine::Transform* FindPath(engine::Transform* root, const std::string& path) {
  if (root == nullptr || path.empty()) return nullptr;
  return root->Find(path);
}

inline std::vector<engine::Transform*> FindPaths(engine::Transform* root,
                                                 const std::vector<std::string>& paths) {
  std::vector<engine::Transform*> found;
  for (const std::string& path : paths) found.push_back(FindPath(root, path));
  return found;
}

// The progress of a reload started at `start`, 0..; a reload time of 0 counts as done at once.
inline float ReloadProgress(float now, float start, float animationTime) {
  return animationTime > 0.0f ? (now - start) / animationTime : 1.0f;
}

// The refill at 80 % of the reload: one clip taken, a full magazine, only when a clip is there and the
// magazine is not already full.
inline void CompleteReload(WeaponSlot& slot, const WeaponMeta& meta, float progress, float refillAt) {
  if (progress < refillAt || slot.bulletsLeft == meta.shootSettings.bulletsPerClip || slot.clipsLeft <= 0)
    return;
  slot.clipsLeft -= 1;
  slot.bulletsLeft = meta.shootSettings.bulletsPerClip;
}

inline float NextFireTime(float now, float fireRate) {
  return fireRate > 0.0f ? now + 1.0f / fireRate : now + 0.02f;
}

inline bool CanStartReload(const WeaponSlot& slot, const WeaponMeta& meta) {
  return !meta.shootSettings.grenade && !meta.meleeSettings.isMelee &&
         slot.bulletsLeft != meta.shootSettings.bulletsPerClip && slot.clipsLeft > 0;
}

}  // namespace weapon_controller
