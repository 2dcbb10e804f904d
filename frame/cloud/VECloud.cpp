#include "frame/cloud/VECloud.h"

#include <cstdlib>
#include <random>

#include "engine/cloud/AccountClient.h"
#include "engine/core/Log.h"
#include "engine/storage/CredentialStore.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "frame/settings/VEStorage.h"

namespace {

constexpr const char* PASS_ENTRY = "Upass";
// The device's own login secret: random, made once, never shown; it is the device account's key.
constexpr const char* DEVICE_ENTRY = "DeviceSecret";
constexpr const char* DEFAULT_SERVER = "http://127.0.0.1:8750";

void Report(const VECloud::ResultCallback& onResult, const std::optional<std::string>& error) {
  if (onResult) onResult(error);
}

}  // namespace

void VECloud::Configure(engine::AccountEndpoint endpoint) {
  client = std::make_unique<engine::AccountClient>(std::move(endpoint));
}

void VECloud::SetTransportSetter(TransportSetter setter) {
  transportSetter = std::move(setter);
}

engine::AccountClient& VECloud::Client() {
  if (!client) {
    const char* url = std::getenv("VE_ACCOUNTS_URL");
    Configure(engine::AccountEndpoint(url && *url ? url : DEFAULT_SERVER));
  }
  return *client;
}

std::string VECloud::DeviceIdentifier() {
  if (std::optional<std::string> stored = engine::CredentialStore::Get(DEVICE_ENTRY);
      stored && !stored->empty()) {
    return *stored;
  }
  std::random_device random;  // the system's secure source
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) {
    unsigned bits = random();
    for (int nibble = 0; nibble < 4; ++nibble) id += HEX[(bits >> (nibble * 4)) & 0xf];
  }
  if (!engine::CredentialStore::Set(DEVICE_ENTRY, id)) {
    engine::Log::Warning("VECloud",
                         "The device secret could not be stored; this run uses a new device account.");
  }
  return id;
}

void VECloud::InitVECloud() {
  sessionToken.reset();
  _alreadyRestored = std::make_unique<ConfigBoolValue>("AlreadyRestored", false, true);
  _user = std::make_unique<ConfigStringValue>("Uname", "", true);
  if (!protocol) protocol = std::make_unique<ConfigStringValue>("QRLProtocol", "TCP", true);
  ApplyTransport();
  std::optional<std::string> pass = engine::CredentialStore::Get(PASS_ENTRY);
  if (_user->Value().empty() || !pass || pass->empty()) {
    LogInToCloudWithDevice(nullptr);
  } else {
    LogInToCloudWithSavedUserPass();
  }
}

std::uint64_t VECloud::NextLogin() {
  return ++loginCount;
}

bool VECloud::IsCurrent(std::uint64_t login, const ResultCallback& onResult,
                        const engine::AccountError& error) {
  if (login == loginCount) return true;
  // A newer login owns the session now; this one may not replace it, nor clear the stored pair.
  engine::Log::Info("VECloud", "A login result arrived after a newer login started and was ignored.");
  Report(onResult, error ? error.name : std::string("LoginSuperseded"));
  return false;
}

void VECloud::LogInToCloudWithDevice(ResultCallback onResult) {
  if (!_alreadyRestored) return Report(onResult, std::string("NotInitialised"));
  std::uint64_t login = NextLogin();
  bool restore = !_alreadyRestored->Value();
  Client().LoginWithDevice(
      DeviceIdentifier(), engine::AccountLoginRequest{restore, restore},
      [login, onResult](const engine::AccountError& error, const engine::AccountLogin& result) {
        if (!IsCurrent(login, onResult, error)) return;
        if (error) {
          engine::Log::Warning("VECloud", "Login with device id failed: " + error.name);
          return Report(onResult, error.name);
        }
        sessionToken = result.sessionToken;
        HandleTitleData(result.titleData);
        if (!_alreadyRestored->Value()) {
          // Restored only when the records actually came back, so a later save cannot overwrite the
          // cloud copy with this device's defaults.
          if (result.userData) {
            if (!result.userData->empty()) VEStorage::LoadUserData(*result.userData);
            _alreadyRestored->Value(true);
          }
          if (result.userName) _user->Value(*result.userName);
        }
        Report(onResult, std::nullopt);
      });
}

