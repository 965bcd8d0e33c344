#pragma once

#include "platform/core/guard.h"
#include "platform/core/schema.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A designer's entry: call `method` on `target`, with `arg` when one is given, else with the
// values the list is invoked with.
struct CallbackEntry {
  Ref<Object> target;
  std::string method;
  Value arg;

  void Describe(Schema& s) {
    s.Field("target", target);
    s.Field("method", method);
    s.Field("arg", arg);
  }
};

// Designer entries first, in list order, then run-time subscribers in subscription order.
// Each entry runs behind the guard; invoking an empty list does nothing.
template <class... Args>
class CallbackList {
 public:
  std::vector<CallbackEntry> entries;

  // A subscriber that belongs to `owner` is skipped once the owner is destroyed.
  void AddListener(const Object& owner, std::function<void(Args...)> fn) {
    listeners_.push_back({Ref<Object>(const_cast<Object*>(&owner)), true, std::move(fn)});
  }
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back({nullptr, false, std::move(fn)}); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool Empty() const { return entries.empty() && listeners_.empty(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::array<Value, sizeof...(Args)> values{ToValue(args)...};
    const size_t entryCount = entries.size();
    for (size_t i = 0; i < entryCount && i < entries.size(); ++i) {
      const CallbackEntry& e = entries[i];
      Object* target = e.target.Get();
      if (!target) continue;  // missing or destroyed: the scene checker reports the former
      const bool constant = !std::holds_alternative<std::monostate>(e.arg);
      Guarded(target, "callback '" + e.method + "'", [&] {
        if (constant) InvokeMethod(*target, e.method, std::span<const Value>(&e.arg, 1));
        else InvokeMethod(*target, e.method, std::span<const Value>(values));
      });
    }
    const size_t listenerCount = listeners_.size();
    for (size_t i = 0; i < listenerCount && i < listeners_.size(); ++i) {
      const Listener& l = listeners_[i];
      if (l.owned && !l.owner) continue;
      Guarded(l.owner.Get(), "callback", [&] { l.fn(args...); });
    }
  }

 private:
  struct Listener {
    Ref<Object> owner;
    bool owned;
    std::function<void(Args...)> fn;
  };
  std::vector<Listener> listeners_;
};

template <class... Args>
struct FieldCodec<CallbackList<Args...>> {
  static constexpr std::string_view kKind = "callback list";
  // Run-time subscribers belong to the original and are not copied.
  static void Copy(CallbackList<Args...>& d, const CallbackList<Args...>& s, const CopyContext& c) {
    FieldCodec<std::vector<CallbackEntry>>::Copy(d.entries, s.entries, c);
  }
  static Json Write(const CallbackList<Args...>& v, const WriteContext& c) {
    return FieldCodec<std::vector<CallbackEntry>>::Write(v.entries, c);
  }
  static void Read(CallbackList<Args...>& v, const Json& j, ReadContext& c) {
    FieldCodec<std::vector<CallbackEntry>>::Read(v.entries, j, c);
  }
};

}  // namespace engine
