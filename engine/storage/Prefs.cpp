/*
 * Keeps typed preferences in a process-wide cache and writes changes through to a SQLite table.
 * Opening fills the cache, and reads are answered from it alone; the setters go through Write,
 * which skips unchanged values. The public calls take the store's mutex, and the helpers that
 * receive a Store expect it to be held already. Without a database the same calls work on the
 * cache only. Batch gathers writes into one transaction, with nested batches counted by depth.
 */
#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

constexpr std::string_view SUBJECT = "Prefs";

// The stored kind of a value; the numbers are written to the file.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

bool SameValue(const Value& a, const Value& b) {
  // A change of type counts as a change: int 1 and float 1.0 differ.
  if (a.index() != b.index()) return false;
  // Floats compare by bits, so a NaN or a change of sign is still stored.
  if (const float* fa = std::get_if<float>(&a)) {
    // For example 0.0f == -0.0f holds, yet their sign bits differ, so the new value is written. A
    // NaN with the same bits counts as unchanged.
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// `opened` with a null `db` means memory only. While `db` is open after a successful TryOpen, both
// prepared statements exist. `inTransaction` is set only when BEGIN succeeded, so a COMMIT has a
// transaction to end.
struct Store {
  std::mutex mutex;
  std::map<std::string, Value, std::less<>> cache;
  bool opened = false;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  int batchDepth = 0;
  bool inTransaction = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

void LogSqlite(Store& s, std::string_view what) {
  Log::Warning(SUBJECT, std::string(what) + ": " + (s.db != nullptr ? sqlite3_errmsg(s.db) : "no database"));
}

bool Exec(Store& s, const char* sql) {
  return sqlite3_exec(s.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void CloseLocked(Store& s) {
  if (s.db != nullptr) {
    // Keeps the writes of a batch that is still alive. Its destructor later finds depth 0 and does
    // nothing, unless new batches have begun.
    if (s.inTransaction && !Exec(s, "COMMIT")) LogSqlite(s, "Could not commit the open batch");
    // Statements go before the connection, because sqlite3_close refuses while any remain.
    // Finalizing null is harmless, so this also serves a half-finished TryOpen.
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    sqlite3_close(s.db);
  }
  s.db = nullptr;
  s.upsert = nullptr;
  s.remove = nullptr;
  s.inTransaction = false;
  s.batchDepth = 0;
  s.cache.clear();
  s.opened = false;
}

// Reads every stored value into the cache. Rows of an unknown kind or an out-of-range int are skipped.
bool LoadAll(Store& s) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // The length comes from SQLite and not from the terminator, so a key with an embedded zero
    // byte stays whole.
    std::string key(keyText != nullptr ? keyText : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    switch (static_cast<Kind>(sqlite3_column_int(select, 1))) {
      case Kind::Int: {
        const sqlite3_int64 v = sqlite3_column_int64(select, 2);
        // A stored 3000000000 exceeds INT_MAX (2147483647), so it is left out and a read gives the
        // caller's default.
        if (v >= INT_MIN && v <= INT_MAX) s.cache[key] = static_cast<int>(v);
        break;
      }
      case Kind::Float:
        // SQLite stores a NaN as NULL.
        s.cache[key] = sqlite3_column_type(select, 2) == SQLITE_NULL
                           ? std::numeric_limits<float>::quiet_NaN()
                           : static_cast<float>(sqlite3_column_double(select, 2));
        break;
      case Kind::String: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        s.cache[key] = std::string(text != nullptr ? text : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        break;
      }
    }
  }
  sqlite3_finalize(select);
  // Any other code means the rows ended early, and the caller then treats the open as failed.
  return rc == SQLITE_DONE;
}

// Opens the file into s; on failure s has no database and the sqlite result code is returned.
int TryOpen(Store& s, const std::filesystem::path& file) {
  int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // Wait up to 2000 ms for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(s.db, 2000);
    // WAL with NORMAL sync: a commit survives the process being killed at any point; only a power
    // loss may drop the last commits, and never leaves the file inconsistent.
    const bool ok =
        Exec(s, "PRAGMA journal_mode=WAL") && Exec(s, "PRAGMA synchronous=NORMAL") &&
        Exec(s,
             "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
             "kind INTEGER NOT NULL, value) WITHOUT ROWID") &&
        LoadAll(s) &&
        sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1,
                           &s.upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &s.remove, nullptr) == SQLITE_OK;
    // The steps above stop at the first failure. Their order matters: the table must exist before
    // LoadAll selects from it and before the two statements are prepared.
    if (ok) return SQLITE_OK;
    // Fetched before CloseLocked closes the connection that holds it. If it reads as OK, the
    // failure still needs a code of its own.
    rc = sqlite3_errcode(s.db);
    if (rc == SQLITE_OK) rc = SQLITE_ERROR;
  }
  LogSqlite(s, "Could not open " + file.string());
  // Also drops rows that LoadAll had already cached, and clears `opened`.
  CloseLocked(s);
  return rc;
}

void OpenLocked(Store& s, const std::filesystem::path& file) {
  CloseLocked(s);
  s.opened = true;
  int rc = TryOpen(s, file);
  // Only a damaged file is moved; after other errors, such as a lock or missing permission, it
  // stays where it is.
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
    // Keep the damaged file for inspection and start a fresh store rather than lose every later write.
    std::error_code ignored;
    std::filesystem::path aside = file;
    aside += ".damaged";
    // Replaces an earlier file of that name. If the rename fails, the second TryOpen meets the
    // same file and its result decides.
    std::filesystem::rename(file, aside, ignored);
    // These side files belong to the damaged database and must not be applied to the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path extra = file;
      extra += suffix;
      std::filesystem::remove(extra, ignored);
    }
    Log::Warning(SUBJECT, "Moved the damaged store aside to " + aside.string());
    rc = TryOpen(s, file);
  }
  // Set again because a failed TryOpen ends in CloseLocked, which clears it; otherwise each later
  // call would try to open the file anew.
  s.opened = true;
  if (rc != SQLITE_OK) Log::Warning(SUBJECT, "Values are kept in memory only for this run");
}

