#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class BlurEffect;
class Camera;
class Transform;
}  // namespace engine

// The lobby scene's behaviour: the lobby map as a backdrop, seen through a camera that may be blurred,
// under the lobby screen. Everything it makes goes with the scene.
class BaseLobby : public engine::Component {
 public:
  static constexpr float AMBIENT = 0.7f;
  static constexpr int CAMERA_DEPTH = -2;

  engine::Camera* c = nullptr;
  engine::Transform* ct = nullptr;
  engine::BlurEffect* _blurEffect = nullptr;

  // Switches the lobby camera's blur; nothing when the current scene has no lobby behaviour.
  static void blurEffectEnabled(bool value);
  // The lobby behaviour of the current scene, or null.
  static BaseLobby* current();

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void DoInitLobbyScene() = 0;

 private:
  engine::Routine DoStart();
};
