#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Object;

// Logs an escaped exception with the name of the exception, the component type, the object's
// path and the hook, so a designer mistake costs one log line and not the game. A failure that
// repeats (the same line, as a missing reference in an update hook gives every frame) is logged
// at most once a second of the engine's real time; the next line logged for it gives the count
// of repeats not shown.
void ReportHookFailure(const Object* context, std::string_view hook, std::exception_ptr error);

// Runs one hook, task step, callback entry or event. Returns false when it threw.
template <class F>
bool Guarded(const Object* context, std::string_view hook, F&& body) {
  try {
    body();
    return true;
  } catch (...) {
    ReportHookFailure(context, hook, std::current_exception());
    return false;
  }
}

}  // namespace engine
