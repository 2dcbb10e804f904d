/*
 * Writes log lines to stderr or to a replaceable sink, dropping those below a minimum level. One
 * mutex guards the level and the sink and stays locked while a line is written, so lines from
 * several threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  LogLevel minimum = LevelFromEnvironment();

  static LogLevel LevelFromEnvironment() {
    // Read once, when the state is first used; unknown or differently cased text falls back to
    // Info.
    const char* text = std::getenv("VE_LOG_LEVEL");
    if (text == nullptr) return LogLevel::Info;
    std::string_view value(text);
    if (value == "debug") return LogLevel::Debug;
    if (value == "warning") return LogLevel::Warning;
    if (value == "error") return LogLevel::Error;
    return LogLevel::Info;
  }
};

LogState& State() {
  // Built on first use, so logging works even during static initialisation.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view subject, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);  // workers may log too
  if (level < state.minimum) return;
  if (state.sink) {
    // Called with the mutex held: a sink must not call Log itself.
    state.sink(level, subject, message);
    return;
  }
  // The lengths are passed because a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(subject.size()),
               subject.data(), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(State().mutex);
  return State().minimum;
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

}  // namespace engine
