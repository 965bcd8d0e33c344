#include "platform/core/guard.h"

#include "platform/app/log.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/loop/engine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

std::string Where(const Object* context) {
  if (!context) return "the engine";
  if (auto* c = dynamic_cast<const Component*>(context))
    return fmt::format("{} on '{}'", c->TypeName(), c->Owner().Path());
  return fmt::format("{} '{}'", context->TypeName(), context->DebugName());
}

// The same failure of the same component in the same hook, seen again within this many seconds
// of the engine's real time (which runs on while the game is paused), is counted, not logged.
constexpr double kRepeatWindow = 1.0;
// Above this many remembered lines, those that no longer hold back a count are forgotten.
constexpr size_t kRememberedLines = 512;

// Per engine, so each run (and each test's engine) starts on its own clock.
class RepeatedFailures final : public EngineService {
 public:
  struct Seen {
    double shownAt;
    int repeats;  // since shownAt, not logged
  };
  std::unordered_map<std::string, Seen> lines;
};

// The line to log for `line` now, or none while `context` repeats it within the window.
std::optional<std::string> ThrottledLine(const Object* context, std::string line) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return line;
  auto* failures = engine->FindService<RepeatedFailures>();
  if (!failures) failures = &engine->AddService(std::make_unique<RepeatedFailures>());
  const double now = engine->GetClock().RealTimeSinceStart();
  auto& lines = failures->lines;
  // Two components of one type on one object give the same text: the address tells them apart.
  std::string key = fmt::format("{}|{}", static_cast<const void*>(context), line);
  if (auto it = lines.find(key); it != lines.end()) {
    RepeatedFailures::Seen& seen = it->second;
    if (now - seen.shownAt < kRepeatWindow) {
      ++seen.repeats;
      return std::nullopt;
    }
    const int repeats = seen.repeats;
    seen = {now, 0};
    if (repeats > 0)
      line += fmt::format(" [repeated {} time{} since last shown]", repeats, repeats == 1 ? "" : "s");
    return line;
  }
  if (lines.size() >= kRememberedLines)
    std::erase_if(lines, [&](const auto& entry) {
      return entry.second.repeats == 0 && now - entry.second.shownAt >= kRepeatWindow;
    });
  lines.emplace(std::move(key), RepeatedFailures::Seen{now, 0});
  return line;
}

}  // namespace

void ReportHookFailure(const Object* context, std::string_view hook, std::exception_ptr error) {
  std::string what;
  try {
    std::rethrow_exception(error);
  } catch (const MissingReference& e) {
    what = e.what();
  } catch (const std::exception& e) {
    what = fmt::format("{}: {}", Demangle(typeid(e).name()), e.what());
  } catch (...) {
    what = "an unknown exception";
  }
  if (std::optional<std::string> line = ThrottledLine(context, fmt::format("{} (in {}, {})", what, Where(context), hook)))
    Log::Error(*line);
}

}  // namespace engine
