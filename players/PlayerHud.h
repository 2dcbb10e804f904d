#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Transform.h"
#include "frame/VEComponent.h"

namespace engine {
class Camera;
class UILabel;
class UISprite;
}  // namespace engine

// The name tag over a player: the name on a dim plate and a team icon, laid out in virtual-screen units
// at a scale of 0.006 world units per unit and turned toward the viewer about the vertical axis only.
//
// The interface toolkit draws its roots on the virtual screen, not in the world, so the tag's widgets
// live under one shared screen root, "NameTags", below the panels: every frame the tag's world point is
// projected through the main camera and its widget group is placed there, scaled as a 0.006-unit world
// object at that distance would appear (and hidden behind the camera or while the player is inactive).
// Facing the camera is then exact; the 180-degree turns of a world-space layout are not needed.
class PlayerHud : public VEComponent {
 public:
  static constexpr float SCALE = 0.006f;
  static constexpr float MAX_LABEL_WIDTH = 200.0f;
  static constexpr float FONT_SIZE = 26.0f;
  static constexpr float PLATE_ALPHA = 0.2f;
  static constexpr float ICON_HEIGHT = 32.0f;
  static constexpr int TAGS_LAYER = 19;  // below the panels' layers

  // Printed width of a text at the label's font size; the composition sets the real font's.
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
  // Places the widgets where the camera sees the tag; none: the main camera.
  void PlaceOnScreen(const engine::Camera* camera = nullptr);

  // The widgets (none before InitVEComponent).
  engine::Transform* group() const;
  engine::UISprite* backgroundSprite() const { return _plate; }
  engine::UILabel* labelWidget() const { return _name; }
  engine::UISprite* iconSprite() const { return _icon; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyWidgets();
  void ShowGroup(bool shown);

  engine::ObjectHandle _group;
  engine::UISprite* _plate = nullptr;
  engine::UILabel* _name = nullptr;
  engine::UISprite* _icon = nullptr;
  bool _onScreen = false;
};
