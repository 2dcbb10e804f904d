// The cloud account service against the real server: start-up logins, sign-up, sign-in, saves and the
// transport rule, each "device" being its own folder of stored preferences and credentials.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/cloud/AccountApi.h"
#include "engine/core/Log.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Prefs.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/cloud/VECloud.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "frame/settings/VEStorage.h"
#include "tests/TempDir.h"
#include "tests/services/accounts/TestServer.h"

using engine::Dispatcher;

namespace {

using Error = std::optional<std::string>;

class VECloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = MakeTestServer();
    ASSERT_TRUE(server->Start()) << server->Log();
  }
  void TearDown() override {
    StopDevice();
    engine::Prefs::OpenInMemory();
    engine::CredentialStore::Close();
    if (HasFailure()) std::cerr << "server log:\n" << server->Log();
  }

  // Starts the game on a device (a folder); the same folder again is the next start of that device.
  void StartDevice(const TempDir& device, const std::string& url = {}) {
    StopDevice();
    engine::Prefs::Open(device.path() / "prefs.db");
    engine::CredentialStore::Open(device.path() / "credentials");
    coins = std::make_unique<ConfigIntValue>("VECoins", 0);
    VECloud::Configure(engine::AccountEndpoint(url.empty() ? server->BaseUrl() : url));
    VECloud::SetTransportSetter([this](const std::string& t) { applied.push_back(t); });
    VECloud::InitVECloud();
  }
  void StopDevice() {
    Dispatcher::Reset();
    VECloud::Reset();
    coins.reset();
    VEStorage::Reset();
    applied.clear();
  }

  template <typename Ready>
  static bool PumpUntil(Ready ready) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      Dispatcher::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ready();
  }
  static bool LoggedIn() {
    return PumpUntil([] { return VECloud::sessionToken.has_value(); });
  }
  static Error Await(const std::function<void(VECloud::ResultCallback)>& call) {
    std::optional<Error> result;
    call([&](const Error& e) { result = e; });
    if (!PumpUntil([&] { return result.has_value(); })) return std::string("NoAnswer");
    return *result;
  }

  // What the server holds for the current session's account.
  engine::AccountRecords CloudRecords() {
    engine::AccountRecords records;
    engine::AccountApi(engine::AccountEndpoint(server->BaseUrl()))
        .GetUserData(VECloud::sessionToken.value_or(""), std::nullopt, records);
    return records;
  }
  bool CloudCoinsBecome(int value) {
    std::string line = "VECoins\t" + std::to_string(value) + "\n";
    return PumpUntil([&] {
      engine::AccountRecords records = CloudRecords();
      return records.count("ints") && records["ints"].find(line) != std::string::npos;
    });
  }

  std::unique_ptr<accounts::AccountsServerProcess> server;
  std::unique_ptr<ConfigIntValue> coins;
  std::vector<std::string> applied;
};

TEST_F(VECloudTest, FirstStartRestoresOnceSignUpThenSignInOnASecondDevice) {
  TempDir phone, tablet;
  StartDevice(phone);
  EXPECT_EQ(applied, (std::vector<std::string>{"TCP"}));
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(VECloud::alreadyRestored());
  EXPECT_EQ(VECloud::userName(), "");
  coins->Value(250);
  VECloud::SaveUserData();
  ASSERT_TRUE(CloudCoinsBecome(250));
  EXPECT_EQ(Await([](auto done) { VECloud::SignUpCloud("alice", "password", "alice@example.com", done); }),
            std::nullopt);
  EXPECT_EQ(VECloud::userName(), "alice");

  // The tablet starts fresh on its own device account, then signs in and gets the phone's records.
  StartDevice(tablet);
  ASSERT_TRUE(LoggedIn());
  EXPECT_EQ(coins->Value(), 0);
  EXPECT_EQ(Await([](auto done) { VECloud::LogInToCloudWithUserPass("alice", "wrongpass", done); }),
            "InvalidUsernameOrPassword");
  EXPECT_EQ(VECloud::userName(), "");  // a failed sign-in keeps the stored pair
  EXPECT_EQ(Await([](auto done) { VECloud::LogInToCloudWithUserPass("alice", "password", done); }),
            std::nullopt);
  EXPECT_EQ(coins->Value(), 250);
  EXPECT_EQ(VECloud::userName(), "alice");
  coins->Value(300);
  VECloud::SaveUserData();
  ASSERT_TRUE(CloudCoinsBecome(300));

  // The next start of the tablet logs in with the stored pair and restores nothing.
  coins->Value(1);
  StartDevice(tablet);
  ASSERT_TRUE(LoggedIn());
  EXPECT_EQ(coins->Value(), 1);
  EXPECT_EQ(CloudRecords().at("ints"), "VECoins\t300\n");  // it is alice's session

  // The phone's next start is already restored: its device login asks for title data only, so the
  // 300 the tablet saved to the same account does not come back here.
  StartDevice(phone);
  ASSERT_TRUE(LoggedIn());
  EXPECT_EQ(coins->Value(), 250);
}

