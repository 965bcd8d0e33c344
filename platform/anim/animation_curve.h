#pragma once

#include "platform/core/schema.h"

#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes on either side of it.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key

  void Describe(Schema& s) {
    s.Field("time", time);
    s.Field("value", value);
    s.Field("inTangent", inTangent);
    s.Field("outTangent", outTangent);
  }
};

// A float of a float made of keys joined by cubic Hermite segments, held at the first and last
// values outside the keys. Scene files give it as {"keys": [{"time": 0, "value": 0, ...}]};
// keys are kept in time order.
struct AnimationCurve {
  std::vector<CurveKey> keys;

  void Describe(Schema& s) { s.Field("keys", keys); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  void AddKey(CurveKey key);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
};

// Read as a record, then put in time order so that designers may list keys as they like.
template <>
struct FieldCodec<AnimationCurve> {
  static constexpr std::string_view kKind = "curve";
  static void Copy(AnimationCurve& d, const AnimationCurve& s, const CopyContext&) { d = s; }
  static Json Write(const AnimationCurve& v, const WriteContext& c);
  static void Read(AnimationCurve& v, const Json& j, ReadContext& c);
};

}  // namespace engine
