/*
 * Starts one coroutine that calls the referenced spawner twice, so price, pose and mine choice all
 * follow that spawner's settings.
 */
#include "modes/gathering/workers_spawner_auto.h"

#include "platform/core/field_codecs.h"

namespace game {

void WorkersSpawnerAuto::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("spawner", spawner).Required();
}

void WorkersSpawnerAuto::OnStart() { StartTask(Spawn_Coroutine()); }

engine::Task WorkersSpawnerAuto::Spawn_Coroutine() {
  co_await engine::Wait(2);
  spawner->SpawnNewGoldMineWorker();
  // Counted from the first spawn, so the second comes at 2 + 3 = 5 seconds.
  co_await engine::Wait(3);
  spawner->SpawnNewGoldMineWorker();
}

}  // namespace game
