// The account and player-data server executable.
#include <signal.h>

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

int main(int argc, char** argv) {
  accounts::ParsedArguments parsed =
      accounts::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.showHelp) {
    std::cout << accounts::HelpText();
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "cubewar-accounts: " << parsed.error << " (see --help)\n";
    return 2;
  }
  accounts::AccountsConfig& config = parsed.config;
  if (std::string error = accounts::LoadTitleData(config); !error.empty()) {
    std::cerr << "cubewar-accounts: " << error << "\n";
    return 2;
  }

  // Stop signals are taken by one waiting thread, so the server shuts down outside any signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  accounts::AccountsStore store;
  if (std::string error = store.Open(config.databasePath); !error.empty()) {
    std::cerr << "cubewar-accounts: " << error << "\n";
    return 1;
  }
  accounts::AccountsService service(config, store);
  accounts::AccountsHttpServer server(config, service);
  int port = server.Bind();
  if (port < 0) {
    std::cerr << "cubewar-accounts: cannot listen on " << config.host << ":" << config.port << "\n";
    return 1;
  }
  std::atomic<bool> serving{true};
  std::thread stopper([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    if (!serving) return;
    engine::Log::Info("Accounts", "stopping on signal " + std::to_string(signalNumber));
    // A stop asked for before the serving loop has started would be lost: ask until the loop has ended.
    while (serving) {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  engine::Log::Info("Accounts", "database " + config.databasePath + ", argon2id cost " +
                                    std::to_string(config.hashOpsLimit) + " passes over " +
                                    std::to_string(config.hashMemoryKiB) + " KiB");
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
