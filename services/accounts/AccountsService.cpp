/*
 * Checks logins, issues tickets and guards each player's records, with AccountsStore holding the
 * lasting data. Both login paths pass the title check, create a random ticket, give the store only
 * its digest, and finish in FinishLogin. Later calls bring the ticket back, and Authenticate turns
 * it into an account id before anything is read or written. Password logins must first reserve an
 * attempt for the address and for the name, and password hashing on requests takes one of a
 * limited number of slots.
 */
#include "services/accounts/AccountsService.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Log.h"

namespace accounts {
namespace {

// A ticket is sent as hex, so it is 64 characters long, the length Authenticate insists on.
constexpr std::size_t TOKEN_BYTES = 32;  // 256 bits
constexpr unsigned PURGE_EVERY = 64;     // logins between sweeps of expired sessions

std::string Hex(const unsigned char* bytes, std::size_t size) {
  // sodium_bin2hex also writes a terminating zero and needs room for it: 32 bytes take a buffer of
  // 65, and pop_back leaves the 64 digits.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

// A BLAKE2b-256 digest, separated by purpose so a device identifier can never pass for a ticket.
std::string Digest(std::string_view purpose, const std::string& secret) {
  crypto_generichash_state state;
  unsigned char out[32];
  // No key and no salt: the same secret must always give the same digest, since devices and
  // sessions are looked up by it. Changing a purpose prefix would make existing rows unfindable.
  crypto_generichash_init(&state, nullptr, 0, sizeof out);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(purpose.data()), purpose.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  crypto_generichash_final(&state, out, sizeof out);
  return Hex(out, sizeof out);
}

// Wall-clock time, because session expiry is stored and must still mean the same after a restart.
std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Refuses spaces, control characters and every byte above ASCII. Empty text passes, so callers
// check the length themselves. The unsigned parameter keeps high bytes from comparing as negative
// numbers.
bool IsPrintableWord(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

// Holds one of the limited password-hashing slots for its lifetime.
class HashSlot {
 public:
  // Blocks until a slot is free, which caps how many hashes, each needing the configured memory,
  // run at once. Keep the holder's scope short.
  explicit HashSlot(std::counting_semaphore<64>& slots) : slots(slots) { slots.acquire(); }
  ~HashSlot() { slots.release(); }
  HashSlot(const HashSlot&) = delete;
  HashSlot& operator=(const HashSlot&) = delete;

 private:
  std::counting_semaphore<64>& slots;
};

// Monotonic time for the failure throttles, so setting the system clock neither lifts nor extends
// a wait.
std::int64_t SteadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Rounds up to whole seconds so a client that waits as told is not early: 1500 ms gives 2499 /
// 1000 = 2. The minimum of 1 matters because ErrorReply omits a wait of zero.
AccountsError TooManyAttempts(LoginThrottle::Millis retryAfter) {
  AccountsError error{ErrorCode::TooManyAttempts, "too many failed attempts; try again later"};
  error.retryAfterSeconds = std::max<LoginThrottle::Millis>(1, (retryAfter + 999) / 1000);
  return error;
}

}  // namespace

// Initialisers read this->config because the parameter of the same name has been moved from; the
// config member must therefore be declared before the throttles and the semaphore. The failure
// throttles are driven by millis() and take milliseconds, while addressCreations is driven by
// clock(), in seconds. The clamp keeps the slot count within the semaphore's limit of 64 and above
// zero, where every hash would wait forever.
AccountsService::AccountsService(AccountsConfig config, AccountsStore& store, Clock clock, MillisClock millis)
    : config(std::move(config)),
      store(store),
      clock(clock ? std::move(clock) : Clock(SystemSeconds)),
      millis(millis ? std::move(millis) : MillisClock(SteadyMillis)),
      nameFailures(this->config.maxAccountFailures, this->config.throttleDelaySeconds * 1000,
                   this->config.throttleMaxDelaySeconds * 1000, this->config.failureWindowSeconds * 1000),
      addressFailures(this->config.maxAddressFailures, this->config.throttleDelaySeconds * 1000,
                      this->config.throttleMaxDelaySeconds * 1000, this->config.failureWindowSeconds * 1000),
      addressCreations(this->config.maxAddressAccounts, 3600),
      hashSlots(std::clamp(this->config.hashConcurrency, 1, 64)) {
  if (sodium_init() < 0) engine::Log::Error("Accounts", "libsodium failed to start");
  // A hash of a password nobody knows, made like every stored one.
  unsigned char secret[32];
  randombytes_buf(secret, sizeof secret);
  // Uses the configured cost, so checking an unknown name takes the work of checking a hash made
  // with the current settings. This hash is computed during construction, which takes
  // correspondingly long.
  dummyHash = HashPassword(Hex(secret, sizeof secret), this->config.hashOpsLimit, this->config.hashMemoryKiB);
  sodium_memzero(secret, sizeof secret);
}

// Trims the ends only: "  bob\t" has its first kept character at 2 and its last at 4, giving
// "bob". Text of nothing but white space gives an empty string.
std::string AccountsService::TrimUserName(const std::string& userName) {
  const char* space = " \t\r\n";
  std::size_t first = userName.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return userName.substr(first, userName.find_last_not_of(space) - first + 1);
}

// The form in which names are compared: " Bob.Smith " becomes "bob.smith", so names differing only
// in case collide. Empty means the name is not allowed, as for "bob smith"; callers must test for
// that before using the key.
std::string AccountsService::UserNameKey(const std::string& userName) {
  std::string name = TrimUserName(userName);
  if (name.empty() || name.size() > MAX_USER_NAME) return {};
  std::string key;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return {};
    key += static_cast<char>(std::tolower(c));
  }
  return key;
}

std::string AccountsService::NormaliseEmail(const std::string& email) {
  std::size_t first = email.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  std::string text = email.substr(first, email.find_last_not_of(" \t") - first + 1);
  if (text.size() > 254 || !IsPrintableWord(text)) return {};
  std::size_t at = text.find('@');
  // Exactly one '@', with 1 to 64 characters before it.
  if (at == 0 || at == std::string::npos || at > 64 || text.find('@', at + 1) != std::string::npos) return {};
  std::string domain = text.substr(at + 1);
  // The shortest domain accepted is like "a.b"; "localhost", ".com" and "a..b" are refused.
  if (domain.size() < 3 || domain.find('.') == std::string::npos || domain.front() == '.' ||
      domain.back() == '.' || domain.find("..") != std::string::npos) {
    return {};
  }
  if (text.find_first_of("<>()[],;:\"\\") != std::string::npos) return {};
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The closed set of record names, matched with case. UpdateUserData refuses others, so a new kind
// of record must be added here first.
bool AccountsService::IsRecordName(const std::string& name) {
  return name == "bools" || name == "ints" || name == "floats" || name == "strings";
}

std::string AccountsService::HashPassword(const std::string& password, std::uint64_t opsLimit,
                                          std::uint64_t memoryKiB) {
  // The result is a self-describing string holding the salt and cost beside the hash, so
  // verification needs nothing else and old hashes remain checkable after the cost settings
  // change. Empty means hashing failed, for example for lack of memory.
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), opsLimit, memoryKiB * 1024) != 0) return {};
  return hash;
}

