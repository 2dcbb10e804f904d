#include "engine/storage/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#ifndef VE_DEFAULT_DATA_DIR
#define VE_DEFAULT_DATA_DIR "data"
#endif

namespace engine {
namespace {

// An unset and an empty variable mean the same: not given.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::filesystem::path HomeDir() {
  if (const char* home = Env("HOME")) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path Paths::DataDir() {
  if (const char* dir = Env("VE_DATA_DIR")) return dir;
  return VE_DEFAULT_DATA_DIR;
}

std::filesystem::path Paths::UserDir() {
  std::filesystem::path dir;
  if (const char* user = Env("VE_USER_DIR")) {
    dir = user;
  } else if (const char* xdg = Env("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    dir = std::filesystem::path(xdg) / "cubewar";
  } else {
    dir = HomeDir() / ".local" / "share" / "cubewar";
  }
  if (!std::filesystem::is_directory(dir)) {
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path());
    // The folder holds the credential store: only the user may enter it.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      throw std::filesystem::filesystem_error("cannot create the user data folder", dir,
                                              std::error_code(errno, std::generic_category()));
    }
  }
  return dir;
}

}  // namespace engine
