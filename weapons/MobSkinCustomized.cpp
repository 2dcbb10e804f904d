/*
 * Ties a skin to one PNG in the per-user folder: one constructor reads it, the other writes it,
 * and DelCustomizedSkin removes it.
 */
#include "weapons/MobSkinCustomized.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/FileBytes.h"
#include "engine/storage/Paths.h"

// _kind and _name are set before the read, so the file can still be deleted when it did not decode
// and mob and skinName stayed empty.
MobSkinCustomized::MobSkinCustomized(const std::string& kind, const std::string& name)
    : _kind(kind), _name(name) {
  const auto bytes = engine::FileBytes::Read(GetPersistentPath(kind, name), MAX_FILE_BYTES);
  if (!bytes) return;
  if (auto image = TextureFromBytes(*bytes)) SetMobSkin(kind, name, std::move(image));
}

MobSkinCustomized::MobSkinCustomized(const std::string& kind, const std::string& name,
                                     const engine::Texture2D& image)
    : _kind(kind), _name(name) {
  const std::vector<uint8_t> png = image.EncodePNG();
  SetMobSkin(kind, name, TextureFromBytes(png));
  std::error_code error;
  // A folder that cannot be made shows up as the failed write below, which is logged and leaves
  // the skin in memory.
  std::filesystem::create_directories(GetPersistentFolder(kind), error);
  if (!engine::FileBytes::WriteReplacing(GetPersistentPath(kind, name), png))
    engine::Log::Warning("MobSkinCustomized", "Cannot write the skin " + name);
}

std::filesystem::path MobSkinCustomized::GetPersistentFolder(const std::string& kind) {
  return engine::Paths::UserDir() / ("Skin_" + kind);
}

std::filesystem::path MobSkinCustomized::GetPersistentPath(const std::string& kind, const std::string& name) {
  return GetPersistentFolder(kind) / (name + ".png");
}

void MobSkinCustomized::DelCustomizedSkin() {
  // With an error code, a file system failure does not throw.
  std::error_code error;
  const auto path = GetPersistentPath(_kind, _name);
  if (std::filesystem::exists(path, error)) std::filesystem::remove(path, error);
}
