#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/mesh/Mesh.h"

// Extrudes a region of a picture into a thin item: front and back quads plus side faces around every
// opaque pixel.
class Dim2Builder {
 public:
  // Copies the picture once: pixel (x, y) at y * width + x, the bottom row first (y grows upwards like v).
  // A picture whose pixel count does not match its size is taken as empty.
  Dim2Builder(int width, int height, std::span<const glm::vec4> pixels);

  int _width;
  int _height;
  float _divWidth;
  float _divHeight;
  std::vector<glm::vec4> _pixels;

  // The mesh of the region with lower-left pixel (xMin, yMin) and size width x height, scale units per
  // 16 pixels of the whole picture. A region not inside the picture gives an empty mesh.
  std::unique_ptr<engine::Mesh> BuildItemMesh(int xMin, int yMin, int width, int height, float scale) const;

 private:
  bool IsOpaque(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x].a > 0.0f; }
};
