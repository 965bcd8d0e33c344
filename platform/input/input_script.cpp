/*
 * Reads a timed run of input from JSON and plays it back frame by frame. Load turns a file into
 * text for Parse, which checks each event through an EventReader, sorts the accepted ones by time
 * and fills in positions that were left out. Event faults are collected rather than stopping at
 * the first, and one faulty event rejects the whole script. TakeDue then walks the sorted list
 * with a cursor that only moves forward, so each event is handed out once.
 */
#include "platform/input/input_script.h"

#include "platform/core/json_text.h"
#include "platform/core/schema.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

// A frame's real time is a running sum of frame times; an event written for 1.25 s belongs to
// the frame whose sum lands a hair below it.
constexpr double kTimeTolerance = 1e-6;
// Far beyond any display; keeps the scale of positions finite.
constexpr long long kMaxScreenSide = 100000;

// Reading state for one event of the list. It refers to the caller's JSON and error list, so both
// must outlive it. The ok flag turns false at the first fault and stays so, which lets reading go
// on and still reject the event at the end.
struct EventReader {
  const Json& json;
  std::string prefix;
  std::vector<std::string>& errors;
  bool ok = true;

  void Fault(const std::string& message) {
    errors.push_back(prefix + message);
    ok = false;
  }
  std::optional<double> Number(const char* name, bool required) {
    auto it = json.find(name);
    if (it == json.end()) {
      if (required) Fault(std::string("\"") + name + "\" is missing");
      return std::nullopt;
    }
    // The bound keeps every value a float can hold, and a typo'd exponent out.
    if (!it->is_number() || !(std::abs(it->get<double>()) <= 1e9)) {
      Fault(std::string("\"") + name + "\" must be a number within 1e9, got " + it->dump());
      return std::nullopt;
    }
    return it->get<double>();
  }
};

// The caller has checked that "pointer" exists, which the const lookup below relies on. After a
// bad position or button an event is still returned; the fault shows in r.ok, which Parse tests as
// well.
std::optional<InputEvent> ReadPointer(EventReader& r, bool& keepsPosition) {
  const Json& kind = r.json["pointer"];
  const std::string k = kind.is_string() ? kind.get<std::string>() : "";
  if (k != "down" && k != "up" && k != "move") {
    r.Fault("\"pointer\" must be \"down\", \"up\" or \"move\", got " + kind.dump());
    return std::nullopt;
  }
  InputEvent e;
  e.kind = k == "down" ? InputEvent::Kind::PointerDown
           : k == "up" ? InputEvent::Kind::PointerUp
                       : InputEvent::Kind::PointerMove;
  // Only an "up" lacking both coordinates may leave them out. An "up" with x alone takes the
  // required path and is faulted for the missing y.
  const bool optionalPosition = k == "up" && !r.json.contains("x") && !r.json.contains("y");
  keepsPosition = optionalPosition;
  if (!optionalPosition) {
    const auto x = r.Number("x", true);
    const auto y = r.Number("y", true);
    if (x && y) e.position = vec2(static_cast<float>(*x), static_cast<float>(*y));
  }
  if (auto it = r.json.find("button"); it != r.json.end()) {
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 2)
      r.Fault("\"button\" must be 0, 1 or 2, got " + it->dump());
    else e.button = it->get<int>();
  }
  return e;
}

// Both members are checked before returning, so an event with a misspelled key and no "down"
// reports two faults at once.
std::optional<InputEvent> ReadKey(EventReader& r) {
  const Json& name = r.json["key"];
  const std::optional<Key> key = KeyFromName(name.is_string() ? name.get<std::string>() : std::string());
  const auto down = r.json.find("down");
  const bool hasDown = down != r.json.end() && down->is_boolean();
  if (!key) r.Fault("unknown key " + name.dump());
  if (!hasDown)
    r.Fault(down == r.json.end() ? std::string("\"down\" is missing") : "\"down\" must be true or false, got " + down->dump());
  if (!key || !hasDown) return std::nullopt;
  return down->get<bool>() ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
}

