#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/loop/task.h"
#include "util/single_instance.h"

#include <functional>

namespace game {

// Ends the level: shows the win or the fail screen after a short wait, at most once a level,
// and lends its timed tasks to components that need a callback later or at the frame's end.
// The scenes bind DelayedWinScreen and DelayedFailScreen to their own callback lists.
class LevelManager final : public engine::Component {
  ENGINE_COMPONENT(LevelManager, Component)

 public:
  engine::Ref<engine::SceneObject> WinScreen;   // inactive until shown
  engine::Ref<engine::SceneObject> FailScreen;  // inactive until shown
  // Set once an outcome screen is scheduled; every later one is ignored.
  bool final = false;

  // The level's manager, or none.
  static LevelManager* Instance() { return instance.Get(); }

  void Describe(engine::Schema& s) override;
  void OnCreate() override;

  // The win screen 2 seconds of game time from now, unless an outcome is already scheduled.
  void DelayedWinScreen();
  // The fail screen 2.5 seconds of game time from now, unless an outcome is already scheduled.
  void DelayedFailScreen();
  // Calls `action` after `time` seconds of game time (0: at the next resumption of timed tasks,
  // never inside this call). An empty action starts nothing. Ends unheard with the level.
  void StartTimer(float time, std::function<void()> action);
  // Calls `action` at the end of the current frame. An empty action starts nothing.
  void StartTimerForEndOfFrame(std::function<void()> action);

 private:
  engine::Task DlWinScr();
  engine::Task DlFailScr();
  engine::Task Timer_Coroutine(float time, std::function<void()> action);
  engine::Task EndOfFrame_Coroutine(std::function<void()> action);

  static SingleInstance<LevelManager> instance;
};

}  // namespace game
