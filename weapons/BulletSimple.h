#pragma once

#include <memory>

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "weapons/AmmoCollisionFirst.h"

// The fast bullet of every gun and every shotgun pellet: 350 units per second for 0.4 s, a thin tracer
// shown from its first step on, impact dust where it meets a block.
class BulletSimple : public AmmoCollisionFirst {
 public:
  static constexpr float SPEED = 350.0f;
  static constexpr float LIFE_TIME = 0.4f;
  static constexpr float GRAVITY = 0.1f;
  static constexpr const char* TRACE_MATERIAL = "Ammos/BulletTrace";

  static constexpr float TRACER_TURN_COS = 0.99996f;  // about half a degree

  engine::Transform* _tracer = nullptr;
  glm::vec3 _tracerDirection{0.0f, 0.0f, 1.0f};

  // Shared by all simple bullets, built on first use.
  static inline std::shared_ptr<engine::Mesh> _traceMesh;
  static inline std::shared_ptr<engine::Material> _traceMaterial;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnAmmoUpdate() override;
  void OnAmmoDead(bool timeOut) override;
  void OnHitWorldBlock(const Raycast& hit) override;

  bool tracerShown() const;
  // The tracer box: 0.03 x 0.03 x 1 along the bullet's forward axis, centred on it.
  static std::shared_ptr<engine::Mesh> BuildTraceMesh();
  // The tracer's material, "Ammos/BulletTrace".
  static std::shared_ptr<engine::Material> BuildTraceMaterial();
  static void ResetShared();
};
