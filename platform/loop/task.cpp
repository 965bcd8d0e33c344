/*
 * Drives timed tasks as chains of coroutines that share one TaskState. Start takes the coroutine
 * out of its Task and runs it to its first wait; the awaiter queues the state, and ResumeDue or
 * ResumeEndOfFrame later resumes its innermost coroutine through Resume. Finish frees the frames
 * and unlinks the state from its component. The component's list and the wait queues own the
 * state, while a TaskHandle only observes it.
 */
#include "platform/loop/task.h"

#include "platform/app/log.h"
#include "platform/core/component.h"
#include "platform/core/due_time.h"
#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"

#include <algorithm>

namespace engine {

// --- Task

Task::~Task() {
  // Release empties the handle of a started task, so this frees unstarted tasks and awaited ones,
  // whose frames TaskState does not own.
  if (handle_) handle_.destroy();
}

void Task::promise_type::unhandled_exception() {
  if (state && !state->error) state->error = std::current_exception();
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // After an error the awaiting task is not resumed, so it cannot catch a step's exception;
  // control falls back to Resume, which reports it and ends the whole chain.
  if (p.continuation && p.state && !p.state->error) {
    p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state && !p.continuation) p.state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // The step shares the parent's state, so a wait inside it suspends the whole chain.
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

bool TaskHandle::Running() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

void WaitAwaiter::await_suspend(Task::Handle h) const {
  TaskState* state = h.promise().state;
  state->leaf = h;
  TaskScheduler::Current().Suspend(*state, kind, seconds);
}

TaskState::~TaskState() {
  if (root) root.destroy();
}

// --- scheduler

TaskScheduler::~TaskScheduler() { Clear(); }

TaskScheduler& TaskScheduler::Current() { return Engine::Current().Tasks(); }

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return {};
  if (!owner.Owner().ActiveInHierarchy()) {
    h.destroy();
    Log::Error("{} cannot start a timed task: its object is inactive", owner.DebugName());
    return {};
  }
  auto state = std::make_shared<TaskState>();
  state->owner = &owner;
  state->root = h;
  state->leaf = h;
  h.promise().state = state.get();
  // Listed before the first step, since that step may already finish the task and Finish then has
  // to remove it.
  owner.tasks_.push_back(state);
  TaskHandle handle(state);
  Resume(state);
  return handle;
}

void TaskScheduler::Suspend(TaskState& state, WaitKind kind, double seconds) {
  state.wait = kind;
  state.frame = clock_ ? clock_->FrameCount() : 0;
  // Due times are absolute: Wait(0.5) at time 10 is due at 10.5.
  if (kind == WaitKind::Scaled) state.due = (clock_ ? clock_->TimeSinceStart() : 0) + seconds;
  if (kind == WaitKind::Realtime) state.due = (clock_ ? clock_->RealTimeSinceStart() : 0) + seconds;
  (kind == WaitKind::EndOfFrame ? endOfFrame_ : waiting_).push_back(state.shared_from_this());
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
  // While this is set, Stop and StopAll only mark the task; destroying a coroutine that is
  // executing would be undefined behaviour.
  state->running = true;
  state->wait = WaitKind::None;
  state->leaf.resume();
  state->running = false;
  if (state->error) {
    ReportHookFailure(state->owner, "timed task", state->error);
    state->finished = true;
  }
  if (state->finished || state->stopped) Finish(*state);
}

// Callers hold a shared_ptr to the state, because the erase can drop the component's reference. A
// queued entry may outlive this; the passes skip it by its finished flag.
void TaskScheduler::Finish(TaskState& state) {
  state.finished = true;
  if (state.root) {
    state.root.destroy();
    state.root = {};
  }
  if (Component* owner = state.owner) {
    state.owner = nullptr;
    std::erase_if(owner->tasks_, [&](const auto& s) { return s.get() == &state; });
  }
}

void TaskScheduler::Stop(const TaskHandle& handle) {
  auto state = handle.state_.lock();
  if (!state || state->finished) return;
  state->stopped = true;
  // A task that stops itself is finished when its step returns.
  if (!state->running) Finish(*state);
}

void TaskScheduler::StopAll(Component& owner) {
  // A copy, since Finish erases from owner.tasks_ during the loop.
  const auto tasks = owner.tasks_;
  for (const auto& state : tasks) {
    state->stopped = true;
    if (!state->running) Finish(*state);
  }
}

void TaskScheduler::ResumeDue(const Clock& clock) {
  std::vector<std::shared_ptr<TaskState>> pass;
  // Emptying waiting_ first sends new waits there rather than into this pass. With A, B, C queued
  // and only B due and waiting again, the order becomes A, C, B.
  pass.swap(waiting_);
  keep_.clear();
  for (const auto& state : pass) {
    if (state->finished || state->stopped) continue;
    bool due = false;
    switch (state->wait) {
      case WaitKind::Scaled: due = TimeReached(clock.TimeSinceStart(), state->due); break;
      case WaitKind::Realtime: due = TimeReached(clock.RealTimeSinceStart(), state->due); break;
      case WaitKind::NextFrame: due = clock.FrameCount() > state->frame; break;
      default: due = true; break;
    }
    if (due) Resume(state);
    else keep_.push_back(state);
  }
  // Waits begun during the pass come after the older ones.
  keep_.insert(keep_.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
  waiting_.swap(keep_);
}

void TaskScheduler::ResumeEndOfFrame() {
  std::vector<std::shared_ptr<TaskState>> pass;
  pass.swap(endOfFrame_);
  for (const auto& state : pass)
    if (!state->finished && !state->stopped) Resume(state);
}

void TaskScheduler::Clear() {
  for (auto* list : {&waiting_, &endOfFrame_}) {
    auto all = std::move(*list);
    list->clear();
    // Finish reaches into the owner's task list, so the components must still exist here.
    for (const auto& state : all) Finish(*state);
  }
}

// --- component side

TaskHandle Component::StartTask(Task task) { return TaskScheduler::Current().Start(*this, std::move(task)); }

void Component::StopTask(TaskHandle& handle) {
  TaskScheduler::Current().Stop(handle);
  handle = TaskHandle();
}

void Component::StopAllTasks() { TaskScheduler::Current().StopAll(*this); }

void StartTaskOn(Object& owner, Task&& task) {
  // When the cast fails the task is not moved from, so the caller's Task still owns and frees it.
  if (auto* c = dynamic_cast<Component*>(&owner)) c->StartTask(std::move(task));
  else Log::Error("{}: a timed task can only run on a component", owner.DebugName());
}

}  // namespace engine
