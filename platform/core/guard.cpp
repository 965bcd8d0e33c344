#include "platform/core/guard.h"

#include "platform/app/log.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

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
  Log::Error("{} (in {}, {})", what, Where(context), hook);
}

}  // namespace engine
