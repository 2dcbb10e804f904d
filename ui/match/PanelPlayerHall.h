#pragma once

#include <string>
#include <string_view>

#include "engine/geometry/Rect.h"
#include "frame/VEComponent.h"

class PlayerProject;

namespace engine {
class UILabel;
class UISprite;
class UITexture;
class Widget;
}  // namespace engine

// One row of the hall list: skin icon, name with ping sprite, and the lifetime kills, deaths, wins and
// losses (the profile's for the local player, the received ones for a remote player).
class PanelPlayerHall : public VEComponent {
 public:
  void InitVEComponent() override;
  // Nothing for null. The name is outside text and shows escaped.
  void SetAttachedPlayer(const PlayerProject* player);
  // A framed cell of the row.
  engine::Widget* DoCreateSegment(engine::Widget* container, const engine::Rect& rect,
                                  const std::string& background);

  // The icon of the player's skin; unchanged when the skin is not known here.
  static void ShowSkinIcon(engine::UITexture* icon, const PlayerProject& player);

  engine::UILabel* labelName() const { return _labelName; }
  engine::UISprite* spriteSignal() const { return _spriteSignal; }
  engine::UILabel* labelKills() const { return _labelKills; }
  engine::UILabel* labelBeKills() const { return _labelBeKills; }
  engine::UILabel* labelWins() const { return _labelWins; }
  engine::UILabel* labelLoses() const { return _labelLoses; }

 private:
  engine::UILabel* DoCreateValue(engine::Widget* row, float from, float to, std::string_view color);

  engine::UITexture* _icon = nullptr;
  engine::UILabel* _labelName = nullptr;
  engine::UISprite* _spriteSignal = nullptr;
  engine::UILabel* _labelKills = nullptr;
  engine::UILabel* _labelBeKills = nullptr;
  engine::UILabel* _labelWins = nullptr;
  engine::UILabel* _labelLoses = nullptr;
  int _depth = 0;
};
