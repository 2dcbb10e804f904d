/*
 * Holds the sound catalogue as compile-time data, each row pairing a name and category with a
 * synthesis recipe and a variant number. The generator walks the rows in order, hands each to
 * Synthesise, encodes the result as a WAV file and then adds name, category and file name to the
 * manifest. Recipe and variant steer the synthesis alone and don't reach the manifest. Everything
 * is constant, so nothing has to be set up before use.
 */
#pragma once

#include <array>
#include <string_view>

// Every sound item the game plays, by the name its callers use, with its category and the recipe the
// generator synthesises it from. The generator writes one file per item and the manifest "Items.txt".
namespace sounds {

// Names the kind of sound, which several rows can share and which need not match the item's name:
// "aim-sound" is Draw with variant 1, and "Dust Ambience" is AmbienceWind. The values are
// implicit, so an enumerator inserted in the middle renumbers those after it.
enum class Recipe {
  Click,
  Close,
  Choose,
  Respawn,
  Error,
  Tab,
  Orb,
  Harp,
  Warning,
  Win,
  Finish,
  Headshot,
  Revenge,
  HitBody,
  Die,
  Impact,
  Explosion,
  NoAmmo,
  Casing,
  Shell,
  FlagTeam,
  FlagEnemy,
  FlagReturn,
  LegHitGround,
  Footstep,
  Pistol,
  Rifle,
  Smg,
  Shotgun,
  Sniper,
  Heavy,
  Launcher,
  KnifeSwing,
  Reload,
  Draw,
  AmbienceWind,
  AmbienceWar,
  AmbienceRainforest,
  AmbiencePark,
  AmbienceLobby,
  AmbienceHall,
  Waterfall,
};

// The views don't own their text, so they must refer to storage that outlives the item, as the
// string literals below do. The name becomes the file name, and name and category go into a
// tab-separated manifest line, so neither may contain a tab or line break; spaces, as in "Small
// Waterfall", are fine.
struct SoundItem {
  std::string_view name;
  std::string_view category;
  Recipe recipe;
  int variant;  // seeds the variation between items of one recipe
};

// Shared by the seven map rows, so code comparing a category with it uses the same spelling.
inline constexpr std::string_view AMBIENCE = "Ambience";

// The array's type and length are deduced from the rows, so each must be spelled as a SoundItem
// and a new one needs no count changed. Names must be unique: a repeated one would overwrite the
// earlier file and appear twice in the manifest. Rows sharing a recipe differ in variant, as
// "UIClick" with 0 and "click" with 1.
inline constexpr std::array SOUND_ITEMS = {
    SoundItem{"UIClick", "UI", Recipe::Click, 0},
    SoundItem{"UIClose", "UI", Recipe::Close, 0},
    SoundItem{"UIChoose", "UI", Recipe::Choose, 0},
    SoundItem{"UIRespawn", "UI", Recipe::Respawn, 0},
    SoundItem{"UIError", "UI", Recipe::Error, 0},
    SoundItem{"UITab", "UI", Recipe::Tab, 0},
    SoundItem{"UIOrb", "UI", Recipe::Orb, 0},
    SoundItem{"UIHarp", "UI", Recipe::Harp, 0},
    SoundItem{"UIWarning", "UI", Recipe::Warning, 0},
    SoundItem{"click", "UI", Recipe::Click, 1},
    SoundItem{"GameWin", "UI", Recipe::Win, 0},
    SoundItem{"GameFinish", "UI", Recipe::Finish, 0},
    SoundItem{"headshot", "UI", Recipe::Headshot, 0},
    SoundItem{"revage", "UI", Recipe::Revenge, 0},
    SoundItem{"HitBody1", "Effects", Recipe::HitBody, 1},
    SoundItem{"HitBody2", "Effects", Recipe::HitBody, 2},
    SoundItem{"HitBody3", "Effects", Recipe::HitBody, 3},
    SoundItem{"die1", "Effects", Recipe::Die, 1},
    SoundItem{"die2", "Effects", Recipe::Die, 2},
    SoundItem{"die3", "Effects", Recipe::Die, 3},
    SoundItem{"die4", "Effects", Recipe::Die, 4},
    SoundItem{"impact-1", "Effects", Recipe::Impact, 1},
    SoundItem{"impact-2", "Effects", Recipe::Impact, 2},
    SoundItem{"impact-3", "Effects", Recipe::Impact, 3},
    SoundItem{"impact-4", "Effects", Recipe::Impact, 4},
    SoundItem{"explosion-1", "Effects", Recipe::Explosion, 1},
    SoundItem{"explosion-2", "Effects", Recipe::Explosion, 2},
    SoundItem{"explosion-3", "Effects", Recipe::Explosion, 3},
    SoundItem{"explosion-4", "Effects", Recipe::Explosion, 4},
    SoundItem{"NoAmmo0", "Effects", Recipe::NoAmmo, 0},
    SoundItem{"casing-sound-1", "Effects", Recipe::Casing, 1},
    SoundItem{"casing-sound-2", "Effects", Recipe::Casing, 2},
    SoundItem{"casing-sound-3", "Effects", Recipe::Casing, 3},
    SoundItem{"casing-sound-4", "Effects", Recipe::Casing, 4},
    SoundItem{"casing-sound-5", "Effects", Recipe::Casing, 5},
    SoundItem{"shell-sound-1", "Effects", Recipe::Shell, 1},
    SoundItem{"shell-sound-2", "Effects", Recipe::Shell, 2},
    SoundItem{"shell-sound-3", "Effects", Recipe::Shell, 3},
    SoundItem{"shell-sound-4", "Effects", Recipe::Shell, 4},
    SoundItem{"team_taken", "Effects", Recipe::FlagTeam, 0},
    SoundItem{"enemy_taken", "Effects", Recipe::FlagEnemy, 0},
    SoundItem{"flag_return", "Effects", Recipe::FlagReturn, 0},
    SoundItem{"LegHitGround", "Effects", Recipe::LegHitGround, 0},
    SoundItem{"FootConcrete1", "Effects", Recipe::Footstep, 1},
    SoundItem{"FootConcrete2", "Effects", Recipe::Footstep, 2},
    // Weapon sounds, named by the weapon records' fire and reload settings.
    SoundItem{"fire-pistol", "Weapons", Recipe::Pistol, 0},
    SoundItem{"fire-rifle", "Weapons", Recipe::Rifle, 0},
    SoundItem{"fire-smg", "Weapons", Recipe::Smg, 0},
    SoundItem{"fire-shotgun", "Weapons", Recipe::Shotgun, 0},
    SoundItem{"fire-sniper", "Weapons", Recipe::Sniper, 0},
    SoundItem{"fire-heavy", "Weapons", Recipe::Heavy, 0},
    SoundItem{"fire-launcher", "Weapons", Recipe::Launcher, 0},
    SoundItem{"knife-swing", "Weapons", Recipe::KnifeSwing, 0},
    SoundItem{"reload-pistol", "Weapons", Recipe::Reload, 1},
    SoundItem{"reload-rifle", "Weapons", Recipe::Reload, 2},
    SoundItem{"reload-shotgun", "Weapons", Recipe::Reload, 3},
    SoundItem{"reload-heavy", "Weapons", Recipe::Reload, 4},
    SoundItem{"draw", "Weapons", Recipe::Draw, 0},
    SoundItem{"aim-sound", "Weapons", Recipe::Draw, 1},
    // Map ambiences.
    SoundItem{"Lobby Ambience", AMBIENCE, Recipe::AmbienceLobby, 0},
    SoundItem{"Hall Ambience", AMBIENCE, Recipe::AmbienceHall, 0},
    SoundItem{"War Ambience", AMBIENCE, Recipe::AmbienceWar, 0},
    SoundItem{"Dust Ambience", AMBIENCE, Recipe::AmbienceWind, 0},
    SoundItem{"Rainforest Ambience", AMBIENCE, Recipe::AmbienceRainforest, 0},
    SoundItem{"Park Ambience", AMBIENCE, Recipe::AmbiencePark, 0},
    SoundItem{"Small Waterfall", AMBIENCE, Recipe::Waterfall, 0},
};

}  // namespace sounds
