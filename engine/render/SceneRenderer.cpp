/*
 * Draws frames from the enabled cameras, live renderers and lights, and caches the GPU copies of
 * their meshes and textures, all in the one State behind S(). DrawFrame takes the cameras by
 * depth: DrawCamera culls and collects draw items, MeshHandle and TextureHandle upload what these
 * need, DrawFlares draws on top, and the overlays run last. Init has to come first, since without
 * a device no frame is drawn. The caches hold weak references, so the GPU copy of a freed resource
 * stays until Purge, Shutdown or a new resource at its address removes it.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPostRender.h"
#include "engine/render/LensFlare.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

constexpr int PURGE_EVERY_FRAMES = 120;

// One resource's GPU copy. The weak owner lets the resource die while it is cached; the map's raw
// pointer is only a key and is not followed.
template <class T>
struct Uploaded {
  std::weak_ptr<T> owner;  // tells a dead resource from a new one at the same address
  GpuHandle handle = 0;
  // The resource version last handled; a different one leads to a new upload.
  uint64_t version = 0;
  // Used for meshes only: remembers a failed check, so a broken mesh is not checked again until
  // its version changes.
  bool valid = true;
};

struct State {
  GraphicsDevice* device = nullptr;
  std::unordered_map<const Mesh*, Uploaded<Mesh>> meshes;
  std::unordered_map<const Texture2D*, Uploaded<Texture2D>> textures;
  // Ordered by id, so overlays run in the order they were added and later ones draw over earlier
  // ones.
  std::map<int, SceneRenderer::Overlay> overlays;
  int nextOverlay = 1;
  int frames = 0;
  SceneRenderer::Stats stats;
  std::vector<DrawItem> items;  // reused every view
  std::vector<LineBatch> lines;
  // Held by shared_ptr because MeshHandle tracks its owner; refilled for each camera that has
  // flares.
  std::shared_ptr<Mesh> flareMesh = std::make_shared<Mesh>();
  std::vector<const LensFlare*> flares;
};

State& S() {
  static State state;
  return state;
}

// Sub-meshes keep their order, so DrawItem::subMesh is the same index as in the Mesh.
MeshView ViewOf(const Mesh& mesh) {
  MeshView view{mesh.vertices, mesh.normals, mesh.uv, mesh.colors, {}};
  for (int i = 0; i < mesh.subMeshCount(); ++i) view.subMeshes.emplace_back(mesh.GetTriangles(i));
  return view;
}

// Gives the mesh's handle, uploading only when the version has changed; 0 means do not draw. Needs
// a device, which the public frame calls check for.
GpuHandle MeshHandle(const std::shared_ptr<Mesh>& mesh) {
  State& s = S();
  Uploaded<Mesh>& entry = s.meshes[mesh.get()];
  // Same control block or not, without lock()'s atomic count: a dead mesh's block differs from a new one's.
  if (entry.owner.owner_before(mesh) ||
      mesh.owner_before(entry.owner)) {  // first sight, or a new mesh where a freed one was
    if (entry.handle != 0) s.device->DestroyMesh(entry.handle);
    entry = {};
    entry.owner = mesh;
  }
  if (entry.version == mesh->version()) return entry.valid ? entry.handle : 0;
  // Checked once per version, when it is uploaded: a broken mesh is not drawn.
  entry.version = mesh->version();
  entry.valid = mesh->IsValid();
  // The old handle stays in the entry, so a later valid version updates that GPU mesh instead of
  // creating another.
  if (!entry.valid) return 0;
  if (entry.handle == 0)
    entry.handle = s.device->CreateMesh(ViewOf(*mesh));
  else
    s.device->UpdateMesh(entry.handle, ViewOf(*mesh));
  return entry.handle;
}

// Frees the GPU copies of resources nobody holds any more. erase gives the next iterator, so the
// loops advance only when they keep an entry.
void Purge() {
  State& s = S();
  for (auto it = s.meshes.begin(); it != s.meshes.end();) {
    if (it->second.owner.expired()) {
      s.device->DestroyMesh(it->second.handle);
      it = s.meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = s.textures.begin(); it != s.textures.end();) {
    if (it->second.owner.expired()) {
      s.device->DestroyTexture(it->second.handle);
      it = s.textures.erase(it);
    } else {
      ++it;
    }
  }
}

// The six planes of a view volume, each as (normal, offset) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm indexes columns first, so m[c][r] gathers each row. Clip space keeps -w <= x <= w, and w +
  // x >= 0 becomes row3 + row0. The planes are not normalised: only the sign of a distance may be
  // used.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
      row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

// Tests the box corner farthest along each plane's normal: if even that one is outside, the whole
// box is. For normal (1, 0, 0) and offset 5, a box with max.x = -6 gives -1 and is dropped, while
// max.x = -4 gives 1 and stays. A box near a frustum corner may pass without being visible, which
// costs a draw but loses nothing.
bool InFrustum(const std::array<glm::vec4, 6>& planes, const AABB& box) {
  for (const glm::vec4& plane : planes) {
    const glm::vec3 n(plane);
    const glm::vec3 farthest(n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y,
                             n.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(n, farthest) + plane.w < 0.f) return false;
  }
  return true;
}

void DrawCamera(const Camera& camera, int width, int height) {
  State& s = S();
  ViewSetup view;
  view.viewport = camera.PixelRect(width, height);
  const float aspect = float(view.viewport.z) / float(view.viewport.w);
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix(aspect);
  view.clear = camera.clearFlags;
  view.clearColor = camera.backgroundColor;
  view.skyTop = RenderSettings::skyTop;
  view.skyHorizon = RenderSettings::skyHorizon;
  view.ambient = RenderSettings::ambientLight;
  view.sunLevel = RenderSettings::sunLevel;
  view.time = float(Time::time());
  // A light counts for the whole view when its mask shares a layer with the camera's.
  for (const Light* light : Light::allLights())
    if ((light->cullingMask & camera.cullingMask) != 0)
      view.lights.push_back({light->transform()->forward(), light->color, light->intensity});

  const auto planes = FrustumPlanes(view.projection * view.view);
  s.items.clear();
  for (const MeshRenderer* renderer : MeshRenderer::live()) {
    ++s.stats.renderersConsidered;
    // The cheap layer test comes before the component search, and the upload below waits until the
    // box is in view, so a mesh no camera has seen takes no GPU memory.
    if (!Camera::IsLayerVisible(camera.cullingMask, renderer->sceneObject()->layer())) continue;
    const MeshFilter* filter = renderer->filter();
    if (filter == nullptr || !filter->mesh || filter->mesh->vertices.empty()) continue;
    if (!InFrustum(planes, renderer->bounds(filter))) continue;
    const GpuHandle mesh = MeshHandle(filter->mesh);
    if (mesh == 0) continue;
    ++s.stats.renderersDrawn;
    // Sub-meshes without a material are not drawn: three sub-meshes with two materials give items
    // for 0 and 1. A null material skips just its own sub-mesh.
    const int subMeshes = std::min<int>(filter->mesh->subMeshCount(), int(renderer->materials.size()));
    const glm::mat4& model = renderer->transform()->localToWorldMatrix();
    for (int i = 0; i < subMeshes; ++i) {
      const Material* material = renderer->materials[size_t(i)].get();
      if (material == nullptr) continue;
      DrawItem item;
      item.mesh = mesh;
      item.subMesh = uint32_t(i);
      item.shader = material->shader;
      item.texture = SceneRenderer::TextureHandle(material->mainTexture);
      item.color = material->color;
      item.model = model;
      item.renderQueue = material->renderQueue;
      s.items.push_back(item);
    }
  }
  // Added up over all cameras of the frame; flare quads are not counted.
  s.stats.drawItems += int(s.items.size());

  s.lines.clear();
  for (CameraPostRender* hook : camera.sceneObject()->GetComponents<CameraPostRender>())
    hook->OnPostRender(camera, s.lines);
  s.device->DrawView(view, s.items, s.lines);
  // Runs after the post-render lines, so they are blurred too, while flares and overlays come
  // later and stay sharp.
  if (const BlurEffect* blur = camera.sceneObject()->GetComponent<BlurEffect>(); blur && blur->enabled())
    s.device->BlurView(view.viewport, blur->settings);
}

// The lens flares a camera's LensFlareLayer asks for, over its view in the viewport's pixels.
void DrawFlares(const Camera& camera, int width, int height) {
  // Reuses the item list, which is free again because DrawCamera has already passed its items to
  // the device.
  State& s = S();
  const LensFlareLayer* layer = camera.sceneObject()->GetComponent<LensFlareLayer>();
  if (layer == nullptr || !layer->isActiveAndEnabled()) return;
  ViewSetup view;
  view.viewport = camera.PixelRect(width, height);
  if (!layer->BuildQuads(camera, view.viewport.z, view.viewport.w, *s.flareMesh, s.flares)) return;
  const GpuHandle mesh = MeshHandle(s.flareMesh);
  if (mesh == 0) return;
  // Maps the quads' pixels straight to the viewport, with (0, 0) at the lower left.
  view.projection = glm::orthoLH(0.f, float(view.viewport.z), 0.f, float(view.viewport.w), -1.f, 1.f);
  // Keeps the picture DrawCamera has just made beneath the flares.
  view.clear = ClearFlags::Nothing;
  s.items.clear();
  for (size_t i = 0; i < s.flares.size(); ++i) {
    DrawItem item;
    item.mesh = mesh;
    item.subMesh = uint32_t(i);
    item.shader = ShaderKind::Interface;
    item.texture = SceneRenderer::TextureHandle(s.flares[i]->texture);
    // Queues from 3000 up are blended; adding i gives each flare its own queue, in the order
    // BuildQuads listed them.
    item.renderQueue = 3000 + int(i);
    s.items.push_back(item);
  }
  s.device->DrawView(view, s.items, {});
}

}  // namespace

// Shuts down first, so handles of a former device are freed through that device. This also drops
// the overlays: add them after Init.
void SceneRenderer::Init(GraphicsDevice* device) {
  Shutdown();
  S().device = device;
}

// The device must still be alive here, as every cached handle is destroyed through it. A second
// call finds no device and empty caches, so it does no harm.
void SceneRenderer::Shutdown() {
  State& s = S();
  if (s.device != nullptr) {
    for (auto& [mesh, entry] : s.meshes) s.device->DestroyMesh(entry.handle);
    for (auto& [texture, entry] : s.textures) s.device->DestroyTexture(entry.handle);
  }
  s.meshes.clear();
  s.textures.clear();
  s.overlays.clear();
  s.device = nullptr;
  s.stats = {};
}

GraphicsDevice* SceneRenderer::device() {
  return S().device;
}

GpuHandle SceneRenderer::TextureHandle(const std::shared_ptr<Texture2D>& texture) {
  State& s = S();
  if (!texture || s.device == nullptr) return 0;
  Uploaded<Texture2D>& entry = s.textures[texture.get()];
  // Differs on first sight, and also when a new texture sits where a freed one was: the dead owner
  // locks to null.
  if (entry.owner.lock() != texture) {
    if (entry.handle != 0) s.device->DestroyTexture(entry.handle);
    entry = {};
    entry.owner = texture;
  }
  if (entry.version == texture->version()) return entry.handle;
  entry.version = texture->version();
  if (entry.handle == 0)
    entry.handle = s.device->CreateTexture(*texture);
  else
    s.device->UpdateTexture(entry.handle, *texture);
  return entry.handle;
}

namespace {

// Leaves the frame open: the caller must call EndFrame, after reading the pixels if it wants them.
void DrawFrame(int width, int height) {
  State& s = S();
  s.stats = {};
  s.device->BeginFrame(width, height);
  std::vector<Camera*> cameras;
  // Collected into a list of its own, so sorting leaves the camera registry as it is.
  for (Camera* camera : Camera::allCameras())
    if (camera->isActiveAndEnabled()) cameras.push_back(camera);
  // Stable, so cameras of equal depth keep their registry order from frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) {
    ++s.stats.cameras;
    DrawCamera(*camera, width, height);
    DrawFlares(*camera, width, height);
  }
  for (auto& [id, overlay] : s.overlays) overlay(*s.device, width, height);
  // Frames 120, 240 and so on also purge, once all drawing calls are made.
  if (++s.frames % PURGE_EVERY_FRAMES == 0) Purge();
}

}  // namespace

void SceneRenderer::RenderFrame(int width, int height) {
  if (S().device == nullptr) return;
  DrawFrame(width, height);
  S().device->EndFrame();
}

std::optional<Texture2D> SceneRenderer::RenderToTexture(int width, int height) {
  if (S().device == nullptr) return std::nullopt;
  DrawFrame(width, height);
  // Read while the frame is still open, before EndFrame.
  std::optional<Texture2D> picture = S().device->ReadPixels();
  S().device->EndFrame();
  return picture;
}

// The id is what RemoveOverlay takes. Ids start at 1 and go on counting after Shutdown, so an old
// id cannot remove a newer overlay.
int SceneRenderer::AddOverlay(Overlay overlay) {
  State& s = S();
  s.overlays[s.nextOverlay] = std::move(overlay);
  return s.nextOverlay++;
}

void SceneRenderer::RemoveOverlay(int id) {
  S().overlays.erase(id);
}

// Counts of the last frame begun; DrawFrame resets them at its start.
SceneRenderer::Stats SceneRenderer::LastStats() {
  return S().stats;
}

}  // namespace engine
