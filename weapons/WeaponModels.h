#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "weapons/WeaponMeta.h"

// Our weapons' own box models, built in code like the box-model avatars: a first-person model (arms and
// gun under an animator whose states are "Idle", "Draw", "Fire", "Aim Fire", "Reload", "Run", "Jump",
// "Attack 1".."Attack 3" and "Throw"), a third-person model for an avatar's hand, and the shell and
// muzzle flash models. Everything is deterministic: the same record always gives the same model.
class WeaponModels {
 public:
  // Under the model root the paths the records name: "Model/GunPoint", "Model/Casing", "Model/Rocket";
  // the first-person arms are "arms_mesh" beside "Model".
  static engine::SceneObject* BuildFpv(const WeaponMeta& meta, engine::Transform* parent);
  static engine::SceneObject* BuildTpv(const WeaponMeta& meta, engine::Transform* parent);
  // The animation state machine of a weapon; "Reload" lasts the record's reload time.
  static std::shared_ptr<engine::AnimatorController> BuildController(const WeaponMeta& meta);
  static engine::SceneObject* BuildShell(ShellCategory category, engine::Transform* parent);
  // The ejection movements of a casing: up and out to the right, spinning, falling.
  static std::vector<std::shared_ptr<const engine::AnimationClip>> BuildCasingClips();
  static engine::SceneObject* BuildMuzzleFlash(MuzzleCategory category, int variant,
                                               engine::Transform* parent);

  // Builds both models of every record under an inactive holder below `parent` and points the records'
  // templates at them. Call before the catalogue starts.
  static engine::SceneObject* AttachTemplates(std::vector<WeaponMeta>& metas, engine::Transform* parent);
};
