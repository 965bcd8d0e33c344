/*
 * Turns a button click into the FireTornadoLearned flag on the level's manager, which TornadoCast
 * reads on its updates before it lets the cooldown run; without a manager the click throws.
 */
#include "modes/squad/activate_tornado.h"

#include "modes/squad/rts_level_manager.h"
#include "platform/core/schema.h"

namespace game {

void ActivateTornado::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Method("ClickOnActivateTornado", &ActivateTornado::ClickOnActivateTornado);
}

void ActivateTornado::ClickOnActivateTornado() {
  RTS_LevelManager* manager = RTS_LevelManager::Instance();
  if (!manager) throw engine::MissingReference("MissingReference: the tornado is learned on the level's RTS_LevelManager; add one");
  manager->FireTornadoLearned = true;
}

}  // namespace game
