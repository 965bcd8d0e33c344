/*
 * Drives a run from two callbacks: OnSceneLoaded opens a record in playing_ for the level just
 * loaded, and AfterFrame moves it on, letting the bot act until an outcome shows. Close then turns
 * the record into a result, prints it and either presses on from the win screen, passes the level
 * or ends a single-scene run. playing_, awaitingNextScene_ and finished_ together say which step
 * is due, while waitingSince_ times the gaps between levels. Limits are measured on the engine's
 * clock; the steady clock only feeds the wall time of a result.
 */
#include "app/autoplay/autoplay_director.h"

#include "app/autoplay/autoplay_report.h"
#include "app/autoplay/screen_targets.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "shell/level_manager.h"
#include "shell/player_data.h"
#include "shell/scenes_loader.h"

#include <fmt/format.h>

namespace game_app {

AutoplayDirector::AutoplayDirector(engine::Engine& engine, Hand& hand, std::FILE* out, AutoplayLimits limits)
    : engine_(engine), hand_(hand), out_(out), limits_(limits) {}

double AutoplayDirector::Now() const { return engine_.GetClock().RealTimeSinceStart(); }

void AutoplayDirector::OnSceneLoaded(const std::string& scene) {
  if (finished_) return;
  if (onlyScene_) return BeginOnlyScene(scene);
  game::ScenesLoader* loader = game::ScenesLoader::Instance();
  if (!loader) return;  // the boot scene, before its loader has run
  // Counted once and kept as the number of results a rotation owes: missions of 3 and 4 levels
  // make 7.
  if (levelCount_ == 0)
    for (const game::MissionData& mission : loader->missions) levelCount_ += mission.levels.size();
  if (levelCount_ == 0) return Finish("the mission list has no levels");
  // After a win the rotation ends here, at the load that follows, and not in Close: with 7 levels,
  // the seventh win still has its win screen pressed before this finds 7 results.
  if (awaitingNextScene_) {
    awaitingNextScene_ = false;
    if (results_.size() >= levelCount_) return Finish();
  }
  // A negative position turns into a huge size_t, so the range check below turns it away along
  // with one past the end.
  const size_t m = static_cast<size_t>(loader->CurrentMission());
  const size_t l = static_cast<size_t>(loader->CurrentLevel());
  // Not a level of the mission list (the lobby, say), or a position the list does not have.
  if (m >= loader->missions.size() || l >= loader->missions[m].levels.size()) return;
  const game::LevelData& level = loader->missions[m].levels[l];
  if (level.LoadSceneName != scene) return;
  const int mission = static_cast<int>(m) + 1;
  const int index = static_cast<int>(l) + 1;
  // A level that restarts itself goes on as the same level.
  if (playing_ && playing_->result.mission == mission && playing_->result.level == index) return;
  Playing p;
  p.result.mission = mission;
  p.result.level = index;
  p.result.name = level.Name;
  p.result.scene = scene;
  p.result.coinsBefore = game::PlayerData::CurrentData().Coins;
  p.startedAt = Now();
  p.wallStart = std::chrono::steady_clock::now();
  p.mode = RecogniseMode(engine_.GetWorld());
  p.result.mode = p.mode.name;
  playing_ = std::move(p);
}

void AutoplayDirector::BeginOnlyScene(const std::string& scene) {
  // Only the first load of the wanted scene opens a record: a reload during play goes on as the
  // same attempt, and once a result is in nothing starts again.
  if (scene != *onlyScene_ || playing_ || !results_.empty()) return;
  Playing p;
  p.result.name = scene;
  p.result.scene = scene;
  p.result.coinsBefore = game::PlayerData::CurrentData().Coins;
  p.startedAt = Now();
  p.wallStart = std::chrono::steady_clock::now();
  p.mode = RecogniseMode(engine_.GetWorld());
  p.result.mode = p.mode.name;
  playing_ = std::move(p);
}

void AutoplayDirector::AfterFrame() {
  if (finished_) return;
  // The privacy window stands before the first level, on a first run only; a scene played
  // alone skips the boot scene and the window with it.
  if (!playing_ && results_.empty() && !onlyScene_) AgreeToPrivacy();
  // Comes before the general wait below, since playing_ is empty in both cases and each gives up
  // with its own problem.
  if (awaitingNextScene_) return PressOnAfterWin();
  if (playing_) return PlayLevel();
  if (Now() - waitingSince_ > limits_.start)
    Finish(onlyScene_ ? fmt::format("the scene {} did not begin within {} s", *onlyScene_, limits_.start)
           : results_.empty() ? fmt::format("no level began within {} s of the start", limits_.start)
                            : fmt::format("the level after {} did not begin within {} s", results_.back().name,
                                          limits_.start));
}

void AutoplayDirector::AgreeToPrivacy() {
  // A tap fills two frames, so without this check the next frame would queue another on top of it.
  if (hand_.Busy()) return;
  engine::World& world = engine_.GetWorld();
  if (engine::Button* agree = ButtonCalling(world, "AgreeClick"))
    if (auto at = TapPointOf(world, *agree)) hand_.Tap(*at);
}

// The order of the checks settles ties: a win screen beats a fail screen, both beat the bot's own
// outcome, and the time limit comes last, so a level won on the very frame that passes the limit
// still counts as won.
void AutoplayDirector::PlayLevel() {
  Playing& p = *playing_;
  if (!p.mode.bot) return Close(LevelOutcome::Skipped);
  const game::LevelManager* level = game::LevelManager::Instance();
  if (level && level->WinScreen && level->WinScreen->ActiveInHierarchy()) return Close(LevelOutcome::Won);
  if (level && level->FailScreen && level->FailScreen->ActiveInHierarchy()) return Close(LevelOutcome::Lost);
  if (auto seen = p.mode.bot->Outcome()) return Close(*seen);
  if (Now() - p.startedAt > limits_.level) return Close(LevelOutcome::TimedOut);
  if (!hand_.Busy()) p.mode.bot->Act(engine_.GetWorld(), hand_);
}

void AutoplayDirector::Close(LevelOutcome outcome) {
  LevelResult r = std::move(playing_->result);
  r.outcome = outcome;
  // Both durations read playing_, so they must be taken before the reset below.
  r.simulatedSeconds = Now() - playing_->startedAt;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - playing_->wallStart).count();
  r.coinsAfter = game::PlayerData::CurrentData().Coins;
  playing_.reset();
  hand_.Cancel();
  std::fprintf(out_, "%s\n", LevelLine(r).c_str());
  std::fflush(out_);
  results_.push_back(std::move(r));
  waitingSince_ = Now();
  if (onlyScene_) {
    const LevelResult& last = results_.back();
    if (outcome != LevelOutcome::Skipped) return Finish();
    return Finish(last.mode == "none"
                      ? fmt::format("the scene {} runs no mode of play, so no bot can play it", last.scene)
                      : fmt::format("the scene {} runs {}, which has no bot yet, so no bot can play it", last.scene,
                                    last.mode));
  }
  if (outcome == LevelOutcome::Won) {
    awaitingNextScene_ = true;
    // A negative time stands for no press yet, so the first press need not wait out pressRetry.
    pressedAt_ = -1;
    return PressOnAfterWin();
  }
  PassLevel();
}

