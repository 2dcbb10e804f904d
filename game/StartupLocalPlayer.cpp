/*
 * Hangs an eye-height camera under the pitch transform, so it follows the look, and makes it the
 * main view whenever the player is enabled.
 */
#include "game/StartupLocalPlayer.h"

#include "effects/ParticlesManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "frame/TransformEx.h"

void StartupLocalPlayer::InitVEComponent() {
  PlayerProject::InitVEComponent();
  mcTransform = TransformEx::CreateChild(rotationPitch, "MainCamera", glm::vec3(0.0f, EYE_HEIGHT, 0.0f));
  mainCamera = mcTransform->sceneObject()->AddComponent<engine::Camera>();
  mainCamera->fieldOfView = 70.0f;
  mainCamera->nearClipPlane = 0.05f;
}

void StartupLocalPlayer::OnEnable() {
  // Until InitVEComponent has run there is no camera to switch to.
  if (mainCamera == nullptr) return;
  mainCamera->MakeMain();
  ParticlesManager::mainCamera(mcTransform);
}

void StartupLocalPlayer::OnPlayerUpdated() {
  PlayerProject::OnPlayerUpdated();
  ++updates;
}
