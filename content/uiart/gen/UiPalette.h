/*
 * Names the shared colours as compile-time constants, so that a change to one value recolours
 * whatever is painted with that name when the art is generated again.
 */
#pragma once

#include "content/blockart/gen/Rgba.h"

// The few colours every interface sprite is painted with, so that the set looks of one piece.
struct UiPalette {
  static constexpr Rgba OUTLINE = Rgba::Hex(0x151515);
  static constexpr Rgba WHITE = Rgba::Hex(0xF4F4F4);
  static constexpr Rgba LIGHT_GREY = Rgba::Hex(0xC6C6C6);
  static constexpr Rgba GREY = Rgba::Hex(0x8E8E8E);
  static constexpr Rgba DARK_GREY = Rgba::Hex(0x565656);
  static constexpr Rgba GREEN = Rgba::Hex(0x55D655);
  static constexpr Rgba DARK_GREEN = Rgba::Hex(0x2E8A2E);
  static constexpr Rgba YELLOW = Rgba::Hex(0xFFE04A);
  static constexpr Rgba GOLD = Rgba::Hex(0xE8A317);
  static constexpr Rgba ORANGE = Rgba::Hex(0xFF9A3A);
  static constexpr Rgba RED = Rgba::Hex(0xE2473F);
  static constexpr Rgba DARK_RED = Rgba::Hex(0x8E1F1F);
  static constexpr Rgba BLUE = Rgba::Hex(0x4D8FE8);
  static constexpr Rgba DARK_BLUE = Rgba::Hex(0x23408E);
  static constexpr Rgba BROWN = Rgba::Hex(0x8B5A2B);
  static constexpr Rgba SKIN = Rgba::Hex(0xE8B48A);
  // Alpha 0 is what PixelCanvas::Opaque takes for an unpainted cell, so a cell holding this colour
  // counts as clear.
  static constexpr Rgba CLEAR = {0, 0, 0, 0};
};
