/*
 * Renders the on-screen controls over a small 3D scene and checks the blending by reading pixels
 * back. The fixture adds an OpenGL device and the scene renderer to the controls fixture, and
 * skips when no context can be opened. The test loads the shared resources, builds the world, lays
 * out labels and the controls host, and draws the same view three times: without controls, with
 * opaque ones and at the default transparency. Comparing the three at one point per control shows
 * whether the transparency setting reaches the screen. The last picture is also saved as a PNG to
 * look at.
 */
#include <cstdio>
#include <filesystem>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISprite.h"
#include "frame/controls/HUDInputControls.h"
#include "frame/resources/VESharedResources.h"
#include "tests/frame/controls/ControlsFixture.h"

using namespace engine;

// The software GL driver keeps allocations per texture format until it is unloaded, which a program that
// never closes its context does not do; they are the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer looks this hook up by its unmangled name, hence extern "C". Leaks whose stack
  // contains a matching module or function are left out of its report.
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n";
}

namespace {

constexpr int W = 1280, H = 720;

// A box from `low` to `high` whose faces get the light levels the block shader reads from the vertex
// colour's red channel: tops bright, sides dimmer.
std::shared_ptr<Mesh> Box(glm::vec3 low, glm::vec3 high) {
  auto mesh = std::make_shared<Mesh>();
  mesh->subMeshCount(1);
  std::vector<uint32_t> triangles;
  struct Face {
    glm::vec3 normal;
    uint8_t light;
  };
  // Each face gets four vertices of its own, 24 in all, because neighbouring faces need different
  // normals and light levels at the corners they share.
  const Face faces[] = {{{0, 1, 0}, 255},  {{0, -1, 0}, 60}, {{1, 0, 0}, 150},
                        {{-1, 0, 0}, 150}, {{0, 0, 1}, 110}, {{0, 0, -1}, 200}};
  const glm::vec3 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
  for (const Face& face : faces) {
    const glm::vec3 n = face.normal;
    // Any axis perpendicular to the normal will do: x for the top and bottom faces, y for the four
    // sides. The cross product below gives the second edge direction.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    // Taken before the four corners are added, so the indices 0 to 3 of this face count from its
    // own first vertex.
    const uint32_t base = uint32_t(mesh->vertices.size());
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      // The sum is a corner of the cube from -1 to 1, scaled to the box. For the top face, corner
      // (-1, -1) gives (-1, 1, 1) times half, added to the centre.
      mesh->vertices.push_back(centre + (n + u * corner.x + v * corner.y) * half);
      mesh->normals.push_back(n);
      // All corners share one texture coordinate, so a face shows a single texture point and its
      // colour comes from the material and the light level.
      mesh->uv.push_back({0.5f, 0.5f});
      mesh->colors.push_back(Color32{face.light, 0, 0, 255});
    }
    static constexpr uint32_t FRONT[6] = {0, 1, 2, 0, 2, 3}, BACK[6] = {0, 2, 1, 0, 3, 2};
    const uint32_t* order = glm::dot(glm::cross(u, v), n) > 0 ? FRONT : BACK;
    for (int i = 0; i < 6; ++i) triangles.push_back(base + order[i]);
  }
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

void AddBox(glm::vec3 low, glm::vec3 high, glm::vec4 color) {
  SceneObject* object = SceneObject::Create("Box");
  object->AddComponent<MeshFilter>()->mesh = Box(low, high);
  auto material = Material::Create("Block", ShaderKind::Diffuse);
  material->color = color;
  object->AddComponent<MeshRenderer>()->material(material);
}

class ControlsPicture : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    static Window* window = Window::Open("controls", 64, 64, true).release();  // one context, kept
    // A skip or a failed assertion below leaves SetUp early, yet TearDown still runs, which is why
    // it tests the device before shutting the renderer down.
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = CreateGLDevice(*window);
    ASSERT_TRUE(device);
    SceneRenderer::Init(device.get());
    RenderSettings::Reset();
    // The base fixture prepared a display of another size, so the size is set here and the
    // remembered screen values are dropped before any test lays out controls.
    Screen::SetSize(W, H);
    VEConfiguration::ForgetScreenValues();
  }
  void TearDown() override {
    if (device) SceneRenderer::Shutdown();
    VESharedResources::Reset();
    ControlsFixture::TearDown();
  }

  UILabel* Label(const std::shared_ptr<Font>& font, int size, glm::vec2 at, const std::string& text,
                 int depth) {
    UILabel* label = Make<UILabel>(top(), "L", at, {900, size + 16}, depth, false);
    label->SetFont(font);
    label->SetFontSize(size);
    label->SetAlignment(UILabel::Alignment::Left);
    label->SetSpacing(2.f, 0.f);
    label->SetText(text);
    return label;
  }

  std::unique_ptr<GraphicsDevice> device;
};

}  // namespace

