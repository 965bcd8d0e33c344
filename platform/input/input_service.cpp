/*
 * Keeps the per-frame state of keys, pointer, axes and on-screen controls, and answers queries
 * from it. InstallInput registers a callback that runs Update at the input step; Update clears the
 * last frame's changes, gathers script and pushed events, applies them and then moves the smoothed
 * axes. On-screen controls must write their state after that, because Update resets whatever lasts
 * one frame. Queries combine these sources when asked.
 */
#include "platform/input/input_service.h"

#include "platform/app/log.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct AxisKeys {
  Key positive[2];
  Key negative[2];
};
// Indexed by InputAxis, so the rows must keep the order of that enum.
constexpr AxisKeys kAxisKeys[] = {
    {{Key::RightArrow, Key::D}, {Key::LeftArrow, Key::A}},  // Horizontal
    {{Key::UpArrow, Key::W}, {Key::DownArrow, Key::S}},     // Vertical
};

float MoveTowards(float value, float target, float step) {
  // Landing on the target when it is within one step keeps the value from overshooting and
  // swinging around it.
  if (std::abs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace

std::optional<InputAxis> AxisFromName(std::string_view name) {
  if (name == "Horizontal") return InputAxis::Horizontal;
  if (name == "Vertical") return InputAxis::Vertical;
  return std::nullopt;
}

std::optional<InputButton> ButtonFromName(std::string_view name) {
  if (name == "Fire1") return InputButton::Fire1;
  if (name == "Jump") return InputButton::Jump;
  return std::nullopt;
}

void InputService::Update(double realTime, float unscaledDelta, vec2 screen) {
  for (auto& k : keys_) k.wentDown = k.wentUp = false;
  for (auto& p : pointer_) p.wentDown = p.wentUp = false;
  for (auto& b : heldButtons_) b.wentDown = b.wentUp = false;
  drivenAxes_ = {0, 0};
  pointerClaimed_ = false;

  frameEvents_.clear();
  if (script_) script_->TakeDue(realTime, screen, frameEvents_);
  frameEvents_.insert(frameEvents_.end(), pushed_.begin(), pushed_.end());
  pushed_.clear();
  for (const InputEvent& e : frameEvents_) Apply(e);

  // At 0.1 s per frame the step is 0.3, so a held key takes the axis through 0.3, 0.6 and 0.9 to
  // 1. A negative step would move away from the target, hence the lower bound of 0.
  const float step = kAxisSpeed * std::max(unscaledDelta, 0.0f);
  for (size_t i = 0; i < axes_.size(); ++i) {
    const float target = KeysAxis(static_cast<InputAxis>(i));
    float& value = axes_[i];
    // Reversing snaps through 0 rather than gliding back across it.
    if (target * value < 0) value = 0;
    value = MoveTowards(value, target, step);
  }
}

// A change is recorded only when the state flips, so a repeated down while held gives no second
// went-down and a stray up gives no went-up. Clearing the flags is left to Update.
void InputService::Press(Switch& s, bool down) {
  if (down) {
    if (!s.held) s.wentDown = true;
    s.held = true;
  } else {
    if (s.held) s.wentUp = true;
    s.held = false;
  }
}

void InputService::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      if (Index(e.key) < keys_.size()) Press(keys_[Index(e.key)], e.kind == InputEvent::Kind::KeyDown);
      return;
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp:
      if (e.button >= 0 && e.button < kPointerButtons)
        Press(pointer_[static_cast<size_t>(e.button)], e.kind == InputEvent::Kind::PointerDown);
      pointerPosition_ = e.position;
      if (e.kind == InputEvent::Kind::PointerDown && e.button == 0) pointerDownPosition_ = e.position;
      return;
    case InputEvent::Kind::PointerMove:
      pointerPosition_ = e.position;
      return;
  }
}

const InputService::Switch& InputService::Pointer(int button) const {
  static const Switch released;
  return button >= 0 && button < kPointerButtons ? pointer_[static_cast<size_t>(button)] : released;
}

float InputService::KeysAxis(InputAxis axis) const {
  const AxisKeys& k = kAxisKeys[static_cast<size_t>(axis)];
  const bool positive = KeyHeld(k.positive[0]) || KeyHeld(k.positive[1]);
  const bool negative = KeyHeld(k.negative[0]) || KeyHeld(k.negative[1]);
  // Opposite keys held together cancel to 0, in which case AxisRaw falls back to the driven value.
  return static_cast<float>(positive) - static_cast<float>(negative);
}

float InputService::Axis(InputAxis axis) const {
  const float keys = axes_[static_cast<size_t>(axis)];
  const float driven = drivenAxes_[static_cast<size_t>(axis)];
  // A tie goes to the keys; driven -0.8 against keys 0.5 gives -0.8.
  return std::abs(driven) > std::abs(keys) ? driven : keys;
}

float InputService::AxisRaw(InputAxis axis) const {
  const float keys = KeysAxis(axis);
  return keys != 0 ? keys : drivenAxes_[static_cast<size_t>(axis)];
}

void InputService::DriveAxis(InputAxis axis, float value) {
  // A NaN would pass through clamp and come out of AxisRaw, so non-finite values become 0 first.
  drivenAxes_[static_cast<size_t>(axis)] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// Going through Press lets a control repeat the same held value every frame and still cause only
// one change.
void InputService::HoldButton(InputButton button, bool held) { Press(heldButtons_[static_cast<size_t>(button)], held); }

const InputService::Switch& InputService::Held(InputButton button) const {
  return heldButtons_[static_cast<size_t>(button)];
}

// "Fire1" counts the primary pointer only while no on-screen control has its press, so a touch
// on the stick or a menu button is not also an attack.
bool InputService::ButtonHeld(InputButton button) const {
  if (button == InputButton::Jump) return KeyHeld(Key::Space) || Held(button).held;
  return KeyHeld(Key::LeftControl) || (PointerHeld(0) && !pointerClaimed_) || Held(button).held;
}

bool InputService::ButtonWentDown(InputButton button) const {
  if (button == InputButton::Jump) return KeyWentDown(Key::Space) || Held(button).wentDown;
  return KeyWentDown(Key::LeftControl) || (PointerWentDown(0) && !pointerClaimed_) || Held(button).wentDown;
}

bool InputService::ButtonWentUp(InputButton button) const {
  if (button == InputButton::Jump) return KeyWentUp(Key::Space) || Held(button).wentUp;
  return KeyWentUp(Key::LeftControl) || (PointerWentUp(0) && !pointerClaimed_) || Held(button).wentUp;
}

void InputService::ReportUnknownName(std::string_view kind, std::string_view name) const {
  // The kind is part of the id, so the same name asked for as a key and as a button is logged once
  // for each.
  std::string id = std::string(kind) + ":" + std::string(name);
  if (!reportedNames_.insert(std::move(id)).second) return;
  Log::Error("Input: unknown {} '{}'", kind, name);
}

InputService& InstallInput(Engine& engine, std::optional<InputScript> script) {
  InputService& input = engine.AddService(std::make_unique<InputService>());
  if (script) input.SetScript(std::move(*script));
  // The callback holds references to the engine and the service, so both must live as long as it
  // can run. The screen size is read anew each frame, so a resize reaches the script's scaling.
  engine.Slots().readInput.Add([&engine, &input] {
    const Clock& clock = engine.GetClock();
    input.Update(clock.RealTimeSinceStart(), clock.UnscaledDeltaTime(), vec2(Screen::Size()));
  });
  return input;
}

}  // namespace engine
