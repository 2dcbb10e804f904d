#pragma once

#include <array>
#include <string_view>

// One motive of the painting atlas: its name and its rectangle in atlas texels (256 x 256, origin at the
// lower-left corner). One block is 16 texels.
struct PaintingMotive {
  std::string_view art;
  int posX, posY, width, height;
};

inline constexpr int PAINTING_ATLAS_SIZE = 256;

// In registration order: a motive's id is its index here.
inline constexpr std::array<PaintingMotive, 26> PAINTING_MOTIVES{{
    {"Kebab", 0, 240, 16, 16},          {"Aztec", 16, 240, 16, 16},       {"Alban", 32, 240, 16, 16},
    {"Aztec2", 48, 240, 16, 16},        {"Bomb", 64, 240, 16, 16},        {"Plant", 80, 240, 16, 16},
    {"Wasteland", 96, 240, 16, 16},     {"Wanderer", 0, 160, 16, 32},     {"Vossel", 16, 160, 16, 32},
    {"Pool", 0, 208, 32, 16},           {"Maltrine", 32, 208, 32, 16},    {"Sunset", 96, 208, 32, 16},
    {"Sea", 64, 208, 32, 16},           {"Creebet", 128, 208, 32, 16},    {"Match", 0, 96, 32, 32},
    {"Bust", 32, 96, 32, 32},           {"Stage", 64, 96, 32, 32},        {"Void", 96, 96, 32, 32},
    {"SkullAndRoses", 128, 96, 32, 32}, {"Wither", 160, 96, 32, 32},      {"Fighters", 0, 128, 64, 32},
    {"Skeleton", 192, 144, 64, 48},     {"Orrelbeck", 192, 96, 64, 48},   {"Pointer", 0, 0, 64, 64},
    {"Pigscene", 64, 0, 64, 64},        {"BurningSkull", 128, 0, 64, 64},
}};
