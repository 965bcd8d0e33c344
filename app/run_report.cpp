#include "app/run_report.h"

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

}  // namespace game_app
