#pragma once

#include "app/autoplay/mode_bot.h"
#include "modes/walking/walking_orc.h"
#include "platform/core/ref.h"

#include <optional>

namespace game_app {

// Plays the walking-monster scene as a person trying it out: walks each way with the arrow
// keys, attacks with Control and Space, pushes the on-screen stick and presses the on-screen
// attack button, steps the model forward and back past both ends, then presses "m" and waits for
// the scene to come back. The scene has no outcome of its own, so the bot's finding is the
// outcome: won when the scene came back on time, lost when it came back late or too soon.
class WalkingBot final : public ModeBot {
 public:
  // From the death key to the fresh scene: the death and the fade-out.
  static constexpr double kReloadSeconds = 1.8;
  // The key lands in the next frame, each wait ends in the first frame that reaches it, and
  // the reload lands at the start of the frame after that.
  static constexpr double kReloadSlack = 0.1;
  // The fade-in the scene starts with, before a player would act.
  static constexpr double kFadeInSeconds = 0.5;

  void Act(engine::World& world, Hand& hand) override;
  std::optional<LevelOutcome> Outcome() const override { return outcome_; }

 private:
  // One step of the try-out; false when it could not be taken yet (a control not on screen).
  bool Try(int step, engine::World& world, Hand& hand);
  void AwaitReload(engine::World& world);

  int step_ = 0;
  double firstSeen_ = -1;
  engine::Ref<game::WalkingOrc> dying_;
  double pressedAt_ = -1;  // game time of the last frame before the death key went down
  std::optional<LevelOutcome> outcome_;
};

}  // namespace game_app