TEST_F(VECloudTest, RejectedStoredPairIsClearedAndTheDeviceLogsIn) {
  TempDir phone;
  engine::Prefs::Open(phone.path() / "prefs.db");
  engine::Prefs::SetString("Uname", "ghost");
  engine::CredentialStore::Open(phone.path() / "credentials");
  engine::CredentialStore::Set("Upass", "password");
  StartDevice(phone);
  ASSERT_TRUE(LoggedIn());
  ASSERT_TRUE(PumpUntil([] { return VECloud::alreadyRestored(); }));
  EXPECT_EQ(VECloud::userName(), "");
  EXPECT_FALSE(engine::CredentialStore::Get("Upass").has_value());
}

TEST_F(VECloudTest, OfflineStartSavesNothingUntilASignInRestores) {
  TempDir phone;
  std::atomic<bool> failed{false};
  engine::Log::SetSink([&](engine::LogLevel, std::string_view, std::string_view message) {
    if (message.rfind("Login with device id failed: ConnectionError", 0) == 0) failed = true;
  });
  StartDevice(phone, "http://127.0.0.1:1");  // nothing listens there
  ASSERT_TRUE(PumpUntil([&] { return failed.load(); }));
  engine::Log::SetSink({});
  EXPECT_FALSE(VECloud::sessionToken.has_value());
  EXPECT_FALSE(VECloud::alreadyRestored());
  VECloud::SaveUserData();  // nothing to send it with

  // Online again: a sign-in restores the account's records and from then on saves go up.
  VECloud::Configure(engine::AccountEndpoint(server->BaseUrl()));
  ASSERT_EQ(Await([](auto done) { VECloud::LogInToCloudWithDevice(done); }), std::nullopt);
  EXPECT_TRUE(VECloud::alreadyRestored());
  EXPECT_EQ(Await([](auto done) { VECloud::SignUpCloud("bob", "password", "", done); }), std::nullopt);
  coins->Value(5);
  VECloud::SaveUserData();
  ASSERT_TRUE(CloudCoinsBecome(5));
}

TEST_F(VECloudTest, ANewerLoginWinsOverAnOlderResult) {
  // carol's account lives elsewhere and holds 9 coins.
  engine::AccountApi api(engine::AccountEndpoint(server->BaseUrl()));
  engine::AccountLogin carol;
  ASSERT_FALSE(api.LoginWithDevice("carols-device-0123456789abcdef", {}, carol));
  ASSERT_FALSE(api.AddUserNamePassword(carol.sessionToken, "carol", "password", ""));
  ASSERT_FALSE(api.UpdateUserData(carol.sessionToken, {{"ints", "VECoins\t9\n"}}));

  TempDir phone;
  StartDevice(phone);
  ASSERT_TRUE(LoggedIn());
  coins->Value(4);
  VECloud::SaveUserData();
  ASSERT_TRUE(CloudCoinsBecome(4));

  // A sign-in to carol, overtaken by a device login before its answer is handled.
  std::optional<Error> older, newer;
  VECloud::LogInToCloudWithUserPass("carol", "password", [&](const Error& e) { older = e; });
  VECloud::LogInToCloudWithDevice([&](const Error& e) { newer = e; });
  ASSERT_TRUE(PumpUntil([&] { return older.has_value() && newer.has_value(); }));
  EXPECT_EQ(*older, "LoginSuperseded");
  EXPECT_EQ(*newer, std::nullopt);
  EXPECT_EQ(coins->Value(), 4);  // carol's records were not applied
  EXPECT_EQ(VECloud::userName(), "");
  EXPECT_EQ(CloudRecords().at("ints"), "VECoins\t4\n");  // the session is the phone's own
}

TEST_F(VECloudTest, TitleDataChoosesOnlyTcpOrUdpWhileTcpIsStored) {
  TempDir phone;
  StartDevice(phone, "http://127.0.0.1:1");
  struct Case {
    std::string stored;
    std::map<std::string, std::string> titleData;
    std::string expected;
    bool applies;
  };
  for (const Case& c : std::vector<Case>{{"TCP", {{"Protocol1_1", "UDP"}}, "UDP", true},
                                         {"TCP", {{"Protocol1_1", "TCP"}}, "TCP", true},
                                         {"TCP", {{"Other", "x"}}, "UDP", true},
                                         {"TCP", {}, "TCP", false},
                                         {"TCP", {{"Protocol1_1", "QUIC"}}, "TCP", false},
                                         {"UDP", {{"Protocol1_1", "TCP"}}, "UDP", false},
                                         {"odd", {{"Protocol1_1", "UDP"}}, "odd", false}}) {
    VECloud::protocol->Value(c.stored);
    applied.clear();
    VECloud::HandleTitleData(c.titleData);
    EXPECT_EQ(VECloud::protocol->Value(), c.expected) << c.stored;
    EXPECT_EQ(applied, c.applies ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
        << c.stored;
  }
}

TEST_F(VECloudTest, TheServersTitleDataSwitchesTheTransportAtLogin) {
  TempDir phone;
  std::string titleFile = phone.path() / "title.json";
  std::ofstream(titleFile) << R"({"Protocol1_1": "UDP"})";
  server = MakeTestServer({"--title-data", titleFile});
  ASSERT_TRUE(server->Start()) << server->Log();
  StartDevice(phone);
  ASSERT_TRUE(LoggedIn());
  EXPECT_EQ(VECloud::protocol->Value(), "UDP");
  EXPECT_EQ(applied, (std::vector<std::string>{"TCP", "UDP"}));
}

}  // namespace
