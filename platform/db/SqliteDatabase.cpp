/*
 * Wraps one SQLite connection. SqliteDatabase opens the file, first creating it and its folder
 * with the platform's file mode, and caches each prepared SqliteStatement by its SQL text for the
 * connection's life. A statement is bound, stepped and rewound, usually through a StatementUse so
 * that the rewind happens even when a step throws. Every engine failure goes through
 * throwSqliteError, which turns the result code into a StoreError code.
 */
#include "platform/db/SqliteDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <system_error>

#include "platform/base/FileSystem.h"
#include "platform/db/StoreError.h"

namespace db {

// Without a connection, such as an open that failed before a handle existed, the message comes
// from the result code alone. The low byte is the primary code; constraint failures are then told
// apart by the full extended code: a unique or primary-key clash becomes DuplicatePrimaryKey, a
// NOT NULL clash TypeMismatch, and any other constraint Sqlite.
[[noreturn]] void throwSqliteError(sqlite3* database, int resultCode, const std::string& context) {
  std::string message = context + ": " + (database ? sqlite3_errmsg(database) : sqlite3_errstr(resultCode));
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      throw StoreError(StoreErrorCode::NotAStore, message);
    case SQLITE_CANTOPEN:
      throw StoreError(StoreErrorCode::OpenFailed, message);
    case SQLITE_CONSTRAINT:
      if (resultCode == SQLITE_CONSTRAINT_UNIQUE || resultCode == SQLITE_CONSTRAINT_PRIMARYKEY) {
        throw StoreError(StoreErrorCode::DuplicatePrimaryKey, message);
      }
      if (resultCode == SQLITE_CONSTRAINT_NOTNULL) throw StoreError(StoreErrorCode::TypeMismatch, message);
      throw StoreError(StoreErrorCode::Sqlite, message);
    default:
      throw StoreError(StoreErrorCode::Sqlite, message);
  }
}

// Doubles each embedded quote and wraps the name in quotes, so a"b becomes "a""b".
std::string quoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

SqliteStatement::SqliteStatement(sqlite3* database, const std::string& sql) : database_(database) {
  int rc = sqlite3_prepare_v3(database_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &statement_, nullptr);
  if (rc != SQLITE_OK) throwSqliteError(database_, rc, "preparing a statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(int index, const FieldValue& value) { bindValue(index, value, true); }

void SqliteStatement::bindUnowned(int index, const FieldValue& value) { bindValue(index, value, false); }

// Booleans are stored as the integers 1 and 0. Anything that is not null, bool, int or double is
// bound as UTF-8 text, which the engine copies unless copyText is false.
void SqliteStatement::bindValue(int index, const FieldValue& value, bool copyText) {
  int rc;
  if (value.isNull()) {
    rc = sqlite3_bind_null(statement_, index);
  } else if (value.isBool()) {
    rc = sqlite3_bind_int64(statement_, index, value.boolValue() ? 1 : 0);
  } else if (value.isInt()) {
    rc = sqlite3_bind_int64(statement_, index, value.intValue());
  } else if (value.isDouble()) {
    rc = sqlite3_bind_double(statement_, index, value.doubleValue());
  } else {
    const std::string& text = value.text();
    rc = sqlite3_bind_text64(statement_, index, text.data(), text.size(), copyText ? SQLITE_TRANSIENT : SQLITE_STATIC,
                             SQLITE_UTF8);
  }
  if (rc != SQLITE_OK) throwSqliteError(database_, rc, "binding a value");
}

void SqliteStatement::bindInt(int index, int64_t value) {
  int rc = sqlite3_bind_int64(statement_, index, value);
  if (rc != SQLITE_OK) throwSqliteError(database_, rc, "binding a value");
}

bool SqliteStatement::step() {
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The connection's extended code is passed instead of the plain step result, so that constraint
  // kinds can be told apart.
  throwSqliteError(database_, sqlite3_extended_errcode(database_), "running a statement");
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::columnIsNull(int index) const {
  return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

int64_t SqliteStatement::columnInt(int index) const { return sqlite3_column_int64(statement_, index); }

std::string SqliteStatement::columnText(int index) const {
  const unsigned char* text = sqlite3_column_text(statement_, index);
  if (!text) return {};
  // The byte count is asked for after the text, so it measures the text just fetched.
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, index)));
}

FieldValue SqliteStatement::column(int index, PropertyType type) const {
  // A stored NULL becomes an empty value whatever the declared type. Otherwise the column is read
  // by its declared type, and any non-zero integer means true.
  if (columnIsNull(index)) return {};
  switch (type) {
    case PropertyType::Text: return columnText(index);
    case PropertyType::Bool: return sqlite3_column_int64(statement_, index) != 0;
    case PropertyType::Int: return sqlite3_column_int64(statement_, index);
    case PropertyType::Double: return sqlite3_column_double(statement_, index);
  }
  return {};
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path) {
  if (path.has_parent_path()) base::FileSystem::createDirectories(path.parent_path());
  // A new file is made the owner's only before the engine opens it (an empty file is a new
  // database to it); its journal files take the same mode.
  if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            static_cast<mode_t>(base::FileSystem::defaultFileMode()));
      fd >= 0) {
    ::close(fd);
    // Set only when this call made the file; an existing file, even an empty one, makes the
    // exclusive create fail and leaves this false.
    createdFile_ = true;
  }
  int rc = sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string message = "cannot open " + path.string() + ": " +
                          (database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(rc));
    // Closing a null handle does nothing, so this also covers a failed open that left no handle.
    sqlite3_close_v2(database_);
    database_ = nullptr;
    throw StoreError(StoreErrorCode::OpenFailed, message);
  }
  // Extended codes are turned on so that throwSqliteError can tell constraint kinds apart.
  sqlite3_extended_result_codes(database_, 1);
}

SqliteDatabase::~SqliteDatabase() {
  // Cached statements are finalised first so that the connection can close at once, rather than
  // linger until they are finalised.
  statements_.clear();
  sqlite3_close_v2(database_);
}

void SqliteDatabase::execute(const std::string& sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &error);
  // The engine's own message is freed here; throwSqliteError reads the message again from the
  // connection.
  sqlite3_free(error);
  if (rc != SQLITE_OK) throwSqliteError(database_, sqlite3_extended_errcode(database_), "running " + sql);
}

SqliteStatement& SqliteDatabase::prepare(const std::string& sql) {
  auto it = statements_.find(sql);
  // Returned references stay valid across later inserts, because the map holds each statement
  // through its own pointer.
  if (it != statements_.end()) return *it->second;
  auto statement = std::make_unique<SqliteStatement>(database_, sql);
  return *statements_.emplace(sql, std::move(statement)).first->second;
}

void SqliteDatabase::run(const std::string& sql) {
  StatementUse statement(prepare(sql));
  statement->step();
}

void SqliteDatabase::finalizeStatements() { statements_.clear(); }

int64_t SqliteDatabase::changes() const { return sqlite3_changes64(database_); }

}  // namespace db
