// Hostile clients against the real server: each may take only its own share, never the service away from
// everyone else. Other clients come from 127.0.0.2 and further loopback addresses, the game's client from
// 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <latch>
#include <thread>

#include "engine/cloud/AccountApi.h"
#include "tests/services/accounts/RawConnection.h"
#include "tests/services/accounts/TestServer.h"

using engine::AccountApi;
using engine::AccountError;
using engine::AccountLogin;
using namespace std::chrono_literals;

namespace {

const std::string DEVICE = "abuse-device-0123456789abcdef";

class AccountAbuseTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure() && server) std::cerr << "server log:\n" << server->Log();
  }

  void StartServer(std::vector<std::string> flags = {}) {
    server = MakeTestServer(std::move(flags));
    ASSERT_TRUE(server->Start()) << server->Log();
  }

  // A client that gives up after `seconds`: the game's calls must get through within it.
  AccountApi Api(int seconds = 10) const {
    engine::AccountEndpoint endpoint(server->BaseUrl());
    endpoint.timeoutSeconds = seconds;
    return AccountApi(endpoint);
  }

  // A device account with a user name and password.
  void SignUp(const std::string& device, const std::string& user, const std::string& pass) {
    AccountLogin login;
    ASSERT_FALSE(Api().LoginWithDevice(device, {}, login));
    ASSERT_FALSE(Api().AddUserNamePassword(login.sessionToken, user, pass, ""));
  }

  long ServerMemoryKiB() const {
    std::ifstream status("/proc/" + std::to_string(server->Pid()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
  }

  static std::string HealthRequest() { return "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

  std::unique_ptr<accounts::AccountsServerProcess> server;
};

TEST_F(AccountAbuseTest, SlowClientsNeitherStopLoginsNorStayForever) {
  StartServer({"--head-timeout", "3"});
  // Twice as many trickling clients as the server has worker threads, each a byte every 2 s.
  constexpr int SLOW = 16;
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < SLOW; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server->Port(), "127.0.0.2"));
    ASSERT_TRUE(slow.back()->Connected());
    ASSERT_TRUE(slow.back()->Send("POST /v1/login/device HTTP/1.1\r\n"));
  }
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    const std::string header = "X-Slow: 1234567890\r\n";
    for (std::size_t i = 0; trickling && i < 4 * header.size(); ++i) {
      for (auto& c : slow) c->Send(std::string(1, header[i % header.size()]));
      for (int t = 0; t < 20 && trickling; ++t) std::this_thread::sleep_for(100ms);
    }
  });
  // Meanwhile the game logs in, each time within a second.
  for (int i = 0; i < 3; ++i) {
    AccountLogin login;
    AccountError error = Api(1).LoginWithDevice(DEVICE, {}, login);
    EXPECT_FALSE(error) << error.name << ": " << error.message;
    std::this_thread::sleep_for(500ms);
  }
  // The head deadline ends every trickling connection, though each keeps sending.
  int closed = 0;
  for (auto& c : slow) closed += c->ClosedByServerWithin(6s) ? 1 : 0;
  trickling = false;
  trickle.join();
  EXPECT_EQ(closed, SLOW);
}

