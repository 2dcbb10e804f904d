/*
 * Builds a small stage with light, camera, shadow and avatar container, and shows it in one of two
 * ways. InitVEComponent must run first, because both show methods use the stage's parts unchecked.
 * Each show method takes a fresh avatar, places it together with its shadow and then puts both on
 * the layer of the camera that is to draw them. Update drives the avatar's motor every frame, and
 * drags turn the container rather than the avatar itself.
 */
#include "ui/panels/PanelPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIEventListener.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "world/BoxBuilder.h"
#include "world/RendererInstance.h"

namespace {
constexpr int SHADOW_SIZE = 32;
}

std::shared_ptr<engine::Material> PanelPreview::shadowMaterial() {
  // Made on first use and then shared, until ResetShadowMaterial drops it and the next call builds
  // another.
  if (_shadowMaterial) return _shadowMaterial;
  // A disc that darkens towards its centre and fades out at its rim.
  auto texture = std::make_shared<engine::Texture2D>(SHADOW_SIZE, SHADOW_SIZE);
  // Clamping keeps the filter from blending one edge of the disc with the opposite one.
  texture->wrapMode = engine::WrapMode::Clamp;
  for (int y = 0; y < SHADOW_SIZE; ++y)
    for (int x = 0; x < SHADOW_SIZE; ++x) {
      // Maps the pixel's centre to the range -1 to 1: column 0 gives -0.96875 and column 31 gives
      // 0.96875, so the disc is symmetric.
      const float dx = (float(x) + 0.5f) / SHADOW_SIZE * 2.f - 1.f;
      const float dy = (float(y) + 0.5f) / SHADOW_SIZE * 2.f - 1.f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // In the corners the distance exceeds 1, and the clamp makes them fully transparent instead
      // of negative.
      const float a = std::clamp(1.f - d, 0.f, 1.f);
      // Squaring softens the rim: half way out the alpha is 160 x 0.25 = 40, while the four middle
      // pixels reach 146.
      texture->SetPixel(x, y, {0, 0, 0, uint8_t(std::lround(160.f * a * a))});
    }
  _shadowMaterial = engine::Material::Create("Shadows/Shadow", engine::ShaderKind::Particle, texture, 3000);
  return _shadowMaterial;
}

void PanelPreview::InitVEComponent() {
  VEComponent::InitVEComponent();
  // Drag area: over the panel's root, under every other widget of the panel.
  engine::Widget* area = TransformEx::CreateChild<engine::Widget>(transform(), "W");
  area->SetDepth(1);
  area->SetRect(VEConfiguration::ScreenRect());
  WidgetEx::AttackCollider(area);
  engine::UIEventListener::Get(area->sceneObject())->onDrag.Add([this](const engine::TouchEvent& touch) {
    // One unit of sideways drag turns the avatar by one degree, against the sign of the movement.
    // The container is made further down, hence the check.
    if (_mobsContainer) _mobsContainer->Rotate({0.f, -touch.virtualDelta.x, 0.f});
  });

  engine::Transform* scene = TransformEx::CreateChild(transform(), "C");
  scene->sceneObject()->SetLayer(VEConfiguration::LayerPreview);
  engine::Transform* lightObject = TransformEx::CreateChild(scene, "L");
  lightObject->sceneObject()->SetLayer(VEConfiguration::LayerPreview);
  auto* light = lightObject->sceneObject()->AddComponent<engine::Light>();
  light->intensity = 0.8f;
  // A mask has one bit for each layer. Light and camera take the preview layer alone, so an avatar
  // moved to another layer leaves both.
  light->cullingMask = 1u << VEConfiguration::LayerPreview;
  lightObject->SetLocalEulerAngles({45.f, 0.f, 0.f});

  cameraTransform = TransformEx::CreateChild(scene, "C");
  cameraTransform->sceneObject()->SetLayer(VEConfiguration::LayerPreview);
  _camera = cameraTransform->sceneObject()->AddComponent<engine::Camera>();
  _camera->depth = 99.f;
  // Only depth is cleared: colours already drawn in the viewport stay visible around the avatar.
  _camera->clearFlags = engine::ClearFlags::Depth;
  _camera->cullingMask = 1u << VEConfiguration::LayerPreview;
  _camera->nearClipPlane = 0.1f;
  _camera->farClipPlane = 50.f;

  BoxBuilder builder(false);
  // A flat square 1.4 wide, centred on its own origin, so giving it the avatar's position puts it
  // under the feet.
  builder.BuildBoxFace({-0.7f, 0.f, -0.7f}, {0.7f, 0.f, 0.7f}, engine::Rect(0, 0, 1, 1), false, BoxSide::Top);
  engine::Transform* shadowObject = TransformEx::CreateChild(scene, "S");
  _shadow = shadowObject->sceneObject()->AddComponent<RendererInstance>();
  _shadow->InitVEComponent();
  _shadow->mesh(std::shared_ptr<engine::Mesh>(builder.CreateMesh()));
  _shadow->sharedMaterial(shadowMaterial());

  _mobsContainer = TransformEx::CreateChild(scene, "MobsContainer");
  SetPreviewLayer(VEConfiguration::LayerPreview);
}

