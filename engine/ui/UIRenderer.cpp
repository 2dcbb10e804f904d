/*
 * Turns each interface root into batches of triangles and draws them. Collect gathers the visible
 * widgets from a tree walk, BuildBatches sorts them and merges neighbours that share texture and
 * scissor, and Draw uploads the result and submits one view per root. GPU meshes and textures are
 * kept between frames and released in the destructor, so the device must outlive the renderer.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITreeWalk.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// One widget with its sort keys; order is its place in the tree walk and settles the last tie.
struct Entry {
  Widget* widget;
  const UIPanel* panel;
  int panelDepth;
  int panelOrder;
  int order;
  float alpha;
};

// The pixel rectangle that every clipping panel above the widget leaves, or z = 0 when none clips.
// An empty intersection gives a 1 x 1 rectangle off the frame, which hides everything.
glm::ivec4 ScissorOf(const UIPanel* panel, const glm::mat4& toRoot, int width, int height) {
  bool clipped = false;
  // Starts larger than any frame, so each clipping panel can only shrink it.
  glm::vec2 lo(-1e9f), hi(1e9f);
  for (; panel != nullptr; panel = panel->parentPanel()) {
    if (panel->clipping() == UIPanel::Clipping::None) continue;
    clipped = true;
    const Rect r = panel->clipRect();
    const glm::mat4& toWorld = panel->transform()->localToWorldMatrix();
    glm::vec2 pMin(1e9f), pMax(-1e9f);
    // All four corners are projected because a rotated panel moves its extremes to other corners;
    // the scissor is their bounding box, since it can only be axis-aligned.
    for (glm::vec2 corner :
         {r.min(), r.max(), glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMin())}) {
      const glm::vec2 point(toRoot * toWorld * glm::vec4(corner, 0.f, 1.f));
      // Maps root space, with its origin in the centre, to pixels. With a virtual width of 1024
      // and a frame 2048 wide, x = -512 gives 0 and x = 256 gives (0.25 + 0.5) * 2048 = 1536.
      const glm::vec2 pixel =
          (point / glm::vec2(float(UIRoot::virtualWidth()), float(UIRoot::MANUAL_HEIGHT)) + 0.5f) *
          glm::vec2(float(width), float(height));
      pMin = glm::min(pMin, pixel);
      pMax = glm::max(pMax, pixel);
    }
    lo = glm::max(lo, pMin);
    hi = glm::min(hi, pMax);
  }
  if (!clipped) return glm::ivec4(0);
  // Rounds outwards, so pixels partly covered by the region stay visible: 10.3 to 20.2 becomes 10
  // to 21.
  const int x0 = int(std::floor(lo.x)), y0 = int(std::floor(lo.y));
  const int x1 = int(std::ceil(hi.x)), y1 = int(std::ceil(hi.y));
  if (x1 <= x0 || y1 <= y0) return {-2, -2, 1, 1};
  return {x0, y0, x1 - x0, y1 - y0};
}

void Collect(SceneObject& root, std::vector<Entry>& entries) {
  int panelCount = 0;
  auto visit = [&](SceneObject& object, const UITreeState& state) {
    if (state.alpha <= UIRect::INVISIBLE_ALPHA) return;
    for (int i = 0; i < object.componentCount(); ++i) {
      auto* widget = dynamic_cast<Widget*>(object.GetComponentAt(i));
      if (widget == nullptr || !widget->isActiveAndEnabled()) continue;
      entries.push_back({widget, state.panel, state.panel ? state.panel->depth() : 0, state.panelOrder,
                         int(entries.size()), state.alpha});
    }
  };
  WalkInterfaceTree(root, UITreeState{}, panelCount, visit);
}

Color32 ToColor32(const glm::vec4& c) {
  // Clamping comes first, as a value above 1 would wrap around in the byte; 0.5 becomes 127.5 and
  // rounds to 128.
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

UIRenderer::UIRenderer(GraphicsDevice& device) : _device(device) {}

UIRenderer::~UIRenderer() {
  for (GpuHandle mesh : _meshes) _device.DestroyMesh(mesh);
  for (auto& [texture, uploaded] : _textures) _device.DestroyTexture(uploaded.handle);
}

std::vector<UIRenderer::Batch> UIRenderer::BuildBatches(UIRoot& root, int width, int height) {
  std::vector<Entry> entries;
  Collect(*root.sceneObject(), entries);
  // panelOrder comes before widget depth, so two panels of equal depth do not interleave their
  // widgets.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
    if (a.widget->depth() != b.widget->depth()) return a.widget->depth() < b.widget->depth();
    return a.order < b.order;
  });

  std::vector<Batch> batches;
  std::vector<std::vector<uint32_t>> triangles;  // per batch, handed to its mesh at the end
  UIGeometry geometry;
  const glm::mat4 toRoot = root.view();
  for (const Entry& entry : entries) {
    geometry.Clear();
    entry.widget->Fill(geometry, entry.alpha);
    // A widget without geometry is skipped before the batch test, so it cannot split a run.
    if (geometry.empty()) continue;
    const Texture2D* texture = entry.widget->mainTexture();
    const glm::ivec4 scissor = ScissorOf(entry.panel, toRoot, width, height);
    // Only the last batch may be extended, as joining an earlier one would change what paints over
    // what. Textures A, B, A therefore give three batches.
    if (batches.empty() || batches.back().texture != texture || batches.back().scissor != scissor) {
      batches.emplace_back();
      batches.back().texture = texture;
      batches.back().scissor = scissor;
      triangles.emplace_back();
    }
    Batch& batch = batches.back();
    batch.widgets.push_back(entry.widget);
    const glm::mat4 matrix = toRoot * entry.widget->transform()->localToWorldMatrix();
    Mesh& mesh = batch.mesh;
    for (size_t i = 0; i < geometry.positions.size(); ++i) {
      // Each position becomes a vertex of its own, indexed by the vertex count before it is added,
      // so the widget's positions are read as a plain triangle list, three per triangle.
      triangles.back().push_back(uint32_t(mesh.vertices.size()));
      mesh.vertices.push_back(glm::vec3(matrix * glm::vec4(geometry.positions[i], 0.f, 1.f)));
      mesh.uv.push_back(geometry.uvs[i]);
      mesh.colors.push_back(ToColor32(geometry.colors[i]));
    }
  }
  for (size_t i = 0; i < batches.size(); ++i) {
    batches[i].mesh.subMeshCount(1);
    batches[i].mesh.SetTriangles(std::move(triangles[i]), 0);
  }
  return batches;
}

GpuHandle UIRenderer::TextureHandle(const Texture2D* texture) {
  if (texture == nullptr) return 0;
  Uploaded& uploaded = _textures[texture];
  // Handle 0 marks an entry that the lookup above has just created. Later calls upload again only
  // when the texture's version has changed.
  if (uploaded.handle == 0) {
    uploaded.handle = _device.CreateTexture(*texture);
    uploaded.version = texture->version();
  } else if (uploaded.version != texture->version()) {
    _device.UpdateTexture(uploaded.handle, *texture);
    uploaded.version = texture->version();
  }
  return uploaded.handle;
}

void UIRenderer::Draw(int width, int height) {
  // Runs on across all roots, so a later root does not overwrite a mesh already used in this
  // frame. The pool grows to the largest number of batches needed and does not shrink.
  size_t used = 0;
  _lastBatches = 0;
  for (UIRoot* root : UIRoot::roots()) {
    std::vector<Batch> batches = BuildBatches(*root, width, height);
    std::vector<DrawItem> items;
    for (size_t i = 0; i < batches.size(); ++i) {
      const Batch& batch = batches[i];
      MeshView view;
      view.positions = batch.mesh.vertices;
      view.uvs = batch.mesh.uv;
      view.colors = batch.mesh.colors;
      view.subMeshes.push_back(batch.mesh.GetTriangles(0));
      if (used == _meshes.size()) {
        _meshes.push_back(_device.CreateMesh(view));
      } else {
        _device.UpdateMesh(_meshes[used], view);
      }
      DrawItem item;
      item.mesh = _meshes[used++];
      item.shader = ShaderKind::Interface;
      item.texture = TextureHandle(batch.texture);
      item.renderQueue = 3000 + int(i);  // the device keeps this order
      item.scissor = batch.scissor;
      items.push_back(item);
    }
    _lastBatches += int(batches.size());
    ViewSetup setup;
    setup.view = glm::mat4(1.f);  // the batches are already in the root's space
    setup.projection = root->projection();
    setup.viewport = {0, 0, width, height};
    // Colour is kept, so each root paints over the previous one, while cleared depth stops earlier
    // views from hiding it.
    setup.clear = ClearFlags::Depth;
    _device.DrawView(setup, items, {});
  }
}

}  // namespace engine
