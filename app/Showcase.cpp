#include "app/Showcase.h"

#include <cmath>

#include "content/blockart/BlockAtlasLayout.h"
#include "content/blockart/BlockTexturePacks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Paths.h"
#include "frame/sound/VEAudioPlayer.h"

using namespace engine;

namespace {

class Orbit : public Component {
 protected:
  void Update() override {
    const float angle = float(Time::time()) * 0.25f;
    transform()->SetPosition(glm::vec3(std::sin(angle) * 14.f, 7.f, -std::cos(angle) * 14.f));
    transform()->SetForward(-transform()->position() + glm::vec3(0, 1, 0));
  }
};

// One textured cube per key, faces clockwise from outside, vertex light brighter on top.
std::shared_ptr<Mesh> CubeGrid() {
  auto mesh = std::make_shared<Mesh>();
  mesh->subMeshCount(1);
  std::vector<uint32_t> triangles;
  const auto keys = BlockAtlasLayout::Keys();
  const glm::vec3 normals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  const uint8_t light[6] = {200, 170, 220, 150, 255, 90};
  int n = 0;
  for (int z = -4; z <= 4; ++z)
    for (int x = -4; x <= 4; ++x, ++n) {
      const AtlasTile tile = BlockAtlasLayout::TileAt(size_t(n * 3) % keys.size());
      const float u0 = float(tile.column) / BlockAtlasLayout::COLUMNS,
                  u1 = u0 + 1.f / BlockAtlasLayout::COLUMNS;
      const float v1 = 1.f - float(tile.row) / BlockAtlasLayout::ROWS, v0 = v1 - 1.f / BlockAtlasLayout::ROWS;
      const glm::vec3 base(x * 1.5f, 0.4f * std::sin(float(x + z)), z * 1.5f);
      for (int f = 0; f < 6; ++f) {
        const glm::vec3 nrm = normals[f];
        const glm::vec3 u = std::abs(nrm.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(nrm, u);
        glm::vec3 corners[4] = {nrm - u - v, nrm + u - v, nrm + u + v, nrm - u + v};
        glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), nrm) < 0) {
          std::swap(corners[1], corners[3]);
          std::swap(uvs[1], uvs[3]);
        }
        const uint32_t first = uint32_t(mesh->vertices.size());
        for (int i = 0; i < 4; ++i) {
          mesh->vertices.push_back(base + corners[i] * 0.5f);
          mesh->normals.push_back(nrm);
          mesh->uv.push_back(uvs[i]);
          mesh->colors.push_back(Color32{light[f], light[f], 0, 255});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(first + i);
      }
    }
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

}  // namespace

void BuildShowcase(SceneObject* persistentRoot) {
  RenderSettings::skyTop = {0.3f, 0.5f, 0.85f, 1.f};
  RenderSettings::skyHorizon = {0.8f, 0.88f, 0.95f, 1.f};

  const auto pack = BLOCK_TEXTURE_PACKS[1];  // the default pack
  auto texture = std::make_shared<Texture2D>(Texture2D(1, 1, Color32{255, 0, 255, 255}));
  if (auto loaded =
          Texture2D::Load(Paths::DataDir() / "BlockAtlas" / std::string(pack.name) / "Texture.png")) {
    *texture = std::move(*loaded);
    texture->filterMode = FilterMode::Point;
  }
  SceneObject* cubes = SceneObject::Create("Showcase");
  cubes->AddComponent<MeshFilter>()->mesh = CubeGrid();
  cubes->AddComponent<MeshRenderer>()->material(Material::Create("Atlas", ShaderKind::AlphaTest, texture));

  SceneObject* eye = SceneObject::Create("MainCamera");
  eye->AddComponent<Camera>()->MakeMain();
  eye->AddComponent<Orbit>();

  SceneObject* sound = SceneObject::Create("Sound", &persistentRoot->transform());
  auto* player = sound->AddComponent<VEAudioPlayer>();
  player->InitVEComponent();
  VEAudioPlayer::PlayAmbienceSound("Lobby Ambience");
}
