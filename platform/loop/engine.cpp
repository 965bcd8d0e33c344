#include "platform/loop/engine.h"

#include <cmath>

namespace engine {
namespace {

Engine* currentEngine = nullptr;

}  // namespace

Engine::Engine(EngineOptions options) : options_(options), previous_(currentEngine) {
  currentEngine = this;
  tasks_.SetClock(&clock_);
}

Engine::~Engine() {
  // Tasks first: their frames may still point at components the world is about to free.
  tasks_.Clear();
  if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::Current() {
  if (!currentEngine) throw MissingReference("MissingReference: no engine is running");
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void Engine::Frame(double rawDelta) {
  clock_.BeginFrame(rawDelta);
  world_.SetTime(clock_.TimeSinceStart());

  // 1. Input.
  slots_.readInput.Run();
  // 2. Scene load.
  slots_.completeSceneLoad.Run();
  // 3. Physics.
  StepPhysics();
  // 4. Start and update.
  world_.RunStarts();
  world_.RunUpdates();
  // 5. Timed tasks and tweens.
  tasks_.ResumeDue(clock_);
  slots_.advanceTweens.Run();
  // 6. Navigation and animation.
  slots_.moveAgents.Run();
  slots_.advanceAnimation.Run();
  // 7. Late update.
  world_.RunLateUpdates();
  // 8. Draw.
  slots_.draw.Run();
  // 9. End of frame.
  tasks_.ResumeEndOfFrame();
  world_.RunDestructions();
}

void Engine::StepPhysics() {
  const float step = clock_.PhysicsStep();
  physicsTime_ += clock_.DeltaTime();
  int steps = 0;
  clock_.SetInPhysicsStep(true);
  while (physicsTime_ + 1e-9 >= step && steps < options_.maxPhysicsStepsPerFrame) {
    world_.RunPhysicsSteps();
    slots_.simulatePhysics.Run(step);
    physicsTime_ -= step;
    ++steps;
  }
  clock_.SetInPhysicsStep(false);
  // A frame too slow to catch up drops the rest rather than snowballing into the next.
  if (physicsTime_ >= step) physicsTime_ = std::fmod(physicsTime_, static_cast<double>(step));
}

}  // namespace engine
