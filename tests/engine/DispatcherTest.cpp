/*
 * Tests how work passes between worker threads and the main thread, how a task pool shuts down,
 * and which server addresses may carry login secrets. A worker hands results over with PostToMain,
 * and they wait in a queue until the main thread calls Pump. That lets the tests touch most of
 * their locals without locks. The Dispatcher is static, so the fixture resets it on both sides of
 * each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/cloud/AccountApi.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/tasks/TaskPool.h"

using engine::Dispatcher;

namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { Dispatcher::Reset(); }
  void TearDown() override { Dispatcher::Reset(); }

  // Polls in steps of a millisecond, so it gives up after roughly five seconds. ASSERT_TRUE
  // returns only from this helper, not from the test that called it.
  static void WaitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 5000 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(flag);
  }
};

TEST_F(DispatcherTest, WorkerResultsRunOnlyInPumpOnTheMainThreadInOrder) {
  std::vector<int> seen;
  std::vector<std::thread::id> threads;
  std::atomic<bool> posted{false};
  Dispatcher::RunOnWorker([&] {
    EXPECT_NE(std::this_thread::get_id(), threads.empty() ? std::thread::id() : threads.front());
    for (int i = 0; i < 3; ++i) {
      // The index is captured by value because the loop has moved on by the time Pump runs the
      // task.
      Dispatcher::PostToMain([&, i] {
        seen.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
    // Set after the last post, so once the flag is seen all three tasks are in the queue and Pump
    // must report 3.
    posted = true;
  });
  WaitFor(posted);
  EXPECT_TRUE(seen.empty());  // nothing runs until the frame loop pumps
  EXPECT_EQ(Dispatcher::Pump(), 3u);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(DispatcherTest, RunHandsTheWorkersResultToTheMainThread) {
  std::thread::id workerThread;
  std::optional<int> result;
  Dispatcher::Run<int>(
      [&] {
        workerThread = std::this_thread::get_id();
        return 42;
      },
      [&](int value) { result = value; });
  // The result arrives at an unknown moment, so the queue is pumped until the callback has run. It
  // runs inside Pump on this thread, so result needs no lock.
  for (int i = 0; i < 5000 && !result; ++i) {
    Dispatcher::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(result, 42);
  EXPECT_NE(workerThread, std::this_thread::get_id());
}

// The first Pump runs the outer task alone and reports 1, though that task queues another
// meanwhile. Reset then discards the queued one, so the second Pump reports 0 and runs stays at 1.
TEST_F(DispatcherTest, TasksPostedDuringPumpWaitForTheNextPumpAndResetDropsThem) {
  int runs = 0;
  Dispatcher::PostToMain([&] {
    ++runs;
    Dispatcher::PostToMain([&] { ++runs; });
  });
  EXPECT_EQ(Dispatcher::Pump(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Dispatcher::PendingMainTasks(), 1u);
  Dispatcher::Reset();
  EXPECT_EQ(Dispatcher::Pump(), 0u);
  EXPECT_EQ(runs, 1);
}

// Work posted all at once runs in order on one worker, and its results wake a main thread waiting for them;
// with nothing queued the wait ends at its timeout.
TEST_F(DispatcherTest, WorkPostedAtOnceRunsInOrderAndItsResultsWakeTheWaitingMainThread) {
  EXPECT_FALSE(Dispatcher::WaitForMainTasks(std::chrono::microseconds(1000)));
  // A single worker is what fixes the order; with two, the items could overlap and write to the
  // vector at the same time.
  Dispatcher::Start(1);
  std::vector<int> order;  // written by the one worker, read after its last result arrived
  std::vector<std::function<void()>> work;
  for (int i = 0; i < 5; ++i)
    work.push_back([&order, i] {
      order.push_back(i);
      // Only the last item posts to the main thread, so its arrival means that all five have run,
      // and Pump finds exactly one task.
      if (i == 4) Dispatcher::PostToMain([] {});
    });
  Dispatcher::RunOnWorkers(std::move(work));
  bool woken = false;
  // Allows up to 50 waits of 100 ms, five seconds in all, before the test fails.
  for (int i = 0; i < 50 && !woken; ++i) woken = Dispatcher::WaitForMainTasks(std::chrono::milliseconds(100));
  ASSERT_TRUE(woken);
  EXPECT_EQ(Dispatcher::Pump(), 1u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  Dispatcher::RunOnWorkers({});  // nothing to post is no fault
}

// Leaving the inner scope destroys the pool, which has to finish all 50 queued tasks first. The
// throwing task is posted ahead of them, so an exception that ended a worker or dropped the queue
// would show in the count. The counter is declared outside so that it outlives the pool.
TEST(TaskPoolTest, DestructionFinishesQueuedTasksAndSurvivesAThrowingOne) {
  std::atomic<int> done{0};
  {
    engine::TaskPool pool(2);
    pool.Post([] { throw std::runtime_error("boom"); });
    for (int i = 0; i < 50; ++i) pool.Post([&] { ++done; });
  }
  EXPECT_EQ(done.load(), 50);
}

TEST(AccountApiTest, SecretsGoOnlyOverHttpsOrToLoopback) {
  struct Case {
    std::string url;
    bool secure;
  };
  // Plain http passes for the whole 127 range, for localhost and for the IPv6 loopback, but not
  // for a private network address or for a host name that merely begins like a loopback address. A
  // missing or different scheme is refused even when the host is local.
  for (const Case& c : std::vector<Case>{{"http://127.0.0.1:8750", true},
                                         {"http://127.9.9.9", true},
                                         {"http://localhost:1", true},
                                         {"http://[::1]:8750/base", true},
                                         {"https://accounts.example.com", true},
                                         {"http://accounts.example.com", false},
                                         {"http://127.0.0.1.example.com", false},
                                         {"http://10.0.0.1:8750", false},
                                         {"ftp://127.0.0.1", false},
                                         {"127.0.0.1:8750", false}}) {
    EXPECT_EQ(engine::AccountApi(engine::AccountEndpoint{c.url}).IsSecure(), c.secure) << c.url;
  }
  engine::AccountLogin login;
  engine::AccountApi insecure(engine::AccountEndpoint{"http://accounts.example.com"});
  // The two refusals carry different names: one for a valid address without encryption, one for
  // text that is no address at all.
  EXPECT_EQ(insecure.LoginWithPassword("alice", "password", {}, login).name, "InsecureConnection");
  engine::AccountApi bad(engine::AccountEndpoint{"nonsense"});
  EXPECT_EQ(bad.LoginWithDevice("device-0123456789abcdef", {}, login).name, "InvalidServerAddress");
}

}  // namespace
