#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/accounts/AccountsServerProcess.h"
#include "tests/services/rooms/ChildProcess.h"
#include "tests/services/rooms/RoomsServerProcess.h"

// One headless game process of a match test: its stdout read line by line without blocking, its stderr
// in a log beside its profile folder, and its result line once it has printed one.
class GameProcess {
 public:
  GameProcess(std::string name_, ChildProcess child_, std::string logPath_)
      : name(std::move(name_)), child(child_), logPath(std::move(logPath_)) {}
  ~GameProcess() {
    if (child.pid > 0) child.Kill(SIGKILL);
    child.Wait();
  }

  // Reads what the process wrote so far; notes its exit.
  void Pump() {
    if (child.out >= 0) {
      for (;;) {
        pollfd p{child.out, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) break;
        char buffer[4096];
        const ssize_t n = read(child.out, buffer, sizeof buffer);
        if (n <= 0) {
          close(child.out);
          child.out = -1;
          break;
        }
        pending.append(buffer, size_t(n));
      }
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        lines.push_back(line);
        const std::string prefix = "cubewar-result ";
        if (line.rfind(prefix, 0) == 0)
          result = nlohmann::json::parse(line.substr(prefix.size()), nullptr, false);
      }
    }
    if (child.pid > 0 && !exitStatus) {
      int status = 0;
      if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        child.pid = -1;
      }
    }
  }
  bool Saw(const std::string& text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  bool done() const { return exitStatus.has_value(); }
  // The text after `prefix` on the last line that holds it, up to the next `end`; empty without one.
  std::string Last(const std::string& prefix, char end = ' ') const {
    for (auto at = lines.rbegin(); at != lines.rend(); ++at) {
      const size_t where = at->find(prefix);
      if (where == std::string::npos) continue;
      const std::string rest = at->substr(where + prefix.size());
      return rest.substr(0, rest.find(end));
    }
    return {};
  }
  std::string identify() const { return Last("connected as "); }
  int team() const { return std::atoi(Last("playing in team ").c_str()); }
  // The master this process saw last (its progress lines).
  std::string master() const { return Last("with master ", ','); }
  // The two team kill counts this process saw last; -1 each before any.
  std::pair<int, int> teamKills() const {
    int t = -1, k = -1;
    const std::string text = Last("team kills ", ',');
    if (std::sscanf(text.c_str(), "%d:%d", &t, &k) != 2) return {-1, -1};
    return {t, k};
  }
  void Kill(int signal) { child.Kill(signal); }
  // The process's own words, for a failure message: its stdout and the tail of its log.
  std::string Story() const {
    std::ostringstream s;
    s << "---- " << name << " (exit " << (exitStatus ? std::to_string(*exitStatus) : "none") << ")\n";
    for (const std::string& line : lines) s << line << "\n";
    std::ifstream log(logPath);
    std::vector<std::string> tail;
    for (std::string line; std::getline(log, line);) {
      tail.push_back(line);
      if (tail.size() > 40) tail.erase(tail.begin());
    }
    for (const std::string& line : tail) s << "  | " << line << "\n";
    return s.str();
  }

  std::string name;
  ChildProcess child;
  std::string logPath;
  std::string pending;
  std::vector<std::string> lines;
  std::optional<nlohmann::json> result;
  std::optional<int> exitStatus;
};

// The servers of a match test (a rooms server for "eu", a region directory naming it, an account server),
// each on free loopback ports, and the game processes started against them.
class MatchTest : public ::testing::Test {
 public:
  // Game seconds per real second on every game process of a test.
  static constexpr double TIME_SCALE = 4.0;

