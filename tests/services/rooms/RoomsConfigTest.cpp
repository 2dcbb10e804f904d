// Flags and config files of the rooms server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "services/rooms/RoomsConfig.h"

namespace {

using rooms_server::ParseArguments;

TEST(RoomsConfig, FlagsAndAConfigFileSetTheLimitsAndBadInputIsRefused) {
  const std::string path = "/tmp/rooms-config-" + std::to_string(getpid());
  {
    std::ofstream out(path);
    out << "# limits\nmax-rooms = 12\nregion = us   # a comment\nrate=50\n";
  }
  auto parsed = ParseArguments({"--port", "0", "--config", path, "--max-players", "24", "--directory"});
  ASSERT_TRUE(parsed.config) << parsed.text;
  EXPECT_EQ(parsed.config->tcpPort, 0);
  EXPECT_FALSE(parsed.config->udpPort.has_value());
  EXPECT_EQ(parsed.config->maxRoomsPerVersion, 12u);
  EXPECT_EQ(parsed.config->region, "us");
  EXPECT_EQ(parsed.config->messagesPerSecond, 50);
  EXPECT_EQ(parsed.config->maxPlayersPerRoom, 24);
  EXPECT_TRUE(parsed.config->directoryOnly);
  EXPECT_EQ(parsed.config->host, "127.0.0.1");  // loopback unless told otherwise

  std::ofstream(path) << "max-rooms = lots\n";
  const std::vector<std::vector<std::string>> bad = {
      {"--port", "70000"},
      {"--port"},
      {"--max-players", "0"},
      {"--idle-timeout", "-1"},
      {"--frobnicate"},
      {"--config", path},
      {"stray"},
      {"--max-message", "99999999"},
  };
  for (const auto& arguments : bad) {
    auto result = ParseArguments(arguments);
    EXPECT_FALSE(result.config) << arguments[0];
    EXPECT_FALSE(result.text.empty()) << arguments[0];
  }
  std::remove(path.c_str());

  auto help = ParseArguments({"--help"});
  EXPECT_TRUE(help.isHelp);
  EXPECT_NE(help.text.find("--max-message"), std::string::npos);
}

TEST(RoomsConfig, EveryPerAddressLimitIsASettingListedInTheHelp) {
  auto parsed = ParseArguments({"--max-per-address", "7", "--hello-timeout", "2.5", "--guesses-per-address",
                                "4", "--guesses-per-room", "9", "--guess-window", "30", "--max-backlog",
                                "1048576", "--max-backlog-total", "8388608", "--max-page-bytes", "131072"});
  ASSERT_TRUE(parsed.config) << parsed.text;
  const auto& c = *parsed.config;
  EXPECT_EQ(c.maxPerAddress, 7u);
  EXPECT_EQ(c.helloTimeoutSeconds, 2.5);
  EXPECT_EQ(c.guessesPerAddress, 4u);
  EXPECT_EQ(c.guessesPerRoom, 9u);
  EXPECT_EQ(c.guessWindowSeconds, 30);
  EXPECT_EQ(c.maxBacklog, 1048576u);
  EXPECT_EQ(c.maxBacklogTotal, 8388608u);
  EXPECT_EQ(c.maxPageBytes, 131072u);
  const std::string help = rooms_server::Usage();
  for (const char* flag :
       {"--max-per-address", "--hello-timeout", "--guesses-per-address", "--guesses-per-room",
        "--guess-window", "--max-backlog ", "--max-backlog-total", "--max-page-bytes"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
  // A page must stay well under a client's frame cap.
  EXPECT_FALSE(ParseArguments({"--max-page-bytes", "1048576"}).config);
  EXPECT_FALSE(ParseArguments({"--max-per-address", "0"}).config);
  // Nor may a connection's allowance be too small for the largest page it is sent.
  EXPECT_FALSE(ParseArguments({"--max-backlog", "262144"}).config);
  EXPECT_FALSE(ParseArguments({"--max-page-bytes", "262144", "--max-backlog-total", "300000"}).config);
}

TEST(RoomsConfig, RegionLinesNeedACodeAHostAndTwoPorts) {
  std::vector<engine::rooms::RegionEntry> regions;
  std::string error;
  EXPECT_TRUE(
      rooms_server::ParseRegions("eu 10.0.0.1 5055 5056\n\n# x\nus host.example 1 2\n", regions, error));
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[1].host, "host.example");
  for (const char* line : {"eu 10.0.0.1 5055", "eu h 0 1", "eu h 1 2 3", "eu h x 2"}) {
    EXPECT_FALSE(rooms_server::ParseRegions(line, regions, error)) << line;
  }
}

}  // namespace