TEST_F(ControlsPicture, OnScreenControlsAtTheirTransparencyOverTheSceneWithLabelsInEveryFont) {
  // The shared resources as the first scene publishes them.
  SceneObject::Create("Shared")->AddComponent<VESharedResources>(
      VESharedResources::LoadFields(Paths::DataDir()));
  ASSERT_TRUE(VESharedResources::uiAtlas());
  EXPECT_GT(VESharedResources::uiAtlas()->spriteCount(), 0) << "the interface atlas of the data folder";
  for (const auto* font :
       {&VESharedResources::fontTextureHeadTitle(), &VESharedResources::fontTextureNormalText(),
        &VESharedResources::fontTextureNormalBoldText(), &VESharedResources::fontDynamicRegular(),
        &VESharedResources::fontDynamicArcade()})
    ASSERT_TRUE(*font);
  EXPECT_EQ(VESharedResources::shaderWireFrame().kind, ShaderKind::Color);
  ASSERT_TRUE(VESharedResources::sunLensFlare()) << "the generated sun flare";

  // A small world: ground, a few blocks and the sky.
  RenderSettings::skyTop = {0.25f, 0.45f, 0.85f, 1.f};
  RenderSettings::skyHorizon = {0.7f, 0.82f, 0.95f, 1.f};
  AddBox({-20, -1, -5}, {20, 0, 40}, {0.45f, 0.7f, 0.35f, 1});
  AddBox({-4, 0, 8}, {-1, 3, 11}, {0.75f, 0.6f, 0.45f, 1});
  AddBox({1, 0, 10}, {3, 2, 12}, {0.6f, 0.6f, 0.65f, 1});
  AddBox({4, 0, 6}, {5, 1, 7}, {0.85f, 0.75f, 0.4f, 1});
  SceneObject* eye = SceneObject::Create("Eye");
  eye->transform().SetPosition({0, 2.5f, -2});
  // From a height of 2.5 at z = -2 the view drops 0.25 per unit of depth, so its centre meets the
  // ground 10 units on, at z = 8, among the boxes.
  eye->transform().SetForward(glm::vec3(0, -0.25f, 1));
  eye->AddComponent<Camera>();

  // Labels in the five fonts, over a panel of the atlas.
  UISprite* panel = Make<UISprite>(top(), "Panel", {-80, 250}, {960, 250}, 1, false);
  panel->SetAtlas(VESharedResources::uiAtlas());
  panel->SetSpriteName("PanelStyle4");
  panel->SetType(UISprite::Type::Sliced);
  panel->SetAlpha(0.85f);
  Label(VESharedResources::fontTextureHeadTitle(), 40, {-90, 330},
        "[FFFF55]CUBE[-] [55FF55]WAR[-] head title", 2);
  Label(VESharedResources::fontTextureNormalText(), 26, {-90, 285},
        "Normal text: [FF5555]red[-] and [55FFFF]cyan[-]", 2);
  Label(VESharedResources::fontTextureNormalBoldText(), 26, {-90, 248},
        "Normal bold: [FFFF55]yellow 120[-] coins", 2);
  Label(VESharedResources::fontDynamicRegular(), 26, {-90, 211},
        "Regular: [b]bold[/b] and [u]underlined[/u] words", 2);
  Label(VESharedResources::fontDynamicArcade(), 26, {-90, 174}, "ARCADE: [55FF55]Start Battle![-]", 2);

  // The head-up display host over the whole screen at depth 100, with the default layout.
  ControlsManager::InitControlsManager();
  Widget* hostWidget = Make(top(), "HUD", {0, 0}, {UIRoot::virtualWidth(), 768}, 100, false);
  auto* host = hostWidget->sceneObject()->AddComponent<HUDInputControls>();
  host->InitVEComponent();

  // The overlay captures this local by reference, so the pictures that include the interface must
  // be taken while it is in scope.
  UIRenderer interface(*device);
  SceneRenderer::AddOverlay([&](GraphicsDevice&, int width, int height) { interface.Draw(width, height); });
  // Takes one picture. The transparency is set before the host is activated, and one engine step
  // runs before rendering so that the change can take effect. Deactivating afterwards lets the
  // next call start from a hidden display again.
  auto shoot = [&](float alpha, bool shown) {
    transparent->Value(alpha);
    hostWidget->sceneObject()->SetActive(shown);
    if (shown) host->OnPanelHUDActivated();
    Step();
    auto picture = SceneRenderer::RenderToTexture(W, H);
    if (shown) host->OnPanelHUDDeActivated();
    return picture;
  };
  const auto sceneOnly = shoot(0.3f, false);
  const auto opaque = shoot(1.f, true);
  const auto shot = shoot(ControlsSettings::DEFAULT_TRANSPARENT, true);
  ASSERT_TRUE(sceneOnly && opaque && shot);
  const std::filesystem::path file = std::filesystem::path(VE_BINARY_DIR) / "controls-hud.png";
  ASSERT_TRUE(shot->SavePNG(file));
  std::printf("on-screen controls picture: %s\n", file.string().c_str());

  // Every control blends at 0.3 over the scene: the picture is 0.3 of the opaque one plus 0.7 of the scene.
  for (ControlType type : CONTROL_ORDER) {
    if (type == ControlType::RPad) continue;
    const Rect b = ControlsManager::controlSettings().at(type).boundary;
    // The sample lies at mid height, 30% of the width from the left edge: for a control 100 wide
    // starting at x = 0 that is x = 30, not the centre.
    const glm::vec2 pixel = Pixel({b.x + b.width * 0.5f - b.width * 0.2f, b.y + b.height * 0.5f});
    const Color32 s = sceneOnly->GetPixel(int(pixel.x), int(pixel.y));
    const Color32 o = opaque->GetPixel(int(pixel.x), int(pixel.y));
    const Color32 t = shot->GetPixel(int(pixel.x), int(pixel.y));
    const int channels[3][3] = {{s.r, o.r, t.r}, {s.g, o.g, t.g}, {s.b, o.b, t.b}};
    int moved = 0;
    for (const auto& c : channels) {
      // With a scene level of 200 and an opaque level of 100 the picture should show 0.3 x 100 +
      // 0.7 x 200 = 170, give or take 4. The weights are written out here, so they must change
      // along with DEFAULT_TRANSPARENT.
      EXPECT_NEAR(float(c[2]), 0.3f * float(c[1]) + 0.7f * float(c[0]), 4.f) << ControlTypeName(type);
      moved += std::abs(c[1] - c[0]);
    }
    // Where a control draws nothing, all three pictures agree and the blend check passes
    // trivially. Requiring a summed difference above 30 over the three channels rules that out.
    EXPECT_GT(moved, 30) << ControlTypeName(type) << " draws something there";
  }
}
