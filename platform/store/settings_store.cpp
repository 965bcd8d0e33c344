#include "platform/store/settings_store.h"

#include "platform/app/log.h"
#include "platform/core/ref.h"
#include "platform/store/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/chrono.h>

#include <chrono>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Creates the file empty with owner-only access before SQLite sees it: SQLite would create it
// with the umask's wider default, and its journal files copy the database file's mode.
bool CreatePrivateFile(const fs::path& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return ::close(fd) == 0;
  if (errno == EEXIST) return true;
  reason = std::error_code(errno, std::generic_category()).message();
  return false;
}

std::string Timestamp() {
  return fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::chrono::system_clock::to_time_t(
                                              std::chrono::system_clock::now())));
}

// Moves the unreadable file (and any journal beside it, which would otherwise be replayed into
// the fresh file) to "<name>.unreadable-<time>[-n]". Returns the new path of the file itself.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& reason) {
  const std::string base = path.string() + ".unreadable-" + Timestamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    reason = ec.message();
    return std::nullopt;
  }
  for (const char* companion : {"-journal", "-wal", "-shm"}) {
    const fs::path from = path.string() + companion;
    if (fs::exists(from, ec)) fs::rename(from, target + companion, ec);
  }
  return fs::path(target);
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  std::string reason;
  if (store->Attach(":memory:", reason) != OpenResult::Ok)
    Log::Error("Settings store: in-memory database failed: {}", reason);
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInFolder(const fs::path& folder) {
  const fs::path path = folder / kFileName;
  auto inMemoryBecause = [&](const std::string& why) {
    Log::Error("Settings store '{}': {}; settings are kept in memory only and lost at exit",
               path.string(), why);
    return InMemory();
  };

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return inMemoryBecause("cannot create the folder (" + ec.message() + ")");
  std::string reason;
  if (!CreatePrivateFile(path, reason)) return inMemoryBecause("cannot create the file (" + reason + ")");

  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->path_ = path;
  OpenResult result = store->Attach(path.string(), reason);
  if (result == OpenResult::Unreadable) {
    store->db_.Close();
    std::string moveReason;
    const auto aside = MoveAside(path, moveReason);
    if (!aside) {
      return inMemoryBecause("not a readable database (" + reason + ") and it cannot be moved aside (" +
                             moveReason + ")");
    }
    Log::Error("Settings store '{}' is not a readable database ({}); it was moved to '{}' and a fresh "
               "store was started",
               path.string(), reason, aside->string());
    store.reset(new SettingsStore());
    store->path_ = path;
    if (!CreatePrivateFile(path, reason)) return inMemoryBecause("cannot create the file (" + reason + ")");
    result = store->Attach(path.string(), reason);
  }
  if (result != OpenResult::Ok) return inMemoryBecause("cannot be opened (" + reason + ")");
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenDataFolder(const std::optional<fs::path>& folder) {
  if (folder) return OpenInFolder(*folder);
  if (auto standard = DefaultDataFolder()) return OpenInFolder(*standard);
  Log::Error("Settings store: no data folder (neither XDG_DATA_HOME nor a home folder is known); settings "
             "are kept in memory only and lost at exit");
  return InMemory();
}

SettingsStore::OpenResult SettingsStore::Attach(const std::string& where, std::string& reason) {
  if (!db_.Open(where, reason)) return OpenResult::Unavailable;
  const auto failure = [&](int code) {
    reason = db_.LastError();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenResult::Unreadable : OpenResult::Unavailable;
  };

  // The first read of the file is where SQLite finds out whether it is a database at all.
  SqliteStatement check;
  if (!check.Prepare(db_, "PRAGMA quick_check")) return failure(sqlite3_errcode(db_.Get()));
  int rc = check.Step();
  if (rc != SQLITE_ROW) return failure(rc);
  if (const std::string verdict = check.ColumnText(0); verdict != "ok") {
    reason = "damaged: " + verdict;
    return OpenResult::Unreadable;
  }
  if (!db_.Execute(kSchema, reason)) return failure(sqlite3_errcode(db_.Get()));

  SqliteStatement all;
  // A settings table of another shape (some other program's file) cannot be read as ours.
  if (!all.Prepare(db_, "SELECT key, value FROM settings") ||
      !upsert_.Prepare(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)") ||
      !erase_.Prepare(db_, "DELETE FROM settings WHERE key = ?1")) {
    reason = "unexpected table layout: " + db_.LastError();
    return OpenResult::Unreadable;
  }
  while ((rc = all.Step()) == SQLITE_ROW) {
    std::string key = all.ColumnText(0);
    if (all.ColumnType(1) == SQLITE_INTEGER) values_[std::move(key)] = Stored{true, all.ColumnInt(1), {}};
    else values_[std::move(key)] = Stored{false, 0, all.ColumnText(1)};
  }
  if (rc != SQLITE_DONE) return failure(rc);
  return OpenResult::Ok;
}

SettingsStore& SettingsStore::Current() {
  if (auto* store = Engine::Current().FindService<SettingsStore>()) return *store;
  throw MissingReference("MissingReference: no settings store is installed in the engine");
}

const SettingsStore::Stored* SettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Stored* v = Find(key);
  return v && !v->isInt ? v->text : std::string(fallback);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const Stored* v = Find(key);
  if (!v || !v->isInt) return fallback;
  if (v->number >= std::numeric_limits<int>::min() && v->number <= std::numeric_limits<int>::max())
    return static_cast<int>(v->number);
  Log::Error("Settings store {}: value {} of key '{}' does not fit an int", Name(), v->number, key);
  return fallback;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Change(key, Stored{false, 0, std::string(value)});
}

void SettingsStore::SetInt(std::string_view key, int value) { Change(key, Stored{true, value, {}}); }

void SettingsStore::DeleteKey(std::string_view key) {
  if (HasKey(key)) Change(key, std::nullopt);
}

void SettingsStore::Change(std::string_view key, std::optional<Stored> value) {
  if (value) values_.insert_or_assign(std::string(key), *value);
  else values_.erase(values_.find(key));
  pending_.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsStore::Flush() {
  if (pending_.empty()) return true;
  std::string reason;
  bool ok = db_.Execute("BEGIN IMMEDIATE", reason);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    SqliteStatement& statement = value ? upsert_ : erase_;
    statement.BindText(1, key);
    if (value) {
      if (value->isInt) statement.BindInt(2, value->number);
      else statement.BindText(2, value->text);
    }
    ok = statement.Step() == SQLITE_DONE;
    if (!ok) reason = db_.LastError();
    statement.Reset();
  }
  if (ok) ok = db_.Execute("COMMIT", reason);
  if (!ok) {
    std::string ignored;
    db_.Execute("ROLLBACK", ignored);
    Log::Error("Settings store {}: flush failed ({}); the changes stay in memory for the next flush",
               Name(), reason);
    return false;
  }
  pending_.clear();
  return true;
}

std::string SettingsStore::Name() const { return path_.empty() ? "(in memory)" : "'" + path_.string() + "'"; }

SettingsStore& InstallSettingsStore(Engine& engine, std::unique_ptr<SettingsStore> store) {
  return engine.AddService(std::move(store));
}

}  // namespace engine
