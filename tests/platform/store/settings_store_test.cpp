/*
 * Covers the key and value store on its own, on disk through SQLite and through the engine, and
 * the choice of the default data folder. Most disk tests open a store in a temporary folder,
 * change it, flush, and open it again to see what really reached the file. Where a file is not
 * usable, the test plants it first, then expects one logged error, the old file kept under another
 * name and a working fresh store. LogCapture must be in place before the store is opened, as the
 * errors are logged during opening.
 */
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

// Finds files that were set aside by the marker in their names, so the tests need not know the
// rest of the name.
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
  // Deleting a key that was never set is allowed and changes nothing.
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
    // From here on nothing is flushed, so closing the store at the end of the block must drop both
    // the deletion and the new key.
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
  // Opens the folder a second time while the first store is still open, so the deletion is read
  // from the file and not from that store's memory.
  EXPECT_FALSE(SettingsStore::OpenInFolder(dir.Path())->HasKey("gone"));
}

TEST(SettingsStore, KeysAndValuesAreDataNeverSql) {
  TempFolder dir;
  // Quotes, a statement separator, a parameter marker, a line break, text outside ASCII and the
  // empty key must all pass through unchanged.
  const std::string keys[] = {"'; DROP TABLE settings; --", "a\"b", "with\nnewline", "ünïcödé", "?1", ""};
  {
    auto store = SettingsStore::OpenInFolder(dir.Path());
    for (const auto& k : keys) store->SetString(k, k + "'); DELETE FROM settings; --");
    ASSERT_TRUE(store->Flush());
  }
  auto store = SettingsStore::OpenInFolder(dir.Path());
  for (const auto& k : keys) EXPECT_EQ(store->GetString(k), k + "'); DELETE FROM settings; --") << k;
}

// Gives 0 when the path cannot be examined, which matches none of the modes expected below.
mode_t ModeOf(const fs::path& p) {
  struct stat info {};
  return stat(p.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(SettingsStore, FoldersAndFileAreCreatedOwnerOnlyWhateverTheUmask) {
  TempFolder dir;
  const fs::path folder = dir.Path() / "deeper" / "game";
  // With no bits masked, the modes seen below are exactly the ones the store asked for. The umask
  // belongs to the whole process, so it is put back before the first check.
  const mode_t umaskBefore = umask(0);
  auto store = SettingsStore::OpenInFolder(folder);
  umask(umaskBefore);
  EXPECT_EQ(store->FilePath(), folder / SettingsStore::kFileName);
  // A run that never flushes still leaves a database behind, not an empty file.
  EXPECT_EQ(ReadAll(store->FilePath()).substr(0, 15), "SQLite format 3");
  EXPECT_EQ(ModeOf(store->FilePath()), 0600u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(dir.Path() / "deeper"), 0700u);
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
    // 200 values of 100 bytes make at least 20,000 bytes, so the file reaches well past the 4096
    // bytes that are left intact below.
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(store->Flush());
    // The store is closed before its file is read as raw bytes.
    store.reset();
    damagedDatabase = ReadAll(dir.Path() / SettingsStore::kFileName);
    // Keep the header, scribble over the pages that hold the table.
    for (size_t i = 4096; i < damagedDatabase.size(); i += 7) damagedDatabase[i] = '\x5a';
  }
  // The last content has a correct 16-byte signature followed by 84 bytes of 0xff, 100 in all, the
  // length of a SQLite header. The explicit 16 is needed to include the zero byte that ends the
  // signature.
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
    // A second opening must accept the fresh file as it is; the error count below stays at 1
    // because nothing is moved aside again.
    EXPECT_EQ(SettingsStore::OpenInFolder(dir.Path())->GetInt("fresh"), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  Log::SetEcho(true);
}

// Runs SQL on a store file the way another program would.
void RunSql(const fs::path& file, const std::string& sql) {
  SqliteDatabase db;
  std::string error;
  ASSERT_TRUE(db.Open(file.string(), error)) << error;
  ASSERT_TRUE(db.Execute(sql.c_str(), error)) << error << " in " << sql;
}

TEST(SettingsStore, ATableOfAnotherShapeIsMovedAsideAndAFreshOneUsed) {
  // The accepted definition. The last two shapes below start from it, so there the table itself
  // matches and only the added index or trigger sets them apart.
  const std::string ours = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  const std::string row = "INSERT INTO settings VALUES ('sh', 'x');";
  // Each of these is a valid SQLite file with something called settings in it, so being readable
  // is not enough to be accepted. Several would even take the first write and go wrong only later:
  // a table without a primary key stores 'sh' twice, and a unique index on value refuses a second
  // key with the same value.
  const std::string shapes[] = {
      // Text keys are refused.
      "CREATE TABLE settings (key INTEGER PRIMARY KEY, value); INSERT INTO settings VALUES (1, 'x');",
      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL); INSERT INTO settings VALUES ('sh');",
      // Ints turn into text.
      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT) WITHOUT ROWID;" + row,
      "CREATE TABLE settings (key TEXT, value);" + row + row,  // rows pile up
      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value, extra NOT NULL);",
      "CREATE TABLE Settings (key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, value) WITHOUT ROWID;" + row,
      "CREATE VIEW settings AS SELECT 'sh' AS key, 'x' AS value;",
      ours + row + "CREATE UNIQUE INDEX one_value ON settings (value);",
      ours + "CREATE TRIGGER no_writes BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;",
  };
  Log::SetEcho(false);
  for (const std::string& sql : shapes) {
    SCOPED_TRACE(sql);
    TempFolder dir;
    const fs::path file = dir.Path() / SettingsStore::kFileName;
    RunSql(file, sql);
    // Taken before the store sees the file, to show that checking the shape did not alter a single
    // byte of what is moved aside.
    const std::string before = ReadAll(file);
    LogCapture log;
    auto store = SettingsStore::OpenInFolder(dir.Path());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(file.string()), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("not the store's own"), std::string::npos) << log.Errors()[0];
    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), before);

    EXPECT_EQ(store->FilePath(), file);
    // The old row is not carried over, even where the other table had a readable 'sh'.
    EXPECT_FALSE(store->HasKey("sh"));
    store->SetString("sh", "text");
    store->SetInt("PrivacyAgreed", 1);
    ASSERT_TRUE(store->Flush());
    auto again = SettingsStore::OpenInFolder(dir.Path());
    EXPECT_EQ(again->GetString("sh"), "text");
    EXPECT_EQ(again->GetInt("PrivacyAgreed"), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  Log::SetEcho(true);
}

