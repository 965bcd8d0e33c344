#pragma once

#include "app/autoplay/mode_bot.h"
#include "platform/core/ref.h"

namespace game {
class GolemController;
}

namespace game_app {

// Plays a golem siege: waits until the countdown has run out (its widget plays its animation),
// sends the golem off, then calls the fighting golem in. It taps the scene's March and Call
// buttons, or presses W and Space when the scene has no such button.
class GolemBot final : public ModeBot {
 public:
  void Act(engine::World& world, Hand& hand) override;

 private:
  static bool CountdownOver(const game::GolemController& controller);
  // Taps the shown button that calls `method`, else presses `key`; false while the button is
  // there but cannot be tapped yet (fading in, covered).
  static bool Press(engine::World& world, Hand& hand, const char* method, engine::Key key);

  // The siege played now: a restarted level brings a new one, and the bot starts over.
  engine::Ref<const game::GolemController> siege_;
  bool marched_ = false;
  bool called_ = false;
};

}  // namespace game_app
