// What the server executable does with a start it must refuse: one clear line on stderr and a non-zero exit,
// before it serves anything.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/cloud/AccountApi.h"
#include "tests/TempDir.h"
#include "tests/services/accounts/TestServer.h"

namespace {

// A last line without a newline counts as a line, and a final newline adds no empty one: "a\nb"
// and "a\nb\n" both give two. Empty text gives none, so a silent server fails the one-line checks.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Uses one fixed device id, so only the first call on a database makes an account and later calls
// come back to it. AccountApi fills login before returning, so no dispatcher is pumped here.
bool DeviceLoginWorks(const accounts::AccountsServerProcess& server) {
  engine::AccountLogin login;
  return !engine::AccountApi(engine::AccountEndpoint(server.BaseUrl()))
              .LoginWithDevice("startup-device-0123456789abcdef", {}, login);
}

TEST(AccountStartupTest, ASecondServerOnATakenPortRefusesToStart) {
  auto first = MakeTestServer();
  ASSERT_TRUE(first->Start()) << first->Log();
  auto second = MakeTestServer({"--port", std::to_string(first->Port())});
  EXPECT_FALSE(second->Start());
  // Exit code 1 stands for a start that failed on the port or certificate; refused options give 2.
  EXPECT_EQ(second->ExitCode(), 1);
  std::vector<std::string> lines = Lines(second->Log());
  // Checked with ASSERT because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u) << second->Log();
  EXPECT_EQ(lines[0], "cubewar-accounts: cannot listen on 127.0.0.1:" + std::to_string(first->Port()) +
                          ": Address already in use");
  // Every connection still reaches the first server, however many are made.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(DeviceLoginWorks(*first));
}

TEST(AccountStartupTest, RefusedStartsSayWhyInOneLine) {
  TempDir dir;
  std::string garbage = (dir.path() / "garbage.pem").string();
  std::ofstream(garbage) << "not a certificate\n";
  std::string missing = (dir.path() / "missing.pem").string();
  struct Case {
    std::vector<std::string> flags;
    int exitCode;
    std::string line;  // the start of the one line the server prints
  };
  // In the "--threads" row the following word is an option itself and must not be taken as the
  // value. The two certificate rows tell a file that cannot be read from one that is readable but
  // holds no certificate; for the second only the start of the message is fixed.
  const Case cases[] = {
      {{"--nonsense", "1"}, 2, "cubewar-accounts: unknown option: --nonsense"},
      {{"--title-id"}, 2, "cubewar-accounts: missing value for --title-id"},
      {{"--threads", "--head-timeout", "5"}, 2, "cubewar-accounts: missing value for --threads"},
      {{"--host", "0.0.0.0"}, 2, "cubewar-accounts: refusing plain HTTP on 0.0.0.0"},
      {{"--tls-cert", missing, "--tls-key", missing},
       1,
       "cubewar-accounts: cannot load the TLS certificate " + missing + ": the file cannot be read"},
      {{"--tls-cert", garbage, "--tls-key", garbage},
       1,
       "cubewar-accounts: cannot load the TLS certificate " + garbage},
  };
  for (const Case& c : cases) {
    auto server = MakeTestServer(c.flags);
    EXPECT_FALSE(server->Start()) << c.flags[0];
    EXPECT_EQ(server->ExitCode(), c.exitCode) << c.flags[0];
    std::vector<std::string> lines = Lines(server->Log());
    ASSERT_EQ(lines.size(), 1u) << server->Log();
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
  }
}

TEST(AccountStartupTest, PlainHttpOffLoopbackStartsOnlyWhenAllowedAndWarnsEachTime) {
  auto server = MakeTestServer({"--host", "0.0.0.0", "--allow-plain-http"});
  // Starts the same server object twice. Its log keeps the output of both starts, so one warning
  // for each must be found.
  for (int start = 0; start < 2; ++start) {
    ASSERT_TRUE(server->Start()) << server->Log();
    EXPECT_TRUE(DeviceLoginWorks(*server));
  }
  // The server is ended before its log is counted, so nothing more can be added to it.
  server->Stop(SIGTERM);
  std::size_t warnings = 0;
  for (const std::string& line : Lines(server->Log()))
    warnings += line.find("serving plain HTTP on 0.0.0.0") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 2u) << server->Log();
}

}  // namespace
