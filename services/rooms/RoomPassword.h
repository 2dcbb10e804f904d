#pragma once

#include <string>

namespace rooms_server {

// Room passwords are kept only as a salted, slow one-way hash (Argon2id through libsodium).
class RoomPassword {
 public:
  // Empty on failure (out of memory); the caller refuses the room then.
  static std::string Hash(const std::string& password);
  static bool Verify(const std::string& hash, const std::string& password);
};

}  // namespace rooms_server
