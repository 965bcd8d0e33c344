#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's log: information and error messages go to stderr; tests read them back
// through a LogCapture.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
  }

  // Errors logged since the process started (the headless report shows it).
  static int ErrorCount();
  // Off in tests that provoke errors on purpose and would only clutter the output.
  static void SetEcho(bool echo);

 private:
  static void Write(LogLevel level, std::string_view text);
};

// Collects every line logged while it lives; captures may nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Errors() const;
  std::vector<std::string> Infos() const;
  // Number of lines of the level that contain the fragment.
  int Count(LogLevel level, std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  LogCapture* outer_;
};

}  // namespace engine
