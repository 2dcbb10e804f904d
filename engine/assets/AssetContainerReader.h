#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetContainerFormat.h"
#include "engine/mesh/Mesh.h"
#include "engine/storage/MappedFile.h"

namespace engine {

// An opened packed asset container (docs/asset-container.md), held as a read-only map of the file (or,
// where the file cannot be mapped, the bytes of one whole-file read), so its bytes are not copied.
// Open checks the whole structure before anything is handed out: a truncated, garbage or hostile file
// is refused with a reason, never read past its end, and never makes the reader allocate more than
// the file's own size.
class AssetContainerReader {
 public:
  // Refuses files above this size before reading them.
  static constexpr size_t MAX_FILE_BYTES = size_t(1) << 31;

  struct Entry {
    AssetContainerFormat::Kind kind;
    std::string name;
    uint64_t offset;
    uint64_t size;
  };

  static std::optional<AssetContainerReader> Open(std::vector<uint8_t> bytes, std::string* error = nullptr);
  static std::optional<AssetContainerReader> Load(const std::filesystem::path& file,
                                                  std::string* error = nullptr);

  const std::vector<Entry>& entries() const { return _entries; }
  bool hasMainAsset() const { return _main != AssetContainerFormat::NO_ENTRY; }
  bool mainAssetIsRaw() const {
    return hasMainAsset() && _entries[_main].kind == AssetContainerFormat::Kind::Raw;
  }
  // The main asset's bytes while the container is loaded; empty when it has none or after Unload.
  std::span<const uint8_t> mainAsset() const;
  size_t byteSize() const { return _size; }

  // Every mesh entry decoded, in table order, each named after its entry; none when any mesh has an
  // index that names no vertex (or after Unload).
  std::optional<std::vector<std::shared_ptr<Mesh>>> LoadAllMeshes(std::string* error = nullptr) const;

  // Frees the file's bytes; meshes already loaded stay.
  void Unload();

 private:
  AssetContainerReader() = default;
  // Checks the structure of the bytes and lists the entries; false (with a reason) when it fails.
  bool Parse(const uint8_t* data, uint64_t fileSize, std::string* error);
  std::shared_ptr<Mesh> DecodeMesh(const Entry& entry) const;

  // The file's bytes: one of the three owners, and a view of them.
  std::vector<uint8_t> _vector;
  std::unique_ptr<uint8_t[]> _buffer;
  std::optional<MappedFile> _mapped;
  const uint8_t* _data = nullptr;
  size_t _size = 0;
  std::vector<Entry> _entries;
  uint32_t _main = AssetContainerFormat::NO_ENTRY;
};

}  // namespace engine
