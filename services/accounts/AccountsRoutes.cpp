/*
 * Turns one HTTP request into one AccountsService call and the outcome into a JSON reply. Handle
 * splits the target at the first question mark and passes path and query to Route, which compares
 * method and path in turn. The matching handler checks the body or query first, then calls the
 * service, then builds the reply; the first error ends it and becomes an error reply. No state is
 * kept between requests: the one member, the service reference, must outlive the routes.
 */
#include "services/accounts/AccountsRoutes.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"

namespace accounts {
namespace {

using nlohmann::json;

// Stored text may hold bytes that are not valid UTF-8. The replace handler writes a substitution
// character for them, where the default handler would throw and turn the whole reply into an
// internal error.
AccountsReply Reply(int status, const json& body) {
  return {status, body.dump(-1, ' ', false, json::error_handler_t::replace), 0};
}

AccountsError Invalid(const std::string& message) {
  return {ErrorCode::InvalidParams, message};
}

// Reads a JSON object body; an error when it is anything else.
AccountsError ParseBody(const AccountsRequest& req, json& body) {
  // With exceptions off, broken JSON yields a discarded value, which is not an object. One test
  // therefore covers syntax errors, an empty body, and valid JSON of another kind such as [1] or
  // "x".
  body = json::parse(req.body, nullptr, false);
  if (!body.is_object()) return Invalid("the body must be a JSON object");
  return {};
}

// A missing key and an explicit null count as the same thing. For an optional key `out` then keeps
// what the caller put there, so defaults belong in the variable before the call.
AccountsError Text(const json& body, const char* key, std::string& out, bool required) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null())
    return required ? Invalid(std::string("missing ") + key) : AccountsError{};
  if (!it->is_string()) return Invalid(std::string(key) + " must be text");
  out = it->get<std::string>();
  return {};
}

// Leaves `out` alone when the key is missing or null, which is how createAccount stays true unless
// the client sends false. Strings and numbers such as "true" or 1 are refused, not converted.
AccountsError Flag(const json& body, const char* key, bool& out) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return {};
  if (!it->is_boolean()) return Invalid(std::string(key) + " must be true or false");
  out = it->get<bool>();
  return {};
}

// The prefix match is exact, including case and the single space. Anything else gives an empty
// token, which Authenticate refuses by its length, so handlers need no check of their own.
std::string BearerToken(const AccountsRequest& req) {
  const std::string prefix = "Bearer ";
  return req.authorization.rfind(prefix, 0) == 0 ? req.authorization.substr(prefix.size()) : std::string();
}

// The address comes from the request's carrier and not from the JSON, because the service counts
// failures and new accounts by it.
AccountsError ParseLoginOptions(const AccountsRequest& req, const json& body, LoginOptions& options) {
  options.address = req.remoteAddress;
  if (AccountsError e = Text(body, "titleId", options.titleId, false)) return e;
  if (AccountsError e = Flag(body, "wantUserData", options.wantUserData)) return e;
  return Flag(body, "wantAccountInfo", options.wantAccountInfo);
}

json LoginJson(const LoginReply& reply) {
  json out = {{"sessionToken", reply.sessionToken},
              {"accountId", reply.accountId},
              {"newlyCreated", reply.newlyCreated},
              {"expiresIn", reply.expiresIn},
              {"titleData", reply.titleData}};
  // Optional parts are left out, not sent as null, when the login did not ask for them.
  if (reply.userData) out["userData"] = *reply.userData;
  if (reply.userName) out["accountInfo"] = {{"userName", *reply.userName}};
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes form-style text: "a%2Fb+c" becomes "a/b c". A percent sign without two hex digits after
// it is kept as it stands, so "100%" stays "100%" and no input is an error.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

// The value of one query parameter, or nullopt when the query does not name it.
std::optional<std::string> QueryParam(const std::string& query, std::string_view name) {
  // For "a=1&accountId=7" the first pass covers 0 to 3 and compares "a"; the next starts at 4,
  // finds '=' at offset 9 of the pair and returns "7". The first match wins when a name is
  // repeated.
  std::size_t start = 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string_view pair(query.data() + start, end - start);
    std::size_t eq = pair.find('=');
    // Splitting comes before decoding, so an encoded %26 or %3D inside a value is not taken for a
    // separator. A name without '=' gives an empty string, which is distinct from nullopt.
    if (PercentDecode(pair.substr(0, eq)) == name)
      return eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
    start = end + 1;
  }
  return std::nullopt;
}

// The whole text must be one number that fits 64 bits: "12x" stops early, "" has no digits and an
// overlong number overflows, and each is refused. So "?accountId=" is an error and does not fall
// back to the ticket's own account.
AccountsError AccountIdParam(const std::string& text, std::optional<std::int64_t>& out) {
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return Invalid("accountId must be a number");
  out = value;
  return {};
}

AccountsReply Ok(const json& body) {
  return Reply(200, body);
}

}  // namespace

// The wait is given twice when there is one: as retryAfter in the JSON and in the reply's own
// field, for the code that sends it. Zero means no wait and adds no JSON key.
AccountsReply AccountsRoutes::ErrorReply(const AccountsError& error) {
  json detail = {
      {"code", static_cast<int>(error.code)}, {"name", ErrorName(error.code)}, {"message", error.message}};
  if (error.retryAfterSeconds > 0) detail["retryAfter"] = error.retryAfterSeconds;
  AccountsReply reply = Reply(ErrorHttpStatus(error.code), {{"error", detail}});
  reply.retryAfterSeconds = error.retryAfterSeconds;
  return reply;
}

