// Kills the server mid-stream of writes and checks that every acknowledged write survived intact.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/cloud/AccountApi.h"
#include "services/accounts/AccountsStore.h"
#include "tests/services/accounts/TestServer.h"

using engine::AccountApi;
using engine::AccountLogin;
using engine::AccountRecords;

namespace {

constexpr int WRITERS = 4;
constexpr int ROUNDS = 3;

std::string DeviceId(int writer) {
  return "crash-writer-" + std::to_string(writer) + "-0123456789abcdef";
}

AccountRecords Records(int counter) {
  // Two records in one write: they must survive together or not at all.
  return {{"ints", "Counter\t" + std::to_string(counter) + "\n"},
          {"strings", "Echo\t" + std::to_string(counter) + "\n"}};
}

TEST(AccountCrashTest, SigkillDuringWritesLosesNoAcknowledgedWrite) {
  auto process = MakeTestServer();
  accounts::AccountsServerProcess& server = *process;
  ASSERT_TRUE(server.Start()) << server.Log();
  std::vector<int> acknowledged(WRITERS, 0);  // highest counter the server confirmed, per writer

  for (int round = 0; round < ROUNDS; ++round) {
    AccountApi api(engine::AccountEndpoint{server.BaseUrl()});
    std::vector<std::string> tokens(WRITERS);
    for (int w = 0; w < WRITERS; ++w) {
      AccountLogin login;
      ASSERT_FALSE(api.LoginWithDevice(DeviceId(w), {true, false}, login)) << server.Log();
      tokens[w] = login.sessionToken;
      // What came back after the previous kill: at least the acknowledged write, at most the one in flight.
      if (round > 0) {
        ASSERT_TRUE(login.userData.has_value());
        const AccountRecords& data = *login.userData;
        ASSERT_TRUE(data.count("ints") && data.count("strings")) << "writer " << w;
        int stored = std::stoi(data.at("ints").substr(data.at("ints").find('\t') + 1));
        EXPECT_GE(stored, acknowledged[w]) << "writer " << w << " round " << round;
        EXPECT_LE(stored, acknowledged[w] + 1) << "writer " << w << " round " << round;
        EXPECT_EQ(data, Records(stored)) << "the two records of one write diverged";
        acknowledged[w] = stored;
      }
    }

    std::atomic<int> total{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w) {
      writers.emplace_back([&, w] {
        for (int i = 0; i < 100000; ++i) {
          int next = acknowledged[w] + 1;
          if (api.UpdateUserData(tokens[w], Records(next))) return;  // the server is gone
          acknowledged[w] = next;
          ++total;
        }
      });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (total < 40 * (round + 1) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    server.Stop(SIGKILL);
    for (std::thread& writer : writers) writer.join();
    ASSERT_GE(total.load(), 40) << "the writers made too little progress";
    ASSERT_TRUE(server.Start()) << server.Log();
  }

  server.Stop(SIGTERM);
  accounts::AccountsStore store;
  ASSERT_EQ(store.Open(server.DatabasePath()), "");
  EXPECT_EQ(store.IntegrityCheck(), "ok");
}

}  // namespace
