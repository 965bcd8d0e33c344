/*
 * Keeps keyed settings in memory and carries their changes into one SQLite table. Opening prepares
 * the folder and file, then Attach checks the database, verifies or creates the table, prepares
 * the two write statements and loads the rows into values_. From then on reads look at values_
 * alone, while a change goes through Change into both values_ and pending_. Flush replays pending_
 * in one transaction and empties it only after the commit succeeds. When no file can be used, the
 * same code runs on an in-memory database, so callers get a store either way.
 */
#include "platform/store/settings_store.h"

#include "platform/app/log.h"
#include "platform/core/ref.h"
#include "platform/store/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/chrono.h>

#include <chrono>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite keeps this text as written, so an existing table is ours exactly when its text matches.
constexpr std::string_view kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Creates the missing folders on the way to `folder` with owner-only access, whatever the umask:
// the player's data is nobody else's to read. Folders that exist keep their modes.
bool CreatePrivateFolders(const fs::path& folder, std::string& reason) {
  std::error_code ec;
  fs::path partial;
  // Works from the outermost part inwards, as mkdir makes one level at a time: for /home/a/x it
  // tries /, /home, /home/a and /home/a/x.
  for (const fs::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    // errno is copied at once because the is_directory call may change it. That call lets the walk
    // pass an existing folder for which mkdir reports something other than EEXIST, such as a
    // read-only file system.
    const int error = errno;
    if (error == EEXIST || fs::is_directory(partial, ec)) continue;
    reason = "'" + partial.string() + "': " + std::error_code(error, std::generic_category()).message();
    return false;
  }
  // EEXIST also comes back when a plain file has the name, so the end of the path is checked once
  // more.
  if (fs::is_directory(folder, ec)) return true;
  reason = "'" + folder.string() + "' is not a folder";
  return false;
}

// Creates the file empty with owner-only access before SQLite sees it: SQLite would create it
// with the umask's wider default, and its journal files copy the database file's mode.
bool CreatePrivateFile(const fs::path& path, std::string& reason) {
  // With O_EXCL an existing file gives EEXIST, which counts as success below: it keeps its
  // contents and its mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return ::close(fd) == 0;
  if (errno == EEXIST) return true;
  reason = std::error_code(errno, std::generic_category()).message();
  return false;
}

// UTC to the second, so two moves within one second get the same text; MoveAside tells them apart
// by number.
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
  // A rename would silently replace a file already at the target, so the number grows until the
  // name is free: first no suffix, then "-2", "-3".
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    reason = ec.message();
    return std::nullopt;
  }
  // The suffix goes after the whole new name, as SQLite expects it, so a journal still belongs to
  // the moved database.
  for (const char* companion : {"-journal", "-wal", "-shm"}) {
    const fs::path from = path.string() + companion;
    if (fs::exists(from, ec)) fs::rename(from, target + companion, ec);
  }
  return fs::path(target);
}

}  // namespace

// Kinds are compared first, so the text "5" and the integer 5 differ. Values of kind Other match
// when they share one SqliteValue object.
bool SettingsStore::SameValue(const Stored& a, const Stored& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ValueKind::Text: return a.text == b.text;
    case ValueKind::Int: return a.number == b.number;
    case ValueKind::Other: return a.other == b.other;
  }
  return false;
}

// Runs the same Attach as a file does, so Flush has a real table to write to. path_ stays empty,
// which is how Name recognises such a store.
std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  std::string reason;
  if (store->Attach(":memory:", reason) != OpenResult::Ok)
    Log::Error("Settings store: in-memory database failed: {}", reason);
  return store;
}