// These two paths must match the Route branches that reach password hashing; a new hashing route
// has to be added here too. The query is cut off first, so "/v1/login/password?x=1" still counts.
bool AccountsRoutes::HashesPassword(const AccountsRequest& request) {
  std::string_view path(request.target);
  path = path.substr(0, path.find('?'));
  return request.method == "POST" && (path == "/v1/login/password" || path == "/v1/account/username");
}

AccountsReply AccountsRoutes::Handle(const AccountsRequest& request) const {
  std::size_t question = request.target.find('?');
  std::string path = request.target.substr(0, question);
  std::string query = question == std::string::npos ? std::string() : request.target.substr(question + 1);
  try {
    return Route(request, path, query);
  } catch (const std::exception&) {
    // The exception's text goes neither to the log nor to the client, who gets a generic internal
    // error. Catching here keeps one failed request from unwinding into the caller.
    engine::Log::Error("Accounts", "a request handler failed");
    return ErrorReply({ErrorCode::InternalError, "internal error"});
  }
}

AccountsReply AccountsRoutes::Route(const AccountsRequest& req, const std::string& path,
                                    const std::string& query) const {
  // Each route returns its error, or fills `reply` and returns none.
  AccountsReply reply;
  // Handlers write to the shared `reply` through their reference capture, and it is read only when
  // the returned error is empty. A handler that fails halfway thus cannot leak a partly built
  // answer.
  auto run = [&](auto handler) {
    AccountsError error = handler();
    return error ? ErrorReply(error) : reply;
  };
  const bool post = req.method == "POST", get = req.method == "GET";

  if (post && path == "/v1/login/device") {
    return run([&] {
      json body;
      if (AccountsError e = ParseBody(req, body)) return e;
      std::string deviceId;
      // Set before parsing: a client that does not mention createAccount gets an account for an
      // unknown device.
      bool create = true;
      LoginOptions options;
      if (AccountsError e = Text(body, "deviceId", deviceId, true)) return e;
      if (AccountsError e = Flag(body, "createAccount", create)) return e;
      if (AccountsError e = ParseLoginOptions(req, body, options)) return e;
      LoginReply login;
      if (AccountsError e = service.LoginWithDevice(deviceId, create, options, login)) return e;
      reply = Ok(LoginJson(login));
      // Spelled out because the lambda's return type is deduced: a bare {} would not compile, and
      // every return must have this same type.
      return AccountsError{};
    });
  }
  if (post && path == "/v1/login/password") {
    return run([&] {
      json body;
      if (AccountsError e = ParseBody(req, body)) return e;
      std::string userName, password;
      LoginOptions options;
      if (AccountsError e = Text(body, "userName", userName, true)) return e;
      if (AccountsError e = Text(body, "password", password, true)) return e;
      if (AccountsError e = ParseLoginOptions(req, body, options)) return e;
      LoginReply login;
      if (AccountsError e = service.LoginWithPassword(userName, password, options, login)) return e;
      reply = Ok(LoginJson(login));
      return AccountsError{};
    });
  }
  if (post && path == "/v1/account/username") {
    return run([&] {
      json body;
      if (AccountsError e = ParseBody(req, body)) return e;
      std::string userName, password, email;
      if (AccountsError e = Text(body, "userName", userName, true)) return e;
      if (AccountsError e = Text(body, "password", password, true)) return e;
      if (AccountsError e = Text(body, "email", email, false)) return e;
      if (AccountsError e = service.AddUserNamePassword(BearerToken(req), userName, password, email))
        return e;
      reply = Ok({{"ok", true}});
      return AccountsError{};
    });
  }
  if (get && path == "/v1/userdata") {
    return run([&] {
      std::optional<std::int64_t> accountId;
      // Without the parameter accountId stays empty, and the service uses the account that owns
      // the ticket.
      if (std::optional<std::string> param = QueryParam(query, "accountId")) {
        if (AccountsError e = AccountIdParam(*param, accountId)) return e;
      }
      std::map<std::string, std::string> records;
      if (AccountsError e = service.GetUserData(BearerToken(req), accountId, records)) return e;
      reply = Ok({{"records", records}});
      return AccountsError{};
    });
  }
  if (post && path == "/v1/userdata") {
    return run([&] {
      json body;
      if (AccountsError e = ParseBody(req, body)) return e;
      std::optional<std::int64_t> accountId;
      if (auto it = body.find("accountId"); it != body.end() && !it->is_null()) {
        // Refuses fractions and quoted numbers: 5 passes, 5.0 and "5" do not.
        if (!it->is_number_integer()) return Invalid("accountId must be a number");
        accountId = it->get<std::int64_t>();
      }
      auto records = body.find("records");
      if (records == body.end() || !records->is_object()) return Invalid("records must be an object");
      // A null value travels as nullopt and stays distinct from the empty string. All values are
      // checked before the service is called, so one wrong type refuses the whole request.
      std::map<std::string, std::optional<std::string>> changes;
      for (const auto& [name, value] : records->items()) {
        if (value.is_null()) {
          changes[name] = std::nullopt;
        } else if (value.is_string()) {
          changes[name] = value.get<std::string>();
        } else {
          return Invalid("record " + name + " must be text or null");
        }
      }
      if (AccountsError e = service.UpdateUserData(BearerToken(req), accountId, changes)) return e;
      reply = Ok({{"ok", true}});
      return AccountsError{};
    });
  }
  if (get && path == "/v1/health") return Ok({{"ok", true}});
  // A known path with the wrong method ends here too, so PUT /v1/userdata is answered as not
  // found.
  return ErrorReply({ErrorCode::NotFound, "request refused"});
}

}  // namespace accounts
