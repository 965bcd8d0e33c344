#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace game {

// Names the level being played on the HUD, "Level N" (with the mission in front after the
// first one), from the loader's position; a level started without the loader finds its place
// by its scene's name in the loader's missions. A scene that no mission plays keeps the
// label's designed text.
class UI_LevelTitle final : public engine::Component {
  ENGINE_COMPONENT(UI_LevelTitle, Component)

 public:
  engine::Ref<engine::Label> title;

  void Describe(engine::Schema& s) override;
  void OnStart() override;

  // Mission and level counted from 0, as the loader holds them.
  static std::string TitleOf(int mission, int level);
};

}  // namespace game
