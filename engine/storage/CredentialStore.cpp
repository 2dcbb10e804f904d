/*
 * Keeps named secrets in a process-wide map behind one mutex and mirrors them in a file of escaped
 * name, tab, escaped secret and line feed. Get, Set and Delete take the lock and then call Opened,
 * which loads the default file on first use; Open and Close switch files under the same lock. A
 * change goes into the map first, then Save rewrites the whole file, so a failed write still
 * leaves the change in memory.
 */
#include "engine/storage/CredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/storage/LineEscape.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

constexpr std::string_view SUBJECT = "CredentialStore";
constexpr mode_t FILE_MODE = 0600;

// Wipes its text when it goes, so secrets do not linger in freed memory.
struct SecretText {
  std::string text;
  SecretText() = default;
  explicit SecretText(std::string_view t) : text(t) {}
  // Copying is forbidden so that no second buffer arises unnoticed; values change hands by
  // swapping `text`.
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  ~SecretText() { sodium_memzero(text.data(), text.size()); }
};

// The mutex guards the other fields. `opened` with an empty `file` means memory only. The
// transparent std::less<> lets find take a string_view without building a string.
struct Store {
  std::mutex mutex;
  bool opened = false;
  std::filesystem::path file;
  std::map<std::string, SecretText, std::less<>> secrets;
};

Store& TheStore() {
  static Store store;
  return store;
}

void Parse(Store& s, std::string_view content) {
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    const std::string_view line = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
    // Escaped names hold no raw tab, so the first one is the separator. Of the two lines "a<tab>b"
    // and "c", the first files b under a and the second is skipped. A repeated name keeps its last
    // value.
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    SecretText secret(LineEscape::Unescape(line.substr(tab + 1)));
    // After the swap `secret` holds the replaced value, which its destructor wipes.
    s.secrets[LineEscape::Unescape(line.substr(0, tab))].text.swap(secret.text);
  }
}

void Load(Store& s) {
  s.secrets.clear();
  const int fd = ::open(s.file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the normal first start, so it leaves an empty map without a warning.
    if (errno != ENOENT)
      Log::Warning(SUBJECT, "Could not open " + s.file.string() + ": " + std::strerror(errno));
    return;
  }
  struct stat info {};
  // Checked on the open descriptor, so the answers concern the very file that is read below.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    Log::Warning(SUBJECT, "Ignoring " + s.file.string() + ": not a file of this user");
    ::close(fd);
    return;
  }
  if ((info.st_mode & 077) != 0) {
    Log::Warning(SUBJECT, "Others could read " + s.file.string() + "; restricting it to the user");
    if (::fchmod(fd, FILE_MODE) != 0)
      Log::Warning(SUBJECT, std::string("Could not restrict it: ") + std::strerror(errno));
  }
  SecretText content;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    content.text.append(buffer, static_cast<std::size_t>(n));
  // The last chunk read is still in this stack buffer.
  sodium_memzero(buffer, sizeof buffer);
  ::close(fd);
  Parse(s, content.text);
}

// The caller must hold the mutex; it is not taken here.
Store& Opened() {
  Store& s = TheStore();
  if (!s.opened) {
    // Set before the attempt, so a failed start is not repeated on every call.
    s.opened = true;
    try {
      s.file = Paths::UserDir() / "credentials";
      Load(s);
    } catch (const std::exception& e) {
      Log::Warning(SUBJECT,
                   std::string("No user data folder (") + e.what() + "); secrets are kept in memory only");
      s.file.clear();
    }
  }
  return s;
}

// write may accept only part of the data: if 4 of 10 bytes go out, the loop continues with the
// other 6. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes every secret to a fresh private file beside the store and renames it over the store, so a
// crash leaves either the old or the new set, never a mix.
bool Save(Store& s) {
  if (s.file.empty()) return false;
  SecretText content;
  for (const auto& [name, secret] : s.secrets) {
    LineEscape::Append(content.text, name);
    content.text += '\t';
    LineEscape::Append(content.text, secret.text);
    content.text += '\n';
  }
  std::filesystem::path temp = s.file;
  // The temporary file must be in the same folder, as rename cannot cross file systems. O_EXCL
  // below insists on a new file, hence the removal of a leftover first.
  temp += ".new";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FILE_MODE);
  if (fd < 0) {
    Log::Warning(SUBJECT, "Could not write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  // The mode given to open is reduced by the umask; never wider than FILE_MODE, but make it exact.
  const bool ok = ::fchmod(fd, FILE_MODE) == 0 && WriteAll(fd, content.text) && ::fsync(fd) == 0;
  ::close(fd);
  // The content is synced before the rename, so the final name does not point at data still
  // waiting to be written.
  if (!ok || ::rename(temp.c_str(), s.file.c_str()) != 0) {
    Log::Warning(SUBJECT, "Could not write " + s.file.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable. It is best effort: the new file is already
  // in place, so a failure does not change the result.
  if (const int dir = ::open(s.file.parent_path().empty() ? "." : s.file.parent_path().c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

void CredentialStore::Open(const std::filesystem::path& file) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.opened = true;
  s.file = file;
  Load(s);
}

// Nothing needs saving here, because Set and Delete write at once.
void CredentialStore::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.secrets.clear();
  s.file.clear();
  s.opened = false;
}

std::optional<std::string> CredentialStore::Get(std::string_view name) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  auto it = s.secrets.find(name);
  if (it == s.secrets.end()) return std::nullopt;
  return it->second.text;
}

bool CredentialStore::Set(std::string_view name, std::string_view secret) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  SecretText value(secret);
  // Swapping moves the old secret into `value`, which wipes it on return.
  s.secrets[std::string(name)].text.swap(value.text);
  return Save(s);
}

bool CredentialStore::Delete(std::string_view name) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  auto it = s.secrets.find(name);
  // An absent name counts as deleted, and the file is not rewritten.
  if (it == s.secrets.end()) return true;
  s.secrets.erase(it);
  return Save(s);
}

}  // namespace engine
