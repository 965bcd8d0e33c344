#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/loop/task.h"
#include "util/single_instance.h"

namespace game {

// Sends coin pictures from points of the world to the coin counter, on a screen-space layer.
// The coins are only a picture: callers pay the coins themselves.
class FlyingCoinsCanvas final : public engine::Component {
  ENGINE_COMPONENT(FlyingCoinsCanvas, Component)

 public:
  engine::Ref<engine::Transform> coinPrefab;        // the template of one coin
  engine::Ref<engine::Transform> flyingCoinsRoot;   // parent of the flying coins
  engine::Ref<engine::Transform> coinsTargetPoint;  // where the coins fly to, followed as it moves
  // Screen units per second. At 0 (the default) a coin never arrives and stays on screen
  // until the scene ends: designers must set a positive speed.
  float flySpeed = 0;

  // The canvas of the current level: the last one to reach its first frame. Callers test it
  // for none (a destroyed canvas counts as none). From its first frame on, the canvas is also
  // the level's reward for killing an enemy: a coin flies and 20 coins are paid a second later.
  static SingleInstance<FlyingCoinsCanvas> instance;

  void Describe(engine::Schema& s) override;
  void OnStart() override;

  // One coin flight from where the main camera sees `worldPosition`, scattered by up to 5
  // pixels. Throws MissingReference, which the caller's guard logs, without a main camera.
  void ShowCoin(engine::vec3 worldPosition);

 private:
  // Moves the coin toward the target each frame, without overshooting, and destroys it once it
  // is within reach (a squared distance of 0.5).
  engine::Task MoveCoinCor(engine::Ref<engine::Transform> coin);
  // Runs on the killed unit: waits 1 s, then adds 20 to the save record's coins.
  static engine::Task GiveMoneyCor();
};

}  // namespace game
