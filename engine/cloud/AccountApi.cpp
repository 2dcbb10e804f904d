/*
 * Turns each account operation into one HTTP request with JSON and its answer into typed results.
 * The public operations build a body or query string and hand it to Call; the two logins go
 * through Login, which also parses their shared answer. Call turns away an unusable address before
 * any traffic, borrows an idle connection or opens one, and reports failure as an AccountError,
 * whose empty name means success. The address is judged once, in the constructor; after that only
 * the connection list changes, under its own mutex.
 */
#include "engine/cloud/AccountApi.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// The name must not be empty, or the error would read as success. Code stays 0, as no server
// number belongs to it.
AccountError ClientError(const char* name, std::string message) {
  return {name, 0, std::move(message)};
}

// Splits "scheme://host[:port][/...]"; false when it is not of that form.
bool SplitUrl(const std::string& url, std::string& scheme, std::string& host) {
  std::size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  scheme = url.substr(0, colon);
  std::string rest = url.substr(colon + 3);
  rest = rest.substr(0, rest.find('/'));
  // An IPv6 address has colons of its own, so it is cut at its bracket; cutting at the first colon
  // would leave just "[".
  if (!rest.empty() && rest.front() == '[') {
    std::size_t close = rest.find(']');
    if (close == std::string::npos) return false;
    host = rest.substr(1, close - 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  return !host.empty() && (scheme == "http" || scheme == "https");
}

// Entries that are not strings are skipped rather than failing the answer: {"a":"1","b":2} gives
// only "a". Anything but an object gives an empty map.
std::map<std::string, std::string> TextMap(const json& object) {
  std::map<std::string, std::string> out;
  if (!object.is_object()) return out;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) out[key] = value.get<std::string>();
  }
  return out;
}

// Text the game hands over may hold broken UTF-8 (JSON cannot carry it): such bytes are replaced rather
// than failing the call.
std::string Dump(const json& body) {
  // Indent -1 keeps the text on one line, and false leaves non-ASCII characters as UTF-8 instead
  // of escaping them.
  return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

json LoginFields(const AccountEndpoint& endpoint, const AccountLoginRequest& request) {
  json body = {{"wantUserData", request.wantUserData}, {"wantAccountInfo", request.wantAccountInfo}};
  if (!endpoint.titleId.empty()) body["titleId"] = endpoint.titleId;
  return body;
}

}  // namespace

AccountApi::AccountApi(AccountEndpoint endpoint)
    : endpoint(std::move(endpoint)), connections(std::make_shared<Connections>()) {
  std::string scheme, host;
  // The member is named through this-> because the parameter of the same name has already been
  // moved from.
  valid = SplitUrl(this->endpoint.baseUrl, scheme, host);
  secure = valid && (scheme == "https" || IsLoopbackHost(host));
  // Trailing path of the base is kept as a prefix; drop a final slash so paths join cleanly.
  while (!this->endpoint.baseUrl.empty() && this->endpoint.baseUrl.back() == '/')
    this->endpoint.baseUrl.pop_back();
}

bool AccountApi::IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Idle connections to the server, each kept alive between calls. A connection is taken for one call
// and given back after it, unless the call failed on the wire (then it is dropped and the next call
// opens a fresh one).
struct AccountApi::Connections {
  // Limits the idle connections kept, not those in use: with 40 calls at once 40 may be open, and
  // at most 32 stay afterwards.
  static constexpr std::size_t MAX_IDLE = 32;
  std::mutex mutex;
  std::vector<std::unique_ptr<httplib::Client>> idle;

  // Null when none is idle; the caller then opens its own. Removing the client from the list is
  // what gives one call sole use of it.
  std::unique_ptr<httplib::Client> Take() {
    std::lock_guard lock(mutex);
    if (idle.empty()) return nullptr;
    std::unique_ptr<httplib::Client> client = std::move(idle.back());
    idle.pop_back();
    return client;
  }
  void GiveBack(std::unique_ptr<httplib::Client> client) {
    std::lock_guard lock(mutex);
    // When the list is full, the client is destroyed as the parameter goes out of scope, which
    // closes its connection.
    if (idle.size() < MAX_IDLE) idle.push_back(std::move(client));
  }
};

