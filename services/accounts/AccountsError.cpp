/*
 * Maps an ErrorCode to the name a client acts on and to the HTTP status of the answer. The two
 * switches stand apart, so a new code needs thought in both: the first lists every code, the
 * second lets several share a status and sends the rest to 400.
 */
#include "services/accounts/AccountsError.h"

namespace accounts {

std::string_view ErrorName(ErrorCode code) {
  switch (code) {
    case ErrorCode::None:
      return "None";
    case ErrorCode::InvalidParams:
      return "InvalidParams";
    case ErrorCode::AccountNotFound:
      return "AccountNotFound";
    case ErrorCode::InvalidUsernameOrPassword:
      return "InvalidUsernameOrPassword";
    case ErrorCode::InvalidUsername:
      return "InvalidUsername";
    case ErrorCode::InvalidPassword:
      return "InvalidPassword";
    case ErrorCode::InvalidEmailAddress:
      return "InvalidEmailAddress";
    case ErrorCode::UsernameNotAvailable:
      return "UsernameNotAvailable";
    case ErrorCode::EmailAddressNotAvailable:
      return "EmailAddressNotAvailable";
    case ErrorCode::UsernameAlreadySet:
      return "UsernameAlreadySet";
    case ErrorCode::NotAuthenticated:
      return "NotAuthenticated";
    case ErrorCode::SessionExpired:
      return "SessionExpired";
    case ErrorCode::NotAuthorized:
      return "NotAuthorized";
    case ErrorCode::TooManyAttempts:
      return "TooManyAttempts";
    case ErrorCode::RequestTooLarge:
      return "RequestTooLarge";
    case ErrorCode::InvalidTitleId:
      return "InvalidTitleId";
    case ErrorCode::NotFound:
      return "NotFound";
    case ErrorCode::InternalError:
      return "InternalError";
  }
  // Reached only by a value outside the enumeration, such as a cast integer. There is no default
  // case above, so compilers that check switches can warn about a code left out.
  return "InternalError";
}

int ErrorHttpStatus(ErrorCode code) {
  switch (code) {
    case ErrorCode::None:
      return 200;
    case ErrorCode::AccountNotFound:
    case ErrorCode::NotFound:
      return 404;
    case ErrorCode::InvalidUsernameOrPassword:
    case ErrorCode::NotAuthenticated:
    case ErrorCode::SessionExpired:
      return 401;
    case ErrorCode::NotAuthorized:
    case ErrorCode::InvalidTitleId:
      return 403;
    case ErrorCode::UsernameNotAvailable:
    case ErrorCode::EmailAddressNotAvailable:
    case ErrorCode::UsernameAlreadySet:
      return 409;
    case ErrorCode::TooManyAttempts:
      return 429;
    case ErrorCode::RequestTooLarge:
      return 413;
    case ErrorCode::InternalError:
      return 500;
    // InvalidParams, InvalidUsername, InvalidPassword and InvalidEmailAddress end here, and so
    // does any code added without a case of its own.
    default:
      return 400;
  }
}

}  // namespace accounts
