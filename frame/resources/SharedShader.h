#pragma once

#include <optional>
#include <string>

#include "engine/render/GraphicsDevice.h"

// A shader the screens and world parts share, by name, with the engine program that draws it: a
// material program (`kind`) or an image effect the engine runs on a camera (`imageEffect`, the blur).
// Neither: the engine has no program for it yet, and its users draw without the effect.
struct SharedShader {
  std::string name;
  std::optional<engine::ShaderKind> kind;
  bool imageEffect = false;

  bool available() const { return kind.has_value() || imageEffect; }
};
