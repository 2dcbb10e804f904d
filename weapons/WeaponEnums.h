#pragma once

// The enumerations of the weapon records, each valued in order from 0.

// The thousands digit of a weapon id; the loadout screen lists weapons by it.
enum class WeaponCategory { Blank, Pistols, Rifles, Heavies, Others };

// Star rating shown with the weapon.
enum class WeaponRate { OneStar, TwoStars, ThreeStars };

// Which stats bar a WeaponQuality is.
enum class WeaponProperty { Damage, Accuracy, FireRate, Capacity, MoveSpeed, Range };

// Crosshair style: DynamicStyle1 follows the spread, Reloading is the reload ring.
enum class CrosshairCategory { None, Simple, DynamicStyle1, Reloading };

// Muzzle flash family.
enum class MuzzleCategory { Pistols, Rifles, Heavies, Shotguns };

// Recoil model.
enum class KickBackMode { None, KB_Auto, KB_Semi, KB_ADW };

// Ejected shell model and projectile body.
enum class ShellCategory { Large, Small, Revolver, Shotgun, RPGProjectile };

// Casing style; nothing reads it.
enum class CasingCategory { None, Simple };
