#pragma once

#include <functional>
#include <optional>

#include "engine/render/GraphicsDevice.h"

namespace engine {

class Camera;

// Draws the scene through a GraphicsDevice: every enabled camera in depth order, each with the live mesh
// renderers on its layers that lie in its view, then its post-render lines, then the overlays (the
// interface). Meshes and textures are uploaded on first use and again when their version changes.
class SceneRenderer {
 public:
  using Overlay = std::function<void(GraphicsDevice& device, int width, int height)>;

  // The device is not owned; Shutdown frees what was uploaded to it.
  static void Init(GraphicsDevice* device);
  static void Shutdown();
  static GraphicsDevice* device();

  static void RenderFrame(int width, int height);
  // Draws a frame and reads it back (offscreen tools and tests); none without a device that can.
  static std::optional<Texture2D> RenderToTexture(int width, int height);

  static int AddOverlay(Overlay overlay);
  static void RemoveOverlay(int id);

  // Uploads (or refreshes) a texture and gives its handle; 0 for none.
  static GpuHandle TextureHandle(const std::shared_ptr<Texture2D>& texture);

  struct Stats {
    int cameras = 0;
    int renderersConsidered = 0;
    int renderersDrawn = 0;
    int drawItems = 0;
  };
  static Stats LastStats();
};

}  // namespace engine
