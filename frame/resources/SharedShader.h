#pragma once

#include <optional>
#include <string>

#include "engine/render/GraphicsDevice.h"

// A shader the screens and world parts share, by name, with the engine program that draws it; no
// program when the engine has none for it yet (its users then draw without the effect).
struct SharedShader {
  std::string name;
  std::optional<engine::ShaderKind> kind;

  bool available() const { return kind.has_value(); }
};
