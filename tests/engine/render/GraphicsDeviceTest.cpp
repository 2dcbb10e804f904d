/*
 * Draws small scenes into a 64 by 48 offscreen target and judges the device by the pixels and
 * statistics it reports. The fixture shares one window and its GL context among the tests but
 * creates a device for each, and without a context the tests are skipped. A frame runs from
 * BeginFrame through DrawView to ReadPixels and EndFrame, and the statistics are checked after it
 * has ended. The null device needs no window, so its test stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// A unit cube around the origin, faces clockwise seen from outside, one colour for every vertex.
struct CubeMesh {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color32> colors;
  std::vector<uint32_t> indices;

  // Builds four corners of its own for each face, 24 vertices and 36 indices in all, because a
  // corner shared between faces could not carry three different normals.
  explicit CubeMesh(Color32 light) {
    const glm::vec3 axes[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (glm::vec3 n : axes) {
      // u must not be parallel to n, or the cross product below would be zero. The faces along y
      // therefore take the x axis and the other four take y.
      const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
      const glm::vec3 v = glm::cross(n, u);
      // The corners lie at plus or minus 1 on each axis; halving them when they are stored gives a
      // cube of side 1.
      glm::vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
      // Clockwise from outside in this frame means the plain cross product points outwards.
      if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0)
        std::swap(corners[1], corners[3]);
      // Taken before this face's corners are added, so the bases run 0, 4, 8 up to 20 and the
      // indices point at the right four vertices.
      const uint32_t base = uint32_t(positions.size());
      for (glm::vec3 c : corners) {
        positions.push_back(c * 0.5f);
        normals.push_back(n);
        uvs.push_back({0.5f, 0.5f});
        colors.push_back(light);
      }
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
  }

  // The index list is a span into this object, so the cube must outlive the view and keep its
  // indices unchanged while the view is in use.
  MeshView View() const {
    return MeshView{positions, normals, uvs, colors, {std::span<const uint32_t>(indices)}};
  }
};

class OffscreenDevice : public ::testing::Test {
 protected:
  static constexpr int W = 64, H = 48;
  void SetUp() override {
    // One context for the whole test program, never closed: closing unloads the GL driver, whose
    // allocations then look like leaks to the leak checker.
    static Window* sharedWindow = Window::Open("test", W, H, true).release();
    // The static is initialised once, so a window that fails to open stays null and each later
    // test skips as well. Skipping here also keeps the test body from running with a null device.
    if (!sharedWindow) GTEST_SKIP() << "no OpenGL context";
    window = sharedWindow;
    device = CreateGLDevice(*window);
    ASSERT_TRUE(device);
  }

  // Left-handed, with depth from -1 to 1 as OpenGL clips it. The aspect ratio comes from the
  // viewport, so half the window gives 32/48 and shapes are not stretched. Up is fixed to y, so
  // the eye must not look straight up or down. The blue clear colour tells background from drawn
  // surfaces.
  ViewSetup Camera(glm::vec3 eye, glm::vec3 target, glm::ivec4 viewport = {0, 0, W, H}) const {
    ViewSetup view;
    view.view = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    view.projection =
        glm::perspectiveLH_NO(glm::radians(60.f), float(viewport.z) / float(viewport.w), 0.1f, 100.f);
    view.viewport = viewport;
    view.clearColor = {0.f, 0.f, 1.f, 1.f};
    return view;
  }

  // Points to the shared window and does not own it; the device below is owned and goes with the
  // fixture.
  Window* window = nullptr;
  std::unique_ptr<GraphicsDevice> device;
};

// Compares each channel on its own, with the tolerance included, and ignores alpha.
bool Near(Color32 c, int r, int g, int b, int tolerance = 8) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

}  // namespace

TEST_F(OffscreenDevice, CubeFacesAreLitByTheirVertexLightAndCulledFromInside) {
  // Red carries the light level here and is not a colour to display: the white item under full
  // light must come out white, not red.
  const CubeMesh bright(Color32{255, 0, 0, 255}), dim(Color32{85, 0, 0, 255});
  const GpuHandle brightMesh = device->CreateMesh(bright.View());
  const GpuHandle dimMesh = device->CreateMesh(dim.View());
  DrawItem item;
  item.color = {1, 1, 1, 1};

  struct Case {
    glm::vec3 eye;
    GpuHandle mesh;
    const char* what;
  };
  std::vector<Color32> centres;
  for (const Case& c :
       {Case{{0, 0, -3}, brightMesh, "front, full light"}, Case{{0, 0, -3}, dimMesh, "front, light 5"},
        Case{{3, 0, 0}, brightMesh, "side"}, Case{{0, 0, 0.1f}, brightMesh, "inside"}}) {
    device->BeginFrame(W, H);
    item.mesh = c.mesh;
    // The target works out as -eye, so each camera looks through the cube's centre: from (0, 0,
    // -3) towards (0, 0, 3). The eye at z = 0.1 lies inside the cube and sees the inner side of
    // the face at z = -0.5, which must be culled.
    device->DrawView(Camera(c.eye, c.eye + glm::vec3(0, 0, 0) - c.eye * 2.f), {&item, 1}, {});
    centres.push_back(device->ReadPixels()->GetPixel(W / 2, H / 2));
    device->EndFrame();
  }
  EXPECT_TRUE(Near(centres[0], 255, 255, 255)) << "a fully lit face shows its colour";
  // 85 is a third of 255. With the bright face at 255, a plain linear scale would give exactly 85
  // and fail, so the dim face has to be darker than that.
  EXPECT_LT(centres[1].r, centres[0].r / 3) << "a dim face is darker";
  EXPECT_GT(centres[1].r, 0);
  EXPECT_TRUE(Near(centres[2], 255, 255, 255)) << "every face winds the same way";
  EXPECT_TRUE(Near(centres[3], 0, 0, 255)) << "seen from inside, the faces are culled";
  // Four frames were drawn with one item each, so 1 shows that the count restarts with each frame.
  // The last frame also shows that a draw whose visible faces were all culled still counts.
  EXPECT_EQ(device->LastFrameStats().drawCalls, 1);
}

TEST_F(OffscreenDevice, ViewportsClearAndDrawOnlyTheirOwnRectangle) {
  device->BeginFrame(W, H);
  ViewSetup left = Camera({0, 0, -3}, {0, 0, 0}, {0, 0, W / 2, H});
  left.clearColor = {1, 0, 0, 1};
  ViewSetup right = Camera({0, 0, -3}, {0, 0, 0}, {W / 2, 0, W / 2, H});
  right.clearColor = {0, 1, 0, 1};
  device->DrawView(left, {}, {});
  device->DrawView(right, {}, {});
  // The picture is kept as a value, so it can be examined after the frame has ended.
  const Texture2D picture = *device->ReadPixels();
  device->EndFrame();
  // The right view is cleared last. Had its clear ignored the viewport, this pixel on the left
  // would be green.
  EXPECT_TRUE(Near(picture.GetPixel(5, 5), 255, 0, 0));
  EXPECT_TRUE(Near(picture.GetPixel(W - 5, H - 5), 0, 255, 0));
}

TEST_F(OffscreenDevice, LinesAreDrawnInWorldSpaceAndTheSkyShadesTowardsTheTop) {
  device->BeginFrame(W, H);
  ViewSetup view = Camera({0, 0, -3}, {0, 0, 0});
  view.clear = ClearFlags::Skybox;
  view.skyTop = {0, 0, 1, 1};
  view.skyHorizon = {1, 1, 1, 1};
  LineBatch line;
  // At a distance of 3 the view reaches about 2.3 units to each side, so a line from -5 to 5
  // crosses the full width and pixel W / 4 lies on it.
  line.points = {{-5, 0, 0}, {5, 0, 0}};
  line.color = {1, 0, 0, 1};
  device->DrawView(view, {}, {&line, 1});
  const Texture2D picture = *device->ReadPixels();
  device->EndFrame();
  // The line runs through the middle of the picture, on one of the two centre rows.
  const bool onCentreRow = Near(picture.GetPixel(W / 4, H / 2), 255, 0, 0, 60) ||
                           Near(picture.GetPixel(W / 4, H / 2 - 1), 255, 0, 0, 60);
  EXPECT_TRUE(onCentreRow);
  EXPECT_FALSE(Near(picture.GetPixel(W / 4, H / 4), 255, 0, 0, 60));
  // Row H - 1 is the top of the picture. The middle sample is taken four rows above the centre so
  // that the red line cannot tint it.
  const Color32 top = picture.GetPixel(W / 2, H - 1), middle = picture.GetPixel(W / 2, H / 2 + 4);
  EXPECT_GT(top.b - top.r, middle.b - middle.r) << "bluer towards the top";
  EXPECT_EQ(device->LastFrameStats().lineSegments, 1);
}

TEST(NullDevice, CountsWhatWouldBeDrawn) {
  auto device = CreateNullDevice();
  const CubeMesh cube(Color32{255, 255, 255, 255});
  DrawItem items[2];
  // Both items share one mesh and still count as two draw calls, so it is items that are counted,
  // not meshes.
  items[0].mesh = items[1].mesh = device->CreateMesh(cube.View());
  device->BeginFrame(10, 10);
  device->DrawView(ViewSetup{}, items, {});
  EXPECT_FALSE(device->ReadPixels().has_value());
  device->EndFrame();
  EXPECT_EQ(device->LastFrameStats().drawCalls, 2);
}

namespace {

// An atlas of 4 x 2 square tiles, each one colour; tile 5 is a cut-out whose clear texels are black.
Texture2D TileAtlas(int tile) {
  Texture2D atlas(4 * tile, 2 * tile);
  for (int y = 0; y < atlas.height(); ++y)
    for (int x = 0; x < atlas.width(); ++x) {
      const int index = (y / tile) * 4 + x / tile;
      // Index 0 gives (40, 250, 20) and index 7 gives (250, 40, 200). Red and green move 30 apart
      // with each tile, all within a byte, so a blend with a neighbour is easy to see.
      Color32 c{uint8_t(40 + 30 * index), uint8_t(250 - 30 * index), uint8_t(index % 2 ? 200 : 20), 255};
      // Half the texels of tile 5 are clear black in a checkerboard. A plain average of them would
      // halve its colour, which the mip test would notice.
      if (index == 5 && (x + y) % 2 == 0) c = Color32{0, 0, 0, 0};
      atlas.SetPixel(x, y, c);
    }
  atlas.filterMode = FilterMode::Point;
  atlas.mips = {8, tile, tile, 2};
  return atlas;
}

}  // namespace

TEST_F(OffscreenDevice, MipLevelsOfAnAtlasStayInsideEachTileAndStopAtTwoTexelTiles) {
  struct Case {
    int tile;
    int topLevel;  // the last level the device samples: a tile is still two texels wide there
  };
  for (const Case c : {Case{16, 3}, Case{32, 4}}) {
    SCOPED_TRACE(c.tile);
    const Texture2D atlas = TileAtlas(c.tile);
    const GpuHandle handle = device->CreateTexture(atlas);
    int level = 0;
    // Tries one level more than expected. For 16-texel tiles, levels 0 to 3 are read and level 4
    // must be missing, leaving level at 4; a chain that went further would leave it at 5 and fail
    // the check below.
    for (; level <= c.topLevel + 1; ++level) {
      const std::optional<Texture2D> read = device->ReadTexture(handle, level);
      if (!read) break;
      // Tiles shrink with the level, so x / tile still finds the atlas column. The reference texel
      // is one to the right of the tile's corner, where x + y is odd: for tile 5 of size 16 that
      // is (17, 16), an opaque texel.
      const int tile = c.tile >> level;
      ASSERT_EQ(read->width(), atlas.width() >> level);
      int mixed = 0;
      for (int y = 0; y < read->height(); ++y)
        for (int x = 0; x < read->width(); ++x) {
          // Every texel keeps its own tile's colour, the cut-out tile's included (never darkened by its
          // clear texels), whatever lies across the tile border.
          const Color32 own = atlas.GetPixel((x / tile) * c.tile + 1, (y / tile) * c.tile);
          const Color32 got = read->GetPixel(x, y);
          if (got.a == 0) continue;
          mixed += !(got.r == own.r && got.g == own.g && got.b == own.b);
        }
      EXPECT_EQ(mixed, 0) << "level " << level;
    }
    EXPECT_EQ(level, c.topLevel + 1) << "levels sampled";
    device->DestroyTexture(handle);
  }
}

TEST_F(OffscreenDevice, AFarTileOfAMipMappedAtlasShowsOnlyItsOwnColours) {
  // A long floor strip seen at a grazing angle, mapped to the middle of the atlas's top row (tile 1);
  // its neighbours in the atlas are other colours.
  Texture2D atlas = TileAtlas(16);
  const GpuHandle texture = device->CreateTexture(atlas);
  const float u0 = 0.25f, u1 = 0.5f, v0 = 0.f, v1 = 0.5f;  // tile 1: column 1 of the bottom row
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color32> colors;
  std::vector<uint32_t> indices;
  for (int i = 0; i < 60; ++i) {  // sixty one-metre faces, each with the whole tile
    const float z = float(i);
    const uint32_t base = uint32_t(positions.size());
    for (const glm::vec3 p :
         {glm::vec3(-1, 0, z), glm::vec3(-1, 0, z + 1), glm::vec3(1, 0, z + 1), glm::vec3(1, 0, z)})
      positions.push_back(p), normals.push_back({0, 1, 0}), colors.push_back({255, 255, 255, 255});
    for (const glm::vec2 uv : {glm::vec2(u0, v0), glm::vec2(u0, v1), glm::vec2(u1, v1), glm::vec2(u1, v0)})
      uvs.push_back(uv);
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  }
  const GpuHandle mesh =
      device->CreateMesh(MeshView{positions, normals, uvs, colors, {std::span<const uint32_t>(indices)}});
  device->BeginFrame(W, H);
  // The eye is only 0.6 above the floor and looks far along it, so the distant faces shrink to a
  // few pixels and need the small mip levels.
  ViewSetup view = Camera({0, 0.6f, -1}, {0, 0, 40});
  view.clearColor = {0, 0, 0, 1};
  DrawItem item;
  item.mesh = mesh;
  // Unlit keeps shading out of the result, so the tile's colour can be compared with a tolerance
  // of only 2.
  item.shader = ShaderKind::Unlit;
  item.texture = texture;
  device->DrawView(view, std::span(&item, 1), {});
  const Texture2D picture = *device->ReadPixels();
  device->EndFrame();
  // Texel (17, 0) lies in tile 1, whose colour is (70, 220, 200). Tile 0 has red 40, so even a
  // tenth of it mixed in shifts red by 3 and is counted as foreign.
  const Color32 own = atlas.GetPixel(16 + 1, 0);
  int drawn = 0, foreign = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Color32 c = picture.GetPixel(x, y);
      if (c.r == 0 && c.g == 0 && c.b == 0) continue;
      ++drawn;
      foreign += !Near(c, own.r, own.g, own.b, 2);
    }
  // Requires more than 384 drawn pixels; otherwise an empty picture would pass with no foreign
  // pixels at all.
  EXPECT_GT(drawn, W * H / 8);
  EXPECT_EQ(foreign, 0) << "pixels with a neighbouring tile's colour";
  device->DestroyMesh(mesh);
  device->DestroyTexture(texture);
}

TEST_F(OffscreenDevice, CutOutModelsHideWhatLiesBehindInAnyDrawingOrderAndShowItThroughClearTexels) {
  // Two facing quads: the near one's texture is opaque red on the left half and clear on the right; the
  // far one is plain white. The near one is drawn first, as a wrong distance sort would order them.
  Texture2D halfClear(2, 1);
  halfClear.SetPixel(0, 0, {255, 0, 0, 255});
  halfClear.SetPixel(1, 0, {0, 0, 0, 0});
  halfClear.filterMode = FilterMode::Point;
  const GpuHandle texture = device->CreateTexture(halfClear);
  // The corners run clockwise as seen from -z, where the camera stands, so the quad is not culled.
  std::vector<glm::vec3> positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  std::vector<glm::vec3> normals(4, glm::vec3(0, 0, -1));
  std::vector<glm::vec2> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  std::vector<Color32> colors(4, Color32{255, 255, 255, 255});
  std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
  const GpuHandle quad =
      device->CreateMesh(MeshView{positions, normals, uvs, colors, {std::span<const uint32_t>(indices)}});
  DrawItem near, far;
  near.mesh = far.mesh = quad;
  near.shader = far.shader = ShaderKind::LitCutout;
  near.renderQueue = far.renderQueue = 2450;
  // Only the near quad gets a texture; the far one shows its white vertex colours.
  near.texture = texture;
  near.model = glm::translate(glm::mat4(1.f), glm::vec3(0, 0, 1));
  far.model = glm::translate(glm::mat4(1.f), glm::vec3(0, 0, 2));
  ViewSetup view = Camera({0, 0, -1}, {0, 0, 1});
  // Full ambient light keeps shading from darkening the quads, so pure red and pure white can be
  // expected.
  view.ambient = glm::vec3(1.f);
  device->BeginFrame(W, H);
  const DrawItem items[] = {near, far};
  device->DrawView(view, items, {});
  const Texture2D picture = *device->ReadPixels();
  device->EndFrame();
  // The two samples lie four pixels either side of the centre, inside both quads. On the left the
  // near quad must have written its depth to keep the later one out; on the right its clear texels
  // must have written none, or the background would show instead of white.
  EXPECT_TRUE(Near(picture.GetPixel(W / 2 - 4, H / 2), 255, 0, 0)) << "the far quad drew over the near one";
  EXPECT_TRUE(Near(picture.GetPixel(W / 2 + 4, H / 2), 255, 255, 255)) << "clear texels hide what is behind";
  device->DestroyMesh(quad);
  device->DestroyTexture(texture);
}
