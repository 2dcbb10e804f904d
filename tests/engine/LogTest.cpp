/*
 * Collects log lines through a sink as "subject: message" and checks that, with the minimum at
 * Info, a Debug line is dropped while Info and Error arrive in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogLevel;

TEST(Log, SinkReceivesLinesAtOrAboveTheMinimumLevel) {
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view subject, std::string_view message) {
    lines.push_back(std::string(subject) + ": " + std::string(message));
  });
  const LogLevel before = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Info);
  Log::Debug("Test", "dropped");
  Log::Info("Test", "kept");
  Log::Error("Test", "kept too");
  Log::SetMinimumLevel(before);
  // The sink refers to the local vector, so it is removed before that goes.
  Log::SetSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"Test: kept", "Test: kept too"}));
}
