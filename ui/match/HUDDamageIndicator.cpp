/*
 * Turns a stored attack position into an arrow on screen. An update fades the sprite first, then
 * takes the horizontal offset from the local player, measures it against the camera's forward
 * direction and places the arrow around the centre.
 */
#include "ui/match/HUDDamageIndicator.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/match/HUDDamage.h"
#include "ui/panels/WidgetEx.h"

void HUDDamageIndicator::InitVEComponent() {
  VEComponent::InitVEComponent();
  indicatorSprite = WidgetEx::CreateSimpleSprite(_transform, HUDDamage::INDICATOR_LAYER, "DamageArrow");
  indicatorSprite->transform()->SetLocalScale(glm::vec3(SPRITE_SCALE));
}

void HUDDamageIndicator::CleanVEComponent() {
  VEComponent::CleanVEComponent();
  if (indicatorSprite != nullptr) indicatorSprite->SetAlpha(1.f);
}

void HUDDamageIndicator::UpdateIndicator() {
  indicatorSprite->SetAlpha(indicatorSprite->alpha() -
                            engine::Time::deltaTime() * HUDDamage::indicatorFadeSpeed);
  const auto* local = dynamic_cast<const LocalPlayer*>(PlayersManager::localPlayer);
  glm::vec3 dir = local != nullptr ? attackPosition - local->position() : glm::vec3(0.f);
  dir.y = 0.f;
  // Tested before normalizing, since a zero vector has no length to divide by. A missing local
  // player ends up here too, so `local` is not null below.
  _hasDirection = glm::dot(dir, dir) > 1e-8f;
  indicatorSprite->sceneObject()->SetActive(_hasDirection);
  if (!_hasDirection) return;
  dir = glm::normalize(dir);
  const engine::Transform* camera = local->mcTransform();
  const glm::vec3 f = camera != nullptr ? camera->forward() : local->forward();
  const float d = glm::dot(f, dir);
  const glm::vec3 c = glm::cross(f, dir);
  // Linear in the dot product: 0 ahead, 90 at the side, 180 behind.
  const float angle = 90.f * (1.f - d);
  const float roll = c.y > 0.f ? -angle : angle;  // to the right of the view: clockwise on screen
  localEuler({0.f, 0.f, roll});
  // The turned up vector uses the rotation set just above, so the order matters: a roll of -90
  // gives (150, 0), right of centre.
  localPosition(_transform->localRotation() * glm::vec3(0.f, RADIUS, 0.f));
}
