/*
 * Turns extensionless paths into files under the data folder and loads them for the effects.
 * Failures end in a log warning, not an exception thrown here; a caller of LoadMesh must still
 * test for null.
 */
#include "effects/EffectsResources.h"

#include "engine/assets/AssetContainerReader.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

std::shared_ptr<engine::Texture2D> EffectsResources::LoadTexture(const std::string& path) {
  std::optional<engine::Texture2D> loaded =
      engine::Texture2D::Load(engine::Paths::DataDir() / (path + ".png"));
  if (!loaded) {
    engine::Log::Warning("EffectsResources", "The texture: " + path + " doesn't exist.");
    return std::make_shared<engine::Texture2D>(1, 1, engine::Color32(255, 255, 255, 255));
  }
  return std::make_shared<engine::Texture2D>(std::move(*loaded));
}

std::shared_ptr<engine::Mesh> EffectsResources::LoadMesh(const std::string& path) {
  std::string error;
  auto reader = engine::AssetContainerReader::Load(engine::Paths::DataDir() / (path + ".asset"), &error);
  if (reader) {
    auto meshes = reader->LoadAllMeshes(&error);
    // A container that opens but holds no mesh falls through to the same warning as an unreadable
    // one.
    if (meshes && !meshes->empty()) return meshes->front();
  }
  engine::Log::Warning("EffectsResources", "The mesh: " + path + " doesn't exist. " + error);
  return nullptr;
}