TEST_F(AccountAbuseTest, EndlessHeaderLinesAreCutOffWithMemoryBounded) {
  StartServer();
  AccountLogin login;
  ASSERT_FALSE(Api().LoginWithDevice(DEVICE, {}, login));
  long before = ServerMemoryKiB();
  ASSERT_GT(before, 0);

  RawConnection endless(server->Port(), "127.0.0.2");
  ASSERT_TRUE(endless.Send("GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  std::string lines;
  for (int i = 0; i < 1000; ++i)
    lines += "X-Filler-" + std::to_string(i) + ": " + std::string(50, 'f') + "\r\n";
  constexpr std::size_t LIMIT = 256u << 20;
  std::size_t sent = 0;
  while (sent < LIMIT && endless.Send(lines)) sent += lines.size();
  EXPECT_LT(sent, LIMIT) << "the server kept taking header lines";
  // What reached the socket buffers before the cut is all the server ever held.
  EXPECT_LT(sent, 32u << 20);
  long after = ServerMemoryKiB();
  EXPECT_LT(after - before, 32 * 1024) << before << " KiB before, " << after << " KiB after";
  EXPECT_FALSE(Api(1).LoginWithDevice(DEVICE, {}, login));
}

TEST_F(AccountAbuseTest, ConnectionsAreCappedPerAddressAndInTotal) {
  StartServer({"--max-address-connections", "4", "--max-connections", "6"});
  // Kept-alive connections that have been answered once are surely counted.
  auto open = [&](const std::string& from) {
    auto c = std::make_unique<RawConnection>(server->Port(), from);
    bool answered = c->Connected() && c->Send(HealthRequest()) &&
                    c->Receive(2s).find("HTTP/1.1 200") != std::string::npos;
    return std::make_pair(std::move(c), answered);
  };
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    auto [c, answered] = open("127.0.0.2");
    ASSERT_TRUE(answered) << "connection " << i;
    held.push_back(std::move(c));
  }
  RawConnection refused(server->Port(), "127.0.0.2");
  EXPECT_TRUE(refused.ClosedByServerWithin(2s));
  // Another address is still served.
  AccountLogin login;
  EXPECT_FALSE(Api(1).LoginWithDevice(DEVICE, {}, login));

  for (int i = 0; i < 2; ++i) {
    auto [c, answered] = open("127.0.0.3");
    ASSERT_TRUE(answered) << "connection " << i << " from 127.0.0.3";
    held.push_back(std::move(c));
  }
  RawConnection overTotal(server->Port(), "127.0.0.4");
  EXPECT_TRUE(overTotal.ClosedByServerWithin(2s));

  // A connection given back makes room for its address again.
  held.front()->Close();
  bool admitted = false;
  for (int tries = 0; tries < 50 && !admitted; ++tries) {
    admitted = open("127.0.0.2").second;
    if (!admitted) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(admitted);
}

TEST_F(AccountAbuseTest, UnknownNamesAndWrongPasswordsAnswerAlikeInTheSameTime) {
  // A hash cost that takes real time, and allowances that never throttle this test.
  StartServer(
      {"--hash-mem-kib", "16384", "--max-account-failures", "10000", "--max-address-failures", "10000"});
  SignUp(DEVICE, "alice", "password");
  constexpr int TRIES = 30;
  std::vector<double> wrongMs, unknownMs;
  AccountApi api = Api();
  // One timed login; the order alternates so that whatever the first of a pair pays evens out.
  auto timed = [&](const std::string& user, const std::string& pass, std::vector<double>& times) {
    AccountLogin login;
    auto t0 = std::chrono::steady_clock::now();
    AccountError error = api.LoginWithPassword(user, pass, {}, login);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    return error;
  };
  for (int i = 0; i < TRIES; ++i) {
    const std::string guess = "wrong-" + std::to_string(i), ghost = "ghost" + std::to_string(i);
    AccountError wrong, unknown;
    if (i % 2 == 0) {
      wrong = timed("alice", guess, wrongMs);
      unknown = timed(ghost, guess, unknownMs);
    } else {
      unknown = timed(ghost, guess, unknownMs);
      wrong = timed("alice", guess, wrongMs);
    }
    ASSERT_EQ(wrong.name, "InvalidUsernameOrPassword");
    ASSERT_EQ(unknown.name, wrong.name);
    ASSERT_EQ(unknown.code, 1003);
    ASSERT_EQ(unknown.message, wrong.message);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  double w = median(wrongMs), u = median(unknownMs);
  // The hash is what an attacker would time (an answer without it takes a small part of that); without it
  // the comparison would say nothing. The margin is for a loaded machine.
  ASSERT_GT(w, 5.0) << "the password hash costs too little to compare";
  EXPECT_NEAR(u, w, std::max(3.0, 0.35 * w))
      << "median wrong password " << w << " ms, unknown name " << u << " ms";
}

TEST_F(AccountAbuseTest, ConcurrentGuessesPassNoMoreThanTheAllowance) {
  StartServer({"--hash-mem-kib", "4096", "--max-account-failures", "5", "--max-address-failures", "10000",
               "--throttle-delay", "60", "--max-address-connections", "200"});
  SignUp(DEVICE, "alice", "password");
  SignUp("abuse-device-2-0123456789abcdef", "bob", "password");
  constexpr int GUESSES = 60;
  std::vector<AccountError> results(GUESSES);
  std::latch start(GUESSES);
  std::vector<std::thread> guessers;
  for (int i = 0; i < GUESSES; ++i) {
    guessers.emplace_back([&, i] {
      AccountApi api = Api();
      start.arrive_and_wait();
      AccountLogin login;
      results[i] = api.LoginWithPassword("alice", "guess-" + std::to_string(i), {}, login);
    });
  }
  for (std::thread& t : guessers) t.join();
  int checked = 0, refused = 0;
  for (const AccountError& e : results) {
    if (e.name == "InvalidUsernameOrPassword") ++checked;
    if (e.name == "TooManyAttempts") {
      ++refused;
      EXPECT_GT(e.retryAfterSeconds, 0);
    }
  }
  EXPECT_EQ(checked, 5);
  EXPECT_EQ(refused, GUESSES - 5);
  // The name waits out its delay; other names from the same address do not.
  AccountLogin login;
  EXPECT_EQ(Api().LoginWithPassword("alice", "password", {}, login).name, "TooManyAttempts");
  EXPECT_FALSE(Api().LoginWithPassword("bob", "password", {}, login));
}

TEST_F(AccountAbuseTest, TheOwnerGetsInOnceTheGrowingDelayHasRun) {
  StartServer({"--max-account-failures", "3", "--max-address-failures", "10000", "--throttle-delay", "1"});
  SignUp(DEVICE, "alice", "password");
  AccountApi api = Api();
  AccountLogin login;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(api.LoginWithPassword("alice", "guess-" + std::to_string(i), {}, login).name,
              "InvalidUsernameOrPassword");
  AccountError waiting = api.LoginWithPassword("alice", "password", {}, login);
  EXPECT_EQ(waiting.name, "TooManyAttempts");
  EXPECT_EQ(waiting.retryAfterSeconds, 1);
  // One more guess once the delay has run doubles the next delay.
  std::this_thread::sleep_for(1100ms);
  EXPECT_EQ(api.LoginWithPassword("alice", "guess-3", {}, login).name, "InvalidUsernameOrPassword");
  waiting = api.LoginWithPassword("alice", "password", {}, login);
  EXPECT_EQ(waiting.name, "TooManyAttempts");
  EXPECT_EQ(waiting.retryAfterSeconds, 2);
  // The owner waits that long and gets in; then the allowance is whole again.
  std::this_thread::sleep_for(2100ms);
  AccountError owner = api.LoginWithPassword("alice", "password", {}, login);
  EXPECT_FALSE(owner) << owner.name;
  EXPECT_EQ(login.sessionToken.size(), 64u);
  EXPECT_EQ(api.LoginWithPassword("alice", "guess-4", {}, login).name, "InvalidUsernameOrPassword");
  EXPECT_FALSE(api.LoginWithPassword("alice", "password", {}, login));
}

TEST_F(AccountAbuseTest, DeviceLoginsPassWhilePasswordHashesQueue) {
  // The default hash cost, one at a time: the password logins queue for seconds.
  constexpr int QUEUED = 40;
  StartServer({"--hash-ops", "2", "--hash-mem-kib", "65536", "--hash-concurrency", "1",
               "--max-address-connections", "64"});
  for (int i = 0; i < 4; ++i)
    SignUp("queue-device-" + std::to_string(i) + "-0123456789abcdef", "user" + std::to_string(i), "password");
  std::atomic<int> passwordLogins{0};
  std::vector<std::thread> loggers;
  for (int i = 0; i < QUEUED; ++i) {
    loggers.emplace_back([&, i] {
      AccountLogin login;
      if (!Api(120).LoginWithPassword("user" + std::to_string(i % 4), "password", {}, login))
        ++passwordLogins;
    });
  }
  std::this_thread::sleep_for(300ms);
  for (int i = 0; i < 3; ++i) {
    AccountLogin login;
    AccountError error = Api(1).LoginWithDevice(DEVICE, {true, true}, login);
    EXPECT_FALSE(error) << error.name << ": " << error.message;
  }
  bool stillQueued = passwordLogins < QUEUED;
  for (std::thread& t : loggers) t.join();
  EXPECT_EQ(passwordLogins, QUEUED);
  EXPECT_TRUE(stillQueued) << "the password logins ended before the device logins ran; nothing was shown";
}

}  // namespace
