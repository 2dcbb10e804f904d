#pragma once

#include <optional>

#include "engine/core/Rect.h"

// Process-wide constants: the virtual interface screen (768 units high, as wide as the display's
// aspect ratio makes it, origin at its centre), the render layers and two world constants.
class VEConfiguration {
 public:
  static constexpr int ScreenHeight = 768;
  static constexpr float ScreenHeightF = 768.0f;
  // floor(768 x display width / display height), read once and kept for the process, also when
  // the display turns.
  static int ScreenWidth();
  static float ScreenWidthF() { return static_cast<float>(ScreenWidth()); }
  // (-width / 2, -384, width, 768), read once and kept.
  static engine::Rect ScreenRect();

  static constexpr int LayerParticles = 10;
  static constexpr int LayerSkyBox = 11;
  static constexpr int LayerScreenCapture = 12;
  static constexpr int LayerWeapons = 13;
  static constexpr int LayerTpvModels = 14;  // third-person models
  static constexpr int LayerPreview = 15;

  // The hide time a chunk renderer starts with and that every renderer of a shown map gets.
  static constexpr float occlusionLiveTime = 2.0f;
  // Whether maps are written and read with their chunk topology.
  static constexpr bool serializeTopology = false;

  // Forgets the kept screen values so that they are read again; for tests of other displays.
  static void ForgetScreenValues() {
    _ScreenWidth.reset();
    _ScreenRect.reset();
  }

 private:
  static inline std::optional<int> _ScreenWidth;
  static inline std::optional<engine::Rect> _ScreenRect;
};
