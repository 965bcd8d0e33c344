/*
 * Gives physics tests an engine in which frames and physics steps coincide, and a written record
 * of trigger events. A test builds objects with Make, With and Listen, advances with StepOnce or
 * Steps, and compares what TakeEvents returns. The logs added by Listen share the fixture's event
 * list and step counter, so events of several objects stand in one list in the order they were
 * heard.
 */
#pragma once

#include "platform/app/log.h"
#include "platform/core/scene_object.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

inline constexpr float kStep = 0.02f;

// Writes down every trigger event its object hears, with the physics step it came in.
class TriggerLog final : public Component {
  ENGINE_COMPONENT(TriggerLog, Component)

 public:
  // Both pointers are null until Listen sets them, and Note uses them unchecked, so a log has to
  // be added through Listen.
  std::vector<std::string>* lines = nullptr;
  int* step = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    // An event reads like "3 door enter player": step, listener, event, other collider.
    lines->push_back(std::to_string(*step) + " " + Name() + " " + what + " " + other.Name());
  }
};

// An engine with physics whose frames are exactly one physics step each.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine(EngineOptions{kStep, 8}), physics(InstallPhysics(engine)) {
    // Without gravity, bodies do not fall while a test counts steps.
    physics.SetGravity({0, 0, 0});
  }

  World& GetWorld() { return engine.GetWorld(); }

  SceneObject& Make(const std::string& name, vec3 position, Transform* parent = nullptr) {
    SceneObject& o = GetWorld().CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    return o;
  }
  template <class C>
  C& With(SceneObject& o, bool trigger = false) {
    C& c = o.AddComponent<C>();
    c.isTrigger = trigger;
    return c;
  }
  TriggerLog& Listen(SceneObject& o) {
    TriggerLog& log = o.AddComponent<TriggerLog>();
    log.lines = &events;
    log.step = &step;
    return log;
  }
  // One frame, which is one physics step.
  void StepOnce() {
    // Raised before the frame, so events carry the number of the step they occur in, starting at
    // 1.
    ++step;
    engine.Frame();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) StepOnce();
  }
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    // The swap leaves the list empty, so each call returns only the events since the one before.
    out.swap(events);
    return out;
  }

  // Must stay ahead of physics, which is initialised from it.
  Engine engine;
  PhysicsWorld& physics;
  std::vector<std::string> events;
  int step = 0;
};

}  // namespace engine::testing
