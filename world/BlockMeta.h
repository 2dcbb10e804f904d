#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/geometry/Rect.h"
#include "world/BlockMaterial.h"
#include "world/CubeSide.h"

namespace engine {
class Mesh;
}

// One drawable variant of a block type; a cell's category picks it.
struct BlockMeta {
  uint8_t subId = 0;
  std::string name;
  // Atlas rectangles per face, in CubeSide order.
  std::array<engine::Rect, 6> faces{};
  int glow = 0;
  const engine::Mesh* sharedMesh = nullptr;
  BlockMaterial material = BlockMaterial::Diffuse;

  BlockMeta() = default;
  BlockMeta(uint8_t subId_, std::string name_) : subId(subId_), name(std::move(name_)) {}

  // Face setters, each for a group of faces; they chain.
  BlockMeta& unifiedFace(const engine::Rect& r) { return Set(r, 0, 1, 2, 3, 4, 5); }
  BlockMeta& sideFace(const engine::Rect& r) { return Set(r, 0, 1, 2, 3); }
  BlockMeta& frontBackFace(const engine::Rect& r) { return Set(r, 0, 1); }
  BlockMeta& rightLeftFace(const engine::Rect& r) { return Set(r, 2, 3); }
  BlockMeta& topBottomFace(const engine::Rect& r) { return Set(r, 4, 5); }
  BlockMeta& frontFace(const engine::Rect& r) { return Set(r, 0); }
  BlockMeta& backFace(const engine::Rect& r) { return Set(r, 1); }
  BlockMeta& rightFace(const engine::Rect& r) { return Set(r, 2); }
  BlockMeta& leftFace(const engine::Rect& r) { return Set(r, 3); }
  BlockMeta& topFace(const engine::Rect& r) { return Set(r, 4); }
  BlockMeta& bottomFace(const engine::Rect& r) { return Set(r, 5); }
  // The flat face and the edge of a pane.
  BlockMeta& faceFace(const engine::Rect& r) { return Set(r, 0); }
  BlockMeta& borderFace(const engine::Rect& r) { return Set(r, 1); }

  const engine::Rect& face(CubeSide side) const { return faces[static_cast<int>(side)]; }

 private:
  template <class... I>
  BlockMeta& Set(const engine::Rect& r, I... i) {
    ((faces[i] = r), ...);
    return *this;
  }
};
