/*
 * Turns a run's summary into JSON and writes such facts to a file on request.
 */
#include "app/run_report.h"

#include "platform/app/log.h"
#include "platform/scene/json_file.h"

namespace game_app {

engine::Json ReportJson(const RunSummary& s) {
  engine::Json j = engine::Json::object();
  j["scenes"] = s.scenes;
  j["frames"] = s.frames;
  j["simulatedSeconds"] = s.simulatedSeconds;
  j["wallSeconds"] = s.wallSeconds;
  j["errors"] = s.errors;
  return j;
}

bool WriteReport(const std::optional<std::string>& file, const engine::Json& facts, int& errors) {
  if (!file) return true;
  std::string error;
  if (engine::WriteJsonFile(*file, facts, error)) return true;
  engine::Log::Error("--report: {}", error);
  // The facts were built before this call, so only the caller's count includes this failure.
  ++errors;
  return false;
}

}  // namespace game_app
