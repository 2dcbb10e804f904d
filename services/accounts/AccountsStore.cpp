/*
 * Turns each storage request into SQL over SQLite. A modifying call wraps its statements in a
 * lambda and hands it to Write, which parks the caller until WriterLoop has run the lambda through
 * CommitBatch on the single writing connection. Lookups borrow a pooled connection through Reader
 * and run in the calling thread. A true AccountsError means refusal or failure, and that is what
 * makes CommitBatch undo a change. Open must have succeeded before other calls, since it sets the
 * path the readers use and starts the writer.
 */
#include "services/accounts/AccountsStore.h"

#include <sqlite3.h>

#include <mutex>

#include "engine/core/Log.h"

namespace accounts {
namespace {

// Accounts made from a device have NULL in user_name_key and email; SQLite's UNIQUE lets NULL
// repeat, so they don't collide. The id is the rowid itself, which is why DeviceLogin can read it
// back after an insert.
const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  created_at INTEGER NOT NULL,
  user_name TEXT,
  user_name_key TEXT UNIQUE,
  password_hash TEXT,
  email TEXT UNIQUE
);
CREATE TABLE IF NOT EXISTS devices (
  device_digest TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id)
);
CREATE TABLE IF NOT EXISTS sessions (
  token_digest TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires_at);
CREATE TABLE IF NOT EXISTS user_data (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (account_id, name)
);
)";

// One prepared statement, finalised on scope exit.
class Statement {
 public:
  // A failed prepare leaves ok false; later binds then do nothing and Step reports SQLITE_ERROR,
  // so callers check once, at the end of the chain.
  Statement(sqlite3* db, const char* sql) {
    ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away before Step. An empty
  // string is bound as empty text, not as NULL.
  Statement& Bind(int index, const std::string& text) {
    ok = ok && sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK;
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    ok = ok && sqlite3_bind_int64(stmt, index, value) == SQLITE_OK;
    return *this;
  }
  Statement& BindNull(int index) {
    ok = ok && sqlite3_bind_null(stmt, index) == SQLITE_OK;
    return *this;
  }
  // Ready to run again with new bindings.
  void Reset() {
    // A reset keeps the old bindings, so they are cleared separately; ok starts afresh so that a
    // failed bind in one run does not fail the next.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    ok = stmt != nullptr;
  }
  // SQLITE_ROW, SQLITE_DONE, or an error code.
  int Step() { return ok ? sqlite3_step(stmt) : SQLITE_ERROR; }
  // For statements that return no rows: a row counts as failure here, as does a broken constraint.
  bool Run() { return Step() == SQLITE_DONE; }
  std::int64_t Int(int column) { return sqlite3_column_int64(stmt, column); }
  // Valid only while Step's last answer was SQLITE_ROW. NULL becomes an empty string; use IsNull
  // where the difference matters. The length comes from SQLite, so embedded zero bytes survive.
  std::string Text(int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column)) : "";
  }
  bool IsNull(int column) { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }

 private:
  sqlite3_stmt* stmt = nullptr;
  bool ok = false;
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Logs SQLite's own message but gives the caller only a general one. Call it before anything else
// uses the connection, because the next call may replace the message.
AccountsError Failure(sqlite3* db, const char* what) {
  engine::Log::Error("AccountsStore", std::string(what) + " failed: " + sqlite3_errmsg(db));
  return {ErrorCode::InternalError, "storage failure"};
}

sqlite3* OpenConnection(const std::string& path, int flags, std::string& error) {
  // SQLite's memory statistics take one process-wide mutex on every allocation, which serialises the
  // connections of all threads; the server reads none of them. Only possible before SQLite starts.
  static std::once_flag configured;
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's per-connection lock, so a connection must never be used by two
  // threads at once. The writer thread and Reader each keep to that.
  if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // A failed open can still yield a handle, which holds the message and has to be closed; the
    // text is copied out first.
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to five seconds for a lock held by another connection before reporting busy.
  sqlite3_busy_timeout(db, 5000);
  return db;
}

}  // namespace

// Lives on the stack of the caller waiting in Write; the queue holds only a pointer. The writer
// fills result without the lock, and setting done under queueMutex makes it visible to the caller.
struct AccountsStore::PendingChange {
  Change change;
  AccountsError result;
  bool done = false;
  std::condition_variable finished;
};

