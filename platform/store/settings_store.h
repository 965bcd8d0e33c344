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

  // Opens the store file in `folder`, creating the folders (mode 0700) and the file (mode
  // 0600) when missing. A file that is not a readable database, or whose settings table is not
  // the one this store makes, is moved aside under a timestamped name and a fresh store starts;
  // a folder or file that cannot be used at all gives an in-memory store. Both are logged as
  // errors that name the path.
  static std::unique_ptr<SettingsStore> OpenInFolder(const std::filesystem::path& folder);
  // OpenInFolder on `folder` (a --data-dir), else on DefaultDataFolder(); an in-memory store,
  // with an error, when there is no folder to use.
  static std::unique_ptr<SettingsStore> OpenDataFolder(const std::optional<std::filesystem::path>& folder);
  // Nothing reaches the disk: for unit tests.
  static std::unique_ptr<SettingsStore> InMemory();

  // The store of the running engine; throws MissingReference when none is installed.
  static SettingsStore& Current();

  // What a key holds. Other: a value of a kind this store never writes (a real number, bytes,
  // null), put there by some other program; it is kept as it is and read as neither.
  enum class ValueKind { Text, Int, Other };

  bool HasKey(std::string_view key) const;
  // None when the key is missing.
  std::optional<ValueKind> KindOf(std::string_view key) const;
  // The fallback when the key is missing or holds another kind of value.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  // Copies the value of `key`, of whatever kind, to `copyKey`, or when that is taken to
  // "<copyKey>.<n>" with the lowest free n from 2, so that no kept copy is ever overwritten; a
  // copy that already holds the same value is used instead. Returns the key of the copy, or
  // empty text when `key` is missing.
  std::string KeepCopy(std::string_view key, std::string_view copyKey);
  // False, with an error logged, when the file could not be written; the changes stay
  // pending and go with the next flush.
  bool Flush();

  // The database file; empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return path_; }
  bool HasPendingChanges() const { return !pending_.empty(); }

 private:
  struct Stored {
    ValueKind kind = ValueKind::Text;
    int64_t number = 0;  // Int
    std::string text;    // Text
    SqliteValue other;   // Other, as read from the file
  };
  enum class OpenResult { Ok, Unreadable, Unavailable };

  SettingsStore() = default;
  OpenResult Attach(const std::string& where, std::string& reason);
  static bool SameValue(const Stored& a, const Stored& b);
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