TEST(SettingsStore, ValuesOfOtherKindsAreKeptAsTheyAre) {
  TempFolder dir;
  const fs::path file = dir.Path() / SettingsStore::kFileName;
  // Opening and closing once creates the file with the store's own table, which the insert below
  // needs.
  SettingsStore::OpenInFolder(dir.Path()).reset();
  // A real number, a blob and a null are kinds the store cannot return itself; the integer is
  // there for contrast.
  RunSql(file, "INSERT INTO settings VALUES ('real', 2.5), ('bytes', x'00ff10'), ('null', NULL), ('int', 7)");
  {
    auto store = SettingsStore::OpenInFolder(dir.Path());
    for (const char* key : {"real", "bytes", "null"}) {
      SCOPED_TRACE(key);
      EXPECT_EQ(store->KindOf(key), SettingsStore::ValueKind::Other);
      EXPECT_EQ(store->GetString(key, "fallback"), "fallback");
      EXPECT_EQ(store->GetInt(key, -1), -1);
      // KeepCopy returns the key it stored the copy under, and must work even for values that
      // neither getter can read.
      EXPECT_EQ(store->KeepCopy(key, std::string(key) + ".copy"), std::string(key) + ".copy");
    }
    EXPECT_EQ(store->KindOf("int"), SettingsStore::ValueKind::Int);
    // A missing key has no kind at all, unlike a stored NULL, which counts as Other.
    EXPECT_EQ(store->KindOf("missing"), std::nullopt);
    ASSERT_TRUE(store->Flush());
  }
  SqliteDatabase db;
  std::string error;
  ASSERT_TRUE(db.Open(file.string(), error));
  SqliteStatement read;
  // quote() writes a value as an SQL literal, so a blob, a null and a real number stay
  // distinguishable as text. The order by key must match the list in the loop below: bytes, null,
  // real.
  ASSERT_TRUE(read.Prepare(db, "SELECT key, quote(value) FROM settings WHERE key LIKE '%.copy' ORDER BY key"));
  for (const auto& [key, value] : {std::pair{"bytes.copy", "X'00FF10'"}, {"null.copy", "NULL"}, {"real.copy", "2.5"}}) {
    ASSERT_EQ(read.Step(), SQLITE_ROW);
    EXPECT_EQ(read.ColumnText(0), key);
    EXPECT_EQ(read.ColumnText(1), value) << key;
  }
}

