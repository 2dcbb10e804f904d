/*
 * Reads and writes whole files through POSIX descriptors and reports failure by return value
 * alone. Both readers share ReadWhole, which checks type and size before asking its callback for
 * storage, and both writers share WriteAll. Write changes the target in place, while
 * WriteReplacing prepares a sibling file and renames it.
 */
#include "engine/storage/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace engine {
namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write is no error: drop what was taken and go on with the rest.
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// Reads the whole regular file into storage that make(size) hands out; false when it cannot.
template <class Make>
bool ReadWhole(const std::filesystem::path& file, size_t maxBytes, Make make) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
            static_cast<uint64_t>(info.st_size) <= maxBytes;
  if (ok) {
    const size_t size = static_cast<size_t>(info.st_size);
    // Called at most once, after the checks; it must return room for `size` bytes. For an empty
    // file the loop does not run and the read succeeds with zero bytes.
    uint8_t* into = make(size);
    size_t done = 0;
    while (ok && done < size) {
      // Reads may come in pieces: for 100 bytes, 60 and then 40. Bytes appended after fstat are
      // not read.
      const ssize_t n = ::read(fd, into + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        ok = false;  // an error, or the file shrank under us
      else
        done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<std::vector<uint8_t>> FileBytes::Read(const std::filesystem::path& file, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  if (!ReadWhole(file, maxBytes, [&](size_t size) {
        bytes.resize(size);
        return bytes.data();
      }))
    return std::nullopt;
  return bytes;
}

std::optional<FileBytes::Buffer> FileBytes::ReadBuffer(const std::filesystem::path& file, size_t maxBytes) {
  Buffer buffer;
  if (!ReadWhole(file, maxBytes, [&](size_t size) {
        buffer.data.reset(new uint8_t[size]);  // default-initialised: not cleared
        buffer.size = size;
        return buffer.data.get();
      }))
    return std::nullopt;
  return buffer;
}

bool FileBytes::Write(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  // O_TRUNC drops the old content at open, so a later failure leaves a partial file; use
  // WriteReplacing where that matters.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, bytes);
  // close comes first in the expression so that it runs even after a failed write; it can also
  // report a delayed write error.
  return ::close(fd) == 0 && ok;
}

bool FileBytes::WriteReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::filesystem::path temp = file;
  // The process id keeps the temporary files of two processes apart.
  temp += ".new-" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
