/*
 * Runs a level's delayed actions as coroutines that wait on the engine and then act once. The two
 * outcome methods share one flag, so whichever is called first picks the screen, while the timer
 * methods depend neither on it nor on each other. Creation claims the single instance and sets
 * normal game speed.
 */
#include "shell/level_manager.h"

#include "platform/core/schema.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"

namespace game {

SingleInstance<LevelManager> LevelManager::instance;

void LevelManager::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("WinScreen", WinScreen);
  s.Field("FailScreen", FailScreen);
  s.Method("DelayedWinScreen", &LevelManager::DelayedWinScreen);
  s.Method("DelayedFailScreen", &LevelManager::DelayedFailScreen);
}

void LevelManager::OnCreate() {
  // A second manager takes its whole object with it.
  instance.Claim(*this, LaterCopy::RemovesObject);
  engine::Time::SetTimeScale(1);
}

void LevelManager::DelayedWinScreen() {
  if (final) return;
  // Set before the wait begins, not after it: a fail reported 1 second into the win's 2-second
  // wait finds the flag true and starts nothing.
  final = true;
  StartTask(DlWinScr());
}

void LevelManager::DelayedFailScreen() {
  if (final) return;
  final = true;
  StartTask(DlFailScr());
}

void LevelManager::StartTimer(float time, std::function<void()> action) {
  if (!action) return;
  StartTask(Timer_Coroutine(time, std::move(action)));
}

void LevelManager::StartTimerForEndOfFrame(std::function<void()> action) {
  if (!action) return;
  StartTask(EndOfFrame_Coroutine(std::move(action)));
}

engine::Task LevelManager::DlWinScr() {
  co_await engine::Wait(2);
  WinScreen->SetActive(true);
}

engine::Task LevelManager::DlFailScr() {
  co_await engine::Wait(2.5);
  FailScreen->SetActive(true);
}

// The action is taken by value so that it lives in the coroutine's frame during the wait; a
// reference could dangle by then.
engine::Task LevelManager::Timer_Coroutine(float time, std::function<void()> action) {
  co_await engine::Wait(time);
  action();
}

engine::Task LevelManager::EndOfFrame_Coroutine(std::function<void()> action) {
  co_await engine::EndOfFrame();
  action();
}

}  // namespace game
