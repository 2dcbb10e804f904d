#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

// The built-in character skins, painted from a few colours: player skins in both layouts, the zombie,
// capes and the two team banners. Deterministic, so every build ships the same pictures.
namespace skins_art {

struct NamedSkin {
  std::string kind;  // "Player", "Cape", "Banner", "Zombie"
  std::string name;  // the file name without ".png"
  engine::Texture2D image;
};

std::vector<NamedSkin> PaintAll();
// Writes every skin as "Mobs/DefaultSkins/{kind}/{name}.png" under the data folder.
bool WriteAll(const std::filesystem::path& dataFolder);

}  // namespace skins_art
