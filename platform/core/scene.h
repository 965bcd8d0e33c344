#pragma once

#include <string>
#include <vector>

namespace engine {

class Transform;

// A set of root objects. Besides the loaded scenes the world keeps two of its own: the scene of
// objects that survive loads, and the template store, whose objects are never active.
class Scene {
 public:
  enum class Kind { Loaded, Survivors, Templates };

  Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  bool IsTemplates() const { return kind_ == Kind::Templates; }
  const std::vector<Transform*>& Roots() const { return roots_; }

 private:
  friend class World;
  std::string name_;
  Kind kind_;
  std::vector<Transform*> roots_;
};

}  // namespace engine
