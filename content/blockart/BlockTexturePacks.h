#pragma once

#include <array>
#include <string_view>

// The texture packs shipped with the game, in the order the pack screen lists them. `name` is also the
// folder of the pack's files: "BlockAtlas/{name}/Texture.png" and "BlockAtlas/{name}/Icon.png".
struct BlockTexturePackInfo {
  std::string_view id;
  std::string_view name;
  int resolution;  // pixels per tile edge
  int price;       // coins; 0 is free
};

inline constexpr auto BLOCK_TEXTURE_PACKS = std::to_array<BlockTexturePackInfo>({
    {"pi", "Sprite - Pixel World", 16, 0},
    {"dc", "Zuzur Arar Orerora Rora", 32, 0},
    {"pb", "Bold Outline", 32, 300},
    {"pc", "Pure Classic", 16, 200},
    {"pa", "Paper Fold", 16, 200},
    {"cm", "Cartoon Cubes", 16, 200},
    {"dh", "Dream Of Skies", 16, 200},
    {"dl", "Meadow Bloom", 16, 200},
    {"cc", "Soft Cartoon", 16, 200},
    {"jc", "Joli Blocks", 16, 200},
    {"bc", "Fine Blocks", 16, 200},
    {"mc", "Modern Blocks", 16, 200},
    {"op", "Tidy Pack", 16, 200},
    {"cl", "Cloud Blocks", 16, 200},
});