void VECloud::LogInToCloudWithSavedUserPass() {
  if (!_user) return;
  std::uint64_t login = NextLogin();
  Client().LoginWithPassword(
      _user->Value(), engine::CredentialStore::Get(PASS_ENTRY).value_or(""), engine::AccountLoginRequest{},
      [login](const engine::AccountError& error, const engine::AccountLogin& result) {
        if (!IsCurrent(login, nullptr, error)) return;
        if (error) {
          engine::Log::Warning("VECloud", "Login with user name failed: " + error.name);
          if (error.name == "AccountNotFound" || error.name == "InvalidUsernameOrPassword") {
            _user->Value("");
            engine::CredentialStore::Delete(PASS_ENTRY);
            LogInToCloudWithDevice(nullptr);
          }
          return;
        }
        sessionToken = result.sessionToken;
        HandleTitleData(result.titleData);
      });
}

void VECloud::LogInToCloudWithUserPass(const std::string& user, const std::string& pass,
                                       ResultCallback onResult) {
  if (!_user) return Report(onResult, std::string("NotInitialised"));
  std::uint64_t login = NextLogin();
  Client().LoginWithPassword(
      user, pass, engine::AccountLoginRequest{true, false},
      [login, user, pass, onResult](const engine::AccountError& error, const engine::AccountLogin& result) {
        if (!IsCurrent(login, onResult, error)) return;
        if (error) {
          engine::Log::Warning("VECloud", "Login with user name failed: " + error.name);
          return Report(onResult, error.name);
        }
        _user->Value(user);
        engine::CredentialStore::Set(PASS_ENTRY, pass);
        sessionToken = result.sessionToken;
        HandleTitleData(result.titleData);
        if (result.userData) {
          if (!result.userData->empty()) VEStorage::LoadUserData(*result.userData);
          // This device now holds the account's records, so its saves may go up.
          _alreadyRestored->Value(true);
        }
        Report(onResult, std::nullopt);
      });
}

void VECloud::SignUpCloud(const std::string& user, const std::string& pass, const std::string& email,
                          ResultCallback onResult) {
  if (!_user) return Report(onResult, std::string("NotInitialised"));
  Client().AddUserNamePassword(sessionToken.value_or(""), user, pass, email,
                               [user, pass, onResult](const engine::AccountError& error) {
                                 if (!_user) return;  // reset meanwhile
                                 if (error) {
                                   engine::Log::Warning("VECloud", "Sign up new user failed: " + error.name);
                                   return Report(onResult, error.name);
                                 }
                                 engine::Log::Info("VECloud", "Sign up new user successfully.");
                                 _user->Value(user);
                                 engine::CredentialStore::Set(PASS_ENTRY, pass);
                                 Report(onResult, std::nullopt);
                               });
}

void VECloud::SaveUserData() {
  if (!sessionToken || !_alreadyRestored || !_alreadyRestored->Value()) return;
  VEStorage::Records records = VEStorage::SaveUserData();
  if (records.empty()) return;
  Client().UpdateUserData(*sessionToken, records, [](const engine::AccountError& error) {
    if (error) engine::Log::Warning("VECloud", "Save data to cloud failed: " + error.name);
  });
}

void VECloud::HandleTitleData(const std::map<std::string, std::string>& titleData) {
  if (titleData.empty() || !protocol || protocol->Value() != "TCP") return;
  auto chosen = titleData.find("Protocol1_1");
  if (chosen == titleData.end()) {
    protocol->Value("UDP");
  } else if (chosen->second == "TCP" || chosen->second == "UDP") {
    protocol->Value(chosen->second);
  } else {
    return;  // an unknown transport would leave the rooms service unreachable
  }
  ApplyTransport();
}

void VECloud::ApplyTransport() {
  if (!protocol || !transportSetter) return;
  const std::string& transport = protocol->Value();
  if (transport == "TCP" || transport == "UDP") transportSetter(transport);
}

std::string VECloud::userName() {
  return _user ? _user->Value() : std::string();
}

bool VECloud::alreadyRestored() {
  return _alreadyRestored && _alreadyRestored->Value();
}

void VECloud::Reset() {
  sessionToken.reset();
  protocol.reset();
  _user.reset();
  _alreadyRestored.reset();
  client.reset();
  transportSetter = nullptr;
  ++loginCount;  // results still on their way belong to no current login
}
