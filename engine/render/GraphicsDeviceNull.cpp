// Servers and headless tests: resources are counted handles, nothing is drawn.
#include <set>

#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

// Runs through the same calls as a drawing device but keeps only handles and counters, so code
// that checks handles or frame statistics works without a GL context.
class NullDevice final : public GraphicsDevice {
 public:
  const char* Name() const override { return "null"; }
  GpuHandle CreateMesh(const MeshView&) override { return Add(_meshes); }
  void UpdateMesh(GpuHandle, const MeshView&) override {}
  void DestroyMesh(GpuHandle handle) override { _meshes.erase(handle); }
  GpuHandle CreateTexture(const Texture2D&) override { return Add(_textures); }
  void UpdateTexture(GpuHandle, const Texture2D&) override {}
  void DestroyTexture(GpuHandle handle) override { _textures.erase(handle); }

  void BeginFrame(int width, int height) override {
    _width = width;
    _height = height;
    _current = {};
  }
  void DrawView(const ViewSetup&, std::span<const DrawItem> items,
                std::span<const LineBatch> lines) override {
    // Every item counts as a draw call, even one whose mesh handle is unknown, because items are
    // not looked up. A batch of 5 points counts as 2 segments, as the odd point has no partner.
    ++_current.views;
    _current.drawCalls += int(items.size());
    for (const LineBatch& batch : lines) _current.lineSegments += int(batch.points.size() / 2);
  }
  void BlurView(const glm::ivec4&, const BlurSettings&) override { ++_current.blurs; }
  std::optional<Texture2D> ReadPixels() override { return std::nullopt; }
  void EndFrame() override { _last = _current; }
  Stats LastFrameStats() const override { return _last; }

 private:
  // Raising the counter first means 0 is never given out. One counter serves both sets, so a mesh
  // and a texture never share a handle.
  GpuHandle Add(std::set<GpuHandle>& set) {
    set.insert(++_next);
    return _next;
  }
  GpuHandle _next = 0;
  std::set<GpuHandle> _meshes, _textures;
  int _width = 0, _height = 0;
  Stats _current, _last;
};

}  // namespace

std::unique_ptr<GraphicsDevice> CreateNullDevice() {
  return std::make_unique<NullDevice>();
}

}  // namespace engine
