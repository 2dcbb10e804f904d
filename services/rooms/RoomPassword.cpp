#include "services/rooms/RoomPassword.h"

#include <sodium.h>

namespace rooms_server {
namespace {

// Cheap enough to run on the server's one thread at every join, costly enough to slow a guesser who
// got hold of the hashes; on-line guessing is held back by the wrong-guess limits per address and room.
constexpr unsigned long long OPS = 2;
constexpr size_t MEMORY = 1 << 20;

bool Ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::string RoomPassword::Hash(const std::string& password) {
  if (!Ready()) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), OPS, MEMORY) != 0) return {};
  return out;
}

bool RoomPassword::Verify(const std::string& hash, const std::string& password) {
  if (!Ready() || hash.empty()) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace rooms_server
