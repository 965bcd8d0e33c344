#pragma once

#include "platform/core/component.h"

#include <string>

namespace game {

// The loader's operations for the buttons and callback lists of a scene: the loader itself
// lives in the first scene, out of reach of another scene's references, so scenes call these,
// which hand on to ScenesLoader::Instance().
class LoaderControls final : public engine::Component {
  ENGINE_COMPONENT(LoaderControls, Component)

 public:
  void Describe(engine::Schema& s) override;

  void Play();
  void LoadCurrentLevel();
  void GotoLobby();
  // Any scene by name, for the scenes outside the missions: a button's entry gives the name as
  // its argument ({"method": "LoadScene", "arg": "Monster"}).
  void LoadScene(const std::string& name);
  void RestartScene();
  void RegisterFinishScene();
  void RegisterFail();
};

}  // namespace game
