#pragma once

#include <string>

#include "network/GameMode.h"

namespace engine {
class UISprite;
}

// One row of the room wizard's mode page: the mode, its name, its atlas icon, its description (colour
// markup) and the row's status sprite.
struct GameModeInstance {
  GameMode mode = GameMode::Team;
  std::string name;
  std::string sprite;
  std::string description;
  engine::UISprite* status = nullptr;
};
