#pragma once

#include "frame/VEComponent.h"

class PlayerProject;

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

// One row of a team list: skin icon, name, ping (or rank) sprite, the match's kills and deaths; the
// local player's row is framed.
class PanelPlayerTeam : public VEComponent {
 public:
  void InitVEComponent() override;
  // Nothing for null. The name is outside text and shows escaped.
  void SetAttachedPlayer(const PlayerProject* player);
  // Ranks 1 to 3 show "IconRank{rank}" in place of the ping sprite; others change nothing.
  void SetRank(int rank);

  engine::UILabel* labelName() const { return _labelName; }
  engine::UILabel* labelKills() const { return _labelKills; }
  engine::UILabel* labelBeKills() const { return _labelBeKills; }
  engine::UISprite* spriteSignal() const { return _spriteSignal; }
  engine::UISprite* highlight() const { return _highlight; }
  const PlayerProject* player() const { return _player; }

 private:
  engine::UITexture* _icon = nullptr;
  engine::UILabel* _labelName = nullptr;
  engine::UILabel* _labelKills = nullptr;
  engine::UILabel* _labelBeKills = nullptr;
  engine::UISprite* _spriteSignal = nullptr;
  engine::UISprite* _highlight = nullptr;
  int _depth = 0;
  const PlayerProject* _player = nullptr;
};
