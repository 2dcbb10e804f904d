#pragma once

#include <map>
#include <string>

#include "effects/SkyBoxMaterial.h"

// The sky boxes by name, loaded once at start-up; the scene starts show one.
class SkyBoxesManager {
 public:
  static constexpr const char* CLEAN_SKY = "CleanSky";

  static inline std::map<std::string, SkyBoxMaterial> _skyBoxes;
  // The sky box shown last; empty before the first show.
  static inline std::string shown;

  // Loads "SkyBoxes/{0}/SkyBox" for every name; a missing or broken one is logged and filed with the
  // default gradient, so showing it still gives a sky.
  static void InitSkyBoxesManager();
  static void ShowSkyBox() { ShowSkyBox(CLEAN_SKY); }
  // The named sky box, or "CleanSky" for a name that is not filed.
  static void ShowSkyBox(const std::string& name);
  static void Reset() {
    _skyBoxes.clear();
    shown.clear();
  }
};
