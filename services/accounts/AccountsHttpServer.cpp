#include "services/accounts/AccountsHttpServer.h"

#include <httplib.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace accounts {
namespace {

using nlohmann::json;

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void ReplyError(httplib::Response& res, const AccountsError& error) {
  Reply(res, ErrorHttpStatus(error.code),
        {{"error",
          {{"code", static_cast<int>(error.code)},
           {"name", ErrorName(error.code)},
           {"message", error.message}}}});
}

AccountsError Invalid(const std::string& message) {
  return {ErrorCode::InvalidParams, message};
}

// Reads a JSON object body; an error when it is anything else.
AccountsError ParseBody(const httplib::Request& req, json& body) {
  body = json::parse(req.body, nullptr, false);
  if (!body.is_object()) return Invalid("the body must be a JSON object");
  return {};
}

AccountsError Text(const json& body, const char* key, std::string& out, bool required) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null())
    return required ? Invalid(std::string("missing ") + key) : AccountsError{};
  if (!it->is_string()) return Invalid(std::string(key) + " must be text");
  out = it->get<std::string>();
  return {};
}

AccountsError Flag(const json& body, const char* key, bool& out) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return {};
  if (!it->is_boolean()) return Invalid(std::string(key) + " must be true or false");
  out = it->get<bool>();
  return {};
}

std::string BearerToken(const httplib::Request& req) {
  std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

AccountsError ParseLoginOptions(const httplib::Request& req, const json& body, LoginOptions& options) {
  options.address = req.remote_addr;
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
  if (reply.userData) out["userData"] = *reply.userData;
  if (reply.userName) out["accountInfo"] = {{"userName", *reply.userName}};
  return out;
}

AccountsError AccountIdParam(const std::string& text, std::optional<std::int64_t>& out) {
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return Invalid("accountId must be a number");
  out = value;
  return {};
}

// Runs a handler body, turning its error into the error reply.
template <typename Handler>
httplib::Server::Handler Guarded(Handler handler) {
  return [handler](const httplib::Request& req, httplib::Response& res) {
    if (AccountsError error = handler(req, res)) ReplyError(res, error);
  };
}

}  // namespace

AccountsHttpServer::AccountsHttpServer(const AccountsConfig& config, AccountsService& service)
    : config(config), service(service) {
  if (config.tlsCertPath.empty()) {
    server = std::make_unique<httplib::Server>();
  } else {
    server = std::make_unique<httplib::SSLServer>(config.tlsCertPath.c_str(), config.tlsKeyPath.c_str());
  }
  int threads = config.threads;
  server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server->set_payload_max_length(config.maxBodyBytes);
  // Short timeouts: each open connection holds a worker thread.
  server->set_read_timeout(5, 0);
  server->set_write_timeout(5, 0);
  server->set_keep_alive_timeout(5);
  // The library listens with a backlog of 5, which drops connections under a burst of logins; remember the
  // socket so Bind can widen it.
  server->set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listenSocket = static_cast<int>(sock);
  });
  Route();
}

AccountsHttpServer::~AccountsHttpServer() = default;

void AccountsHttpServer::Route() {
  server->Post("/v1/login/device", Guarded([this](const httplib::Request& req, httplib::Response& res) {
                 json body;
                 if (AccountsError e = ParseBody(req, body)) return e;
                 std::string deviceId;
                 bool create = true;
                 LoginOptions options;
                 if (AccountsError e = Text(body, "deviceId", deviceId, true)) return e;
                 if (AccountsError e = Flag(body, "createAccount", create)) return e;
                 if (AccountsError e = ParseLoginOptions(req, body, options)) return e;
                 LoginReply reply;
                 if (AccountsError e = service.LoginWithDevice(deviceId, create, options, reply)) return e;
                 Reply(res, 200, LoginJson(reply));
                 return AccountsError{};
               }));
  server->Post("/v1/login/password", Guarded([this](const httplib::Request& req, httplib::Response& res) {
                 json body;
                 if (AccountsError e = ParseBody(req, body)) return e;
                 std::string userName, password;
                 LoginOptions options;
                 if (AccountsError e = Text(body, "userName", userName, true)) return e;
                 if (AccountsError e = Text(body, "password", password, true)) return e;
                 if (AccountsError e = ParseLoginOptions(req, body, options)) return e;
                 LoginReply reply;
                 if (AccountsError e = service.LoginWithPassword(userName, password, options, reply))
                   return e;
                 Reply(res, 200, LoginJson(reply));
                 return AccountsError{};
               }));
  server->Post(
      "/v1/account/username", Guarded([this](const httplib::Request& req, httplib::Response& res) {
        json body;
        if (AccountsError e = ParseBody(req, body)) return e;
        std::string userName, password, email;
        if (AccountsError e = Text(body, "userName", userName, true)) return e;
        if (AccountsError e = Text(body, "password", password, true)) return e;
        if (AccountsError e = Text(body, "email", email, false)) return e;
        if (AccountsError e = service.AddUserNamePassword(BearerToken(req), userName, password, email))
          return e;
        Reply(res, 200, {{"ok", true}});
        return AccountsError{};
      }));
  server->Get("/v1/userdata", Guarded([this](const httplib::Request& req, httplib::Response& res) {
                std::optional<std::int64_t> accountId;
                if (req.has_param("accountId")) {
                  if (AccountsError e = AccountIdParam(req.get_param_value("accountId"), accountId)) return e;
                }
                std::map<std::string, std::string> records;
                if (AccountsError e = service.GetUserData(BearerToken(req), accountId, records)) return e;
                Reply(res, 200, {{"records", records}});
                return AccountsError{};
              }));
  server->Post("/v1/userdata", Guarded([this](const httplib::Request& req, httplib::Response& res) {
                 json body;
                 if (AccountsError e = ParseBody(req, body)) return e;
                 std::optional<std::int64_t> accountId;
                 if (auto it = body.find("accountId"); it != body.end() && !it->is_null()) {
                   if (!it->is_number_integer()) return Invalid("accountId must be a number");
                   accountId = it->get<std::int64_t>();
                 }
                 auto records = body.find("records");
                 if (records == body.end() || !records->is_object())
                   return Invalid("records must be an object");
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
                 Reply(res, 200, {{"ok", true}});
                 return AccountsError{};
               }));
  server->Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
    Reply(res, 200, {{"ok", true}});
  });

  server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    ErrorCode code = res.status == 413   ? ErrorCode::RequestTooLarge
                     : res.status == 404 ? ErrorCode::NotFound
                     : res.status >= 500 ? ErrorCode::InternalError
                                         : ErrorCode::InvalidParams;
    int status = res.status;
    ReplyError(res, {code, "request refused"});
    res.status = status;
  });
  server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    engine::Log::Error("Accounts", "a request handler failed");
    ReplyError(res, {ErrorCode::InternalError, "internal error"});
  });
}

int AccountsHttpServer::Bind() {
  if (!server->is_valid()) {
    engine::Log::Error("Accounts", "the TLS certificate or key could not be loaded");
    return -1;
  }
  int port = config.port == 0 ? server->bind_to_any_port(config.host)
                              : (server->bind_to_port(config.host, config.port) ? config.port : -1);
  if (port > 0 && listenSocket >= 0) ::listen(listenSocket, SOMAXCONN);
  return port;
}

bool AccountsHttpServer::Run() {
  return server->listen_after_bind();
}

void AccountsHttpServer::Stop() {
  server->stop();
}

}  // namespace accounts
