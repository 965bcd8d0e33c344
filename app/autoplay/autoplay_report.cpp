/*
 * Turns level results into the three forms a run is reported in: a line as each level ends, a
 * table with totals, and JSON. All three take their outcome words from OutcomeName, and both
 * summaries get their totals from Count, so they agree with each other. Nothing here changes the
 * summary it is given.
 */
#include "app/autoplay/autoplay_report.h"

#include <fmt/format.h>

#include <algorithm>

namespace game_app {

int AutoplaySummary::Count(LevelOutcome outcome) const {
  return static_cast<int>(std::count_if(levels.begin(), levels.end(), [&](const LevelResult& r) { return r.outcome == outcome; }));
}

// Skipped levels do not count against a run: three won and one skipped passes. A run without a
// single result fails even when no problem was recorded.
bool AutoplaySummary::Passed() const {
  return problem.empty() && !levels.empty() && Count(LevelOutcome::Lost) == 0 && Count(LevelOutcome::TimedOut) == 0;
}

namespace {

// Mission and level count from 1; 0 is a scene played alone.
std::string Position(int n) { return n > 0 ? std::to_string(n) : "-"; }

}  // namespace

// Seconds are rounded to one decimal and the speed to a whole number: 41.26 simulated seconds in
// 0.18 wall seconds print as 41.3 s and 229x.
std::string LevelLine(const LevelResult& r) {
  if (r.mission == 0)  // a scene played alone, outside the missions
    return fmt::format("scene {} ({}): {} after {:.1f} s, coins {} -> {}, {:.0f}x real time", r.scene, r.mode,
                       OutcomeName(r.outcome), r.simulatedSeconds, r.coinsBefore, r.coinsAfter, r.RealTimeFactor());
  return fmt::format("mission {} level {} {} (scene {}, {}): {} after {:.1f} s, coins {} -> {}, {:.0f}x real time",
                     r.mission, r.level, r.name, r.scene, r.mode, OutcomeName(r.outcome), r.simulatedSeconds,
                     r.coinsBefore, r.coinsAfter, r.RealTimeFactor());
}

std::string SummaryTable(const AutoplaySummary& s) {
  // The widths here must match those of the rows below or the columns drift apart. They pad but do
  // not cut, so a name longer than 14 characters pushes the rest of its row to the right.
  std::string text = fmt::format("{:<8} {:<6} {:<14} {:<14} {:<16} {:<10} {:>9} {:>8} {:>9} {:>13}\n", "mission",
                                 "level", "name", "scene", "mode", "outcome", "seconds", "wall s", "x real", "coins");
  // The two coin counts are joined into one string first, so that the width of 13 applies to the
  // pair.
  for (const LevelResult& r : s.levels)
    text += fmt::format("{:<8} {:<6} {:<14} {:<14} {:<16} {:<10} {:>9.1f} {:>8.3f} {:>9.0f} {:>13}\n",
                        Position(r.mission), Position(r.level), r.name, r.scene, r.mode, OutcomeName(r.outcome), r.simulatedSeconds, r.wallSeconds,
                        r.RealTimeFactor(), fmt::format("{} -> {}", r.coinsBefore, r.coinsAfter));
  // The seconds are the summary's own totals, not a sum of the rows, so they can be larger than
  // the rows add up to.
  text += fmt::format("autoplay: {} levels: {} won, {} lost, {} skipped, {} timed out; {:.1f} s simulated, {:.3f} s wall, {} errors\n",
                      s.levels.size(), s.Count(LevelOutcome::Won), s.Count(LevelOutcome::Lost),
                      s.Count(LevelOutcome::Skipped), s.Count(LevelOutcome::TimedOut), s.simulatedSeconds,
                      s.wallSeconds, s.errors);
  if (!s.problem.empty()) text += "autoplay stopped early: " + s.problem + "\n";
  return text;
}

engine::Json AutoplayJson(const AutoplaySummary& s) {
  // Made as an array up front, so a run that played no level still gets an empty list.
  engine::Json levels = engine::Json::array();
  // Mission and level stay plain numbers here, 0 for a scene played alone, where the table shows a
  // dash.
  for (const LevelResult& r : s.levels)
    levels.push_back({{"mission", r.mission},
                      {"level", r.level},
                      {"name", r.name},
                      {"scene", r.scene},
                      {"mode", r.mode},
                      {"outcome", OutcomeName(r.outcome)},
                      {"simulatedSeconds", r.simulatedSeconds},
                      {"wallSeconds", r.wallSeconds},
                      {"realTimeFactor", r.RealTimeFactor()},
                      {"coinsBefore", r.coinsBefore},
                      {"coinsAfter", r.coinsAfter}});
  engine::Json j = engine::Json::object();
  j["levels"] = std::move(levels);
  j["won"] = s.Count(LevelOutcome::Won);
  j["lost"] = s.Count(LevelOutcome::Lost);
  j["skipped"] = s.Count(LevelOutcome::Skipped);
  // The key is one word, while the outcome of a single level reads "timed out" with a space.
  j["timedOut"] = s.Count(LevelOutcome::TimedOut);
  j["simulatedSeconds"] = s.simulatedSeconds;
  j["wallSeconds"] = s.wallSeconds;
  j["errors"] = s.errors;
  j["problem"] = s.problem;
  j["passed"] = s.Passed();
  return j;
}

}  // namespace game_app
