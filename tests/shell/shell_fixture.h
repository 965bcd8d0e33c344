#pragma once

#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/store/settings_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace game::testing {

// An engine with a SQLite settings store in a temporary data folder that outlives the engine,
// so a test can run the game twice on the same folder.
class ShellTest : public ::testing::Test {
 protected:
  void StartEngine() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    engine::InstallSettingsStore(*engine_, engine::SettingsStore::OpenInFolder(folder_.Path()));
  }
  void SetUp() override {
    engine::Log::SetEcho(false);
    StartEngine();
  }
  void TearDown() override {
    engine_.reset();
    engine::Log::SetEcho(true);
  }

  engine::Engine& Engine() { return *engine_; }
  engine::World& World() { return engine_->GetWorld(); }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  // What is on disk, read through a second connection to the file.
  std::string StoredText(std::string_view key) const {
    auto disk = engine::SettingsStore::OpenInFolder(folder_.Path());
    return disk->GetString(key);
  }
  std::optional<int> StoredInt(std::string_view key) const {
    auto disk = engine::SettingsStore::OpenInFolder(folder_.Path());
    if (!disk->HasKey(key)) return std::nullopt;
    return disk->GetInt(key);
  }

  engine::TempFolder folder_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing
