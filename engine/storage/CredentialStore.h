#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named secrets (the account password, "Upass") kept apart from the general preferences, in a file
// only the user can read or write (mode 0600, tightened when found looser). Every change rewrites the
// file atomically. Neither names' values nor the file's contents are ever logged.
//
// The store opens itself on first use at Paths::UserDir()/"credentials".
class CredentialStore {
 public:
  // Opens (or reopens) the store at file.
  static void Open(const std::filesystem::path& file);
  // Forgets the open store; the next use opens the default one again.
  static void Close();

  // The secret filed under name, or nothing.
  static std::optional<std::string> Get(std::string_view name);
  // Files secret under name; false when it could not be written (the secret is then kept in memory).
  static bool Set(std::string_view name, std::string_view secret);
  // Removes name; false when the file could not be rewritten.
  static bool Delete(std::string_view name);
};

}  // namespace engine
