#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/geometry/Rect.h"
#include "engine/ui/TouchHandler.h"

namespace engine {

class UIPanel;

// Scrolls the content of a clipping panel on the same object by dragging: the object moves by the drag
// and the clip offset moves back by as much, so the clip region stays on screen while the content slides
// under it. The content (every widget below the object) is kept covering the clip region: content
// shorter than the region sits against its top (the content pivot), longer content cannot be dragged
// past its ends. Drags arrive on the object's own collider or through UIDragScrollView on the items.
class UIScrollView : public Component, public TouchHandler {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement() const { return _movement; }
  void SetMovement(Movement movement) { _movement = movement; }
  UIPanel* panel() const;
  bool isDragging() const { return _dragging; }
  // After a release the content glides on at the drag's speed, slowing down, until it stops or meets an
  // end. On by default.
  bool momentum() const { return _momentum; }
  void SetMomentum(bool momentum) { _momentum = momentum; }
  const glm::vec3& velocity() const { return _velocity; }  // units per second, in the parent's space

  // Moves the content by a distance in the parent's space, as a drag would (restricted to the movement
  // axes, then kept within bounds); the distance it really moved.
  glm::vec3 MoveRelative(glm::vec3 offset);
  // The box of every visible widget below the object, in the panel's space; empty at the origin if none.
  Rect Bounds() const;
  // Moves the content back inside the bounds rule above.
  void RestrictWithinBounds();
  // Back to the start: the content's top against the region's top.
  void ResetPosition();

  // A drag in interface units (as given by a touch event), from the object or one of its items.
  void Drag(const TouchEvent& touch);
  void Press(bool pressed);

  void OnPress(const TouchEvent& touch, bool pressed) override;
  void OnDrag(const TouchEvent& touch) override;

  static constexpr float MOMENTUM_DAMPING = 6.f;  // the glide's speed falls by e every 1/6 s
  static constexpr float MOMENTUM_STOP = 5.f;     // units per second below which it stops

 protected:
  void Update() override;

 private:
  void Shift(glm::vec3 offset);
  glm::vec3 Constrain(glm::vec3 offset) const;

  Movement _movement = Movement::Vertical;
  bool _dragging = false;
  bool _momentum = true;
  glm::vec3 _velocity{0.f};
};

// Put on scroll-view items (with their own colliders): their drags scroll the nearest scroll view above.
class UIDragScrollView : public Component, public TouchHandler {
 public:
  UIScrollView* scrollView() const;
  void SetScrollView(UIScrollView* scrollView) { _scrollView = scrollView; }

  void OnPress(const TouchEvent& touch, bool pressed) override;
  void OnDrag(const TouchEvent& touch) override;

 private:
  UIScrollView* _scrollView = nullptr;
};

}  // namespace engine
