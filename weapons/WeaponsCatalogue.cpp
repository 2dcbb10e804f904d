// The game's own weapon records. Balance lives here: the code reads these values, never constants of
// its own.
#include <utility>

#include "weapons/WeaponsManager.h"

namespace {

// These lists choose which bars a weapon shows and in what order. The values stay 0 until
// DoComputeQualities rates each record's own copy.
const std::vector<WeaponQuality> GUN_BARS = {{WeaponProperty::Damage},
                                             {WeaponProperty::Accuracy},
                                             {WeaponProperty::FireRate},
                                             {WeaponProperty::Capacity},
                                             {WeaponProperty::MoveSpeed}};
// Range stands in for accuracy here, because the launcher is rated by its blast.
const std::vector<WeaponQuality> LAUNCHER_BARS = {{WeaponProperty::Damage},
                                                  {WeaponProperty::Range},
                                                  {WeaponProperty::FireRate},
                                                  {WeaponProperty::Capacity},
                                                  {WeaponProperty::MoveSpeed}};
const std::vector<WeaponQuality> KNIFE_BARS = {{WeaponProperty::Damage}, {WeaponProperty::MoveSpeed}};

// The shared shape of a firearm; each record below sets what makes it differ.
WeaponMeta Gun(std::string name, WeaponCategory category, int subIndex, int price, WeaponRate rate) {
  // Holds what the guns share. The helpers below and the blocks in DefaultWeaponMetas then
  // overwrite single fields, so changes made to a record must come after this call.
  WeaponMeta meta;
  meta.name = std::move(name);
  meta.category = category;
  meta.subIndex = subIndex;
  meta.price = price;
  meta.rate = rate;
  meta.qualities = GUN_BARS;
  meta.tpvInitSize = 4;
  meta.tpvDeltaSize = 2;
  // Filled by position, so the order of the fields in AimSettings matters: aiming on, 8 per second
  // of movement, the rest and zoom positions, 90 per second of view change and a 50 degree aimed
  // view.
  meta.aimSettings = {true, 8.0f, {0.12f, -0.14f, 0.3f}, {0.0f, -0.08f, 0.2f}, 90.0f, 50.0f};
  meta.accuracySettings.category = CrosshairCategory::DynamicStyle1;
  meta.gunPointSettings = {"Model/GunPoint", "Model/GunPoint", true, MuzzleCategory::Rifles};
  // These paths have to match the names WeaponModels gives its parts. The launcher clears both
  // lists again.
  meta.reloadSettings.casingPointsPath = {"Model/Casing"};
  meta.reloadSettings.tpvCasingPointsPath = {"Model/Casing"};
  meta.reloadSettings.casingDelay = 0.05f;
  meta.soundSettings.drawSound = "draw";
  return meta;
}

// The multiplier of 1 leaves the crosshair size equal to the spread. It also makes aimMax alone
// decide the accuracy bar, which rates aimMaxSpread times sizeMultiplier.
void Spread(WeaponMeta& m, float base, float hipMax, float aimMax, float increase, float decrease) {
  m.accuracySettings.baseSpread = base;
  m.accuracySettings.hipMaxSpread = hipMax;
  m.accuracySettings.aimMaxSpread = aimMax;
  m.accuracySettings.spreadIncrease = increase;
  m.accuracySettings.spreadDecrease = decrease;
  m.accuracySettings.sizeMultiplier = 1.0f;
}

// The rate is in shots per second, so 5 means 0.2 seconds between shots. The clip size also feeds
// the capacity bar.
void Shoot(WeaponMeta& m, int clips, int perClip, float damage, float fireRate, bool automatic) {
  m.shootSettings.maxClipsNum = clips;
  m.shootSettings.bulletsPerClip = perClip;
  m.shootSettings.damage = damage;
  m.shootSettings.fireRate = fireRate;
  m.shootSettings.automaticFire = automatic;
  m.shootSettings.byClips = true;
}

// The reload time is written to two fields, one for the reload and one for the shooting settings.
// Set it through here so that the two cannot drift apart.
void Sounds(WeaponMeta& m, const char* fire, const char* reload, float reloadSeconds) {
  m.soundSettings.fireSound = fire;
  m.soundSettings.reloadSound = reload;
  m.reloadSettings.animationTime = reloadSeconds;
  m.shootSettings.reloadTime = reloadSeconds;
}

// Fills the fields of all the kick modes from the same x and y, so changing the mode of a record
// leaves no field unset. With x = 1 and y = 3, KB_Auto has ranges 1 and 3, KB_Semi a tilt of 3
// with offset 1, and KB_ADW a tilt of 3 with offsets from -1 to 1.
void Kick(WeaponMeta& m, KickBackMode mode, float x, float y, float returnSpeed) {
  m.kickbackSettings.kickBackMode = mode;
  m.kickbackSettings.kickBackAmountX = x;
  m.kickbackSettings.kickBackAmountY = y;
  m.kickbackSettings.kickAmount = y;
  m.kickbackSettings.kickOffset = x;
  m.kickbackSettings.kbamount = y;
  m.kickbackSettings.minOffset = -x;
  m.kickbackSettings.maxoffset = x;
  m.kickbackSettings.kbtime = 0.1f;
  m.kickbackSettings.returnSpeed = returnSpeed;
}

// Bare hands are a record like the others and enter the quality scales too. Their zero damage,
// spread, fire rate and capacity hold the low end of those scales at 0.
WeaponMeta Blank() {
  WeaponMeta m;
  m.name = "Hands";
  m.category = WeaponCategory::Blank;
  m.meleeSettings.isMelee = true;
  m.tpvInitSize = 2;
  m.tpvDeltaSize = 2;
  m.soundSettings.drawSound = "draw";
  return m;
}

// Leaves the clip counts at 0, as a knife has no ammunition. The fire rate and damage still count
// in the bars.
WeaponMeta Knife() {
  WeaponMeta m;
  m.name = "Knife";
  m.category = WeaponCategory::Others;
  m.rate = WeaponRate::OneStar;
  m.qualities = KNIFE_BARS;
  m.meleeSettings.isMelee = true;
  m.shootSettings.damage = 50.0f;
  m.shootSettings.fireRate = 2.0f;
  m.accuracySettings.category = CrosshairCategory::Simple;
  m.tpvInitSize = 4;
  m.tpvDeltaSize = 2;
  // By position: draw, fire, reload. The swing takes the place of the fire sound.
  m.soundSettings = {"draw", "knife-swing", ""};
  return m;
}

}  // namespace

