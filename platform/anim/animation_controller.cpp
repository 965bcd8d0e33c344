/*
 * Runs a state machine over a controller asset: parameter values decide transitions, and the
 * current state's clock drives events and property tracks. Parameter calls, state queries and
 * Advance go through Bind first, which rebuilds the run-time state when the asset reference has
 * changed, so values_ and the state indices fit the bound asset. Advance ages a running blend,
 * takes at most one transition, moves the clock and fires the events passed, then writes tracks.
 * Event handlers can call back into the controller, so entries_ and the enabled state are checked
 * again while events fire.
 */
#include "platform/anim/animation_controller.h"

#include "platform/anim/track_target.h"
#include "platform/app/log.h"
#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A state shorter than this would loop without end inside one frame; its loops are capped.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

void AnimationController::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("controller", controller);
  s.Method("SetTrigger", &AnimationController::SetTrigger);
  s.Method("ResetTrigger", &AnimationController::ResetTrigger);
  s.Method("Play", &AnimationController::Play);
}

// Returns whether an asset is set. With the same asset it changes nothing; with another one it
// drops the old state and blend, puts the parameters at their defaults and enters the default
// state. An asset assigned at run time therefore takes effect at the next call that binds.
bool AnimationController::Bind() {
  Asset* asset = controller.Get();
  if (bound_.Get() == asset) return asset != nullptr;
  bound_.Reset(asset);
  values_.clear();
  current_ = previous_ = -1;
  time_ = 0;
  justEntered_ = false;
  if (!asset) return false;
  for (const auto& p : asset->Parameters())
    values_.push_back(p.type == Asset::ParameterType::Float ? p.defaultFloat
                      : p.type == Asset::ParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f)
                                                              : 0.0f);
  // A default index outside the list is clamped: with 3 states, 7 enters state 2 and -1 enters
  // state 0. Without states current_ stays -1, and Advance does nothing.
  if (!asset->States().empty()) Enter(std::clamp(asset->DefaultState(), 0, int(asset->States().size()) - 1), 0);
  return true;
}

// insert reports whether the key is new, so a call repeated every frame logs once. Bind does not
// clear the keys: one reported under an earlier asset stays quiet under the next.
void AnimationController::ReportOnce(const std::string& key, const std::string& message) {
  if (reported_.insert(key).second) Log::Error("{}: {}", DebugName(), message);
}

// Turns a name into an index into values_, or -1 after reporting. A parameter of another type
// counts as missing, so a bool cannot be written through SetFloat.
int AnimationController::Parameter(const std::string& name, Asset::ParameterType type, std::string_view kind) {
  if (!Bind()) {
    ReportOnce("param:" + name, "no controller asset is set, so " + std::string(kind) + " '" + name + "' is ignored");
    return -1;
  }
  const int index = bound_->FindParameter(name);
  if (index < 0 || bound_->Parameters()[static_cast<size_t>(index)].type != type) {
    ReportOnce("param:" + name, "controller '" + bound_->Name() + "' has no " + std::string(kind) +
                                    " parameter '" + name + "'");
    return -1;
  }
  return index;
}

