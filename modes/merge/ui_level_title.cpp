#include "modes/merge/ui_level_title.h"

#include "platform/core/field_codecs.h"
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
  const ScenesLoader* loader = ScenesLoader::Instance();
  if (loader && title) title->SetText(TitleOf(loader->CurrentMission(), loader->CurrentLevel()));
}

}  // namespace game
