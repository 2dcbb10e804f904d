#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
class UIRoot;

// What the interface's event system knows about the touch being handled.
struct TouchEvent {
  int touchId = 0;
  glm::vec2 position{0.f};         // screen pixels, origin lower left
  glm::vec2 delta{0.f};            // pixels since the previous event of this touch
  glm::vec2 virtualDelta{0.f};     // the same in units of the virtual interface screen
  glm::vec3 worldPosition{0.f};    // the touch point on the plane of the root it was pressed on
  UIRoot* root = nullptr;          // the root whose widget took the press
  SceneObject* pressed = nullptr;  // the object that took the press, if any
};

// A component that wants the touches of its object implements this (besides deriving from Component).
// The event system calls every enabled handler on the object a touch hits:
//   OnPress(true) when a touch goes down on it, OnPress(false) when that touch lifts (wherever it is);
//   OnDrag for every movement of a touch pressed on it, after it moved past the drag threshold;
//   OnClick when the touch lifts over the object it pressed, without having travelled past the click
//   threshold; OnSelect when it becomes (or stops being) the selected object, that is the last one
//   pressed; OnSubmit when the Return key goes down while it is selected.
class TouchHandler {
 public:
  virtual ~TouchHandler() = default;
  virtual void OnPress(const TouchEvent& touch, bool pressed) {
    (void)touch;
    (void)pressed;
  }
  virtual void OnDrag(const TouchEvent& touch) { (void)touch; }
  virtual void OnClick(const TouchEvent& touch) { (void)touch; }
  virtual void OnSelect(bool selected) { (void)selected; }
  virtual void OnSubmit() {}
};

}  // namespace engine
