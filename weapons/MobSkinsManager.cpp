/*
 * Files skins by kind in two static maps, one for local skins and one for received skins.
 * InitMobSkinsForMob must run for a kind first: it builds the local list that the other local
 * calls search or extend, and without it they find nothing. Received skins need no such step, but
 * initialising a kind drops those already filed under it. Skins are shared pointers, so one taken
 * off a list lives on while a character or caller still holds it.
 */
#include "weapons/MobSkinsManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/storage/Paths.h"
#include "weapons/MobSkinCustomized.h"
#include "weapons/MobSkinDefault.h"
#include "weapons/MobSkinRemote.h"

namespace {

// Entries without an image stay in the lists, so they are passed over here. The first match wins,
// which puts a built-in skin ahead of a customized one of the same name.
std::shared_ptr<MobSkin> FindByName(const MobSkinsManager::SkinList& list, const std::string& name) {
  for (const auto& skin : list)
    if (skin->skin != nullptr && skin->skinName == name) return skin;
  return nullptr;
}

// The PNG files of a folder, by name, so that the first one (the kind's default) does not depend on the
// file system's order.
std::vector<std::filesystem::path> PngFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // Errors go into this variable instead of being thrown, so a folder that does not exist gives an
  // empty list.
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".png") files.push_back(it->path());
  // Text order, not number order: "10.png" comes before "2.png".
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::shared_ptr<engine::Material> MobSkinsManager::skinMaterial() {
  // Made on the first call, and again on the first one after Reset.
  if (_skinMaterial == nullptr) {
    // Cut out, so that the clear pixels of the overlay layers let the base boxes show while every part
    // still writes depth: overlapping parts then hide each other in the right order from any side.
    _skinMaterial = engine::Material::Create(SKIN_MATERIAL, engine::ShaderKind::LitCutout, nullptr, 2450);
  }
  return std::make_shared<engine::Material>(*_skinMaterial);
}

void MobSkinsManager::InitMobSkinsForMob(const std::string& kind) {
  // Both lists go first, so a repeated call reloads the kind instead of doubling its entries.
  _localSkins.erase(kind);
  _remoteSkins.erase(kind);
  const auto builtIn = PngFiles(engine::Paths::DataDir() / DEFAULT_SKINS / kind);
  // A kind without built-in pictures gets no list at all: its customized files are not read and
  // AddLocalSkin returns none for it.
  if (builtIn.empty()) return;
  SkinList& list = _localSkins[kind];
  for (const auto& file : builtIn) {
    auto image = engine::Texture2D::Load(file);
    std::shared_ptr<engine::Texture2D> shared;
    // A side of 128 passes and one of 129 does not; a refused or unreadable picture leaves shared
    // null.
    if (image && image->width() <= MobSkin::MAX_SIZE && image->height() <= MobSkin::MAX_SIZE) {
      shared = std::make_shared<engine::Texture2D>(std::move(*image));
      shared->filterMode = engine::FilterMode::Point;
      shared->wrapMode = engine::WrapMode::Clamp;
      shared->Apply();
    }
    // Added even without an image, so the default remains the first file by name whether or not it
    // loaded.
    list.push_back(std::make_shared<MobSkinDefault>(kind, file.stem().string(), shared));
  }
  const auto folder = MobSkinCustomized::GetPersistentFolder(kind);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Appended after the built-in skins, which keeps a built-in one at the front for GetDefaultSkin.
  for (const auto& file : PngFiles(folder))
    list.push_back(std::make_shared<MobSkinCustomized>(kind, file.stem().string()));
}

std::shared_ptr<MobSkin> MobSkinsManager::GetDefaultSkin(const std::string& kind) {
  const auto found = _localSkins.find(kind);
  if (found == _localSkins.end() || found->second.empty()) return nullptr;
  return found->second.front();
}

MobSkinsManager::SkinList* MobSkinsManager::GetAllLocalSkins(const std::string& kind) {
  const auto found = _localSkins.find(kind);
  return found == _localSkins.end() ? nullptr : &found->second;
}

