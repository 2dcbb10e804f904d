#include "engine/storage/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace engine {

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& file, size_t maxBytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  void* at = MAP_FAILED;
  size_t size = 0;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<uint64_t>(info.st_size) <= maxBytes) {
    size = static_cast<size_t>(info.st_size);
    // Populating maps the cached pages in one pass instead of one fault per few pages; the reader walks
    // the file once from front to back.
    at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at != MAP_FAILED) ::madvise(at, size, MADV_SEQUENTIAL);
  }
  ::close(fd);  // the mapping keeps the file
  if (at == MAP_FAILED) return std::nullopt;
  return MappedFile(static_cast<const uint8_t*>(at), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Release();
    _data = std::exchange(other._data, nullptr);
    _size = std::exchange(other._size, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  Release();
}

void MappedFile::Release() {
  if (_data != nullptr) ::munmap(const_cast<uint8_t*>(_data), _size);
  _data = nullptr;
  _size = 0;
}

}  // namespace engine
