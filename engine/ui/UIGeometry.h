#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// What a widget draws: a triangle list in the widget's own space (interface units), with texture
// coordinates and colours per vertex. The renderer moves it into the root's space and batches it.
struct UIGeometry {
  std::vector<glm::vec2> positions;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;

  void Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
  }
  bool empty() const { return positions.empty(); }

  void AddTriangle(const glm::vec2 p[3], const glm::vec2 uv[3], const glm::vec4& color) {
    for (int i = 0; i < 3; ++i) {
      positions.push_back(p[i]);
      uvs.push_back(uv[i]);
      colors.push_back(color);
    }
  }
  // An axis-aligned quad from min to max with the texture rectangle uvMin..uvMax.
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color) {
    if (max.x <= min.x || max.y <= min.y) return;
    const glm::vec2 a[3] = {min, {min.x, max.y}, max};
    const glm::vec2 ua[3] = {uvMin, {uvMin.x, uvMax.y}, uvMax};
    const glm::vec2 b[3] = {min, max, {max.x, min.y}};
    const glm::vec2 ub[3] = {uvMin, uvMax, {uvMax.x, uvMin.y}};
    AddTriangle(a, ua, color);
    AddTriangle(b, ub, color);
  }
};

}  // namespace engine
