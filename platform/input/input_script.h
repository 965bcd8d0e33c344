#pragma once

#include "platform/input/input_event.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A recorded or written run of input: timed events, for tests, replays and autoplay bots, in
// pixels of the screen it was made for and scaled to the screen it plays on. The format is at
// the end of this file.
class InputScript {
 public:
  // The screen a script is made for unless it says otherwise: a portrait phone, as headless.
  static constexpr vec2 kDefaultScreen{1080, 1920};

  // None when the text has faults; every fault is added to `errors`, prefixed with `where`
  // and the event's index.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view where,
                                          std::vector<std::string>& errors);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  // Appends the events due by `time` that have not been handed out yet, their positions
  // scaled from the script's screen to `screen` (pixels, both sides above 0).
  void TakeDue(double time, vec2 screen, std::vector<InputEvent>& out);
  bool Finished() const { return next_ >= events_.size(); }
  size_t EventCount() const { return events_.size(); }
  // The time of the last event.
  double Duration() const { return events_.empty() ? 0.0 : events_.back().time; }
  // The screen the positions are in.
  vec2 ScreenSize() const { return screen_; }

 private:
  struct Timed {
    double time;
    InputEvent event;
    bool keepsPosition;  // a pointer "up" written without x and y
  };
  std::vector<Timed> events_;
  size_t next_ = 0;
  vec2 screen_ = kDefaultScreen;
};

}  // namespace engine

// Format. A script is a JSON list of events, or an object that also names the screen size
// (width, height in pixels) its positions were made for:
//   [event, ...]                                          (made for 1080 x 1920)
//   {"screen": [540, 960], "events": [event, ...]}
// Each event is one of
//   {"t": 1.25, "pointer": "down", "x": 540, "y": 900}   ("down", "up" or "move"; pixels from
//                                                          the bottom-left; an "up" without x
//                                                          and y stays where the pointer is;
//                                                          optional "button": 0, 1 or 2)
//   {"t": 2.0, "key": "W", "down": true}                  (a key name as in key.h)
// "t" is seconds of real time since the start. Events of the same time keep the order of the
// file. Positions are scaled, each axis by itself, from the script's screen to the screen it
// plays on (headless 1080 x 1920, a screenshot's 540 x 960, a window as it is sized now), so
// one script taps the same place on every screen of the same shape.
