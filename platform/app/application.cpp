#include "platform/app/application.h"

#include "platform/app/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace engine {
namespace {

int targetFrameRate = Application::kDefaultFrameRate;

// The scheme before the first ':', lower-cased; empty when the text has none.
std::string SchemeOf(std::string_view address) {
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (char c : address.substr(0, colon)) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(u));
  }
  return std::isalpha(static_cast<unsigned char>(scheme.front())) ? scheme : std::string();
}

}  // namespace

std::string_view Application::Version() { return GAME_VERSION; }

int Application::TargetFrameRate() { return targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

bool Application::OpenURL(std::string_view address) {
  const std::string scheme = SchemeOf(address);
  if (scheme != "http" && scheme != "https") {
    Log::Error("OpenURL: refused '{}': only http and https addresses are opened", address);
    return false;
  }
  std::string arg(address);
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  if (const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); rc != 0) {
    Log::Error("OpenURL: could not start xdg-open for '{}': {}", address, std::strerror(rc));
    return false;
  }
  // Some openers stay until the browser closes; the game must not wait, but the child is
  // still reaped so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
