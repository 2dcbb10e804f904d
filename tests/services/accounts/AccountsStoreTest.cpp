// The store's group commit: many writers at once, each answered with its own result, a refused change
// leaving its neighbours in the same commit untouched, and everything acknowledged still there after
// the store is opened again.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/accounts/AccountsStore.h"
#include "tests/TempDir.h"

namespace {

using accounts::AccountsStore;
using accounts::ErrorCode;

constexpr int THREADS = 24;
constexpr int ROUNDS = 20;

TEST(AccountsStoreTest, ConcurrentChangesAreEachAnsweredAndAllSurviveAReopen) {
  TempDir dir;
  const std::string file = (dir.path() / "accounts.db").string();
  std::vector<std::int64_t> ids(THREADS);
  {
    AccountsStore store;
    ASSERT_EQ(store.Open(file), "");
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
      threads.emplace_back([&, t] {
        bool created = false;
        if (store.DeviceLogin("device-" + std::to_string(t), true, "ticket-" + std::to_string(t), 1, 100,
                              ids[t], created) ||
            !created)
          ++failures;
        for (int r = 0; r < ROUNDS; ++r) {
          std::map<std::string, std::optional<std::string>> records{{"round", std::to_string(r)},
                                                                    {"thread", std::to_string(t)}};
          if (store.UpdateUserData(ids[t], records, 2 + r)) ++failures;
          // Read back at once: an answered write is visible to every reader.
          auto data = store.UserData(ids[t]);
          if (!data || (*data)["round"] != std::to_string(r)) ++failures;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
  }
  AccountsStore reopened;
  ASSERT_EQ(reopened.Open(file), "");
  std::set<std::int64_t> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), std::size_t(THREADS));
  for (int t = 0; t < THREADS; ++t) {
    auto data = reopened.UserData(ids[t]);
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["round"], std::to_string(ROUNDS - 1));
    EXPECT_EQ((*data)["thread"], std::to_string(t));
    auto session = reopened.FindSession("ticket-" + std::to_string(t));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->accountId, ids[t]);
  }
  EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

TEST(AccountsStoreTest, ARefusedChangeLeavesTheOthersOfItsCommitApplied) {
  TempDir dir;
  AccountsStore store;
  ASSERT_EQ(store.Open((dir.path() / "accounts.db").string()), "");
  std::vector<std::int64_t> ids(THREADS);
  for (int t = 0; t < THREADS; ++t) {
    bool created = false;
    ASSERT_FALSE(
        store.DeviceLogin("d" + std::to_string(t), true, "t" + std::to_string(t), 1, 100, ids[t], created));
  }
  // Every thread asks for the same user name at once: exactly one gets it, the others are refused with
  // the name taken, and each refused change is undone whole while the winner's stays.
  std::vector<ErrorCode> results(THREADS);
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t)
    threads.emplace_back([&, t] {
      results[t] = store.SetCredentials(ids[t], "Name", "name", "hash" + std::to_string(t), "").code;
    });
  for (std::thread& thread : threads) thread.join();
  int winners = 0;
  for (int t = 0; t < THREADS; ++t) {
    if (results[t] == ErrorCode::None) {
      ++winners;
      auto found = store.FindByUserName("name");
      ASSERT_TRUE(found);
      EXPECT_EQ(found->accountId, ids[t]);
      EXPECT_EQ(found->passwordHash, "hash" + std::to_string(t));
    } else {
      EXPECT_EQ(results[t], ErrorCode::UsernameNotAvailable);
      EXPECT_EQ(store.UserName(ids[t]), std::optional<std::string>(""));
    }
  }
  EXPECT_EQ(winners, 1);
  // A device that is not known and may not be created is refused without touching anything.
  std::int64_t id = -1;
  bool created = true;
  EXPECT_EQ(store.DeviceLogin("unknown", false, "t-unknown", 1, 100, id, created).code,
            ErrorCode::AccountNotFound);
  EXPECT_FALSE(created);
  EXPECT_FALSE(store.FindSession("t-unknown"));
}

}  // namespace
