#pragma once

#include <array>
#include <string_view>

// The sixteen colours of the coloured types, in category order: the texture-key suffix and the name.
struct BlockColour {
  std::string_view key;
  std::string_view name;
};

inline constexpr auto BLOCK_COLOURS = std::to_array<BlockColour>({
    {"white", "White"},
    {"orange", "Orange"},
    {"magenta", "Magenta"},
    {"light_blue", "Light Blue"},
    {"yellow", "Yellow"},
    {"lime", "Lime"},
    {"pink", "Pink"},
    {"gray", "Gray"},
    {"silver", "Silver"},
    {"cyan", "Cyan"},
    {"purple", "Purple"},
    {"blue", "Blue"},
    {"brown", "Brown"},
    {"green", "Green"},
    {"red", "Red"},
    {"black", "Black"},
});
