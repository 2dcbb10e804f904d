// How the server executable refuses to start: taken ports, bad region files, bad flags. Each refusal
// is one line on stderr that names the program, and a non-zero exit.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "RoomsServerProcess.h"

namespace {

struct Outcome {
  int status = -1;
  std::string error;  // what it wrote to stderr
};

// Runs the server to its end and gives back its exit status and stderr text. Stderr goes to a file
// of its own, which is read and deleted here, so a caller has nothing to clean up. It covers both
// ways a run can go: a refusal ends by itself, while a server that starts is stopped with SIGTERM
// once its "listening" line is seen.
Outcome RunServer(const std::vector<std::string>& arguments) {
  static int counter = 0;
  // The process id keeps test processes running side by side apart, and the counter keeps the runs
  // within one process apart: the second run in process 4321 writes /tmp/rooms-start-4321-1.err.
  const std::string path =
      "/tmp/rooms-start-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".err";
  ChildProcess child = ChildProcess::Spawn(ROOMS_SERVER_BINARY, arguments, {}, path);
  Outcome outcome;
  // A server that starts after all would run until stopped.
  if (child.ReadLine(5000).rfind("listening", 0) == 0) child.Kill(SIGTERM);
  // The exit comes before the file is read, so a message written just before the end is in the
  // text.
  outcome.status = child.Exit(5000);
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  outcome.error = s.str();
  std::remove(path.c_str());
  return outcome;
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file,
// so a server started afterwards reads the whole text. The same name in the same process
// overwrites the earlier file. The caller deletes it.
std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = "/tmp/rooms-" + name + "-" + std::to_string(getpid());
  std::ofstream(path) << text;
  return path;
}

// Each case asks for one port that is taken and gives 0 for the others, so only the port under
// test can cause the refusal.
TEST(RoomsStart, ATakenPortIsRefusedWithOneLineAndAFailingExit) {
  RoomsServerProcess first;
  ASSERT_TRUE(first.IsRunning());
  const std::string tcp = std::to_string(first.tcpPort);
  const std::string udp = std::to_string(first.udpPort);
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  // A loop's own UDP port held by another socket.
  const int held = socket(AF_INET, SOCK_DGRAM, 0);
  // Zeroing leaves sin_port at 0, which makes bind pick a free port; getsockname then writes the
  // chosen one back into address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(held, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(getsockname(held, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string loop = std::to_string(ntohs(address.sin_port));
  const std::vector<Case> cases = {
      {{"--port", tcp, "--udp-port", "0"}, "TCP port " + tcp + " on 127.0.0.1 is already in use"},
      {{"--port", "0", "--udp-port", udp}, "UDP port " + udp + " on 127.0.0.1 is already in use"},
      {{"--port", "0", "--udp-port", "0", "--threads", "2", "--loop-udp-ports", loop},
       "UDP port " + loop + " on 127.0.0.1 is already in use"},
  };
  // The whole of stderr is compared, not a part of it, so an extra line before or after the
  // message also fails.
  for (const Case& test : cases) {
    const Outcome outcome = RunServer(test.arguments);
    EXPECT_NE(outcome.status, 0) << test.says;
    EXPECT_EQ(outcome.error, "cubewar-rooms: " + test.says + " (is another server running?)\n");
  }
  // The socket stays open until the loop is over; closed earlier, its port would be free again
  // when the third case runs.
  close(held);
  // The first server still serves, and its own log lines name it.
  EXPECT_NE(first.Log().find("cubewar-rooms: [info] RoomsServer: region eu on 127.0.0.1"), std::string::npos)
      << first.Log();
}

// Here the status must be exactly 2, and the message is compared from its start only, because the
// /tmp case leaves the reason after the colon open. The newline count then proves that nothing
// follows that one line.
TEST(RoomsStart, RegionFilesAndFlagsAreCheckedBeforeAnythingListens) {
  const std::string good = WriteFile("regions-good", "eu 127.0.0.1 5055 5055\nus 127.0.0.1 5056 5056\n");
  const std::string bad = WriteFile("regions-bad", "eu 127.0.0.1 5055 5055\nus 127.0.0.1 5056\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--regions", "/nonexistent/regions.txt"},
       "cannot read the regions file /nonexistent/regions.txt: No such file or directory"},
      {{"--regions", "/tmp"}, "cannot read the regions file /tmp:"},
      {{"--regions", bad}, bad + ": line 2: bad region line \"us 127.0.0.1 5056\""},
      {{"--regions", good, "--region", "jp"},
       "region jp is not in the regions file " + good + " (it lists eu, us)"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--port"}, "--port needs a value"},
      {{"--threads", "4", "--loop-udp-ports", "65533"},
       "--loop-udp-ports 65533 with 4 loops needs ports up to 65536, past 65535"},
  };
  for (const Case& test : cases) {
    // Port 0 keeps a taken port from being the cause of a refusal. The case's own arguments come
    // last, so that the bare --port really has nothing after it.
    std::vector<std::string> arguments = {"--port", "0", "--udp-port", "0"};
    arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
    const Outcome outcome = RunServer(arguments);
    EXPECT_EQ(outcome.status, 2) << test.says;
    EXPECT_EQ(outcome.error.rfind("cubewar-rooms: " + test.says, 0), 0u) << outcome.error;
    EXPECT_EQ(std::count(outcome.error.begin(), outcome.error.end(), '\n'), 1) << outcome.error;
  }
  // A region of the file, and a directory that serves the file whatever --region says, both start.
  for (const std::vector<std::string>& ok : std::vector<std::vector<std::string>>{
           {"--regions", good, "--region", "us"}, {"--regions", good, "--region", "jp", "--directory"}}) {
    std::vector<std::string> arguments = {"--port", "0", "--udp-port", "0"};
    arguments.insert(arguments.end(), ok.begin(), ok.end());
    const Outcome outcome = RunServer(arguments);
    // Status 0 means that the server started, was sent SIGTERM by RunServer and ended normally.
    EXPECT_EQ(outcome.status, 0) << outcome.error;
  }
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

}  // namespace
