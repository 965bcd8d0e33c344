/*
 * Enters the unit component types into the registry passed in, with one Register call for each
 * type. The calls name concrete classes, which is why the header of every listed component is
 * included above. A new component needs both its include and its own call here.
 */
#include "units/units_registration.h"

#include "platform/scene/component_registry.h"
#include "units/anim_attack_fx.h"
#include "units/arc_projectile.h"
#include "units/character_info_widget.h"
#include "units/constant_rotation.h"
#include "units/dissolve_on_death.h"
#include "units/flash_on_damage.h"
#include "units/health_controller.h"
#include "units/open_chest_animator_on_death.h"
#include "units/spawn_on_death.h"
#include "units/trigger_open_chest_on_unit.h"
#include "units/unit.h"
#include "units/unit_agro_trigger.h"
#include "units/unit_on_path.h"
#include "units/wanish_weapon.h"

namespace game {

void RegisterUnitsComponents(engine::ComponentRegistry& registry) {
  registry.Register<Unit>();
  registry.Register<SpawnOnDeath>();
  registry.Register<FlashOnDamage>();
  // UnitOnPath derives from Unit yet has its own entry, because each call names one exact type.
  registry.Register<UnitOnPath>();
  registry.Register<UnitAgroTrigger>();
  registry.Register<ArcProjectile>();
  registry.Register<AnimAttackFX>();
  registry.Register<CharacterInfoWidget>();
  registry.Register<DissolveOnDeath>();
  registry.Register<WanishWeapon>();
  registry.Register<ConstantRotation>();
  registry.Register<OpenChestAnimatorOnDeath>();
  registry.Register<TriggerOpenChestOnUnit>();
  registry.Register<HealthController>();
}

}  // namespace game
