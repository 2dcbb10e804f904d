#pragma once

#include <filesystem>
#include <glm/vec4.hpp>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/render/Texture2D.h"

// The deterministic pictures and meshes of the world effects.
namespace effects_art {

// 256 x 512: the 16 x 16 grid of small cells in the upper half, the 4 x 4 explosion frames in the lower.
engine::Texture2D PaintParticleSheet();
// 256 x 256: every motive of the painting table in its rectangle, framed.
engine::Texture2D PaintPaintingAtlas();
// 64 x 64: soft white cloud texels.
engine::Texture2D PaintCloudTexture();
// Tile n (0..15) of the cloud layer: flat puffs in the x-y plane covering 0..TILE_SIZE on both axes.
engine::Mesh MakeCloudTile(int n);
inline constexpr float CLOUD_TILE_SIZE = 64.f;

// 256 x 64: the sun flare's four white sprites (glow, halo, ring, hexagon), and their list as
// engine::LensFlare::Load reads it ("Flares/Sun.png", "Flares/Sun.json").
engine::Texture2D PaintSunFlare();
std::string SunFlareElements();

// The clean sky: top and horizon colours.
inline constexpr glm::vec4 CLEAN_SKY_TOP{0.32f, 0.56f, 0.95f, 1.f};
inline constexpr glm::vec4 CLEAN_SKY_HORIZON{0.78f, 0.88f, 1.f, 1.f};

// Writes everything under the data folder; false when a file cannot be written.
bool WriteAll(const std::filesystem::path& dataDir);

}  // namespace effects_art
