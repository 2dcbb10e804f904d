/*
 * Sets up the lobby's camera, light and screen in one pass, then starts an endless drift. The pose
 * has to be set before the drift, which takes the camera's current position as its starting point.
 */
#include "game/ProjectLobby.h"

#include <cmath>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "ui/panels/PanelsManager.h"

void ProjectLobby::DoInitLobbyScene() {
  c->fieldOfView = FIELD_OF_VIEW;
  ct->SetLocalPosition(CAMERA_POSITION);
  ct->SetLocalEulerAngles(CAMERA_EULER);

  engine::Transform* light = TransformEx::CreateChild(ct, "Light");
  engine::Light* sun = light->sceneObject()->AddComponent<engine::Light>();
  sun->color = glm::vec3(1.f);
  sun->intensity = LIGHT_INTENSITY;
  sun->cullingMask = 1u << VEConfiguration::LayerSkyBox;

  PanelsManager::ShowUIPanel(PANEL_LOBBY);

  // There and back forever, linear: one tween over both halves, keyed to the camera and ended with it.
  engine::Transform* camera = ct;
  const glm::vec3 from = camera->position();
  const engine::ObjectHandle alive(camera->sceneObject());
  // The callback needs the tween's own handle to cancel it, but that exists only after creation,
  // so a shared slot is filled in afterwards.
  auto self = std::make_shared<engine::Tween>();
  _drift = engine::Tween::Float(0.f, 2.f, 2.f * DRIFT_TIME, [camera, from, alive, self](float t) {
    if (alive.Get() == nullptr) {
      self->Cancel();
      return;
    }
    // At t 1.5 this gives 0.5, so the camera is 0.25 units along x on its way back.
    const float there = t <= 1.f ? t : 2.f - t;
    camera->SetPosition(from + DRIFT * there);
  });
  *self = _drift;
  _drift.SetEase(engine::Ease::Linear).SetLoops(-1).SetTarget(camera);
}
