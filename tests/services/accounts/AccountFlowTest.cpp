// Drives the real server executable through the client, the way the game uses it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/cloud/AccountClient.h"
#include "engine/tasks/Dispatcher.h"
#include "tests/services/accounts/TestServer.h"

using engine::AccountClient;
using engine::AccountError;
using engine::AccountLogin;
using engine::AccountLoginRequest;
using engine::AccountRecords;
using engine::Dispatcher;

namespace {

// Two ids stand for two devices. A test counts on both being unknown when it starts, so the first
// login with either one makes a new account.
const std::string DEVICE_A = "device-a-0123456789abcdef0123456789abcdef";
const std::string DEVICE_B = "device-b-0123456789abcdef0123456789abcdef";
// Asks for both optional parts of the login answer. A default-made request asks for neither, and
// then userData and userName come back as nullopt rather than empty.
const AccountLoginRequest EVERYTHING{true, true};

// Stands in for the server's answer when the callback never ran. Its name matches no error the
// tests expect, so a timeout cannot pass for an expected refusal.
AccountError NoAnswer() {
  AccountError error;
  error.name = "NoAnswer";
  return error;
}

// Gives each test its own server and client and turns the client's callback calls into blocking
// ones: a helper starts the call, pumps until the callback has stored a result, then returns it.
// StartServer has to come first, since the helpers use client without checking it.
class AccountFlowTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the server's log can still be read here. The
  // dispatcher is reached through static calls and so is not renewed with the fixture, which is
  // why it is reset between tests.
  void TearDown() override {
    Dispatcher::Reset();
    // The null check covers a test that failed before it had made a server.
    if (HasFailure() && server) std::cerr << "server log:\n" << server->Log();
  }

  void StartServer(std::vector<std::string> flags = {}) {
    server = MakeTestServer(std::move(flags));
    ASSERT_TRUE(server->Start()) << server->Log();
    // The client gets its address at construction, so it is made only after Start has succeeded.
    client = std::make_unique<AccountClient>(engine::AccountEndpoint{server->BaseUrl()});
  }

  // Pumps the main thread as the frame loop would until the callback has run (bounded).
  template <typename Ready>
  static void PumpUntil(Ready ready) {
    // A steady clock keeps the 20 seconds right even if the system time is changed during the run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before each pump, so an answer that is already there costs no sleep.
    // Without the pump the callback would not get its turn on this thread.
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      Dispatcher::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so an answer delivered by the last pump still counts. A failed ASSERT
    // returns from this function only; the helper that called it goes on and needs its own
    // fallback value.
    ASSERT_TRUE(ready()) << "no answer in time";
  }

  // The callback overwrites login on failure too, so after a refusal the caller sees what came
  // with the error and not its old contents. On a timeout login stays as it was.
  AccountError DeviceLogin(const std::string& id, AccountLogin& login,
                           AccountLoginRequest request = EVERYTHING) {
    // The optional tells "not answered yet" from "answered without an error"; a plain AccountError
    // could not show the difference.
    std::optional<AccountError> result;
    client->LoginWithDevice(id, request, [&](const AccountError& e, const AccountLogin& l) {
      result = e;
      login = l;
    });
    PumpUntil([&] { return result.has_value(); });
    return result.value_or(NoAnswer());
  }

  AccountError PasswordLogin(const std::string& user, const std::string& pass, AccountLogin& login) {
    std::optional<AccountError> result;
    client->LoginWithPassword(user, pass, EVERYTHING, [&](const AccountError& e, const AccountLogin& l) {
      result = e;
      login = l;
    });
    PumpUntil([&] { return result.has_value(); });
    return result.value_or(NoAnswer());
  }

  AccountError SignUp(const std::string& token, const std::string& user, const std::string& pass,
                      const std::string& email) {
    std::optional<AccountError> result;
    client->AddUserNamePassword(token, user, pass, email, [&](const AccountError& e) { result = e; });
    PumpUntil([&] { return result.has_value(); });
    return result.value_or(NoAnswer());
  }

  // With no account given the write goes to the account the token belongs to. Naming one lets a
  // test aim at somebody else's data.
  AccountError Write(const std::string& token, AccountRecords records,
                     std::optional<std::int64_t> account = {}) {
    std::optional<AccountError> result;
    client->UpdateUserData(
        token, std::move(records), [&](const AccountError& e) { result = e; }, account);
    PumpUntil([&] { return result.has_value(); });
    return result.value_or(NoAnswer());
  }