// Each failure ends in inMemoryBecause, so the result is a store and not null. Only Unreadable
// gets the file moved; Unavailable, such as a database still locked at the first check, leaves it
// in place.
std::unique_ptr<SettingsStore> SettingsStore::OpenInFolder(const fs::path& folder) {
  const fs::path path = folder / kFileName;
  auto inMemoryBecause = [&](const std::string& why) {
    Log::Error("Settings store '{}': {}; settings are kept in memory only and lost at exit",
               path.string(), why);
    return InMemory();
  };

  std::string reason;
  if (!CreatePrivateFolders(folder, reason))
    return inMemoryBecause("cannot create the folder (" + reason + ")");
  if (!CreatePrivateFile(path, reason)) return inMemoryBecause("cannot create the file (" + reason + ")");

  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->path_ = path;
  OpenResult result = store->Attach(path.string(), reason);
  if (result == OpenResult::Unreadable) {
    // Closed before the move so that the connection does not go on working with a file renamed
    // under it.
    store->db_.Close();
    std::string moveReason;
    const auto aside = MoveAside(path, moveReason);
    if (!aside) {
      return inMemoryBecause("not a readable database (" + reason + ") and it cannot be moved aside (" +
                             moveReason + ")");
    }
    Log::Error("Settings store '{}' cannot be read as a settings store ({}); it was moved to '{}' and a "
               "fresh store was started",
               path.string(), reason, aside->string());
    // A new object, so nothing the failed attempt prepared or loaded carries over. The second
    // Attach is the last: if it fails too, the store falls back to memory instead of looping.
    store.reset(new SettingsStore());
    store->path_ = path;
    if (!CreatePrivateFile(path, reason)) return inMemoryBecause("cannot create the file (" + reason + ")");
    result = store->Attach(path.string(), reason);
  }
  if (result != OpenResult::Ok) return inMemoryBecause("cannot be opened (" + reason + ")");
  return store;
}

// A given folder wins outright: if it cannot be used, the store goes to memory and the standard
// folder is not tried.
std::unique_ptr<SettingsStore> SettingsStore::OpenDataFolder(const std::optional<fs::path>& folder) {
  if (folder) return OpenInFolder(*folder);
  if (auto standard = DefaultDataFolder()) return OpenInFolder(*standard);
  Log::Error("Settings store: no data folder (neither XDG_DATA_HOME nor a home folder is known); settings "
             "are kept in memory only and lost at exit");
  return InMemory();
}