// A read-only connection of the pool, given back on scope exit.
class AccountsStore::Reader {
 public:
  explicit Reader(AccountsStore& store) : store(store), db(store.TakeReader()) {}
  ~Reader() {
    if (db) store.GiveBackReader(db);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  sqlite3* get() const { return db; }

 private:
  AccountsStore& store;
  sqlite3* db;
};

// The writer finishes what is already queued before it ends, so the connections are closed only
// after the join. No other call may still be running on the store, as borrowed readers are not in
// the list.
AccountsStore::~AccountsStore() {
  {
    std::lock_guard lock(queueMutex);
    // Set under the lock, so the writer cannot miss it between testing its condition and going to
    // sleep.
    stopping = true;
  }
  queued.notify_all();
  if (writer.joinable()) writer.join();
  for (sqlite3* reader : readers) sqlite3_close(reader);
  sqlite3_close(db);
}

std::string AccountsStore::Open(const std::string& path) {
  std::string error;
  db = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (db == nullptr) return "cannot open database " + path + ": " + error;
  // WAL keeps readers off the writer's back; FULL sync makes an acknowledged change survive power loss too.
  if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=FULL") ||
      !Exec(db, "PRAGMA foreign_keys=ON") || !Exec(db, SCHEMA)) {
    return std::string("cannot prepare database: ") + sqlite3_errmsg(db);
  }
  this->path = path;
  // Started last: until then Write refuses changes because the writer is not joinable. After a
  // failed Open the destructor still closes the connection.
  writer = std::thread([this] { WriterLoop(); });
  return {};
}

sqlite3* AccountsStore::TakeReader() {
  {
    std::lock_guard lock(readersMutex);
    if (!readers.empty()) {
      sqlite3* reader = readers.back();
      readers.pop_back();
      return reader;
    }
  }
  // Opened outside the lock so that other threads can take or return connections meanwhile. The
  // pool has no cap; it grows to the largest number of simultaneous reads.
  std::string error;
  sqlite3* reader = OpenConnection(path, SQLITE_OPEN_READONLY, error);
  if (reader == nullptr) engine::Log::Error("AccountsStore", "cannot open a read connection: " + error);
  return reader;
}

void AccountsStore::GiveBackReader(sqlite3* reader) {
  std::lock_guard lock(readersMutex);
  readers.push_back(reader);
}

// Must not be called from inside a change: the writer thread would wait for itself.
AccountsError AccountsStore::Write(Change change) {
  PendingChange pending;
  pending.change = std::move(change);
  std::unique_lock lock(queueMutex);
  // Checked under the same lock as the push, so nothing can be queued after the writer has seen an
  // empty queue and left.
  if (stopping || !writer.joinable()) return {ErrorCode::InternalError, "storage failure"};
  queue.push_back(&pending);
  queued.notify_all();
  pending.finished.wait(lock, [&] { return pending.done; });
  return pending.result;
}

void AccountsStore::WriterLoop() {
  std::vector<PendingChange*> batch;
  for (;;) {
    {
      std::unique_lock lock(queueMutex);
      queued.wait(lock, [&] { return stopping || !queue.empty(); });
      if (queue.empty()) return;  // stopping with nothing left
      // With 300 changes waiting, this round takes 256 and the next takes the other 44 plus
      // whatever arrived during the commit.
      while (!queue.empty() && batch.size() < MAX_BATCH) {
        batch.push_back(queue.front());
        queue.pop_front();
      }
    }
    // Runs without queueMutex, so callers can queue the next batch while this one syncs to disk.
    CommitBatch(batch);
    {
      std::lock_guard lock(queueMutex);
      // Notifying under the lock matters: once a caller sees done it returns and destroys its
      // PendingChange, including the condition variable.
      for (PendingChange* pending : batch) {
        pending->done = true;
        pending->finished.notify_all();
      }
    }
    batch.clear();
  }
}

void AccountsStore::CommitBatch(std::vector<PendingChange*>& batch) {
  // IMMEDIATE takes the write lock at the start, so lock trouble shows up here, before any change
  // has run.
  if (!Exec(db, "BEGIN IMMEDIATE")) {
    AccountsError failure = Failure(db, "begin");
    for (PendingChange* pending : batch) pending->result = failure;
    return;
  }
  for (PendingChange* pending : batch) {
    if (!Exec(db, "SAVEPOINT change")) {
      pending->result = Failure(db, "savepoint");
      continue;
    }
    pending->result = pending->change(db);
    // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE below removes it in
    // both cases.
    if (pending->result) Exec(db, "ROLLBACK TO change");
    Exec(db, "RELEASE change");
  }
  if (!Exec(db, "COMMIT")) {
    // The message is read before ROLLBACK can replace it. Every result is then overwritten, as
    // changes that had succeeded are gone too.
    AccountsError failure = Failure(db, "commit");
    Exec(db, "ROLLBACK");
    for (PendingChange* pending : batch) pending->result = failure;
  }
}

