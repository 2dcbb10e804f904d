/*
 * Names the kinds of particle that spawners ask for, numbered from 0 to 38 without gaps, so a
 * value can serve directly as an index.
 */
#pragma once

#include <cstdint>

// The particle kinds; the value is the kind's number.
enum class ParticleType : uint8_t {
  hugeexplosion = 0,
  largeexplode = 1,
  fireworksSpark = 2,
  bubble = 3,
  suspended = 4,
  depthsuspend = 5,
  townaura = 6,
  crit = 7,
  magicCrit = 8,
  smoke = 9,
  mobSpell = 10,
  spell = 11,
  instantSpell = 12,
  note = 13,
  portal = 14,
  enchantmenttable = 15,
  explode = 16,
  flame = 17,
  lava = 18,
  footstep = 19,
  splash = 20,
  largesmoke = 21,
  cloud = 22,
  reddust = 23,
  snowballpoof = 24,
  dripWater = 25,
  dripLava = 26,
  snowshovel = 27,
  slime = 28,
  heart = 29,
  wake = 30,
  mobSpellAmbient = 31,
  angryVillager = 32,
  happyVillager = 33,
  witchMagic = 34,
  bulletHole = 35,
  blockCrack = 36,
  blockDust = 37,
  blood = 38,
};

// One more than the last value, blood = 38; a kind added at the end must raise it too.
inline constexpr int PARTICLE_TYPE_COUNT = 39;
