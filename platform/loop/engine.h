#pragma once

// One frame, in this order:
//   1. Input: the source is read; went-down and went-up are derived.
//   2. A pending scene load completes (old objects destroyed, new ones built, created, enabled,
//      then the scene-loaded notification).
//   3. Physics, for each due step of the physics step time (at most 8 a frame): OnPhysicsStep,
//      then the simulation (colliders follow transforms, bodies move, trigger events).
//   4. OnStart for components not yet started, then OnUpdate.
//   5. Timed tasks resume (one-frame waits, and scaled and real-time waits that are due);
//      tweens advance.
//   6. Navigation agents move; animation controllers advance and fire their events.
//   7. OnLateUpdate.
//   8. The window draws (not headless).
//   9. End-of-frame waits resume; due destructions happen.

#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/task.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A facility the engine owns for the game's lifetime (physics, navigation, the store...).
class EngineService {
 public:
  virtual ~EngineService() = default;
};

// The parts of the frame that services fill; each slot runs its entries in the order added.
template <class... Args>
class FrameSlot {
 public:
  void Add(std::function<void(Args...)> part) { parts_.push_back(std::move(part)); }
  void Run(Args... args) const {
    for (const auto& p : parts_) p(args...);
  }
  bool Empty() const { return parts_.empty(); }

 private:
  std::vector<std::function<void(Args...)>> parts_;
};

struct FrameSlots {
  FrameSlot<> readInput;               // 1
  FrameSlot<> completeSceneLoad;       // 2
  FrameSlot<float> simulatePhysics;    // 3, after OnPhysicsStep, once per step
  FrameSlot<> advanceTweens;           // 5
  FrameSlot<> moveAgents;              // 6
  FrameSlot<> advanceAnimation;        // 6
  FrameSlot<> draw;                    // 8
};

struct EngineOptions {
  double fixedFrameTime = 1.0 / 60.0;  // headless frames
  int maxPhysicsStepsPerFrame = 8;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  World& GetWorld() { return world_; }
  Clock& GetClock() { return clock_; }
  TaskScheduler& Tasks() { return tasks_; }
  FrameSlots& Slots() { return slots_; }
  const EngineOptions& Options() const { return options_; }

  // One frame; `rawDelta` is the real time since the last one.
  void Frame(double rawDelta);
  // One headless frame of the fixed frame time.
  void Frame() { Frame(options_.fixedFrameTime); }
  void RunFrames(int count);

  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& s = *service;
    services_.push_back(std::move(service));
    return s;
  }
  template <class T>
  T* FindService() const {
    for (const auto& s : services_)
      if (auto* t = ObjectCast<T>(s.get())) return t;
    return nullptr;
  }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void StepPhysics();

  EngineOptions options_;
  // Declared first so it is destroyed last: components leaving the world still reach services.
  std::vector<std::unique_ptr<EngineService>> services_;
  World world_;
  Clock clock_;
  TaskScheduler tasks_;
  FrameSlots slots_;
  double physicsTime_ = 0;  // scaled time not yet stepped
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