void AnimationController::SetFloat(const std::string& name, float value) {
  const int i = Parameter(name, Asset::ParameterType::Float, "float");
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

void AnimationController::SetBool(const std::string& name, bool value) {
  const int i = Parameter(name, Asset::ParameterType::Bool, "bool");
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

// The trigger is a flag, not a count: two calls before a transition uses it have the effect of
// one.
void AnimationController::SetTrigger(const std::string& name) {
  const int i = Parameter(name, Asset::ParameterType::Trigger, "trigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void AnimationController::ResetTrigger(const std::string& name) {
  const int i = Parameter(name, Asset::ParameterType::Trigger, "trigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 0;
}

float AnimationController::GetFloat(const std::string& name) {
  const int i = Parameter(name, Asset::ParameterType::Float, "float");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

bool AnimationController::GetBool(const std::string& name) {
  const int i = Parameter(name, Asset::ParameterType::Bool, "bool");
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

bool AnimationController::IsTriggerSet(const std::string& name) {
  const int i = Parameter(name, Asset::ParameterType::Trigger, "trigger");
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void AnimationController::CrossFade(const std::string& state, float seconds) {
  if (!Bind()) {
    ReportOnce("state:" + state, "no controller asset is set, so the cross-fade to '" + state + "' is ignored");
    return;
  }
  const int index = bound_->FindState(state);
  // An unknown name leaves the current state and any running blend as they are.
  if (index < 0) {
    ReportOnce("state:" + state, "controller '" + bound_->Name() + "' has no state '" + state + "'");
    return;
  }
  Enter(index, seconds);
}

std::string_view AnimationController::CurrentStateName() {
  if (!Bind() || current_ < 0) return {};
  return bound_->States()[static_cast<size_t>(current_)].name;
}

float AnimationController::NormalizedTime() {
  if (!Bind() || current_ < 0) return 0;
  const float length = bound_->States()[static_cast<size_t>(current_)].length;
  // A looping state of length 2 at time 5 reads 2.5, halfway through its third loop. A state that
  // does not loop stops at 1, because AdvanceState caps its time at the length.
  return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

std::string_view AnimationController::PreviousStateName() {
  if (!Bind() || previous_ < 0) return {};
  return bound_->States()[static_cast<size_t>(previous_)].name;
}

float AnimationController::BlendProgress() {
  if (!Bind() || previous_ < 0 || blendDuration_ <= 0) return 1;
  return std::min(1.0f, blendElapsed_ / blendDuration_);
}

// The outgoing state and its time must be saved before current_ and time_ are overwritten. Only
// one state fades at a time: if C is entered while A still fades into B, A is dropped and B fades.
// entries_ also grows when the same state is entered again, which comparing state indices would
// miss.
void AnimationController::Enter(int state, float blendSeconds) {
  previous_ = blendSeconds > 0 && current_ >= 0 ? current_ : -1;
  previousTime_ = time_;
  blendElapsed_ = 0;
  blendDuration_ = blendSeconds > 0 ? blendSeconds : 0;
  current_ = state;
  time_ = 0;
  justEntered_ = true;
  ++entries_;
}

// All conditions must hold, and the exit time too if there is one; a transition with neither holds
// at once. Exit time is a fraction of the length on the unfolded clock: 0.75 of a 2-second state
// is reached at 1.5 seconds and stays reached in later loops.
bool AnimationController::ConditionsHold(const Asset::Transition& t) const {
  using Mode = Asset::ConditionMode;
  for (const auto& c : t.conditions) {
    const float v = values_[static_cast<size_t>(c.parameter)];
    bool holds = false;
    switch (c.mode) {
      case Mode::True:
      case Mode::Set: holds = v != 0; break;
      case Mode::False: holds = v == 0; break;
      case Mode::Greater: holds = v > c.threshold; break;
      case Mode::Less: holds = v < c.threshold; break;
      // Values written from whole numbers (an animation number) compare equal despite rounding.
      case Mode::Equals: holds = std::abs(v - c.threshold) < 1e-4f; break;
    }
    if (!holds) return false;
  }
  if (t.hasExitTime) {
    const float length = bound_->States()[static_cast<size_t>(current_)].length;
    const double normalised = length > 0 ? time_ / length : 1.0;
    if (normalised < t.exitTime) return false;
  }
  return true;
}

void AnimationController::EvaluateTransitions() {
  // Transitions from any state come first, then those of the current state, each in file order.
  const Asset::Transition* chosen = nullptr;
  for (int pass = 0; pass < 2 && !chosen; ++pass) {
    for (const auto& t : bound_->Transitions()) {
      const bool fromAny = t.from < 0;
      if (pass == 0 ? !fromAny : t.from != current_) continue;
      // Without this skip, a transition from any state whose conditions stay true would restart
      // its target at every step.
      if (fromAny && t.to == current_ && !t.toSelf) continue;
      if (ConditionsHold(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return;
  // Only the triggers tested by the chosen transition are used up; others stay set for later
  // steps.
  for (const auto& c : chosen->conditions)
    if (c.mode == Asset::ConditionMode::Set) values_[static_cast<size_t>(c.parameter)] = 0;
  Enter(chosen->to, chosen->duration);
}

void AnimationController::Advance(float seconds) {
  if (!Bind() || current_ < 0 || seconds <= 0) return;
  // The blend is aged before transitions are tested, so one that starts in this step is first
  // drawn at progress 0. Its length counts plain seconds, while the outgoing state's clock also
  // follows that state's speed.
  if (previous_ >= 0) {
    blendElapsed_ += seconds;
    previousTime_ += static_cast<double>(seconds) * bound_->States()[static_cast<size_t>(previous_)].speed;
    if (blendElapsed_ >= blendDuration_) previous_ = -1;
  }
  // Exit times are tested against the time reached in the previous step. A state entered here then
  // receives the whole of this step.
  EvaluateTransitions();
  AdvanceState(seconds);
  // An event may have ended the object or switched this controller off; then nothing is written.
  if (current_ >= 0 && IsActiveAndEnabled() && !Owner().IsBeingDestroyed()) ApplyTracks();
}

float AnimationController::TrackTime(int state, double time) const {
  const Asset::State& s = bound_->States()[static_cast<size_t>(state)];
  if (s.length <= 0) return 0;
  // With length 2, time 5 samples at 1 here; without looping it would sample at 2.
  if (s.loop) return static_cast<float>(std::fmod(time, static_cast<double>(s.length)));
  return static_cast<float>(std::min(time, static_cast<double>(s.length)));
}

void AnimationController::ApplyTracks() {
  const Asset::State& state = bound_->States()[static_cast<size_t>(current_)];
  if (state.tracks.empty()) return;
  const float t = TrackTime(current_, time_);
  const Asset::State* from = previous_ >= 0 ? &bound_->States()[static_cast<size_t>(previous_)] : nullptr;
  const float fromT = from ? TrackTime(previous_, previousTime_) : 0;
  const float blend = BlendProgress();
  // Only tracks of the current state are written. A numeric track is mixed with the outgoing
  // state's track for the same target and property; without such a counterpart its value applies
  // in full from the first frame.
  for (const Asset::Track& track : state.tracks) {
    vec3 value = track.Sample(t);
    if (from && track.Numeric())
      if (const Asset::Track* old = from->FindTrack(track.target, track.property))
        value = glm::mix(old->Sample(fromT), value, blend);
    ApplyTrack(state, track, value);
  }
}

void AnimationController::ApplyTrack(const Asset::State& state, const Asset::Track& track, vec3 value) {
  using Property = Asset::TrackProperty;
  Transform* target = TrackTarget(GetTransform(), track);
  // This check must stay ahead of the switch, which uses the target and its components without
  // testing them for null.
  if (const std::string problem = TrackTargetProblem(track, target); !problem.empty()) {
    return ReportOnce("track:" + state.name + ":" + track.target + ":" + std::to_string(int(track.property)),
                      "state '" + state.name + "' of controller '" + bound_->Name() + "' has a track of " +
                          track.Description() + ", but " + problem + "; the track is skipped");
  }
  SceneObject& object = target->Owner();
  switch (track.property) {
    case Property::LocalPosition: target->SetLocalPosition(value); break;
    case Property::LocalScale: target->SetLocalScale(value); break;
    case Property::Active:
      // Compared first, so an unchanged flag does not call SetActive every frame.
      if (object.ActiveSelf() != (value.x != 0)) object.SetActive(value.x != 0);
      break;
    case Property::CanvasGroupAlpha: object.GetComponent<CanvasGroup>()->SetAlpha(value.x); break;
    case Property::ColorAlpha: object.GetComponent<Graphic>()->color.w = value.x; break;
  }
}

void AnimationController::AdvanceState(float seconds) {
  const Asset::State& state = bound_->States()[static_cast<size_t>(current_)];
  const double t0 = time_;
  const bool includeStart = justEntered_;
  double t1 = t0 + static_cast<double>(seconds) * state.speed;
  const bool loops = state.loop && state.length > 0;
  if (!loops) t1 = std::min(t1, static_cast<double>(state.length));
  // The clock is stored before events fire, so a handler reads the new time, and the reset made by
  // a state switch in a handler is not overwritten.
  time_ = t1;
  justEntered_ = false;

  // Collect first (by value): an event may switch the state or the asset, disable this
  // controller or end the object.
  std::vector<std::string> due;
  const double length = state.length;
  // With length 2, a step from 1.9 to 4.1 covers loops 0 to 2. An event at 0.5 is tried at 0.5,
  // 2.5 and 4.5, and only 2.5 falls inside the step.
  const long firstLoop = loops ? static_cast<long>(std::floor(t0 / length)) : 0;
  const long lastLoop = loops ? std::min(static_cast<long>(std::floor(t1 / length)), firstLoop + kMaxLoopsPerStep) : 0;
  for (long k = firstLoop; k <= lastLoop; ++k) {
    for (const auto& e : state.events) {
      const double at = static_cast<double>(k) * length + e.time;
      // The step excludes its start and includes its end, so an event exactly on the border of two
      // steps fires once. The start counts only just after entry, or an event at time 0 would be
      // lost.
      if ((at > t0 || (includeStart && at == t0)) && at <= t1) due.push_back(e.method);
    }
  }
  const uint64_t entry = entries_;
  for (const std::string& method : due) {
    // Once a handler switches the state, the remaining events of the state it left are dropped.
    if (entries_ != entry || !IsActiveAndEnabled() || Owner().IsBeingDestroyed()) break;
    FireEvent(method);
  }
}

void AnimationController::FireEvent(const std::string& method) {
  bool received = false;
  for (Component* c : Owner().GetComponents<Component>()) {
    // Describe serves as the lookup: a schema that collects methods under this one name stays
    // empty for a component without it. Each component that has the method is called, not just the
    // first.
    Schema s(c, Schema::Collect::Methods, method);
    c->Describe(s);
    if (s.Methods().empty()) continue;
    received = true;
    Guarded(c, "animation event '" + method + "'", [&] { InvokeMethod(*c, method, {}); });
  }
  if (!received) {
    ReportOnce("event:" + method, "animation event '" + method + "' of state '" + std::string(CurrentStateName()) +
                                      "' has no receiver: no component of this object has an operation of that name");
  }
}

}  // namespace engine
