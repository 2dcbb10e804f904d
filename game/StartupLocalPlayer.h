#pragma once

#include "players/PlayerProject.h"

namespace engine {
class Camera;
}

// Stands in for the local player class until it lands: the shared player chain with an eye camera
// under the look transforms and no movement of its own. The start-up is generic over the local player
// type, so swapping it changes one type name in GameStartup.
class StartupLocalPlayer : public PlayerProject {
 public:
  static constexpr float EYE_HEIGHT = 1.6f;

  engine::Camera* mainCamera = nullptr;
  engine::Transform* mcTransform = nullptr;

  void InitVEComponent() override;
  void OnPlayerUpdated() override;

  int updates = 0;  // per-frame updates run so far

 protected:
  // Made active in a map: its camera is the main view and the one the particles face.
  void OnEnable() override;
};
