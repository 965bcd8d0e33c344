#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"
#include "shell/player_data.h"
#include "util/single_instance.h"

#include <functional>
#include <string>

namespace game {

// The first component to act: wipes the save record after an update, fixes the frame rate and
// makes the save record current before any first frame. Carries the advertising operations,
// which are inert: every query answers false and no callback is ever called.
class GameManager final : public engine::Component {
  ENGINE_COMPONENT(GameManager, Component)

 public:
  PlayerData::InitPlayerData initData;
  engine::TaskHandle interCooldownCoroutine;
  float interstital_cooldown_sec = 60;    // seconds; not read by any operation
  float inter_after_reward_timeout = 60;  // seconds; not read by any operation
  bool canShowInterstitial = false;
  static bool endActionDone;

  // The game manager; with none cached, logs "Game manager called first time." and searches
  // the loaded scenes. May return none.
  static GameManager* Instance();

  void Describe(engine::Schema& s) override;
  void OnCreate() override;

  bool CanShowInterstitial() const { return false; }
  bool TryShowInterstitial(const std::string& placement, const std::function<void()>& endAction);
  bool IsLoadRewardAds() const { return false; }
  bool ShowReward(const std::string& placement, const std::function<void()>& completeCallback,
                  const std::function<void()>& failureCallback);
  void HideBanner() {}
  void DestroyBanner() {}
  void OpenMediationDebugger() {}
  void ResetInterstitialCooldown(float interstitial_cooldown_sec);

 private:
  engine::Task InterCooldown_Coroutine(float seconds);

  static SingleInstance<GameManager> _instance;
};

}  // namespace game
