#pragma once

#include <string>

#include "weapons/WeaponEnums.h"

// What the held weapon tells the crosshair: its style, its spread (in the virtual screen's units), the
// reload ring's progress and the scope overlay. The head-up display draws from these.
struct WeaponCrosshair {
  static inline CrosshairCategory category = CrosshairCategory::None;
  static inline float spread = 0.0f;
  static inline float reloadingProgress = 0.0f;
  static inline std::string scopeSprite;  // empty: no scope

  // The shot rays' spread as a fraction of the screen height: none for the simple crosshair.
  static float ShotSpread() { return category == CrosshairCategory::Simple ? 0.0f : spread * 0.5f / 768.0f; }

  static void Reset() {
    category = CrosshairCategory::None;
    spread = 0.0f;
    reloadingProgress = 0.0f;
    scopeSprite.clear();
  }
};
