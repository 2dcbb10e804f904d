/*
 * Reads a sky gradient from text, line by line, and succeeds only once both colours were found; a
 * repeated key overwrites the earlier one.
 */
#include "effects/SkyBoxMaterial.h"

#include <sstream>

std::optional<SkyBoxMaterial> SkyBoxMaterial::Parse(std::string name, const std::string& text) {
  SkyBoxMaterial sky;
  sky.name = std::move(name);
  bool top = false, horizon = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string key;
    glm::vec4 c{1.f};
    // Lines without a key and three numbers are skipped, not rejected. Alpha keeps its 1.
    if (!(fields >> key >> c.r >> c.g >> c.b)) continue;
    if (c.r < 0 || c.r > 1 || c.g < 0 || c.g > 1 || c.b < 0 || c.b > 1) return std::nullopt;
    if (key == "skyTop") {
      sky.skyTop = c;
      top = true;
    } else if (key == "skyHorizon") {
      sky.skyHorizon = c;
      horizon = true;
    }
  }
  if (!top || !horizon) return std::nullopt;
  return sky;
}
