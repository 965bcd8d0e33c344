#include "modes/merge/ui_level_title.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "shell/mission_place.h"
#include "shell/scenes_loader.h"

#include <fmt/format.h>

namespace game {

void UI_LevelTitle::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("title", title).Required();
}

std::string UI_LevelTitle::TitleOf(int mission, int level) {
  return mission > 0 ? fmt::format("Level {0}-{1}", mission + 1, level + 1) : fmt::format("Level {0}", level + 1);
}

void UI_LevelTitle::OnStart() {
  if (!title) return;
  if (const ScenesLoader* loader = ScenesLoader::Instance()) {
    title->SetText(TitleOf(loader->CurrentMission(), loader->CurrentLevel()));
  } else if (const auto place = FindMissionPlace(Owner().GetScene().Name())) {
    // Started on its own (a tester's --scene): the level's place in the missions it belongs to.
    title->SetText(TitleOf(place->mission, place->level));
  }
}

}  // namespace game