std::shared_ptr<MobSkin> MobSkinsManager::GetSkinFromLocal(const std::string& kind, const std::string& name) {
  const SkinList* list = GetAllLocalSkins(kind);
  return list == nullptr ? nullptr : FindByName(*list, name);
}

std::shared_ptr<MobSkin> MobSkinsManager::GetNextSkinFromLocal(const MobSkin& skin) {
  const SkinList* list = GetAllLocalSkins(skin.mob);
  if (list == nullptr || list->empty()) return nullptr;
  // Wraps round at the end: with three skins, index 2 leads to (2 + 1) % 3 = 0. A list of one
  // gives the same skin back, and a name not in the list gives the first.
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i]->skinName == skin.skinName) return (*list)[(i + 1) % list->size()];
  return list->front();
}

std::shared_ptr<MobSkin> MobSkinsManager::GetSkinFromAllAvailable(const std::string& kind,
                                                                  const std::string& name) {
  if (auto local = GetSkinFromLocal(kind, name)) return local;
  const auto found = _remoteSkins.find(kind);
  return found == _remoteSkins.end() ? nullptr : FindByName(found->second, name);
}

std::shared_ptr<MobSkin> MobSkinsManager::AddLocalSkin(const std::string& kind,
                                                       const engine::Texture2D& image) {
  SkinList* list = GetAllLocalSkins(kind);
  // Checked before the skin is made, because its constructor already writes the file.
  if (list == nullptr) return nullptr;
  auto skin = std::make_shared<MobSkinCustomized>(kind, NewGuid(), image);
  list->push_back(skin);
  return skin;
}

void MobSkinsManager::DelLocalSkin(const std::shared_ptr<MobSkin>& skin) {
  if (skin == nullptr) return;
  // Matches the very object, not its name.
  if (SkinList* list = GetAllLocalSkins(skin->mob)) std::erase(*list, skin);
  // Only customized skins have their file deleted; a built-in one comes back the next time its
  // kind is initialised.
  if (auto* customized = dynamic_cast<MobSkinCustomized*>(skin.get())) customized->DelCustomizedSkin();
}

void MobSkinsManager::AddRemoteSkin(const std::string& kind, const std::string& name,
                                    std::span<const uint8_t> bytes) {
  // Creates the list when the kind has none yet.
  SkinList& list = _remoteSkins[kind];
  // FindByName stops at the first match, so an older skin left in place would hide the new one.
  std::erase_if(list, [&](const std::shared_ptr<MobSkin>& skin) { return skin->skinName == name; });
  list.push_back(std::make_shared<MobSkinRemote>(kind, name, bytes));
}

void MobSkinsManager::DelRemoteSkin(const std::string& kind, const std::shared_ptr<MobSkin>& skin) {
  const auto found = _remoteSkins.find(kind);
  if (found != _remoteSkins.end()) std::erase(found->second, skin);
}

void MobSkinsManager::DelRemoteSkins() {
  _remoteSkins.clear();
}

void MobSkinsManager::Reset() {
  _skinMaterial = nullptr;
  _localSkins.clear();
  _remoteSkins.clear();
}

std::string MobSkinsManager::NewGuid() {
  // A version-4 GUID in its 36-character text form, from the system's entropy: the names of stored files
  // must not repeat across runs, whatever the game's random source was seeded with.
  std::random_device entropy;
  uint8_t bytes[16];
  for (uint8_t& b : bytes) b = uint8_t(entropy() & 0xFF);
  // The high half of byte 6 becomes the version, 4 (0xAB turns into 0x4B), and the top two bits of
  // byte 8 become 10, the variant (0xFF turns into 0xBF).
  bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);
  bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);
  std::string text;
  // Two digits and the terminating zero.
  char hex[3];
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits: 32 digits and 4 dashes
    // make 36 characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
  }
  return text;
}