void AutoplayDirector::PassLevel() {
  // A level that was not won has no win screen to lead on, so the count is checked here, before
  // another level is loaded.
  if (results_.size() >= levelCount_) return Finish();
  game::ScenesLoader* loader = game::ScenesLoader::Instance();
  if (!loader) return Finish("the scenes loader went away");
  loader->SkipLevel();
  loader->LoadCurrentLevel();
}

void AutoplayDirector::PressOnAfterWin() {
  // Measured from the level's end and not from the last press, so retries cannot put it off: with
  // the default 60 s, a level closed at 100 s is given up once the clock passes 160 s.
  if (Now() - waitingSince_ > limits_.start)
    return Finish(fmt::format("the win screen of {} did not lead on within {} s", results_.back().name, limits_.start));
  if (hand_.Busy() || (pressedAt_ >= 0 && Now() - pressedAt_ < limits_.pressRetry)) return;
  const game::LevelManager* level = game::LevelManager::Instance();
  if (!level || !level->WinScreen) return;
  engine::World& world = engine_.GetWorld();
  if (engine::Button* next = ButtonUnder(*level->WinScreen))
    if (auto at = TapPointOf(world, *next)) {
      hand_.Tap(*at);
      pressedAt_ = Now();
    }
}

// An empty problem marks a run that reached its end. Setting finished_ makes both callbacks return
// at once, so the first reason given stands.
void AutoplayDirector::Finish(std::string problem) {
  finished_ = true;
  problem_ = std::move(problem);
  hand_.Cancel();
}

}  // namespace game_app