// The object form: {"screen": [w, h], "events": [...]}. False, with the faults in `errors`,
// when it is not of that form.
bool ReadScreenAndEvents(const Json& json, const std::string& place, std::vector<std::string>& errors, vec2& screen,
                         const Json*& events) {
  // The list may already hold faults from elsewhere, so success is judged by whether it grew, not
  // by whether it is empty.
  const size_t before = errors.size();
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "screen" && it.key() != "events")
      errors.push_back(place + ": unknown member \"" + it.key() + "\" (a script has \"screen\" and \"events\")");
  if (const auto it = json.find("screen"); it != json.end()) {
    auto side = [](const Json& j) { return j.is_number_integer() && j.get<long long>() > 0 && j.get<long long>() <= kMaxScreenSide; };
    if (!it->is_array() || it->size() != 2 || !side((*it)[0]) || !side((*it)[1]))
      errors.push_back(place + ": \"screen\" must be [width, height] in whole pixels from 1 to " +
                       std::to_string(kMaxScreenSide) + ", got " + it->dump());
    else screen = vec2(static_cast<float>((*it)[0].get<long long>()), static_cast<float>((*it)[1].get<long long>()));
  }
  const auto list = json.find("events");
  if (list == json.end()) errors.push_back(place + ": \"events\" is missing");
  else if (!list->is_array()) errors.push_back(place + ": \"events\" must be a list [...], got " + std::string(list->type_name()));
  else events = &*list;
  return errors.size() == before;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view where,
                                              std::vector<std::string>& errors) {
  const std::string place(where);
  std::string why;
  const std::optional<Json> parsed = ParseJson(text, why);
  if (!parsed) {
    errors.push_back(place + ": not valid JSON: " + why);
    return std::nullopt;
  }
  InputScript script;
  // Points into parsed, either at the whole document or at its "events" member, so parsed must
  // stay alive and unchanged while the events are read.
  const Json* list = &*parsed;
  if (parsed->is_object()) {
    if (!ReadScreenAndEvents(*parsed, place, errors, script.screen_, list)) return std::nullopt;
  } else if (!parsed->is_array()) {
    errors.push_back(place + ": expected a list of events [...] or {\"screen\": [w, h], \"events\": [...]}, got " +
                     std::string(parsed->type_name()));
    return std::nullopt;
  }
  const Json& json = *list;

  bool ok = true;
  for (size_t i = 0; i < json.size(); ++i) {
    EventReader r{json[i], place + ": event " + std::to_string(i) + ": ", errors};
    if (!r.json.is_object()) {
      r.Fault("expected an object {...}, got " + r.json.dump());
      ok = false;
      continue;
    }
    for (auto it = r.json.begin(); it != r.json.end(); ++it) {
      static constexpr std::string_view kKnown[] = {"t", "pointer", "x", "y", "button", "key", "down"};
      if (std::find(std::begin(kKnown), std::end(kKnown), it.key()) == std::end(kKnown))
        r.Fault("unknown member \"" + it.key() + "\"");
    }
    const auto time = r.Number("t", true);
    if (time && *time < 0) r.Fault("\"t\" must not be negative");
    std::optional<InputEvent> event;
    bool keeps = false;
    const bool pointer = r.json.contains("pointer"), key = r.json.contains("key");
    // Equal flags mean that both members or neither are present; event then stays empty.
    if (pointer == key) r.Fault("needs exactly one of \"pointer\" and \"key\"");
    else if (pointer) event = ReadPointer(r, keeps);
    else event = ReadKey(r);
    if (!r.ok || !event || !time) {
      ok = false;
      continue;
    }
    script.events_.push_back({*time, *event, keeps});
  }
  if (!ok) return std::nullopt;

  // Fault indexes refer to the order of the file, so sorting waits until all events are read.
  // TakeDue stops at the first event not yet due and Duration reads the last one, so both need
  // ascending times.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Timed& a, const Timed& b) { return a.time < b.time; });
  // Only now is it known where the pointer is when a position-less "up" comes.
  vec2 at{0, 0};
  // A "down" at (540, 900) followed by an "up" without x and y puts the "up" at (540, 900); with
  // no pointer event before it, the "up" lands at (0, 0). Key events leave the position alone
  // because theirs is only a filler.
  for (Timed& t : script.events_) {
    const bool pointerEvent = t.event.kind != InputEvent::Kind::KeyDown && t.event.kind != InputEvent::Kind::KeyUp;
    if (t.keepsPosition) t.event.position = at;
    if (pointerEvent) at = t.event.position;
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::error_code ec;
  // The error_code overload keeps a failed lookup from throwing; it then yields false, and opening
  // the file decides.
  if (std::filesystem::is_directory(file, ec)) {
    errors.push_back(file.string() + ": is a folder, not an input script");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // Inserting the buffer catches a failed read (the stream buffer throws on one) and sets failbit.
  if (in) text << in.rdbuf();
  if (!in || text.bad()) {
    errors.push_back(file.string() + ": cannot be read");
    return std::nullopt;
  }
  return Parse(text.str(), file.string(), errors);
}

void InputScript::TakeDue(double time, vec2 screen, std::vector<InputEvent>& out) {
  // On a 540 x 960 screen a script made for 1080 x 1920 gets a scale of 0.5 per axis, so (540,
  // 900) becomes (270, 450). The stored event stays unscaled, since the screen may differ at the
  // next call.
  const vec2 scale = screen / screen_;
  while (next_ < events_.size() && events_[next_].time <= time + kTimeTolerance) {
    InputEvent e = events_[next_++].event;
    e.position *= scale;
    out.push_back(e);
  }
}

}  // namespace engine
