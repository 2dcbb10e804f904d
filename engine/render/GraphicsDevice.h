#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// The program a material draws with. The block kinds read the vertex colour as light:
// red = block light x 17, green = sun light x 17 (the sun part scaled by the scene's sun level).
enum class ShaderKind : uint8_t {
  Diffuse,    // opaque block faces
  AlphaTest,  // cut-out block faces (leaves, plants, glass edges)
  Water,      // blended block faces
  Unlit,      // block faces at full brightness
  Fire,       // cut-out, full brightness
  Portal,     // blended, full brightness
  Lit,        // models lit by the directional lights and the ambient light (characters, weapons)
  Color,      // the material colour only (wire frames, flat interface pieces)
  Interface,  // texture x vertex colour x colour, blended, seen from both sides, no depth test
  Particle,   // texture x vertex colour x colour, blended, seen from both sides, depth tested
  LitCutout,  // Lit with texels under half alpha cut away: opaque and depth-writing (skin layers, weapons)
  COUNT
};

// A mesh as the device uploads it; every array holds one entry per vertex (colours and UVs may be empty).
struct MeshView {
  std::span<const glm::vec3> positions;
  std::span<const glm::vec3> normals;
  std::span<const glm::vec2> uvs;
  std::span<const Color32> colors;
  std::vector<std::span<const uint32_t>> subMeshes;  // triangle lists
};

using GpuHandle = uint32_t;  // 0: none

struct DrawItem {
  GpuHandle mesh = 0;
  uint32_t subMesh = 0;
  ShaderKind shader = ShaderKind::Diffuse;
  GpuHandle texture = 0;  // 0: plain white
  glm::vec4 color{1.f};
  glm::mat4 model{1.f};
  int renderQueue = 2000;  // 3000 and above: blended, drawn back to front after the opaque ones
  glm::ivec4 scissor{0};   // pixels x, y (from the lower left), width, height; width 0: the whole view
};

struct DirectionalLight {
  glm::vec3 direction{0.f, -1.f, 0.f};  // where the light travels
  glm::vec3 color{1.f};
  float intensity = 1.f;
};

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

struct ViewSetup {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::ivec4 viewport{0, 0, 1, 1};  // pixels: x, y from the lower left, width, height
  ClearFlags clear = ClearFlags::SolidColor;
  glm::vec4 clearColor{0.f, 0.f, 0.f, 1.f};
  glm::vec4 skyTop{0.35f, 0.55f, 0.9f, 1.f};  // the sky drawn for ClearFlags::Skybox, top to horizon
  glm::vec4 skyHorizon{0.75f, 0.85f, 1.f, 1.f};
  glm::vec3 ambient{0.7f};
  float sunLevel = 1.f;
  float time = 0.f;  // animates water, fire and portals
  std::vector<DirectionalLight> lights;
};

// World-space line list: each pair of points is one segment.
struct LineBatch {
  std::vector<glm::vec3> points;
  glm::vec4 color{0.f, 0.f, 0.f, 1.f};
};

// A blur of a finished view: the picture is scaled down by `downsample`, blurred `iterations` times
// with taps `spread` pixels of the full picture apart (growing each pass), and drawn back scaled up.
struct BlurSettings {
  int downsample = 3;
  float spread = 8.f;
  int iterations = 3;
};

// The one interface the renderer draws through (OpenGL, or nothing on servers and headless tests).
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual const char* Name() const = 0;

  virtual GpuHandle CreateMesh(const MeshView& mesh) = 0;
  virtual void UpdateMesh(GpuHandle handle, const MeshView& mesh) = 0;
  virtual void DestroyMesh(GpuHandle handle) = 0;
  virtual GpuHandle CreateTexture(const Texture2D& texture) = 0;
  virtual void UpdateTexture(GpuHandle handle, const Texture2D& texture) = 0;
  virtual void DestroyTexture(GpuHandle handle) = 0;
  // One level of an uploaded texture as the device holds it (0: the picture itself); none for a level
  // above the smallest one it samples, or on a device that keeps no pictures.
  virtual std::optional<Texture2D> ReadTexture(GpuHandle, int /*level*/) { return std::nullopt; }

  // One frame: the size of what is drawn into, then any number of views, then the picture is done.
  virtual void BeginFrame(int width, int height) = 0;
  virtual void DrawView(const ViewSetup& view, std::span<const DrawItem> items,
                        std::span<const LineBatch> lines) = 0;
  // Blurs what the frame holds inside the viewport (pixels from the lower left), in place.
  virtual void BlurView(const glm::ivec4& viewport, const BlurSettings& blur) = 0;
  virtual std::optional<Texture2D> ReadPixels() = 0;  // the frame so far, bottom row first
  virtual void EndFrame() = 0;

  // Counters of the last frame, for tests and benchmarks.
  struct Stats {
    int views = 0;
    int drawCalls = 0;
    int lineSegments = 0;
    int blurs = 0;
  };
  virtual Stats LastFrameStats() const = 0;
};

class Window;
// OpenGL 3.3 core through the window's context; none when the context cannot do it.
std::unique_ptr<GraphicsDevice> CreateGLDevice(Window& window);
// Keeps meshes and textures as counted handles and draws nothing.
std::unique_ptr<GraphicsDevice> CreateNullDevice();

}  // namespace engine
