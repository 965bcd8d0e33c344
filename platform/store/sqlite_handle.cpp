/*
 * Ties SQLite's C handles to C++ objects, so a connection is closed and a statement finalized with
 * its owner. A statement is prepared on an open connection, bound, stepped and read, then Reset
 * before its next run.
 */
#include "platform/store/sqlite_handle.h"

namespace engine {

bool SqliteDatabase::Open(const std::string& path, std::string& error) {
  Close();
  const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually leaves a handle even when opening fails; its message has to be read before
    // Close releases it.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return false;
  }
  // Another copy of the game holding the file briefly should delay a flush, not fail it.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

void SqliteDatabase::Close() {
  // The v2 form tolerates statements that are still alive and completes the close when the last
  // one is finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteDatabase::Execute(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : LastError();
  sqlite3_free(message);
  return false;
}

std::string SqliteDatabase::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

bool SqliteStatement::Prepare(const SqliteDatabase& db, const char* sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  return sqlite3_prepare_v2(db.Get(), sql, -1, &stmt_, nullptr) == SQLITE_OK;
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteStatement::BindValue(int index, const SqliteValue& value) {
  if (value) sqlite3_bind_value(stmt_, index, value.get());
}

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset alone keeps the old bindings.
  sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The explicit length keeps zero bytes inside the text; a NULL column gives an empty string.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

SqliteValue SqliteStatement::ColumnValue(int column) const {
  // The column's value is only valid while the row is current, so a duplicate is kept and freed
  // with its last owner.
  return SqliteValue(sqlite3_value_dup(sqlite3_column_value(stmt_, column)), sqlite3_value_free);
}

}  // namespace engine
