#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace game {

// Counts the level's coins up on an end-of-level window: from the window's showing, its label
// rolls from 0 to the coins gained since the level began, easing out over `countTime`. It sits
// on an object that lives through the level (the label's window is hidden when the level
// begins), notes the balance on its first frame and watches the label come into view. Real
// frame time drives it, so the count runs whatever the game's time scale.
class UI_LevelCoinsCounter final : public engine::Component {
  ENGINE_COMPONENT(UI_LevelCoinsCounter, Component)

 public:
  engine::Ref<engine::Label> coins_tmp;  // on the window, hidden until the window shows
  float countTime = 1;                   // seconds from 0 to the amount [Limits: > 0]

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

  // The coins gained since the level began; a level that cost more than it paid gained none.
  int LevelCoins() const;
  // The number the label shows `seconds` after the window showed, for `amount` coins.
  static int CountedAt(float seconds, float countTime, int amount);

 private:
  int coinsAtStart_ = 0;
  bool shown_ = false;
  float shownFor_ = 0;  // seconds since the label came into view
};

}  // namespace game
