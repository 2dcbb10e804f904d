#pragma once

#include <glm/vec3.hpp>

#include "engine/core/WeakRef.h"
#include "frame/VEComponent.h"
#include "players/PlayerProject.h"

// Ammunition in flight: the flight clock and the player who fired it. Each frame it either steps or,
// once its time is up, dies. Instances are pooled; the owner is held weakly and cleared whenever the
// instance is cleaned, so a reused instance is never credited to the player of an earlier shot.
class AmmoBase : public VEComponent {
 public:
  float _lifeTime = 0.0f;
  float _gravity = 0.0f;
  float _deadTime = 0.0f;

  void CleanVEComponent() override;

  // Puts the ammunition at position, turned to fly along direction (any non-zero length), owned by owner
  // (none: a shot that only meets blocks), and starts its clock.
  virtual void Fire(PlayerProject* owner, const glm::vec3& position, const glm::vec3& direction);
  virtual void OnAmmoUpdate() = 0;
  virtual void OnAmmoDead(bool timeOut) = 0;

  // The owner, none for a shot without one or when the owner is gone.
  PlayerProject* owner() const { return _owner.Get(); }
  // One frame of flight; the engine calls it through Update, tests may call it directly.
  void Tick();

 protected:
  void Update() override { Tick(); }

  engine::WeakRef<PlayerProject> _owner;
  // Fired with an owner: when that owner is destroyed or put back in its pool the ammunition dies.
  bool _hasOwner = false;
};
