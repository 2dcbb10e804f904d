#pragma once

#include <glm/vec3.hpp>

#include "engine/ui/Tween.h"
#include "game/BaseLobby.h"

// The game's lobby: the camera's pose and light, the lobby screen and the camera's slow drift.
class ProjectLobby : public BaseLobby {
 public:
  static constexpr float FIELD_OF_VIEW = 80.f;
  static constexpr glm::vec3 CAMERA_POSITION{43.25f, 5.55f, 6.f};
  static constexpr glm::vec3 CAMERA_EULER{-4.f, 0.f, 0.f};
  static constexpr float LIGHT_INTENSITY = 0.28f;
  static constexpr glm::vec3 DRIFT{0.5f, 0.f, 0.f};
  static constexpr float DRIFT_TIME = 5.f;
  static constexpr const char* PANEL_LOBBY = "PanelLobby";

  engine::Tween drift() const { return _drift; }

 protected:
  void DoInitLobbyScene() override;

 private:
  engine::Tween _drift;
};
