#pragma once

namespace engine {

// An axis-aligned rectangle: lower-left corner (x, y), width and height.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
