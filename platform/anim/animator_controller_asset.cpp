/*
 * Turns a controller's JSON into an AnimatorControllerAsset and answers lookups and samples on the
 * result. FromJson reads parameters, then states, then transitions, because transitions and their
 * conditions store indices looked up by name among what was added before. Each reader fills a
 * local value and hands it to its parent at the very end, so an element given up midway leaves
 * nothing behind. Faults gather in the ReadContext while reading goes on, so one pass can report
 * several. AddState sorts events and keys by time, and Track::Sample's binary search relies on
 * that.
 */
#include "platform/anim/animator_controller_asset.h"

#include <algorithm>
#include <initializer_list>

namespace engine {
namespace {

// Reserved word of the file format: a transition from it keeps `from` at -1, and ReadState refuses
// it as a state name so the two cannot be confused.
constexpr std::string_view kAnyState = "any";

// Member-by-member reading of one JSON object with faults that name the member.
class Members {
 public:
  // Keeps references only, so the object and the context must outlive it. An unknown member is a
  // fault but leaves Ok() true, so the known ones are still read; only a value that is no object
  // turns every later lookup off.
  Members(const Json& object, ReadContext& ctx, std::initializer_list<std::string_view> known)
      : object_(object), ctx_(ctx) {
    if (!object.is_object()) {
      ctx.Fault("expected an object {...}, got " + detail::Shown(object));
      ok_ = false;
      return;
    }
    for (auto it = object.begin(); it != object.end(); ++it)
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        ctx.Fault("unknown member '" + it.key() + "'");
  }
  bool Ok() const { return ok_; }
  bool Has(std::string_view key) const { return ok_ && object_.contains(key); }
  // Asks Has first, so the lookup in the const object is made only for a key that exists.
  const Json* Get(std::string_view key) const {
    return Has(key) ? &object_[std::string(key)] : nullptr;
  }

  template <class T>
  void Read(std::string_view key, T& out) const {
    // An absent member leaves `out` untouched, which is how the defaults in the asset's structs
    // survive. The push and pop put the member's name into the place of a fault raised by the
    // field's reader, so they must stay paired.
    if (const Json* j = Get(key)) {
      ctx_.Push(std::string(key));
      FieldTypeOf<T>().read(&out, *j, ctx_);
      ctx_.Pop();
    }
  }
  std::string Text(std::string_view key, bool required) const {
    std::string out;
    if (!Has(key)) {
      if (required && ok_) ctx_.Fault("missing member '" + std::string(key) + "'");
      return out;
    }
    Read(key, out);
    return out;
  }

