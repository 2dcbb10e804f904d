#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/cloud/AccountClient.h"
#include "engine/cloud/AccountTypes.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigStringValue.h"

// The player's account with the account server: logs in at start-up without asking, lets the front end
// sign in or add a user name and password to the current account, restores the cloud-kept settings
// once per device and uploads them, and takes the realtime transport from the title data.
//
// Main thread only. Every server call returns at once; its result arrives later in Dispatcher::Pump.
// Result callbacks get nothing on success or the error's name. When a newer login has started, an older
// login's result changes nothing and its callback gets "LoginSuperseded" instead of success.
class VECloud {
 public:
  using ResultCallback = std::function<void(const std::optional<std::string>& error)>;
  using TransportSetter = std::function<void(const std::string& transport)>;

  // Which server to use; before InitVECloud. Without it the server named by $VE_ACCOUNTS_URL, else the
  // local one at http://127.0.0.1:8750.
  static void Configure(engine::AccountEndpoint endpoint);
  // Receives "TCP" or "UDP" whenever the stored transport is applied (the rooms service's setting).
  static void SetTransportSetter(TransportSetter setter);

  static void InitVECloud();
  static void LogInToCloudWithDevice(ResultCallback onResult);
  static void LogInToCloudWithSavedUserPass();
  static void LogInToCloudWithUserPass(const std::string& user, const std::string& pass,
                                       ResultCallback onResult);
  static void SignUpCloud(const std::string& user, const std::string& pass, const std::string& email,
                          ResultCallback onResult);
  static void SaveUserData();
  static void HandleTitleData(const std::map<std::string, std::string>& titleData);

  static std::string userName();
  static bool alreadyRestored();

  // The ticket of the last successful login; empty while not logged in.
  static inline std::optional<std::string> sessionToken;
  // The realtime transport, "TCP" (default) or "UDP"; kept on the device.
  static inline std::unique_ptr<ConfigStringValue> protocol;

  // Forgets the values, the session and the configuration (tests).
  static void Reset();

 private:
  static void ApplyTransport();
  static std::string DeviceIdentifier();
  static engine::AccountClient& Client();
  // Starts a login and returns its number; only the result of the newest number is applied.
  static std::uint64_t NextLogin();
  static bool IsCurrent(std::uint64_t login, const ResultCallback& onResult,
                        const engine::AccountError& error);

  static inline std::unique_ptr<ConfigStringValue> _user;
  static inline std::unique_ptr<ConfigBoolValue> _alreadyRestored;
  static inline std::unique_ptr<engine::AccountClient> client;
  static inline TransportSetter transportSetter;
  static inline std::uint64_t loginCount = 0;
};
