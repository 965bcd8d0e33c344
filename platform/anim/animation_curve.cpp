/*
 * Evaluates keyed curves and converts them to and from JSON. Evaluate finds its segment by binary
 * search and so needs the keys in time order. AddKey, Linear and Read sort after changing the
 * list; code that writes keys directly must keep the order itself.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>

namespace engine {
namespace {

// The stable sort keeps keys of equal time in their given order, so two such keys can form a jump.
void SortKeys(std::vector<CurveKey>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // For a finite time, these two returns also keep the search result off both ends of the list, so
  // a and b exist.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The segment [a, b] with a.time <= time < b.time.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. Keys (0, 0) and
  // (2, 4) with slopes 2 give 0.5 + 2 - 0.5 = 2 at time 1.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::AddKey(CurveKey key) {
  keys.push_back(key);
  SortKeys(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  AnimationCurve c;
  c.keys = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
  SortKeys(c.keys);
  return c;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, const WriteContext& c) {
  Json o = Json::object();
  o["keys"] = FieldCodec<std::vector<CurveKey>>::Write(v.keys, c);
  return o;
}

void FieldCodec<AnimationCurve>::Read(AnimationCurve& v, const Json& j, ReadContext& c) {
  if (!j.is_object()) return c.Fault("expected a curve {\"keys\": [...]}, got " + detail::Shown(j));
  // Filled apart from v, so no old keys survive: an object without keys gives an empty curve.
  AnimationCurve read;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "keys") {
      if (c.rejectUnknownMembers) c.Fault("unknown field '" + it.key() + "'");
      continue;
    }
    c.Push("keys");
    FieldCodec<std::vector<CurveKey>>::Read(read.keys, it.value(), c);
    c.Pop();
  }
  SortKeys(read.keys);
  v = std::move(read);
}

}  // namespace engine
