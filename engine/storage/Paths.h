#pragma once

#include <filesystem>

namespace engine {

// Where the game's files live. Both folders are looked up on every call, so a test that sets the
// environment variables before using them needs nothing else.
class Paths {
 public:
  // The read-only data folder: $VE_DATA_DIR, else the folder the build generated its content into.
  static std::filesystem::path DataDir();

  // The per-user data folder: $VE_USER_DIR, else $XDG_DATA_HOME/cubewar, else ~/.local/share/cubewar.
  // Created (only the user may enter it) when missing. Throws std::filesystem::filesystem_error when
  // it cannot be created.
  static std::filesystem::path UserDir();
};

}  // namespace engine
