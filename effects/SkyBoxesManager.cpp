/*
 * Fills a map of sky boxes by name at start-up, then copies the chosen gradient into the render
 * settings on each show.
 */
#include "effects/SkyBoxesManager.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/FileBytes.h"
#include "engine/storage/Paths.h"

void SkyBoxesManager::InitSkyBoxesManager() {
  for (const char* name : {CLEAN_SKY}) {
    const std::string path = std::string("SkyBoxes/") + name + "/SkyBox";
    const auto bytes = engine::FileBytes::Read(engine::Paths::DataDir() / (path + ".txt"), 4096);
    std::optional<SkyBoxMaterial> sky;
    if (bytes) sky = SkyBoxMaterial::Parse(name, std::string(bytes->begin(), bytes->end()));
    // An unreadable file and a text that Parse rejects both end here, so every name gets an entry.
    if (!sky) {
      engine::Log::Warning("SkyBoxesManager", "The sky box: " + path + " doesn't exist or is invalid.");
      sky = SkyBoxMaterial{name};
    }
    _skyBoxes[name] = *sky;
  }
}

void SkyBoxesManager::ShowSkyBox(const std::string& name) {
  auto found = _skyBoxes.find(name);
  if (found == _skyBoxes.end()) found = _skyBoxes.find(CLEAN_SKY);
  if (found == _skyBoxes.end()) return;  // not initialised: the scene keeps its sky
  engine::RenderSettings::skyTop = found->second.skyTop;
  engine::RenderSettings::skyHorizon = found->second.skyHorizon;
  // Stores the key that was found, not the name asked for: after a fallback it reads "CleanSky".
  shown = found->first;
}
