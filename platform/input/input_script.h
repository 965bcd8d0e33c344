#pragma once

#include "platform/input/input_event.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A recorded or written run of input: a JSON list of events at times in seconds of real time
// since the start, for tests, replays and autoplay bots. Each event is one of
//   {"t": 1.25, "pointer": "down", "x": 540, "y": 900}   ("down", "up" or "move"; pixels from
//                                                          the bottom-left; an "up" without x
//                                                          and y stays where the pointer is;
//                                                          optional "button": 0, 1 or 2)
//   {"t": 2.0, "key": "W", "down": true}                  (a key name as in key.h)
// Events of the same time keep the order of the file.
class InputScript {
 public:
  // None when the text has faults; every fault is added to `errors`, prefixed with `where`
  // and the event's index.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view where,
                                          std::vector<std::string>& errors);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  // Appends the events due by `time` that have not been handed out yet.
  void TakeDue(double time, std::vector<InputEvent>& out);
  bool Finished() const { return next_ >= events_.size(); }
  size_t EventCount() const { return events_.size(); }
  // The time of the last event.
  double Duration() const { return events_.empty() ? 0.0 : events_.back().time; }

 private:
  struct Timed {
    double time;
    InputEvent event;
    bool keepsPosition;  // a pointer "up" written without x and y
  };
  std::vector<Timed> events_;
  size_t next_ = 0;
};

}  // namespace engine
