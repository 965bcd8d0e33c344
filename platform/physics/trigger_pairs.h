#pragma once

// Trigger enter / stay / exit from the pairs found touching each step. Internal.

#include "platform/physics/bullet_scene.h"

#include <vector>

namespace engine {

class TriggerPairs {
 public:
  // Filled by the scene worlds each step, then handed to Advance.
  std::vector<ProxyPair>& Touching() { return touching_; }

  // Compares the touching pairs with those of the last step and tells both sides: enter for a
  // new pair, stay for a kept one, exit for a lost one. A side that has been unregistered
  // (disabled, deactivated, destroyed), before or during the calls, gets nothing more.
  void Advance();
  // Forgets the pairs of unregistered colliders, without exit events.
  void DropUnregistered();
  size_t Count() const { return last_.size(); }

 private:
  std::vector<ProxyPair> touching_;
  std::vector<ProxyPair> last_;
  std::vector<ProxyPair> scratch_;
  std::vector<size_t> start_;
};

}  // namespace engine
