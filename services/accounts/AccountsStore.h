#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/accounts/AccountsError.h"

struct sqlite3;

namespace accounts {

// The server's durable state in one SQLite file (WAL, full sync): accounts, device links, sessions and
// user-data records. Device identifiers and session tickets arrive here already digested; passwords as
// argon2id hashes.
//
// Writes go through one writer thread that commits every change waiting at that moment in one SQLite
// transaction and one fsync (group commit). Each change runs in its own savepoint, so it applies whole or
// not at all and a refused change never spoils its neighbours; a caller gets its answer only after the
// commit that holds its change, so nothing acknowledged is lost in a crash. Reads run on a pool of
// read-only connections beside the writer (WAL), so they never wait for a commit. Thread-safe.
class AccountsStore {
 public:
  struct Credentials {
    std::int64_t accountId = 0;
    std::string passwordHash;
  };
  struct Session {
    std::int64_t accountId = 0;
    std::int64_t expiresAt = 0;
  };

  // At most this many changes share one commit.
  static constexpr std::size_t MAX_BATCH = 256;

  AccountsStore() = default;
  ~AccountsStore();
  AccountsStore(const AccountsStore&) = delete;
  AccountsStore& operator=(const AccountsStore&) = delete;

  // Opens (creating when missing) and prepares the schema; returns an error text or empty.
  std::string Open(const std::string& path);

  // Finds the account linked to a device digest, or (when create) makes a new one; then records a session.
  // One transaction. accountId and created tell what happened.
  AccountsError DeviceLogin(const std::string& deviceDigest, bool create, const std::string& tokenDigest,
                            std::int64_t now, std::int64_t expiresAt, std::int64_t& accountId, bool& created);
  std::optional<Credentials> FindByUserName(const std::string& userNameKey);
  // Records a session; a non-empty rehash replaces the stored password hash in the same transaction.
  AccountsError CreateSession(std::int64_t accountId, const std::string& tokenDigest, std::int64_t expiresAt,
                              const std::string& rehash = {});
  std::optional<Session> FindSession(const std::string& tokenDigest);
  void DeleteSessionsBefore(std::int64_t now);
  // The account's user name; empty for an account without one; nullopt for no such account.
  std::optional<std::string> UserName(std::int64_t accountId);
  AccountsError SetCredentials(std::int64_t accountId, const std::string& userName,
                               const std::string& userNameKey, const std::string& passwordHash,
                               const std::string& email);
  std::optional<std::map<std::string, std::string>> UserData(std::int64_t accountId);
  // Writes records; a nullopt value removes its record. One transaction.
  AccountsError UpdateUserData(std::int64_t accountId,
                               const std::map<std::string, std::optional<std::string>>& records,
                               std::int64_t now);
  // "ok" when SQLite finds the file sound, otherwise its findings.
  std::string IntegrityCheck();

 private:
  using Change = std::function<AccountsError(sqlite3* db)>;
  struct PendingChange;
  class Reader;

  // Queues the change for the writer and waits for the commit that holds it.
  AccountsError Write(Change change);
  void WriterLoop();
  void CommitBatch(std::vector<PendingChange*>& batch);
  sqlite3* TakeReader();
  void GiveBackReader(sqlite3* reader);

  std::string path;
  sqlite3* db = nullptr;  // the writer's connection, used only on the writer thread after Open

  std::mutex queueMutex;
  std::condition_variable queued;
  std::deque<PendingChange*> queue;
  bool stopping = false;
  std::thread writer;

  std::mutex readersMutex;
  std::vector<sqlite3*> readers;  // idle read-only connections
};

}  // namespace accounts
