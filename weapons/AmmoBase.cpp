/*
 * Runs the life of a shot: Fire places it and sets the time of its end, and Tick then steps it
 * until that time, a lost owner or a non-finite position ends it through OnAmmoDead.
 */
#include "weapons/AmmoBase.h"

#include <cmath>

#include "engine/core/Time.h"

void AmmoBase::CleanVEComponent() {
  VEComponent::CleanVEComponent();
  _owner = {};
  _hasOwner = false;
}

void AmmoBase::Fire(PlayerProject* owner, const glm::vec3& position, const glm::vec3& direction) {
  this->position(position);
  if (glm::length(direction) > 0.0f) forward(direction);
  _owner = owner;
  _hasOwner = owner != nullptr;
  _deadTime = static_cast<float>(engine::Time::time()) + _lifeTime;
}

void AmmoBase::Tick() {
  if (!active()) return;
  const glm::vec3 at = position();
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) {
    OnAmmoDead(true);
    return;
  }
  if (_hasOwner) {
    PlayerProject* who = owner();
    if (who == nullptr || !who->active()) {
      OnAmmoDead(true);
      return;
    }
  }
  const float now = static_cast<float>(engine::Time::time());
  if (now < _deadTime) OnAmmoUpdate();
  // OnAmmoUpdate may already have ended the flight on a hit, so active() is asked again to keep
  // OnAmmoDead from running twice.
  if (active() && static_cast<float>(engine::Time::time()) >= _deadTime) OnAmmoDead(true);
}
