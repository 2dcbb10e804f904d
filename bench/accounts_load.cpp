// Load on the real account server over loopback: device logins, password logins (dominated by the
// argon2id cost at the server's default setting) and user-data writes per second, with N concurrent
// clients. The server is started once from the build tree (or VE_ACCOUNTS_SERVER) on a free port, with
// its per-address caps and limits lifted: every client here comes from 127.0.0.1.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/cloud/AccountApi.h"
#include "services/accounts/AccountsServerProcess.h"

namespace {

constexpr int MAX_CLIENTS = 16;
constexpr int IDLE_CONNECTIONS = 2000;

std::string ServerExecutable() {
  if (const char* path = std::getenv("VE_ACCOUNTS_SERVER")) return path;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "services/accounts/cubewar-accounts").string();
}

std::string DeviceId(int client) {
  return "load-device-" + std::to_string(client) + "-0123456789abcdef";
}
std::string UserName(int client) {
  return "loaduser" + std::to_string(client);
}
const std::string PASSWORD = "loadpassword";

// One server for the whole program, with one signed-up account per client slot.
struct LoadServer {
  std::unique_ptr<accounts::AccountsServerProcess> process;
  std::unique_ptr<engine::AccountApi> api;
  std::string error;

  LoadServer() {
    process = std::make_unique<accounts::AccountsServerProcess>(
        ServerExecutable(), std::vector<std::string>{
                                "--threads", "16", "--max-connections", "100000", "--max-address-connections",
                                "100000", "--max-address-accounts", "1000000", "--max-address-failures",
                                "1000000", "--max-account-failures", "1000000", "--head-timeout", "600"});
    if (!process->Start()) {
      error = "the account server did not start: " + ServerExecutable();
      return;
    }
    api = std::make_unique<engine::AccountApi>(engine::AccountEndpoint(process->BaseUrl()));
    for (int client = 0; client < MAX_CLIENTS; ++client) {
      engine::AccountLogin login;
      if (engine::AccountError e = api->LoginWithDevice(DeviceId(client), {}, login)) {
        error = "device login failed: " + e.name;
        return;
      }
      if (engine::AccountError e =
              api->AddUserNamePassword(login.sessionToken, UserName(client), PASSWORD, "")) {
        error = "sign-up failed: " + e.name;
        return;
      }
    }
  }
};

LoadServer& Server() {
  static LoadServer server;
  return server;
}

void BM_DeviceLogin(benchmark::State& state) {
  LoadServer& server = Server();
  if (!server.error.empty()) return state.SkipWithError(server.error.c_str());
  std::string id = DeviceId(state.thread_index());
  for (auto _ : state) {
    engine::AccountLogin login;
    if (engine::AccountError e = server.api->LoginWithDevice(id, {true, true}, login)) {
      return state.SkipWithError((e.name + ": " + e.message).c_str());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeviceLogin)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

void BM_UserDataWrite(benchmark::State& state) {
  LoadServer& server = Server();
  if (!server.error.empty()) return state.SkipWithError(server.error.c_str());
  engine::AccountLogin login;
  if (engine::AccountError e = server.api->LoginWithDevice(DeviceId(state.thread_index()), {}, login)) {
    return state.SkipWithError((e.name + ": " + e.message).c_str());
  }
  // About the size of a real settings upload.
  engine::AccountRecords records = {{"ints", std::string(400, 'i')}, {"strings", std::string(600, 's')}};
  for (auto _ : state) {
    if (engine::AccountError e = server.api->UpdateUserData(login.sessionToken, records)) {
      return state.SkipWithError((e.name + ": " + e.message).c_str());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserDataWrite)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// Each login verifies one argon2id hash at the server's default cost (2 passes over 64 MiB, at most 4 at
// once), so the single-client time per login is the hash cost plus a loopback round trip.
void BM_PasswordLogin(benchmark::State& state) {
  LoadServer& server = Server();
  if (!server.error.empty()) return state.SkipWithError(server.error.c_str());
  std::string user = UserName(state.thread_index());
  for (auto _ : state) {
    engine::AccountLogin login;
    if (engine::AccountError e = server.api->LoginWithPassword(user, PASSWORD, {}, login)) {
      return state.SkipWithError((e.name + ": " + e.message).c_str());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PasswordLogin)
    ->Threads(1)
    ->Threads(4)
    ->Threads(16)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Connections that were opened and then left idle, as thousands of clients behind one address would leave
// them; they are kept for the rest of the program.
bool OpenIdleConnections(int port, std::string& error) {
  static std::vector<int> idle;
  if (!idle.empty()) return true;
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
  for (int i = 0; i < IDLE_CONNECTIONS; ++i) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
      error = "could not open idle connection " + std::to_string(i);
      if (fd >= 0) close(fd);
      return false;
    }
    idle.push_back(fd);
  }
  return true;
}

// Device logins while thousands of idle connections are open: none of them may hold up the others.
void BM_DeviceLoginAmongIdleConnections(benchmark::State& state) {
  LoadServer& server = Server();
  if (!server.error.empty()) return state.SkipWithError(server.error.c_str());
  std::string error;
  if (state.thread_index() == 0 && !OpenIdleConnections(server.process->Port(), error))
    return state.SkipWithError(error.c_str());
  std::string id = DeviceId(state.thread_index());
  for (auto _ : state) {
    engine::AccountLogin login;
    if (engine::AccountError e = server.api->LoginWithDevice(id, {true, true}, login)) {
      return state.SkipWithError((e.name + ": " + e.message).c_str());
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["idle_connections"] = benchmark::Counter(IDLE_CONNECTIONS, benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_DeviceLoginAmongIdleConnections)->Threads(1)->Threads(16)->UseRealTime();

}  // namespace
