#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/geometry/Rect.h"
#include "engine/ui/UIRect.h"

namespace engine {

class SceneObject;

// A drawing panel: the widgets below it (up to the next panel) are drawn together, ordered by the
// panel's depth first and the widgets' depths second. Its alpha fades all of them. With clipping, only
// the part of its widgets inside the clip region is drawn and touchable; the region is centred at
// clipCenter + clipOffset in the panel's own space. Softness is kept for callers but the edge is hard
// (a scissor).
class UIPanel : public UIRect {
 public:
  enum class Clipping { None, SoftClip };

  int depth() const { return _depth; }
  void SetDepth(int depth) { _depth = depth; }

  Clipping clipping() const { return _clipping; }
  void SetClipping(Clipping clipping) { _clipping = clipping; }
  // Centre (x, y) and size (z, w) of the clip region before the offset.
  glm::vec2 clipCenter() const { return _clipCenter; }
  glm::vec2 clipSize() const { return _clipSize; }
  void SetClipRegion(glm::vec2 center, glm::vec2 size) {
    _clipCenter = center;
    _clipSize = size;
  }
  glm::vec2 clipOffset() const { return _clipOffset; }
  void SetClipOffset(glm::vec2 offset) { _clipOffset = offset; }
  glm::vec2 clipSoftness() const { return _clipSoftness; }
  void SetClipSoftness(glm::vec2 softness) { _clipSoftness = softness; }

  // The clip rectangle in the panel's own space.
  Rect clipRect() const;
  // Whether a world point lies inside this panel's clip region and those of every clipping panel above.
  bool IsInsideClip(const glm::vec3& world) const;

  // The nearest panel on the object or above it, or null.
  static UIPanel* Find(const SceneObject* object);
  // The nearest panel above this one (not on its own object), or null.
  UIPanel* parentPanel() const;

 private:
  int _depth = 0;
  Clipping _clipping = Clipping::None;
  glm::vec2 _clipCenter{0.f};
  glm::vec2 _clipSize{0.f};
  glm::vec2 _clipOffset{0.f};
  glm::vec2 _clipSoftness{0.f};
};

}  // namespace engine
