#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Whole-file reads and writes for data files (map containers, pictures, tool output).
class FileBytes {
 public:
  // The whole regular file in one read, or none when it is missing, not a regular file, unreadable or
  // larger than maxBytes (checked before anything is allocated).
  static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file, size_t maxBytes);

  // The same into storage that is not cleared first (large files: the read is the only write).
  struct Buffer {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
  };
  static std::optional<Buffer> ReadBuffer(const std::filesystem::path& file, size_t maxBytes);
  // Creates or truncates the file and writes every byte; false on any error.
  static bool Write(const std::filesystem::path& file, std::span<const uint8_t> bytes);
  // Writes a fresh file beside the target and renames it over the target, so readers see the old or
  // the new content and a failed write leaves the old file as it was.
  static bool WriteReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes);
};

}  // namespace engine