// Meant to run once on a fresh object, since it adds to values_ without clearing it. Loading
// bypasses pending_, so a store just opened has nothing to flush.
SettingsStore::OpenResult SettingsStore::Attach(const std::string& where, std::string& reason) {
  if (!db_.Open(where, reason)) return OpenResult::Unavailable;
  // Only these two codes speak about the contents of the file. A lock or an I/O error does not,
  // and must not get the player's file moved aside.
  const auto failure = [&](int code) {
    reason = db_.LastError();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenResult::Unreadable : OpenResult::Unavailable;
  };

  // The first read of the file is where SQLite finds out whether it is a database at all.
  SqliteStatement check;
  if (!check.Prepare(db_, "PRAGMA quick_check")) return failure(sqlite3_errcode(db_.Get()));
  int rc = check.Step();
  if (rc != SQLITE_ROW) return failure(rc);
  // quick_check reports damage as rows of text, not as an error code; a sound file gives the
  // single row "ok".
  if (const std::string verdict = check.ColumnText(0); verdict != "ok") {
    reason = "damaged: " + verdict;
    return OpenResult::Unreadable;
  }

  // A table of another shape (an INTEGER key, a typed value column, a missing column, an index or
  // trigger of its own) would take the reads and then refuse or change every write, so the run's
  // changes would be lost at each flush.
  SqliteStatement schema;
  // tbl_name is the table an object belongs to, so indexes and triggers on it are listed too.
  // SQLite ignores case in table names, so a table called "Settings" has to be found as well.
  constexpr const char* kObjectsOfTheTable =
      "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'settings' COLLATE NOCASE";
  if (!schema.Prepare(db_, kObjectsOfTheTable)) return failure(sqlite3_errcode(db_.Get()));
  int objects = 0;
  bool ours = false;
  std::string found;
  while ((rc = schema.Step()) == SQLITE_ROW) {
    ++objects;
    ours = schema.ColumnText(0) == "table" && schema.ColumnText(2) == kCreateTable;
    found += (found.empty() ? "" : "; ") + schema.ColumnText(0) + " " + schema.ColumnText(1) + ": " +
             (schema.ColumnType(2) == SQLITE_NULL ? "(no text)" : schema.ColumnText(2));
  }
  if (rc != SQLITE_DONE) return failure(rc);
  // No row means the table is still to be made. One row must match kCreateTable to the letter, and
  // a second, say an index, is refused even beside a matching table.
  if (objects == 0) {
    if (!db_.Execute(std::string(kCreateTable).c_str(), reason)) return failure(sqlite3_errcode(db_.Get()));
  } else if (objects > 1 || !ours) {
    reason = "its settings table is not the store's own: " + found;
    return OpenResult::Unreadable;
  }

  SqliteStatement all;
  // The two write statements stay prepared for the life of the store and are reused by each Flush.
  if (!all.Prepare(db_, "SELECT key, value FROM settings") ||
      !upsert_.Prepare(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)") ||
      !erase_.Prepare(db_, "DELETE FROM settings WHERE key = ?1")) {
    reason = "unexpected table layout: " + db_.LastError();
    return OpenResult::Unreadable;
  }
  while ((rc = all.Step()) == SQLITE_ROW) {
    std::string key = all.ColumnText(0);
    // The column has no declared type, so SQLite keeps the type of each value and the kind is
    // taken row by row.
    switch (all.ColumnType(1)) {
      case SQLITE_INTEGER: values_[std::move(key)] = Stored{ValueKind::Int, all.ColumnInt(1), {}, {}}; break;
      case SQLITE_TEXT: values_[std::move(key)] = Stored{ValueKind::Text, 0, all.ColumnText(1), {}}; break;
      default: values_[std::move(key)] = Stored{ValueKind::Other, 0, {}, all.ColumnValue(1)}; break;
    }
  }
  // A loop ended by an error has loaded only some of the settings, so the store is refused rather
  // than used half full.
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

std::optional<SettingsStore::ValueKind> SettingsStore::KindOf(std::string_view key) const {
  const Stored* v = Find(key);
  return v ? std::optional(v->kind) : std::nullopt;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Stored* v = Find(key);
  return v && v->kind == ValueKind::Text ? v->text : std::string(fallback);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const Stored* v = Find(key);
  if (!v || v->kind != ValueKind::Int) return fallback;
  // The file may hold 64-bit numbers: 3000000000 is logged and gives the fallback, while the
  // stored value stays as it is.
  if (v->number >= std::numeric_limits<int>::min() && v->number <= std::numeric_limits<int>::max())
    return static_cast<int>(v->number);
  Log::Error("Settings store {}: value {} of key '{}' does not fit an int", Name(), v->number, key);
  return fallback;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Change(key, Stored{ValueKind::Text, 0, std::string(value), {}});
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Change(key, Stored{ValueKind::Int, value, {}, {}});
}

// Change needs the key to exist when it deletes, so the check makes a missing key a no-op that
// adds nothing to pending_.
void SettingsStore::DeleteKey(std::string_view key) {
  if (HasKey(key)) Change(key, std::nullopt);
}

std::string SettingsStore::KeepCopy(std::string_view key, std::string_view copyKey) {
  const Stored* value = Find(key);
  if (!value) return {};
  std::string target(copyKey);
  // With copyKey "bad" taken by another value, it tries "bad.2", then "bad.3", until a name is
  // free or holds the same value.
  for (int n = 2;; ++n) {
    const Stored* kept = Find(target);
    if (!kept) break;
    // The same value kept again (a damaged record that every start finds anew) needs no copy.
    if (SameValue(*kept, *value)) return target;
    target = fmt::format("{}.{}", copyKey, n);
  }
  Change(target, *value);
  return target;
}

// Every change after loading passes here, which keeps values_ and pending_ in step. pending_ holds
// the latest state per key: setting 1, then 2, then deleting leaves a single deletion to flush.
void SettingsStore::Change(std::string_view key, std::optional<Stored> value) {
  if (value) values_.insert_or_assign(std::string(key), *value);
  else values_.erase(values_.find(key));
  pending_.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsStore::Flush() {
  if (pending_.empty()) return true;
  std::string reason;
  // IMMEDIATE takes the write lock up front, so a competing writer is met here, before any row is
  // touched.
  bool ok = db_.Execute("BEGIN IMMEDIATE", reason);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    SqliteStatement& statement = value ? upsert_ : erase_;
    statement.BindText(1, key);
    if (value) {
      switch (value->kind) {
        case ValueKind::Text: statement.BindText(2, value->text); break;
        case ValueKind::Int: statement.BindInt(2, value->number); break;
        case ValueKind::Other: statement.BindValue(2, value->other); break;
      }
    }
    ok = statement.Step() == SQLITE_DONE;
    // Read before Reset and ROLLBACK, as later calls on the connection can replace the message.
    if (!ok) reason = db_.LastError();
    statement.Reset();
  }
  if (ok) ok = db_.Execute("COMMIT", reason);
  // The rollback drops the rows already written and pending_ stays whole. The next flush can
  // repeat them all, since replacing or deleting a key twice gives the same result.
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
