#pragma once

#include "platform/anim/animator_controller_asset.h"
#include "platform/core/component.h"
#include "platform/core/schema.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays a character's controller asset: parameter values, the current state and its time,
// transitions, cross-fades, the state's animation events and its property tracks. Advanced by
// the animation system once a frame with scaled time; a disabled controller does not advance,
// fires nothing and writes no track.
class AnimationController final : public Component {
  ENGINE_COMPONENT(AnimationController, Component)

 public:
  Ref<AnimatorControllerAsset> controller;

  void Describe(Schema& s) override;

  // Parameters. A name the controller does not have (of that kind) is logged once and ignored.
  void SetFloat(const std::string& name, float value);
  void SetBool(const std::string& name, bool value);
  // A trigger stays set until a transition that tests it fires, or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name);
  bool GetBool(const std::string& name);
  bool IsTriggerSet(const std::string& name);

  // Switches the current state at once, restarting it when it is already current; the state it
  // leaves stays the previous state for `seconds` of blending.
  void CrossFade(const std::string& state, float seconds);
  void Play(const std::string& state) { CrossFade(state, 0); }

  // The current state's name, or empty when there is no controller asset.
  std::string_view CurrentStateName();
  bool IsInState(std::string_view state) { return CurrentStateName() == state; }
  // Time in the current state divided by its length; for looping states the whole part counts
  // the finished loops. A state of length 0 reads 1.
  float NormalizedTime();
  // The state being blended out, or empty when no blend runs.
  std::string_view PreviousStateName();
  // 0 at the start of a blend, 1 when it is done (and when none runs).
  float BlendProgress();

  // One step of `seconds` of animation time: transitions, then time and events, then tracks.
  void Advance(float seconds);

 private:
  using Asset = AnimatorControllerAsset;

  bool Bind();
  int Parameter(const std::string& name, Asset::ParameterType type, std::string_view kind);
  void Enter(int state, float blendSeconds);
  void EvaluateTransitions();
  bool ConditionsHold(const Asset::Transition& t) const;
  void AdvanceState(float seconds);
  void FireEvent(const std::string& method);
  void ApplyTracks();
  void ApplyTrack(const Asset::State& state, const Asset::Track& track, vec3 value);
  // Time within the state for sampling its tracks: folded into the current loop, or held at
  // the end of a state that does not loop.
  float TrackTime(int state, double time) const;
  void ReportOnce(const std::string& key, const std::string& message);

  Ref<Asset> bound_;
  std::vector<float> values_;  // per parameter; bools and triggers as 0 or 1
  int current_ = -1;
  double time_ = 0;       // seconds into the current state, loops not folded
  bool justEntered_ = false;  // events at the entry time are still due
  uint64_t entries_ = 0;  // counts state entries, so events notice a switch they caused
  int previous_ = -1;
  double previousTime_ = 0;  // of the state being blended out, which plays on while it fades
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
