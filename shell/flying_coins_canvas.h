#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/loop/task.h"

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
  // for none (a destroyed canvas counts as none).
  static engine::Ref<FlyingCoinsCanvas> instance;

  void Describe(engine::Schema& s) override;
  void OnStart() override;

  // One coin flight from where the main camera sees `worldPosition`, scattered by up to 5
  // pixels. Throws MissingReference, which the caller's guard logs, without a main camera.
  void ShowCoin(engine::vec3 worldPosition);

 private:
  // Moves the coin toward the target each frame, without overshooting, and destroys it once it
  // is within reach (a squared distance of 0.5).
  engine::Task MoveCoinCor(engine::Ref<engine::Transform> coin);
};

}  // namespace game
