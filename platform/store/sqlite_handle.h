#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A value copied out of a row as SQLite holds it (any type), so it can be written back unchanged.
using SqliteValue = std::shared_ptr<sqlite3_value>;

// One open SQLite connection, closed with its owner.
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase() { Close(); }
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens (creating) the file, or ":memory:". Returns false with the reason in `error`.
  bool Open(const std::string& path, std::string& error);
  void Close();
  sqlite3* Get() const { return db_; }
  // Runs fixed SQL without parameters (schema, transactions). False with the reason in `error`.
  bool Execute(const char* sql, std::string& error);
  std::string LastError() const;

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement; values only ever enter through the Bind functions, never the SQL text.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Prepare(const SqliteDatabase& db, const char* sql);
  void BindText(int index, std::string_view text);
  void BindInt(int index, int64_t value);
  void BindValue(int index, const SqliteValue& value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ready to run again with new values.
  void Reset();

  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  std::string ColumnText(int column) const;
  int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
  SqliteValue ColumnValue(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