// Returns the ticket for the client and, through `digest`, the form for the store. The "session:"
// purpose must match the one in Authenticate, or no ticket would be found again.
std::string AccountsService::NewToken(std::string& digest) const {
  unsigned char bytes[TOKEN_BYTES];
  randombytes_buf(bytes, sizeof bytes);
  std::string token = Hex(bytes, sizeof bytes);
  sodium_memzero(bytes, sizeof bytes);
  digest = Digest("session:", token);
  return token;
}

// With no configured title every login passes. Otherwise the match is exact, and a client that
// sends no titleId is refused.
AccountsError AccountsService::CheckTitle(const LoginOptions& options) const {
  if (!config.titleId.empty() && options.titleId != config.titleId) {
    return {ErrorCode::InvalidTitleId, "unknown title"};
  }
  return {};
}

void AccountsService::PurgeSessionsNow(std::int64_t now) {
  // The counter's old value is tested, so the first login sweeps, then the 65th, the 129th and so
  // on. Expired sessions may stay stored in between, which is why Authenticate checks expiry
  // itself.
  if (loginCount.fetch_add(1) % PURGE_EVERY == 0) store.DeleteSessionsBefore(now);
}

// Runs after the session is stored. userData and userName stay unset unless asked for, which
// LoginJson relies on; a failed read turns the whole login into an error.
AccountsError AccountsService::FinishLogin(std::int64_t accountId, const LoginOptions& options,
                                           LoginReply& reply) {
  reply.accountId = accountId;
  reply.expiresIn = config.sessionLifetimeSeconds;
  reply.titleData = config.titleData;
  if (options.wantUserData) {
    reply.userData = store.UserData(accountId);
    if (!reply.userData) return {ErrorCode::InternalError, "storage failure"};
  }
  if (options.wantAccountInfo) {
    reply.userName = store.UserName(accountId);
    if (!reply.userName) return {ErrorCode::InternalError, "storage failure"};
  }
  return {};
}

