#pragma once

#include "platform/core/component.h"

namespace game {

class WorkerBehaviour;

// The base of a job a worker can take on. A concrete task decides when it can start, and
// reacts when the worker puts its cargo down.
class WorkerTask_Base : public engine::Component {
  ENGINE_COMPONENT(WorkerTask_Base, Component)

 public:
  using engine::Component::StartTask;  // timed tasks, beside the worker's task below

  virtual bool CanStart(WorkerBehaviour& worker);
  // Makes this the worker's active task.
  virtual void StartTask(WorkerBehaviour& worker);
  virtual void OnPutDown(WorkerBehaviour& worker);
};

}  // namespace game
