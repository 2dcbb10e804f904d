#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "effects/ParticleType.h"
#include "engine/core/ObjectHandle.h"
#include "engine/geometry/Rect.h"
#include "frame/VEComponent.h"

namespace engine {
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

// One particle: a pooled camera-facing quad that ticks at 20 Hz of real time, is drawn every frame
// between its last two tick positions, and returns itself to the pool when its age reaches its life.
class ParticleItem : public VEComponent {
 public:
  static constexpr double TICK = 0.05;
  static const std::array<glm::vec3, 4> _vertices;

  // What the quad turns its face to; held weakly, so a transform destroyed meanwhile reads as none.
  engine::Transform* faceTo() const;
  void faceTo(engine::Transform* value);
  engine::MeshRenderer* meshRenderer = nullptr;
  std::shared_ptr<engine::Mesh> _mesh;

  ParticleType _type = ParticleType::hugeexplosion;
  double _nextUpdateTime = 0;
  float _gravity = 0;
  bool _noClip = false;
  bool _isOnGround = false;
  glm::vec3 _motion{0.f};
  glm::vec3 _prevPos{0.f}, _thisPos{0.f}, _rawPos{0.f};
  glm::vec4 _prevColor{0.f}, _thisColor{1.f};
  float _prevScale = 0, _thisScale = 0, _rawScale = 0;
  int _particleAge = 0, _particleMaxAge = 0;
  int _bobTime = 0;

  void InitVEComponent() override;

  // Pictures: a cell of the small-cell grid, an explosion frame, or a random quarter of a block face.
  void SetTextureIndex(int index);
  void SetExplodeIndex(int index);
  void SetBlockFaceUvRect(const engine::Rect& rect);
  // The lower-left uv of the picture shown.
  glm::vec2 uvCorner() const;

  void SetupParticleForUse(ParticleType type, const glm::vec3& initPos, const glm::vec3& initMotion);
  void CommonSetup(const glm::vec3& initPos, const glm::vec3& initMotion);
  void UpdateParticle();
  void MoveEntity();
  // One frame: the tick when due, then scale, colour, position, facing and the end of life.
  void FrameStep();

 protected:
  void Update() override { FrameStep(); }

 private:
  engine::ObjectHandle _faceTo;

  void SetKind(ParticleType type, const glm::vec3& initPos, const glm::vec3& g);
  void SetUvRect(float u, float v, float w, float h);
  void Sheet(int k);
  void Drag(float f) { _motion *= f; }
  void Stuck(float prevY);
  void Ground();
};
