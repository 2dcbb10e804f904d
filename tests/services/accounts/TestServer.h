#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/accounts/AccountsServerProcess.h"

// The server built with the tests, at the cheapest password-hash cost so the tests stay fast.
inline std::unique_ptr<accounts::AccountsServerProcess> MakeTestServer(std::vector<std::string> flags = {}) {
  flags.insert(flags.begin(), {"--hash-ops", "1", "--hash-mem-kib", "8"});
  return std::make_unique<accounts::AccountsServerProcess>(VE_ACCOUNTS_SERVER, std::move(flags));
}
