#pragma once

#include <glm/vec3.hpp>
#include <utility>

#include "world/BlockDirection.h"
#include "world/Box.h"
#include "world/CubeSide.h"
#include "world/Vector3i.h"

// Turns about the vertical axis by a BlockDirection: FORWARD keeps, RIGHT turns (x, z) to (z, -x) (a
// point about the cell's centre line x = z = 0.5), BACKWARD by half a turn, LEFT to (-z, x).
class BlockDirectionUtils {
 public:
  static glm::vec3 TransformBlockVertex(const glm::vec3& v, BlockDirection direction) {
    const glm::vec3 t = TransformVector(glm::vec3(v.x - 0.5f, v.y, v.z - 0.5f), direction);
    return {t.x + 0.5f, t.y, t.z + 0.5f};
  }

  // For glm::vec3 and Vector3i alike.
  template <class V>
  static constexpr V TransformVector(const V& v, BlockDirection direction) {
    switch (direction) {
      case BlockDirection::RIGHT:
        return {v.z, v.y, -v.x};
      case BlockDirection::BACKWARD:
        return {-v.x, v.y, -v.z};
      case BlockDirection::LEFT:
        return {-v.z, v.y, v.x};
      default:
        return v;
    }
  }

  // The centre turned as a vertex; x and z sizes swap on a quarter turn.
  static Box TransformBox(const Box& box, BlockDirection direction) {
    glm::vec3 size = box.size();
    if (direction == BlockDirection::RIGHT || direction == BlockDirection::LEFT) std::swap(size.x, size.z);
    return Box::CenterSize(TransformBlockVertex(box.center(), direction), size);
  }

  static constexpr CubeSide TransformCubeSide(CubeSide side, BlockDirection direction) {
    if (side == CubeSide::Top || side == CubeSide::Bottom) return side;
    return FromAngle((ToAngle(side) + DirectionAngle(direction)) % 360);
  }
  static constexpr CubeSide InvTransformCubeSide(CubeSide side, BlockDirection direction) {
    if (side == CubeSide::Top || side == CubeSide::Bottom) return side;
    return FromAngle((ToAngle(side) - DirectionAngle(direction) + 360) % 360);
  }

  static constexpr BlockDirection GetClockwiseDirection(BlockDirection d) {
    switch (d) {
      case BlockDirection::FORWARD:
        return BlockDirection::RIGHT;
      case BlockDirection::RIGHT:
        return BlockDirection::BACKWARD;
      case BlockDirection::BACKWARD:
        return BlockDirection::LEFT;
      default:
        return BlockDirection::FORWARD;
    }
  }
  static constexpr BlockDirection GetAnticlockwiseDirection(BlockDirection d) {
    switch (d) {
      case BlockDirection::FORWARD:
        return BlockDirection::LEFT;
      case BlockDirection::RIGHT:
        return BlockDirection::FORWARD;
      case BlockDirection::BACKWARD:
        return BlockDirection::RIGHT;
      default:
        return BlockDirection::BACKWARD;
    }
  }
  // True when one direction runs along z and the other along x.
  static constexpr bool IsIntersect(BlockDirection a, BlockDirection b) {
    return (AlongZ(a) && AlongX(b)) || (AlongX(a) && AlongZ(b));
  }

 private:
  static constexpr bool AlongZ(BlockDirection d) {
    return d == BlockDirection::FORWARD || d == BlockDirection::BACKWARD;
  }
  static constexpr bool AlongX(BlockDirection d) {
    return d == BlockDirection::RIGHT || d == BlockDirection::LEFT;
  }
  static constexpr int ToAngle(CubeSide side) {
    switch (side) {
      case CubeSide::Right:
        return 90;
      case CubeSide::Back:
        return 180;
      case CubeSide::Left:
        return 270;
      default:
        return 0;
    }
  }
  static constexpr int DirectionAngle(BlockDirection d) {
    const int i = static_cast<int>(d);
    return i < 4 ? i * 90 : 0;
  }
  static constexpr CubeSide FromAngle(int angle) {
    switch (angle) {
      case 270:
        return CubeSide::Left;
      case 180:
        return CubeSide::Back;
      case 90:
        return CubeSide::Right;
      default:
        return CubeSide::Front;
    }
  }
};
