/*
 * Runs a fixed script of key presses, drags and taps against the walking scene, then times its
 * reload. Act is a small state machine: it waits for a monster, lets the fade-in pass, takes the
 * steps of Try in order, and after the last one hands each call to AwaitReload until an outcome is
 * set. Controls are aimed at only where a hit test says the press would arrive, so a step whose
 * control is out of reach stays pending.
 */
#include "app/autoplay/walking_bot.h"

#include "app/autoplay/screen_targets.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/ui/virtual_button.h"
#include "platform/ui/virtual_stick.h"

namespace game_app {
namespace {

using engine::Key;

constexpr double kWalkSeconds = 0.8;
constexpr int kStickFrames = 40;

// The model-stepping button that steps by `by`.
engine::Button* StepButton(engine::World& world, int by) {
  // Both directions call the same method, so only the callback's argument tells the forward button
  // from the back one.
  for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
    if (!button->IsInteractable()) continue;
    for (const engine::CallbackEntry& entry : button->onClick.entries)
      if (entry.method == "setCharacter" && engine::FromValue<int>(entry.arg) == by) return button;
  }
  return nullptr;
}

// The centre of an on-screen control, when a press there reaches it.
template <class Control>
std::optional<engine::vec2> CentreOf(engine::World& world) {
  Control* control = world.FindObjectOfType<Control>();
  auto* rect = control ? control->template GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  for (engine::Canvas* canvas : engine::CanvasesInDrawOrder(world)) canvas->Layout();
  const auto corners = rect->WorldCorners();
  const engine::vec2 centre = engine::vec2(corners[0] + corners[2]) * 0.5f;
  engine::RectTransform* hit = engine::ElementAt(world, centre);
  // The topmost element may be a child of the control, so the walk up its parents accepts a hit on
  // any descendant.
  for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    if (&t->Owner() == &control->Owner()) return centre;
  return std::nullopt;
}

// False both when no such button is found and when it cannot be pressed yet; either way the step
// is tried again.
bool TapStep(engine::World& world, Hand& hand, int by) {
  engine::Button* button = StepButton(world, by);
  auto at = button ? TapPointOf(world, *button) : std::nullopt;
  if (at) hand.Tap(*at);
  return at.has_value();
}

}  // namespace

void WalkingBot::Act(engine::World& world, Hand& hand) {
  if (outcome_) return;
  // The death key is the last step, so from here on the bot only watches.
  if (pressedAt_ >= 0) return AwaitReload(world);
  if (!world.FindObjectOfType<game::WalkingOrc>()) return;
  const double now = engine::Time::TimeSinceStart();
  // The fade-in is timed from the first call that finds a monster; -1 means none has been seen.
  if (firstSeen_ < 0) firstSeen_ = now;
  if (now - firstSeen_ < kFadeInSeconds) return;
  // The step number moves on only after success, so a missing control holds back the steps behind
  // it.
  if (Try(step_, world, hand)) ++step_;
}

bool WalkingBot::Try(int step, engine::World& world, Hand& hand) {
  switch (step) {
    case 0: hand.PressKey(Key::RightArrow, kWalkSeconds); return true;
    case 1: hand.PressKey(Key::UpArrow, kWalkSeconds); return true;
    case 2: hand.PressKey(Key::LeftArrow, kWalkSeconds); return true;
    case 3: hand.PressKey(Key::DownArrow, kWalkSeconds); return true;
    case 4: hand.PressKey(Key::LeftControl); return true;
    case 5: hand.PressKey(Key::Space); return true;
    case 6: {
      auto centre = CentreOf<engine::VirtualStick>(world);
      if (centre) hand.Drag(*centre, *centre + engine::vec2(120, 120), kStickFrames);
      return centre.has_value();
    }
    case 7: {
      auto centre = CentreOf<engine::VirtualButton>(world);
      if (centre) hand.Tap(*centre);
      return centre.has_value();
    }
    // Forward once, back past the first model to the last, forward past the last to the first.
    case 8: return TapStep(world, hand, 1);
    case 9: return TapStep(world, hand, -1);
    case 10: return TapStep(world, hand, -1);
    case 11: return TapStep(world, hand, 1);
    case 12: {
      hand.PressKey(Key::M);
      // The monster is remembered before the key takes effect, so that AwaitReload can tell it
      // from the one in the reloaded scene.
      dying_ = world.FindObjectOfType<game::WalkingOrc>();
      pressedAt_ = engine::Time::TimeSinceStart();
      return true;
    }
    default: return false;
  }
}

void WalkingBot::AwaitReload(engine::World& world) {
  // The hand is free again once the key is up, a frame after the death should have begun.
  if (dying_ && !dying_->dead) {
    outcome_ = LevelOutcome::Lost;
    return;
  }
  game::WalkingOrc* fresh = world.FindObjectOfType<game::WalkingOrc>();
  // While the old monster is still there, a search could find it and end the wait at once, so both
  // conditions must clear. Until they do, the outcome stays empty.
  if (dying_ || !fresh) return;
  const double took = engine::Time::TimeSinceStart() - pressedAt_;
  // With 1.8 s and a slack of 0.1 s, a reload after 1.85 s is Won, while 1.7 s or 2 s is Lost.
  outcome_ = took >= kReloadSeconds && took <= kReloadSeconds + kReloadSlack ? LevelOutcome::Won : LevelOutcome::Lost;
}

}  // namespace game_app
