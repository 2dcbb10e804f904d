#pragma once

#include <glm/vec3.hpp>

#include "frame/VEComponent.h"

namespace engine {
class UISprite;
}

// One pooled damage arrow: on a circle of radius 150 around the screen centre, pointing toward where the
// attacker stood, following the player's turning and fading out.
class HUDDamageIndicator : public VEComponent {
 public:
  static constexpr float RADIUS = 150.f;
  static constexpr float SPRITE_SCALE = 1.6f;

  glm::vec3 attackPosition{0.f};
  engine::UISprite* indicatorSprite = nullptr;

  void InitVEComponent() override;
  // Alpha back to 1.
  void CleanVEComponent() override;
  // Fades by one frame and points toward the attacker. An attacker straight above or below (no
  // horizontal offset) gives no direction: the arrow is hidden until it has one.
  void UpdateIndicator();
  // Whether the arrow has a direction to show.
  bool hasDirection() const { return _hasDirection; }

 private:
  bool _hasDirection = false;
};
