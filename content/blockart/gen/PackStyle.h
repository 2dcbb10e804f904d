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
  float hueShift = 0;         // degrees
  float saturation = 1;       // multiplier
  float brightness = 1;       // multiplier
  float contrast = 1;         // around mid grey
  Rgba tint{};                // mixed in by tint.a
  int posterize = 0;          // colour levels per channel, 0 keeps them all
  float soften = 0;           // 0..1 mix of a 3x3 blur
  float bevel = 0;            // light top-left, dark bottom-right tile edges
  int outline = 0;            // pixels of dark outline around tiles and sprite silhouettes
  float outlineDark = 0.35f;  // the outline is the tile's own colour times this
  float inset = 0;            // a thin light line just inside the outline
  float folds = 0;            // paper creases across the tile
  float flat = 0;             // 0..1 mix toward the tile's mean colour: calm, clean surfaces
  float gradient = 0;  // light from the top of each tile down: +gradient at the top, -gradient at the bottom
  float corners = 0;   // tile units of rounded, shaded corners
  float seam = 0;      // a one-unit dark joint along the right and bottom edges (tiled floors)
  float dither = 0;    // strength of an ordered 4 x 4 dither before the colour levels
  // The pack icon: its backdrop, its ground, the blocks it shows and how it lays them out.
  Rgba skyTop{}, skyBottom{};
  Rgba ground{};
  int iconScene = 0;  // one of the icon layouts of the generator
  std::string_view iconBlocks[3] = {"grass_side", "stone", "planks_oak"};

  // The style of the pack with this id; the packs all differ.
  static const PackStyle& ForPack(std::string_view id);
};
