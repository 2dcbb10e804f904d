// Renders the icon of every weapon of our catalogue off screen from its third-person model:
// "Weapons/Icons/{id}.png" in colour with alpha, and "{id}_flat.png", its white silhouette.
// Usage: generate_weapon_icons DATA_DIR
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "frame/TransformEx.h"
#include "weapons/WeaponModels.h"
#include "weapons/WeaponsManager.h"

// Exits with 2 on wrong usage, and with 1 when no window opens, a file cannot be saved or no icon
// was made at all.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_weapon_icons DATA_DIR\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "Weapons" / "Icons";
  std::filesystem::create_directories(out);
  constexpr int W = 256, H = 128;
  std::unique_ptr<engine::Window> window = engine::Window::Open("icons", W, H, true);
  if (!window) {
    std::fprintf(stderr, "generate_weapon_icons: no OpenGL context\n");
    return 1;
  }
  // Declared after the window and so destroyed before it.
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  engine::SceneRenderer::Init(device.get());
  engine::RenderSettings::Reset();
  int written = 0;
  {
    // Lives in its own block, so that the engine is destroyed before the renderer is shut down
    // below.
    engine::Engine engine;
    engine::SceneObject* root = engine::SceneObject::Create("Persistent");
    std::vector<WeaponMeta> metas = WeaponsManager::DefaultWeaponMetas();
    // Has to come before the list is moved into the manager, which leaves this variable without
    // its contents.
    WeaponModels::AttachTemplates(metas, &root->transform());
    WeaponsManager::InitWeaponsManager(std::move(metas),
                                       TransformEx::CreateChild(&root->transform(), "Weapons"));
    engine::SceneObject* sun = engine::SceneObject::Create("Sun");
    sun->transform().SetForward({0.3f, -0.7f, 0.6f});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    engine::SceneObject* eye = engine::SceneObject::Create("Eye");
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    camera->nearClipPlane = 0.05f;
    camera->fieldOfView = 30.0f;
    engine::SceneObject* holder = engine::SceneObject::Create("Icon");
    for (const WeaponMeta* meta : WeaponsManager::GetAll([](const WeaponMeta&) { return true; })) {
      // Side on, the muzzle to the right.
      auto icon = WeaponsManager::CaptureIcon(&holder->transform(), meta->id, 0, 90, 0, camera, W, H);
      // A weapon without a picture is skipped and not counted; the run still succeeds if another
      // one is written.
      if (!icon) continue;
      engine::Texture2D flat(icon->width(), icon->height());
      // Only the alpha is taken over, so soft edges stay soft: a pixel with alpha 128 becomes
      // white with alpha 128.
      for (int y = 0; y < icon->height(); ++y)
        for (int x = 0; x < icon->width(); ++x) flat.SetPixel(x, y, {255, 255, 255, icon->GetPixel(x, y).a});
      const std::string id = std::to_string(meta->id);
      // The first failed save ends the run, and the silhouette is not tried when the coloured icon
      // fails.
      if (!icon->SavePNG(out / (id + ".png")) || !flat.SavePNG(out / (id + "_flat.png"))) return 1;
      ++written;
    }
    // Done while the engine still exists, since the manager was given a transform from its scene.
    WeaponsManager::Reset();
  }
  engine::SceneRenderer::Shutdown();
  return written > 0 ? 0 : 1;
}
