#pragma once

#include <glm/vec4.hpp>
#include <unordered_map>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

class UIRoot;
class Widget;

// Draws the interface roots through a graphics device: per root, the visible widgets in draw order
// (panel depth, widget depth, tree order) are turned into triangles in the root's space and merged into
// one batch per run of the same texture and clip rectangle.
class UIRenderer {
 public:
  // One draw of the interface: a texture, a clip rectangle in pixels (z = 0: none) and its triangles.
  struct Batch {
    const Texture2D* texture = nullptr;
    glm::ivec4 scissor{0};
    Mesh mesh;
    std::vector<const Widget*> widgets;  // in draw order
  };

  explicit UIRenderer(GraphicsDevice& device);
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  // Draws every enabled root, lowest depth first, over what the frame holds (clearing depth only).
  // Call between the device's BeginFrame and EndFrame, after the 3D views.
  void Draw(int width, int height);

  // The batches of one root for a frame of that size, without drawing (tests, tools).
  static std::vector<Batch> BuildBatches(UIRoot& root, int width, int height);

  int lastBatchCount() const { return _lastBatches; }

 private:
  GpuHandle TextureHandle(const Texture2D* texture);

  GraphicsDevice& _device;
  struct Uploaded {
    GpuHandle handle = 0;
    uint64_t version = 0;
  };
  std::unordered_map<const Texture2D*, Uploaded> _textures;
  std::vector<GpuHandle> _meshes;  // reused from frame to frame
  int _lastBatches = 0;
};

}  // namespace engine
