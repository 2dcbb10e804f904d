#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Stored preferences: string keys holding an int, a float or a string. A key holds one type at a time;
// reading it as another type gives the default. Reads come from an in-memory cache; every write goes
// through to an SQLite file at once (WAL, one transaction per write or per Batch), so a killed process
// keeps every write that returned and never leaves a half-written store. Main thread use is expected,
// but calls are serialised, so workers may read too.
//
// The store opens itself on first use at Paths::UserDir()/"prefs.db". A store that cannot be opened
// or written is logged and the values live in memory for the rest of the run.
class Prefs {
 public:
  // Opens (or reopens) the store at file; the previous store is closed first.
  static void Open(const std::filesystem::path& file);
  // Switches to a store that lives only in memory and starts empty (tests).
  static void OpenInMemory();
  // Closes the store; the next use opens the default store again.
  static void Close();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Groups the writes made while it lives into one transaction: all of them are stored or none.
  // Batches nest; the outermost one commits. Keep them short: nothing is durable until it ends.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace engine