  // Replaces the whole of records with what the callback brings, so nothing from an earlier read
  // is left mixed in.
  AccountError Read(const std::string& token, AccountRecords& records,
                    std::optional<std::int64_t> account = {}) {
    std::optional<AccountError> result;
    client->GetUserData(token, account, [&](const AccountError& e, const AccountRecords& r) {
      result = e;
      records = r;
    });
    PumpUntil([&] { return result.has_value(); });
    return result.value_or(NoAnswer());
  }

  // Members are destroyed in reverse order, so the client goes first, while the server it talks to
  // still exists. Keep server declared before client.
  std::unique_ptr<accounts::AccountsServerProcess> server;
  std::unique_ptr<AccountClient> client;
};

TEST_F(AccountFlowTest, DeviceAccountSignUpAndSignInOnASecondDevice) {
  StartServer();
  AccountLogin first;
  // An AccountError converts to true when there is an error, so ASSERT_FALSE around a call means
  // "this succeeded" throughout these tests.
  ASSERT_FALSE(DeviceLogin(DEVICE_A, first));
  EXPECT_TRUE(first.newlyCreated);
  EXPECT_EQ(first.sessionToken.size(), 64u);
  // Asked for but with nothing stored yet: the optional holds an empty set of records, and below
  // an empty name, which is not the same as nullopt.
  ASSERT_TRUE(first.userData.has_value());
  EXPECT_TRUE(first.userData->empty());
  EXPECT_EQ(first.userName, std::optional<std::string>(""));

  ASSERT_FALSE(Write(first.sessionToken, {{"ints", "VECoins\t250\n"}, {"bools", "Set_IsJoystick\t1\n"}}));

  // The same device comes back to the same account; title data only when nothing else is asked for.
  AccountLogin again;
  ASSERT_FALSE(DeviceLogin(DEVICE_A, again, AccountLoginRequest{}));
  EXPECT_FALSE(again.newlyCreated);
  EXPECT_EQ(again.accountId, first.accountId);
  // Each login hands out a token of its own, even for the same device and account.
  EXPECT_NE(again.sessionToken, first.sessionToken);
  EXPECT_FALSE(again.userData.has_value());
  EXPECT_FALSE(again.userName.has_value());

  // Signs up with the second token, which shows that the name belongs to the account and not to
  // the session that first made it.
  ASSERT_FALSE(SignUp(again.sessionToken, "Alice", "password", " Alice@Example.COM "));

  // A second device signs in with the name in another case and gets the first device's data.
  AccountLogin second;
  ASSERT_FALSE(PasswordLogin(" aLiCe\t", "password", second));
  EXPECT_EQ(second.accountId, first.accountId);
  ASSERT_TRUE(second.userData.has_value());
  EXPECT_EQ(*second.userData, (AccountRecords{{"bools", "Set_IsJoystick\t1\n"}, {"ints", "VECoins\t250\n"}}));

  // Its writes are what the first device reads next.
  ASSERT_FALSE(Write(second.sessionToken, {{"ints", "VECoins\t40\n"}}));
  AccountLogin third;
  ASSERT_FALSE(DeviceLogin(DEVICE_A, third));
  EXPECT_EQ(third.userName, std::optional<std::string>("Alice"));
  EXPECT_EQ(third.userData->at("ints"), "VECoins\t40\n");

  // Another device is another account until it signs in.
  AccountLogin other;
  ASSERT_FALSE(DeviceLogin(DEVICE_B, other));
  EXPECT_TRUE(other.newlyCreated);
  EXPECT_NE(other.accountId, first.accountId);
}

