#pragma once

#include <array>
#include <string_view>

// The seven on-screen controls; their names are also the stored-key suffixes and the widget names.
enum class ControlType { RPad = 0, DPad = 1, Sneak = 2, Dash = 3, Jump = 4, Attack = 5, Reload = 6 };

inline constexpr std::array<std::string_view, 7> CONTROL_TYPE_NAMES = {"RPad", "DPad",   "Sneak", "Dash",
                                                                       "Jump", "Attack", "Reload"};

inline std::string_view ControlTypeName(ControlType type) {
  return CONTROL_TYPE_NAMES[size_t(type)];
}

// The order both layouts are filled and walked in.
inline constexpr std::array<ControlType, 7> CONTROL_ORDER = {
    ControlType::RPad, ControlType::DPad,  ControlType::Attack, ControlType::Jump,
    ControlType::Dash, ControlType::Sneak, ControlType::Reload};