AccountsError AccountsService::LoginWithDevice(const std::string& deviceId, bool createAccount,
                                               const LoginOptions& options, LoginReply& reply) {
  if (AccountsError error = CheckTitle(options)) return error;
  if (deviceId.size() < MIN_DEVICE_ID || deviceId.size() > MAX_DEVICE_ID || !IsPrintableWord(deviceId)) {
    return {ErrorCode::InvalidParams, "device identifier must be 16 to 128 visible characters"};
  }
  std::int64_t now = clock();
  PurgeSessionsNow(now);
  std::string tokenDigest;
  reply.sessionToken = NewToken(tokenDigest);
  // One address may not fill the database with accounts; its known devices still log in.
  const std::string addressKey = "address:" + options.address;
  // Blocked addresses lose only the right to create: the store is still asked, so a device it
  // already knows gets in.
  bool mayCreate = createAccount && !addressCreations.Blocked(addressKey, now);
  std::int64_t accountId = 0;
  if (AccountsError error =
          store.DeviceLogin(Digest("device:", deviceId), mayCreate, tokenDigest, now,
                            now + config.sessionLifetimeSeconds, accountId, reply.newlyCreated)) {
    reply.sessionToken.clear();
    // The store reports not found both when the client asked for no account and when creation was
    // blocked. Only the second case becomes TooManyAttempts; a client that sent createAccount
    // false sees the plain error.
    if (error.code == ErrorCode::AccountNotFound && createAccount) {
      engine::Log::Warning("Accounts",
                           "account creation refused: too many new accounts from " + options.address);
      return {ErrorCode::TooManyAttempts, "too many new accounts from this address; try again later"};
    }
    return error;
  }
  // Only real creations count, so repeated logins from a known device do not use up the address's
  // allowance.
  if (reply.newlyCreated) addressCreations.Record(addressKey, now);
  engine::Log::Info("Accounts", "device login to account " + std::to_string(accountId) +
                                    (reply.newlyCreated ? " (created)" : "") + " from " + options.address);
  return FinishLogin(accountId, options, reply);
}

