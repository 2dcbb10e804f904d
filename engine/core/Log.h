#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The process log. Every line names its subject ("Pool", "MapsManager", ...).
// Never pass a password, token or other secret: nothing here can redact it.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view subject, std::string_view message)>;

  static void Write(LogLevel level, std::string_view subject, std::string_view message);
  static void Debug(std::string_view subject, std::string_view message) {
    Write(LogLevel::Debug, subject, message);
  }
  static void Info(std::string_view subject, std::string_view message) {
    Write(LogLevel::Info, subject, message);
  }
  static void Warning(std::string_view subject, std::string_view message) {
    Write(LogLevel::Warning, subject, message);
  }
  static void Error(std::string_view subject, std::string_view message) {
    Write(LogLevel::Error, subject, message);
  }

  // Lines below this level are dropped. Default: Info (VE_LOG_LEVEL=debug|info|warning|error overrides).
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();

  // Replaces where lines go (default: stderr). An empty sink restores the default. Tests capture with it.
  static void SetSink(Sink sink);
};

}  // namespace engine