 private:
  const Json& object_;
  ReadContext& ctx_;
  bool ok_ = true;
};

// Calls `each` for every element of the named list member, with the element's place pushed.
template <class F>
void ForEachIn(const Members& m, std::string_view key, ReadContext& ctx, F each) {
  // An absent list is no fault here; a caller that needs one, such as ReadTrack, tests for it
  // itself. A fault in the third state is placed under "states", then "[2]".
  const Json* list = m.Get(key);
  if (!list) return;
  ctx.Push(std::string(key));
  if (!list->is_array()) {
    ctx.Fault("expected a list, got " + detail::Shown(*list));
  } else {
    for (size_t i = 0; i < list->size(); ++i) {
      ctx.Push("[" + std::to_string(i) + "]");
      each((*list)[i]);
      ctx.Pop();
    }
  }
  ctx.Pop();
}

void ReadParameter(AnimatorControllerAsset& asset, const Json& j, ReadContext& ctx) {
  Members m(j, ctx, {"name", "type", "default"});
  if (!m.Ok()) return;
  AnimatorControllerAsset::Parameter p;
  p.name = m.Text("name", true);
  const std::string type = m.Text("type", true);
  // The default is read only once the type is known, since each type keeps it in a field of its
  // own.
  if (type == "float") {
    p.type = AnimatorControllerAsset::ParameterType::Float;
    m.Read("default", p.defaultFloat);
  } else if (type == "bool") {
    p.type = AnimatorControllerAsset::ParameterType::Bool;
    m.Read("default", p.defaultBool);
  } else if (type == "trigger") {
    p.type = AnimatorControllerAsset::ParameterType::Trigger;
    if (m.Has("default")) ctx.Fault("a trigger has no default; it starts unset");
  } else if (!type.empty()) {
    // The parameter is still added, as a Float, so conditions that name it do not also fault for
    // an unknown name.
    ctx.Fault("type '" + type + "' is not one of float, bool, trigger");
  }
  if (p.name.empty()) return;
  if (asset.FindParameter(p.name) >= 0) return ctx.Fault("parameter '" + p.name + "' is listed twice");
  asset.AddParameter(std::move(p));
}

using Property = AnimatorControllerAsset::TrackProperty;

struct PropertyName {
  Property property;
  std::string_view name;
};
// Used both ways: ReadTrack goes from name to property and Description back again. A new
// TrackProperty needs a row here, or files cannot name it and its description has an empty name.
constexpr PropertyName kProperties[] = {
    {Property::LocalPosition, "localPosition"}, {Property::LocalScale, "localScale"},
    {Property::CanvasGroupAlpha, "canvasGroupAlpha"}, {Property::ColorAlpha, "colorAlpha"},
    {Property::Active, "active"},
};

// A track's target path: child names joined by '/', none of them empty.
bool TargetPathOk(std::string_view path) {
  if (path.empty()) return true;
  size_t start = 0;
  // Each round checks one name. "Content/Icon" finds the slash at 7, goes on from 8, finds no more
  // and passes. "/A" and "A//B" fail because a slash sits where a name should start; "A/" fails
  // because the start reaches the end of the text.
  while (true) {
    const size_t slash = path.find('/', start);
    if (slash == start || start == path.size()) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

void ReadKey(AnimatorControllerAsset::Track& track, const AnimatorControllerAsset::State& s, const Json& j,
             ReadContext& ctx) {
  Members m(j, ctx, {"time", "value"});
  if (!m.Ok()) return;
  AnimatorControllerAsset::Key key;
  if (!m.Has("time")) ctx.Fault("missing member 'time'");
  m.Read("time", key.time);
  if (key.time < 0 || key.time > s.length)
    ctx.Fault("time " + detail::Shown(key.time) + " is outside the state's length " + detail::Shown(s.length));
  if (!m.Has("value")) return ctx.Fault("missing member 'value'");
  // Counted after the time check, so only an unreadable value keeps the key out here. A key with a
  // bad time is still appended, but its fault makes ReadTrack drop the whole track.
  const size_t before = ctx.Faults().size();
  switch (track.property) {
    case Property::LocalPosition:
    case Property::LocalScale: m.Read("value", key.value); break;
    case Property::CanvasGroupAlpha:
    case Property::ColorAlpha: m.Read("value", key.value.x); break;
    case Property::Active: {
      bool on = false;
      m.Read("value", on);
      key.value.x = on ? 1.0f : 0.0f;
      break;
    }
  }
  if (ctx.Faults().size() == before) track.keys.push_back(key);
}

void ReadTrack(AnimatorControllerAsset::State& s, const Json& j, ReadContext& ctx) {
  Members m(j, ctx, {"target", "property", "keys"});
  if (!m.Ok()) return;
  AnimatorControllerAsset::Track track;
  track.target = m.Text("target", false);
  if (!TargetPathOk(track.target))
    ctx.Fault("target '" + track.target + "' is not a path of child names such as \"Content/Icon\"");
  const std::string property = m.Text("property", true);
  const auto* known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                   [&](const PropertyName& p) { return p.name == property; });
  if (known == std::end(kProperties)) {
    if (!property.empty())
      ctx.Fault("property '" + property + "' is not one of localPosition, localScale, canvasGroupAlpha, colorAlpha, active");
    return;
  }
  track.property = known->property;
  const Json* keys = m.Get("keys");
  // A member that is present but not a list gets past this test and is faulted by ForEachIn, so it
  // is reported once.
  if (!keys || (keys->is_array() && keys->empty())) return ctx.Fault("a track needs at least one key");
  const size_t before = ctx.Faults().size();
  ForEachIn(m, "keys", ctx, [&](const Json& k) { ReadKey(track, s, k, ctx); });
  // One bad key rejects the track, since the remaining keys alone would describe a different
  // motion.
  if (ctx.Faults().size() != before) return;
  // Looks only at tracks added before this one, so the first of two stays and the second is
  // reported.
  if (s.FindTrack(track.target, track.property))
    return ctx.Fault("'" + property + "' of target '" + track.target + "' has two tracks in this state");
  s.tracks.push_back(std::move(track));
}

void ReadState(AnimatorControllerAsset& asset, const Json& j, ReadContext& ctx) {
  Members m(j, ctx, {"name", "length", "loop", "speed", "events", "tracks"});
  if (!m.Ok()) return;
  AnimatorControllerAsset::State s;
  s.name = m.Text("name", true);
  // Read before events and tracks, because their times are checked against it.
  m.Read("length", s.length);
  m.Read("loop", s.loop);
  m.Read("speed", s.speed);
  // A negative length or speed is reported without dropping the state; otherwise each transition
  // naming it would fault as well.
  if (s.length < 0) ctx.Fault("length must not be negative");
  if (s.speed < 0) ctx.Fault("speed must not be negative");
  ForEachIn(m, "events", ctx, [&](const Json& e) {
    Members em(e, ctx, {"time", "method"});
    if (!em.Ok()) return;
    AnimatorControllerAsset::Event ev;
    if (!em.Has("time")) ctx.Fault("missing member 'time'");
    em.Read("time", ev.time);
    ev.method = em.Text("method", true);
    if (ev.time < 0 || ev.time > s.length)
      ctx.Fault("time " + detail::Shown(ev.time) + " is outside the state's length " + detail::Shown(s.length));
    s.events.push_back(std::move(ev));
  });
  ForEachIn(m, "tracks", ctx, [&](const Json& t) { ReadTrack(s, t, ctx); });
  // The name is judged last so that faults inside the events and tracks of a nameless or repeated
  // state are reported too.
  if (s.name.empty()) return;
  if (s.name == kAnyState) return ctx.Fault("'any' names every state in transitions; pick another state name");
  if (asset.FindState(s.name) >= 0) return ctx.Fault("state '" + s.name + "' is listed twice");
  asset.AddState(std::move(s));
}

void ReadCondition(const AnimatorControllerAsset& asset, AnimatorControllerAsset::Transition& t,
                   const Json& j, ReadContext& ctx) {
  using Mode = AnimatorControllerAsset::ConditionMode;
  using Type = AnimatorControllerAsset::ParameterType;
  Members m(j, ctx, {"parameter", "is", "above", "below", "equals"});
  if (!m.Ok()) return;
  const std::string name = m.Text("parameter", true);
  if (name.empty()) return;
  AnimatorControllerAsset::Condition c;
  c.parameter = asset.FindParameter(name);
  if (c.parameter < 0) return ctx.Fault("no parameter is named '" + name + "'");
  const Type type = asset.Parameters()[static_cast<size_t>(c.parameter)].type;
  // Counts the tests given, so that "above" together with "below" makes 2 and is refused. A range
  // takes two conditions on the same parameter.
  const int tests = int(m.Has("is")) + int(m.Has("above")) + int(m.Has("below")) + int(m.Has("equals"));
  if (type == Type::Trigger) {
    if (tests > 0) ctx.Fault("trigger '" + name + "' takes no test; the condition is that it is set");
    c.mode = Mode::Set;
  } else if (type == Type::Bool) {
    if (!m.Has("is") || tests != 1) return ctx.Fault("bool '" + name + "' needs exactly the test \"is\": true or false");
    bool is = true;
    m.Read("is", is);
    c.mode = is ? Mode::True : Mode::False;
  } else {
    if (tests != 1 || m.Has("is"))
      return ctx.Fault("float '" + name + "' needs exactly one test of \"above\", \"below\" or \"equals\"");
    // Exactly one of the three is present by now, so a float with neither "above" nor "below" must
    // have "equals".
    c.mode = m.Has("above") ? Mode::Greater : m.Has("below") ? Mode::Less : Mode::Equals;
    m.Read(c.mode == Mode::Greater ? "above" : c.mode == Mode::Less ? "below" : "equals", c.threshold);
  }
  t.conditions.push_back(c);
}

void ReadTransition(AnimatorControllerAsset& asset, const Json& j, ReadContext& ctx) {
  Members m(j, ctx, {"from", "to", "conditions", "exitTime", "duration", "toSelf"});
  if (!m.Ok()) return;
  AnimatorControllerAsset::Transition t;
  const std::string from = m.Text("from", true);
  const std::string to = m.Text("to", true);
  // Turns false when either end is missing or unknown. Reading carries on to report further
  // faults, but the transition is not added.
  bool ok = !from.empty() && !to.empty();
  if (!from.empty() && from != kAnyState) {
    t.from = asset.FindState(from);
    if (t.from < 0) ok = false, ctx.Fault("no state is named '" + from + "'");
  }
  if (!to.empty()) {
    // "any" is no valid target: ReadState never adds a state of that name, so the lookup fails.
    t.to = asset.FindState(to);
    if (t.to < 0) ok = false, ctx.Fault("no state is named '" + to + "'");
  }
  if (m.Has("exitTime")) {
    // Set by the member's presence and not its value, so an exitTime of 0 still counts as an exit
    // time.
    t.hasExitTime = true;
    m.Read("exitTime", t.exitTime);
    if (t.exitTime < 0) ctx.Fault("exitTime must not be negative");
  }
  m.Read("duration", t.duration);
  if (t.duration < 0) ctx.Fault("duration must not be negative");
  m.Read("toSelf", t.toSelf);
  ForEachIn(m, "conditions", ctx, [&](const Json& c) { ReadCondition(asset, t, c, ctx); });
  // Needed for the count below: with two conditions listed and one dropped by ReadCondition, 1
  // differs from 2 and the transition is left out.
  const Json* listed = m.Get("conditions");
  const bool hasConditions = listed && listed->is_array() && !listed->empty();
  if (!t.hasExitTime && !hasConditions && ok)
    ctx.Fault("a transition needs conditions or an exit time, or it would fire every frame");
  // A condition that could not be read would leave a transition that fires too freely.
  if (ok && t.conditions.size() == (hasConditions ? listed->size() : 0)) asset.AddTransition(std::move(t));
}

}  // namespace

// Returns an asset even when the file has faults, possibly an incomplete one, so the caller must
// look at the context to tell whether reading went well.
std::unique_ptr<AnimatorControllerAsset> AnimatorControllerAsset::FromJson(const Json& file, ReadContext& ctx) {
  auto asset = std::make_unique<AnimatorControllerAsset>();
  Members m(file, ctx, {"parameters", "states", "transitions", "defaultState"});
  if (!m.Ok()) return asset;
  ForEachIn(m, "parameters", ctx, [&](const Json& j) { ReadParameter(*asset, j, ctx); });
  ForEachIn(m, "states", ctx, [&](const Json& j) { ReadState(*asset, j, ctx); });
  ForEachIn(m, "transitions", ctx, [&](const Json& j) { ReadTransition(*asset, j, ctx); });
  if (asset->states_.empty()) ctx.Fault("a controller needs at least one state");
  // Optional: without it the index stays 0, the first state that was added.
  const std::string initial = m.Text("defaultState", false);
  if (!initial.empty()) {
    asset->defaultState_ = asset->FindState(initial);
    if (asset->defaultState_ < 0) {
      ctx.Push("defaultState");
      ctx.Fault("no state is named '" + initial + "'");
      ctx.Pop();
      // Undoes the -1 of the failed lookup, so DefaultState() does not hand out a negative index.
      asset->defaultState_ = 0;
    }
  }
  return asset;
}

int AnimatorControllerAsset::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorControllerAsset::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorControllerAsset::AddParameter(Parameter p) {
  // Appends without checking for a repeated name. Indices held by conditions stay right because
  // entries are never removed or reordered.
  parameters_.push_back(std::move(p));
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorControllerAsset::AddState(State s) {
  // The sorts are stable so that entries with equal times keep their given order. Of two keys at
  // 0.5, Sample returns the second from 0.5 on.
  std::stable_sort(s.events.begin(), s.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  for (Track& t : s.tracks)
    std::stable_sort(t.keys.begin(), t.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  states_.push_back(std::move(s));
  return static_cast<int>(states_.size()) - 1;
}

const AnimatorControllerAsset::Track* AnimatorControllerAsset::State::FindTrack(std::string_view target,
                                                                               TrackProperty property) const {
  for (const Track& t : tracks)
    if (t.property == property && t.target == target) return &t;
  return nullptr;
}

std::string AnimatorControllerAsset::Track::Description() const {
  std::string_view name;
  for (const PropertyName& p : kProperties)
    if (p.property == property) name = p.name;
  return std::string(name) + (target.empty() ? " on the controller's own object" : " on '" + target + "'");
}

vec3 AnimatorControllerAsset::Track::Sample(float time) const {
  if (keys.empty()) return vec3(0);
  // The first key after `time`; keys at the same time make a jump to the later one.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  // Tested before stepping back one key below, as there is none before the first.
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Key& a = *(next - 1);
  // Flags must not be blended: a tenth of the way from off to on would give x = 0.1, which already
  // counts as on.
  if (!Numeric()) return a.value;
  // With keys in order, next->time > time >= a.time, so the span is positive. For y going from 0
  // at 0 s to 160 at 1 s, time 0.25 gives a fraction of 0.25 and y = 40.
  const float span = next->time - a.time;
  return glm::mix(a.value, next->value, span > 0 ? (time - a.time) / span : 1.0f);
}

}  // namespace engine
