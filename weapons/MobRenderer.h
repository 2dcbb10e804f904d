/*
 * Lays out the state of one body part and the calls that shape it. The container carries the pivot
 * and the visibility, while the angles are also kept here in radians, so the angle getters answer
 * from these fields and not from the container. The setters that return a reference can be chained
 * while a part is being built.
 */
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "frame/VEComponent.h"

class MobBase;
class RendererInstance;

// One part of a box model: a pivot object "C" under the character's root holding one or more textured
// boxes cut from the skin. Part coordinates are model units with y pointing down; angles are radians.
class MobRenderer {
 public:
  // Equals 180 / pi: 1.5707964 radians times this is 90 degrees.
  static constexpr float RAD_TO_DEG = 57.29578f;

  explicit MobRenderer(MobBase* mob) : MobRenderer(mob, 0, 0) {}
  MobRenderer(MobBase* mob, int offsetX, int offsetY);
  virtual ~MobRenderer() = default;

  // Null until assigned; isVisible dereferences it unchecked, so a part needs its container before
  // either form is called.
  VEComponent* container = nullptr;
  bool _mirror = false;
  bool _doubleSide = false;
  int _textureWidth = 0;
  int _textureHeight = 0;
  int _textureOffsetX = 0;
  int _textureOffsetY = 0;
  glm::vec3 _rotateAngleRad{0.0f};
  glm::vec3 _rotateAngleDeg{0.0f};

  RendererInstance* addBox(float x, float y, float z, int w, int h, int d) {
    return addBox(x, y, z, w, h, d, 0.0f);
  }
  RendererInstance* addBox(float x, float y, float z, int w, int h, int d, float inflate);

  MobRenderer& setTextureSize(int width, int height);
  MobRenderer& setTextureOffset(int x, int y);
  MobRenderer& setMirror() { return setMirror(true); }
  MobRenderer& setMirror(bool value);
  MobRenderer& setDoubleSide() { return setDoubleSide(true); }
  MobRenderer& setDoubleSide(bool value);
  // Sets the flag and returns nothing, so unlike setMirror it cannot stand in a chain.
  void mirror(bool value) { _mirror = value; }

  // Virtual because MobRendererCollision also measures its hit box here, from the first box of the
  // part. Add the boxes before setting the pivot, or there is nothing to measure.
  virtual void setRotationPoint(float x, float y, float z);
  float rotationPointX() const;
  void rotationPointX(float value);
  float rotationPointY() const;
  void rotationPointY(float value);
  float rotationPointZ() const;
  void rotationPointZ(float value);

  float rotateAngleX() const { return _rotateAngleRad.x; }
  void rotateAngleX(float value);
  float rotateAngleY() const { return _rotateAngleRad.y; }
  void rotateAngleY(float value);
  float rotateAngleZ() const { return _rotateAngleRad.z; }
  void rotateAngleZ(float value);

  bool isVisible() const { return container->active(); }
  void isVisible(bool value) { container->active(value); }

  void sharedMaterial(const std::shared_ptr<engine::Material>& material);
  // Every box of the part, inactive ones included.
  std::vector<RendererInstance*> boxes() const;

  void addChild(MobRenderer& child);
  void CopyFromMobRenderer(const MobRenderer& other);
  void CopyToMobRenderer(MobRenderer& other) const;
  void CopyToTransform(engine::Transform* target) const;

 private:
  void ApplyAngles();
};
