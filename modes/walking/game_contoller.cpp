/*
 * Fades the scene in from black at start, and on a reset fades out before loading the active scene
 * again.
 */
#include "modes/walking/game_contoller.h"

#include "platform/core/field_codecs.h"
#include "platform/scene/scene_manager.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void gameContoller::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("darkness", darkness).Required();
  s.Method("resetLevel", &gameContoller::resetLevel);
}

void gameContoller::OnStart() {
  darkness->SetEnabled(true);
  // The zero-second fade puts the image at full black at once, so the fade-in starts from there.
  darkness->CrossFadeAlpha(1, 0, false);
  darkness->CrossFadeAlpha(0, kFadeSeconds, false);
}

void gameContoller::resetLevel() {
  darkness->CrossFadeAlpha(1, kFadeSeconds, false);
  StartTask(reload());
}

engine::Task gameContoller::reload() {
  // Waits exactly as long as the fade-out, so the load begins on a black screen.
  co_await engine::Wait(kFadeSeconds);
  engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!scenes) throw engine::MissingReference("MissingReference: no scene manager runs, so the scene cannot reload");
  scenes->LoadScene(scenes->ActiveSceneName());
}

}  // namespace game
