#pragma once

#include "engine/core/Component.h"

namespace engine {

// Anything of the interface tree that carries an alpha: widgets and panels. The alpha a widget is drawn
// with is its own times that of every UIRect on the objects above it.
class UIRect : public Component {
 public:
  // Below this effective alpha a widget is invisible and takes no touches.
  static constexpr float INVISIBLE_ALPHA = 0.001f;

  float alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  // The product of the alphas of every UIRect on this object and on the objects above it.
  float finalAlpha() const;
  // The nearest UIRect on an ancestor object (not on this object), or null.
  UIRect* parentRect() const;
  // The first UIRect on the object or its nearest ancestor that has one.
  static UIRect* Find(const SceneObject* object);

 private:
  float _alpha = 1.f;
};

}  // namespace engine
