#pragma once
// A thin owner of one SQLite connection and its prepared statements, used only inside the object
// store. Statements are cached by their text; that text is made from declared schema names and '?'
// placeholders only, so the cache stays small.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/db/FieldValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* database, const std::string& sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as the engine's do.
  void bind(int index, const FieldValue& value);
  // The same without copying text: the value must stay unchanged and alive until the statement is
  // reset (a StatementUse in an inner scope than the value's).
  void bindUnowned(int index, const FieldValue& value);
  void bindInt(int index, int64_t value);
  // Answers true while there is a row to read. Throws StoreError on failure.
  bool step();
  // Clears bindings and rewinds; done after every use so a cached statement holds no lock.
  void reset();

  FieldValue column(int index, PropertyType type) const;
  int64_t columnInt(int index) const;
  std::string columnText(int index) const;
  bool columnIsNull(int index) const;

 private:
  void bindValue(int index, const FieldValue& value, bool copyText);

  sqlite3* database_;
  sqlite3_stmt* statement_ = nullptr;
};

// Rewinds a statement when the scope ends, whatever happened.
class StatementUse {
 public:
  explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
  ~StatementUse() { statement_.reset(); }
  SqliteStatement* operator->() { return &statement_; }
  SqliteStatement& operator*() { return statement_; }

 private:
  SqliteStatement& statement_;
};

class SqliteDatabase {
 public:
  // Opens or creates the file (and its folder). Throws StoreError(OpenFailed).
  explicit SqliteDatabase(const std::filesystem::path& path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs statements that take no parameters (fixed texts and schema DDL).
  void execute(const std::string& sql);
  SqliteStatement& prepare(const std::string& sql);
  // Runs a fixed statement that answers no rows (BEGIN, COMMIT) through the cache, so that its text
  // is parsed once per connection rather than at every transaction.
  void run(const std::string& sql);
  // Finalises every cached statement; references from prepare() are invalid afterwards.
  void finalizeStatements();
  int64_t changes() const;
  // True when this connection made the file: it held nothing before.
  bool createdFile() const { return createdFile_; }

 private:
  sqlite3* database_ = nullptr;
  bool createdFile_ = false;
  std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

// Throws the StoreError that fits an engine result code (constraint, not a database, other).
[[noreturn]] void throwSqliteError(sqlite3* database, int resultCode, const std::string& context);

// A schema name as an SQL identifier. Names are validated by ObjectSchema; quoting doubles any quote
// all the same so that no name can ever end the identifier early.
std::string quoteIdentifier(const std::string& name);

}  // namespace db
