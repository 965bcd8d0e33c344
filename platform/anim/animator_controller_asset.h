#pragma once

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
  struct State {
    std::string name;
    float length = 1;  // seconds at speed 1; 0 makes a state that only fires its events once
    bool loop = false;
    float speed = 1;  // [Limits: speed >= 0]
    std::vector<Event> events;  // in time order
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
