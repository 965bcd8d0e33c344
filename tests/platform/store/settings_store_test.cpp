#include "platform/store/settings_store.h"

#include "platform/app/log.h"
#include "platform/store/data_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
  return out;
}

TEST(SettingsStore, ValuesByKeyOfBothKinds) {
  auto store = SettingsStore::InMemory();
  EXPECT_FALSE(store->HasKey("sh"));
  EXPECT_EQ(store->GetString("sh"), "");
  EXPECT_EQ(store->GetInt("PrivacyAgreed"), 0);
  EXPECT_EQ(store->GetInt("PrivacyAgreed", 7), 7);

  store->SetString("sh", "0.1.0");
  store->SetInt("PrivacyAgreed", 1);
  EXPECT_TRUE(store->HasKey("sh"));
  EXPECT_EQ(store->GetString("sh"), "0.1.0");
  EXPECT_EQ(store->GetInt("PrivacyAgreed"), 1);
  // A key read as the other kind gives the fallback, not a conversion.
  EXPECT_EQ(store->GetInt("sh", -1), -1);
  EXPECT_EQ(store->GetString("PrivacyAgreed", "none"), "none");
  // Empty text is a stored value, not a missing one.
  store->SetString("playerdata", "");
  EXPECT_TRUE(store->HasKey("playerdata"));

  store->DeleteKey("sh");
  EXPECT_FALSE(store->HasKey("sh"));
  store->DeleteKey("never-set");
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasPendingChanges());
}

TEST(SettingsStore, ChangesReachTheFileOnlyOnFlush) {
  TempFolder dir;
  {
    auto store = SettingsStore::OpenInFolder(dir.Path());
    store->SetString("kept", "yes");
    store->SetInt("count", -42);
    store->SetString("gone", "soon");
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("gone");
    store->SetString("unflushed", "lost");
  }
  auto store = SettingsStore::OpenInFolder(dir.Path());
  EXPECT_EQ(store->GetString("kept"), "yes");
  EXPECT_EQ(store->GetInt("count"), -42);
  EXPECT_TRUE(store->HasKey("gone"));
  EXPECT_FALSE(store->HasKey("unflushed"));
  store->DeleteKey("gone");
  ASSERT_TRUE(store->Flush());
  EXPECT_FALSE(SettingsStore::OpenInFolder(dir.Path())->HasKey("gone"));
}

TEST(SettingsStore, KeysAndValuesAreDataNeverSql) {
  TempFolder dir;
  const std::string keys[] = {"'; DROP TABLE settings; --", "a\"b", "with\nnewline", "ünïcödé", "?1", ""};
  {
    auto store = SettingsStore::OpenInFolder(dir.Path());
    for (const auto& k : keys) store->SetString(k, k + "'); DELETE FROM settings; --");
    ASSERT_TRUE(store->Flush());
  }
  auto store = SettingsStore::OpenInFolder(dir.Path());
  for (const auto& k : keys) EXPECT_EQ(store->GetString(k), k + "'); DELETE FROM settings; --") << k;
}

TEST(SettingsStore, FileIsCreatedOwnerOnlyInANewFolder) {
  TempFolder dir;
  const fs::path folder = dir.Path() / "deeper" / "game";
  auto store = SettingsStore::OpenInFolder(folder);
  EXPECT_EQ(store->FilePath(), folder / SettingsStore::kFileName);
  // A run that never flushes still leaves a database behind, not an empty file.
  EXPECT_EQ(ReadAll(store->FilePath()).substr(0, 15), "SQLite format 3");
  struct stat info {};
  ASSERT_EQ(stat(store->FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsStore, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::string content;
  };
  std::string damagedDatabase;
  {
    TempFolder dir;
    auto store = SettingsStore::OpenInFolder(dir.Path());
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(store->Flush());
    store.reset();
    damagedDatabase = ReadAll(dir.Path() / SettingsStore::kFileName);
    // Keep the header, scribble over the pages that hold the table.
    for (size_t i = 4096; i < damagedDatabase.size(); i += 7) damagedDatabase[i] = '\x5a';
  }
  const Case cases[] = {
      {"plain text", "this is not a database at all, just some notes"},
      {"damaged pages", damagedDatabase},
      {"half a header", std::string("SQLite format 3\0", 16) + std::string(84, '\xff')},
  };
  Log::SetEcho(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.Path() / SettingsStore::kFileName;
    WriteAll(file, c.content);
    LogCapture log;
    auto store = SettingsStore::OpenInFolder(dir.Path());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(file.string()), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("moved to"), std::string::npos) << log.Errors()[0];

    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), c.content);  // nothing is lost
    EXPECT_EQ(store->FilePath(), file);
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(SettingsStore::OpenInFolder(dir.Path())->GetInt("fresh"), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  Log::SetEcho(true);
}

TEST(SettingsStore, EmptyFileIsANewStoreNotADamagedOne) {
  // What a first run leaves when it is killed between creating the file and writing it.
  TempFolder dir;
  WriteAll(dir.Path() / SettingsStore::kFileName, "");
  LogCapture log;
  auto store = SettingsStore::OpenInFolder(dir.Path());
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

TEST(SettingsStore, UnusableFolderFallsBackToMemoryWithAnError) {
  TempFolder dir;
  const fs::path notAFolder = dir.Path() / "file";
  WriteAll(notAFolder, "x");
  Log::SetEcho(false);
  LogCapture log;
  auto store = SettingsStore::OpenInFolder(notAFolder);
  Log::SetEcho(true);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("kept in memory only"), std::string::npos);
  EXPECT_TRUE(store->FilePath().empty());
  store->SetInt("x", 2);
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->GetInt("x"), 2);
}

TEST(SettingsStore, ReachedThroughTheEngine) {
  Engine engine;
  EXPECT_THROW(SettingsStore::Current(), MissingReference);
  SettingsStore& installed = InstallSettingsStore(engine, SettingsStore::InMemory());
  EXPECT_EQ(&SettingsStore::Current(), &installed);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, XdgDataHomeElseHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DefaultDataFolder(), fs::path("/data/xdg/game"));
  }
  for (const char* ignored : {"", "relative/path"}) {
    ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/player/.local/share/game")) << ignored;
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DefaultDataFolder("other"), fs::path("/home/player/.local/share/other"));
}

}  // namespace
}  // namespace engine
