#pragma once

#include "platform/core/object.h"

#include <string>

namespace engine {

// Data loaded from a file under assets/ and shared by reference: animation controllers,
// materials, sprites. Lives as long as the asset library.
class Asset : public Object {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string DebugName() const override { return std::string(TypeName()) + " '" + name_ + "'"; }

 private:
  std::string name_;
};

}  // namespace engine
