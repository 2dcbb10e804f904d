#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "weapons/WeaponEnums.h"

// The authored settings groups nested in a weapon record. Plain data: every field is authored, and the
// defaults below are those of a record that leaves a field out.

struct MeleeSettings {
  bool isMelee = false;  // a knife: no ammunition, swing attacks
};

struct AimSettings {
  bool enableAim = false;
  float moveSpeed = 0;  // per second, between rest and aim positions
  glm::vec3 defaultPosition{0};
  glm::vec3 zoomPosition{0};
  float fovSpeed = 0;  // per second
  float zoomFov = 0;   // degrees, while aiming
};

struct AccuracySettings {
  CrosshairCategory category = CrosshairCategory::None;
  bool isSniper = false;  // aiming shows a scope in place of the weapon
  std::string scopeSprite;
  float showScopeTime = 0;
  float baseSpread = 0;
  float hipMaxSpread = 0;
  float aimMaxSpread = 0;  // the lowest aimed spread is 0.1
  float spreadIncrease = 0;
  float spreadDecrease = 0;  // per second
  float sizeMultiplier = 0;  // spread to crosshair size
};

struct GunPointSettings {
  std::string gunPointPath;
  std::string tpvGunPointPath;
  bool useMuzzleflash = false;
  MuzzleCategory category = MuzzleCategory::Pistols;
};

struct KickbackSettings {
  KickBackMode kickBackMode = KickBackMode::None;
  float kickBackAmountX = 0;  // KB_Auto: ranges of the random look kick
  float kickBackAmountY = 0;
  float kickAmount = 0;  // KB_Semi: the instant tilt
  float kickOffset = 0;
  float kbamount = 0;  // KB_ADW: the tilt and its duration
  float minOffset = 0;
  float maxoffset = 0;
  float kbtime = 0;
  float returnSpeed = 0;
};

struct ShootSettings {
  int maxClipsNum = 0;  // clips given by a refill
  int bulletsPerClip = 0;
  float damage = 0;
  bool byClips = false;
  bool automaticFire = false;
  float fireRate = 0;  // shots per second
  bool useShotgunSpread = false;
  int pellets = 6;
  bool projectileWeapon = false;
  float damageRange = 0;  // blast radius of the projectile
  ShellCategory projectileCategory = ShellCategory::Large;
  std::string currentProjectilePath;
  std::string tpvCurrentProjectilePath;
  float reloadTime = 0;
  bool grenade = false;
  float throwDelay = 0.15f;
  float hideGrenadeTimer = 0.75f;
  float showGrenadeTimer = 0.75f;
};

struct ReloadSettings {
  bool casingOnReload = false;
  float casingDelay = 0;
  std::vector<std::string> casingPointsPath;
  std::vector<std::string> tpvCasingPointsPath;
  float animationTime = 0;  // seconds of a reload
  CasingCategory category = CasingCategory::None;
  ShellCategory shellCategory = ShellCategory::Large;
  bool hasBulletInMag = false;
  std::vector<std::string> bulletsInMagPathes;
  float enableBulletTimer = 1.0f;
  bool usesInsert = false;  // cartridges go in one by one
};

// Sound item names.
struct SoundSettings {
  std::string drawSound;
  std::string fireSound;
  std::string reloadSound;
};

struct WeaponQuality {
  WeaponProperty property = WeaponProperty::Damage;
  float value = 0;  // 0..1, computed when the catalogue starts
};
