/*
 * Carries a StoreErrorCode with the exception and turns both into the platform's error value.
 */
#include "platform/db/StoreError.h"

namespace db {

StoreError::StoreError(StoreErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}

base::Error StoreError::error() const {
  return base::Error(kStoreErrorDomain, static_cast<int64_t>(code_), what());
}

}  // namespace db