AccountsError AccountsService::LoginWithPassword(const std::string& userName, const std::string& password,
                                                 const LoginOptions& options, LoginReply& reply) {
  if (AccountsError error = CheckTitle(options)) return error;
  std::string key = UserNameKey(userName);
  // Throttled by the name as asked for, whether or not an account has it, so the throttle tells nothing
  // about which names exist either.
  std::string folded = TrimUserName(userName).substr(0, MAX_USER_NAME);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // A name that breaks the rules has no key and is throttled by its folded text: "Bob Smith!"
  // counts under "name:bob smith!". Cutting it at MAX_USER_NAME bounds the size of the throttle's
  // keys.
  const std::string nameKey = "name:" + (key.empty() ? folded : key);
  const std::string addressKey = "address:" + options.address;
  // Both attempts are reserved before the password is checked, so concurrent guesses stay within the
  // allowances.
  LoginThrottle::Decision address = addressFailures.Reserve(addressKey, millis());
  if (!address.granted) {
    engine::Log::Warning("Accounts", "password login refused: too many failures from " + options.address);
    return TooManyAttempts(address.retryAfter);
  }
  LoginThrottle::Decision name = nameFailures.Reserve(nameKey, millis());
  if (!name.granted) {
    // The name's refusal means no password was tried, so the address gets its reservation back.
    // Each later way out must likewise settle both reservations.
    addressFailures.Release(addressKey);
    engine::Log::Warning(
        "Accounts", "password login refused: too many failures for one user name, from " + options.address);
    return TooManyAttempts(name.retryAfter);
  }
  std::optional<AccountsStore::Credentials> credentials;
  if (!key.empty()) credentials = store.FindByUserName(key);
  bool valid = false;
  std::string rehash;
  // AddUserNamePassword accepts no longer password, so this one cannot be right. It skips the hash
  // but still counts as a failed attempt below.
  if (password.size() <= MAX_PASSWORD) {
    HashSlot slot(hashSlots);
    // An unknown name is checked against a dummy hash of the same cost: both answers take as long.
    const std::string& hash = credentials ? credentials->passwordHash : dummyHash;
    bool matches = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    // A match against the dummy hash must not log anyone in, hence the second condition.
    valid = matches && credentials.has_value();
    // Only a successful login has the plain password at hand, so this is where a hash made at
    // another cost can be renewed. `rehash` stays empty when the cost already fits.
    if (valid &&
        crypto_pwhash_str_needs_rehash(hash.c_str(), config.hashOpsLimit, config.hashMemoryKiB * 1024) != 0) {
      rehash = HashPassword(password, config.hashOpsLimit, config.hashMemoryKiB);
    }
  }
  if (!valid) {
    nameFailures.Fail(nameKey, millis());
    addressFailures.Fail(addressKey, millis());
    engine::Log::Warning("Accounts",
                         (credentials ? "wrong password for account " + std::to_string(credentials->accountId)
                                      : std::string("password login for an unknown user name")) +
                             " from " + options.address);
    // The same answer for an unknown name and a wrong password; only the log tells them apart.
    return {ErrorCode::InvalidUsernameOrPassword, "wrong user name or password"};
  }
  nameFailures.Forgive(nameKey);
  addressFailures.Release(addressKey);
  std::int64_t now = clock();
  PurgeSessionsNow(now);
  std::string tokenDigest;
  reply.sessionToken = NewToken(tokenDigest);
  // The new session and any renewed hash go to the store in one call. On failure the ticket is
  // cleared, because no session stands behind it.
  if (AccountsError error = store.CreateSession(credentials->accountId, tokenDigest,
                                                now + config.sessionLifetimeSeconds, rehash)) {
    reply.sessionToken.clear();
    return error;
  }
  engine::Log::Info("Accounts", "password login to account " + std::to_string(credentials->accountId) +
                                    " from " + options.address);
  return FinishLogin(credentials->accountId, options, reply);
}

