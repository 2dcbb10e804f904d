#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>

// A sky box as the scene draws it: the gradient from the horizon to the top.
struct SkyBoxMaterial {
  std::string name;
  glm::vec4 skyTop{0.35f, 0.55f, 0.9f, 1.f};
  glm::vec4 skyHorizon{0.75f, 0.85f, 1.f, 1.f};

  // Reads the lines "skyTop\tR G B" and "skyHorizon\tR G B" (channels 0..1); none when either is missing
  // or malformed.
  static std::optional<SkyBoxMaterial> Parse(std::string name, const std::string& text);
};
