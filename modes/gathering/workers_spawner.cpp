/*
 * Spawns a worker from the prefab at the spawner's own pose, hands it its team and town hall, and
 * sends it to a mine; the Q key is handled apart from this, in the update.
 */
#include "modes/gathering/workers_spawner.h"

#include "platform/app/log.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "shell/player_data.h"
#include "util/extensions_collections.h"

namespace game {

void WorkersSpawner::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("workerPrefab", workerPrefab).Required();
  s.Field("townHall", townHall).Required();
  s.Field("goldMineTransforms", goldMineTransforms).Required();
  s.Field("isPlayerTeam", isPlayerTeam);
  s.Field("animController", animController);
  s.Method("SpawnNewGoldMineWorker", &WorkersSpawner::SpawnNewGoldMineWorker);
}

void WorkersSpawner::OnUpdate() {
  if (animController && engine::Input::KeyWentUp(engine::Key::Q)) animController->Hide();
}

void WorkersSpawner::SpawnNewGoldMineWorker() {
  // Checked before the charge: a worker with nowhere to go is not bought.
  if (goldMineTransforms.empty())
    return engine::Log::Error("WorkersSpawner '{}': goldMineTransforms is empty; no worker spawned, nothing charged",
                              Owner().Path());
  // The price is taken with no look at the balance, so 3 coins become -2; a spawner with
  // `isPlayerTeam` off skips the charge and still gets its worker.
  if (isPlayerTeam) PlayerData::CurrentData().Coins -= kWorkerPrice;
  const engine::Transform& here = GetTransform();
  PlayerAssistDummy& worker = engine::Instantiate(*workerPrefab, here.Position(), here.Rotation(), nullptr);
  worker.isPlayerTeam = isPlayerTeam;
  worker.townHall = townHall;
  // Drawn once and used twice, so the mine point stored on the worker and the target of its first
  // walk are the same place.
  const engine::vec3 p = Extensions::GetRandomItem(goldMineTransforms)->Position();
  worker.minePoint = p;
  worker.MoveTo(p, nullptr);
}

}  // namespace game
