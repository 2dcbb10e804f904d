// Flags and config files of the rooms server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "services/rooms/RoomsConfig.h"

namespace {

using rooms_server::ParseArguments;

TEST(RoomsConfig, FlagsAndAConfigFileSetTheLimitsAndBadInputIsRefused) {
  // The process id keeps test programs running at the same time from writing each other's file.
  const std::string path = "/tmp/rooms-config-" + std::to_string(getpid());
  {
    // The inner block closes the stream, so the text is in the file before it is parsed.
    std::ofstream out(path);
    // The lines cover a comment line, spaces around the equals sign, a comment after a value, and
    // no spaces at all.
    out << "# limits\nmax-rooms = 12\nregion = us   # a comment\nrate=50\n";
  }
  auto parsed = ParseArguments({"--port", "0", "--config", path, "--max-players", "24", "--directory"});
  ASSERT_TRUE(parsed.config) << parsed.text;
  // Port 0 is accepted as a value, while 70000 below, past the 16-bit range, is refused.
  EXPECT_EQ(parsed.config->tcpPort, 0);
  EXPECT_FALSE(parsed.config->udpPort.has_value());
  EXPECT_EQ(parsed.config->maxRoomsPerVersion, 12u);
  EXPECT_EQ(parsed.config->region, "us");
  EXPECT_EQ(parsed.config->messagesPerSecond, 50);
  EXPECT_EQ(parsed.config->maxPlayersPerRoom, 24);
  EXPECT_TRUE(parsed.config->directoryOnly);
  EXPECT_EQ(parsed.config->host, "127.0.0.1");  // loopback unless told otherwise

  // The temporary stream closes at the end of the statement, so the `--config` case below reads
  // this bad value. The file must stay until that loop is done.
  std::ofstream(path) << "max-rooms = lots\n";
  // Covers values out of range, a flag without its value, an unknown flag, a bad config file and a
  // word that is no flag. Each must give no config and a text that says something.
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
  // The space after `--max-backlog` matters: without it, the help line of `--max-backlog-total`
  // would satisfy the search too.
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

TEST(RoomsConfig, TheLoopsPortsMustFitAndTheLoadLimitsAreSettings) {
  const std::string path = "/tmp/rooms-config-loops-" + std::to_string(getpid());
  std::ofstream(path) << "loop-udp-ports = 6000\nshed-cpu = 0.75\nshed-lag-ms = 20\n";
  auto parsed = ParseArguments({"--config", path, "--threads", "4"});
  // Removed before the first assertion, so a failure that ends the test leaves no file behind.
  std::remove(path.c_str());
  ASSERT_TRUE(parsed.config) << parsed.text;
  EXPECT_EQ(parsed.config->loopUdpPorts, std::optional<uint16_t>(6000));
  EXPECT_EQ(parsed.config->shedCpu, 0.75);
  EXPECT_EQ(parsed.config->shedLagMs, 20);
  // By default the loops' ports are free ones and a loop sheds near a whole core.
  const rooms_server::RoomsConfig defaults = *ParseArguments({}).config;
  EXPECT_FALSE(defaults.loopUdpPorts.has_value());
  EXPECT_GT(defaults.shedCpu, 0);
  EXPECT_LT(defaults.shedCpu, 1);
  const std::string help = rooms_server::Usage();
  for (const char* flag : {"--loop-udp-ports", "--shed-cpu", "--shed-lag-ms"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }

  struct Case {
    std::vector<std::string> arguments;
    std::string says;  // empty: accepted
  };
  // The last port needed is the base plus the threads minus one: 65534 with 2 threads ends at
  // 65535 and fits, with 3 it reaches 65536. With base 7000 and 3 threads, 7001 and 7002 are
  // taken. `--port` alone also sets the UDP port, so it can clash; once `--udp-port` is given,
  // only that one counts, and `--port 7002` is accepted. The order of the flags makes no
  // difference.
  const std::vector<Case> cases = {
      {{"--threads", "2", "--loop-udp-ports", "65534"}, ""},  // up to the last port
      {{"--threads", "3", "--loop-udp-ports", "65534"}, "needs ports up to 65536, past 65535"},
      {{"--loop-udp-ports", "65534", "--threads", "3"}, "needs ports up to 65536, past 65535"},
      {{"--threads", "1", "--loop-udp-ports", "65535"}, ""},  // a lone loop has no port of its own
      {{"--threads", "3", "--port", "7001", "--loop-udp-ports", "7000"}, "holds the UDP port 7001"},
      {{"--threads", "3", "--udp-port", "7002", "--loop-udp-ports", "7000"}, "holds the UDP port 7002"},
      {{"--threads", "3", "--port", "7002", "--udp-port", "7003", "--loop-udp-ports", "7000"}, ""},
      {{"--loop-udp-ports", "0"}, "bad value"},
      {{"--shed-cpu", "1.5"}, "bad value"},
      {{"--shed-cpu", "-0.1"}, "bad value"},
      {{"--shed-lag-ms", "-1"}, "bad value"},
      {{"--shed-cpu", "0", "--shed-lag-ms", "0"}, ""},
  };
  for (const Case& test : cases) {
    const auto result = ParseArguments(test.arguments);
    // Names the case by its first two arguments, so every case needs at least two.
    const std::string what = test.arguments[0] + " " + test.arguments[1];
    // An empty `says` stands for a config that must be accepted; otherwise the refusal must also
    // contain that text, so a refusal for another reason does not pass.
    EXPECT_EQ(result.config.has_value(), test.says.empty()) << what << ": " << result.text;
    if (!test.says.empty()) {
      EXPECT_NE(result.text.find(test.says), std::string::npos) << result.text;
    }
  }
}

TEST(RoomsConfig, RegionLinesNeedACodeAHostAndTwoPorts) {
  std::vector<engine::rooms::RegionEntry> regions;
  std::string error;
  // The blank line and the comment line are skipped, which leaves two regions from four lines.
  EXPECT_TRUE(
      rooms_server::ParseRegions("eu 10.0.0.1 5055 5056\n\n# x\nus host.example 1 2\n", regions, error));
  // Stops the test on a wrong count, since the next line reads the second entry.
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[1].host, "host.example");
  // In turn: a port missing, a port of zero, a field too many, and a port that is no number.
  for (const char* line : {"eu 10.0.0.1 5055", "eu h 0 1", "eu h 1 2 3", "eu h x 2"}) {
    EXPECT_FALSE(rooms_server::ParseRegions(line, regions, error)) << line;
  }
}

}  // namespace
