#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/cloud/AccountApi.h"
#include "engine/cloud/AccountTypes.h"

namespace engine {

// The game's door to the account server. Each call returns at once: the request runs on a dispatcher
// worker and its callback runs later on the main thread, inside Dispatcher::Pump. A callback may be empty.
// The client keeps no session: the caller owns the ticket and passes it in.
class AccountClient {
 public:
  using LoginCallback = std::function<void(const AccountError&, const AccountLogin&)>;
  using DoneCallback = std::function<void(const AccountError&)>;
  using RecordsCallback = std::function<void(const AccountError&, const AccountRecords&)>;

  explicit AccountClient(AccountEndpoint endpoint);

  // deviceId: the device's random secret, made once and kept in the credential store.
  void LoginWithDevice(std::string deviceId, AccountLoginRequest request, LoginCallback onResult) const;
  void LoginWithPassword(std::string userName, std::string password, AccountLoginRequest request,
                         LoginCallback onResult) const;
  void AddUserNamePassword(std::string sessionToken, std::string userName, std::string password,
                           std::string email, DoneCallback onResult) const;
  void GetUserData(std::string sessionToken, std::optional<std::int64_t> accountId,
                   RecordsCallback onResult) const;
  void UpdateUserData(std::string sessionToken, AccountRecords records, DoneCallback onResult,
                      std::optional<std::int64_t> accountId = std::nullopt) const;

  bool IsSecure() const { return api->IsSecure(); }

 private:
  std::shared_ptr<const AccountApi> api;  // shared with requests still running after the client is gone
};

}  // namespace engine
