#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "frame/VEComponent.h"

// The name tag over a player: the name on a dim plate and a team icon, laid out in virtual-screen units
// at a scale of 0.006 and turned toward the viewer about the vertical axis only.
class PlayerHud : public VEComponent {
 public:
  static constexpr float SCALE = 0.006f;
  static constexpr float MAX_LABEL_WIDTH = 200.0f;
  static constexpr float FONT_SIZE = 26.0f;

  // Printed width of a text at the label's font size; the interface toolkit sets it.
  static inline std::function<float(const std::string&)> measureText = [](const std::string& text) {
    return static_cast<float>(text.size()) * FONT_SIZE * 0.5f;
  };

  struct Sprite {
    std::string spriteName;
    bool shown = true;
    glm::vec2 size{0.0f};
  };
  struct Label {
    std::string text;
    bool clipped = false;
    glm::vec2 size{0.0f};
  };

  Sprite _teamId;
  Sprite _background;
  Label _label;

  void InitVEComponent() override;

  // The name shown; markup in it is escaped, as names come from other players.
  void text(const std::string& value);
  void UpdateTeamId(int teamId, bool isTeamMate);
  void LookAtTransform(const engine::Transform* target);
};
