#include "app/autoplay/squad_bot.h"

#include "app/autoplay/screen_targets.h"
#include "platform/ui/button.h"

namespace game_app {

void SquadBot::Act(engine::World& world, Hand& hand) {
  engine::Button* learn = ButtonCalling(world, "ClickOnActivateTornado");
  if (!learn) return;
  // The button goes once pressed; until then a tap that missed is tried again.
  if (auto at = TapPointOf(world, *learn)) hand.Tap(*at);
}

}  // namespace game_app
