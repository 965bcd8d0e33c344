// Feeds arbitrary text to the input-script reader and plays whatever it accepts to the end.

#include "platform/input/input_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  std::optional<engine::InputScript> script = engine::InputScript::Parse(text, "fuzz.json", errors);
  if (!script) {
    if (errors.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::vector<engine::InputEvent> events;
  // Played on a screen other than the usual phone's, so the scaling of positions runs too.
  script->TakeDue(script->Duration(), {540, 960}, events);
  if (!script->Finished() || events.size() != script->EventCount()) std::abort();
  return 0;
}
