#include "shell/flying_coins_canvas.h"

#include "platform/core/instantiate.h"
#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/render/camera.h"
#include "shell/player_data.h"
#include "units/mode_seam.h"
#include "units/unit.h"
#include "util/extensions_random.h"
#include "util/clamped_int.h"

namespace game {

using engine::vec3;

SingleInstance<FlyingCoinsCanvas> FlyingCoinsCanvas::instance;

namespace {

constexpr float kArrivedSquared = 0.5f;
constexpr float kScatterPixels = 5;

vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
  const vec3 d = target - current;
  const float distance = glm::length(d);
  if (distance <= maxDelta || distance == 0) return target;
  return current + d / distance * maxDelta;
}

}  // namespace

void FlyingCoinsCanvas::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("coinPrefab", coinPrefab).Required();
  s.Field("flyingCoinsRoot", flyingCoinsRoot).Required();
  s.Field("coinsTargetPoint", coinsTargetPoint).Required();
  s.Field("flySpeed", flySpeed);
}

void FlyingCoinsCanvas::OnStart() {
  instance.Take(*this);
  // A level that shows flying coins pays for every enemy killed; the payment runs on the dead
  // unit, as its own reward, and does not wait for the coin to arrive.
  KillReward::Install(*this, [this](Unit& victim) {
    victim.StartTask(GiveMoneyCor());
    ShowCoin(victim.GetTransform().Position());
  });
}

engine::Task FlyingCoinsCanvas::GiveMoneyCor() {
  co_await engine::Wait(1.0);
  PlayerData& data = PlayerData::CurrentData();
  data.Coins = AddClamped(data.Coins, 20);
}

void FlyingCoinsCanvas::ShowCoin(vec3 worldPosition) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) throw engine::MissingReference("MissingReference: flying coins start where the main camera sees them; tag a camera \"MainCamera\"");
  engine::SceneObject& coin = engine::Instantiate(coinPrefab->Owner(), &*flyingCoinsRoot);
  // The scatter moves the screen x and the depth; the screen y stays.
  const vec3 screen = camera->WorldToScreenPoint(worldPosition);
  coin.GetTransform().SetPosition(Extensions::GetRandomCoordinatesAroundPoint(screen, kScatterPixels, false));
  StartTask(MoveCoinCor(coin.GetTransform()));
}

engine::Task FlyingCoinsCanvas::MoveCoinCor(engine::Ref<engine::Transform> coin) {
  // A coin destroyed by something else simply ends its flight.
  while (coin) {
    const vec3 target = coinsTargetPoint->Position();
    const vec3 d = target - coin->Position();
    if (glm::dot(d, d) <= kArrivedSquared) {
      engine::Destroy(coin->Owner());
      co_return;
    }
    coin->SetPosition(MoveTowards(coin->Position(), target, flySpeed * engine::Time::DeltaTime()));
    co_await engine::EndOfFrame();
  }
}

}  // namespace game
