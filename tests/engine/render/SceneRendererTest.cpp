/*
 * Builds small scenes from cubes, cameras and suns, then checks the pixels, draw counts, view rays
 * and flare visibility that come out. Tests that read pixels use the SceneRendering fixture, which
 * holds the device and an Engine; the others make their own Engine before creating objects. Flares
 * need engine steps first, since their visibility changes over time, and only then a render.
 * LensFlareLayer::blocked is shared by the whole program, so the tests that set it clear it again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

constexpr int W = 160, H = 96;

// A unit cube with its corner at the origin; each face gets its own light level in the vertex colour's red.
std::shared_ptr<Mesh> LitCube(const uint8_t faceLight[6]) {
  auto mesh = std::make_shared<Mesh>();
  mesh->subMeshCount(1);
  std::vector<uint32_t> triangles;
  const glm::vec3 normals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int f = 0; f < 6; ++f) {
    const glm::vec3 n = normals[f];
    // u must not be parallel to n, or the cross product below would be zero. The top and bottom
    // faces therefore take the x axis and the others the y axis.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    glm::vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
    // The cross product of the first two edges has to point the same way as the outward normal, so
    // that all faces wind alike; swapping corners 1 and 3 reverses a face.
    if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0)
      std::swap(corners[1], corners[3]);
    // Each face has four vertices of its own, because neighbouring faces differ in normal and
    // light. Face 2, for example, starts at vertex 8 and gets the triangles 8, 9, 10 and 8, 10,
    // 11.
    const uint32_t base = uint32_t(mesh->vertices.size());
    for (glm::vec3 c : corners) {
      // Corner coordinates are -1 or 1 here, and this maps them to 0 or 1: (-1, 1, 1) becomes (0,
      // 1, 1).
      mesh->vertices.push_back(c * 0.5f + glm::vec3(0.5f));
      mesh->normals.push_back(n);
      mesh->uv.push_back({0.5f, 0.5f});
      mesh->colors.push_back(Color32{faceLight[f], 0, 0, 255});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
  }
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

// The mesh is shared, not copied, so a test that keeps its own pointer can change the cube's
// vertices after adding it. The returned pointer is for further setup.
SceneObject* AddCube(glm::vec3 at, int layer, std::shared_ptr<Mesh> mesh, glm::vec4 color) {
  SceneObject* object = SceneObject::Create("Cube");
  object->transform().SetPosition(at);
  object->SetLayer(layer);
  object->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto material = Material::Create("Block", ShaderKind::Diffuse);
  material->color = color;
  object->AddComponent<MeshRenderer>()->material(material);
  return object;
}

// Ranges from 0 to 765, with alpha left out. The thresholds in the tests are on this scale.
float Brightness(Color32 c) {
  return float(c.r) + float(c.g) + float(c.b);
}

class SceneRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    // One context for the program, never closed (see the device tests).
    static Window* window = Window::Open("scene", W, H, true).release();
    // The static window is opened once, so if that fails, the tests of this fixture are all
    // skipped for the rest of the run.
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = CreateGLDevice(*window);
    ASSERT_TRUE(device);
    SceneRenderer::Init(device.get());
    // The settings are static, so sky colours set by one test would otherwise still be there in
    // the next.
    RenderSettings::Reset();
  }
  // GoogleTest runs this even when SetUp has skipped, so Shutdown is also called without an Init
  // before it. It comes before the device is destroyed, as Init was given only a plain pointer to
  // it.
  void TearDown() override { SceneRenderer::Shutdown(); }

  Engine engine;
  std::unique_ptr<GraphicsDevice> device;
};

}  // namespace

TEST_F(SceneRendering, TwoCamerasShowTheirLayersInTheirViewportsWithLitFacesBrighter) {
  RenderSettings::skyTop = {0.1f, 0.3f, 0.9f, 1.f};
  RenderSettings::skyHorizon = {0.6f, 0.8f, 1.f, 1.f};
  // Bright front and top, dim sides: the camera looks from the front and above.
  const uint8_t light[6] = {255, 102, 51, 51, 255, 17};     // +z, -z (facing the cameras), +x, -x, +y, -y
  AddCube({-1.5f, 0, 0}, 0, LitCube(light), {1, 1, 1, 1});  // world layer: the left camera sees it
  AddCube({0.5f, 0, 0}, 9, LitCube(light), {1, 0.2f, 0.2f, 1});  // layer 9: only the right camera

  SceneObject* leftEye = SceneObject::Create("Left");
  leftEye->transform().SetPosition({-1, 2.2f, -2.2f});
  // Added to the eye's position this gives (-1, 0.5, 0.5), the centre of the left cube, so the
  // cube sits in the middle of this camera's half. The right eye is placed the same way, 2 units
  // further along x.
  leftEye->transform().SetForward(glm::vec3(0, -1.7f, 2.7f));
  Camera* left = leftEye->AddComponent<Camera>();
  left->rect = {0, 0, 0.5f, 1};
  // The mask has one bit per layer: bit 0 admits the world cube and bit 9, below, the red one.
  left->cullingMask = 1u << 0;

  SceneObject* rightEye = SceneObject::Create("Right");
  rightEye->transform().SetPosition({1, 2.2f, -2.2f});
  rightEye->transform().SetForward(glm::vec3(0, -1.7f, 2.7f));
  Camera* right = rightEye->AddComponent<Camera>();
  right->rect = {0.5f, 0, 0.5f, 1};
  right->cullingMask = 1u << 9;
  right->depth = 1;
  right->clearFlags = ClearFlags::SolidColor;
  right->backgroundColor = {0, 0, 0, 1};

  const auto picture = SceneRenderer::RenderToTexture(W, H);
  ASSERT_TRUE(picture.has_value());
  // Saved before the pixel checks, so a run that fails them still leaves a picture to look at.
  picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "scene-two-cameras.png");

  // Left half: a white-ish cube on sky; its top (full light) brighter than its front (light 6).
  const Color32 leftTop = picture->GetPixel(W / 4, H / 2 + 12),
                leftFront = picture->GetPixel(W / 4, H / 2 - 6);
  EXPECT_GT(Brightness(leftTop), Brightness(leftFront) + 60) << "the lit top is brighter";
  EXPECT_LT(std::abs(int(leftTop.r) - int(leftTop.b)), 30) << "the world cube is grey, not red";
  const Color32 sky = picture->GetPixel(4, H - 3);
  EXPECT_GT(sky.b, sky.r) << "the left camera clears with the sky";
  // Right half: the red cube on black, no white cube leaking through the mask.
  const Color32 rightTop = picture->GetPixel(3 * W / 4, H / 2 + 12);
  // The material has five times as much red as blue; asking for three times leaves room for
  // shading and rounding.
  EXPECT_GT(rightTop.r, 3 * rightTop.b) << "the layer-9 cube is red";
  EXPECT_EQ(Brightness(picture->GetPixel(W - 3, H - 3)), 0.f) << "the right camera clears black";
  // Against the reference picture, with room for rasteriser differences.
  const auto reference =
      Texture2D::Load(std::filesystem::path(VE_SOURCE_DIR) / "tests/engine/render/data/two-cameras.png");
  ASSERT_TRUE(reference.has_value());
  ASSERT_EQ(reference->width(), W);
  double difference = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Color32 a = picture->GetPixel(x, y), b = reference->GetPixel(x, y);
      difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  // The sum runs over 160 x 96 x 3 = 46080 channel values, so a mean of 4 allows 184320 in total.
  // Small differences along edges pass, while a missing cube or a wrong sky colour would weigh far
  // more.
  EXPECT_LT(difference / (W * H * 3), 4.0) << "mean channel difference from the reference";
  EXPECT_EQ(SceneRenderer::LastStats().cameras, 2);
  EXPECT_EQ(SceneRenderer::LastStats().renderersDrawn, 2) << "each camera draws only its layer";
}

TEST_F(SceneRendering, ObjectsOutsideTheViewAreNotDrawnAndChangedMeshesAreUploadedAgain) {
  const uint8_t full[6] = {255, 255, 255, 255, 255, 255};
  auto mesh = LitCube(full);
  AddCube({0, 0, 5}, 0, mesh, {1, 1, 1, 1});
  AddCube({0, 0, -50}, 0, LitCube(full), {1, 1, 1, 1});  // behind the camera
  SceneObject* eye = SceneObject::Create("Eye");
  // The first cube spans 0 to 1 in x and y, so an eye at 0.5, 0.5 that looks along +z has it in
  // the very centre of the picture.
  eye->transform().SetPosition({0.5f, 0.5f, 0});
  Camera* camera = eye->AddComponent<Camera>();
  camera->clearFlags = ClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};

  auto before = SceneRenderer::RenderToTexture(W, H);
  ASSERT_TRUE(before);
  EXPECT_EQ(SceneRenderer::LastStats().renderersDrawn, 1);
  EXPECT_GT(Brightness(before->GetPixel(W / 2, H / 2)), 600.f);

  for (Color32& c : mesh->colors) c = Color32{17, 0, 0, 255};  // darkest light
  // The colours were edited in place, behind the renderer's back. Without this call the old upload
  // could be drawn again, and its brightness of over 600 would fail the check below.
  mesh->MarkChanged();
  auto after = SceneRenderer::RenderToTexture(W, H);
  EXPECT_LT(Brightness(after->GetPixel(W / 2, H / 2)), 120.f);
}

TEST(CameraRays, ViewportCentreLooksAlongForwardAndCornersSpreadByTheFieldOfView) {
  Engine engine;
  SceneObject* eye = SceneObject::Create("Eye");
  eye->transform().SetPosition({1, 2, 3});
  Camera* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 90.f;
  const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0}, 1.f);
  EXPECT_NEAR(glm::dot(centre.direction, glm::vec3(0, 0, 1)), 1.f, 1e-5f);
  const Ray topRight = camera->ViewportPointToRay({1, 1, 0}, 1.f);
  // At 90 degrees and a square view the corner leans 45 degrees right and up.
  EXPECT_NEAR(topRight.direction.x / topRight.direction.z, 1.f, 1e-4f);
  EXPECT_NEAR(topRight.direction.y / topRight.direction.z, 1.f, 1e-4f);
  const glm::vec3 back = camera->WorldToViewportPoint(glm::vec3(1, 2, 13), 1.f);
  EXPECT_NEAR(back.x, 0.5f, 1e-5f);
  // The z of a viewport point is the distance along the view direction: 13 - 3 = 10.
  EXPECT_NEAR(back.z, 10.f, 1e-4f);
  camera->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(camera->PixelRect(200, 100), glm::ivec4(100, 0, 100, 100));
}

namespace {

// A flare of one sprite: a white square over the whole texture.
std::shared_ptr<LensFlare> SquareFlare(float size) {
  auto flare = std::make_shared<LensFlare>();
  flare->texture = std::make_shared<Texture2D>(4, 4, Color32::White());
  flare->elements.push_back({0.f, size, glm::vec4(1.f), Rect(0, 0, 1, 1)});
  // Visibility climbs by about 4 / 60 = 0.067 in the first step, under the 0.1 the test allows,
  // and is full after a quarter of a second, well within the 30 further steps.
  flare->fadeSpeed = 4.f;
  return flare;
}

// A sun whose rays travel along `travel`, so that its source lies the other way.
Light* Sun(glm::vec3 travel, std::shared_ptr<LensFlare> flare) {
  SceneObject* object = SceneObject::Create("Sun");
  object->transform().SetForward(travel);
  Light* light = object->AddComponent<Light>();
  light->flare = std::move(flare);
  return light;
}

}  // namespace

TEST(LensFlares, FadeInWhileTheSourceIsInViewAndOutWhenBehindTheCameraOrBlocked) {
  struct Case {
    const char* name;
    glm::vec3 cameraForward;
    bool blocked;
    float visibility;  // after half a second
    float edgeMin, edgeMax;
  };
  // The two cases near the edge turn the camera sideways by about 39 and 52 degrees, which puts
  // the border of the view between them. Being blocked leaves the edge value at 1, since that
  // depends on direction alone.
  const glm::vec3 travel = glm::normalize(glm::vec3(0.f, -0.2f, -1.f));  // the source is ahead, a bit up
  const Case cases[] = {
      {"in the middle of the view", {0, 0, 1}, false, 1.f, 1.f, 1.f},
      {"blocked by the world", {0, 0, 1}, true, 0.f, 1.f, 1.f},
      {"behind the camera", {0, 0, -1}, false, 0.f, 0.f, 0.f},
      {"near the view's edge", glm::normalize(glm::vec3(0.8f, 0.2f, 1.f)), false, 1.f, 0.01f, 0.99f},
      {"just outside the view", glm::normalize(glm::vec3(1.3f, 0.2f, 1.f)), false, 0.f, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Light* sun = Sun(travel, SquareFlare(0.2f));
    SceneObject* eye = SceneObject::Create("Eye");
    eye->transform().SetForward(c.cameraForward);
    Camera* camera = eye->AddComponent<Camera>();
    LensFlareLayer* layer = eye->AddComponent<LensFlareLayer>();
    LensFlareLayer::blocked = [&](const glm::vec3&, const glm::vec3& toward) {
      EXPECT_NEAR(glm::dot(toward, -travel), 1.f, 1e-4f) << "asked toward the source";
      return c.blocked;
    };
    engine.Step(1.f / 60.f);
    EXPECT_LT(layer->Visibility(*sun), 0.1f) << "a flare fades in";
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.f / 60.f);
    EXPECT_NEAR(layer->Visibility(*sun), c.visibility, 1e-4f);
    // Starts below every edgeMin, so a call that leaves it unwritten fails the check.
    float edge = -1.f;
    LensFlareLayer::SourceInViewport(*camera, *sun, float(Screen::width()) / float(Screen::height()), &edge);
    EXPECT_GE(edge, c.edgeMin);
    EXPECT_LE(edge, c.edgeMax);
    Mesh quads;
    std::vector<const LensFlare*> flares;
    EXPECT_EQ(layer->BuildQuads(*camera, 160, 90, quads, flares), c.visibility > 0.f && c.edgeMax > 0.f);
    // The function holds references to this round's case and must not outlive it.
    LensFlareLayer::blocked = nullptr;
  }
}

TEST_F(SceneRendering, TheSunsFlareShinesAroundItsSourceAndNotThroughAWall) {
  const glm::vec3 travel = glm::normalize(glm::vec3(0.3f, -0.2f, -1.f));
  Sun(travel, LensFlare::Load(std::filesystem::path(VE_TEST_DATA_DIR) / "Flares/Sun.png",
                              std::filesystem::path(VE_TEST_DATA_DIR) / "Flares/Sun.json"));
  SceneObject* eye = SceneObject::Create("Eye");
  Camera* camera = eye->AddComponent<Camera>();
  camera->clearFlags = ClearFlags::SolidColor;
  camera->backgroundColor = {0.1f, 0.15f, 0.3f, 1.f};
  LensFlareLayer* layer = eye->AddComponent<LensFlareLayer>();
  bool wall = false;
  // Takes wall by reference, so setting the variable later raises the wall without a new function.
  LensFlareLayer::blocked = [&](const glm::vec3&, const glm::vec3&) { return wall; };
  // Gives the engine steps the same width to height ratio as the picture, so visibility is judged
  // for the view that is drawn.
  Screen::SetSize(W, H);
  for (int frame = 0; frame < 30; ++frame) engine.Step(1.f / 60.f);
  ASSERT_NEAR(layer->Visibility(*Light::allLights().front()), 1.f, 1e-4f);
  const auto shining = SceneRenderer::RenderToTexture(W, H);
  ASSERT_TRUE(shining);
  shining->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "lens-flare.png");
  float edge = 0.f;
  const glm::vec3 source =
      LensFlareLayer::SourceInViewport(*camera, *Light::allLights().front(), float(W) / float(H), &edge);
  const int sx = int(source.x * W), sy = int(source.y * H);
  // The camera's background of 0.1, 0.15 and 0.3 times 255, rounded down: a brightness of 139. The
  // tolerance of 6 at the end covers other ways of rounding.
  const float background = Brightness(Color32{25, 38, 76, 255});
  EXPECT_GT(Brightness(shining->GetPixel(sx, sy)), background + 300.f) << "a bright glow on the sun";
  // A ghost on the line toward the centre, beyond the glow: the filled halo of the flare's list at 0.62.
  const int gx = int(sx + (W / 2 - sx) * 0.62f), gy = int(sy + (H / 2 - sy) * 0.62f);
  EXPECT_GT(Brightness(shining->GetPixel(gx, gy)), background + 10.f) << "a ghost toward the centre";
  EXPECT_LT(Brightness(shining->GetPixel(sx, 2)), background + 40.f) << "the flare keeps to its line";

  wall = true;
  for (int frame = 0; frame < 30; ++frame) engine.Step(1.f / 60.f);
  const auto hidden = SceneRenderer::RenderToTexture(W, H);
  ASSERT_TRUE(hidden);
  EXPECT_NEAR(Brightness(hidden->GetPixel(sx, sy)), background, 6.f) << "no flare through a wall";
  LensFlareLayer::blocked = nullptr;
}
