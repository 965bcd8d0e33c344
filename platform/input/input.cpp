/*
 * Turns the names that game code passes in into the enum values the input service understands, and
 * forwards the query to the service of the engine that is current at that moment. The string
 * overloads share three helpers, which hold the handling of unknown names. The service is looked
 * up on each call, so nothing is cached here.
 */
#include "platform/input/input.h"

#include "platform/core/ref.h"

namespace engine {
namespace {

// The query is a pointer to an InputService member, so one helper serves held, went-down and
// went-up. The service is fetched before the name is resolved: with none installed, even an
// unknown name throws.
template <class Query>
bool ByKeyName(std::string_view name, Query query) {
  InputService& s = Input::Service();
  if (auto key = KeyFromName(name)) return (s.*query)(*key);
  s.ReportUnknownName("key", name);
  return false;
}

template <class Query>
bool ByButtonName(std::string_view name, Query query) {
  InputService& s = Input::Service();
  if (auto button = ButtonFromName(name)) return (s.*query)(*button);
  s.ReportUnknownName("button", name);
  return false;
}

template <class Query>
float ByAxisName(std::string_view name, Query query) {
  InputService& s = Input::Service();
  if (auto axis = AxisFromName(name)) return (s.*query)(*axis);
  s.ReportUnknownName("axis", name);
  return 0;
}

}  // namespace

InputService& Input::Service() {
  if (auto* s = Engine::Current().FindService<InputService>()) return *s;
  throw MissingReference("MissingReference: no input service is installed in the engine (InstallInput)");
}

bool Input::KeyHeld(std::string_view key) { return ByKeyName(key, &InputService::KeyHeld); }
bool Input::KeyWentDown(std::string_view key) { return ByKeyName(key, &InputService::KeyWentDown); }
bool Input::KeyWentUp(std::string_view key) { return ByKeyName(key, &InputService::KeyWentUp); }
float Input::Axis(std::string_view axis) { return ByAxisName(axis, &InputService::Axis); }
float Input::AxisRaw(std::string_view axis) { return ByAxisName(axis, &InputService::AxisRaw); }
bool Input::ButtonHeld(std::string_view button) { return ByButtonName(button, &InputService::ButtonHeld); }
bool Input::ButtonWentDown(std::string_view button) { return ByButtonName(button, &InputService::ButtonWentDown); }
bool Input::ButtonWentUp(std::string_view button) { return ByButtonName(button, &InputService::ButtonWentUp); }

}  // namespace engine