TEST_F(AccountFlowTest, RefusalsReachTheCallerAsErrorNames) {
  StartServer();
  AccountLogin alice, bob;
  // Both accounts start without a name. Only alice gets one, so bob's session can be used for the
  // refused sign-ups below.
  ASSERT_FALSE(DeviceLogin(DEVICE_A, alice));
  ASSERT_FALSE(DeviceLogin(DEVICE_B, bob));
  ASSERT_FALSE(SignUp(alice.sessionToken, "alice", "password", "alice@example.com"));

  AccountLogin ignored;
  // An unknown name answers exactly as a wrong password does.
  AccountError wrong = PasswordLogin("alice", "wrongpassword", ignored);
  // Name, code and message are all compared, because a difference in any of them would tell a
  // caller which user names exist.
  AccountError unknown = PasswordLogin("nobody", "password", ignored);
  EXPECT_EQ(wrong.name, "InvalidUsernameOrPassword");
  EXPECT_EQ(wrong.code, 1003);
  EXPECT_EQ(unknown.name, wrong.name);
  EXPECT_EQ(unknown.code, wrong.code);
  EXPECT_EQ(unknown.message, wrong.message);

  struct SignUpCase {
    std::string token, user, pass, email, error;
  };
  // One character more than the longest accepted name, which has 128.
  const std::string longName(129, 'a');
  // Each row breaks one rule and is otherwise acceptable, so the expected error can have only one
  // cause. An empty email is allowed, as the last sign-up of this test shows. "seven77" has 7
  // characters, one fewer than the accepted "password". The "alice2" row uses a free name, yet
  // fails because alice's account already has one. All rows must be refused, or bob's account
  // would have a name and later rows would fail differently.
  for (const SignUpCase& c : std::vector<SignUpCase>{
           {bob.sessionToken, "ALICE", "password", "", "UsernameNotAvailable"},
           {bob.sessionToken, " alice\t", "password", "", "UsernameNotAvailable"},
           {bob.sessionToken, "bob", "password", "ALICE@example.com", "EmailAddressNotAvailable"},
           {bob.sessionToken, "bob", "seven77", "", "InvalidPassword"},
           {bob.sessionToken, "bob smith", "password", "", "InvalidUsername"},
           {bob.sessionToken, longName, "password", "", "InvalidUsername"},
           {bob.sessionToken, "bob", "password", "not-an-address", "InvalidEmailAddress"},
           {alice.sessionToken, "alice2", "password", "", "UsernameAlreadySet"},
           {"", "bob", "password", "", "NotAuthenticated"},
           {std::string(64, 'f'), "bob", "password", "", "NotAuthenticated"},
       }) {
    EXPECT_EQ(SignUp(c.token, c.user, c.pass, c.email).name, c.error) << c.user << " / " << c.email;
  }
  // The record name itself is refused here; "ints", "bools" and "strings" are names the server
  // takes.
  EXPECT_EQ(Write(bob.sessionToken, {{"coins", "1"}}).name, "InvalidParams");
  EXPECT_EQ(Write(bob.sessionToken, {{"strings", std::string(200 * 1024, 'x')}}).name, "RequestTooLarge");
  // Broken UTF-8 from the game cannot travel as JSON: it arrives replaced instead of failing the call.
  EXPECT_FALSE(Write(bob.sessionToken, {{"strings", "Nick\t\xff\n"}}));
  AccountRecords stored;
  ASSERT_FALSE(Read(bob.sessionToken, stored));
  // The single byte 0xff comes back as the three bytes of U+FFFD, while the text, tab and newline
  // around it are unchanged.
  EXPECT_EQ(stored["strings"], "Nick\t\xef\xbf\xbd\n");
  // A refused sign-up left bob free to take his name.
  EXPECT_FALSE(SignUp(bob.sessionToken, "bob", "password", ""));
}

TEST_F(AccountFlowTest, OneUserCanNeitherReadNorWriteAnothersData) {
  StartServer();
  AccountLogin alice, bob;
  ASSERT_FALSE(DeviceLogin(DEVICE_A, alice));
  ASSERT_FALSE(DeviceLogin(DEVICE_B, bob));
  ASSERT_FALSE(Write(alice.sessionToken, {{"ints", "VECoins\t7\n"}}));

  AccountRecords seen;
  // A valid token with another account's id gives NotAuthorized. The empty token below gives
  // NotAuthenticated for the same id, so the two refusals stay distinct.
  EXPECT_EQ(Read(bob.sessionToken, seen, alice.accountId).name, "NotAuthorized");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(Write(bob.sessionToken, {{"ints", "VECoins\t999999\n"}}, alice.accountId).name, "NotAuthorized");
  EXPECT_EQ(Read("", seen, alice.accountId).name, "NotAuthenticated");
  ASSERT_FALSE(Write(bob.sessionToken, {{"ints", "VECoins\t1\n"}}));

  // Naming one's own account is allowed. The value 7 also proves that bob's refused write of
  // 999999 changed nothing.
  ASSERT_FALSE(Read(alice.sessionToken, seen, alice.accountId));
  EXPECT_EQ(seen, (AccountRecords{{"ints", "VECoins\t7\n"}}));
  // Without an id bob reads his own account, where his write of 1 went.
  ASSERT_FALSE(Read(bob.sessionToken, seen));
  EXPECT_EQ(seen, (AccountRecords{{"ints", "VECoins\t1\n"}}));
}