// Sends one request and waits for the answer. reply is written only on status 200; an empty token
// sends no Authorization header, and body is ignored for GET.
AccountError AccountApi::Call(const char* method, const std::string& path, const std::string& token,
                              const std::string& body, std::string& reply) const {
  if (!valid) return ClientError("InvalidServerAddress", "not an http or https address: " + endpoint.baseUrl);
  if (!secure) return ClientError("InsecureConnection", "refusing to send credentials over plain http");
  std::string scheme, host;
  SplitUrl(endpoint.baseUrl, scheme, host);
  std::size_t pathStart = endpoint.baseUrl.find('/', scheme.size() + 3);
  std::string origin = endpoint.baseUrl.substr(0, pathStart);
  std::string prefix = pathStart == std::string::npos ? "" : endpoint.baseUrl.substr(pathStart);

  std::unique_ptr<httplib::Client> client = connections->Take();
  // These settings are made once per connection and stay with it in the idle list, so a reused
  // client needs none of them again.
  if (!client) {
    client = std::make_unique<httplib::Client>(origin);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);  // small requests on a kept-alive connection: no Nagle delay
    client->set_connection_timeout(endpoint.timeoutSeconds, 0);
    client->set_read_timeout(endpoint.timeoutSeconds, 0);
    client->set_write_timeout(endpoint.timeoutSeconds, 0);
    if (scheme == "https") {
      client->enable_server_certificate_verification(true);
      if (!endpoint.caCertPath.empty()) client->set_ca_cert_path(endpoint.caCertPath);
    }
  }
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result result = std::string_view(method) == "GET"
                               ? client->Get(prefix + path, headers)
                               : client->Post(prefix + path, headers, body, "application/json");
  if (!result)
    return ClientError("ConnectionError",
                       "no answer from the account server: " + httplib::to_string(result.error()));
  // Given back before the status is looked at: an error status is still a complete answer, and the
  // connection can serve another call.
  connections->GiveBack(std::move(client));
  if (result->status == 200) {
    reply = result->body;
    return {};
  }
  // With exceptions off, a body that is not JSON gives a discarded value, which is no object, so
  // the status is reported instead.
  json error = json::parse(result->body, nullptr, false);
  try {
    if (error.is_object() && error.contains("error") && error["error"].is_object()) {
      const json& e = error["error"];
      AccountError out;
      // value() falls back to the default for an absent field but throws when the field has the
      // wrong type, such as a text code; hence the try.
      out.name = e.value("name", std::string("InvalidResponse"));
      out.code = e.value("code", 0);
      out.message = e.value("message", std::string());
      out.retryAfterSeconds = e.value("retryAfter", 0);
      // An error object with an empty name would look like success to the caller, so it falls
      // through to the status error.
      if (!out.name.empty()) return out;
    }
  } catch (const json::exception&) {
    // a malformed error is reported by its status below
  }
  return ClientError("InvalidResponse", "HTTP status " + std::to_string(result->status));
}

AccountError AccountApi::Login(const std::string& path, const std::string& body, AccountLogin& login) const {
  std::string reply;
  if (AccountError error = Call("POST", path, {}, body, reply)) return error;
  json answer = json::parse(reply, nullptr, false);
  // The ticket is the one field a login cannot do without. Up to this point the caller's login is
  // untouched.
  if (!answer.is_object() || !answer.contains("sessionToken") || !answer["sessionToken"].is_string()) {
    return ClientError("InvalidResponse", "a login answer without a ticket");
  }
  // Clears what the caller's object held before, so optional parts missing from this answer stay
  // absent.
  login = AccountLogin{};
  try {
    login.sessionToken = answer["sessionToken"].get<std::string>();
    login.accountId = answer.value("accountId", std::int64_t{0});
    login.newlyCreated = answer.value("newlyCreated", false);
    login.expiresIn = answer.value("expiresIn", std::int64_t{0});
  } catch (const json::exception&) {
    // A field of the wrong type may throw after the ticket is stored; the reset keeps a
    // half-filled login from going out with an error.
    login = AccountLogin{};
    return ClientError("InvalidResponse", "a login answer of the wrong shape");
  }
  if (answer.contains("titleData")) login.titleData = TextMap(answer["titleData"]);
  if (answer.contains("userData")) login.userData = TextMap(answer["userData"]);
  if (answer.contains("accountInfo") && answer["accountInfo"].is_object()) {
    const json& info = answer["accountInfo"];
    // Once account info arrives, userName is set even if it is empty, which tells an account
    // without a name from info that was not sent.
    login.userName = info.contains("userName") && info["userName"].is_string()
                         ? info["userName"].get<std::string>()
                         : std::string();
  }
  return {};
}

AccountError AccountApi::LoginWithDevice(const std::string& deviceId, const AccountLoginRequest& request,
                                         AccountLogin& login) const {
  json body = LoginFields(endpoint, request);
  body["deviceId"] = deviceId;
  body["createAccount"] = true;
  return Login("/v1/login/device", Dump(body), login);
}

AccountError AccountApi::LoginWithPassword(const std::string& userName, const std::string& password,
                                           const AccountLoginRequest& request, AccountLogin& login) const {
  json body = LoginFields(endpoint, request);
  body["userName"] = userName;
  body["password"] = password;
  return Login("/v1/login/password", Dump(body), login);
}

AccountError AccountApi::AddUserNamePassword(const std::string& sessionToken, const std::string& userName,
                                             const std::string& password, const std::string& email) const {
  json body = {{"userName", userName}, {"password", password}, {"email", email}};
  std::string reply;
  // Only success or failure matters here, so the reply is dropped.
  return Call("POST", "/v1/account/username", sessionToken, Dump(body), reply);
}

AccountError AccountApi::GetUserData(const std::string& sessionToken, std::optional<std::int64_t> accountId,
                                     AccountRecords& records) const {
  std::string path = "/v1/userdata";
  if (accountId) path += "?accountId=" + std::to_string(*accountId);
  std::string reply;
  if (AccountError error = Call("GET", path, sessionToken, {}, reply)) return error;
  json answer = json::parse(reply, nullptr, false);
  // A missing "records" is an error, while an empty one is a valid answer with no entries. The
  // caller's map is replaced only on success.
  if (!answer.is_object() || !answer.contains("records")) return ClientError("InvalidResponse", "no records");
  records = TextMap(answer["records"]);
  return {};
}

AccountError AccountApi::UpdateUserData(const std::string& sessionToken, const AccountRecords& records,
                                        std::optional<std::int64_t> accountId) const {
  json body = {{"records", records}};
  // Without an accountId the field is left out altogether, not sent as 0.
  if (accountId) body["accountId"] = *accountId;
  std::string reply;
  return Call("POST", "/v1/userdata", sessionToken, Dump(body), reply);
}

}  // namespace engine
