/*
 * Prepares the save record at startup and keeps the timer that spaces out interstitial ads.
 * OnCreate compares the stored version with the running one before loading player data, and
 * ResetInterstitialCooldown restarts a countdown task that clears and later sets
 * canShowInterstitial.
 */
#include "shell/game_manager.h"

#include "platform/app/application.h"
#include "platform/app/log.h"
#include "platform/core/schema.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace game {

using engine::Log;

bool GameManager::endActionDone = false;
SingleInstance<GameManager> GameManager::_instance;

void GameManager::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("initData", initData);
  s.Field("interstital_cooldown_sec", interstital_cooldown_sec);
  s.Field("inter_after_reward_timeout", inter_after_reward_timeout);
  s.Method("HideBanner", &GameManager::HideBanner);
  s.Method("DestroyBanner", &GameManager::DestroyBanner);
  s.Method("OpenMediationDebugger", &GameManager::OpenMediationDebugger);
  s.Method("ResetInterstitialCooldown", &GameManager::ResetInterstitialCooldown);
}

GameManager* GameManager::Instance() {
  if (!_instance) Log::Error("Game manager called first time.");
  return _instance.GetOrFind();
}

void GameManager::OnCreate() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  const std::string lastVersion = store.GetString("sh");
  const std::string_view version = engine::Application::Version();
  // The separate empty test still forces a reset when the running version is itself empty and
  // would compare equal.
  if (lastVersion.empty() || lastVersion != version) {
    // The first run and every update start from a fresh save record; no flush here, the
    // fresh record's write flushes both.
    store.SetString("sh", version);
    store.SetString(PlayerData::key, "");
  }
  Owner().GetWorld().MarkSurviveLoads(Owner());
  engine::Application::SetTargetFrameRate(60);
  // Must follow the version check, so that a record cleared above is not loaded first.
  PlayerData::LoadData(&initData);
}

// Returns false without calling the callback, so callers cannot rely on it to continue.
bool GameManager::TryShowInterstitial(const std::string&, const std::function<void()>&) { return false; }

bool GameManager::ShowReward(const std::string&, const std::function<void()>&, const std::function<void()>&) {
  return false;
}

void GameManager::ResetInterstitialCooldown(float seconds) {
  // A countdown left running would set the flag before the new one ends.
  if (interCooldownCoroutine.Running()) StopTask(interCooldownCoroutine);
  canShowInterstitial = false;
  interCooldownCoroutine = StartTask(InterCooldown_Coroutine(seconds));
}

engine::Task GameManager::InterCooldown_Coroutine(float seconds) {
  canShowInterstitial = false;
  float elapsed = 0;
  // Counts in whole steps, so 2.5 seconds takes three waits; zero or less takes none.
  while (elapsed < seconds) {
    co_await engine::WaitRealtime(1);
    elapsed += 1;
  }
  interCooldownCoroutine = engine::TaskHandle();
  canShowInterstitial = true;
}

}  // namespace game