TEST_F(AccountFlowTest, TicketsExpire) {
  StartServer({"--session-lifetime", "2"});
  AccountLogin login;
  ASSERT_FALSE(DeviceLogin(DEVICE_A, login));
  ASSERT_FALSE(Write(login.sessionToken, {{"ints", "VECoins\t1\n"}}));
  EXPECT_EQ(login.expiresIn, 2);
  // Over a second more than the two-second lifetime, so the ticket is out of date even if times
  // are kept in whole seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  EXPECT_EQ(Write(login.sessionToken, {{"ints", "VECoins\t2\n"}}).name, "SessionExpired");
  AccountLogin fresh;
  ASSERT_FALSE(DeviceLogin(DEVICE_A, fresh));
  // Still 1 and not 2: the write with the expired ticket was not applied, and the data outlives
  // the session.
  EXPECT_EQ(fresh.userData->at("ints"), "VECoins\t1\n");
}

TEST_F(AccountFlowTest, FailedPasswordsAreLimitedPerAccountAndPerAddress) {
  // Three failures block one account and six block the address. The counts below are chosen so
  // that each limit is reached separately.
  StartServer({"--max-account-failures", "3", "--max-address-failures", "6"});
  AccountLogin alice, bob, ignored;
  ASSERT_FALSE(DeviceLogin(DEVICE_A, alice));
  ASSERT_FALSE(DeviceLogin(DEVICE_B, bob));
  ASSERT_FALSE(SignUp(alice.sessionToken, "alice", "password", ""));
  ASSERT_FALSE(SignUp(bob.sessionToken, "bob", "password", ""));

  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(PasswordLogin("alice", "guess" + std::to_string(i) + "xyz", ignored).name,
              "InvalidUsernameOrPassword");
  // Until the delay has run even the right password waits, while bob is untouched.
  EXPECT_EQ(PasswordLogin("alice", "password", ignored).name, "TooManyAttempts");
  // Bob's success must not clear the address's three failures, or the three that follow would not
  // add up to six.
  EXPECT_FALSE(PasswordLogin("bob", "password", ignored));

  // Three more failures from this address (unknown names count too) make everyone there wait.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(PasswordLogin("ghost" + std::to_string(i), "password", ignored).name,
              "InvalidUsernameOrPassword");
  // Bob has the right password and no failures of his own, so only the address limit can refuse
  // him. The attempt refused for alice was not counted: 3 + 1 + 2 would have made six already and
  // stopped the third ghost.
  EXPECT_EQ(PasswordLogin("bob", "password", ignored).name, "TooManyAttempts");
  // Device logins carry no password and stay open.
  EXPECT_FALSE(DeviceLogin(DEVICE_B, ignored));
}

TEST_F(AccountFlowTest, OneAddressMakesOnlySoManyNewAccounts) {
  // The two logins below use up the allowance, so the third unknown device is the first to be
  // refused.
  StartServer({"--max-address-accounts", "2"});
  AccountLogin login;
  ASSERT_FALSE(DeviceLogin(DEVICE_A, login));
  ASSERT_FALSE(DeviceLogin(DEVICE_B, login));
  EXPECT_EQ(DeviceLogin("device-c-0123456789abcdef0123456789abcdef", login).name, "TooManyAttempts");
  // login held DEVICE_B's token before this call, so an empty one shows that the refused answer
  // replaced it.
  EXPECT_TRUE(login.sessionToken.empty());
  EXPECT_FALSE(DeviceLogin(DEVICE_A, login));  // known devices still come in
}

}  // namespace
