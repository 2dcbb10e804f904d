#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Widget;

// The touch area of an interface object: a box in the object's own space (only x and y count). An
// object with one takes the touches that land in it and shields whatever lies under it.
class UIBoxCollider : public Component {
 public:
  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& center) { _center = center; }
  const glm::vec3& size() const { return _size; }
  void SetSize(const glm::vec3& size) { _size = size; }
  // Centres the box on the object's widget rectangle and gives it the widget's size (depth 0).
  void FitToWidget();

  // Whether a world point falls in the box (on the object's plane).
  bool Contains(const glm::vec3& world) const;
  // The widget on this object or above it, whose depth and visibility the collider takes.
  Widget* widget() const;

 private:
  glm::vec3 _center{0.f};
  glm::vec3 _size{0.f};
};

}  // namespace engine
