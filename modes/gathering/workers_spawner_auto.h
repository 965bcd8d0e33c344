#pragma once

#include "modes/gathering/workers_spawner.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"

namespace game {

// A level's first two workers, spawned 2 and 5 seconds of game time after it starts and
// charged like bought ones.
class WorkersSpawnerAuto final : public engine::Component {
  ENGINE_COMPONENT(WorkersSpawnerAuto, Component)

 public:
  engine::Ref<WorkersSpawner> spawner;

  void Describe(engine::Schema& s) override;
  void OnStart() override;

 private:
  engine::Task Spawn_Coroutine();
};

}  // namespace game
