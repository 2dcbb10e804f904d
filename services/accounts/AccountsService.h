#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <semaphore>
#include <string>

#include "services/accounts/AccountsConfig.h"
#include "services/accounts/AccountsError.h"
#include "services/accounts/AccountsStore.h"
#include "services/accounts/AttemptLimiter.h"
#include "services/accounts/LoginThrottle.h"

namespace accounts {

// What a login asks for besides the ticket.
struct LoginOptions {
  std::string titleId;
  bool wantUserData = false;
  bool wantAccountInfo = false;
  std::string address;  // the client's address, for the attempt limit and the log
};

struct LoginReply {
  std::string sessionToken;  // the only time the ticket exists in clear on the server
  std::int64_t accountId = 0;
  bool newlyCreated = false;
  std::int64_t expiresIn = 0;
  std::map<std::string, std::string> titleData;
  std::optional<std::map<std::string, std::string>> userData;
  std::optional<std::string> userName;  // account info: empty for an account without a user name
};

// The account rules, independent of HTTP: logins, linking a user name and password, user data guarded by
// the owner's ticket, the attempt limits. Thread-safe; password hashing runs outside the store's lock.
// A password login for an unknown name costs and answers the same as a wrong password, so the answers tell
// nothing about which names exist.
class AccountsService {
 public:
  static constexpr std::size_t MAX_RECORD_BYTES = 32 * 1024;
  static constexpr std::size_t MIN_PASSWORD = 8;
  static constexpr std::size_t MAX_PASSWORD = 128;
  static constexpr std::size_t MAX_USER_NAME = 128;
  static constexpr std::size_t MIN_DEVICE_ID = 16;
  static constexpr std::size_t MAX_DEVICE_ID = 128;

  using Clock = std::function<std::int64_t()>;        // seconds since the epoch
  using MillisClock = std::function<std::int64_t()>;  // a steady clock in milliseconds, for the throttles

  AccountsService(AccountsConfig config, AccountsStore& store, Clock clock = {}, MillisClock millis = {});

  AccountsError LoginWithDevice(const std::string& deviceId, bool createAccount, const LoginOptions& options,
                                LoginReply& reply);
  AccountsError LoginWithPassword(const std::string& userName, const std::string& password,
                                  const LoginOptions& options, LoginReply& reply);
  AccountsError AddUserNamePassword(const std::string& token, const std::string& userName,
                                    const std::string& password, const std::string& email);
  // accountId, when given, must be the ticket's own account.
  AccountsError GetUserData(const std::string& token, std::optional<std::int64_t> accountId,
                            std::map<std::string, std::string>& records);
  AccountsError UpdateUserData(const std::string& token, std::optional<std::int64_t> accountId,
                               const std::map<std::string, std::optional<std::string>>& records);

  // A user name as compared and stored: without surrounding white space.
  static std::string TrimUserName(const std::string& userName);
  // The key a user name is compared by (trimmed, case folded), or empty when the name is not acceptable.
  static std::string UserNameKey(const std::string& userName);
  // The normalised form of an e-mail address (trimmed, lower case), or empty when it is not acceptable.
  static std::string NormaliseEmail(const std::string& email);
  static bool IsRecordName(const std::string& name);
  // Hashes with the given argon2id cost; empty on failure (out of memory).
  static std::string HashPassword(const std::string& password, std::uint64_t opsLimit,
                                  std::uint64_t memoryKiB);

 private:
  AccountsError Authenticate(const std::string& token, std::optional<std::int64_t> accountId,
                             std::int64_t& ownAccountId);
  AccountsError FinishLogin(std::int64_t accountId, const LoginOptions& options, LoginReply& reply);
  AccountsError CheckTitle(const LoginOptions& options) const;
  std::string NewToken(std::string& digest) const;
  void PurgeSessionsNow(std::int64_t now);

  AccountsConfig config;
  AccountsStore& store;
  Clock clock;
  MillisClock millis;
  LoginThrottle nameFailures;
  LoginThrottle addressFailures;
  AttemptLimiter addressCreations;
  std::string dummyHash;  // verified against for unknown names, at the configured cost
  std::counting_semaphore<64> hashSlots;
  std::atomic<unsigned> loginCount{0};
};

}  // namespace accounts
