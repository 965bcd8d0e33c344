#pragma once

#include "platform/loop/engine.h"
#include "platform/store/sqlite_handle.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text and integer values by key, kept in a SQLite file. Reads and writes work on memory;
// Flush writes every change since the last flush in one transaction, so a crash at any moment
// leaves the file with the state of one flush or of the next, never a mix.
class SettingsStore final : public EngineService {
 public:
  static constexpr std::string_view kFileName = "settings.db";

  // Opens the store file in `folder`, creating the folder and the file (mode 0600) when
  // missing. A file that is not a readable database is moved aside under a timestamped name
  // and a fresh store starts; a folder or file that cannot be used at all gives an in-memory
  // store. Both are logged as errors that name the path.
  static std::unique_ptr<SettingsStore> OpenInFolder(const std::filesystem::path& folder);
  // OpenInFolder on `folder` (a --data-dir), else on DefaultDataFolder(); an in-memory store,
  // with an error, when there is no folder to use.
  static std::unique_ptr<SettingsStore> OpenDataFolder(const std::optional<std::filesystem::path>& folder);
  // Nothing reaches the disk: for unit tests.
  static std::unique_ptr<SettingsStore> InMemory();

  // The store of the running engine; throws MissingReference when none is installed.
  static SettingsStore& Current();

  bool HasKey(std::string_view key) const;
  // The fallback when the key is missing or holds the other kind of value.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  // False, with an error logged, when the file could not be written; the changes stay
  // pending and go with the next flush.
  bool Flush();

  // The database file; empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return path_; }
  bool HasPendingChanges() const { return !pending_.empty(); }

 private:
  struct Stored {
    bool isInt = false;
    int64_t number = 0;  // when isInt
    std::string text;    // otherwise
  };
  enum class OpenResult { Ok, Unreadable, Unavailable };

  SettingsStore() = default;
  OpenResult Attach(const std::string& where, std::string& reason);
  const Stored* Find(std::string_view key) const;
  void Change(std::string_view key, std::optional<Stored> value);
  std::string Name() const;

  std::filesystem::path path_;
  SqliteDatabase db_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  std::map<std::string, Stored, std::less<>> values_;                 // as the game sees them
  std::map<std::string, std::optional<Stored>, std::less<>> pending_;  // none: deleted
};

// Adds the store to the engine, where SettingsStore::Current() finds it.
SettingsStore& InstallSettingsStore(Engine& engine, std::unique_ptr<SettingsStore> store);

}  // namespace engine
