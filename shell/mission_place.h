#pragma once

#include <optional>
#include <string_view>

namespace game {

// Where a level stands in the play order, mission and level counted from 0.
struct MissionPlace {
  int mission = 0;
  int level = 0;
  bool operator==(const MissionPlace&) const = default;
};

// The place of the first level that plays `sceneName` in the missions of the loader in the
// project's first scene, read from that scene's file: a level started on its own, without the
// loader, still knows its number. None when no mission plays it or the file cannot be read.
std::optional<MissionPlace> FindMissionPlace(std::string_view sceneName);

}  // namespace game
