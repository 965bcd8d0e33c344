/*
 * Forwards scene callbacks to the one running ScenesLoader. Describe publishes each operation
 * under a text name, and a call by that name looks the loader up afresh and passes straight on. No
 * state or loader pointer is kept here.
 */
#include "shell/loader_controls.h"

#include "platform/app/log.h"
#include "platform/core/schema.h"
#include "shell/scenes_loader.h"

namespace game {
namespace {

// Turns "none" into an exception, so the forwarding methods below can use the result without a
// test. It throws when a scene is run on its own, before any loader has claimed the instance.
ScenesLoader& Loader() {
  if (ScenesLoader* loader = ScenesLoader::Instance()) return *loader;
  throw engine::MissingReference("MissingReference: no ScenesLoader runs; start the game from its first scene");
}

}  // namespace

void LoaderControls::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Method("Play", &LoaderControls::Play);
  s.Method("LoadCurrentLevel", &LoaderControls::LoadCurrentLevel);
  s.Method("GotoLobby", &LoaderControls::GotoLobby);
  s.Method("LoadScene", &LoaderControls::LoadScene);
  s.Method("RestartScene", &LoaderControls::RestartScene);
  s.Method("RegisterFinishScene", &LoaderControls::RegisterFinishScene);
  s.Method("RegisterFail", &LoaderControls::RegisterFail);
}

void LoaderControls::Play() { Loader().Play(); }
void LoaderControls::LoadCurrentLevel() { Loader().LoadCurrentLevel(); }
void LoaderControls::GotoLobby() { Loader().GotoLobby(); }
void LoaderControls::LoadScene(const std::string& name) { Loader().LoadScene(name); }
void LoaderControls::RestartScene() { Loader().RestartScene(); }
void LoaderControls::RegisterFinishScene() { Loader().RegisterFinishScene(); }
void LoaderControls::RegisterFail() { Loader().RegisterFail(); }

}  // namespace game