TEST(SettingsStore, KeptCopiesAreNeverOverwritten) {
  auto store = SettingsStore::InMemory();
  EXPECT_EQ(store->KeepCopy("record", "record.kept"), "");  // nothing to keep
  EXPECT_FALSE(store->HasKey("record.kept"));

  store->SetString("record", "first");
  EXPECT_EQ(store->KeepCopy("record", "record.kept"), "record.kept");
  store->SetString("record", "second");
  // The plain name is taken by a different value, so a number is added, starting at 2.
  EXPECT_EQ(store->KeepCopy("record", "record.kept"), "record.kept.2");
  store->SetInt("record", 3);
  EXPECT_EQ(store->KeepCopy("record", "record.kept"), "record.kept.3");
  store->SetString("record", "second");  // already kept: no further copy
  // The comparison covers all copies kept so far, not just the newest: the latest one holds the
  // integer 3, yet "second" is found under .2.
  EXPECT_EQ(store->KeepCopy("record", "record.kept"), "record.kept.2");
  EXPECT_FALSE(store->HasKey("record.kept.4"));

  EXPECT_EQ(store->GetString("record.kept"), "first");
  EXPECT_EQ(store->GetString("record.kept.2"), "second");
  EXPECT_EQ(store->GetInt("record.kept.3"), 3);
}

TEST(SettingsStore, EmptyFileIsANewStoreNotADamagedOne) {
  // What a first run leaves when it is killed between creating the file and writing it.
  TempFolder dir;
  // SQLite itself treats a file of zero length as a new, empty database.
  WriteAll(dir.Path() / SettingsStore::kFileName, "");
  LogCapture log;
  auto store = SettingsStore::OpenInFolder(dir.Path());
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

TEST(SettingsStore, UnusableFolderFallsBackToMemoryWithAnError) {
  TempFolder dir;
  // A regular file stands where the folder should be, so nothing can be created beneath it.
  const fs::path notAFolder = dir.Path() / "file";
  WriteAll(notAFolder, "x");
  Log::SetEcho(false);
  LogCapture log;
  auto store = SettingsStore::OpenInFolder(notAFolder);
  // Switched back before the checks, because a failing ASSERT returns at once and would leave
  // later tests silent.
  Log::SetEcho(true);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("kept in memory only"), std::string::npos);
  EXPECT_TRUE(store->FilePath().empty());
  store->SetInt("x", 2);
  // Flushing succeeds although there is no file, so callers need no special case for a store that
  // lives in memory.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->GetInt("x"), 2);
}

TEST(SettingsStore, ReachedThroughTheEngine) {
  Engine engine;
  // An engine alone is not enough: until a store is installed, Current throws instead of returning
  // something empty.
  EXPECT_THROW(SettingsStore::Current(), MissingReference);
  SettingsStore& installed = InstallSettingsStore(engine, SettingsStore::InMemory());
  EXPECT_EQ(&SettingsStore::Current(), &installed);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // A null value unsets the variable for the scope. The name is kept as a pointer, so it must
  // outlive the object; the tests pass string literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may become invalid when the
    // variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind as empty text.
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, XdgDataHomeElseHome) {
  // Set for the whole test, so the expected paths do not depend on who runs it.
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DefaultDataFolder(), fs::path("/data/xdg/game"));
  }
  // The XDG rules count an empty variable as unset and tell programs to ignore a relative path, so
  // both fall back to HOME.
  for (const char* ignored : {"", "relative/path"}) {
    ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/player/.local/share/game")) << ignored;
  }
  // Covers the variable being absent, and the folder name being passed in place of the default
  // "game".
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DefaultDataFolder("other"), fs::path("/home/player/.local/share/other"));
}

}  // namespace
}  // namespace engine
