#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace engine {

// A whole regular file mapped read-only and private, for reading large data files (map containers) from
// the page cache without copying them. The bytes stay valid while the object lives; moving hands the
// mapping over.
//
// Every file this program writes for reading this way is replaced by a rename (FileBytes::WriteReplacing),
// so a mapped file is never shortened under its reader; a file cut short in place by someone else while
// it is mapped would fault on access, which a read into a buffer would not.
class MappedFile {
 public:
  // The mapped file, or none when it is missing, not a regular file, empty, larger than maxBytes
  // (checked before mapping) or cannot be mapped.
  static std::optional<MappedFile> Open(const std::filesystem::path& file, size_t maxBytes);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const uint8_t* data() const { return _data; }
  size_t size() const { return _size; }
  std::span<const uint8_t> bytes() const { return {_data, _size}; }

 private:
  MappedFile(const uint8_t* data, size_t size) : _data(data), _size(size) {}
  void Release();

  const uint8_t* _data = nullptr;
  size_t _size = 0;
};

}  // namespace engine