 protected:
  void SetUp() override {
    rooms = std::make_unique<RoomsServerProcess>(
        std::vector<std::string>{"--region", "eu", "--max-per-address", "200"});
    ASSERT_TRUE(rooms->IsRunning()) << "the rooms server did not start";
    const std::string regions = "/tmp/match-regions-" + std::to_string(getpid());
    {
      std::ofstream out(regions);
      out << "eu 127.0.0.1 " << rooms->tcpPort << " " << rooms->udpPort << "\n";
    }
    directory =
        std::make_unique<RoomsServerProcess>(std::vector<std::string>{"--directory", "--regions", regions});
    std::remove(regions.c_str());
    ASSERT_TRUE(directory->IsRunning()) << "the region directory did not start";
    accounts = std::make_unique<accounts::AccountsServerProcess>(
        VE_ACCOUNTS_SERVER, std::vector<std::string>{"--hash-ops", "1", "--hash-mem-kib", "8"});
    ASSERT_TRUE(accounts->Start()) << "the account server did not start: " << accounts->Log();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(VE_BINARY_DIR) / "match_e2e" / info->name();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
  }

  void TearDown() override {
    if (rooms) std::ofstream(folder / "rooms-server.log") << rooms->Log();
    if (HasFailure())
      for (const auto& game : games) ADD_FAILURE() << game->Story();
    games.clear();
  }

  // Writes a scripted player and gives its path.
  std::string Script(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / (name + ".bot");
    std::ofstream(path) << text;
    return path.string();
  }

  // Starts one headless game with its own profile folder; `arguments` name the room and the script.
  GameProcess& Launch(const std::string& name, std::vector<std::string> arguments) {
    const std::filesystem::path profile = folder / name;
    std::filesystem::create_directories(profile);
    std::vector<std::string> all = {
        "--headless",
        "--profile",
        profile.string(),
        "--rooms",
        "127.0.0.1:" + std::to_string(directory->tcpPort),
        "--accounts",
        accounts->BaseUrl(),
        "--nick",
        name,
        "--time-scale",
        std::to_string(TIME_SCALE),
        "--client-timeout",
        std::getenv("MATCH_E2E_CLIENT_TIMEOUT") ? std::getenv("MATCH_E2E_CLIENT_TIMEOUT") : "360"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const std::string log = (folder / (name + ".log")).string();
    ChildProcess child =
        ChildProcess::Spawn(CUBEWAR_BINARY, all, {std::string("VE_DATA_DIR=") + VE_TEST_DATA_DIR}, log);
    games.push_back(std::make_unique<GameProcess>(name, child, log));
    return *games.back();
  }

  // Reads every game until `done` holds; false after `seconds`.
  bool Until(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      for (auto& game : games) game->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (auto& game : games) game->Pump();
    return done();
  }
  // Creates a room on p1 with `mode`, waits for it, lets p2..pN join it and waits until all play.
  void StartRoom(const std::string& mode, const std::string& room, const std::string& bot, int players,
                 int startWith);
  // The match ends by the emptied-team rule: once the master (as `witness` sees it) has seen `kills`
  // kills in all and at least one for each team, every player of the team other than the master's
  // leaves (ends its game); the master's team wins. Gives the master's process, or null.
  GameProcess* EmptyTheMastersEnemyTeam(GameProcess& witness, int kills, double seconds) {
    GameProcess* master = nullptr;
    const bool seen = Until(
        [&] {
          master = nullptr;
          for (const auto& game : games)
            if (!game->done() && game->identify() == witness.master()) master = game.get();
          if (master == nullptr || master->team() == 0) return false;
          const auto [t, k] = master->teamKills();
          return t >= 1 && k >= 1 && t + k >= kills;
        },
        seconds);
    if (!seen || master == nullptr) return nullptr;
    for (const auto& game : games)
      if (!game->done() && game->team() != master->team()) {
        leavers.push_back(game.get());
        game->Kill(SIGTERM);
      }
    return master;
  }

  bool AllDone(double seconds) {
    return Until(
        [this] {
          for (const auto& game : games)
            if (!game->done()) return false;
          return true;
        },
        seconds);
  }

  std::unique_ptr<RoomsServerProcess> rooms;
  std::unique_ptr<RoomsServerProcess> directory;
  std::unique_ptr<accounts::AccountsServerProcess> accounts;
  std::filesystem::path folder;
  std::vector<std::unique_ptr<GameProcess>> games;
  std::vector<GameProcess*> leavers;  // the players sent away to empty a team
};
