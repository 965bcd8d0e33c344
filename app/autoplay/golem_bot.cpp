/*
 * Plays a siege as two presses in a fixed order, the march and then the call. Each is marked done
 * only when Press reports that it went out, so a button that cannot be tapped yet is tried again
 * on a later Act.
 */
#include "app/autoplay/golem_bot.h"

#include "app/autoplay/screen_targets.h"
#include "modes/golem/golem_controller.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace game_app {

bool GolemBot::CountdownOver(const game::GolemController& controller) {
  const engine::AnimationController* widget = controller.timerRootAnim.Get();
  return widget && widget->Owner().ActiveInHierarchy() && widget->Enabled();
}

bool GolemBot::Press(engine::World& world, Hand& hand, const char* method, engine::Key key) {
  if (engine::Button* button = ButtonCalling(world, method)) {
    const auto at = TapPointOf(world, *button);
    if (!at) return false;
    hand.Tap(*at);
    return true;
  }
  hand.PressKey(key);
  return true;
}

void GolemBot::Act(engine::World& world, Hand& hand) {
  const auto* controller = world.FindObjectOfType<game::GolemController>();
  if (!controller) return;
  if (siege_.Get() != controller) {
    siege_.Reset(controller);
    marched_ = called_ = false;
  }
  if (!marched_) {
    // The return below holds the call back to a later Act, so one Act makes at most one press.
    if (CountdownOver(*controller)) marched_ = Press(world, hand, "March", engine::Key::W);
    return;
  }
  if (!called_) called_ = Press(world, hand, "CallIn", engine::Key::Space);
}

}  // namespace game_app
