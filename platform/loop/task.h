#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Clock;
class Component;
struct TaskState;

// A timed task: a coroutine on a component that waits in scaled seconds, real seconds, for the
// next frame or for the end of the frame. `co_await` on another Task runs it as a step of this
// one. Started with Component::StartTask.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    TaskState* state = nullptr;
    std::coroutine_handle<> continuation;  // the task that awaits this one, if any
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&&) = delete;
  Task(const Task&) = delete;
  ~Task();

  // Awaiting a task from another task.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class TaskScheduler;
  explicit Task(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

// Refers to a started task; inert once the task has finished or been stopped.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool Running() const;

 private:
  friend class TaskScheduler;
  explicit TaskHandle(std::weak_ptr<TaskState> s) : state_(std::move(s)) {}
  std::weak_ptr<TaskState> state_;
};

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame };

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits in seconds of scaled game time (a time scale of 0 freezes it).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::Scaled, seconds}; }
// Waits in seconds of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::Realtime, seconds}; }
// Resumes in the next frame's task step.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes at the end of this frame (or of the next, when already at the end).
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

struct TaskState : std::enable_shared_from_this<TaskState> {
  Component* owner = nullptr;
  Task::Handle root;
  std::coroutine_handle<> leaf;  // the innermost awaited task, the one to resume
  WaitKind wait = WaitKind::None;
  double due = 0;
  int64_t frame = 0;
  bool running = false;
  bool finished = false;
  bool stopped = false;
  std::exception_ptr error;
  ~TaskState();
};

// Resumes waiting tasks at the frame loop's two task points, in the order they began waiting.
// A wait that begins during a pass is never resumed by that same pass.
class TaskScheduler {
 public:
  ~TaskScheduler();
  static TaskScheduler& Current();

  TaskHandle Start(Component& owner, Task task);
  void Stop(const TaskHandle& handle);
  void StopAll(Component& owner);
  // Frame step 5: scaled and real-time waits that are due, and one-frame waits.
  void ResumeDue(const Clock& clock);
  // Frame step 9.
  void ResumeEndOfFrame();
  // Ends every task (the engine is closing).
  void Clear();

  void SetClock(const Clock* clock) { clock_ = clock; }
  void Suspend(TaskState& state, WaitKind kind, double seconds);
  size_t WaitingCount() const { return waiting_.size() + endOfFrame_.size(); }

 private:
  void Resume(const std::shared_ptr<TaskState>& state);
  void Finish(TaskState& state);

  std::vector<std::shared_ptr<TaskState>> waiting_;
  std::vector<std::shared_ptr<TaskState>> endOfFrame_;
  std::vector<std::shared_ptr<TaskState>> keep_;  // reused between passes
  const Clock* clock_ = nullptr;
};

}  // namespace engine
