#pragma once

#include <cstdint>
#include <string_view>

#include "content/blockart/gen/Rgba.h"

// How one texture pack draws: the tile painters read the surface settings, the style pass the finish.
struct PackStyle {
  std::string_view id;
  uint32_t seed = 1;
  // Surface.
  float noise = 1.0f;  // strength of grain and mottling
  int grain = 1;       // pixels per noise cell: 2 gives a chunkier look
  int detail = 3;      // octaves of mottling
  // Finish.
  float hueShift = 0;    // degrees
  float saturation = 1;  // multiplier
  float brightness = 1;  // multiplier
  float contrast = 1;    // around mid grey
  Rgba tint{};           // mixed in by tint.a
  int posterize = 0;     // colour levels per channel, 0 keeps them all
  float soften = 0;      // 0..1 mix of a 3x3 blur
  float bevel = 0;       // light top-left, dark bottom-right tile edges
  int outline = 0;       // pixels of dark outline around tiles and sprite silhouettes
  float outlineDark = 0.35f;
  float inset = 0;  // a thin light line just inside the outline
  float folds = 0;  // paper creases across the tile
  // The pack icon's backdrop.
  Rgba skyTop{}, skyBottom{};

  // The style of the pack with this id; the packs all differ.
  static const PackStyle& ForPack(std::string_view id);
};
