#pragma once
// The one exception the object store throws. Misuse (a write outside a transaction, an unknown
// property, a value of the wrong type) and failures of the database file both arrive as a
// StoreError carrying a base::Error in the domain kStoreErrorDomain.
#include <stdexcept>
#include <string>

#include "platform/base/Error.h"

namespace db {

inline constexpr const char* kStoreErrorDomain = "lumora.objectstore";

enum class StoreErrorCode : int {
  OpenFailed = 1,          // the file cannot be opened or created
  NotAStore = 2,           // the file is not an object store (or is damaged)
  SchemaVersionTooLow = 3, // the file was written by a newer schema version than configured
  MigrationRequired = 4,   // the schema changed but the version did not
  MigrationFailed = 5,     // the migration step threw; the file is left as it was
  InvalidSchema = 6,       // a class declaration that cannot be stored
  UnknownClass = 7,
  UnknownProperty = 8,
  TypeMismatch = 9,        // a value of the wrong type (or none) for a property
  NotInWriteTransaction = 10,
  AlreadyInWriteTransaction = 11,
  DuplicatePrimaryKey = 12,
  Sqlite = 13,             // any other failure of the database engine
};

class StoreError : public std::runtime_error {
 public:
  StoreError(StoreErrorCode code, const std::string& message);

  StoreErrorCode code() const { return code_; }
  // The same failure as the platform's error value (domain kStoreErrorDomain, the code above,
  // the message as its localised description).
  base::Error error() const;

 private:
  StoreErrorCode code_;
};

}  // namespace db
