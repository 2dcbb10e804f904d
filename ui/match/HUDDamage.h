#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "frame/hud/HUDBase.h"

namespace engine {
class UISprite;
}
class HUDDamageIndicator;

// Where a hit came from: a full-screen splash and a pooled arrow toward the attacker, both fading out;
// and the hit shake of the camera with a body-hit sound.
class HUDDamage : public HUDBase {
 public:
  static constexpr int POOL_SIZE = 24;
  static constexpr int POOL_GROWTH = 4;
  // The most arrows the pool ever makes: past it, the oldest shown arrow is taken for the new hit.
  static constexpr int MAX_INDICATORS = 64;

  static inline HUDDamage* instance = nullptr;
  static inline int INDICATOR_LAYER = 801;
  static inline float splashFadeSpeed = 2.f;      // alpha per second
  static inline float indicatorFadeSpeed = 1.2f;  // alpha per second

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnPanelHUDActivated() override;
  void OnPanelHUDUpdated() override;

  void ShowDamage(const glm::vec3& attackPosition, bool showSplash, bool shake);

  engine::UISprite* damageSplash() const { return _damageSplash; }
  const std::vector<HUDDamageIndicator*>& shownIndicators() const { return _shownIndicators; }
  engine::Transform* indicatorsContainer() const { return _indicators; }

 protected:
  // The static is forgotten with the part (process end, tests).
  void OnDestroy() override;

 private:
  HUDDamageIndicator* TakeIndicator();
  void Release(HUDDamageIndicator* indicator);

  engine::UISprite* _damageSplash = nullptr;
  engine::Transform* _indicators = nullptr;
  std::vector<HUDDamageIndicator*> _shownIndicators;
};
