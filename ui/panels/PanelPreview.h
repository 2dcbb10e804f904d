#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/geometry/Rect.h"
#include "frame/VEComponent.h"

namespace engine {
class Camera;
struct Material;
class Transform;
}  // namespace engine

class MobPlayer;
class RendererInstance;

// The player's own avatar in a small scene of its own (light, camera, blob shadow), shown either in its
// own camera's viewport or placed into the 3D world. A drag anywhere on its panel that no control takes
// turns the avatar.
//
// The interface is drawn after every 3D view, so the preview's camera draws first and the screens that
// show it leave its viewport free of opaque widgets: the avatar then appears above its panel's (empty)
// area there and under every popup, which hides it anyway.
class PanelPreview : public VEComponent {
 public:
  MobPlayer* player = nullptr;
  engine::Transform* cameraTransform = nullptr;

  void InitVEComponent() override;
  // Returns the avatar to the pool and takes a new one in the profile's skin and cape.
  void RefreshMobPlayer();
  // Viewport in screen fractions from the lower left.
  void ShowNotInRealWorld(const engine::Rect& rect);
  void ShowInRealWorld(const glm::vec3& pos, const glm::vec3& rot, float scale);

  // The one shadow material of every preview: a soft dark disc made in code.
  static std::shared_ptr<engine::Material> shadowMaterial();
  static void ResetShadowMaterial() { _shadowMaterial.reset(); }

  engine::Camera* camera() const { return _camera; }
  engine::Transform* mobsContainer() const { return _mobsContainer; }
  RendererInstance* shadow() const { return _shadow; }

 protected:
  void Update() override;

 private:
  void SetPreviewLayer(int layer);

  engine::Camera* _camera = nullptr;
  engine::Transform* _mobsContainer = nullptr;
  RendererInstance* _shadow = nullptr;
  static inline std::shared_ptr<engine::Material> _shadowMaterial;
};