void PanelPreview::SetPreviewLayer(int layer) {
  if (_shadow) TransformEx::SetLayerForAllChildren(_shadow->transform(), layer);
  // Reaches only the children present now. A new avatar therefore needs this call again, which is
  // why both show methods refresh first and set the layer afterwards.
  if (_mobsContainer) TransformEx::SetLayerForAllChildren(_mobsContainer, layer);
}

void PanelPreview::RefreshMobPlayer() {
  if (!_mobsContainer) return;
  // The old avatar is released here, so a player pointer kept from before this call must not be
  // used again. The new one may be null.
  MobsManager::ReleaseMobs(_mobsContainer);
  player = MobsManager::Get<MobPlayer>(_mobsContainer);
  if (!player) return;
  if (player->motor) player->motor->isTowarding = false;
  // The settings may not exist yet; an empty name then goes into the lookup, and the default skin
  // steps in if nothing is found.
  const std::string skinName = PanelProfile::skinName ? PanelProfile::skinName->Value() : "";
  std::shared_ptr<MobSkin> skin = MobSkinsManager::GetSkinFromLocal("Player", skinName);
  if (!skin) skin = MobSkinsManager::GetDefaultSkin("Player");
  if (skin) player->skinTexture(skin->skin);
  player->SetEquipedCape(PanelProfile::capeName ? PanelProfile::capeName->Value() : "");
}

void PanelPreview::ShowNotInRealWorld(const engine::Rect& rect) {
  RefreshMobPlayer();
  // Local coordinates, with the camera at the origin: the avatar stands 3.2 in front of it and
  // 0.92 below. This method sets again every placement value that ShowInRealWorld changes, so the
  // two may follow each other in either order.
  _mobsContainer->SetLocalPosition({0.f, -0.92f, 3.2f});
  _shadow->transform()->SetLocalPosition({0.f, -0.92f, 3.2f});
  _mobsContainer->SetLocalEulerAngles({0.f, 145.f, 0.f});
  _mobsContainer->SetLocalScale(glm::vec3(1.f));
  _shadow->transform()->SetLocalScale(glm::vec3(1.f));
  SetPreviewLayer(VEConfiguration::LayerPreview);
  _camera->sceneObject()->SetActive(true);
  _camera->rect = rect;
  _camera->fieldOfView = 45.f;
  cameraTransform->SetLocalPosition(glm::vec3(0.f));
  cameraTransform->SetLocalEulerAngles(glm::vec3(0.f));
  cameraTransform->SetLocalScale(glm::vec3(1.f));
}

void PanelPreview::ShowInRealWorld(const glm::vec3& pos, const glm::vec3& rot, float scale) {
  RefreshMobPlayer();
  // World coordinates here, unlike the other mode, so the place does not depend on where the
  // panel's own object stands. The scale remains local.
  _shadow->transform()->SetPosition(pos);
  _mobsContainer->SetPosition(pos);
  _mobsContainer->SetEulerAngles(rot);
  _shadow->transform()->SetLocalScale(glm::vec3(scale));
  _mobsContainer->SetLocalScale(glm::vec3(scale));
  SetPreviewLayer(VEConfiguration::LayerTpvModels);
  // The world's own camera draws the avatar; the preview camera stays off.
  _camera->sceneObject()->SetActive(false);
}

void PanelPreview::Update() {
  if (player && player->motor) player->motor->UpdateMotor(engine::Time::deltaTime());
}