// `accountId` is the account the client asks for; nullopt means its own. `ownAccountId` is written
// only on success, and callers use it for all store access.
AccountsError AccountsService::Authenticate(const std::string& token, std::optional<std::int64_t> accountId,
                                            std::int64_t& ownAccountId) {
  if (token.size() != TOKEN_BYTES * 2) return {ErrorCode::NotAuthenticated, "missing or malformed ticket"};
  std::optional<AccountsStore::Session> session = store.FindSession(Digest("session:", token));
  if (!session) return {ErrorCode::NotAuthenticated, "unknown ticket"};
  // The expiry second itself is already too late: a login at 1000 with a lifetime of 3600 works up
  // to 4599 and is refused at 4600.
  if (session->expiresAt <= clock())
    return {ErrorCode::SessionExpired, "the ticket has expired; log in again"};
  if (accountId && *accountId != session->accountId) {
    engine::Log::Warning("Accounts", "account " + std::to_string(session->accountId) +
                                         " refused access to account " + std::to_string(*accountId));
    return {ErrorCode::NotAuthorized, "not your account"};
  }
  ownAccountId = session->accountId;
  return {};
}

AccountsError AccountsService::AddUserNamePassword(const std::string& token, const std::string& userName,
                                                   const std::string& password, const std::string& email) {
  std::int64_t accountId = 0;
  // The ticket comes first, so a caller without one learns nothing about which names are taken and
  // cannot trigger a hash.
  if (AccountsError error = Authenticate(token, std::nullopt, accountId)) return error;
  std::string key = UserNameKey(userName);
  if (key.empty()) {
    return {ErrorCode::InvalidUsername, "user names are 1 to 128 letters, digits, '_', '-' or '.'"};
  }
  if (password.size() < MIN_PASSWORD || password.size() > MAX_PASSWORD) {
    return {ErrorCode::InvalidPassword, "passwords are 8 to 128 characters"};
  }
  std::string normalised;
  // No e-mail is fine, but one that was sent must be valid: a single space is not empty,
  // normalises to empty and is refused.
  if (!email.empty()) {
    normalised = NormaliseEmail(email);
    if (normalised.empty()) return {ErrorCode::InvalidEmailAddress, "not an e-mail address"};
  }
  // Cheap refusal before the costly hash; the store checks again inside its transaction.
  if (store.FindByUserName(key)) return {ErrorCode::UsernameNotAvailable, "name taken"};
  std::string hash;
  {
    // The inner block gives the slot back before the store is written, so a slow write does not
    // hold up other hashes.
    HashSlot slot(hashSlots);
    hash = HashPassword(password, config.hashOpsLimit, config.hashMemoryKiB);
  }
  if (hash.empty()) return {ErrorCode::InternalError, "hashing failed"};
  // Stores both forms: the trimmed name keeps the player's capitals, while the key serves lookup
  // and uniqueness.
  if (AccountsError error = store.SetCredentials(accountId, TrimUserName(userName), key, hash, normalised))
    return error;
  engine::Log::Info("Accounts", "account " + std::to_string(accountId) + " took a user name");
  return {};
}

AccountsError AccountsService::GetUserData(const std::string& token, std::optional<std::int64_t> accountId,
                                           std::map<std::string, std::string>& records) {
  std::int64_t own = 0;
  if (AccountsError error = Authenticate(token, accountId, own)) return error;
  std::optional<std::map<std::string, std::string>> stored = store.UserData(own);
  if (!stored) return {ErrorCode::InternalError, "storage failure"};
  records = std::move(*stored);
  return {};
}

AccountsError AccountsService::UpdateUserData(
    const std::string& token, std::optional<std::int64_t> accountId,
    const std::map<std::string, std::optional<std::string>>& records) {
  std::int64_t own = 0;
  if (AccountsError error = Authenticate(token, accountId, own)) return error;
  // Every record is checked before the single store call, so one unknown name or oversized value
  // leaves all records unchanged. A nullopt value has no size to check.
  for (const auto& [name, value] : records) {
    if (!IsRecordName(name)) return {ErrorCode::InvalidParams, "unknown record " + name};
    if (value && value->size() > MAX_RECORD_BYTES)
      return {ErrorCode::RequestTooLarge, "record " + name + " too long"};
  }
  // An empty change succeeds without touching the records, but only after the ticket has been
  // checked.
  if (records.empty()) return {};
  return store.UpdateUserData(own, records, clock());
}

}  // namespace accounts