Store& Opened() {
  Store& s = TheStore();
  if (!s.opened) {
    try {
      OpenLocked(s, Paths::UserDir() / "prefs.db");
    } catch (const std::exception& e) {
      Log::Warning(SUBJECT,
                   std::string("No user data folder (") + e.what() + "); values are kept in memory only");
      // Stops later calls from trying again; `db` is still null, so only the cache is used.
      s.opened = true;
    }
  }
  return s;
}

void Write(std::string_view key, Value value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  auto it = s.cache.find(key);
  // An unchanged value costs no database write.
  if (it != s.cache.end() && SameValue(it->second, value)) return;
  if (s.db != nullptr) {
    sqlite3_stmt* st = s.upsert;
    sqlite3_reset(st);
    // A string_view need not end in a zero, so the length is passed; SQLITE_TRANSIENT makes SQLite
    // take its own copy.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The variant index is the stored Kind (int 0, float 1, string 2), so the alternatives of
    // Value and the numbers of Kind must stay in step.
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // Every finite float fits a double exactly, so it loads back unchanged. A NaN becomes NULL,
      // which LoadAll turns back into a NaN.
      sqlite3_bind_double(st, 3, *f);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // A failed write is only logged: the cache still takes the value below, so reads in this run
    // see it.
    if (sqlite3_step(st) != SQLITE_DONE) LogSqlite(s, "Could not store \"" + std::string(key) + "\"");
    sqlite3_reset(st);
  }
  if (it != s.cache.end()) {
    it->second = std::move(value);
  } else {
    s.cache.emplace(std::string(key), std::move(value));
  }
}

template <typename T>
T Read(std::string_view key, T defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return defaultValue;
  // Nothing is converted between types: after SetInt("k", 5), GetFloat("k", 1.5f) returns 1.5.
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& file) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  OpenLocked(s, file);
}

void Prefs::OpenInMemory() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
  // With `opened` set and no database, Opened leaves the default file alone.
  s.opened = true;
}

void Prefs::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // The next use opens the default store again.
  CloseLocked(s);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  return Read<int>(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return Read<float>(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) {
  Write(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Write(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  return s.cache.find(key) != s.cache.end();
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return;
  s.cache.erase(it);
  // In a memory-only store, removing the cache entry is the whole job.
  if (s.db == nullptr) return;
  sqlite3_reset(s.remove);
  sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.remove) != SQLITE_DONE) LogSqlite(s, "Could not delete \"" + std::string(key) + "\"");
  sqlite3_reset(s.remove);
}

void Prefs::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  s.cache.clear();
  if (s.db != nullptr && !Exec(s, "DELETE FROM prefs")) LogSqlite(s, "Could not delete every value");
}

Prefs::Batch::Batch() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  Opened();
  // Only the outermost batch starts a transaction. The depth is counted even without a database,
  // so that constructors and destructors pair up.
  if (s.batchDepth++ == 0 && s.db != nullptr) {
    // IMMEDIATE takes the write lock now, so a wait for another writer happens here and not at the
    // first write. If it fails, the writes are committed one by one.
    s.inTransaction = Exec(s, "BEGIN IMMEDIATE");
    if (!s.inTransaction) LogSqlite(s, "Could not start a batch");
  }
}

Prefs::Batch::~Batch() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // With two nested batches the depth goes 1, 2; the inner destructor lowers it to 1 and returns,
  // the outer one reaches 0 and commits. Depth 0 on entry means the store was closed in between.
  if (s.batchDepth == 0 || --s.batchDepth > 0 || !s.inTransaction) return;
  s.inTransaction = false;
  if (!Exec(s, "COMMIT")) {
    LogSqlite(s, "Could not commit a batch");
    // Ends the failed transaction so that a later BEGIN can succeed. The cache keeps the batch's
    // values, though the file does not have them.
    Exec(s, "ROLLBACK");
  }
}

}  // namespace engine
