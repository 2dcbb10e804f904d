/*
 * Renders one scene offscreen and judges it by a few pixels. The fixture opens a hidden window and
 * a GL device, and the test then sets up lights, sky, a wall, paintings and particles, renders
 * them into a texture and saves that as a PNG. World points are projected through the same camera
 * to find their pixels, which must differ clearly from the bare wall. Without an OpenGL context
 * the test is skipped.
 */
#include <filesystem>

#include "effects/Painting.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "tests/effects/EffectsFixture.h"
#include "world/MapData.h"
#include "world/WorldMapMeta.h"

namespace {

constexpr int W = 320, H = 200;

// A fully lit stone wall whose front face is the plane z = 1, from (x0, y0) to (x1, y1).
void AddWall(float x0, float y0, float x1, float y1) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{x0, y0, 1}, {x1, y0, 1}, {x1, y1, 1}, {x0, y1, 1}};
  mesh->normals.assign(4, glm::vec3(0, 0, 1));
  mesh->uv.assign(4, glm::vec2(0.5f));
  mesh->colors.assign(4, engine::Color32(255, 255, 255, 255));
  mesh->subMeshCount(1);
  // Both triangles wind so that the cross product of their edges points along +z, in line with the
  // normals set above.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  engine::SceneObject* wall = engine::SceneObject::Create("Wall");
  wall->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = engine::Material::Create("Stone", engine::ShaderKind::Diffuse);
  material->color = {0.55f, 0.55f, 0.58f, 1.f};
  wall->AddComponent<engine::MeshRenderer>()->material(material);
}

// Sum of the absolute channel differences, from 0 to 765; alpha is ignored.
int Difference(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class EffectsRendering : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    // Static and released from its owner, so the window is opened once per process and outlives
    // the fixture. A failed open is remembered too.
    static engine::Window* window = engine::Window::Open("effects", W, H, true).release();
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = engine::CreateGLDevice(*window);
    ASSERT_TRUE(device);
    engine::SceneRenderer::Init(device.get());
  }
  void TearDown() override {
    // The device is null after a skip, because TearDown still runs then. The renderer was given a
    // raw pointer, so it shuts down while the device member still exists.
    if (device) engine::SceneRenderer::Shutdown();
    EffectsTest::TearDown();
  }
  std::unique_ptr<engine::GraphicsDevice> device;
};

TEST_F(EffectsRendering, PaintingsOnAWallWithParticlesInFront) {
  VELights::CreateGlobalLights(root());
  SkyBoxesManager::InitSkyBoxesManager();
  SkyBoxesManager::ShowSkyBox();
  PaintingsManager::InitPaintingsManager(root());
  ParticlesManager::InitParticlesManager(root());
  AddWall(-1, -1, 11, 5);

  WorldMapMeta meta("Gallery", 0, 3, 0, 40, 40, 40);
  MapData map(meta);
  // With this map, grid coordinates equal world coordinates; the probe points further down rely on
  // it.
  ASSERT_EQ(map.GetBlockPos(Vector3i(0, 0, 0)), Vector3i(0, 0, 0));
  // Placements name the block 3 above the panel's lowest cell.
  PaintingsManager::CreatePaintingsForMap(
      map, {PaintingInstance(0, 3, 0, "Kebab", 0, 0, 1), PaintingInstance(0, 5, 0, "Wanderer", 0, 0, 1),
            PaintingInstance(2, 3, 0, "Sunset", 0, 0, 1), PaintingInstance(2, 5, 0, "Match", 0, 0, 1),
            PaintingInstance(5, 3, 0, "Skeleton", 0, 0, 1)});
  PaintingsManager::ShowPaintingsForMap(map);

  engine::SceneObject* eye = engine::SceneObject::Create("Eye");
  eye->transform().SetPosition({5, 2, 9});
  eye->transform().SetForward({0, 0, -1});
  engine::Camera* camera = eye->AddComponent<engine::Camera>();
  // The paintings hang under a container in LayerTpvModels, so that bit is needed as well as the
  // one for particles.
  camera->cullingMask =
      (1u << 0) | (1u << VEConfiguration::LayerParticles) | (1u << VEConfiguration::LayerTpvModels);
  // Set before the spawns, because a particle spawned without a transform of its own turns to the
  // main camera.
  ParticlesManager::mainCamera(&eye->transform());

  for (int i = 0; i < 14; ++i)
    ParticlesManager::SpawnParticle(ParticleType::heart,
                                    {1.f + 0.3f * float(i % 7), 3.6f + 0.3f * float(i / 7), 3}, glm::vec3(0));
  ParticlesManager::SpawnBloodParticle({3, 0.5f, 3}, {0, 1, 0});
  ParticlesManager::SpawnParticle(ParticleType::largeexplode, {8.5f, 0.5f, 3}, {0.5f, 0, 0});
  for (int i = 0; i < 6; ++i)
    ParticlesManager::SpawnParticle(ParticleType::largesmoke, {6.f + i * 0.4f, 3.5f, 3}, {});
  for (int i = 0; i < 10; ++i)
    ParticlesManager::SpawnParticle(ParticleType::happyVillager, {0.5f + i * 0.2f, -0.5f, 2.5f},
                                    glm::vec3(0));

  const auto picture = engine::SceneRenderer::RenderToTexture(W, H);
  ASSERT_TRUE(picture.has_value());
  picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "effects-paintings-particles.png");

  // Viewport coordinates run from 0 to 1 and are scaled to texels, so 0.5, 0.5 becomes pixel (160,
  // 100). The point must lie inside the view, and the aspect ratio must match the one rendered.
  auto pixelOf = [&](glm::vec3 world) {
    const glm::vec3 v = camera->WorldToViewportPoint(world, float(W) / float(H));
    return picture->GetPixel(int(v.x * W), int(v.y * H));
  };
  // Reference colour, taken close to the wall's (11, 5) corner where no painting or particle is
  // placed.
  const engine::Color32 wall = pixelOf({10.5f, 4.5f, 1});
  // Panels on this wall lie at z = 1.015625, so a probe at 1.02 sits just in front of them.
  EXPECT_GT(Difference(pixelOf({6.5f, 1.5f, 1.02f}), wall), 40) << "the skeleton hangs on the wall";
  EXPECT_GT(Difference(pixelOf({0.5f, 0.5f, 1.02f}), wall), 40) << "the kebab hangs on the wall";
  EXPECT_GT(Difference(pixelOf({8.5f, 0.6f, 3}), wall), 40) << "the explosion is drawn over the wall";
}

}  // namespace