AccountsError AccountsStore::DeviceLogin(const std::string& deviceDigest, bool create,
                                         const std::string& tokenDigest, std::int64_t now,
                                         std::int64_t expiresAt, std::int64_t& accountId, bool& created) {
  std::int64_t foundId = 0;
  bool made = false;
  // Capturing locals by reference is sound because Write returns only after the writer has
  // finished with the lambda.
  AccountsError result = Write([&](sqlite3* db) -> AccountsError {
    made = false;
    {
      Statement find(db, "SELECT account_id FROM devices WHERE device_digest = ?");
      int step = find.Bind(1, deviceDigest).Step();
      if (step == SQLITE_ROW) {
        foundId = find.Int(0);
      } else if (step != SQLITE_DONE) {
        return Failure(db, "device lookup");
      } else if (!create) {
        return {ErrorCode::AccountNotFound, "no account for this device"};
      } else {
        Statement insert(db, "INSERT INTO accounts (created_at) VALUES (?)");
        if (!insert.Bind(1, now).Run()) return Failure(db, "account insert");
        foundId = sqlite3_last_insert_rowid(db);
        Statement link(db, "INSERT INTO devices (device_digest, account_id) VALUES (?, ?)");
        if (!link.Bind(1, deviceDigest).Bind(2, foundId).Run()) return Failure(db, "device insert");
        made = true;
      }
    }
    // Shared by found and new accounts. If it fails, a just inserted account and device link are
    // undone with it.
    Statement session(db, "INSERT INTO sessions (token_digest, account_id, expires_at) VALUES (?, ?, ?)");
    if (!session.Bind(1, tokenDigest).Bind(2, foundId).Bind(3, expiresAt).Run())
      return Failure(db, "session insert");
    return {};
  });
  // The outputs depend on the commit: if a new account was made but the commit failed, created
  // stays false and accountId is untouched.
  created = false;
  if (!result) {
    accountId = foundId;
    created = made;
  }
  return result;
}

std::optional<AccountsStore::Credentials> AccountsStore::FindByUserName(const std::string& userNameKey) {
  // Declared before the statement so that it is destroyed after it: the statement is finalised
  // before the connection returns to the pool. The other reads rely on the same order.
  Reader reader(*this);
  if (reader.get() == nullptr) return std::nullopt;
  Statement find(reader.get(), "SELECT id, password_hash FROM accounts WHERE user_name_key = ?");
  if (find.Bind(1, userNameKey).Step() != SQLITE_ROW) return std::nullopt;
  return Credentials{find.Int(0), find.Text(1)};
}

AccountsError AccountsStore::CreateSession(std::int64_t accountId, const std::string& tokenDigest,
                                           std::int64_t expiresAt, const std::string& rehash) {
  return Write([&](sqlite3* db) -> AccountsError {
    Statement session(db, "INSERT INTO sessions (token_digest, account_id, expires_at) VALUES (?, ?, ?)");
    if (!session.Bind(1, tokenDigest).Bind(2, accountId).Bind(3, expiresAt).Run())
      return Failure(db, "session insert");
    if (!rehash.empty()) {
      Statement update(db, "UPDATE accounts SET password_hash = ? WHERE id = ?");
      if (!update.Bind(1, rehash).Bind(2, accountId).Run()) return Failure(db, "rehash");
    }
    return {};
  });
}

// Returns the expiry without judging it, so a session past its time is still found until it is
// purged.
std::optional<AccountsStore::Session> AccountsStore::FindSession(const std::string& tokenDigest) {
  Reader reader(*this);
  if (reader.get() == nullptr) return std::nullopt;
  Statement find(reader.get(), "SELECT account_id, expires_at FROM sessions WHERE token_digest = ?");
  if (find.Bind(1, tokenDigest).Step() != SQLITE_ROW) return std::nullopt;
  return Session{find.Int(0), find.Int(1)};
}

void AccountsStore::DeleteSessionsBefore(std::int64_t now) {
  Write([&](sqlite3* db) -> AccountsError {
    // The bound is inclusive: with now = 1000, a session expiring at 1000 goes and one expiring at
    // 1001 stays.
    Statement purge(db, "DELETE FROM sessions WHERE expires_at <= ?");
    if (!purge.Bind(1, now).Run()) return Failure(db, "session purge");
    return {};
  });
}

