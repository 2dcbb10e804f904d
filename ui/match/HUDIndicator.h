#pragma once

#include <string>
#include <vector>

#include "engine/ui/Tween.h"
#include "frame/hud/HUDBase.h"

namespace engine {
class UISprite;
}

// The kill-event icons (head shot, revenge): a centred row 160 above the screen centre that grows, holds
// and shrinks away over 2.1 s.
class HUDIndicator : public HUDBase {
 public:
  static constexpr int SPRITE_COUNT = 8;
  static constexpr float ROW_Y = 160.f;

  static inline HUDIndicator* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnPanelHUDActivated() override { StopIndicators(); }
  void OnPanelHUDDeActivated() override { StopIndicators(); }

  // Atlas sprite names; past eight they are dropped.
  void ShowIndicators(const std::vector<std::string>& names);

  engine::Transform* container() const { return _container; }
  const std::vector<engine::UISprite*>& sprites() const { return _sprites; }
  bool isAnimating() const { return bool(_sequence) && _sequence.IsRunning(); }

 protected:
  void OnDestroy() override;

 private:
  // Kills the running animation without its end, scale back to 1, every icon hidden.
  void StopIndicators();

  engine::Transform* _container = nullptr;
  std::vector<engine::UISprite*> _sprites;
  engine::Tween _sequence;
};
