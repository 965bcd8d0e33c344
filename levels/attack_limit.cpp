/*
 * Counts lost attacks by watching the merge level manager every frame, and at the limit disables
 * the manager and invokes the callbacks. One attack costs at most one loss, because
 * countedThisAttack_ stays set until manager->attack goes false.
 */
#include "levels/attack_limit.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "platform/core/field_codecs.h"
#include "units/unit.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

bool AnyAlive(const std::vector<engine::Ref<Unit>>& units) {
  return std::any_of(units.begin(), units.end(), [](const engine::Ref<Unit>& u) { return u && u->Health > 0; });
}

}  // namespace

void AttackLimit::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("attacks", attacks);
  s.Field("attacksText", attacksText);
  s.Field("onOutOfAttacks", onOutOfAttacks);
}

void AttackLimit::OnUpdate() {
  if (attacks <= 0 || fired) return;
  MergeRoll_LevelManager* manager = MergeRoll_LevelManager::Instance();
  if (!manager) return;
  if (attacksText) attacksText->SetText(fmt::format("Attacks: <color=#FFD040>{0}</color>", std::max(attacks - lost, 0)));
  if (!manager->attack) {
    countedThisAttack_ = false;
    return;
  }
  // Counted once the round flow has seen the loss and the enemies cheer.
  if (countedThisAttack_ || manager->allDeadTimer <= 0 || !AnyAlive(manager->Enemies)) return;
  countedThisAttack_ = true;
  // With attacks at 3, the first two losses make lost 1 and 2 and return here; the third goes on.
  if (++lost < attacks) return;
  fired = true;
  // The text above was written before this loss was counted, and fired blocks later updates.
  if (attacksText) attacksText->SetText("Attacks: <color=#FFD040>0</color>");
  manager->SetEnabled(false);
  onOutOfAttacks.Invoke();
}

}  // namespace game
