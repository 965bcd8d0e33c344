#pragma once

#include "app/autoplay/hand.h"
#include "app/autoplay/level_result.h"
#include "app/autoplay/mode_bot.h"
#include "platform/loop/engine.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game_app {

// Seconds of game time, as the headless clock counts them.
struct AutoplayLimits {
  double level = 300;     // of play, after which a level counts as timed out
  double start = 60;      // for the first level to begin, and each next one after a level ends
  double pressRetry = 1;  // for a pressed win button to bring the next scene before another press
};

// Runs one rotation of the missions with bots: agrees to the privacy window, gives each level
// to the bot of its mode, sees the outcome on the level's win or fail screen, presses on after
// a win and passes a level that was lost, timed out or has no bot. Prints a line per level.
// Given one scene instead, it plays that scene alone, loaded without the boot scene, and stops
// at its outcome; a scene whose mode has no bot stops the run with a problem.
class AutoplayDirector {
 public:
  AutoplayDirector(engine::Engine& engine, Hand& hand, std::FILE* out, AutoplayLimits limits = {});

  // Play only this scene (outside the missions: mission and level 0).
  void PlayOnly(std::string scene) { onlyScene_ = std::move(scene); }

  // Tell the director of every scene load, before the scene's first frame.
  void OnSceneLoaded(const std::string& scene);
  // Call after every frame.
  void AfterFrame();

  bool Finished() const { return finished_; }
  const std::vector<LevelResult>& Results() const { return results_; }
  // Why the run stopped before a whole rotation, or empty.
  const std::string& Problem() const { return problem_; }

 private:
  struct Playing {
    LevelResult result;
    double startedAt = 0;
    std::chrono::steady_clock::time_point wallStart;
    ModeOfPlay mode;
  };

  double Now() const;
  void AgreeToPrivacy();
  void BeginOnlyScene(const std::string& scene);
  void PlayLevel();
  void Close(LevelOutcome outcome);
  // Leaves a level that was not won for the next one, or ends the rotation.
  void PassLevel();
  void PressOnAfterWin();
  void Finish(std::string problem = {});

  engine::Engine& engine_;
  Hand& hand_;
  std::FILE* out_;
  AutoplayLimits limits_;
  size_t levelCount_ = 0;  // of the whole mission list, known once the loader runs
  std::optional<Playing> playing_;
  std::optional<std::string> onlyScene_;
  bool awaitingNextScene_ = false;  // a level was won; its win screen leads on
  double pressedAt_ = -1;
  double waitingSince_ = 0;  // when the last level ended, or the start
  std::vector<LevelResult> results_;
  bool finished_ = false;
  std::string problem_;
};

}  // namespace game_app
