#pragma once

#include "platform/core/math.h"
#include "platform/core/schema.h"
#include "platform/scene/asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A character's animation graph, read from assets/controllers/<name>.json: named parameters,
// states with their timed events, and the transitions between states.
class AnimatorControllerAsset final : public Asset {
  ENGINE_OBJECT(AnimatorControllerAsset, Asset)

 public:
  enum class ParameterType { Float, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
  };

  // Calls the named operation on the controller's object when the state's time passes `time`.
  struct Event {
    float time = 0;  // seconds from the start of the state [Limits: 0 <= time <= length]
    std::string method;
  };

  // What a track writes on its target object.
  enum class TrackProperty { LocalPosition, LocalScale, CanvasGroupAlpha, ColorAlpha, Active };
  struct Key {
    float time = 0;  // seconds from the start of the state [Limits: 0 <= time <= length]
    vec3 value{0};   // numbers and flags in x (a flag is on when x != 0)
  };
  struct Track {
    std::string target;  // empty: the controller's own object; else a "Child/Grandchild" path below it
    TrackProperty property = TrackProperty::LocalPosition;
    std::vector<Key> keys;  // in time order, at least one

    // Linear between keys and held at the ends; "active" holds each key's flag until the next.
    vec3 Sample(float time) const;
    bool Numeric() const { return property != TrackProperty::Active; }
    // "colorAlpha on 'Content/Icon'", for messages.
    std::string Description() const;
  };

  struct State {
    std::string name;
    float length = 1;  // seconds at speed 1; 0 makes a state that only fires its events once
    bool loop = false;
    float speed = 1;  // [Limits: speed >= 0]
    std::vector<Event> events;  // in time order
    std::vector<Track> tracks;
    // The track of `target` and `property`, or nullptr.
    const Track* FindTrack(std::string_view target, TrackProperty property) const;
  };

  enum class ConditionMode { True, False, Greater, Less, Equals, Set };
  struct Condition {
    int parameter = -1;  // index into Parameters()
    ConditionMode mode = ConditionMode::Set;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  // normalised time of the source state, its loops counted
    float duration = 0;  // blend, seconds
    bool toSelf = false;  // an any-state transition may restart the state it would enter
  };

  // Reads a controller file; faults go to the context with the member that holds them.
  static std::unique_ptr<AnimatorControllerAsset> FromJson(const Json& file, ReadContext& ctx);

  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::vector<State>& States() const { return states_; }
  const std::vector<Transition>& Transitions() const { return transitions_; }
  int DefaultState() const { return defaultState_; }
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;

  // For controllers built in code (tests, generated content); indices refer to earlier adds.
  int AddParameter(Parameter p);
  int AddState(State s);
  void AddTransition(Transition t) { transitions_.push_back(std::move(t)); }
  void SetDefaultState(int index) { defaultState_ = index; }

 private:
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine

// File format, assets/controllers/<name>.json:
//   {"parameters": [{"name": "Moving", "type": "bool", "default": false},
//                   {"name": "rndoffst", "type": "float", "default": 0},
//                   {"name": "attack", "type": "trigger"}],
//    "states": [{"name": "attack", "length": 0.8, "loop": false, "speed": 1,
//                "events": [{"time": 0.2, "method": "AttackStart"}]}],
//    "transitions": [{"from": "idle", "to": "walk", "conditions": [{"parameter": "Moving", "is": true}],
//                     "duration": 0.1},
//                    {"from": "any", "to": "attack", "conditions": [{"parameter": "attack"}]},
//                    {"from": "attack", "to": "idle", "exitTime": 1}],
//    "defaultState": "idle"}
// Conditions: a bool takes "is"; a float one of "above", "below" (strict) or "equals"; a trigger
// no test (it must be set, and the transition that fires consumes it). Transitions from "any"
// are tried first, then those of the current state, each in file order; one fires per step. An
// any-state transition does not restart the state it would enter unless "toSelf" is true.
// Events call the named operation on every component of the controller's object that has one
// (disabled components included); events of a state being blended out do not fire.
//
// Property tracks make a state move things on screen. A state may list
//   "tracks": [{"target": "Content", "property": "localPosition",
//               "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 160, 0]}]},
//              {"target": "", "property": "canvasGroupAlpha",
//               "keys": [{"time": 0.5, "value": 1}, {"time": 1, "value": 0}]}]
// "target" is empty (or absent) for the controller's own object, else a path of child names below
// it. Properties and their values: "localPosition" and "localScale" ([x, y, z]: the transform's;
// a user-interface element's anchored position follows its transform), "canvasGroupAlpha" (a
// number: the alpha of the target's CanvasGroup), "colorAlpha" (a number: the alpha of the colour
// of the target's Image or Label), "active" (true or false: the target's own active flag). Key
// times lie within the state's length; values run linearly between keys and hold before the
// first and after the last ("active" holds each key until the next). A looping state samples its
// time within the current loop.
// The current state's tracks are written after every step of the controller (after its events),
// so a disabled, inactive or frozen (time scale 0) controller writes nothing. During a cross-fade
// a number track that both states have blends from the old state's value to the new one's by the
// fade's progress, "active" switches at the fade's start, and what only the old state animated
// stays where it was left. A target the object lacks, or one without the component a property
// needs, is logged once per controller and skipped.
