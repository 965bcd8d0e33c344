#pragma once

#include "platform/core/schema.h"
#include "platform/loop/engine.h"

#include <string>
#include <vector>

namespace engine::testing {

// A shared journal of "<name>.<hook>" lines, so tests can read the order of hooks.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes every hook it receives into the journal under its object's name.
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder, Component)

 public:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 protected:
  void Note(const char* hook) { Journal().push_back(Name() + "." + hook); }
};

}  // namespace engine::testing
