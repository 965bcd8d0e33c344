#pragma once

#include "platform/core/component.h"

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
  void RestartScene();
  void RegisterFinishScene();
  void RegisterFail();
};

}  // namespace game
