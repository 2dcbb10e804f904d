/*
 * Fades the flares of lights in and out for one camera and turns them into textured quads. Update
 * moves a stored visibility per light towards 1 or 0, and BuildQuads multiplies it by the current
 * edge fade to get the sprites' alpha. Both find the light on screen through SourceInViewport, and
 * a light that Update has not yet handled counts as invisible.
 */
#include "engine/render/LensFlareLayer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"

namespace engine {

float LensFlareLayer::Visibility(const Light& light) const {
  const auto it = _visibility.find(&light);
  return it == _visibility.end() ? 0.f : it->second;
}

// The fade is 0 behind the camera or outside the view and grows to 1 at EDGE_FADE inside the
// nearest border. At (0.9, 0.5) the nearest border is 0.1 away, so the fade is 0.1 / EDGE_FADE, at
// most 1.
glm::vec3 LensFlareLayer::SourceInViewport(const Camera& camera, const Light& light, float aspect,
                                           float* edgeFade) {
  const glm::vec3 eye = camera.transform()->position();
  const glm::vec3 toward = -light.transform()->forward();
  // A direction projects to the same place at any distance; one unit stays clear of the far plane.
  const glm::vec3 p = camera.WorldToViewportPoint(eye + toward, aspect);
  float fade = 0.f;
  if (p.z > 0.f) {
    const float inside = std::min({p.x, 1.f - p.x, p.y, 1.f - p.y});
    fade = std::clamp(inside / EDGE_FADE, 0.f, 1.f);
  }
  if (edgeFade != nullptr) *edgeFade = fade;
  return p;
}

void LensFlareLayer::Update() {
  const Camera* camera = sceneObject()->GetComponent<Camera>();
  if (camera == nullptr) return;
  const glm::ivec4 r = camera->PixelRect(Screen::width(), Screen::height());
  const float aspect = float(std::max(1, r.z)) / float(std::max(1, r.w));
  const float dt = Time::deltaTime();
  // A fresh map drops lights that are gone or have lost their flare, so no old pointer stays
  // behind as a key.
  std::unordered_map<const Light*, float> next;
  for (const Light* light : Light::allLights()) {
    if (!light->flare) continue;
    float edge = 0.f;
    SourceInViewport(*camera, *light, aspect, &edge);
    // An empty callback means nothing blocks the light, and it is not asked about lights outside
    // the view.
    const bool seen =
        edge > 0.f && !(blocked && blocked(camera->transform()->position(), -light->transform()->forward()));
    const float was = Visibility(*light);
    // With a fadeSpeed of 4 and a frame of 0.05 seconds the step is 0.2, so a full fade takes 5
    // updates.
    const float step = light->flare->fadeSpeed * dt;
    next[light] = seen ? std::min(1.f, was + step) : std::max(0.f, was - step);
  }
  _visibility = std::move(next);
}

// Each entry added to flares goes with the sub-mesh added in the same pass, in the same order. The
// entries are bare pointers, valid only while something still holds the flares.
bool LensFlareLayer::BuildQuads(const Camera& camera, int width, int height, Mesh& mesh,
                                std::vector<const LensFlare*>& flares) const {
  mesh.Clear();
  flares.clear();
  const float aspect = float(std::max(1, width)) / float(std::max(1, height));
  for (const Light* light : Light::allLights()) {
    if (!light->flare || !light->flare->texture) continue;
    float edge = 0.f;
    const glm::vec3 p = SourceInViewport(camera, *light, aspect, &edge);
    const float strength = Visibility(*light) * edge;
    if (strength <= 0.f) continue;
    const glm::vec2 source(p.x * float(width), p.y * float(height));
    const glm::vec2 centre(float(width) * 0.5f, float(height) * 0.5f);
    std::vector<uint32_t> triangles;
    for (const LensFlare::Element& element : light->flare->elements) {
      // With the source at x 100 and the centre at 400, positions 0, 1 and 2 land at 100, 400 and
      // 700.
      const glm::vec2 at = source + (centre - source) * element.position;
      const float half = element.size * float(height) * 0.5f;
      // Strength scales only the alpha. The clamp has to come before the conversion to bytes,
      // which cannot hold values above 255.
      const glm::vec4 c = glm::clamp(element.color * glm::vec4(1.f, 1.f, 1.f, strength), 0.f, 1.f);
      const Color32 colour{uint8_t(c.r * 255.f + 0.5f), uint8_t(c.g * 255.f + 0.5f),
                           uint8_t(c.b * 255.f + 0.5f), uint8_t(c.a * 255.f + 0.5f)};
      const uint32_t base = uint32_t(mesh.vertices.size());
      const Rect& uv = element.uv;
      mesh.vertices.push_back({at.x - half, at.y - half, 0.f});
      mesh.vertices.push_back({at.x - half, at.y + half, 0.f});
      mesh.vertices.push_back({at.x + half, at.y + half, 0.f});
      mesh.vertices.push_back({at.x + half, at.y - half, 0.f});
      // The corners follow the same order as the four vertices above.
      mesh.uv.insert(mesh.uv.end(), {uv.min(), {uv.xMin(), uv.yMax()}, uv.max(), {uv.xMax(), uv.yMin()}});
      mesh.colors.insert(mesh.colors.end(), 4, colour);
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + k);
    }
    const int sub = mesh.subMeshCount();
    mesh.subMeshCount(sub + 1);
    mesh.SetTriangles(std::move(triangles), sub);
    flares.push_back(light->flare.get());
  }
  mesh.MarkChanged();
  return !flares.empty();
}

}  // namespace engine
