// The account and player-data server executable.
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "engine/core/Log.h"
#include "services/accounts/AccountsConfig.h"
#include "services/accounts/AccountsHttpServer.h"
#include "services/accounts/AccountsService.h"
#include "services/accounts/AccountsStore.h"

namespace {

int Fail(const std::string& message, int status) {
  std::cerr << "cubewar-accounts: " << message << "\n";
  return status;
}

// Every connection is a file descriptor: take what the system allows, and say when the cap needs more.
void RaiseDescriptorLimit(int maxConnections) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < static_cast<rlim_t>(maxConnections) + 64) {
    engine::Log::Warning("Accounts", "the process may open only " + std::to_string(limit.rlim_cur) +
                                         " files, fewer than --max-connections " +
                                         std::to_string(maxConnections) + " needs");
  }
}

}  // namespace

int main(int argc, char** argv) {
  accounts::ParsedArguments parsed =
      accounts::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.showHelp) {
    std::cout << accounts::HelpText();
    return 0;
  }
  if (!parsed.error.empty()) return Fail(parsed.error + " (see --help)", 2);
  accounts::AccountsConfig& config = parsed.config;
  if (std::string error = accounts::LoadTitleData(config); !error.empty()) return Fail(error, 2);

  // Stop signals are taken by one waiting thread, so the server shuts down outside any signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  RaiseDescriptorLimit(config.maxConnections);

  accounts::AccountsStore store;
  accounts::AccountsService service(config, store);
  accounts::AccountsHttpServer server(config, service);
  // The TLS files and the port are checked before the database is touched.
  if (std::string error = server.PrepareTls(); !error.empty()) return Fail(error, 1);
  std::string bindError;
  int port = server.Bind(bindError);
  if (port < 0) return Fail(bindError, 1);
  if (std::string error = store.Open(config.databasePath); !error.empty()) return Fail(error, 1);
  if (config.tlsCertPath.empty() && !accounts::IsLoopbackHost(config.host)) {
    engine::Log::Warning("Accounts", "serving plain HTTP on " + config.host + ":" + std::to_string(port) +
                                         " (--allow-plain-http): passwords and tickets cross the network "
                                         "unencrypted");
  }

  std::atomic<bool> serving{true};
  std::thread stopper([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    if (!serving) return;
    engine::Log::Info("Accounts", "stopping on signal " + std::to_string(signalNumber));
    server.Stop();
  });
  engine::Log::Info("Accounts", "database " + config.databasePath + ", argon2id cost " +
                                    std::to_string(config.hashOpsLimit) + " passes over " +
                                    std::to_string(config.hashMemoryKiB) + " KiB" +
                                    (config.tlsCertPath.empty() ? "" : ", TLS"));
  // The socket already accepts connections (they queue until the workers run), so callers may connect now.
  std::printf("listening %s:%d\n", config.host.c_str(), port);
  std::fflush(stdout);
  bool served = server.Run();
  serving = false;
  if (!served) {
    engine::Log::Error("Accounts", "serving failed");
    pthread_kill(stopper.native_handle(), SIGTERM);
  }
  stopper.join();
  return served ? 0 : 1;
}