// A record's id follows from its category and subIndex, and loadout slots store that id. Changing
// either for an existing weapon makes stored loadouts point elsewhere, and a repeated pair hides
// the later record from look-ups.
std::vector<WeaponMeta> WeaponsManager::DefaultWeaponMetas() {
  std::vector<WeaponMeta> all;
  all.push_back(Blank());

  {  // the starting sidearm
    WeaponMeta m = Gun("Warden 9", WeaponCategory::Pistols, 1, 0, WeaponRate::OneStar);
    // A refill sets the slot's counters to 6 clips and 12 rounds in the current clip.
    Shoot(m, 6, 12, 18.0f, 5.0f, false);
    Spread(m, 0.6f, 2.5f, 0.8f, 0.6f, 4.0f);
    Kick(m, KickBackMode::KB_Semi, 0.4f, 1.2f, 6.0f);
    m.gunPointSettings.category = MuzzleCategory::Pistols;
    m.reloadSettings.shellCategory = ShellCategory::Small;
    m.decreaseMoveSpeed = 0.0f;
    Sounds(m, "fire-pistol", "reload-pistol", 1.4f);
    all.push_back(std::move(m));
  }
  {
    WeaponMeta m = Gun("Thorn Revolver", WeaponCategory::Pistols, 2, 400, WeaponRate::TwoStars);
    Shoot(m, 5, 6, 34.0f, 2.0f, false);
    Spread(m, 0.5f, 3.0f, 0.6f, 1.2f, 3.0f);
    Kick(m, KickBackMode::KB_Semi, 0.8f, 2.5f, 4.0f);
    m.gunPointSettings.category = MuzzleCategory::Pistols;
    m.reloadSettings.shellCategory = ShellCategory::Revolver;
    m.reloadSettings.casingOnReload = true;
    m.decreaseMoveSpeed = 0.02f;
    Sounds(m, "fire-pistol", "reload-pistol", 2.2f);
    all.push_back(std::move(m));
  }
  {
    WeaponMeta m = Gun("Hornet SMG", WeaponCategory::Rifles, 1, 600, WeaponRate::TwoStars);
    // 13 shots per second is the highest rate here, so this weapon sets the top of the fire rate
    // scale.
    Shoot(m, 5, 30, 12.0f, 13.0f, true);
    Spread(m, 1.0f, 4.0f, 1.5f, 0.35f, 5.0f);
    Kick(m, KickBackMode::KB_Auto, 0.3f, 0.6f, 8.0f);
    m.reloadSettings.shellCategory = ShellCategory::Small;
    m.decreaseMoveSpeed = 0.05f;
    Sounds(m, "fire-smg", "reload-rifle", 1.8f);
    all.push_back(std::move(m));
  }
  {
    WeaponMeta m = Gun("Ridge Shotgun", WeaponCategory::Rifles, 2, 800, WeaponRate::TwoStars);
    Shoot(m, 4, 6, 9.0f, 1.2f, false);
    m.shootSettings.useShotgunSpread = true;
    // The damage bar rates the 9 set above and takes no account of the pellet count.
    m.shootSettings.pellets = 8;
    // The aimed maximum of 2.5 is the widest in the catalogue, which puts this gun at the bottom
    // of the accuracy bar.
    Spread(m, 2.5f, 4.5f, 2.5f, 1.5f, 3.0f);
    Kick(m, KickBackMode::KB_ADW, 1.0f, 3.0f, 4.0f);
    m.gunPointSettings.category = MuzzleCategory::Shotguns;
    m.reloadSettings.shellCategory = ShellCategory::Shotgun;
    m.reloadSettings.usesInsert = true;
    m.decreaseMoveSpeed = 0.1f;
    Sounds(m, "fire-shotgun", "reload-shotgun", 3.0f);
    all.push_back(std::move(m));
  }
  {
    WeaponMeta m = Gun("Longbow Sniper", WeaponCategory::Rifles, 3, 1200, WeaponRate::ThreeStars);
    Shoot(m, 4, 5, 95.0f, 0.8f, false);
    Spread(m, 3.0f, 6.0f, 0.1f, 3.0f, 2.0f);
    Kick(m, KickBackMode::KB_Semi, 0.6f, 4.0f, 3.0f);
    m.accuracySettings.isSniper = true;
    m.accuracySettings.scopeSprite = "Scope";
    m.accuracySettings.showScopeTime = 0.25f;
    // Replaces the 50 degrees from Gun. A 20 degree view magnifies about 2.6 times as much, tan 25
    // over tan 10.
    m.aimSettings.zoomFov = 20.0f;
    m.decreaseMoveSpeed = 0.15f;
    Sounds(m, "fire-sniper", "reload-rifle", 2.6f);
    all.push_back(std::move(m));
  }
  {  // the starting rifle
    WeaponMeta m = Gun("Falcon Rifle", WeaponCategory::Rifles, 4, 0, WeaponRate::TwoStars);
    Shoot(m, 4, 30, 22.0f, 9.0f, true);
    Spread(m, 0.8f, 3.5f, 1.0f, 0.45f, 4.5f);
    Kick(m, KickBackMode::KB_Auto, 0.35f, 0.9f, 7.0f);
    m.reloadSettings.shellCategory = ShellCategory::Large;
    m.decreaseMoveSpeed = 0.08f;
    Sounds(m, "fire-rifle", "reload-rifle", 2.0f);
    all.push_back(std::move(m));
  }
  {
    WeaponMeta m = Gun("Bastion LMG", WeaponCategory::Heavies, 1, 1500, WeaponRate::ThreeStars);
    // The largest clip of the catalogue, so it sets the top of the capacity scale.
    Shoot(m, 3, 100, 20.0f, 10.0f, true);
    Spread(m, 1.5f, 5.0f, 2.0f, 0.4f, 3.5f);
    Kick(m, KickBackMode::KB_Auto, 0.5f, 1.1f, 5.0f);
    m.gunPointSettings.category = MuzzleCategory::Heavies;
    m.decreaseMoveSpeed = 0.25f;
    Sounds(m, "fire-heavy", "reload-heavy", 4.0f);
    all.push_back(std::move(m));
  }
  {
    WeaponMeta m = Gun("Comet Launcher", WeaponCategory::Heavies, 2, 2000, WeaponRate::ThreeStars);
    m.qualities = LAUNCHER_BARS;
    Shoot(m, 3, 1, 90.0f, 0.6f, false);
    m.shootSettings.projectileWeapon = true;
    // The only blast radius in the catalogue, so it is also the maximum that the range bars are
    // measured against.
    m.shootSettings.damageRange = 6.0f;
    m.shootSettings.projectileCategory = ShellCategory::RPGProjectile;
    m.shootSettings.currentProjectilePath = "Model/Rocket";
    m.shootSettings.tpvCurrentProjectilePath = "Model/Rocket";
    // Takes back the casing points that Gun set, so no casing place is named for the launcher.
    m.reloadSettings.casingPointsPath.clear();
    m.reloadSettings.tpvCasingPointsPath.clear();
    Spread(m, 1.0f, 3.0f, 0.5f, 2.0f, 2.0f);
    Kick(m, KickBackMode::KB_ADW, 1.5f, 5.0f, 2.5f);
    m.gunPointSettings.category = MuzzleCategory::Heavies;
    m.accuracySettings.category = CrosshairCategory::Simple;
    m.decreaseMoveSpeed = 0.3f;
    Sounds(m, "fire-launcher", "reload-heavy", 3.5f);
    all.push_back(std::move(m));
  }
  all.push_back(Knife());
  return all;
}
