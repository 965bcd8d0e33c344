/*
 * Sends each message to stderr and to every live LogCapture, and counts the errors. The captures
 * form a stack linked through outer_, with currentCapture at its innermost end.
 */
#include "platform/app/log.h"

#include <cstdio>

namespace engine {
namespace {

LogCapture* currentCapture = nullptr;
int errorCount = 0;
bool echo = true;

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Error) ++errorCount;
  // Walks outwards through all captures, so a nested one does not hide lines from those around it.
  // This and the error count work with echo off too.
  for (LogCapture* c = currentCapture; c; c = c->outer_) {
    c->lines_.push_back({level, std::string(text)});
  }
  if (echo) {
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info] ",
                 static_cast<int>(text.size()), text.data());
  }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
int Log::ErrorCount() { return errorCount; }
void Log::SetEcho(bool on) { echo = on; }

LogCapture::LogCapture() : outer_(currentCapture) { currentCapture = this; }
// Captures must end in reverse order of creation, as scopes do; otherwise currentCapture could be
// left pointing at a destroyed one.
LogCapture::~LogCapture() { currentCapture = outer_; }

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::Infos() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == LogLevel::Info) out.push_back(l.text);
  return out;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
