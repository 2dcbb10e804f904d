#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

// The game's keyframed clips: the first-person breathing sway, the rest pose, the run bob of the camera
// and the walk bob of the weapon. Each animates its own object's local transform around the origin.
namespace AnimationsArt {

struct NamedClip {
  std::string resource;  // "Animations/Breath2": written as "<data>/Animations/Breath2.json"
  engine::AnimationClip clip;
};

std::vector<NamedClip> Clips();
// Writes every clip under dataDir; the resource names written, or none on a failed write.
std::vector<std::string> Generate(const std::filesystem::path& dataDir, bool* ok = nullptr);

}  // namespace AnimationsArt
