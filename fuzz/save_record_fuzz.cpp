// Feeds arbitrary text to the save-record reader. Whatever it accepts must write back to text
// that reads again to the same record.

#include "platform/store/record_json.h"
#include "shell/player_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> faults;
  const std::optional<game::PlayerData> record = engine::RecordFromJson<game::PlayerData>(text, &faults);
  if (!record) return 0;
  const std::string written = engine::RecordToJson(*record);
  std::vector<std::string> againFaults;
  const std::optional<game::PlayerData> again = engine::RecordFromJson<game::PlayerData>(written, &againFaults);
  if (!again || !againFaults.empty() || engine::RecordToJson(*again) != written) std::abort();
  return 0;
}
