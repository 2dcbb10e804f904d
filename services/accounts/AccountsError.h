#pragma once

#include <string>
#include <string_view>

namespace accounts {

// Every failure the account server reports. The client sees the name (the code is for logs and tooling);
// callers act on the name only.
enum class ErrorCode {
  None = 0,
  InvalidParams = 1000,
  AccountNotFound = 1001,
  InvalidUsernameOrPassword = 1003,
  InvalidUsername = 1004,
  InvalidPassword = 1005,
  InvalidEmailAddress = 1006,
  UsernameNotAvailable = 1007,
  EmailAddressNotAvailable = 1008,
  UsernameAlreadySet = 1009,
  NotAuthenticated = 1010,
  SessionExpired = 1011,
  NotAuthorized = 1012,
  TooManyAttempts = 1013,
  RequestTooLarge = 1014,
  InvalidTitleId = 1015,
  NotFound = 1404,
  InternalError = 1500,
};

std::string_view ErrorName(ErrorCode code);
// The HTTP status that goes with an error.
int ErrorHttpStatus(ErrorCode code);

// A failed operation: the code plus a short human text (never holding a secret).
struct AccountsError {
  ErrorCode code = ErrorCode::None;
  std::string message;
  long long retryAfterSeconds = 0;  // TooManyAttempts: when another try may be made

  explicit operator bool() const { return code != ErrorCode::None; }
};

}  // namespace accounts
