/*
 * Puts the weapon catalogue and the effect managers together under one root. Start prepares the
 * records and registers them, then calls StartEffectManagers, which creates each manager as a
 * component, fills its public lists and only then starts it. Reset goes through the stores' own
 * static resets and needs no root.
 */
#include "weapons/WeaponsSetup.h"

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "frame/TransformEx.h"
#include "weapons/Ammos.h"
#include "weapons/CasingsManager.h"
#include "weapons/MuzzlesManager.h"
#include "weapons/WeaponCrosshair.h"
#include "weapons/WeaponModels.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"

namespace {

// Passed to BuildMuzzleFlash as 0 and 1; with four categories that makes eight flash templates.
constexpr int MUZZLE_VARIANTS = 2;
constexpr int SHELLS_INIT = 8;
constexpr int CASINGS_INIT = 16;

}  // namespace

void WeaponsSetup::Start(engine::Transform* root) {
  std::vector<WeaponMeta> metas = WeaponsManager::DefaultWeaponMetas();
  // Must come before the next call, which moves the records away and leaves metas unusable here.
  WeaponModels::AttachTemplates(metas, root);
  WeaponsManager::InitWeaponsManager(std::move(metas), TransformEx::CreateChild(root, "Weapons"));
  StartEffectManagers(root);
}

void WeaponsSetup::Reset() {
  WeaponsManager::Reset();
  MuzzlesManager::Reset();
  CasingsManager::Reset();
  WeaponsLoadout::Reset();
  WeaponCrosshair::Reset();
  Ammos::ResetPools();
}

engine::SceneObject* WeaponsSetup::StartEffectManagers(engine::Transform* root) {
  engine::SceneObject* templates = engine::SceneObject::Create("EffectTemplates", root);
  // Switched off before any template is built, so everything parented under it stays inactive in
  // the scene.
  templates->SetActive(false);
  auto* muzzles = engine::SceneObject::Create("Muzzles", root)->AddComponent<MuzzlesManager>();
  for (MuzzleCategory c :
       {MuzzleCategory::Pistols, MuzzleCategory::Rifles, MuzzleCategory::Heavies, MuzzleCategory::Shotguns}) {
    MuzzleMeta meta;
    meta.category = c;
    for (int v = 0; v < MUZZLE_VARIANTS; ++v)
      meta.templates.push_back(WeaponModels::BuildMuzzleFlash(c, v, &templates->transform()));
    muzzles->muzzleMetas.push_back(meta);
  }
  // The list has to be complete by now: all four categories are already in muzzleMetas.
  muzzles->StartMuzzlesManager();
  auto* casings = engine::SceneObject::Create("Casings", root)->AddComponent<CasingsManager>();
  for (ShellCategory c : {ShellCategory::Large, ShellCategory::Small, ShellCategory::Revolver,
                          ShellCategory::Shotgun, ShellCategory::RPGProjectile}) {
    ShellMeta meta;
    meta.category = c;
    meta.templateObject = WeaponModels::BuildShell(c, &templates->transform());
    meta.initSize = SHELLS_INIT;
    casings->shellMetas.push_back(meta);
  }
  casings->simpleCasingMeta.clips = WeaponModels::BuildCasingClips();
  casings->simpleCasingMeta.initSize = CASINGS_INIT;
  casings->StartCasingsManager();
  // Start ignores this result; the holder stays in the scene as a child of root.
  return templates;
}
