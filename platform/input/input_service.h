#pragma once

#include "platform/input/input_event.h"
#include "platform/input/input_script.h"
#include "platform/loop/engine.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named axes and buttons the game reads.
enum class InputAxis { Horizontal, Vertical };
enum class InputButton { Fire1, Jump };

std::optional<InputAxis> AxisFromName(std::string_view name);
std::optional<InputButton> ButtonFromName(std::string_view name);

// The state of pointer and keys for the current frame, derived once at the frame's input step
// from the events of its sources: the window (and bots) push events, an input script hands out
// the ones that are due. Went-down and went-up hold for exactly the frame of the change; a press
// and release inside one frame shows both, and the key is not held afterwards.
class InputService final : public EngineService {
 public:
  static constexpr int kPointerButtons = 3;
  // Axes move toward the pressed value, and back to 0, at this many units per second.
  static constexpr float kAxisSpeed = 3.0f;

  // Applied at the next input step, after the script's events of that step.
  void Push(const InputEvent& event) { pushed_.push_back(event); }
  void SetScript(InputScript script) { script_ = std::move(script); }
  const InputScript* Script() const { return script_ ? &*script_ : nullptr; }

  // Frame step 1. `realTime` is the real time since start, which scripts are timed in;
  // `unscaledDelta` moves the axes, so they also work while the game is paused; a script's
  // positions are scaled to `screen` (pixels).
  void Update(double realTime, float unscaledDelta, vec2 screen);

  bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
  bool KeyWentDown(Key key) const { return keys_[Index(key)].wentDown; }
  bool KeyWentUp(Key key) const { return keys_[Index(key)].wentUp; }

  // Buttons outside 0..2 are never pressed.
  bool PointerHeld(int button = 0) const { return Pointer(button).held; }
  bool PointerWentDown(int button = 0) const { return Pointer(button).wentDown; }
  bool PointerWentUp(int button = 0) const { return Pointer(button).wentUp; }
  // Screen pixels, origin bottom-left.
  vec2 PointerPosition() const { return pointerPosition_; }
  // Where the primary pointer last went down; differs from PointerPosition when it went down
  // and moved on within one frame.
  vec2 PointerDownPosition() const { return pointerDownPosition_; }

  // Smoothed, in [-1, 1]; a driven value is not smoothed.
  float Axis(InputAxis axis) const;
  // -1, 0 or 1 from the keys held now, or the driven value while no key is held.
  float AxisRaw(InputAxis axis) const;
  bool ButtonHeld(InputButton button) const;
  bool ButtonWentDown(InputButton button) const;
  bool ButtonWentUp(InputButton button) const;

  // On-screen controls (a stick, a held button) drive the named axes and buttons, as a pad's
  // stick would. Applied at once, so a control stepped right after the input step counts in the
  // same frame. A driven axis lasts for the frame it was driven in and is read in place of the
  // keys when it is the stronger of the two; a button stays held until it is let go here.
  void DriveAxis(InputAxis axis, float value);  // [Limits: -1 <= value <= 1], held there
  void HoldButton(InputButton button, bool held);
  // The primary pointer's press of this frame went down on an on-screen control, so it is the
  // control's and not a "Fire1" press. Lasts for the frame; the control claims it every frame.
  void ClaimPointer() { pointerClaimed_ = true; }

  // Logs an unknown key, axis or button name the first time it is asked for, so a typo in a
  // scene shows once instead of every frame.
  void ReportUnknownName(std::string_view kind, std::string_view name) const;

 private:
  struct Switch {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  const Switch& Pointer(int button) const;
  const Switch& Held(InputButton button) const;
  float KeysAxis(InputAxis axis) const;
  void Apply(const InputEvent& event);
  static void Press(Switch& s, bool down);

  std::array<Switch, kKeyCount> keys_{};
  std::array<Switch, kPointerButtons> pointer_{};
  vec2 pointerPosition_{0, 0};
  vec2 pointerDownPosition_{0, 0};
  std::array<float, 2> axes_{0, 0};
  std::array<float, 2> drivenAxes_{0, 0};
  std::array<Switch, 2> heldButtons_{};
  bool pointerClaimed_ = false;
  std::optional<InputScript> script_;
  std::vector<InputEvent> pushed_;
  std::vector<InputEvent> frameEvents_;  // reused between frames
  mutable std::set<std::string, std::less<>> reportedNames_;
};

// Adds an input service to the engine, read at each frame's input step, with the script as
// one of its sources when given.
InputService& InstallInput(Engine& engine, std::optional<InputScript> script = std::nullopt);

}  // namespace engine