std::optional<std::string> AccountsStore::UserName(std::int64_t accountId) {
  Reader reader(*this);
  if (reader.get() == nullptr) return std::nullopt;
  Statement find(reader.get(), "SELECT user_name FROM accounts WHERE id = ?");
  if (find.Bind(1, accountId).Step() != SQLITE_ROW) return std::nullopt;
  return find.Text(0);
}

AccountsError AccountsStore::SetCredentials(std::int64_t accountId, const std::string& userName,
                                            const std::string& userNameKey, const std::string& passwordHash,
                                            const std::string& email) {
  // The checks and the update run as one change on the only writing thread, so nothing slips
  // between them. If two accounts claim one name in the same batch, the second already sees the
  // first's row and gets UsernameNotAvailable.
  return Write([&](sqlite3* db) -> AccountsError {
    {
      Statement current(db, "SELECT user_name FROM accounts WHERE id = ?");
      int step = current.Bind(1, accountId).Step();
      if (step != SQLITE_ROW) return {ErrorCode::AccountNotFound, "no such account"};
      if (!current.IsNull(0)) return {ErrorCode::UsernameAlreadySet, "this account already has a user name"};
    }
    {
      Statement taken(db, "SELECT 1 FROM accounts WHERE user_name_key = ?");
      if (taken.Bind(1, userNameKey).Step() == SQLITE_ROW)
        return {ErrorCode::UsernameNotAvailable, "name taken"};
    }
    if (!email.empty()) {
      Statement taken(db, "SELECT 1 FROM accounts WHERE email = ?");
      if (taken.Bind(1, email).Step() == SQLITE_ROW)
        return {ErrorCode::EmailAddressNotAvailable, "e-mail taken"};
    }
    Statement update(
        db,
        "UPDATE accounts SET user_name = ?, user_name_key = ?, password_hash = ?, email = ? WHERE id = ?");
    update.Bind(1, userName).Bind(2, userNameKey).Bind(3, passwordHash);
    // Stored as NULL because two empty strings would break the UNIQUE rule on email.
    if (email.empty()) {
      update.BindNull(4);
    } else {
      update.Bind(4, email);
    }
    if (!update.Bind(5, accountId).Run()) return Failure(db, "credentials update");
    return {};
  });
}

std::optional<std::map<std::string, std::string>> AccountsStore::UserData(std::int64_t accountId) {
  Reader reader(*this);
  if (reader.get() == nullptr) return std::nullopt;
  Statement find(reader.get(), "SELECT name, value FROM user_data WHERE account_id = ? ORDER BY name");
  find.Bind(1, accountId);
  std::map<std::string, std::string> records;
  int step;
  while ((step = find.Step()) == SQLITE_ROW) records[find.Text(0)] = find.Text(1);
  // An error midway discards the records read so far, so a partial map is never returned. An
  // account without records gives an empty map, not nullopt.
  if (step != SQLITE_DONE) {
    Failure(reader.get(), "user data read");
    return std::nullopt;
  }
  return records;
}

AccountsError AccountsStore::UpdateUserData(std::int64_t accountId,
                                            const std::map<std::string, std::optional<std::string>>& records,
                                            std::int64_t now) {
  return Write([&](sqlite3* db) -> AccountsError {
    Statement upsert(db,
                     "INSERT INTO user_data (account_id, name, value, updated_at) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value, "
                     "updated_at = excluded.updated_at");
    Statement remove(db, "DELETE FROM user_data WHERE account_id = ? AND name = ?");
    // Given a = "1" and b = nullopt, a is inserted or overwritten and b is deleted. Deleting a
    // record that does not exist also succeeds. The first failure ends the loop and undoes the
    // earlier records.
    for (const auto& [name, value] : records) {
      Statement& statement = value ? upsert : remove;
      statement.Reset();
      bool ran = value ? upsert.Bind(1, accountId).Bind(2, name).Bind(3, *value).Bind(4, now).Run()
                       : remove.Bind(1, accountId).Bind(2, name).Run();
      if (!ran) return Failure(db, value ? "user data write" : "user data delete");
    }
    return {};
  });
}

std::string AccountsStore::IntegrityCheck() {
  Reader reader(*this);
  if (reader.get() == nullptr) return "no connection";
  Statement check(reader.get(), "PRAGMA integrity_check");
  std::string findings;
  while (check.Step() == SQLITE_ROW) findings += (findings.empty() ? "" : "; ") + check.Text(0);
  // Without a single row, for instance when the statement could not be prepared, the answer must
  // not look like a result.
  return findings.empty() ? "no answer" : findings;
}

}  // namespace accounts
